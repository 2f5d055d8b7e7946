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

/** @brief Warns that the value under @p key is not @p kind and is ignored, when @p key is there at all.
 *
 * A value of the wrong kind is left out, as if it were absent: "setRootPassword: maybe"
 * or "passwordRequirements: strong" would otherwise change what the page asks without a word.
 */
void
warnIgnored( const QVariantMap& map, const QString& key, const char* kind )
{
    // A key left empty ("autologinGroup:") reads as absent.
    if ( map.contains( key ) && map.value( key ).isValid() && !map.value( key ).isNull() )
    {
        cWarning() << "Configuration" << SelvaneUtils::ConfigurationSource::current() << "key" << key << "is not"
                   << kind << ':' << Logger::excerpt( Logger::toString( map.value( key ) ) ) << "- it is ignored.";
    }
}

/// @brief The length limit that the password checks read from @p value; 0 when there is none.
int
lengthLimit( const QVariant& value )
{
    bool ok = false;
    const int limit = value.toInt( &ok );
    return ok && limit > 0 ? limit : 0;
}

/** @brief Whether @p shell can stand in the target's /etc/passwd as one login shell.
 *
 * useradd writes the text as it is: "/bin/bash -x" or a ':' would give a
 * login that fails or a broken line.
 */
bool
isLoginShell( const QString& shell )
{
    if ( shell.isEmpty() )
    {
        return true;  // useradd's own default
    }
    if ( !shell.startsWith( QLatin1Char( '/' ) ) )
    {
        return false;
    }
    for ( const QChar c : shell )
    {
        if ( c.isSpace() || c == QLatin1Char( ':' ) || c.category() == QChar::Other_Control )
        {
            return false;
        }
    }
    return true;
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
    else
    {
        warnIgnored( map, QStringLiteral( "autologinGroup" ), "a group name" );
    }
    if ( isString( map, QStringLiteral( "sudoersGroup" ) ) )
    {
        m_hasSudoersGroup = true;
        m_sudoersGroup = map.value( QStringLiteral( "sudoersGroup" ) ).toString();
    }
    else
    {
        warnIgnored( map, QStringLiteral( "sudoersGroup" ), "a group name" );
    }
    if ( isBool( map, QStringLiteral( "setRootPassword" ) ) )
    {
        m_hasSetRootPassword = true;
        m_setRootPassword = map.value( QStringLiteral( "setRootPassword" ) ).toBool();
    }
    else
    {
        warnIgnored( map, QStringLiteral( "setRootPassword" ), "true or false" );
    }
    if ( isBool( map, QStringLiteral( "doAutologin" ) ) )
    {
        m_hasDoAutologin = true;
        m_doAutologin = map.value( QStringLiteral( "doAutologin" ) ).toBool();
    }
    else
    {
        warnIgnored( map, QStringLiteral( "doAutologin" ), "true or false" );
    }
    if ( isBool( map, QStringLiteral( "doReusePassword" ) ) )
    {
        m_hasDoReusePassword = true;
        m_doReusePassword = map.value( QStringLiteral( "doReusePassword" ) ).toBool();
    }
    else
    {
        warnIgnored( map, QStringLiteral( "doReusePassword" ), "true or false" );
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
        // 0 or less means no check, as users.conf says; anything but a whole number is a mistake.
        for ( const char* lengthKey : { "minLength", "maxLength" } )
        {
            const QString key = QString::fromLatin1( lengthKey );
            bool whole = false;
            checks.value( key ).toString().toInt( &whole );
            if ( checks.contains( key ) && !whole )
            {
                cWarning() << "Configuration" << SelvaneUtils::ConfigurationSource::current()
                           << "key passwordRequirements:" << key << "is not a whole number" << ':'
                           << Logger::excerpt( Logger::toString( checks.value( key ) ) );
            }
        }
        const int minLength = lengthLimit( checks.value( QStringLiteral( "minLength" ) ) );
        const int maxLength = lengthLimit( checks.value( QStringLiteral( "maxLength" ) ) );
        if ( minLength > 0 && maxLength > 0 && minLength > maxLength )
        {
            // No password could pass both; the minimum is the one that protects the user.
            cWarning() << "Configuration" << SelvaneUtils::ConfigurationSource::current()
                       << "key passwordRequirements: minLength" << minLength << "is greater than maxLength" << maxLength
                       << "- maxLength is not checked.";
            m_passwordRequirements.removeAll(
                qMakePair( QStringLiteral( "maxLength" ), checks.value( QStringLiteral( "maxLength" ) ) ) );
        }
    }
    else
    {
        warnIgnored( map, QStringLiteral( "passwordRequirements" ), "a map of password checks" );
    }

    m_userShell = QStringLiteral( "/bin/bash" );
    if ( map.contains( QStringLiteral( "userShell" ) ) )
    {
        m_userShell = SelvaneUtils::getString( map, QStringLiteral( "userShell" ) );
        if ( !isLoginShell( m_userShell ) )
        {
            cWarning() << "Configuration" << SelvaneUtils::ConfigurationSource::current()
                       << "key userShell is not the absolute path of one program:" << Logger::excerpt( m_userShell )
                       << "- using /bin/bash";
            m_userShell = QStringLiteral( "/bin/bash" );
        }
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
