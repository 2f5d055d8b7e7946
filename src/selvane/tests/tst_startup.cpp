/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

// The real program in child processes: where it looks for its QML
// directory, settings and branding, each way start-up ends with "FATAL:",
// and whole start-ups on small configurations with real module plug-ins.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <QTemporaryDir>
#include <QTest>
#include <unistd.h>

namespace
{
const char minimalBranding[] = "componentName: default\nstrings:\n    productName: Probe Linux\n";

QString
settingsText( const QString& sequence, const QString& branding, const QString& extra = QString() )
{
    return extra + QStringLiteral( "sequence: %1\nbranding: \"%2\"\n" ).arg( sequence, branding );
}

const QString goodSettings = settingsText( QStringLiteral( "[ { show: [ summary ] } ]" ), QStringLiteral( "default" ) );

bool
writeFile( const QString& path, const QByteArray& contents )
{
    QDir().mkpath( QFileInfo( path ).absolutePath() );
    QFile f( path );
    return f.open( QIODevice::WriteOnly ) && f.write( contents ) == contents.size();
}

QStringList
trimmedLines( const QByteArray& output )
{
    QStringList lines;
    for ( const QString& line : QString::fromUtf8( output ).split( QLatin1Char( '\n' ) ) )
    {
        QString l = line;
        while ( l.endsWith( QLatin1Char( ' ' ) ) )
        {
            l.chop( 1 );
        }
        lines << l;
    }
    return lines;
}

/// @brief Whether @p wanted appears in @p lines as one run of consecutive lines.
bool
containsRun( const QStringList& lines, const QStringList& wanted )
{
    for ( int i = 0; i + wanted.count() <= lines.count(); ++i )
    {
        if ( lines.mid( i, wanted.count() ) == wanted )
        {
            return true;
        }
    }
    return false;
}
}  // namespace

class tst_Startup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void testFatal_data();
    void testFatal();
    void testStartup();
    void testModulesFailed();
    void testHelp();
    void testCommandLineErrors_data();
    void testCommandLineErrors();
    void testShippedDataIsAppData();
    void testUnreadable_data();
    void testUnreadable();

private:
    /// @brief Creates each of @p layout below the root: a trailing "/" makes a directory.
    void makeLayout( const QStringList& layout, const QString& settings );
    QString expand( const QString& text ) const;
    QStringList expand( const QStringList& texts ) const;
    /// @brief Runs the program in the root's "cwd"; false when it did not end in time.
    bool run( const QStringList& args, bool probe = false );

    QTemporaryDir* m_root = nullptr;
    int m_exitCode = -1;
    QProcess::ExitStatus m_exitStatus = QProcess::CrashExit;
    bool m_noDisplay = false;
    QStringList m_wrapper;  // a program that runs the installer, with its arguments
    QByteArray m_stdout;
    QStringList m_stderrLines;
};

void
tst_Startup::init()
{
    m_root = new QTemporaryDir;
    QVERIFY( m_root->isValid() );
    QVERIFY( QDir().mkpath( m_root->filePath( QStringLiteral( "cwd" ) ) ) );
}

void
tst_Startup::cleanup()
{
    delete m_root;
    m_root = nullptr;
    m_noDisplay = false;
    m_wrapper.clear();
}

QString
tst_Startup::expand( const QString& text ) const
{
    QString s = text;
    s.replace( QStringLiteral( "@ROOT@" ), m_root->path() );
    s.replace( QStringLiteral( "@PROBE@" ), QStringLiteral( SELVANE_PROBE_MODULES ) );
    s.replace( QStringLiteral( "@MODULES@" ), QStringLiteral( SELVANE_BUILD_MODULES ) );
    return s;
}

QStringList
tst_Startup::expand( const QStringList& texts ) const
{
    QStringList result;
    for ( const QString& t : texts )
    {
        result << expand( t );
    }
    return result;
}

