/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "localefixture.h"

#include "localeglobal.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// Builds a throwaway environment for the locale tests: a temporary directory with a timedatectl
// script and a settings file, the script's directory at the front of PATH, and the settings
// loaded. The script appends its arguments to a log, which timedatectlCalls() reads back. A setup
// step that fails returns early and leaves m_valid false, so a test has to check isValid() before
// it relies on the fake.
LocaleFixture::LocaleFixture( bool doChroot, int timedatectlExitCode )
    : m_savedPath( qgetenv( "PATH" ) )
{
    if ( !m_dir.isValid() )
    {
        return;
    }
    // A call with "set-timezone Europe/Berlin" adds just that line to the log. The exit code lets
    // a test play a failing timedatectl.
    const QByteArray script = "#!/bin/sh\nprintf '%s\\n' \"$*\" >> '"
        + m_dir.filePath( QStringLiteral( "timedatectl.log" ) ).toUtf8() + "'\nexit "
        + QByteArray::number( timedatectlExitCode ) + "\n";
    const QString settings = QStringLiteral( "settings.conf" );
    // The script needs the execute permission to be run from PATH. The settings key is the inverse
    // of the parameter: doChroot true writes "dontChroot: false".
    if ( !writeFile( QStringLiteral( "bin/timedatectl" ), script )
         || !QFile::setPermissions( m_dir.filePath( QStringLiteral( "bin/timedatectl" ) ),
                                    QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner )
         || !writeFile( settings,
                        QByteArray( "branding: default\nsequence:\n  - show: [ locale ]\ndontChroot: " )
                            + ( doChroot ? "false\n" : "true\n" ) ) )
    {
        return;
    }
    qputenv( "PATH", m_dir.filePath( QStringLiteral( "bin" ) ).toUtf8() + ':' + m_savedPath );
    m_settings = std::make_unique< Selvane::Settings >( m_dir.filePath( settings ), false );
    // Confirms that the written file was really parsed into the wanted mode.
    m_valid = m_settings->doChroot() == doChroot;
}

LocaleFixture::~LocaleFixture()
{
    qputenv( "PATH", m_savedPath );
}

QList< QStringList >
LocaleFixture::timedatectlCalls() const
{
    QList< QStringList > calls;
    QFile log( m_dir.filePath( QStringLiteral( "timedatectl.log" ) ) );
    // No log means that the script was never called, which gives an empty list.
    if ( log.open( QIODevice::ReadOnly ) )
    {
        const QList< QByteArray > lines = log.readAll().split( '\n' );
        for ( const QByteArray& line : lines )
        {
            // The newline after the last call leaves an empty piece at the end of the split.
            if ( !line.isEmpty() )
            {
                calls.append( QString::fromUtf8( line ).split( QLatin1Char( ' ' ) ) );
            }
        }
    }
    return calls;
}

bool
LocaleFixture::writeFile( const QString& name, const QByteArray& contents ) const
{
    const QString path = m_dir.filePath( name );
    if ( !QDir().mkpath( QFileInfo( path ).absolutePath() ) )
    {
        return false;
    }
    QFile f( path );
    return f.open( QIODevice::WriteOnly | QIODevice::Truncate ) && f.write( contents ) == contents.size();
}

bool
findLocation( const QString& region, const QString& zone )
{
    for ( const auto& location : LocaleGlobal::getLocations().value( region ) )
    {
        if ( location.zone == zone )
        {
            return true;
        }
    }
    return false;
}
