/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "trackingjobs.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "testsupport/chrootfixture.h"
#include "testsupport/floodserver.h"
#include "testsupport/jobfixture.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QFutureWatcher>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtConcurrent>

/// A small HTTP server on 127.0.0.1 that answers by path, or not at all.
class TinyServer : public QTcpServer
{
public:
    QList< QByteArray > requests;
    // A QPointer turns null when its socket is deleted, so a test can look at a connection after
    // the fact without a dangling pointer.
    QList< QPointer< QTcpSocket > > sockets;

    TinyServer()
    {
        connect( this,
                 &QTcpServer::newConnection,
                 this,
                 [ this ]
                 {
                     while ( QTcpSocket* socket = nextPendingConnection() )
                     {
                         sockets.append( socket );
                         // The socket is also the context object, so the connection to the lambda
                         // ends with the socket.
                         connect( socket, &QTcpSocket::readyRead, socket, [ this, socket ] { answer( socket ); } );
                     }
                 } );
    }

private:
    void answer( QTcpSocket* socket )
    {
        // A request is taken to arrive in one piece: each read adds one entry to requests, and the
        // tests count those entries.
        const QByteArray request = socket->readAll();
        requests.append( request );
        // "GET /moved HTTP/1.1" split at the blanks has "/moved" at index 1. value() gives an
        // empty array instead of asserting when there is no such part.
        const QByteArray path = request.split( ' ' ).value( 1 );
        QByteArray reply;
        if ( path == "/hang" )
        {
            // The request is already recorded, but nothing is written and the socket stays open,
            // so the client has to give up by itself.
            return;
        }
        if ( path == "/moved" )
        {
            // The client must resolve the relative address against this server. Its second
            // request, for /final, matches no special path and gets the 200 answer below.
            reply = "HTTP/1.1 302 Found\r\nLocation: /final\r\nContent-Length: 0\r\n\r\n";
        }
        else if ( path == "/missing" )
        {
            reply = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\nConnection: close\r\n\r\n";
        }
        else
        {
            reply = "HTTP/1.1 200 OK\r\nContent-Length: 2\r\nConnection: close\r\n\r\nok";
        }
        socket->write( reply );
    }
};

// Tests the two tracking jobs. The install report runs through runOnWorker() against a local
// server, since exec() blocks while the server needs this thread's event loop. The machine job
// needs no server and runs directly, in a target root made for the test.
class TestTrackingJobs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void testInstallReport_data();
    void testInstallReport();
    void testInstallReportHungServer();
    void testInstallReportBodyNotKept_data();
    void testInstallReportBodyNotKept();
    void testMachine_data();
    void testMachine();
    void testMachineWithoutRoot();

private:
    /// Runs @p job on another thread, as the job queue does, while this one serves.
    Selvane::JobResult runOnWorker( Selvane::Job& job );

    // Shared by the install report tests and listening from initTestCase() on, so a test must
    // clear what earlier ones recorded before it runs its job.
    TinyServer m_server;
    QString m_base;
};

void
TestTrackingJobs::initTestCase()
{
    // No port is given, so the system picks a free one; the base address can only be built once
    // listen() has succeeded.
    QVERIFY( m_server.listen( QHostAddress::LocalHost ) );
    m_base = QStringLiteral( "http://127.0.0.1:%1" ).arg( m_server.serverPort() );
}

Selvane::JobResult
TestTrackingJobs::runOnWorker( Selvane::Job& job )
{
    // Stays null until exec() has returned, which lets the check after the wait tell a finished
    // job from one without a result.
    std::unique_ptr< Selvane::JobResult > result;
    QFutureWatcher< void > watcher;
    // The watcher reports the end through this thread's event loop, so even a job that ends before
    // wait() starts is noticed there. The same loop lets m_server answer in the meantime.
    QSignalSpy finished( &watcher, &QFutureWatcher< void >::finished );
    watcher.setFuture(
        QtConcurrent::run( [ &job, &result ] { result = std::make_unique< Selvane::JobResult >( job.exec() ); } ) );
    // After 20 seconds the wait gives up and the caller gets an error result, so a stuck job shows
    // up as a failed check.
    if ( !finished.wait( 20000 ) || !result )
    {
        return Selvane::JobResult::error( QStringLiteral( "the job did not end" ) );
    }
    return *result;
}