void
tst_Startup::makeLayout( const QStringList& layout, const QString& settings )
{
    for ( const QString& entry : layout )
    {
        const QString path = m_root->filePath( entry );
        if ( entry.endsWith( QLatin1Char( '/' ) ) )
        {
            QVERIFY( QDir().mkpath( path ) );
        }
        else if ( entry.endsWith( QLatin1String( "settings.conf" ) ) )
        {
            QVERIFY( writeFile( path, expand( settings ).toUtf8() ) );
        }
        else
        {
            QVERIFY( writeFile( path, minimalBranding ) );
        }
    }
}

bool
tst_Startup::run( const QStringList& args, bool probe )
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert( QStringLiteral( "HOME" ), m_root->filePath( QStringLiteral( "home" ) ) );
    env.insert( QStringLiteral( "XDG_CACHE_HOME" ), m_root->filePath( QStringLiteral( "cache" ) ) );
    env.insert( QStringLiteral( "XDG_CONFIG_DIRS" ), m_root->filePath( QStringLiteral( "xdgconfig" ) ) );
    env.insert( QStringLiteral( "XDG_DATA_DIRS" ), m_root->filePath( QStringLiteral( "xdgdata" ) ) );
    env.insert( QStringLiteral( "QT_QPA_PLATFORM" ), QStringLiteral( "offscreen" ) );
    if ( m_noDisplay )
    {
        // As on a console: the default platform, and nothing to show it on.
        for ( const char* name : { "QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY" } )
        {
            env.remove( QString::fromLatin1( name ) );
        }
    }
    env.insert( QStringLiteral( "QT_QUICK_BACKEND" ), QStringLiteral( "software" ) );
    env.remove( QStringLiteral( "SELVANE_STARTUP_PROBE" ) );
    if ( probe )
    {
        env.insert( QStringLiteral( "SELVANE_STARTUP_PROBE" ), QStringLiteral( "1" ) );
    }
    process.setProcessEnvironment( env );
    process.setWorkingDirectory( m_root->filePath( QStringLiteral( "cwd" ) ) );
    if ( m_wrapper.isEmpty() )
    {
        process.start( QStringLiteral( SELVANE_PROGRAM ), args );
    }
    else
    {
        process.start( m_wrapper.first(),
                       m_wrapper.mid( 1 ) + QStringList { QStringLiteral( SELVANE_PROGRAM ) } + args );
    }
    if ( !process.waitForFinished( 30000 ) )
    {
        process.kill();
        process.waitForFinished();
        return false;
    }
    m_exitCode = process.exitCode();
    m_exitStatus = process.exitStatus();
    m_stdout = process.readAllStandardOutput();
    m_stderrLines = trimmedLines( process.readAllStandardError() );
    return true;
}

