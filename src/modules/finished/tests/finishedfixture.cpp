/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "finishedfixture.h"

#include <QFile>

// Writes small branding and settings files into a temporary directory and loads the global objects
// from them. A directory or file that cannot be made leaves m_branding null, which isValid()
// reports, so a test asks that before going on to useSettings().
FinishedFixture::FinishedFixture()
    : FinishedFixture( QByteArrayLiteral( "Selvane Linux 2026.1 LTS" ) )
{
}

FinishedFixture::FinishedFixture( const QByteArray& versionedName )
{
    const QString desc = m_dir.filePath( QStringLiteral( "branding.desc" ) );
    // versionedName stands between double quotes without escaping, so it must hold neither a quote
    // nor a backslash.
    if ( m_dir.isValid()
         && writeFile( desc,
                       "componentName: test\n"
                       "strings:\n"
                       "    productName: Selvane Linux\n"
                       "    versionedName: \""
                           + versionedName + "\"\n" ) )
    {
        m_branding = std::make_unique< Selvane::Branding >( desc );
    }
}

bool
FinishedFixture::useSettings( bool setupMode )
{
    m_settings.reset();
    const QString path = m_dir.filePath( QStringLiteral( "settings.conf" ) );
    if ( !writeFile( path,
                     QByteArray( "branding: default\nsequence:\n  - show: [ finished ]\nsetupMode: " )
                         + ( setupMode ? "true\n" : "false\n" ) ) )
    {
        return false;
    }
    m_settings = std::make_unique< Selvane::Settings >( path, false );
    return true;
}

bool
FinishedFixture::writeFile( const QString& path, const QByteArray& contents )
{
    QFile f( path );
    // A short write counts as a failure. The file closes as f goes out of scope, before the caller
    // loads it.
    return f.open( QIODevice::WriteOnly | QIODevice::Truncate ) && f.write( contents ) == contents.size();
}
