/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "geoip/handler.h"

#include "geoip/geoipjson.h"
#include "geoip/geoipxml.h"
#include "utils/logger.h"
#include "utils/namedenum.h"
#include "utils/replylimits.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace
{
using SelvaneUtils::GeoIP::Handler;

const SelvaneUtils::NamedEnumTable< Handler::Type >&
handlerTypes()
{
    static const SelvaneUtils::NamedEnumTable< Handler::Type > names {
        { QStringLiteral( "none" ), Handler::Type::None },
        { QStringLiteral( "json" ), Handler::Type::JSON },
        { QStringLiteral( "xml" ), Handler::Type::XML },
    };
    return names;
}

std::unique_ptr< SelvaneUtils::GeoIP::Interface >
makeParser( Handler::Type type, const QString& selector )
{
    switch ( type )
    {
    case Handler::Type::JSON:
        return std::make_unique< SelvaneUtils::GeoIP::GeoIPJSON >( selector );
    case Handler::Type::XML:
        return std::make_unique< SelvaneUtils::GeoIP::GeoIPXML >( selector );
    case Handler::Type::None:
        break;
    }
    return nullptr;
}

/* A GeoIP service answers with a few hundred bytes; anything much larger is
 * no answer of one, and is not kept.
 */
constexpr qint64 s_maxReplySize = 64 * 1024;

/* Fetches @p url on the calling thread, giving up after @p timeout ms.
 * Anything but a complete successful reply gives an empty array.
 */
QByteArray
synchronousGet( const QString& url, int timeout )
{
    QNetworkAccessManager manager;
    QNetworkRequest request { QUrl( url ) };
    // Follow redirects, but never from https to http.
    request.setAttribute( QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy );

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot( true );

    QNetworkReply* reply = manager.get( request );
    SelvaneUtils::Network::limitBody( reply, s_maxReplySize );
    QObject::connect( reply, &QNetworkReply::finished, &loop, &QEventLoop::quit );
    QObject::connect( &timer, &QTimer::timeout, reply, &QNetworkReply::abort );
    timer.start( timeout );
    if ( !reply->isFinished() )
    {
        loop.exec();
    }

    QByteArray data;
    if ( reply->error() == QNetworkReply::NoError )
    {
        data = SelvaneUtils::Network::readBody( reply );
    }
    if ( SelvaneUtils::Network::isTooLarge( reply ) )
    {
        cWarning() << "GeoIP lookup of" << url << "gave more than" << s_maxReplySize << "bytes; the reply is ignored.";
    }
    else if ( reply->error() != QNetworkReply::NoError && !timer.isActive() )
    {
        cWarning() << "GeoIP lookup of" << url << "timed out after" << timeout << "ms";
    }
    else if ( reply->error() != QNetworkReply::NoError )
    {
        cWarning() << "GeoIP lookup of" << url << "failed:" << reply->errorString();
    }
    delete reply;
    return data;
}
}  // namespace

namespace SelvaneUtils
{
namespace GeoIP
{

Handler::Handler()
    : m_type( Type::None )
{
}

Handler::Handler( const QString& implementation, const QString& url, const QString& selector )
    : m_type( Type::None )
    , m_url( url )
    , m_selector( selector )
{
    bool ok = false;
    m_type = handlerTypes().find( implementation, ok );
    if ( !ok )
    {
        // Callers drop a handler of type None without a word; say nothing here either.
        m_type = Type::None;
    }
}

Handler::~Handler() = default;

void
Handler::setTimeout( int milliseconds )
{
    m_timeout = qMax( 1, milliseconds );
}

RegionZonePair
Handler::get() const
{
    if ( !isValid() )
    {
        return RegionZonePair();
    }
    auto parser = makeParser( m_type, m_selector );
    const QByteArray reply = synchronousGet( m_url, m_timeout );
    return reply.isEmpty() ? RegionZonePair() : parser->processReply( reply );
}

QFuture< QString >
Handler::queryRaw() const
{
    // The worker gets copies: the handler may be gone before the lookup ends.
    const Type type = m_type;
    const QString url = m_url;
    const QString selector = m_selector;
    const int timeout = m_timeout;
    return QtConcurrent::run(
        [ = ]() -> QString
        {
            if ( type == Type::None )
            {
                return QString();
            }
            auto parser = makeParser( type, selector );
            const QByteArray reply = synchronousGet( url, timeout );
            return reply.isEmpty() ? QString() : parser->rawReply( reply );
        } );
}

}  // namespace GeoIP
}  // namespace SelvaneUtils