void
tst_Startup::testFatal_data()
{
    QTest::addColumn< QStringList >( "layout" );
    QTest::addColumn< QString >( "settings" );
    QTest::addColumn< QStringList >( "args" );
    // System paths that would be candidates: the row means nothing where one exists.
    QTest::addColumn< QStringList >( "mustBeAbsent" );
    QTest::addColumn< QStringList >( "lines" );

    const QString appData = QStringLiteral( "appdata/" );
    const QStringList overrideArgs { QStringLiteral( "-d" ),
                                     QStringLiteral( "-a" ),
                                     QStringLiteral( "@ROOT@/appdata" ) };

    QTest::newRow( "app data overridden: no qml/, though the current directory has one" )
        << QStringList { appData + QStringLiteral( "settings.conf" ),
                         appData + QStringLiteral( "branding/default/branding.desc" ),
                         QStringLiteral( "cwd/src/qml/" ) }
        << goodSettings << overrideArgs << QStringList()
        << QStringList { QStringLiteral( "ERROR: Cowardly refusing to continue startup without a QML directory." ),
                         QStringLiteral( "    @ROOT@/appdata/qml" ),
                         QStringLiteral(
                             "ERROR: FATAL: explicitly configured application data directory is missing qml/" ) };
    QTest::newRow( "app data overridden: no settings.conf" )
        << QStringList { appData + QStringLiteral( "qml/" ),
                         appData + QStringLiteral( "branding/default/branding.desc" ),
                         QStringLiteral( "cwd/settings.conf" ) }
        << goodSettings << overrideArgs << QStringList()
        << QStringList {
               QStringLiteral( "ERROR: Cowardly refusing to continue startup without settings." ),
               QStringLiteral( "    @ROOT@/appdata/settings.conf" ),
               QStringLiteral(
                   "ERROR: FATAL: explicitly configured application data directory is missing settings.conf" )
           };
    QTest::newRow( "app data overridden: settings.conf is a directory" )
        << QStringList { appData + QStringLiteral( "qml/" ),
                         appData + QStringLiteral( "settings.conf/" ),
                         appData + QStringLiteral( "branding/default/branding.desc" ) }
        << goodSettings << overrideArgs << QStringList()
        << QStringList { QStringLiteral(
               "ERROR: FATAL: @ROOT@/appdata/settings.conf is a directory or a device, not a file." ) };
    QTest::newRow( "app data overridden: no branding" )
        << QStringList { appData + QStringLiteral( "qml/" ), appData + QStringLiteral( "settings.conf" ) }
        << goodSettings << overrideArgs << QStringList()
        << QStringList { QStringLiteral( "ERROR: Cowardly refusing to continue startup without branding." ),
                         QStringLiteral( "    @ROOT@/appdata/branding/default/branding.desc" ),
                         QStringLiteral(
                             "ERROR: FATAL: explicitly configured application data directory is missing default" ) };
    QTest::newRow( "empty sequence" ) << QStringList { appData + QStringLiteral( "qml/" ),
                                                       appData + QStringLiteral( "settings.conf" ),
                                                       appData + QStringLiteral( "branding/default/branding.desc" ) }
                                      << settingsText( QStringLiteral( "[]" ), QStringLiteral( "default" ) )
                                      << overrideArgs << QStringList()
                                      << QStringList { QStringLiteral( "ERROR: FATAL: no sequence set." ) };
    QTest::newRow( "branding name of blanks, checked before any file" )
        << QStringList { appData + QStringLiteral( "qml/" ), appData + QStringLiteral( "settings.conf" ) }
        << settingsText( QStringLiteral( "[ { show: [ summary ] } ]" ), QStringLiteral( "   " ) ) << overrideArgs
        << QStringList()
        << QStringList { QStringLiteral( "ERROR: FATAL: branding component not set in settings.conf" ) };

    const QStringList debugXdg { QStringLiteral( "-d" ), QStringLiteral( "-X" ) };
    QTest::newRow( "debug, extra directories: no QML directory anywhere" )
        << QStringList() << goodSettings << debugXdg << QStringList { QStringLiteral( "/usr/share/selvane/qml" ) }
        << QStringList { QStringLiteral( "ERROR: Cowardly refusing to continue startup without a QML directory." ),
                         QStringLiteral( "    @ROOT@/cwd/src/qml" ),
                         QStringLiteral( "    @ROOT@/xdgdata/selvane/qml" ),
                         QStringLiteral( "    @ROOT@/xdgdata/qml" ),
                         QStringLiteral( "    /usr/share/selvane/qml" ),
                         QStringLiteral( "ERROR: FATAL: none of the expected QML paths exist." ) };
    QTest::newRow( "debug, extra directories: no settings anywhere" )
        << QStringList { QStringLiteral( "cwd/src/qml/" ) } << goodSettings << debugXdg
        << QStringList { QStringLiteral( "/etc/selvane/settings.conf" ),
                         QStringLiteral( "/usr/share/selvane/settings.conf" ) }
        << QStringList { QStringLiteral( "ERROR: Cowardly refusing to continue startup without settings." ),
                         QStringLiteral( "    @ROOT@/cwd/settings.conf" ),
                         QStringLiteral( "    @ROOT@/xdgconfig/selvane/settings.conf" ),
                         QStringLiteral( "    @ROOT@/xdgconfig/settings.conf" ),
                         QStringLiteral( "    /etc/selvane/settings.conf" ),
                         QStringLiteral( "    /usr/share/selvane/settings.conf" ),
                         QStringLiteral( "ERROR: FATAL: none of the expected configuration file paths exist." ) };
    QTest::newRow( "debug: no branding anywhere" )
        << QStringList { QStringLiteral( "cwd/src/qml/" ), QStringLiteral( "cwd/settings.conf" ) }
        << settingsText( QStringLiteral( "[ { show: [ summary ] } ]" ), QStringLiteral( "selvane-test-nowhere" ) )
        << QStringList { QStringLiteral( "-d" ) } << QStringList()
        << QStringList { QStringLiteral( "ERROR: Cowardly refusing to continue startup without branding." ),
                         QStringLiteral( "    @ROOT@/cwd/src/branding/selvane-test-nowhere/branding.desc" ),
                         QStringLiteral( "    /etc/selvane/branding/selvane-test-nowhere/branding.desc" ),
                         QStringLiteral( "    /usr/share/selvane/branding/selvane-test-nowhere/branding.desc" ),
                         QStringLiteral( "ERROR: FATAL: none of the expected branding descriptor file paths exist." ) };
    QTest::newRow( "no debug: the current directory is not searched" )
        << QStringList { QStringLiteral( "cwd/src/qml/" ), QStringLiteral( "cwd/settings.conf" ) } << goodSettings
        << QStringList() << QStringList { QStringLiteral( "/usr/share/selvane/qml" ) }
        << QStringList { QStringLiteral( "ERROR: Cowardly refusing to continue startup without a QML directory." ),
                         QStringLiteral( "    /usr/share/selvane/qml" ),
                         QStringLiteral( "ERROR: FATAL: none of the expected QML paths exist." ) };
}

