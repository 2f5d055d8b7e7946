/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "selvaneapplication.h"

#include "progresstree/progresstreemodel.h"
#include "progresstree/progresstreeview.h"
#include "selvanewindow.h"

#include "branding.h"
#include "gui/guihelpers.h"
#include "jobqueue.h"
#include "locale/labelmodel.h"
#include "modulesystem/modulemanager.h"
#include "selvaneversion.h"
#include "settings.h"
#include "utils/dirs.h"
#include "utils/exitguard.h"
#include "utils/logger.h"
#include "utils/system.h"
#include "utils/translation.h"
#include "viewmanager.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QScreen>
#include <QTimer>

#include <cstdio>
#include <cstdlib>

namespace
{
/// The environment variable that asks for the first-page marker (see announceFirstPage()).
const char startupProbeVariable[] = "SELVANE_STARTUP_PROBE";
// Goes out as a line of its own on standard output, so whatever waits for it must match this text
// exactly.
const char startupProbeMarker[] = "SELVANE-FIRST-PAGE-SHOWN";

const QLatin1String settingsFileName( "settings.conf" );
const QLatin1String qmlDirName( "qml" );
// Searched for settings.conf and the branding descriptor, but not for the QML directory.
const QLatin1String etcDir( "/etc/selvane" );

// The result is relative, so that it can be joined to each base directory in turn: "default" gives
// "branding/default/branding.desc".
QString
brandingDescriptorRelativePath( const QString& componentName )
{
    return QStringLiteral( "branding/%1/branding.desc" ).arg( componentName );
}

/** @brief Joins @p base and @p relative as paths.
 *
 * The application data directory has no trailing slash and the extra
 * directories have one; joining them as strings would give
 * "/usr/share/selvaneqml" for one of them.
 */
QString
joinPath( const QString& base, const QString& relative )
{
    return QDir( base ).filePath( relative );
}

QString
appDataPath()
{
    return SelvaneUtils::appDataDir().absolutePath();
}

/// @brief The first candidate that exists and is readable, a directory or a file; empty when none is.
QString
firstReadable( const QStringList& candidates, bool wantDirectory )
{
    // The order decides: with A missing and both B and C readable, the loop skips A, returns B and
    // does not look at C. Only absence moves on to the next candidate; an entry of the wrong kind,
    // or an unreadable one, ends the process.
    for ( const QString& candidate : candidates )
    {
        const QFileInfo info( candidate );
        if ( !info.exists() )
        {
            continue;
        }
        if ( wantDirectory ? !info.isDir() : !info.isFile() )
        {
            // A settings.conf that is a directory is a mistake, not an absence: say which.
            cError() << "FATAL:" << info.absoluteFilePath()
                     << ( wantDirectory ? "is not a directory." : "is a directory or a device, not a file." );
            // _Exit() runs no destructors or exit handlers and need not flush open streams, so
            // they are flushed by hand first or the message could be lost.
            std::fflush( nullptr );
            std::_Exit( EXIT_FAILURE );
        }
        if ( !info.isReadable() )
        {
            // Going on with the next candidate would run with files the
            // distribution did not choose.
            cError() << "FATAL:" << info.absoluteFilePath() << "is not readable.";
            std::fflush( nullptr );
            std::_Exit( EXIT_FAILURE );
        }
        return info.absoluteFilePath();
    }
    // Callers take the empty string as "nothing found" and end start-up through fatal() with a
    // message of their own.
    return QString();
}

/// @brief Logs why start-up cannot go on and ends the process with status 1.
[[noreturn]] void
fatal( const QString& reason, const QStringList& candidates, const QString& fatalLine )
{
    // The tried paths are logged in search order, so the log shows where a file could have been
    // put.
    cError() << reason << Logger::DebugList( candidates );
    cError() << fatalLine;
    std::fflush( nullptr );
    // At once: nothing of the half-built start-up may run on.
    std::_Exit( EXIT_FAILURE );
}

/// @brief Prints the marker once the first page has been painted, then quits (benchmarks and tests).
class FirstPaintWatcher : public QObject
{
public:
    using QObject::QObject;

    // A filter sees the window's events before the window does. Returning false lets them all
    // through, the paint included, so probing does not change what is shown.
    bool eventFilter( QObject* watched, QEvent* event ) override
    {
        if ( event->type() == QEvent::Paint && !m_seen )
        {
            // Later paints must not print the marker again, so the flag is set and the filter
            // removed on the first one.
            m_seen = true;
            watched->removeEventFilter( this );
            std::fprintf( stdout, "%s\n", startupProbeMarker );
            std::fflush( stdout );
            // The exit waits for the next turn of the event loop, because the paint event is still
            // being delivered here. The lambda needs no captured state, so it does not depend on
            // this watcher.
            QTimer::singleShot( 0, qApp, [] { QCoreApplication::exit( 0 ); } );
        }
        return false;
    }

private:
    bool m_seen = false;
};
}  // namespace

