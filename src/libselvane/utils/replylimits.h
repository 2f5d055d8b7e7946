/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_REPLYLIMITS_H
#define SELVANE_UTILS_REPLYLIMITS_H

#include "selvaneexport.h"

#include <QByteArray>

class QNetworkReply;

/** @brief Bounds on what a network reply may make the installer keep.
 *
 * A reply is buffered whole by default, however large: a server, or anyone
 * on the way, could fill the memory. Give every reply a bound suited to what
 * is read from it, right after the request is sent:
 *
 * @code
 * QNetworkReply* reply = manager.get( request );
 * SelvaneUtils::Network::limitBody( reply, 64 * 1024 );
 * ... // once finished:
 * const QByteArray body = SelvaneUtils::Network::readBody( reply );
 * if ( SelvaneUtils::Network::isTooLarge( reply ) ) ...
 * @endcode
 */
namespace SelvaneUtils
{
namespace Network
{
/** @brief Stops @p reply once its body passes @p maxBytes, announced or received.
 *
 * The reply then finishes with QNetworkReply::OperationCanceledError and
 * isTooLarge() is true.
 */
SELVANE_EXPORT void limitBody( QNetworkReply* reply, qint64 maxBytes );

/** @brief The body of a finished reply given to limitBody().
 *
 * Reads at most one byte past the limit (a local file's reply announces
 * nothing while it is read): past it the result is empty and isTooLarge()
 * is true.
 */
SELVANE_EXPORT QByteArray readBody( QNetworkReply* reply );

/// @brief Whether @p reply was stopped, or its body refused, for passing its limit.
SELVANE_EXPORT bool isTooLarge( const QNetworkReply* reply );

/** @brief For a reply whose body is not read at all: none of it is kept.
 *
 * The reply is stopped as soon as its body begins; the status and headers
 * stay readable. The reply then finishes with OperationCanceledError and
 * bodyDiscarded() is true: the server did answer.
 */
SELVANE_EXPORT void discardBody( QNetworkReply* reply );

/// @brief Whether discardBody() stopped @p reply after its answer began.
SELVANE_EXPORT bool bodyDiscarded( const QNetworkReply* reply );
}  // namespace Network
}  // namespace SelvaneUtils

#endif