void
tst_Startup::testFatal()
{
    QFETCH( QStringList, layout );
    QFETCH( QString, settings );
    QFETCH( QStringList, args );
    QFETCH( QStringList, mustBeAbsent );
    QFETCH( QStringList, lines );

    for ( const QString& path : mustBeAbsent )
    {
        if ( QFileInfo::exists( path ) )
        {
            QSKIP( qPrintable( path + QStringLiteral( " exists on this machine" ) ) );
        }
    }
    makeLayout( layout, settings );

    QVERIFY( run( expand( args ) ) );
    QCOMPARE( m_exitStatus, QProcess::NormalExit );
    QCOMPARE( m_exitCode, 1 );
    const QStringList wanted = expand( lines );
    if ( !containsRun( m_stderrLines, wanted ) )
    {
        qWarning().noquote() << "standard error was:\n" << m_stderrLines.join( QLatin1Char( '\n' ) );
    }
    QVERIFY( containsRun( m_stderrLines, wanted ) );
    // The process ends at the first FATAL line: nothing of the later stages runs.
    QVERIFY( !m_stderrLines.contains( QStringLiteral( "STARTUP: initQmlPath, initSettings, initBranding done" ) ) );
}

void
tst_Startup::testShippedDataIsAppData()
{
    // The source tree's data/ is what a distribution copies and what
    // --app-data may name directly: it holds all the start-up demands.
    const QString data = QStringLiteral( SELVANE_DATA_SOURCE );
    QVERIFY( QFileInfo( data + QStringLiteral( "/qml" ) ).isDir() );
    QVERIFY( QFileInfo( data + QStringLiteral( "/settings.conf" ) ).isFile() );
    QVERIFY( QFileInfo( data + QStringLiteral( "/branding/default/branding.desc" ) ).isFile() );
}

