/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "welcomefixture.h"

#include <QFile>
#include <QImage>
#include <QTcpSocket>

// Stands up the surroundings a welcome page test needs: a loopback web server with canned answers,
// a private D-Bus daemon, and the global objects built from generated branding and settings files.
// A test calls listen() before url(), because the port is known only then; accept() hands new
// connections to read(), which collects the request and answers from what setReply() stored. The
// bus and the fixture keep their files in temporary directories and report a failed setup through
// start() and isValid().
HttpServer::HttpServer()
{
    connect( &m_server, &QTcpServer::newConnection, this, &HttpServer::accept );
}

// Port 0 lets the system pick a free port, so tests running side by side do not collide; url()
// reads the chosen port back.
bool
HttpServer::listen()
{
    return m_server.listen( QHostAddress::LocalHost, 0 );
}

QString
HttpServer::url( const char* path ) const
{
    return QStringLiteral( "http://127.0.0.1:%1%2" ).arg( m_server.serverPort() ).arg( QLatin1String( path ) );
}

// A second call for the same path replaces the first reply. Each line in headers must end with
// "\r\n", as in "X-Test: 1\r\n", because read() puts "Connection: close" straight after it.
void
HttpServer::setReply( const QByteArray& path,
                      const QByteArray& status,
                      const QByteArray& body,
                      const QByteArray& headers )
{
    m_replies.insert( path, { status, body, headers } );
}

void
HttpServer::accept()
{
    while ( QTcpSocket* socket = m_server.nextPendingConnection() )
    {
        socket->setParent( this );
        connect( socket, &QTcpSocket::readyRead, this, [ this, socket ] { read( socket ); } );
    }
}

void
HttpServer::read( QTcpSocket* socket )
{
    // A request may arrive in pieces, so its bytes are kept per socket until the blank line that
    // ends the headers has come.
    QByteArray& buffer = m_buffers[ socket ];
    buffer += socket->readAll();
    if ( !buffer.contains( "\r\n\r\n" ) )
    {
        return;
    }
    ++m_requests;
    // "GET /ok HTTP/1.1" splits into three parts and part 1 is "/ok"; a line without spaces gives
    // an empty path.
    const QByteArray path = buffer.left( buffer.indexOf( "\r\n" ) ).split( ' ' ).value( 1 );
    buffer.clear();
    // The request is already counted here, and the socket stays open, so the client runs into its
    // own time limit.
    if ( m_silent.contains( path ) )
    {
        return;
    }
    const Reply reply = m_replies.value( path, { "404 Not Found", "<html>no such page</html>", QByteArray() } );
    socket->write( "HTTP/1.1 " + reply.status
                   + "\r\nContent-Type: text/html\r\nContent-Length: " + QByteArray::number( reply.body.size() )
                   + "\r\n" + reply.headers + "Connection: close\r\n\r\n" + reply.body );
    socket->disconnectFromHost();
}

// The daemon gets five seconds to end by itself before it is killed. The members still exist at
// this point, so its directory is removed only afterwards.
PrivateBus::~PrivateBus()
{
    if ( m_daemon.state() != QProcess::NotRunning )
    {
        m_daemon.terminate();
        if ( !m_daemon.waitForFinished( 5000 ) )
        {
            m_daemon.kill();
            m_daemon.waitForFinished( 5000 );
        }
    }
}

bool
PrivateBus::start()
{
    if ( !m_dir.isValid() )
    {
        return false;
    }
    const QString config = m_dir.filePath( QStringLiteral( "bus.conf" ) );
    const QString socket = m_dir.filePath( QStringLiteral( "bus" ) );
    const QByteArray contents = "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                                " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                                "<busconfig>\n"
                                "  <type>session</type>\n"
                                "  <listen>unix:path="
        + socket.toUtf8()
        + "</listen>\n"
          "  <auth>EXTERNAL</auth>\n"
          "  <policy context=\"default\">\n"
          "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
          "    <allow eavesdrop=\"true\"/>\n"
          "    <allow own=\"*\"/>\n"
          "  </policy>\n"
          "</busconfig>\n";
    if ( !WelcomeFixture::writeFile( config, contents ) )
    {
        return false;
    }

    // Without --nofork the daemon could leave this process, and the destructor's terminate() would
    // miss it; --print-address writes the address that is read below.
    m_daemon.start( QStringLiteral( "dbus-daemon" ),
                    { QStringLiteral( "--config-file=" ) + config,
                      QStringLiteral( "--nofork" ),
                      QStringLiteral( "--print-address" ) } );
    if ( !m_daemon.waitForStarted( 5000 ) )
    {
        return false;
    }
    // The five seconds apply to each wait for output, not to the loop as a whole.
    while ( !m_daemon.canReadLine() )
    {
        if ( !m_daemon.waitForReadyRead( 5000 ) )
        {
            return false;
        }
    }
    m_address = QString::fromUtf8( m_daemon.readLine() ).trimmed();
    return !m_address.isEmpty();
}

WelcomeFixture::WelcomeFixture( bool welcomeImage, const QByteArray& product )
{
    if ( !m_dir.isValid() )
    {
        return;
    }
    QByteArray desc = "componentName: test\n"
                      "welcomeStyleSelvane: false\n"
                      "welcomeExpandingLogo: false\n"
                      "strings:\n";
    // The product goes between YAML quotes unescaped, so it must not contain a double quote or a
    // backslash.
    desc += "    productName: \"" + product + "\"\n";
    desc += "    shortProductName: Selvane\n";
    desc += "    versionedName: \"" + product + " 2026.1 LTS\"\n";
    desc += "    shortVersionedName: \"" + product + " 2026.1\"\n";
    desc += "    supportUrl: https://example.org/support\n"
            "    knownIssuesUrl: https://example.org/issues\n";
    if ( welcomeImage )
    {
        QImage image( 200, 120, QImage::Format_ARGB32 );
        image.fill( QColor( 0x26, 0x32, 0x38 ) );
        if ( !image.save( m_dir.filePath( QStringLiteral( "welcome.png" ) ) ) )
        {
            return;
        }
        desc += "images:\n    welcomeImage: welcome.png\n";
    }
    QImage languages( 96, 96, QImage::Format_ARGB32 );
    languages.fill( QColor( 0x80, 0xcb, 0xc4 ) );
    const QString descPath = m_dir.filePath( QStringLiteral( "branding.desc" ) );
    const QString settingsPath = m_dir.filePath( QStringLiteral( "settings.conf" ) );
    // An early return leaves the pointers below null, which is how isValid() comes to report
    // false.
    if ( !languages.save( m_dir.filePath( QStringLiteral( "languages.png" ) ) ) || !writeFile( descPath, desc )
         || !writeFile( settingsPath, "branding: test\nsequence:\n  - show: [ welcome ]\n" ) )
    {
        return;
    }
    m_settings = std::make_unique< Selvane::Settings >( settingsPath, false );
    m_branding = std::make_unique< Selvane::Branding >( descPath );
    m_queue = std::make_unique< Selvane::JobQueue >();
    m_system = std::make_unique< SelvaneUtils::System >( true );
    m_manager = std::make_unique< Selvane::ModuleManager >( QStringList() );
}

// Members go in reverse order of declaration: the manager first, the settings later, and the
// temporary directory last.
WelcomeFixture::~WelcomeFixture() = default;

bool
WelcomeFixture::writeFile( const QString& path, const QByteArray& contents )
{
    QFile f( path );
    return f.open( QIODevice::WriteOnly | QIODevice::Truncate ) && f.write( contents ) == contents.size();
}
