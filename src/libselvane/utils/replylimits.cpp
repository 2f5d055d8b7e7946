/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "utils/replylimits.h"

#include <QNetworkReply>

namespace
{
const char s_maxBody[] = "selvaneMaxBody";
const char s_tooLarge[] = "selvaneTooLarge";
const char s_discarded[] = "selvaneBodyDiscarded";
}  // namespace

namespace SelvaneUtils
{
namespace Network
{

void
limitBody( QNetworkReply* reply, qint64 maxBytes )
{
    maxBytes = qMax< qint64 >( 0, maxBytes );
    reply->setProperty( s_maxBody, maxBytes );
    // Without a bound on its buffer the network thread goes on reading
    // (tens of MiB) until the abort below reaches it. The bound is well
    // above the limit: the network thread stops short of a full buffer, and
    // the buffer must be able to hold more than the limit for the check
    // below to see it.
    reply->setReadBufferSize( 2 * maxBytes + 65536 );
    const auto stop = [ reply ]
    {
        if ( reply->isRunning() )
        {
            reply->setProperty( s_tooLarge, true );
            reply->abort();
        }
    };
    // downloadProgress() comes at most every so often: too late to count on.
    QObject::connect( reply,
                      &QNetworkReply::metaDataChanged,
                      reply,
                      [ reply, maxBytes, stop ]
                      {
                          if ( reply->header( QNetworkRequest::ContentLengthHeader ).toLongLong() > maxBytes )
                          {
                              stop();
                          }
                      } );
    QObject::connect( reply,
                      &QIODevice::readyRead,
                      reply,
                      [ reply, maxBytes, stop ]
                      {
                          if ( reply->bytesAvailable() > maxBytes )
                          {
                              stop();
                          }
                      } );
}

QByteArray
readBody( QNetworkReply* reply )
{
    const QVariant limit = reply->property( s_maxBody );
    if ( !limit.isValid() )
    {
        return reply->readAll();
    }
    const qint64 maxBytes = limit.toLongLong();
    QByteArray body = reply->read( maxBytes + 1 );
    if ( body.size() > maxBytes )
    {
        reply->setProperty( s_tooLarge, true );
        return QByteArray();
    }
    return body;
}

bool
isTooLarge( const QNetworkReply* reply )
{
    return reply->property( s_tooLarge ).toBool();
}

void
discardBody( QNetworkReply* reply )
{
    // Nothing is read: the first bytes of the body end the reply.
    reply->setReadBufferSize( 4096 );
    QObject::connect( reply,
                      &QIODevice::readyRead,
                      reply,
                      [ reply ]
                      {
                          if ( reply->isRunning() )
                          {
                              reply->setProperty( s_discarded, true );
                              reply->abort();
                          }
                      } );
}

bool
bodyDiscarded( const QNetworkReply* reply )
{
    return reply->property( s_discarded ).toBool();
}

}  // namespace Network
}  // namespace SelvaneUtils
