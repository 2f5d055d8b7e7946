/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "selvaneapplication.h"

#include "selvaneversion.h"
#include "utils/dirs.h"
#include "utils/logger.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

namespace
{
struct Options
{
    QCommandLineOption help;
    QCommandLineOption version;
    QCommandLineOption debug;
    QCommandLineOption appData;
    QCommandLineOption xdg;
};

Options
addOptions( QCommandLineParser& parser )
{
    const QCommandLineOption helpOption = parser.addHelpOption();
    const QCommandLineOption versionOption = parser.addVersionOption();

    QCommandLineOption debugOption(
        QStringList { QStringLiteral( "d" ), QStringLiteral( "debug" ) },
        QCoreApplication::translate( "main",
                                     "Debug mode: look in the current directory first, log everything "
                                     "to standard error too, and offer the debug window." ) );
    QCommandLineOption appDataOption(
        QStringList { QStringLiteral( "a" ), QStringLiteral( "app-data" ) },
        QCoreApplication::translate( "main",
                                     "Use <directory> as the application data directory, and only it, "
                                     "for qml/, settings.conf, branding/ and modules/." ),
        QCoreApplication::translate( "main", "directory" ) );
    QCommandLineOption xdgOption(
        QStringList { QStringLiteral( "X" ), QStringLiteral( "xdg-dirs" ) },
        QCoreApplication::translate( "main", "Also look in the directories of XDG_CONFIG_DIRS and XDG_DATA_DIRS." ) );
    parser.addOption( debugOption );
    parser.addOption( appDataOption );
    parser.addOption( xdgOption );
    return Options { helpOption, versionOption, debugOption, appDataOption, xdgOption };
}

/** @brief The arguments without those that QGuiApplication takes for itself.
 *
 * The options are read before the application object exists, which would
 * otherwise remove "-platform offscreen" and its kind first.
 */
QStringList
withoutQtOptions( const QStringList& arguments )
{
    static const QStringList withValue { QStringLiteral( "platform" ),        QStringLiteral( "platformpluginpath" ),
                                         QStringLiteral( "platformtheme" ),   QStringLiteral( "plugin" ),
                                         QStringLiteral( "qwindowgeometry" ), QStringLiteral( "qwindowtitle" ),
                                         QStringLiteral( "qwindowicon" ),     QStringLiteral( "display" ),
                                         QStringLiteral( "geometry" ),        QStringLiteral( "style" ),
                                         QStringLiteral( "stylesheet" ),      QStringLiteral( "session" ) };
    static const QStringList flags { QStringLiteral( "reverse" ), QStringLiteral( "widgetcount" ) };
    QStringList kept;
    for ( int i = 0; i < arguments.count(); ++i )
    {
        const QString& arg = arguments.at( i );
        QString name = arg;
        if ( i > 0 && name.startsWith( QLatin1Char( '-' ) ) )
        {
            name.remove( 0, name.startsWith( QLatin1String( "--" ) ) ? 2 : 1 );
            if ( flags.contains( name ) || name.startsWith( QLatin1String( "qmljsdebugger=" ) ) )
            {
                continue;
            }
            if ( withValue.contains( name ) )
            {
                ++i;
                continue;
            }
            if ( withValue.contains( name.section( QLatin1Char( '=' ), 0, 0 ) ) )
            {
                continue;
            }
        }
        kept << arg;
    }
    return kept;
}

struct CommandLine
{
    bool debug = false;
    bool xdg = false;
    QString appData;  ///< absolute; empty when not given
};

/// @brief Fails the start with @p message on standard error and status 1.
[[noreturn]] void
commandLineError( const QString& message )
{
    std::fprintf( stderr,
                  "%s: %s\n%s\n",
                  qPrintable( QCoreApplication::applicationName() ),
                  qPrintable( message ),
                  qPrintable( QCoreApplication::translate( "main", "Try '--help' for the options." ) ) );
    std::exit( 1 );
}

/** @brief Reads the command line, before any display is needed.
 *
 * A QApplication aborts without a display, so every answer that needs none
 * (the help and version texts, and every mistake, with status 1) is given
 * here under a passing QCoreApplication.
 */
CommandLine
readCommandLine( int argc, char* argv[] )
{
    QCoreApplication core( argc, argv );
    core.setApplicationName( QStringLiteral( "Selvane" ) );
    core.setApplicationVersion( QStringLiteral( SELVANE_VERSION ) );
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate( "main", "A modular graphical installer for Linux distributions." ) );
    const Options options = addOptions( parser );

    if ( !parser.parse( withoutQtOptions( core.arguments() ) ) )
    {
        commandLineError( parser.errorText() );
    }
    if ( parser.isSet( options.help ) || parser.optionNames().contains( QStringLiteral( "help-all" ) ) )
    {
        parser.showHelp( 0 );
    }
    if ( parser.isSet( options.version ) )
    {
        parser.showVersion();
    }
    if ( !parser.positionalArguments().isEmpty() )
    {
        commandLineError( QCoreApplication::translate( "main", "Unexpected argument '%1'." )
                              .arg( parser.positionalArguments().first() ) );
    }

    CommandLine line;
    line.debug = parser.isSet( options.debug );
    line.xdg = parser.isSet( options.xdg );
    if ( parser.isSet( options.appData ) )
    {
        const QString value = parser.value( options.appData );
        // "-a --help" would otherwise take "--help" for a directory name.
        if ( value.trimmed().isEmpty() || value.startsWith( QLatin1Char( '-' ) ) )
        {
            commandLineError(
                QCoreApplication::translate( "main", "The option --app-data needs a directory, not '%1'." )
                    .arg( value ) );
        }
        // Checked here, not at start-up: without a display that would be an abort, not status 1.
        const QFileInfo dir( value );
        if ( !dir.isDir() )
        {
            commandLineError(
                QCoreApplication::translate( "main", "The option --app-data names '%1', which is not a directory." )
                    .arg( value ) );
        }
        line.appData = dir.absoluteFilePath();
    }
    return line;
}
}  // namespace

int
main( int argc, char* argv[] )
{
    const CommandLine line = readCommandLine( argc, argv );

    SelvaneApplication app( argc, argv );
    if ( line.debug )
    {
        app.setDebug( true );
        Logger::setupLogLevel( Logger::LOGVERBOSE );
        Logger::setEchoToStderr( true );
    }
    if ( !line.appData.isEmpty() )
    {
        SelvaneUtils::setAppDataDir( QDir( line.appData ) );
    }
    if ( line.xdg )
    {
        SelvaneUtils::setXdgDirs();
    }

    app.init();
    const int status = app.exec();
    // Tearing the modules down would wait for every scan and check still
    // running on a worker (a disk scan, a network check: seconds); their
    // results are dropped already (aboutToQuit), so the process ends here.
    SelvaneApplication::endProcess( status );
}
