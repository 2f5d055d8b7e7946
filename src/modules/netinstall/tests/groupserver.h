/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_NETINSTALL_TESTS_GROUPSERVER_H
#define SELVANE_NETINSTALL_TESTS_GROUPSERVER_H

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QSslCertificate>
#include <QSslKey>
#include <QTcpServer>
#include <QUrl>

class QTcpSocket;

/** @brief A small HTTP/1.0 server on 127.0.0.1 that serves group lists to the page under test.
 *
 * It speaks HTTPS when given a certificate. Each path answers with a fixed status, headers and body; a path marked
 * as hanging takes the request and never answers. The server records the
 * headers of every request it read.
 *
 * @code
 * GroupServer server;
 * QVERIFY( server.isListening() );
 * server.serve( "/groups.yaml", 200, "- name: A\n  packages: [ a ]\n" );
 * server.redirect( "/old", "/groups.yaml" );
 * page.loadGroupList( server.url( "/old" ).toString() );
 * @endcode
 */
class GroupServer : public QTcpServer
{
    Q_OBJECT
public:
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QMap< QByteArray, QByteArray > headers;  // names in lower case
    };

    GroupServer();
    /// @brief A server that speaks HTTPS with @p certificate and @p key.
    GroupServer( const QSslCertificate& certificate, const QSslKey& key );
    ~GroupServer() override;

    void serve( const QByteArray& path, int status, const QByteArray& body );
    void redirect( const QByteArray& path, const QByteArray& target );
    /// @brief Redirects to another server.
    void redirect( const QByteArray& path, const QUrl& target );
    void hang( const QByteArray& path );

    QUrl url( const QByteArray& path ) const;
    const QList< Request >& requests() const { return m_requests; }

protected:
    void incomingConnection( qintptr socketDescriptor ) override;

private:
    struct Answer
    {
        int status = 404;
        QByteArray headers;
        QByteArray body;
        bool hang = false;
    };

    void readRequest( QTcpSocket* socket );

    QMap< QByteArray, Answer > m_answers;
    QList< Request > m_requests;
    QSslCertificate m_certificate;
    QSslKey m_key;
};

#endif
