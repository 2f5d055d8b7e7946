/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

/* curl url | test_geoip <format>
 *
 * Runs one reply of a GeoIP service through the installer's own parser for
 * <format> (json or xml) with its default selector, and prints the time zone
 * that the installer would take from it.
 */

#include "geoip/geoipjson.h"
#include "geoip/geoipxml.h"

#include <QByteArray>
#include <QString>

#include <cstdio>
#include <iostream>
#include <memory>

using namespace SelvaneUtils::GeoIP;

int
main( int argc, char** argv )
{
    if ( argc != 2 )
    {
        std::cerr << "Usage: curl url | test_geoip <format>\n";
        return 1;
    }

    // Chosen before any input is read: a bad argument reads nothing.
    std::unique_ptr< Interface > handler;
    const QString format = QString::fromLocal8Bit( argv[ 1 ] );
    if ( format == QLatin1String( "json" ) )
    {
        handler = std::make_unique< GeoIPJSON >( QString() );
    }
    else if ( format == QLatin1String( "xml" ) )
    {
        handler = std::make_unique< GeoIPXML >( QString() );
    }
    else
    {
        std::cerr << "Unknown format '" << argv[ 1 ] << "'\n";
        return 1;
    }

    // One byte past what a parser reads is enough for it to refuse the reply.
    QByteArray reply;
    char block[ 1024 ];
    size_t count;
    while ( reply.size() <= Interface::maxReplySize() && ( count = fread( block, 1, sizeof( block ), stdin ) ) > 0 )
    {
        reply.append( block, static_cast< int >( count ) );
    }

    const RegionZonePair tz = handler->processReply( reply );
    if ( tz.region().isEmpty() )
    {
        std::cout << "No TimeZone determined from input.\n";
    }
    else
    {
        std::cout << "TimeZone Region=" << tz.region().toLatin1().constData()
                  << "\nTimeZone Zone=" << tz.zone().toLatin1().constData() << '\n';
    }
    return 0;
}
