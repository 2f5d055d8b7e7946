/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_TESTSUPPORT_FLOODSERVER_H
#define SELVANE_TESTSUPPORT_FLOODSERVER_H

#include <QByteArray>
#include <QTcpServer>
#include <QUrl>

namespace SelvaneTest
{

/** @brief An HTTP server on 127.0.0.1 that answers every request with a huge body.
 *
 * The body is @p size bytes of @p filler, written as the connection takes
 * it, so the server holds only one block at a time; the client's reading is
 * what drives it. sent() tells how much of the body the client took in (the
 * kernel's socket buffers included), which shows whether a client stopped
 * reading without measuring its memory. With @p announce the size is sent as
 * Content-Length; without it the body ends only when the connection does.
 *
 * @code
 * SelvaneTest::FloodServer server( 200, 64 << 20 );
 * QVERIFY( server.isListening() );
 * fetch( server.url( "/geoip" ) );
 * QVERIFY( server.sent() < 8 << 20 );
 * @endcode
 */
class FloodServer : public QTcpServer
{
    Q_OBJECT
public:
    FloodServer( int status, qint64 size, char filler = 'x', bool announce = true );
    ~FloodServer() override;

    QUrl url( const QString& path = QStringLiteral( "/" ) ) const;
    /// @brief Bytes of body written to all connections so far.
    qint64 sent() const { return m_sent; }
    /// @brief Requests that were answered (their heads read).
    int requests() const { return m_requests; }

private:
    void readRequest( QTcpSocket* socket );
    void pump( QTcpSocket* socket );

    int m_status;
    qint64 m_size;
    QByteArray m_block;
    bool m_announce;
    qint64 m_sent = 0;
    int m_requests = 0;
};

}  // namespace SelvaneTest

#endif
