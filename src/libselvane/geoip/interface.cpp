/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "geoip/interface.h"

#include "utils/logger.h"

#include <QRegularExpression>
#include <QStringList>

namespace
{
// Turns a service's zone text into a region and zone pair, passing it on only when isPlainName()
// accepts every part; the Interface base just keeps the selector for its parsers.
bool
isPlainName( const QString& part )
{
    // \z matches only at the very end, where $ would also accept a trailing newline, so "Paris\n"
    // is refused.
    static const QRegularExpression plain( QStringLiteral( "\\A[A-Za-z0-9_+-]+\\z" ) );
    return plain.match( part ).hasMatch();
}
}  // namespace

namespace SelvaneUtils
{
namespace GeoIP
{

Interface::Interface( const QString& selector )
    : m_element( selector )
{
}

Interface::~Interface() = default;

RegionZonePair
splitTZString( const QString& text )
{
    QString tz = text;
    tz.replace( QLatin1String( "\\/" ), QLatin1String( "/" ) );
    tz.replace( QLatin1Char( ' ' ), QLatin1Char( '_' ) );

    const int slash = tz.indexOf( QLatin1Char( '/' ) );
    if ( slash < 0 )
    {
        return RegionZonePair();
    }

    // "America/North_Dakota/Beulah" gives the region "America" and the zone "North_Dakota/Beulah".
    const QString region = tz.left( slash );
    const QString zone = tz.mid( slash + 1 );
    // isPlainName() excludes "." and "..", so no part can step out of the zoneinfo tree.
    bool plain = isPlainName( region );
    // split() keeps empty parts, so "Europe/" yields one empty part, which isPlainName() refuses.
    const QStringList zoneParts = zone.split( QLatin1Char( '/' ) );
    for ( const auto& part : zoneParts )
    {
        plain = plain && isPlainName( part );
    }
    if ( !plain )
    {
        cWarning() << "GeoIP time zone rejected:" << text;
        return RegionZonePair();
    }
    return RegionZonePair( region, zone );
}

}  // namespace GeoIP
}  // namespace SelvaneUtils