void
TestTrackingJobs::testInstallReport_data()
{
    QTest::addColumn< QString >( "path" );
    QTest::addColumn< QStringList >( "asked" );
    QTest::addColumn< QString >( "message" );
    // The escaped blank must reach the server as %20, neither decoded nor escaped again to %2520.
    QTest::newRow( "answered" ) << "/report?c=x%20y" << QStringList { QStringLiteral( "/report?c=x%20y" ) }
                                << "Installation feedback request OK";
    QTest::newRow( "redirect followed" ) << "/moved"
                                         << QStringList { QStringLiteral( "/moved" ), QStringLiteral( "/final" ) }
                                         << "Installation feedback request OK";
    // An error answer is no failure of the installation, only a warning.
    QTest::newRow( "error answer" ) << "/missing" << QStringList { QStringLiteral( "/missing" ) }
                                    << "WARNING: Installation feedback request failed:.*";
}

void
TestTrackingJobs::testInstallReport()
{
    QFETCH( QString, path );
    QFETCH( QStringList, asked );
    QFETCH( QString, message );

    m_server.requests.clear();
    TrackingInstallJob job( m_base + path );
    // The expected message has to be registered before the job runs. Its level follows from the
    // text: a WARNING prefix means a warning, anything else a debug message.
    QTest::ignoreMessage( message.startsWith( QLatin1String( "WARNING" ) ) ? QtWarningMsg : QtDebugMsg,
                          QRegularExpression( message ) );
    QVERIFY( runOnWorker( job ) );

    QStringList paths;
    for ( const QByteArray& request : qAsConst( m_server.requests ) )
    {
        paths << QString::fromLatin1( request.split( ' ' ).value( 1 ) );
        // The line breaks on both sides make this match the whole header line, and the loop
        // demands it of the redirected request too.
        QVERIFY( request.contains( "\r\nUser-Agent: Mozilla/5.0 (compatible; Selvane)\r\n" ) );
    }
    QCOMPARE( paths, asked );
}

void
TestTrackingJobs::testInstallReportHungServer()
{
    m_server.requests.clear();
    // Emptied so that first() below is the connection of this job and not one left by an earlier
    // test.
    m_server.sockets.clear();
    // The job's own time limit must run out within the 20 seconds of runOnWorker(); otherwise the
    // result is an error and the test fails.
    TrackingInstallJob job( m_base + QStringLiteral( "/hang" ) );
    QTest::ignoreMessage( QtWarningMsg, "WARNING: install-tracking request timed out." );
    // The report is optional: a server that never answers is no failed installation.
    QVERIFY( runOnWorker( job ) );
    QCOMPARE( m_server.requests.size(), 1 );
    // And the request was given up, not left open.
    QTRY_VERIFY( m_server.sockets.isEmpty() || !m_server.sockets.first()
                 || m_server.sockets.first()->state() != QAbstractSocket::ConnectedState );
}

void
TestTrackingJobs::testInstallReportBodyNotKept_data()
{
    QTest::addColumn< int >( "status" );
    QTest::addColumn< QString >( "message" );
    QTest::newRow( "answered" ) << 200 << "Installation feedback request OK";
    QTest::newRow( "error answer" ) << 500 << "WARNING: Installation feedback request failed: HTTP status 500";
}

void
TestTrackingJobs::testInstallReportBodyNotKept()
{
    QFETCH( int, status );
    QFETCH( QString, message );

    // The report reads nothing of the answer, however large the server makes it.
    const qint64 offered = qint64( 64 ) << 20;
    // offered is 64 * 1048576 = 67108864 bytes, twice the limit checked at the end, so a job that
    // took in the whole body would fail there.
    SelvaneTest::FloodServer server( status, offered );
    QVERIFY( server.isListening() );
    TrackingInstallJob job( server.url( QStringLiteral( "/report" ) ).toString() );
    QTest::ignoreMessage( message.startsWith( QLatin1String( "WARNING" ) ) ? QtWarningMsg : QtDebugMsg,
                          qPrintable( message ) );
    QVERIFY( runOnWorker( job ) );
    QCOMPARE( server.requests(), 1 );
    // What the sockets' buffers take in, at most: nowhere near the whole body.
    QVERIFY2( server.sent() < ( qint64( 32 ) << 20 ), qPrintable( QString::number( server.sent() ) ) );
}