// QApplication keeps the reference to argc, so argc and argv must outlive this object. Both
// pointers stay null until initModuleManager() and initView() fill them.
SelvaneApplication::SelvaneApplication( int& argc, char** argv )
    : QApplication( argc, argv )
    , m_mainwindow( nullptr )
    , m_moduleManager( nullptr )
    , m_debugMode( false )
{
    setOrganizationDomain( QStringLiteral( "selvane.example.org" ) );
    setApplicationName( QStringLiteral( "Selvane" ) );
    setApplicationVersion( QStringLiteral( SELVANE_VERSION ) );

    SelvaneUtils::installTranslator( QLocale::system(), QString(), this );
    // Takes the size of the application font as it stands at this point, before any window exists
    // to measure with it.
    SelvaneUtils::setDefaultFontSize( font().pointSize() );
}

// Does not run when the process ends through endProcess(), which never returns to the scope
// holding the object. It does run when main() returns normally.
SelvaneApplication::~SelvaneApplication()
{
    cVerbose() << "Shutting down Selvane...";
    cVerbose() << Logger::SubEntry << "Finished shutdown.";
}

// The order matters: the guards are closed while logging still works, the last message is written
// before the log is closed, and the standard streams are flushed before _Exit(), which would not
// do it reliably. Nothing may be logged after closeForExit().
void
SelvaneApplication::endProcess( int status )
{
    // A worker may have another system's file system mounted for a moment: not in between.
    SelvaneUtils::closeExitGuards();
    cDebug() << "Selvane ends with exit status" << status;
    Logger::closeForExit();
    std::fflush( nullptr );
    std::_Exit( status );
}

SelvaneApplication*
SelvaneApplication::instance()
{
    return qobject_cast< SelvaneApplication* >( QCoreApplication::instance() );
}

void
SelvaneApplication::setDebug( bool enabled )
{
    m_debugMode = enabled;
}

bool
SelvaneApplication::isDebug() const
{
    return m_debugMode;
}

QWidget*
SelvaneApplication::mainWindow()
{
    return m_mainwindow;
}

const QWidget*
SelvaneApplication::mainWindow() const
{
    return m_mainwindow;
}

// Each step uses what the one before it set up: the settings name the branding component, the
// branding supplies the window icon, and the settings give the module search paths. The function
// returns while start-up is still under way; the rest follows in initView() and initViewSteps() or
// initFailed(), driven by signals.
void
SelvaneApplication::init()
{
    // Comes first so that the messages of all later steps, the fatal ones included, reach the log
    // file.
    Logger::setupLogfile();
    cDebug() << "Selvane version:" << SELVANE_VERSION;
    cDebug() << "        languages:"
             << SelvaneUtils::Locale::availableTranslationCodes().join( QStringLiteral( ", " ) );

    // Closing the window must not end the event loop by itself. SelvaneWindow::closeEvent()
    // decides, and may keep the program going while an installation stops.
    setQuitOnLastWindowClosed( false );

    initQmlPath();
    initSettings();
    initBranding();

    setWindowIcon( QIcon( Selvane::Branding::instance()->imagePath( Selvane::Branding::WindowIcon ) ) );

    cDebug() << "STARTUP: initQmlPath, initSettings, initBranding done";

    initModuleManager();

    cDebug() << "STARTUP: initModuleManager: module init started";
}

// An overridden data directory is the only candidate, so a missing qml/ there is fatal instead of
// being covered up by an installed copy. Otherwise the working directory's src/qml comes first in
// debug mode, then the extra directories in their given order, and the application data directory
// last.
QStringList
SelvaneApplication::qmlPathCandidates() const
{
    if ( SelvaneUtils::isAppDataDirOverridden() )
    {
        return { joinPath( appDataPath(), qmlDirName ) };
    }
    QStringList candidates;
    if ( isDebug() )
    {
        candidates << joinPath( QDir::currentPath(), QStringLiteral( "src/qml" ) );
    }
    for ( const QString& dir : SelvaneUtils::extraDataDirs() )
    {
        candidates << joinPath( dir, qmlDirName );
    }
    candidates << joinPath( appDataPath(), qmlDirName );
    return candidates;
}