void
tst_Startup::testStartup()
{
    const QString extra = QStringLiteral( "modulesSearch: [ \"@PROBE@\", \"@MODULES@\" ]\n"
                                          "instances:\n"
                                          "  - { id: first, module: probe }\n"
                                          "  - { id: second, module: probe }\n" );
    makeLayout( { QStringLiteral( "appdata/qml/" ),
                  QStringLiteral( "appdata/settings.conf" ),
                  QStringLiteral( "appdata/branding/default/branding.desc" ) },
                settingsText( QStringLiteral( "[ { show: [ probe@first, summary, probe@second ] }, "
                                              "{ exec: [ dummycpp ] } ]" ),
                              QStringLiteral( "default" ),
                              extra ) );

    QVERIFY( run(
        expand( QStringList { QStringLiteral( "-d" ), QStringLiteral( "-a" ), QStringLiteral( "@ROOT@/appdata" ) } ),
        true ) );
    if ( m_exitCode != 0 )
    {
        qWarning().noquote() << "standard error was:\n" << m_stderrLines.join( QLatin1Char( '\n' ) );
    }
    QCOMPARE( m_exitStatus, QProcess::NormalExit );
    QCOMPARE( m_exitCode, 0 );
    QVERIFY( m_stdout.contains( "SELVANE-FIRST-PAGE-SHOWN" ) );
    // The application's own cache directory, as the README says (~/.cache/Selvane/ by default).
    const QString log = m_root->filePath( QStringLiteral( "cache/Selvane/selvane.log" ) );
    QVERIFY2( QFileInfo( log ).isFile(), qPrintable( log ) );
    QFile logFile( log );
    QVERIFY( logFile.open( QIODevice::ReadOnly ) );
    QVERIFY( logFile.readAll().contains( "STARTUP: loadModules for all modules done" ) );

    QStringList startup;
    for ( const QString& line : qAsConst( m_stderrLines ) )
    {
        if ( line.startsWith( QLatin1String( "STARTUP:" ) ) )
        {
            startup << line;
        }
    }
    const QStringList wanted { QStringLiteral( "STARTUP: initQmlPath, initSettings, initBranding done" ),
                               QStringLiteral( "STARTUP: initModuleManager: module init started" ),
                               QStringLiteral( "STARTUP: initModuleManager: all modules init done" ),
                               QStringLiteral( "STARTUP: initJobQueue done" ),
                               QStringLiteral( "STARTUP: SelvaneWindow created; loadModules started" ),
                               QStringLiteral( "STARTUP: loadModules for all modules done" ),
                               QStringLiteral( "STARTUP: Window now visible and ProgressTreeView populated" ) };
    QCOMPARE( startup, wanted );
    QVERIFY( m_stderrLines.contains( QStringLiteral( "    .. 4 view steps loaded." ) ) );
    QVERIFY( m_stderrLines.contains( QStringLiteral( "Progress tree shows 4 pages." ) ) );

    // The first page is activated once, by the application; the others not at all.
    QCOMPARE( m_stderrLines.count( QStringLiteral( "PROBE: activated probe@first" ) ), 1 );
    QCOMPARE( m_stderrLines.count( QStringLiteral( "PROBE: activated probe@second" ) ), 0 );
    QVERIFY( m_stderrLines.contains( QStringLiteral( "Selvane version: 3.2.11" ) ) );
    QVERIFY( m_stderrLines.contains( QStringLiteral( "Using Selvane QML directory %1" )
                                         .arg( m_root->filePath( QStringLiteral( "appdata/qml" ) ) ) ) );
}

