/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "modulemanager.h"

#include "modulesystem/module.h"
#include "modulesystem/moduleloaders.h"
#include "modulesystem/requirementschecker.h"
#include "viewmanager.h"
#include "viewpages/executionviewstep.h"

#include "selvaneversion.h"
#include "settings.h"
#include "utils/dirs.h"
#include "utils/logger.h"
#include "utils/variant.h"
#include "utils/yaml.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QVector>

namespace Selvane
{

namespace
{
// Finds module descriptors, creates the configured instances in the order of the settings'
// sequence and starts the requirements check. doInit() fills the two descriptor maps, which
// loadInstance() needs, so init() has to finish before loadModules() does its work.
// doLoadModules() walks the phases, loads each entry and adds an execution step for each phase
// that is not a show phase. The instance map is shared by all of this: it owns the modules and
// also remembers, as null entries, some keys that failed.
const QLatin1String descriptorFileName( "module.desc" );

/// @brief Whether @p path exists but cannot be read as a file; says so in the log.
bool
isUnreadableFile( const QString& path )
{
    const QFileInfo info( path );
    // A path that does not exist passes both tests and returns false, so callers can tell a
    // missing file from one they may not read.
    if ( info.isFile() && !info.isReadable() )
    {
        cError() << "The file" << path << "is not readable.";
        return true;
    }
    if ( info.exists() && !info.isFile() )
    {
        cError() << "The file" << path << "is a directory or a device, not a file.";
        return true;
    }
    return false;
}

/// @brief What configFilePath() gives for a configuration file that exists but is not readable.
QString
unreadableConfiguration()
{
    // configFilePath() has three outcomes: a path, an empty string for no file, and this marker.
    // Callers must compare with it before they use the result as a path.
    return QStringLiteral( "\n" );
}

// False for a missing file as well as an unreadable one; callers that care about the difference
// also ask isUnreadableFile().
bool
isReadableFile( const QString& path )
{
    const QFileInfo info( path );
    return info.isFile() && info.isReadable();
}

/// @brief Whether this process runs out of the build tree (so "local" means its modules).
bool
isRunningFromBuildTree()
{
    // The build's module directory is <build>/src/modules.
    const QString buildRoot = QDir( QStringLiteral( SELVANE_BUILD_MODULEDIR "/../.." ) ).canonicalPath();
    // canonicalPath() is empty when the build directory does not exist. Without this return the
    // prefix below would be just "/", which every absolute program path starts with.
    if ( buildRoot.isEmpty() )
    {
        return false;
    }
    const QString program = QDir( QCoreApplication::applicationDirPath() ).canonicalPath();
    // The added slash keeps a sibling out: with the root /src/build, /src/build/bin matches but
    // /src/build-old/bin does not.
    return program == buildRoot || program.startsWith( buildRoot + QLatin1Char( '/' ) );
}

QString
settingsDirectory()
{
    // Relative search paths and the "modules/" configuration files are resolved against the
    // directory of the settings file, or the working directory when no settings are loaded.
    const Settings* settings = Settings::instance();
    if ( settings && !settings->settingsPath().isEmpty() )
    {
        return QFileInfo( settings->settingsPath() ).absolutePath();
    }
    return QDir::currentPath();
}
}  // namespace

// Set by the constructor and cleared by the destructor, so instance() is null outside the
// manager's lifetime.
ModuleManager* ModuleManager::s_instance = nullptr;

ModuleManager::ModuleManager( const QStringList& searchPaths, QObject* parent )
    : QObject( parent )
    , m_searchPaths( searchPaths )
{
    Q_ASSERT( !s_instance );
    s_instance = this;
    // The relayed requirements reach pages through queued connections, too.
    qRegisterMetaType< Selvane::RequirementsList >( "Selvane::RequirementsList" );
}

ModuleManager::~ModuleManager()
{
    if ( s_instance == this )
    {
        s_instance = nullptr;
    }
    // The map owns the modules. Null entries left by failed instances are harmless, as deleting
    // null does nothing.
    qDeleteAll( m_instances );
}

ModuleManager*
ModuleManager::instance()
{
    return s_instance;
}

void
ModuleManager::init()
{
    // The scan runs from the event loop, so callers can still connect to initDone() after this
    // call. With this object as context, nothing runs if the manager is destroyed first.
    QTimer::singleShot( 0, this, &ModuleManager::doInit );
}

QStringList
ModuleManager::searchDirectories() const
{
    // The order of the search paths is kept, because doInit() lets the earlier directory win. With
    // settings in /etc/selvane, the path "mods" becomes /etc/selvane/mods.
    QStringList directories;
    for ( const QString& path : m_searchPaths )
    {
        if ( path == QLatin1String( "local" ) )
        {
            directories << ( isRunningFromBuildTree() ? QStringLiteral( SELVANE_BUILD_MODULEDIR )
                                                      : QStringLiteral( SELVANE_INSTALL_MODULEDIR ) );
        }
        else if ( QDir::isAbsolutePath( path ) )
        {
            directories << path;
        }
        else
        {
            directories << QDir( settingsDirectory() ).absoluteFilePath( path );
        }
    }
    return directories;
}

void
ModuleManager::doInit()
{
    // Both maps start empty so that a second scan does not treat its own modules as hidden by
    // those of the first.
    m_descriptors.clear();
    m_moduleDirectories.clear();

    // A search directory may itself be one module's directory.
    QStringList moduleDirectories;
    for ( const QString& path : searchDirectories() )
    {
        const QDir dir( path );
        if ( !dir.exists() )
        {
            cDebug() << "Module search directory" << path << "does not exist.";
            continue;
        }
        if ( isReadableFile( dir.filePath( descriptorFileName ) ) )
        {
            moduleDirectories << dir.absolutePath();
            continue;
        }
        // A directory whose own descriptor is unreadable is skipped entirely; its subdirectories
        // are not searched as if it were a plain collection of modules.
        if ( isUnreadableFile( dir.filePath( descriptorFileName ) ) )
        {
            continue;
        }
        // Sorting by name makes it predictable which of two modules with the same name in one
        // search directory is found first.
        const auto subdirs = dir.entryInfoList( QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name );
        for ( const QFileInfo& subdir : subdirs )
        {
            const QString descriptor = QDir( subdir.absoluteFilePath() ).filePath( descriptorFileName );
            if ( isReadableFile( descriptor ) )
            {
                moduleDirectories << subdir.absoluteFilePath();
            }
            else
            {
                // Called only for the log message; a subdirectory without a descriptor is passed
                // over silently.
                isUnreadableFile( descriptor );
            }
        }
    }

    for ( const QString& moduleDirectory : moduleDirectories )
    {
        const QString path = QDir( moduleDirectory ).filePath( descriptorFileName );
        bool ok = false;
        const QVariantMap descriptor = SelvaneUtils::loadYaml( path, &ok );
        if ( !ok )
        {
            cWarning() << "Module descriptor" << path << "is ignored.";
            continue;
        }
        const QString name = descriptor.value( QStringLiteral( "name" ) ).toString().trimmed();
        // The '@' separates module and id in instance keys, so a name containing one could not be
        // told apart from an instance.
        if ( name.isEmpty() || name.contains( QLatin1Char( '@' ) ) )
        {
            cWarning() << "Module descriptor" << path << "needs a \"name\" without '@'; it is ignored.";
            continue;
        }
        Module::Type type;
        Module::Interface interface;
        // The values are not kept; the call drops modules of unknown kind now, before they can
        // hide a valid one of the same name further along.
        if ( !descriptorKind( descriptor, path, type, interface ) )
        {
            continue;
        }
        if ( m_descriptors.contains( name ) )
        {
            cDebug() << "Module" << name << "in" << moduleDirectory << "is hidden by the one in"
                     << m_moduleDirectories.value( name );
            continue;
        }
        // The two maps are filled together and so have the same keys, which loadInstance() relies
        // on when it checks only the descriptors.
        m_descriptors.insert( name, descriptor );
        m_moduleDirectories.insert( name, moduleDirectory );
    }

    cDebug() << "Found" << m_descriptors.count() << "modules" << Logger::DebugList( m_descriptors.keys() );
    Q_EMIT initDone();
}

QStringList
ModuleManager::availableModules() const
{
    return m_descriptors.keys();
}

QVariantMap
ModuleManager::moduleDescriptor( const QString& name ) const
{
    return m_descriptors.value( name );
}

Module*
ModuleManager::moduleInstance( const QString& instanceKey ) const
{
    // Null covers an unknown key, an instance that could not be created and one that exists but
    // did not load.
    Module* m = m_instances.value( instanceKey );
    return m && m->isLoaded() ? m : nullptr;
}

void
ModuleManager::loadModules()
{
    // Deferred like init(), so the connections to modulesLoaded() and modulesFailed() can be made
    // after this call.
    QTimer::singleShot( 0, this, &ModuleManager::doLoadModules );
}

QString
ModuleManager::configFilePath( const QString& configFileName, const QString& moduleDirectory ) const
{
    // An absolute name is looked up only where it points; no other directory is tried.
    if ( QDir::isAbsolutePath( configFileName ) )
    {
        if ( isUnreadableFile( configFileName ) )
        {
            return unreadableConfiguration();
        }
        return isReadableFile( configFileName ) ? configFileName : QString();
    }

    const Settings* settings = Settings::instance();
    const bool debug = settings && settings->debugMode();
    const QString inModules = QStringLiteral( "modules/" ) + configFileName;

    QStringList candidates;
    if ( debug )
    {
        // In debug mode the file beside the module comes first and so beats one under
        // /etc/selvane; otherwise it is the last resort.
        candidates << QDir( moduleDirectory ).filePath( configFileName );
    }
    // With an overridden data directory the system's configuration is left out, so only that
    // directory and the module's own are searched.
    if ( !SelvaneUtils::isAppDataDirOverridden() )
    {
        for ( const QString& dir : SelvaneUtils::extraConfigDirs() )
        {
            candidates << QDir( dir ).filePath( inModules );
        }
        candidates << QDir( settingsDirectory() ).filePath( inModules );
        candidates << QStringLiteral( "/etc/selvane/" ) + inModules;
    }
    // For "welcome.conf" without debug mode or an override, the order is modules/welcome.conf in
    // the extra directories, the settings directory, /etc/selvane and the data directory, then
    // welcome.conf in the module's directory. The first that exists decides.
    candidates << SelvaneUtils::appDataDir().filePath( inModules );
    candidates << QDir( moduleDirectory ).filePath( configFileName );

    for ( const QString& candidate : qAsConst( candidates ) )
    {
        if ( isUnreadableFile( candidate ) )
        {
            // Reading the next candidate instead would configure the instance
            // from a file its distribution did not choose.
            return unreadableConfiguration();
        }
        if ( isReadableFile( candidate ) )
        {
            return candidate;
        }
    }
    cDebug() << "No configuration file" << configFileName << "in" << Logger::DebugList( candidates );
    return QString();
}

Module*
ModuleManager::loadInstance( const QString& sequenceEntry, bool inShowPhase )
{
    const QStringList parts = sequenceEntry.trimmed().split( QLatin1Char( '@' ) );
    const QString moduleName = parts.value( 0 );
    const QString id = parts.count() > 1 ? parts.value( 1 ) : moduleName;
    // "shell" gives the id "shell" and "shell@before" the id "before". "shell@" is refused for its
    // empty id, "a@b@c" for its third part.
    if ( parts.count() > 2 || moduleName.isEmpty() || id.isEmpty() )
    {
        cError() << "Sequence entry" << sequenceEntry << "is not an instance name (module or module@id).";
        return nullptr;
    }
    const QString key = moduleName + QLatin1Char( '@' ) + id;

    // contains() is used because a null value is meaningful: that key has failed before, and it is
    // not tried again.
    if ( m_instances.contains( key ) )
    {
        // Named before: a page is added once, jobs may run in several phases.
        Module* m = m_instances.value( key );
        // An instance may first load in an execution phase and be named again in a show phase, so
        // the check made for new instances has to be repeated here.
        if ( m && inShowPhase && m->type() == Module::Type::Job )
        {
            cError() << "Job module" << key << "stands in a show phase, where its jobs would never run.";
            return nullptr;
        }
        return moduleInstance( key );
    }

    QString configFileName;
    bool configFileNamed = false;
    const Settings* settings = Settings::instance();
    const auto custom = settings ? settings->customModuleInstances() : QList< InstanceDescription >();
    for ( const auto& instance : custom )
    {
        if ( instance.key() == key )
        {
            configFileName = instance.configFileName();
            configFileNamed = instance.isConfigFileNamed();
            break;
        }
    }
    // Only the instance whose id equals the module name may do without an entry; it falls back to
    // the module's name plus ".conf", as in "welcome.conf".
    if ( configFileName.isEmpty() )
    {
        if ( id != moduleName )
        {
            cError() << "Instance" << key << "is not listed under \"instances\" in settings.conf.";
            // The null entry makes a later mention of the same key fail at once, without a second
            // error.
            m_instances.insert( key, nullptr );
            return nullptr;
        }
        configFileName = moduleName + QStringLiteral( ".conf" );
    }

    if ( !m_descriptors.contains( moduleName ) )
    {
        cError() << "No module" << moduleName << "for instance" << key << "in the module search paths"
                 << Logger::DebugList( searchDirectories() );
        m_instances.insert( key, nullptr );
        return nullptr;
    }
    const QString moduleDirectory = m_moduleDirectories.value( moduleName );

    Module* m = nullptr;
    {
        // The block ends this object's life before the one for the configuration file is created.
        SelvaneUtils::ConfigurationSource source( QDir( moduleDirectory ).filePath( descriptorFileName ) );
        m = moduleFromDescriptor( m_descriptors.value( moduleName ), id, moduleDirectory );
    }
    // Stored before the remaining checks so that the map owns the module on every early return
    // below. A module that fails there stays in the map unloaded, and moduleInstance() reports it
    // as null.
    m_instances.insert( key, m );
    if ( !m )
    {
        cError() << "Module" << moduleName << "in" << moduleDirectory << "has no loader.";
        return nullptr;
    }
    if ( inShowPhase && m->type() == Module::Type::Job )
    {
        cError() << "Job module" << key << "stands in a show phase, where its jobs would never run.";
        return nullptr;
    }

    const QString configPath = configFilePath( configFileName, moduleDirectory );
    // The marker is tested first; further down it would be taken for a file name.
    if ( configPath == unreadableConfiguration() )
    {
        cError() << "Instance" << key << "is not loaded: its configuration file is not readable.";
        return nullptr;
    }
    // A missing default file is normal and gets no warning. In both cases the configuration map
    // stays empty and loading goes on.
    if ( configPath.isEmpty() && configFileNamed )
    {
        // The distribution chose this file: running the module with its defaults instead is worth a word.
        cWarning() << "Settings" << ( settings ? settings->settingsPath() : QString() ) << "key instances:"
                   << "the configuration file" << configFileName << "of" << key
                   << "does not exist; the module runs with its defaults.";
    }
    // Unlike the one for the descriptor, this object lives to the end of the function and so also
    // covers loadSelf().
    SelvaneUtils::ConfigurationSource source( configPath );
    if ( !configPath.isEmpty() )
    {
        bool ok = false;
        const QVariantMap configuration = SelvaneUtils::loadYaml( configPath, &ok );
        // A file that exists but cannot be parsed fails the instance, whereas a missing one does
        // not.
        if ( !ok )
        {
            cError() << "Configuration file" << configPath << "of" << key << "is not a YAML map.";
            return nullptr;
        }
        cDebug() << "Instance" << key << "is configured by" << configPath;
        m->setConfigurationMap( configuration );
    }

    // The configuration has to be in place by now, since a loader such as CppJobModule passes it
    // to its job in this call. loadSelf() returns nothing, so success is read from isLoaded().
    m->loadSelf();
    if ( !m->isLoaded() )
    {
        cError() << "Module" << key << "(" << m->typeString() << m->interfaceString() << ") failed to load.";
        return nullptr;
    }
    cDebug() << "Loaded" << key << "(" << m->typeString() << m->interfaceString() << ")";
    return m;
}

void
ModuleManager::doLoadModules()
{
    const Settings* settings = Settings::instance();
    ViewManager* viewManager = ViewManager::instance();
    if ( !settings || !viewManager )
    {
        cError() << "Modules cannot be loaded without" << ( settings ? "a view manager." : "settings." );
        // The empty list sets this case apart from failed modules, where at least one entry is
        // named.
        Q_EMIT modulesFailed( QStringList() );
        return;
    }

    QStringList failed;
    const auto sequence = settings->modulesSequence();
    for ( const auto& phase : sequence )
    {
        const bool show = phase.first == ModuleAction::Show;
        QStringList keys;
        for ( const QString& entry : phase.second )
        {
            // A failure does not stop the loop, so all failing entries are reported together at
            // the end.
            Module* m = loadInstance( entry, show );
            if ( m )
            {
                keys << m->instanceKey();
            }
            else if ( !failed.contains( entry ) )
            {
                // An entry that stands in several phases is listed once.
                failed << entry;
            }
        }
        // Each phase that is not a show phase gets one step, even when none of its modules loaded.
        // Keys keep the order of the sequence, and an instance named twice is appended twice.
        if ( !show )
        {
            // Like every page it shows, a child of the view manager.
            auto* step = new ExecutionViewStep( viewManager );
            for ( const QString& key : qAsConst( keys ) )
            {
                step->appendJobModuleInstanceKey( key );
            }
            viewManager->addViewStep( step );
        }
    }

    if ( failed.isEmpty() )
    {
        Q_EMIT modulesLoaded();
    }
    else
    {
        // The view manager is told before the signal goes out, so its onInitFailed() has run by
        // the time listeners hear of the failure.
        viewManager->onInitFailed( failed );
        Q_EMIT modulesFailed( failed );
    }
}

void
ModuleManager::checkRequirements()
{
    QVector< Module* > modules;
    for ( Module* m : qAsConst( m_instances ) )
    {
        // Null entries and modules that did not load are left out, so the checker gets only usable
        // pointers.
        if ( m && m->isLoaded() )
        {
            modules << m;
        }
    }

    // The signals are connected before run() so that no early result is lost. The checker deletes
    // itself once done; as a child of the manager it is also freed if the manager goes first.
    auto* checker = new RequirementsChecker( modules, this );
    connect( checker, &RequirementsChecker::requirementsResult, this, &ModuleManager::requirementsResult );
    connect( checker, &RequirementsChecker::requirementsProgress, this, &ModuleManager::requirementsProgress );
    connect( checker, &RequirementsChecker::requirementsComplete, this, &ModuleManager::requirementsComplete );
    connect( checker, &RequirementsChecker::done, checker, &QObject::deleteLater );
    checker->run();
}

}  // namespace Selvane
