/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_GEOIP_INTERFACE_H
#define SELVANE_GEOIP_INTERFACE_H

#include "geoip/regionzonepair.h"
#include "selvaneexport.h"

#include <QByteArray>
#include <QString>

namespace SelvaneUtils
{
namespace GeoIP
{

/** @brief Splits a zone text such as "Europe/Amsterdam" at its first slash.
 *
 * "\/" reads as "/" and blanks become "_". The reply comes from the network
 * and ends up naming a zoneinfo file, so every part must be a plain name
 * (ASCII letters, digits, '_', '+', '-'; never empty, "." or ".."); any
 * other text gives an invalid pair.
 */
SELVANE_EXPORT RegionZonePair splitTZString( const QString& text );

/** @brief Turns a GeoIP service's reply into a time zone.
 *
 * The selector names the field of the reply that holds the zone. Replies
 * are untrusted: a parser never throws, it gives an empty string or an
 * invalid pair.
 */
class SELVANE_EXPORT Interface
{
public:
    virtual ~Interface();

    /// The time zone of @p reply; an invalid pair when there is none.
    virtual RegionZonePair processReply( const QByteArray& reply ) = 0;
    /// The selected text of @p reply, unsplit; empty when there is none.
    virtual QString rawReply( const QByteArray& reply ) = 0;

    QString selector() const { return m_element; }

    /// @brief The largest reply a parser reads (64 KiB); a service's answer is a few hundred bytes.
    static constexpr int maxReplySize() { return 64 * 1024; }

protected:
    explicit Interface( const QString& selector = QString() );

    QString m_element;
};

}  // namespace GeoIP
}  // namespace SelvaneUtils

#endif