void
tst_Startup::testModulesFailed()
{
    const QString extra = QStringLiteral( "modulesSearch: [ \"@PROBE@\" ]\n" );
    makeLayout(
        { QStringLiteral( "appdata/qml/" ),
          QStringLiteral( "appdata/settings.conf" ),
          QStringLiteral( "appdata/branding/default/branding.desc" ) },
        settingsText( QStringLiteral( "[ { show: [ probe, nosuchmodule ] } ]" ), QStringLiteral( "default" ), extra ) );

    QVERIFY( run(
        expand( QStringList { QStringLiteral( "-d" ), QStringLiteral( "-a" ), QStringLiteral( "@ROOT@/appdata" ) } ),
        true ) );
    // A module that does not load does not end the process: the window shows the failure page.
    QCOMPARE( m_exitStatus, QProcess::NormalExit );
    QCOMPARE( m_exitCode, 0 );
    QVERIFY( m_stdout.contains( "SELVANE-FIRST-PAGE-SHOWN" ) );
    const int reported = m_stderrLines.indexOf( QStringLiteral( "ERROR: STARTUP: failed modules are" ) );
    QVERIFY( reported >= 0 );
    QVERIFY( m_stderrLines.value( reported + 1 ).contains( QLatin1String( "nosuchmodule" ) ) );
    QVERIFY( !m_stderrLines.contains( QStringLiteral( "STARTUP: loadModules for all modules done" ) ) );
    // The failure page and the page that did load are both in the sidebar.
    QVERIFY( m_stderrLines.contains( QStringLiteral( "Progress tree shows 2 pages." ) ) );
    QCOMPARE( m_stderrLines.count( QStringLiteral( "PROBE: activated probe@probe" ) ), 0 );
}

void
tst_Startup::testHelp()
{
    QVERIFY( run( { QStringLiteral( "--help" ) } ) );
    QCOMPARE( m_exitCode, 0 );
    for ( const char* option : { "--debug", "--app-data <directory>", "--xdg-dirs", "--help", "--version" } )
    {
        QVERIFY2( m_stdout.contains( option ), option );
    }

    QVERIFY( run( { QStringLiteral( "--no-such-option" ) } ) );
    QCOMPARE( m_exitCode, 1 );

    // Without a display the texts come all the same.
    m_noDisplay = true;
    QVERIFY( run( { QStringLiteral( "--help" ) } ) );
    QCOMPARE( m_exitStatus, QProcess::NormalExit );
    QCOMPARE( m_exitCode, 0 );
    QVERIFY( m_stdout.contains( "--app-data <directory>" ) );
    QVERIFY( run( { QStringLiteral( "--version" ) } ) );
    QCOMPARE( m_exitStatus, QProcess::NormalExit );
    QCOMPARE( m_exitCode, 0 );
    QVERIFY( m_stdout.contains( "3.2.11" ) );
}

void
tst_Startup::testCommandLineErrors_data()
{
    QTest::addColumn< QStringList >( "args" );
    QTest::addColumn< bool >( "display" );
    QTest::addColumn< QString >( "message" );

    for ( bool display : { false, true } )
    {
        const char* where = display ? " (display)" : " (no display)";
        QTest::addRow( "unknown option%s", where )
            << QStringList { QStringLiteral( "--no-such-option" ) } << display << "Unknown option 'no-such-option'.";
        QTest::addRow( "-a without its value%s", where )
            << QStringList { QStringLiteral( "-a" ) } << display << "Missing value after '-a'.";
        QTest::addRow( "-a with an empty value%s", where )
            << QStringList { QStringLiteral( "-a" ), QString() } << display << "needs a directory, not ''.";
        QTest::addRow( "-a taking an option for its value%s", where )
            << QStringList { QStringLiteral( "-a" ), QStringLiteral( "--help" ) } << display
            << "needs a directory, not '--help'.";
        QTest::addRow( "-a naming nothing%s", where )
            << QStringList { QStringLiteral( "-a" ), QStringLiteral( "/nonexistent/selvane-app-data" ) } << display
            << "names '/nonexistent/selvane-app-data', which is not a directory.";
        QTest::addRow( "-a naming a file%s", where )
            << QStringList { QStringLiteral( "-a" ), QStringLiteral( "/etc/passwd" ) } << display
            << "names '/etc/passwd', which is not a directory.";
        QTest::addRow( "an argument%s", where ) << QStringList { QStringLiteral( "-d" ), QStringLiteral( "extra" ) }
                                                << display << "Unexpected argument 'extra'.";
    }
}