QStringList
SelvaneApplication::settingsPathCandidates() const
{
    if ( SelvaneUtils::isAppDataDirOverridden() )
    {
        return { joinPath( appDataPath(), settingsFileName ) };
    }
    QStringList candidates;
    if ( isDebug() )
    {
        candidates << joinPath( QDir::currentPath(), settingsFileName );
    }
    for ( const QString& dir : SelvaneUtils::extraConfigDirs() )
    {
        candidates << joinPath( dir, settingsFileName );
    }
    candidates << joinPath( etcDir, settingsFileName );
    candidates << joinPath( appDataPath(), settingsFileName );
    return candidates;
}

// For "default" in debug mode the first candidate is src/branding/default/branding.desc below the
// working directory, and /etc/selvane/branding/default/branding.desc comes after the extra
// directories. The whole descriptor path is searched for, so a directory that has the component
// but no branding.desc is passed over.
QStringList
SelvaneApplication::brandingPathCandidates( const QString& componentName ) const
{
    const QString relative = brandingDescriptorRelativePath( componentName );
    if ( SelvaneUtils::isAppDataDirOverridden() )
    {
        return { joinPath( appDataPath(), relative ) };
    }
    QStringList candidates;
    if ( isDebug() )
    {
        candidates << joinPath( joinPath( QDir::currentPath(), QStringLiteral( "src" ) ), relative );
    }
    for ( const QString& dir : SelvaneUtils::extraDataDirs() )
    {
        candidates << joinPath( dir, relative );
    }
    candidates << joinPath( etcDir, relative );
    candidates << joinPath( appDataPath(), relative );
    return candidates;
}

void
SelvaneApplication::initQmlPath()
{
    const QStringList candidates = qmlPathCandidates();
    const QString found = firstReadable( candidates, true );
    if ( found.isEmpty() )
    {
        fatal( QStringLiteral( "Cowardly refusing to continue startup without a QML directory." ),
               candidates,
               SelvaneUtils::isAppDataDirOverridden()
                   ? QStringLiteral( "FATAL: explicitly configured application data directory is missing qml/" )
                   : QStringLiteral( "FATAL: none of the expected QML paths exist." ) );
    }
    cDebug() << "Using Selvane QML directory" << found;
    // Stored globally, because the path found here is not kept in this object.
    SelvaneUtils::setQmlModulesDir( QDir( found ) );
}

// Needs the debug flag to be set already: it affects both the candidate list and the Settings
// object.
void
SelvaneApplication::initSettings()
{
    const QStringList candidates = settingsPathCandidates();
    const QString found = firstReadable( candidates, false );
    if ( found.isEmpty() )
    {
        fatal(
            QStringLiteral( "Cowardly refusing to continue startup without settings." ),
            candidates,
            SelvaneUtils::isAppDataDirOverridden()
                ? QStringLiteral( "FATAL: explicitly configured application data directory is missing settings.conf" )
                : QStringLiteral( "FATAL: none of the expected configuration file paths exist." ) );
    }

    // The object is owned by the application and reached through Settings::instance() from here
    // on, which is why the pointer is not kept in a member.
    const Selvane::Settings* settings = new Selvane::Settings( found, isDebug(), this );
    // Without a sequence there would be no pages to show and no jobs to run, so start-up ends here
    // and not later with an empty window.
    if ( settings->modulesSequence().isEmpty() )
    {
        cError() << "FATAL: no sequence set.";
        std::fflush( nullptr );
        std::_Exit( EXIT_FAILURE );
    }
}

void
SelvaneApplication::initBranding()
{
    const QString componentName = Selvane::Settings::instance()->brandingComponentName();
    // simplified() strips white space, so a name of blanks only counts as unset. The name itself
    // goes into the path as it was written.
    if ( componentName.simplified().isEmpty() )
    {
        cError() << "FATAL: branding component not set in settings.conf";
        std::fflush( nullptr );
        std::_Exit( EXIT_FAILURE );
    }

    const QStringList candidates = brandingPathCandidates( componentName );
    const QString found = firstReadable( candidates, false );
    if ( found.isEmpty() )
    {
        fatal( QStringLiteral( "Cowardly refusing to continue startup without branding." ),
               candidates,
               SelvaneUtils::isAppDataDirOverridden()
                   ? QStringLiteral( "FATAL: explicitly configured application data directory is missing %1" )
                         .arg( componentName )
                   : QStringLiteral( "FATAL: none of the expected branding descriptor file paths exist." ) );
    }

    // Not assigned to anything: later code gets it from Branding::instance(), and the application
    // owns it as its parent.
    new Selvane::Branding( found, this );
}

