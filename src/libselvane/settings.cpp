/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "settings.h"

#include "utils/logger.h"
#include "utils/variant.h"
#include "utils/yaml.h"

#include <algorithm>

namespace Selvane
{

// Loads the installer's settings from a YAML file into members and makes the object reachable
// through a static pointer. The constructor loads the file, and read() fills in search paths,
// module instances, the sequence of phases, branding and switches. Bad entries are logged and
// skipped or replaced by a default, so one mistake does not stop the rest from loading. Only a
// file that cannot be loaded clears m_valid. The object constructed last is the one that
// instance() returns.
InstanceDescription::InstanceDescription( const QString& module, const QString& id, const QString& configFile )
    : m_module( module )
    , m_id( id )
    , m_configFile( configFile )
{
}

// Does not own the object: the constructor sets it and the destructor clears it.
Settings* Settings::s_instance = nullptr;

// If loading fails, read() is not called and the members keep their initial values. The object
// still becomes the instance, so m_valid has to be checked. It speaks for the loading alone: a
// file with an empty sequence is logged as an error but stays valid.
Settings::Settings( const QString& settingsFilePath, bool debugMode, QObject* parent )
    : QObject( parent )
    , m_path( settingsFilePath )
    , m_debug( debugMode )
{
    bool ok = false;
    const QVariantMap config = SelvaneUtils::loadYaml( settingsFilePath, &ok );
    m_valid = ok;
    if ( ok )
    {
        read( config );
    }
    else
    {
        cError() << "Could not read settings from" << settingsFilePath;
    }
    if ( m_modulesSequence.isEmpty() )
    {
        cError() << "The settings" << settingsFilePath << "name no modules in \"sequence\".";
    }

    if ( s_instance )
    {
        cWarning() << "Settings were loaded twice; the newer ones are used.";
    }
    s_instance = this;
}

Settings::~Settings()
{
    // Destroying older settings must not unregister newer ones. When the newer ones go, the
    // pointer becomes null; the older ones do not come back.
    if ( s_instance == this )
    {
        s_instance = nullptr;
    }
}

// Null before the first Settings is constructed and after the registered one is destroyed.
Settings*
Settings::instance()
{
    return s_instance;
}

// A missing key gives the default d silently; a value that hasBool() turns down gives d with a
// warning, so a mistyped switch shows up in the log.
bool
Settings::readBool( const QVariantMap& config, const QString& key, bool d ) const
{
    if ( !config.contains( key ) )
    {
        return d;
    }
    if ( !SelvaneUtils::hasBool( config, key ) )
    {
        cWarning() << "Settings" << m_path << "key" << key
                   << "is not true or false:" << Logger::excerpt( Logger::toString( config.value( key ) ) ) << "- using"
                   << ( d ? "true" : "false" );
        return d;
    }
    return SelvaneUtils::getBool( config, key, d );
}

// Appends to the instance and sequence lists without clearing them, so it is meant to run once per
// object.
void
Settings::read( const QVariantMap& config )
{
    const QString searchKey = QStringLiteral( "modulesSearch" );
    m_modulesSearchPaths = SelvaneUtils::getStringList( config, searchKey );
    if ( config.contains( searchKey ) && m_modulesSearchPaths.isEmpty() )
    {
        cWarning() << "Settings" << m_path << "key" << searchKey << "is not a list of directories.";
    }
    // Covers the missing key as well as the unusable value, so there is at least one search path
    // afterwards.
    if ( m_modulesSearchPaths.isEmpty() )
    {
        m_modulesSearchPaths << QStringLiteral( "local" );
    }

    const QVariantList instances = SelvaneUtils::getList( config, QStringLiteral( "instances" ) );
    for ( int i = 0; i < instances.count(); ++i )
    {
        // An entry that is not a map becomes an empty one here and is refused below for its empty
        // module. Warnings count entries from 0.
        const QVariantMap m = instances.at( i ).toMap();
        const QString module = SelvaneUtils::getString( m, QStringLiteral( "module" ) ).trimmed();
        const QString id = SelvaneUtils::getString( m, QStringLiteral( "id" ) ).trimmed();
        QString conf = SelvaneUtils::getString( m, QStringLiteral( "config" ) ).trimmed();
        if ( module.isEmpty() || id.isEmpty() || module.contains( QLatin1Char( '@' ) )
             || id.contains( QLatin1Char( '@' ) ) )
        {
            cWarning() << "Settings" << m_path << "key instances entry" << i
                       << "needs a \"module\" and an \"id\" without '@'; it is ignored.";
            continue;
        }
        const InstanceDescription instance( module, id, conf );
        // Keys must stay unique in m_customInstances. If two entries name the same module and id
        // with different config files, the first file stays in force.
        const auto same = std::find_if( m_customInstances.cbegin(),
                                        m_customInstances.cend(),
                                        [ &instance ]( const InstanceDescription& d )
                                        { return d.key() == instance.key(); } );
        if ( same != m_customInstances.cend() )
        {
            cWarning() << "Settings" << m_path << "key instances entry" << i << "repeats the instance" << instance.key()
                       << "; the first one, with" << same->configFileName() << ", is used.";
            continue;
        }
        m_customInstances.append( instance );
    }

    // A missing sequence passes without a warning here, because the constructor reports the empty
    // result. A value that cannot become a list yields no phases.
    const QVariant sequence = config.value( QStringLiteral( "sequence" ) );
    const QVariantList phases = sequence.toList();
    if ( config.contains( QStringLiteral( "sequence" ) ) && sequence.type() != QVariant::List )
    {
        cWarning() << "Settings" << m_path << "key sequence is not a list of phases.";
    }
    for ( int i = 0; i < phases.count(); ++i )
    {
        const QVariantMap phase = phases.at( i ).toMap();
        // Exactly one key is required: QVariantMap sorts its keys, so the written order of a
        // "show" and an "exec" in one entry would be lost. An entry that is not a map has no keys
        // and is ignored too.
        if ( phase.count() != 1 )
        {
            cWarning() << "Settings" << m_path << "key sequence entry" << i
                       << "must be one of \"show\" or \"exec\" with a list; it is ignored.";
            continue;
        }
        const QString action = phase.firstKey();
        // Has no value yet; the branches below either set it or skip the entry, so it is set by
        // the time it is appended.
        ModuleAction a;
        if ( action == QLatin1String( "show" ) )
        {
            a = ModuleAction::Show;
        }
        else if ( action == QLatin1String( "exec" ) )
        {
            a = ModuleAction::Exec;
        }
        else
        {
            cWarning() << "Settings" << m_path << "key sequence entry" << i << "has the unknown action" << action
                       << "; it is ignored.";
            continue;
        }
        const QStringList names = SelvaneUtils::getStringList( phase, action );
        // Names are trimmed and blank ones dropped: "welcome", " ", " locale " leaves welcome and
        // locale.
        QStringList cleaned;
        for ( const auto& n : names )
        {
            if ( !n.trimmed().isEmpty() )
            {
                cleaned << n.trimmed();
            }
        }
        if ( cleaned.isEmpty() )
        {
            cWarning() << "Settings" << m_path << "key sequence entry" << i << "lists no modules; it is ignored.";
            continue;
        }
        // Phases keep their order in the file, and neighbours with the same action are not merged.
        m_modulesSequence.append( qMakePair( a, cleaned ) );
    }

    const QString brandingKey = QStringLiteral( "branding" );
    // A missing key gives an invalid variant, which takes the else branch and is reported there as
    // missing. With a value of another type m_brandingComponentName is left as it was.
    const QVariant branding = config.value( brandingKey );
    if ( branding.isValid() && branding.type() != QVariant::String )
    {
        cWarning() << "Settings" << m_path << "key" << brandingKey
                   << "is not the name of a branding:" << Logger::excerpt( Logger::toString( branding ) );
    }
    else
    {
        // simplified() also shrinks inner runs of blanks, so "  my   brand " becomes "my brand".
        m_brandingComponentName = branding.toString().simplified();
        if ( m_brandingComponentName.isEmpty() )
        {
            cWarning() << "Settings" << m_path << "key" << brandingKey << "is missing or empty.";
        }
    }

    // The key is negative and the member positive: without dontChroot, or with an unusable value
    // for it, m_doChroot is true.
    m_doChroot = !readBool( config, QStringLiteral( "dontChroot" ), false );
    m_setupMode = readBool( config, QStringLiteral( "setupMode" ), false );
    m_promptInstall = readBool( config, QStringLiteral( "promptBeforeExecution" ), false );
    m_disableCancel = readBool( config, QStringLiteral( "disableCancel" ), false );
    m_disableCancelDuringExec = readBool( config, QStringLiteral( "disableCancelDuringExec" ), false );

    // Must name each key that is read above; a new one left out here would work but be logged as
    // ignored.
    static const QStringList known { QStringLiteral( "modulesSearch" ),
                                     QStringLiteral( "instances" ),
                                     QStringLiteral( "sequence" ),
                                     QStringLiteral( "branding" ),
                                     QStringLiteral( "dontChroot" ),
                                     QStringLiteral( "setupMode" ),
                                     QStringLiteral( "promptBeforeExecution" ),
                                     QStringLiteral( "disableCancel" ),
                                     QStringLiteral( "disableCancelDuringExec" ) };
    // The comparison is case-sensitive: "dontchroot" is reported here while dontChroot keeps its
    // default.
    for ( const auto& key : config.keys() )
    {
        if ( !known.contains( key ) )
        {
            cWarning() << "Settings" << m_path << "has the unknown key" << key << "(ignored).";
        }
    }
}

}  // namespace Selvane
