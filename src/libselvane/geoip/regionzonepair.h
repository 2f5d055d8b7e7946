/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_GEOIP_REGIONZONEPAIR_H
#define SELVANE_GEOIP_REGIONZONEPAIR_H

#include <QPair>
#include <QString>

namespace SelvaneUtils
{
namespace GeoIP
{

/** @brief A time zone as a region (Europe, America) and a zone within it (Amsterdam, North_Dakota/Beulah).
 *
 * Valid when the region is not empty; the zone is not looked at.
 */
class RegionZonePair : public QPair< QString, QString >
{
public:
    RegionZonePair() = default;
    RegionZonePair( const QString& region, const QString& zone )
        : QPair< QString, QString >( region, zone )
    {
    }
    RegionZonePair( const RegionZonePair& ) = default;
    RegionZonePair( RegionZonePair&& ) = default;
    RegionZonePair& operator=( const RegionZonePair& ) = default;
    RegionZonePair& operator=( RegionZonePair&& ) = default;

    QString region() const { return first; }
    QString zone() const { return second; }

    bool isValid() const { return !first.isEmpty(); }
};

}  // namespace GeoIP
}  // namespace SelvaneUtils

#endif
