/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "dirs.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <cstdio>

namespace SelvaneUtils
{
namespace
{
// Ends in a slash because mungeEnvironment() appends it to a directory without adding anything
// after it.
const char productSubdir[] = "selvane/";

QDir s_appDataDir( QStringLiteral( "/usr/share/selvane" ) );
QDir s_qmlModulesDir( QStringLiteral( "/usr/share/selvane/qml" ) );
bool s_isAppDataDirOverridden = false;
bool s_haveExtraDirs = false;
QStringList s_extraConfigDirs;
QStringList s_extraDataDirs;

void
warn( const QByteArray& text )
{
    // Passed through "%s", so a percent sign in a path is printed as it stands.
    fprintf( stderr, "warning: %s\n", text.constData() );
}

// Appends two directories for each entry of a colon-separated variable, the product's own before
// the general one: "/etc/xdg" gives "/etc/xdg/selvane/" and then "/etc/xdg/".
void
mungeEnvironment( QStringList& list, const char* variable, const char* defaultDirs )
{
    QStringList parts = QString::fromLocal8Bit( qgetenv( variable ) ).split( QLatin1Char( ':' ), Qt::KeepEmptyParts );
    // Unset and empty both give the defaults. A value of ":" is not empty: it splits into two
    // empty parts, which are skipped below, and so adds nothing.
    if ( qEnvironmentVariableIsEmpty( variable ) )
    {
        parts = QString::fromLatin1( defaultDirs ).split( QLatin1Char( ':' ), Qt::KeepEmptyParts );
    }
    for ( const auto& part : parts )
    {
        if ( part.isEmpty() )
        {
            continue;
        }
        const QString dir = part.endsWith( QLatin1Char( '/' ) ) ? part : part + QLatin1Char( '/' );
        list.append( dir + QLatin1String( productSubdir ) );
        list.append( dir );
    }
}
}  // namespace

QDir
appDataDir()
{
    return s_appDataDir;
}

// Counts as an override even when the directory equals the default. Whether it exists is not
// checked here.
void
setAppDataDir( const QDir& dir )
{
    s_appDataDir = dir;
    s_isAppDataDirOverridden = true;
}

bool
isAppDataDirOverridden()
{
    return s_isAppDataDirOverridden;
}

QDir
qmlModulesDir()
{
    return s_qmlModulesDir;
}

void
setQmlModulesDir( const QDir& dir )
{
    s_qmlModulesDir = dir;
}

void
setXdgDirs()
{
    mungeEnvironment( s_extraConfigDirs, "XDG_CONFIG_DIRS", "/etc/xdg" );
    mungeEnvironment( s_extraDataDirs, "XDG_DATA_DIRS", "/usr/local/share/:/usr/share/" );
    s_haveExtraDirs = !s_extraConfigDirs.isEmpty() || !s_extraDataDirs.isEmpty();
}

// False until setXdgDirs() has run; up to then the two getters below return empty lists as well.
bool
haveExtraDirs()
{
    return s_haveExtraDirs && ( !s_extraConfigDirs.isEmpty() || !s_extraDataDirs.isEmpty() );
}

QStringList
extraConfigDirs()
{
    return s_haveExtraDirs ? s_extraConfigDirs : QStringList();
}

QStringList
extraDataDirs()
{
    return s_haveExtraDirs ? s_extraDataDirs : QStringList();
}

QDir
systemLibDir()
{
    return QDir( QStringLiteral( "/usr/lib64" ) );
}

// More than a question: a missing directory is created along with its parents, and it stays.
bool
isWritableDir( const QDir& dir )
{
    const QString path = dir.absolutePath();
    const QFileInfo info( path );
    if ( !info.exists() )
    {
        if ( !QDir().mkpath( path ) )
        {
            warn( "failed to create " + path.toLocal8Bit() );
            return false;
        }
        return true;
    }
    if ( !info.isDir() )
    {
        warn( path.toLocal8Bit() + " is not a dir" );
        return false;
    }
    if ( !info.isWritable() )
    {
        warn( path.toLocal8Bit() + " is not writable" );
        return false;
    }
    return true;
}

QDir
appLogDir()
{
    // Qt builds this path from the application's name, so the name must be set before the first
    // call.
    const QString cache = QStandardPaths::writableLocation( QStandardPaths::CacheLocation );
    if ( !cache.isEmpty() && isWritableDir( QDir( cache ) ) )
    {
        return QDir( cache );
    }
    warn( "Could not find a standard writable location for log dir, falling back to $HOME" );
    const QDir home = QDir::home();
    if ( isWritableDir( home ) )
    {
        return home;
    }
    warn( "Found no writable location for log dir, falling back to the temp dir" );
    // The last resort is returned untested, so a caller must still expect that opening a file
    // there fails.
    return QDir::temp();
}

}  // namespace SelvaneUtils