void
TestTrackingJobs::testMachine_data()
{
    QTest::addColumn< QByteArray >( "machineId" );  // null: no /etc/machine-id at all
    QTest::addColumn< bool >( "haveFile" );
    QTest::addColumn< QString >( "skipped" );  // the log line of a skipped write; empty: written

    const QByteArray id = "0123456789abcdef0123456789abcdef\n";
    const QString noId = QStringLiteral( "/etc/machine-id holds no identifier." );
    QTest::newRow( "identifier" ) << id << true << QString();
    // This row and the next have 32 characters before the line break, as a valid identifier has,
    // so a check of the length alone would let them through.
    QTest::newRow( "not hexadecimal" ) << QByteArray( "0123456789abcdef0123456789abcde,\n" ) << true << noId;
    QTest::newRow( "sed expression in it" ) << QByteArray( "0123456789abcdef0123456789abcd,e\n" ) << true << noId;
    QTest::newRow( "too short" ) << QByteArray( "0123\n" ) << true << noId;
    // QByteArray( "" ) is empty but not null, so the file is written without content. The null
    // array of the "no machine-id" row leaves the file out; both must end in the same warning.
    QTest::newRow( "empty" ) << QByteArray( "" ) << true << noId;
    QTest::newRow( "uninitialized" ) << QByteArray( "uninitialized\n" ) << true << noId;
    QTest::newRow( "no machine-id" ) << QByteArray() << true << noId;
    // The identifier is valid here, so the missing file is the only reason left to skip the write.
    QTest::newRow( "no meta-release file" )
        << id << false << QStringLiteral( "There is no /etc/update-manager/meta-release." );
}

void
TestTrackingJobs::testMachine()
{
    QFETCH( QByteArray, machineId );
    QFETCH( bool, haveFile );
    QFETCH( QString, skipped );

    SelvaneTest::ChrootFixture target;
    QVERIFY2( target.isValid(), qPrintable( target.errorString() ) );
    // A program run inside a changed root is looked up in that root, so cat and sed have to be
    // there before the job starts.
    QVERIFY2( target.addPrograms( { QStringLiteral( "cat" ), QStringLiteral( "sed" ) } ),
              qPrintable( target.errorString() ) );
    if ( !machineId.isNull() )
    {
        QVERIFY( target.writeFile( QStringLiteral( "etc/machine-id" ), machineId ) );
    }
    // The last key also begins with URI but must stay as it is: a replacement that matched the
    // bare prefix would damage it.
    const QByteArray before = "[METARELEASE]\nURI = http://old/meta-release\nURI_LTS = http://old/meta-release-lts\n"
                              "URI_UNSTABLE_POSTFIX = -development\n";
    if ( haveFile )
    {
        QVERIFY( target.writeFile( QStringLiteral( "etc/update-manager/meta-release" ), before ) );
    }
    SelvaneTest::JobFixture run( target );

    // An optional feature never stops the installation: every case succeeds.
    if ( !skipped.isEmpty() )
    {
        QTest::ignoreMessage( QtWarningMsg,
                              QRegularExpression( QRegularExpression::escape( skipped )
                                                  + QStringLiteral( " Machine feedback is not configured." ) ) );
    }
    TrackingMachineVexaJob job;
    const Selvane::JobResult result = job.exec();
    QVERIFY2( result, qPrintable( result.details() ) );
    const QByteArray after = SelvaneTest::readFile(
        target.path( QStringLiteral( "etc/update-manager/meta-release" ) ) );
    if ( skipped.isEmpty() )
    {
        // Both addresses end in the identifier without the line break it has in machine-id, and
        // the other lines are unchanged.
        QCOMPARE( after,
                  QByteArray( "[METARELEASE]\n"
                              "URI = http://changelogs.vexa.example/meta-release/0123456789abcdef0123456789abcdef\n"
                              "URI_LTS = http://changelogs.vexa.example/meta-release-lts/"
                              "0123456789abcdef0123456789abcdef\n"
                              "URI_UNSTABLE_POSTFIX = -development\n" ) );
    }
    else if ( haveFile )
    {
        // Comparing the whole content also catches a partial edit, such as a new URI beside the
        // old URI_LTS.
        QCOMPARE( after, before );
    }
    else
    {
        QVERIFY( !QFileInfo::exists( target.path( QStringLiteral( "etc/update-manager/meta-release" ) ) ) );
    }
}

void
TestTrackingJobs::testMachineWithoutRoot()
{
    SelvaneTest::ChrootFixture target;
    QVERIFY( target.isValid() );
    SelvaneTest::JobFixture run( target );
    // Removed after the fixture is set up and before exec(), so the job finds no target root.
    // Unlike a skipped write, this must be reported as an error.
    run.globalStorage()->remove( Selvane::GSKeys::rootMountPoint() );
    TrackingMachineVexaJob job;
    const Selvane::JobResult result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.details(), QStringLiteral( "Could not configure machine feedback correctly, Selvane error -3." ) );
}

QTEST_GUILESS_MAIN( TestTrackingJobs )

#include "tst_trackingjobs.moc"
