/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "groupserver.h"

#include <QSslSocket>

// Answers HTTP requests on a local port from a table of prepared replies. Each accepted socket,
// plain or encrypted, comes through the pending queue to readRequest(), which records the request,
// looks its path up in the table and writes the reply or leaves the client waiting. serve(),
// redirect() and hang() fill that table, the last call for a path winning. Everything runs on
// signals, so the event loop of the server's thread must run for a request to be answered.
GroupServer::GroupServer()
    : GroupServer( QSslCertificate(), QSslKey() )
{
}

GroupServer::GroupServer( const QSslCertificate& certificate, const QSslKey& key )
    : m_certificate( certificate )
    , m_key( key )
{
    connect( this,
             &QTcpServer::newConnection,
             this,
             [ this ]
             {
                 while ( QTcpSocket* socket = nextPendingConnection() )
                 {
                     connect( socket, &QTcpSocket::readyRead, this, [ this, socket ] { readRequest( socket ); } );
                     connect( socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater );
                 }
             } );
    // Port 0 lets the system pick a free port, so servers can run side by side; url() reads the
    // chosen one back.
    listen( QHostAddress::LocalHost, 0 );
}

void
GroupServer::incomingConnection( qintptr socketDescriptor )
{
    if ( m_certificate.isNull() )
    {
        QTcpServer::incomingConnection( socketDescriptor );
        return;
    }
    auto* socket = new QSslSocket( this );
    if ( !socket->setSocketDescriptor( socketDescriptor ) )
    {
        delete socket;
        return;
    }
    // Certificate and key must be in place before the handshake starts below.
    socket->setLocalCertificate( m_certificate );
    socket->setPrivateKey( m_key );
    // Queued like a plain socket, so the newConnection handler connects it to readRequest(), which
    // then reads decrypted data.
    addPendingConnection( socket );
    socket->startServerEncryption();
}

// The sockets are children of the server, hanging ones included.
GroupServer::~GroupServer() = default;

void
GroupServer::serve( const QByteArray& path, int status, const QByteArray& body )
{
    Answer a;
    a.status = status;
    a.headers = "Content-Type: application/x-yaml\r\n";
    a.body = body;
    m_answers.insert( path, a );
}

void
GroupServer::redirect( const QByteArray& path, const QByteArray& target )
{
    redirect( path, url( target ) );
}

void
GroupServer::redirect( const QByteArray& path, const QUrl& target )
{
    Answer a;
    a.status = 302;
    a.headers = "Location: " + target.toEncoded() + "\r\n";
    m_answers.insert( path, a );
}

void
GroupServer::hang( const QByteArray& path )
{
    Answer a;
    a.hang = true;
    m_answers.insert( path, a );
}

QUrl
GroupServer::url( const QByteArray& path ) const
{
    const QString scheme = m_certificate.isNull() ? QStringLiteral( "http" ) : QStringLiteral( "https" );
    return QUrl( scheme + QStringLiteral( "://127.0.0.1:%1" ).arg( serverPort() ) + QString::fromLatin1( path ) );
}

void
GroupServer::readRequest( QTcpSocket* socket )
{
    // Requests of the page are small: wait for the whole head.
    if ( !socket->peek( 65536 ).contains( "\r\n\r\n" ) )
    {
        return;
    }
    // The check above only peeked, so a head arriving in pieces is still whole here.
    const QByteArray head = socket->readAll();
    const QList< QByteArray > lines = head.split( '\n' );
    Request request;
    const QList< QByteArray > first = lines.value( 0 ).trimmed().split( ' ' );
    request.method = first.value( 0 );
    request.path = first.value( 1 );
    for ( int i = 1; i < lines.count(); ++i )
    {
        const int colon = lines.at( i ).indexOf( ':' );
        if ( colon > 0 )
        {
            request.headers.insert( lines.at( i ).left( colon ).trimmed().toLower(),
                                    lines.at( i ).mid( colon + 1 ).trimmed() );
        }
    }
    m_requests.append( request );

    // A path without an entry gets a default Answer: status 404 and an empty body.
    const Answer answer = m_answers.value( request.path );
    if ( answer.hang )
    {
        return;
    }
    QByteArray reply = "HTTP/1.0 " + QByteArray::number( answer.status ) + " Answer\r\n" + answer.headers
        + "Content-Length: " + QByteArray::number( answer.body.size() ) + "\r\nConnection: close\r\n\r\n" + answer.body;
    socket->write( reply );
    // Pending data is still written before the socket closes; its disconnected signal then deletes
    // it.
    socket->disconnectFromHost();
}
