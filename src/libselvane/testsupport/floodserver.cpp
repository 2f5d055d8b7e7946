/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "floodserver.h"

#include <QTcpSocket>

namespace SelvaneTest
{

FloodServer::FloodServer( int status, qint64 size, char filler, bool announce )
    : m_status( status )
    , m_size( size )
    , m_block( 64 * 1024, filler )
    , m_announce( announce )
{
    connect( this,
             &QTcpServer::newConnection,
             this,
             [ this ]
             {
                 // One signal may stand for several waiting connections, so the queue is emptied
                 // until it returns null.
                 while ( QTcpSocket* socket = nextPendingConnection() )
                 {
                     connect( socket, &QTcpSocket::readyRead, this, [ this, socket ] { readRequest( socket ); } );
                     connect( socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater );
                 }
             } );
    // Port 0 lets the system pick a free port, which url() then reads back through serverPort().
    listen( QHostAddress::LocalHost, 0 );
}

FloodServer::~FloodServer() = default;

QUrl
FloodServer::url( const QString& path ) const
{
    return QUrl( QStringLiteral( "http://127.0.0.1:%1%2" ).arg( serverPort() ).arg( path ) );
}

void
FloodServer::readRequest( QTcpSocket* socket )
{
    // peek() leaves the bytes in place, so a head that arrives in pieces is looked at again from
    // its start on the next readyRead. Once "answering" is set, further input is ignored: a
    // connection gets one answer.
    if ( socket->property( "answering" ).toBool() || !socket->peek( 65536 ).contains( "\r\n\r\n" ) )
    {
        return;
    }
    socket->readAll();
    socket->setProperty( "answering", true );
    socket->setProperty( "left", m_size );
    ++m_requests;
    QByteArray head = "HTTP/1.0 " + QByteArray::number( m_status ) + " Answer\r\nContent-Type: text/plain\r\n";
    if ( m_announce )
    {
        head += "Content-Length: " + QByteArray::number( m_size ) + "\r\n";
    }
    socket->write( head + "Connection: close\r\n\r\n" );
    connect( socket, &QTcpSocket::bytesWritten, this, [ this, socket ] { pump( socket ); } );
    // While the head is still waiting in the socket this call returns at once, and bytesWritten
    // calls pump() again.
    pump( socket );
}

void
FloodServer::pump( QTcpSocket* socket )
{
    // One block waits in the socket at a time: the client sets the pace.
    if ( socket->state() != QAbstractSocket::ConnectedState || socket->bytesToWrite() > 0 )
    {
        return;
    }
    const qint64 left = socket->property( "left" ).toLongLong();
    if ( left <= 0 )
    {
        socket->disconnectFromHost();
        return;
    }
    // A size of 150000 goes out as 65536, 65536 and 18928 bytes; the call after that finds nothing
    // left and closes the connection.
    const qint64 n = qMin< qint64 >( left, m_block.size() );
    socket->setProperty( "left", left - n );
    // Counted when a block is handed to the socket, and summed over all connections.
    m_sent += n;
    socket->write( m_block.constData(), n );
}

}  // namespace SelvaneTest
