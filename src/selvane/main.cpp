/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "selvaneapplication.h"

#include "utils/dirs.h"
#include "utils/logger.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFileInfo>

int
main( int argc, char* argv[] )
{
    SelvaneApplication app( argc, argv );

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QCoreApplication::translate( "main", "A modular graphical installer for Linux distributions." ) );
    parser.addHelpOption();
    parser.addVersionOption();

    const QCommandLineOption debugOption(
        QStringList { QStringLiteral( "d" ), QStringLiteral( "debug" ) },
        QCoreApplication::translate( "main",
                                     "Debug mode: look in the current directory first, log everything "
                                     "to standard error too, and offer the debug window." ) );
    const QCommandLineOption appDataOption(
        QStringList { QStringLiteral( "a" ), QStringLiteral( "app-data" ) },
        QCoreApplication::translate( "main",
                                     "Use <directory> as the application data directory, and only it, "
                                     "for qml/, settings.conf, branding/ and modules/." ),
        QCoreApplication::translate( "main", "directory" ) );
    const QCommandLineOption xdgOption(
        QStringList { QStringLiteral( "X" ), QStringLiteral( "xdg-dirs" ) },
        QCoreApplication::translate( "main",
                                     "Also look in the directories of XDG_CONFIG_DIRS and XDG_DATA_DIRS." ) );
    parser.addOption( debugOption );
    parser.addOption( appDataOption );
    parser.addOption( xdgOption );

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
