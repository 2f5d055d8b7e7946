/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "mountpoint.h"

#include <QDir>

#include <algorithm>

namespace MountPoint
{

// Judges and compares mount points purely as text, so a path need not exist on the running system.
// isValid() accepts only an exact spelling, while isTaken() passes both sides through normalised()
// first.
bool
isValid( const QString& mountPoint )
{
    if ( mountPoint == QStringLiteral( "/" ) )
    {
        return true;
    }
    if ( !mountPoint.startsWith( QLatin1Char( '/' ) ) )
    {
        return false;
    }
    // Empty parts are kept by the split, which is how stray slashes show up: "/home/" gives "home"
    // and "", and the empty part rejects it.
    const QStringList parts = mountPoint.mid( 1 ).split( QLatin1Char( '/' ) );
    return std::none_of( parts.cbegin(),
                         parts.cend(),
                         []( const QString& part ) {
                             return part.isEmpty() || part == QStringLiteral( "." ) || part == QStringLiteral( ".." );
                         } );
}

QString
normalised( const QString& mountPoint )
{
    return mountPoint.isEmpty() ? QString() : QDir::cleanPath( mountPoint );
}

bool
isTaken( const QString& mountPoint, const QStringList& used )
{
    // An empty mount point means none is set, so it clashes with nothing.
    if ( mountPoint.isEmpty() )
    {
        return false;
    }
    const QString wanted = normalised( mountPoint );
    return std::any_of( used.cbegin(),
                        used.cend(),
                        [ &wanted ]( const QString& u ) { return !u.isEmpty() && normalised( u ) == wanted; } );
}

}  // namespace MountPoint
