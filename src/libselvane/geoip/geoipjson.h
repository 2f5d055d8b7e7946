/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_GEOIP_GEOIPJSON_H
#define SELVANE_GEOIP_GEOIPJSON_H

#include "geoip/interface.h"

namespace SelvaneUtils
{
namespace GeoIP
{

/** @brief Reads the time zone from a JSON (or YAML) reply.
 *
 * The selector is a key path through nested maps, parts separated by ".";
 * the default is "time_zone".
 * @code
 * GeoIPJSON parser( QStringLiteral( "location.time_zone" ) );
 * auto tz = parser.processReply( R"({"location":{"time_zone":"Europe/Amsterdam"}})" );
 * @endcode
 */
class SELVANE_EXPORT GeoIPJSON : public Interface
{
public:
    explicit GeoIPJSON( const QString& selector = QString() );

    RegionZonePair processReply( const QByteArray& reply ) override;
    QString rawReply( const QByteArray& reply ) override;
};

}  // namespace GeoIP
}  // namespace SelvaneUtils

#endif
