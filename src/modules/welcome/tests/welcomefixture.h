/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_WELCOME_TESTS_WELCOMEFIXTURE_H
#define SELVANE_WELCOME_TESTS_WELCOMEFIXTURE_H

#include "branding.h"
#include "jobqueue.h"
#include "modulesystem/modulemanager.h"
#include "settings.h"
#include "utils/system.h"

#include <QByteArray>
#include <QFuture>
#include <QHash>
#include <QProcess>
#include <QString>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <memory>

/** @brief An HTTP server on 127.0.0.1 with one canned reply per path.
 *
 * A path without a reply gets "404 Not Found" with a body; a path marked
 * silent is read and never answered.
 * @code
 * HttpServer server;
 * QVERIFY( server.listen() );
 * server.setReply( "/ok", "200 OK", "hello" );
 * requirements.setConfigurationMap( { { "internetCheckUrl", server.url( "/ok" ) } } );
 * @endcode
 */
class HttpServer : public QObject
{
public:
    HttpServer();

    bool listen();
    QString url( const char* path ) const;

    void setReply( const QByteArray& path,
                   const QByteArray& status,
                   const QByteArray& body,
                   const QByteArray& headers = QByteArray() );
    void setSilent( const QByteArray& path ) { m_silent.append( path ); }

    /// @brief The number of complete requests read so far.
    int requests() const { return m_requests; }

private:
    struct Reply
    {
        QByteArray status;
        QByteArray body;
        QByteArray headers;
    };

    void accept();
    void read( QTcpSocket* socket );

    QTcpServer m_server;
    QHash< QByteArray, Reply > m_replies;
    QList< QByteArray > m_silent;
    QHash< QTcpSocket*, QByteArray > m_buffers;
    int m_requests = 0;
};

/** @brief A D-Bus daemon of the test's own, with its own configuration and socket.
 *
 * Never the machine's bus: the socket lies in a temporary directory. The
 * daemon is a child process, stopped by the destructor.
 */
class PrivateBus
{
public:
    PrivateBus() = default;
    ~PrivateBus();

    /// @brief Starts the daemon; false when it did not come up.
    bool start();
    QString address() const { return m_address; }

private:
    QTemporaryDir m_dir;
    QProcess m_daemon;
    QString m_address;
};

/** @brief The settings, branding, job queue, process runner and module manager a welcome page expects.
 *
 * The branding's product is @p product, versioned "<product> 2026.1 LTS"
 * and, short, "<product> 2026.1"; it has support and known-issues
 * addresses (no release notes) and, with @p welcomeImage, a welcome
 * picture. One fixture at a time: its objects are the global instances.
 */
class WelcomeFixture
{
public:
    explicit WelcomeFixture( bool welcomeImage = true, const QByteArray& product = "Selvane Linux" );
    ~WelcomeFixture();

    bool isValid() const { return bool( m_branding ) && bool( m_settings ); }

    Selvane::JobQueue* queue() const { return m_queue.get(); }
    Selvane::ModuleManager* manager() const { return m_manager.get(); }
    QString filePath( const QString& name ) const { return m_dir.filePath( name ); }

    static bool writeFile( const QString& path, const QByteArray& contents );

private:
    QTemporaryDir m_dir;
    std::unique_ptr< Selvane::Settings > m_settings;
    std::unique_ptr< Selvane::Branding > m_branding;
    std::unique_ptr< Selvane::JobQueue > m_queue;
    std::unique_ptr< SelvaneUtils::System > m_system;
    std::unique_ptr< Selvane::ModuleManager > m_manager;
};

/// @brief Runs @p f on a worker thread, as the requirements checker does, while this thread serves its events.
template < typename F >
auto
runOffThread( F f ) -> decltype( f() )
{
    auto future = QtConcurrent::run( f );
    // The servers of the test live on this thread: keep its event loop going.
    // Every check has a time limit of its own, so this ends.
    while ( !future.isFinished() )
    {
        QTest::qWait( 5 );
    }
    return future.result();
}

#endif
