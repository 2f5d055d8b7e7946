/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "geoip/handler.h"
#include "testsupport/floodserver.h"

#include <QElapsedTimer>
#include <QFutureWatcher>
#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

using SelvaneUtils::GeoIP::Handler;
using SelvaneUtils::GeoIP::RegionZonePair;

// Checks the GeoIP Handler against servers on the loopback address, so no outside network is
// needed. Data rows choose a style, a path and a selector; the test builds a Handler on the local
// URL, asks it through get() or, by way of waitForRaw(), through queryRaw(), and compares the
// answer. The main server is shared by the tests and must be listening before a URL is taken from
// it, which initTestCase sees to. It lives on the test thread and answers only while that thread
// handles events.
Q_DECLARE_METATYPE( Handler::Type )

namespace
{
/* A tiny HTTP/1.0 server on 127.0.0.1 with a few fixed answers.
 * "/silent" accepts the request and never answers.
 */
class GeoIPServer : public QObject
{
public:
    // Connecting to a plain member function needs no moc support, so the class does without
    // Q_OBJECT.
    GeoIPServer() { connect( &m_server, &QTcpServer::newConnection, this, &GeoIPServer::accept ); }

    // Port 0 lets the system pick a free port. url() reads that port back, so it is useful only
    // after this has succeeded.
    bool listen() { return m_server.listen( QHostAddress::LocalHost, 0 ); }
    QString url( const char* path ) const
    {
        return QStringLiteral( "http://127.0.0.1:%1%2" ).arg( m_server.serverPort() ).arg( QLatin1String( path ) );
    }
    // Counts requests whose headers arrived in full, including those for "/silent". It is never
    // reset, so callers compare against an earlier reading.
    int requests() const { return m_requests; }

private:
    void accept()
    {
        // One newConnection signal may stand for several waiting connections, so the queue is
        // drained until it yields null.
        while ( QTcpSocket* socket = m_server.nextPendingConnection() )
        {
            // The sockets now belong to this object and live as long as it does, so a pointer used
            // as a key in m_buffers is not reused by a later connection.
            socket->setParent( this );
            connect( socket, &QTcpSocket::readyRead, this, [ this, socket ] { read( socket ); } );
        }
    }

    void read( QTcpSocket* socket )
    {
        // A request may arrive in pieces. Each socket collects its own until the blank line that
        // ends the headers is there.
        QByteArray& buffer = m_buffers[ socket ];
        buffer += socket->readAll();
        if ( !buffer.contains( "\r\n\r\n" ) )
        {
            return;
        }
        ++m_requests;
        const QList< QByteArray > requestLine = buffer.left( buffer.indexOf( "\r\n" ) ).split( ' ' );
        // "GET /json HTTP/1.0" splits into three parts and the second is the path. value() gives
        // an empty array if it is missing, which ends in the 404 branch.
        const QByteArray path = requestLine.value( 1 );

        if ( path == "/silent" )
        {
            // The socket stays open without a reply, so only the timeout of the client can end the
            // lookup.
            return;
        }

        QByteArray status = "200 OK";
        QByteArray type = "application/json";
        QByteArray body;
        if ( path == "/json" )
        {
            body = R"({"country_code":"DE","location":{"time_zone":"Europe/Berlin"}})";
        }
        else if ( path == "/xml" )
        {
            type = "text/xml";
            body = "<Response><CountryCode>NL</CountryCode><TimeZone>Europe/Amsterdam</TimeZone></Response>";
        }
        else if ( path == "/evil" )
        {
            // Well-formed JSON with an unacceptable zone: the request succeeds and the refusal has
            // to come from checking the value.
            body = R"({"time_zone":"../../../../etc/shadow"})";
        }
        else
        {
            // A body that would parse, to show that a failed request is not read.
            status = "404 Not Found";
            body = R"({"time_zone":"Europe/Oslo","country_code":"NO"})";
        }
        socket->write( "HTTP/1.0 " + status + "\r\nContent-Type: " + type + "\r\nContent-Length: "
                       + QByteArray::number( body.size() ) + "\r\nConnection: close\r\n\r\n" + body );
        // Closes only after the pending bytes have been written, so the reply is not cut short.
        socket->disconnectFromHost();
    }