void
tst_Startup::testCommandLineErrors()
{
    QFETCH( QStringList, args );
    QFETCH( bool, display );
    QFETCH( QString, message );

    m_noDisplay = !display;
    QVERIFY( run( args ) );
    QCOMPARE( m_exitStatus, QProcess::NormalExit );
    QCOMPARE( m_exitCode, 1 );
    QVERIFY( m_stdout.isEmpty() );
    const QString said = m_stderrLines.join( QLatin1Char( '\n' ) );
    QVERIFY2( said.contains( message ), qPrintable( said ) );
    // Refused before anything starts.
    QVERIFY2( !said.contains( QLatin1String( "STARTUP:" ) ), qPrintable( said ) );
}

void
tst_Startup::testUnreadable_data()
{
    QTest::addColumn< QString >( "file" );  // made unreadable, below the root
    QTest::addColumn< bool >( "fatal" );

    QTest::newRow( "settings.conf" ) << "appdata/settings.conf" << true;
    QTest::newRow( "branding.desc" ) << "appdata/branding/default/branding.desc" << true;
    QTest::newRow( "module.desc" ) << "mods/other/module.desc" << false;
    QTest::newRow( "instance configuration" ) << "appdata/modules/probe.conf" << false;
}

void
tst_Startup::testUnreadable()
{
    QFETCH( QString, file );
    QFETCH( bool, fatal );

    const QString setpriv = QStandardPaths::findExecutable( QStringLiteral( "setpriv" ) );
    if ( setpriv.isEmpty() || ::geteuid() != 0 )
    {
        QSKIP( "Needs root and setpriv to take away root's right to read any file." );
    }
    const QString extra = QStringLiteral( "modulesSearch: [ \"@PROBE@\", \"@ROOT@/mods\" ]\n" );
    makeLayout( { QStringLiteral( "appdata/qml/" ),
                  QStringLiteral( "appdata/settings.conf" ),
                  QStringLiteral( "appdata/branding/default/branding.desc" ) },
                settingsText( QStringLiteral( "[ { show: [ probe ] } ]" ), QStringLiteral( "default" ), extra ) );
    QVERIFY( writeFile( m_root->filePath( QStringLiteral( "appdata/modules/probe.conf" ) ), "a: 1\n" ) );
    QVERIFY( writeFile( m_root->filePath( QStringLiteral( "mods/other/module.desc" ) ),
                        "name: other\ntype: job\ninterface: process\ncommand: \"true\"\n" ) );
    const QString path = m_root->filePath( file );
    QVERIFY( QFile::setPermissions( path, QFileDevice::Permissions() ) );

    m_wrapper = QStringList { setpriv,
                              QStringLiteral( "--inh-caps=-dac_override,-dac_read_search" ),
                              QStringLiteral( "--bounding-set=-dac_override,-dac_read_search" ) };
    QVERIFY( run(
        expand( QStringList { QStringLiteral( "-d" ), QStringLiteral( "-a" ), QStringLiteral( "@ROOT@/appdata" ) } ),
        true ) );
    QCOMPARE( m_exitStatus, QProcess::NormalExit );
    QCOMPARE( m_exitCode, fatal ? 1 : 0 );
    bool said = false;
    for ( const QString& line : qAsConst( m_stderrLines ) )
    {
        said = said || ( line.contains( path ) && line.contains( QLatin1String( "is not readable" ) ) );
    }
    QVERIFY2( said, qPrintable( m_stderrLines.join( QLatin1Char( '\n' ) ) ) );
}

QTEST_GUILESS_MAIN( tst_Startup )

#include "tst_startup.moc"
