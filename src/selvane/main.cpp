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

namespace
{
struct Options
{
    QCommandLineOption debug;
    QCommandLineOption appData;
    QCommandLineOption xdg;
};

Options
addOptions( QCommandLineParser& parser )
{
    parser.addHelpOption();
    parser.addVersionOption();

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
    return Options { debugOption, appDataOption, xdgOption };
}

/// @brief Whether the command line only asks for the help or the version text.
bool
asksForTextOnly( int argc, char* argv[] )
{
    for ( int i = 1; i < argc; ++i )
    {
        const QByteArray arg( argv[ i ] );
        if ( arg == "-h" || arg == "--help" || arg == "--help-all" || arg == "-?" || arg == "-v" || arg == "--version" )
        {
            return true;
        }
    }
    return false;
}
}  // namespace

int
main( int argc, char* argv[] )
{
    if ( asksForTextOnly( argc, argv ) )
    {
        // The texts need no display: a QApplication would abort without one.
        QCoreApplication core( argc, argv );
        core.setApplicationName( QStringLiteral( "Selvane" ) );
        core.setApplicationVersion( QStringLiteral( SELVANE_VERSION ) );
        QCommandLineParser parser;
        parser.setApplicationDescription(
            QCoreApplication::translate( "main", "A modular graphical installer for Linux distributions." ) );
        addOptions( parser );
        parser.process( core );
        return 0;
    }

    SelvaneApplication app( argc, argv );

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate( "main", "A modular graphical installer for Linux distributions." ) );
    const Options options = addOptions( parser );
    const QCommandLineOption& debugOption = options.debug;
    const QCommandLineOption& appDataOption = options.appData;
    const QCommandLineOption& xdgOption = options.xdg;

    // Exits for --help, --version and unknown options, with a message.
    parser.process( app );
    if ( !parser.positionalArguments().isEmpty() )
    {
        parser.showHelp( 1 );
    }

    if ( parser.isSet( debugOption ) )
    {
        app.setDebug( true );
        Logger::setupLogLevel( Logger::LOGVERBOSE );
        Logger::setEchoToStderr( true );
    }
    if ( parser.isSet( appDataOption ) )
    {
        SelvaneUtils::setAppDataDir( QDir( QFileInfo( parser.value( appDataOption ) ).absoluteFilePath() ) );
    }
    if ( parser.isSet( xdgOption ) )
    {
        SelvaneUtils::setXdgDirs();
    }

    app.init();
    return app.exec();
}