    QTcpServer m_server;
    QHash< QTcpSocket*, QByteArray > m_buffers;
    int m_requests = 0;
};

// Runs queryRaw() and waits up to ten seconds while events go on being handled. The marker text
// for a missing answer differs from the empty string that a failed lookup gives, so a hang can't
// pass as an expected failure.
QString
waitForRaw( const Handler& handler )
{
    QFutureWatcher< QString > watcher;
    // The spy is in place before setFuture, so a lookup that finishes quickly is not missed.
    QSignalSpy finished( &watcher, &QFutureWatcher< QString >::finished );
    watcher.setFuture( handler.queryRaw() );
    // The lookup runs on a worker thread; this thread must keep serving.
    if ( !finished.wait( 10000 ) && !watcher.isFinished() )
    {
        return QStringLiteral( "<no answer>" );
    }
    return watcher.result();
}
}  // namespace

class tst_Handler : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void testType_data();
    void testType();
    void testGet_data();
    void testGet();
    void testQueryRaw_data();
    void testQueryRaw();
    void testTimeout();
    void testClosedPort();
    void testOversizedReply_data();
    void testOversizedReply();

private:
    // One server serves the whole run, so its request count carries over from test to test.
    GeoIPServer m_server;
};

void
tst_Handler::initTestCase()
{
    // If this fails, Qt Test skips the remaining tests.
    QVERIFY( m_server.listen() );
}

void
tst_Handler::testType_data()
{
    QTest::addColumn< QString >( "style" );
    // A custom type can be a column only if it is known to the meta-type system, hence the
    // Q_DECLARE_METATYPE at the top.
    QTest::addColumn< Handler::Type >( "type" );

    QTest::newRow( "JSON" ) << "JSON" << Handler::Type::JSON;
    QTest::newRow( "json" ) << "json" << Handler::Type::JSON;
    QTest::newRow( "XML" ) << "XML" << Handler::Type::XML;
    QTest::newRow( "Xml" ) << "Xml" << Handler::Type::XML;
    // Upper and lower case are accepted alike above; these last two rows must give None, which
    // makes the handler invalid.
    QTest::newRow( "empty" ) << "" << Handler::Type::None;
    QTest::newRow( "unknown" ) << "yaml" << Handler::Type::None;
}

void
tst_Handler::testType()
{
    QFETCH( QString, style );
    QFETCH( Handler::Type, type );

    // Read first because earlier rows and tests may have raised the shared count.
    const int before = m_server.requests();
    const Handler handler( style, m_server.url( "/json" ), QStringLiteral( "x" ) );
    QCOMPARE( handler.type(), type );
    QCOMPARE( handler.isValid(), type != Handler::Type::None );
    QCOMPARE( handler.url(), m_server.url( "/json" ) );
    QCOMPARE( handler.selector(), QStringLiteral( "x" ) );
    if ( !handler.isValid() )
    {
        // A handler without a style never goes to the network.
        QVERIFY( !handler.get().isValid() );
        QCOMPARE( waitForRaw( handler ), QString() );
        QCOMPARE( m_server.requests(), before );
    }
    // Pins the numeric value of the default type, where the rows compare enumerators only.
    QCOMPARE( int( Handler().type() ), 0 );
}

void
tst_Handler::testGet_data()
{
    QTest::addColumn< QString >( "style" );
    QTest::addColumn< QByteArray >( "path" );
    QTest::addColumn< QString >( "selector" );
    QTest::addColumn< QString >( "region" );
    QTest::addColumn< QString >( "zone" );

    // The dotted selector steps into the nested "location" object, and "Europe/Berlin" comes back
    // split at the slash.
    QTest::newRow( "json" ) << "json" << QByteArray( "/json" ) << "location.time_zone"
                            << "Europe"
                            << "Berlin";
    QTest::newRow( "xml" ) << "XML" << QByteArray( "/xml" ) << ""
                           << "Europe"
                           << "Amsterdam";
    QTest::newRow( "404" ) << "json" << QByteArray( "/missing" ) << ""
                           << ""
                           << "";
    QTest::newRow( "rejected zone" ) << "json" << QByteArray( "/evil" ) << ""
                                     << ""
                                     << "";
}

void
tst_Handler::testGet()
{
    QFETCH( QString, style );
    QFETCH( QByteArray, path );
    QFETCH( QString, selector );
    QFETCH( QString, region );
    QFETCH( QString, zone );

    // The expectation is set only for rows that warn, because an expected message that never
    // arrives fails the test.
    if ( path == "/missing" )
    {
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "GeoIP lookup of .* failed" ) ) );
    }
    if ( path == "/evil" )
    {
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "GeoIP time zone rejected" ) ) );
    }
    const Handler handler( style, m_server.url( path.constData() ), selector );
    const RegionZonePair tz = handler.get();
    QCOMPARE( tz.first, region );
    QCOMPARE( tz.second, zone );
}

