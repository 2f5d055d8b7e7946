/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_GEOIP_HANDLER_H
#define SELVANE_GEOIP_HANDLER_H

#include "geoip/regionzonepair.h"
#include "selvaneexport.h"

#include <QFuture>
#include <QString>

namespace SelvaneUtils
{
namespace GeoIP
{

/** @brief One configured GeoIP service: its reply format, its address and the field it selects.
 *
 * @code
 * Handler h( QStringLiteral( "json" ), QStringLiteral( "https://geoip.example.org/json" ), QString() );
 * if ( h.isValid() )
 * {
 *     RegionZonePair tz = h.get();   // blocks; invalid on any failure
 * }
 * @endcode
 *
 * Every lookup gives up after timeout() milliseconds and then gives the
 * invalid result, so a service that never answers cannot hang the caller.
 */
class SELVANE_EXPORT Handler
{
public:
    enum class Type
    {
        None = 0,
        JSON = 1,
        XML = 2
    };

    /// A lookup waits this long (milliseconds) unless setTimeout() says otherwise.
    static constexpr int defaultTimeout = 5000;

    /// A handler without a service (type None).
    Handler();
    /** @brief A service whose replies are @p implementation ("JSON" or "XML", in any case).
     *
     * Any other implementation gives type None. An empty @p selector means
     * the parser's default.
     */
    Handler( const QString& implementation, const QString& url, const QString& selector );
    ~Handler();

    bool isValid() const { return m_type != Type::None; }
    Type type() const { return m_type; }
    QString url() const { return m_url; }
    QString selector() const { return m_selector; }

    int timeout() const { return m_timeout; }
    /// How long a lookup waits for the whole reply, in milliseconds (at least 1).
    void setTimeout( int milliseconds );

    /** @brief Fetches the address and gives the time zone of the reply.
     *
     * Blocks the caller (running a local event loop) until the reply or the
     * time-out; always returns, with an invalid pair on any failure.
     */
    RegionZonePair get() const;

    /** @brief Starts a lookup on a worker thread and gives its future at once.
     *
     * The result is the raw selected value of the reply (such as a country
     * code), or an empty string when the lookup fails. The handler may be
     * destroyed before the future finishes.
     */
    QFuture< QString > queryRaw() const;

private:
    Type m_type;
    QString m_url;
    QString m_selector;
    int m_timeout = defaultTimeout;
};

}  // namespace GeoIP
}  // namespace SelvaneUtils

#endif
