/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "config.h"

#include "utils/logger.h"
#include "utils/variant.h"

namespace
{
bool
isBool( const QVariantMap& map, const QString& key )
{
    return map.contains( key ) && map.value( key ).type() == QVariant::Bool;
}

bool
isString( const QVariantMap& map, const QString& key )
{
    return map.contains( key ) && map.value( key ).type() == QVariant::String;
}
}  // namespace

Config::Config()
    : m_defaultGroups( fallbackGroups() )
    , m_userShell( QStringLiteral( "/bin/bash" ) )
{
}

QStringList
Config::fallbackGroups()
{
    return { QStringLiteral( "lp" ),      QStringLiteral( "video" ), QStringLiteral( "network" ),
             QStringLiteral( "storage" ), QStringLiteral( "wheel" ), QStringLiteral( "audio" ) };
}

QStringList
Config::systemLoginNames()
{
    // Debian's base-passwd accounts and groups, and the groups other distributions add by default.
    static const QStringList names
        = QStringLiteral(
              "root daemon bin sys sync games man lp mail news uucp proxy www-data backup list irc gnats "
              "nobody nogroup adm tty disk kmem dialout fax voice cdrom floppy tape sudo audio dip operator "
              "src shadow utmp video sasl plugdev staff users wheel input kvm render sgx _apt messagebus "
              "systemd-journal systemd-network systemd-resolve systemd-timesync" )
              .split( QLatin1Char( ' ' ) );
    return names;
}

void
Config::setConfigurationMap( const QVariantMap& map, const QString& instanceKey )
{
    const QString defaultGroupsKey = QStringLiteral( "defaultGroups" );
    const QVariant groups = map.value( defaultGroupsKey );
    if ( map.contains( defaultGroupsKey ) && groups.type() == QVariant::List )
    {
        m_defaultGroups.clear();
        const QVariantList list = groups.toList();
        for ( const QVariant& g : list )
        {
            m_defaultGroups.append( g.toString() );
        }
    }
    else
    {
        if ( instanceKey.isEmpty() )
        {
            cWarning() << "Using fallback groups. Please check defaultGroups in users.conf";
        }
        else
        {
            cWarning() << instanceKey << "Using fallback groups. Please check defaultGroups in users.conf";
        }
        m_defaultGroups = fallbackGroups();
    }

    if ( isString( map, QStringLiteral( "autologinGroup" ) ) )
    {
        m_hasAutologinGroup = true;
        m_autologinGroup = map.value( QStringLiteral( "autologinGroup" ) ).toString();
    }
    if ( isString( map, QStringLiteral( "sudoersGroup" ) ) )
    {
        m_hasSudoersGroup = true;
        m_sudoersGroup = map.value( QStringLiteral( "sudoersGroup" ) ).toString();
    }
    if ( isBool( map, QStringLiteral( "setRootPassword" ) ) )
    {
        m_hasSetRootPassword = true;
        m_setRootPassword = map.value( QStringLiteral( "setRootPassword" ) ).toBool();
    }
    if ( isBool( map, QStringLiteral( "doAutologin" ) ) )
    {
        m_hasDoAutologin = true;
        m_doAutologin = map.value( QStringLiteral( "doAutologin" ) ).toBool();
    }
    if ( isBool( map, QStringLiteral( "doReusePassword" ) ) )
    {
        m_hasDoReusePassword = true;
        m_doReusePassword = map.value( QStringLiteral( "doReusePassword" ) ).toBool();
    }

    const QVariant requirements = map.value( QStringLiteral( "passwordRequirements" ) );
    m_passwordRequirements.clear();
    if ( requirements.type() == QVariant::Map )
    {
        // QVariantMap is ordered by key: the checks run in that order.
        const QVariantMap checks = requirements.toMap();
        for ( auto it = checks.cbegin(); it != checks.cend(); ++it )
        {
            m_passwordRequirements.append( qMakePair( it.key(), it.value() ) );
        }
    }

    m_userShell = QStringLiteral( "/bin/bash" );
    if ( map.contains( QStringLiteral( "userShell" ) ) )
    {
        m_userShell = SelvaneUtils::getString( map, QStringLiteral( "userShell" ) );
    }
}

QStringList
Config::reservedLoginNames() const
{
    QStringList names = systemLoginNames() + m_defaultGroups;
    if ( !m_autologinGroup.isEmpty() )
    {
        names.append( m_autologinGroup );
    }
    if ( !m_sudoersGroup.isEmpty() )
    {
        names.append( m_sudoersGroup );
    }
    names.removeAll( QString() );
    names.removeDuplicates();
    return names;
}