void
tst_Handler::testQueryRaw_data()
{
    QTest::addColumn< QString >( "style" );
    QTest::addColumn< QByteArray >( "path" );
    QTest::addColumn< QString >( "selector" );
    QTest::addColumn< QString >( "raw" );

    QTest::newRow( "json country" ) << "JSON" << QByteArray( "/json" ) << "country_code"
                                    << "DE";
    // The raw query returns the whole string, where get() splits it into region and zone.
    QTest::newRow( "json nested" ) << "json" << QByteArray( "/json" ) << "location.time_zone"
                                   << "Europe/Berlin";
    QTest::newRow( "xml country" ) << "xml" << QByteArray( "/xml" ) << "CountryCode"
                                   << "NL";
    QTest::newRow( "404" ) << "json" << QByteArray( "/missing" ) << "country_code"
                           << "";
}

void
tst_Handler::testQueryRaw()
{
    QFETCH( QString, style );
    QFETCH( QByteArray, path );
    QFETCH( QString, selector );
    QFETCH( QString, raw );

    if ( path == "/missing" )
    {
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "GeoIP lookup of .* failed" ) ) );
    }
    // The temporary Handler lives until the end of the full expression, so it outlasts the wait.
    QCOMPARE( waitForRaw( Handler( style, m_server.url( path.constData() ), selector ) ), raw );
}

void
tst_Handler::testTimeout()
{
    Handler handler( QStringLiteral( "json" ), m_server.url( "/silent" ), QString() );
    QCOMPARE( handler.timeout(), Handler::defaultTimeout );
    handler.setTimeout( 200 );

    QElapsedTimer clock;
    clock.start();
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "GeoIP lookup of .* timed out after 200 ms" ) ) );
    QVERIFY( !handler.get().isValid() );
    // Each ignoreMessage covers a single message, so the second lookup needs its own.
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "GeoIP lookup of .* timed out after 200 ms" ) ) );
    QCOMPARE( waitForRaw( handler ), QString() );
    // Two lookups at 200 ms take about 400 ms; the bound leaves room for a slow machine.
    QVERIFY2( clock.elapsed() < 3000, qPrintable( QString::number( clock.elapsed() ) ) );
}

void
tst_Handler::testClosedPort()
{
    quint16 port = 0;
    {
        // Listening briefly yields a port that was free. The server closes at the end of the
        // block, so the lookups find nobody there.
        QTcpServer closed;
        QVERIFY( closed.listen( QHostAddress::LocalHost, 0 ) );
        port = closed.serverPort();
    }
    const QString url = QStringLiteral( "http://127.0.0.1:%1/json" ).arg( port );
    const Handler handler( QStringLiteral( "json" ), url, QStringLiteral( "country_code" ) );

    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "GeoIP lookup of .* failed" ) ) );
    QVERIFY( !handler.get().isValid() );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "GeoIP lookup of .* failed" ) ) );
    QCOMPARE( waitForRaw( handler ), QString() );
}

void
tst_Handler::testOversizedReply_data()
{
    QTest::addColumn< bool >( "announced" );
    QTest::newRow( "size announced" ) << true;
    QTest::newRow( "size found out while reading" ) << false;
}

void
tst_Handler::testOversizedReply()
{
    QFETCH( bool, announced );

    // Blanks: a document, if it were read whole, that parses as nothing.
    SelvaneTest::FloodServer server( 200, qint64( 64 ) << 20, ' ', announced );
    QVERIFY( server.isListening() );
    Handler handler( QStringLiteral( "json" ), server.url( QStringLiteral( "/json" ) ).toString(), QString() );
    // Long enough that the size limit, not the clock, should end the lookup. waitForRaw() itself
    // gives up after ten seconds.
    handler.setTimeout( 20000 );
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "GeoIP lookup of .* gave more than 65536 bytes" ) ) );
    QCOMPARE( waitForRaw( handler ), QString() );
    // Running over the limit must not lead to a second try.
    QCOMPARE( server.requests(), 1 );
    // The bound is 33554432 bytes, half of the 67108864 handed to the server. It lies far above
    // the limit of 65536 because data already in socket buffers may count as sent.
    QVERIFY2( server.sent() < ( qint64( 32 ) << 20 ), qPrintable( QString::number( server.sent() ) ) );
}

// Creates a QCoreApplication, which the sockets and the waiting need, without requiring a display.
QTEST_GUILESS_MAIN( tst_Handler )
#include "tst_handler.moc"