void
SelvaneApplication::initModuleManager()
{
    m_moduleManager = new Selvane::ModuleManager( Selvane::Settings::instance()->modulesSearchPaths(), this );
    // Connected before init() is called, so that initDone cannot be missed however soon it is
    // emitted. Start-up goes no further without it.
    connect( m_moduleManager, &Selvane::ModuleManager::initDone, this, &SelvaneApplication::initView );
    m_moduleManager->init();
}

// The queue has to come first, since its global storage is what the branding writes its values
// into. The process runner takes the chroot choice from the settings and, like the queue, belongs
// to the application.
void
SelvaneApplication::initJobQueue()
{
    Selvane::JobQueue* queue = new Selvane::JobQueue( this );
    new SelvaneUtils::System( Selvane::Settings::instance()->doChroot(), this );
    Selvane::Branding::instance()->setGlobals( queue->globalStorage() );
}

void
SelvaneApplication::initView()
{
    cDebug() << "STARTUP: initModuleManager: all modules init done";

    // Must precede the window, whose constructor creates the view manager that follows the queue.
    initJobQueue();
    cDebug() << "STARTUP: initJobQueue done";

    m_mainwindow = new SelvaneWindow( nullptr );

    // Both outcomes are connected before loading starts. One leads to the first page, the other to
    // the window with the failure shown.
    connect( m_moduleManager, &Selvane::ModuleManager::modulesLoaded, this, &SelvaneApplication::initViewSteps );
    connect( m_moduleManager, &Selvane::ModuleManager::modulesFailed, this, &SelvaneApplication::initFailed );
    m_moduleManager->loadModules();

    const QScreen* screen = QGuiApplication::primaryScreen();
    if ( screen )
    {
        // The window has its size from its constructor, so it can be centred before it is shown.
        // On a 1920x1080 desktop at 0,0 the centre is 959,539; a 1000x600 window has its own at
        // 499,299, so it moves to 460,240.
        m_mainwindow->move( screen->availableGeometry().center() - m_mainwindow->rect().center() );
    }

    cDebug() << "STARTUP: SelvaneWindow created; loadModules started";
}

void
SelvaneApplication::initViewSteps()
{
    cDebug() << "STARTUP: loadModules for all modules done";

    // Started only now because the checks come from the loaded modules; the window does not wait
    // for their results before it appears.
    m_moduleManager->checkRequirements();

    // The event filter has to be in place before the window is shown, or the first paint could
    // pass unseen.
    announceFirstPage();
    if ( Selvane::Branding::instance()->windowMaximize() )
    {
        // Changing a window flag hides a visible window, so this is done before showing it.
        m_mainwindow->setWindowFlag( Qt::FramelessWindowHint );
        m_mainwindow->showMaximized();
    }
    else
    {
        m_mainwindow->show();
    }

    populateProgressTree();
    cDebug() << "STARTUP: Window now visible and ProgressTreeView populated";

    // The first page is activated here because no Next or Back leads to it. With no view steps
    // there is nothing to activate, and first() must not be called on an empty list.
    const auto steps = Selvane::ViewManager::instance()->viewSteps();
    cDebug() << Logger::SubEntry << steps.count() << "view steps loaded.";
    if ( !steps.isEmpty() )
    {
        steps.first()->onActivate();
    }
}

// Takes the place of initViewSteps() when modules fail: no requirements are checked, no page is
// activated and the window is not maximized.
void
SelvaneApplication::initFailed( const QStringList& failedModules )
{
    cError() << "STARTUP: failed modules are" << Logger::DebugList( failedModules );
    announceFirstPage();
    m_mainwindow->show();
    // The pages that did load still belong in the sidebar, below the failure page.
    populateProgressTree();
}

void
SelvaneApplication::populateProgressTree()
{
    ProgressTreeView* view = ProgressTreeView::instance();
    // The view belongs to the window and starts without a model, which is set once the pages are
    // known. A second call changes nothing, since a view that already has a model is left alone.
    if ( view && !view->model() )
    {
        view->setModel( new ProgressTreeModel( nullptr ) );
        cDebug() << "Progress tree shows" << view->model()->rowCount() << "pages.";
    }
}

void
SelvaneApplication::announceFirstPage()
{
    // Any non-empty value turns the probe on, "0" as well as "1"; an unset or empty variable
    // leaves it off.
    if ( qEnvironmentVariableIsEmpty( startupProbeVariable ) || !m_mainwindow )
    {
        return;
    }
    // The window is the watcher's parent, so the watcher is deleted with it.
    m_mainwindow->installEventFilter( new FirstPaintWatcher( m_mainwindow ) );
}
