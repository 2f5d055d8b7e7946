/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_GEOIP_GEOIPXML_H
#define SELVANE_GEOIP_GEOIPXML_H

#include "geoip/interface.h"

namespace SelvaneUtils
{
namespace GeoIP
{

/** @brief Reads the time zone from an XML reply.
 *
 * The selector is an element tag name, matched at any depth; the default is
 * "TimeZone". processReply() gives the first matching element whose text
 * is a zone, rawReply() the first non-empty text.
 */
class SELVANE_EXPORT GeoIPXML : public Interface
{
public:
    explicit GeoIPXML( const QString& selector = QString() );

    RegionZonePair processReply( const QByteArray& reply ) override;
    QString rawReply( const QByteArray& reply ) override;
};

}  // namespace GeoIP
}  // namespace SelvaneUtils

#endif
