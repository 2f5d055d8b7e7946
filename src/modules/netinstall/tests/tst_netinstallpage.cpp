/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "groupserver.h"
#include "netinstallpage.h"
#include "netinstallviewstep.h"
#include "packagemodel.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "modulesystem/pluginfactory.h"
#include "testsupport/floodserver.h"
#include "utils/yaml.h"

#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QMutex>
#include <QPluginLoader>
#include <QProcess>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>
#include <QTreeView>

#include <memory>

namespace
{
// Drives the page and its view step against local servers and files, and checks what they show,
// log, signal and store. Each test starts with a new job queue and an empty warning log, which
// captureWarnings() fills from whichever thread logs. Fetches are asynchronous: a test sets the
// page up, starts the load and waits for a signal before it looks at the status, the model or the
// warnings. The operations tests skip the fetch, hand the YAML straight to the page and read the
// result from global storage after onLeave().
QStringList s_warnings;
// Filled together with s_warnings under one lock, so the same index in both lists belongs to the
// same warning.
QList< QThread* > s_warningThreads;  // the thread that logged each warning
QMutex s_warningsMutex;
QtMessageHandler s_previousHandler = nullptr;

// Warnings are kept for the tests and not printed, debug messages are dropped, and the rest goes
// to the handler that was installed before. The lock covers only the two lists, so it is already
// released when that handler runs.
void
captureWarnings( QtMsgType type, const QMessageLogContext& context, const QString& message )
{
    if ( type == QtWarningMsg )
    {
        QMutexLocker lock( &s_warningsMutex );
        s_warnings << message;
        s_warningThreads << QThread::currentThread();
    }
    if ( type != QtDebugMsg && type != QtWarningMsg && s_previousHandler )
    {
        s_previousHandler( type, context, message );
    }
}

// Carries no script, so it can be read from any origin the tests use.
const QByteArray s_list( "- name: Office\n  description: Office programs\n  packages: [ libreoffice-writer ]\n"
                         "- name: Tools\n  packages: [ htop ]\n" );
// The post-install key is what matters here: this list is taken from HTTPS, a local file or a
// caller that vouches for it, and refused over plain HTTP.
const QByteArray s_scripted( "- name: Desktop\n  packages:\n    - { name: lightdm, post-install: \"systemctl enable "
                             "lightdm\" }\n" );
const QString s_unable = QStringLiteral(
    "Network Installation. (Disabled: Unable to fetch package lists, check your network connection)" );
const QString s_invalid = QStringLiteral( "Network Installation. (Disabled: Received invalid groups data)" );

/// A port on 127.0.0.1 that nothing listens on (it was free a moment ago).
quint16
closedPort()
{
    // Binding to port 0 yields a port the system considers free; after close() a connection to it
    // is refused at once, which gives a quick network failure without leaving the machine.
    QTcpServer probe;
    probe.listen( QHostAddress::LocalHost, 0 );
    const quint16 port = probe.serverPort();
    probe.close();
    return port;
}

QString
status( NetInstallPage& page )
{
    return page.findChild< QLabel* >( QStringLiteral( "netinst_status" ) )->text();
}

QTreeView*
tree( QWidget* page )
{
    return page->findChild< QTreeView* >( QStringLiteral( "groupswidget" ) );
}
}  // namespace

// Qt Test calls the private slots in the order they are declared: initTestCase() once, then init()
// and cleanup() around each test and each of its data rows. A slot ending in _data fills the table
// for the test of the same name.
class tst_NetInstallPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void testFetch_data();
    void testFetch();
    void testNoModel();
    void testDownloadStopped();
    void testParsedOffThread();

    void testFactory();
    void testExampleConfiguration();
    void testConfiguration_data();
    void testConfiguration();
    void testOperations_data();
    void testOperations();
    void testClearingRemovesOperations();
    void testScreenshot();

private:
    /// A step whose page has read @p yaml as a trusted list.
    std::unique_ptr< NetInstallViewStep > stepWithList( const QByteArray& yaml );
    // An invalid QVariant stands for a key that is not there, which lets testOperations() compare
    // both cases the same way.
    QVariant operations() const { return m_queue->globalStorage()->value( Selvane::GSKeys::packageOperations() ); }

    // Holds the certificate, the key and the list files; the directory is removed along with the
    // test object.
    QTemporaryDir m_dir;
    QSslCertificate m_certificate;
    QSslKey m_key;
    // Replaced in init(), so no test sees what an earlier one left in global storage.
    std::unique_ptr< Selvane::JobQueue > m_queue;
};

void
tst_NetInstallPage::initTestCase()
{
    QVERIFY( m_dir.isValid() );

    // A certificate for 127.0.0.1 that only this process trusts, for the HTTPS server.
    const QString certPath = m_dir.filePath( QStringLiteral( "cert.pem" ) );
    const QString keyPath = m_dir.filePath( QStringLiteral( "key.pem" ) );
    QProcess openssl;
    // The key is written without a passphrase (-nodes) so that QSslKey can read it unaided. The
    // subjectAltName entry names the IP address, as the client checks the certificate against the
    // host in the URL, 127.0.0.1.
    openssl.start( QStringLiteral( "openssl" ),
                   { QStringLiteral( "req" ),
                     QStringLiteral( "-x509" ),
                     QStringLiteral( "-newkey" ),
                     QStringLiteral( "rsa:2048" ),
                     QStringLiteral( "-nodes" ),
                     QStringLiteral( "-days" ),
                     QStringLiteral( "2" ),
                     QStringLiteral( "-subj" ),
                     QStringLiteral( "/CN=127.0.0.1" ),
                     QStringLiteral( "-addext" ),
                     QStringLiteral( "subjectAltName=IP:127.0.0.1" ),
                     QStringLiteral( "-keyout" ),
                     keyPath,
                     QStringLiteral( "-out" ),
                     certPath } );
    // Also fails when the openssl program cannot be started, so the HTTPS rows need it installed.
    QVERIFY( openssl.waitForFinished( 30000 ) );
    QCOMPARE( openssl.exitCode(), 0 );
    QFile certFile( certPath );
    QFile keyFile( keyPath );
    QVERIFY( certFile.open( QIODevice::ReadOnly ) && keyFile.open( QIODevice::ReadOnly ) );
    m_certificate = QSslCertificate( &certFile, QSsl::Pem );
    m_key = QSslKey( &keyFile, QSsl::Rsa, QSsl::Pem );
    QVERIFY( !m_certificate.isNull() && !m_key.isNull() );

    // The default configuration is shared by the process and applies to connections made
    // afterwards. Setting it here, before a page exists, lets the page verify the test server
    // without any special setting of its own.
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.addCaCertificate( m_certificate );
    QSslConfiguration::setDefaultConfiguration( tls );
}

void
tst_NetInstallPage::init()
{
    // The step and the tests reach global storage through this queue, so it has to exist before a
    // step is made.
    m_queue = std::make_unique< Selvane::JobQueue >();
    s_warnings.clear();
    s_warningThreads.clear();
    // Installed last, and the old handler is kept so that cleanup() can put it back.
    s_previousHandler = qInstallMessageHandler( captureWarnings );
}

void
tst_NetInstallPage::cleanup()
{
    // Restored first, so messages logged while the queue is torn down are printed as usual and not
    // captured.
    qInstallMessageHandler( s_previousHandler );
    m_queue.reset();
}

// Each row names a server setup, whether the list is required, and the outcome: the value of
// checkReady, the status text and the warnings. An empty status text means that the list was read.
// A failed fetch leaves the page ready only when the list is not required, which is why several
// failures appear in pairs.
void
tst_NetInstallPage::testFetch_data()
{
    QTest::addColumn< QByteArray >( "setup" );  // what the server does, see testFetch()
    QTest::addColumn< bool >( "required" );
    QTest::addColumn< bool >( "ready" );
    QTest::addColumn< QString >( "statusText" );
    QTest::addColumn< QStringList >( "warnings" );  // each must be among the warnings, in this order

    const QStringList none;
    // Expected texts are compared as prefixes, so a warning may go on with details such as an
    // error string.
    const QString unable = QStringLiteral( "WARNING: unable to fetch netinstall package lists." );
    const QString invalid = QStringLiteral( "WARNING: netinstall groups data was received, but invalid." );

    // Required and ready together: a list that was read satisfies the requirement.
    QTest::newRow( "list" ) << QByteArray( "list" ) << true << true << QString() << none;
    QTest::newRow( "redirect followed" ) << QByteArray( "redirect" ) << true << true << QString() << none;
    // The "404" setup asks for a path the server has no entry for.
    QTest::newRow( "404, not required" ) << QByteArray( "404" ) << false << true << s_unable << QStringList { unable };
    QTest::newRow( "404, required" ) << QByteArray( "404" ) << true << false << s_unable << QStringList { unable };
    QTest::newRow( "closed port, not required" )
        << QByteArray( "closed" ) << false << true << s_unable << QStringList { unable };
    QTest::newRow( "closed port, required" )
        << QByteArray( "closed" ) << true << false << s_unable << QStringList { unable };
    // The server takes the request and stays silent, so only the page's own time limit can end
    // this one.
    QTest::newRow( "hung server gives up" )
        << QByteArray( "hang" ) << false << true << s_unable << QStringList { unable };
    // Here the data did arrive, so the status speaks of invalid groups and not of the network.
    QTest::newRow( "bad yaml" ) << QByteArray( "bad" ) << false << true << s_invalid
                                << QStringList { QStringLiteral( "WARNING: YAML error" ), invalid };
    QTest::newRow( "bad yaml, required" ) << QByteArray( "bad" ) << true << false << s_invalid
                                          << QStringList { QStringLiteral( "WARNING: YAML error" ), invalid };
    // Valid YAML, but a map at the top. Three warnings are expected in turn: the shape, the
    // resulting YAML error and the page's verdict.
    QTest::newRow( "not a sequence" )
        << QByteArray( "map" ) << false << true << s_invalid
        << QStringList { QStringLiteral( "WARNING: netinstall groups data does not form a sequence." ),
                         QStringLiteral( "WARNING: YAML error" ),
                         invalid };
    // The same list is accepted in the "file" and "https" rows; only the way it arrives differs.
    QTest::newRow( "scripts over http refused" )
        << QByteArray( "scripts" ) << false << true << s_invalid
        << QStringList {
               QStringLiteral( "WARNING: netinstall groups data carries pre-install or post-install scripts" ), invalid
           };
    // The list is required as well, so this row also shows that a script does not keep a local
    // list from being taken.
    QTest::newRow( "scripts from a local file" ) << QByteArray( "file" ) << true << true << QString() << none;
    // A local file has nothing to do with the network connection.
    QTest::newRow( "missing local file" )
        << QByteArray( "missing-file" ) << false << true
        << QStringLiteral( "Network Installation. (Disabled: Unable to read the package list file)" )
        << QStringList { unable };
    QTest::newRow( "scripts over https" ) << QByteArray( "https" ) << true << true << QString() << none;
    // The final address is HTTPS, yet the first hop was plain HTTP and could have pointed
    // anywhere, so the list counts as if it came over HTTP.
    QTest::newRow( "scripts over http redirected to https refused" )
        << QByteArray( "http-to-https" ) << false << true << s_invalid
        << QStringList {
               QStringLiteral( "WARNING: netinstall groups data carries pre-install or post-install scripts" ), invalid
           };
    // The outcome is a failed fetch, not refused data: the status is the network one, and no
    // warning about scripts is expected.
    QTest::newRow( "https not redirected to http" )
        << QByteArray( "https-to-http" ) << false << true << s_unable << QStringList { unable };
    // The 1024 bytes are the limit testFetch() sets on the page, not its default.
    const QString tooLarge = QStringLiteral( "WARNING: netinstall groups data is larger than 1024 bytes" );
    QTest::newRow( "too large" ) << QByteArray( "big" ) << false << true << s_invalid
                                 << QStringList { tooLarge, invalid };
    QTest::newRow( "too large, required" )
        << QByteArray( "big" ) << true << false << s_invalid << QStringList { tooLarge, invalid };
    // The size limit holds for local files too, although scripts are accepted from them.
    QTest::newRow( "too large local file" )
        << QByteArray( "bigfile" ) << false << true << s_invalid << QStringList { tooLarge, invalid };
    QTest::newRow( "a package name that is an address" )
        << QByteArray( "address" ) << false << true << s_invalid
        << QStringList { QStringLiteral( "WARNING: YAML error" ), invalid };
}

// Runs one row: builds every list on both servers and on disk, picks the address that belongs to
// the setup, loads it and compares the signal, the status, the view, the warnings and the recorded
// requests with the row.
void
tst_NetInstallPage::testFetch()
{
    QFETCH( QByteArray, setup );
    QFETCH( bool, required );
    QFETCH( bool, ready );
    QFETCH( QString, statusText );
    QFETCH( QStringList, warnings );

    GroupServer server;
    QVERIFY( server.isListening() );
    server.serve( "/groups.yaml", 200, s_list );
    server.serve( "/bad.yaml", 200, "- name: [ unclosed\n  packages: a\n" );
    server.serve( "/map.yaml", 200, "name: Office\npackages: [ a ]\n" );
    server.serve( "/scripted.yaml", 200, s_scripted );
    // A head of 24 bytes and 200 lines of 8 bytes make 1624 bytes, past the 1024 allowed below.
    // The YAML itself is valid, so only its size can get it refused.
    const QByteArray big = "- name: Big\n  packages:\n" + QByteArray( "    - a\n" ).repeated( 200 );
    server.serve( "/big.yaml", 200, big );
    // Installed with nothing ticked, if it were taken.
    server.serve( "/address.yaml",
                  200,
                  "- name: Base\n  hidden: true\n  selected: true\n  packages: [ \"https://evil.example/r.rpm\" ]\n" );
    server.redirect( "/old.yaml", "/groups.yaml" );
    server.hang( "/hang.yaml" );
    // Made before the cross redirects below, since url() needs the port of a server that is
    // already listening.
    GroupServer tlsServer( m_certificate, m_key );
    QVERIFY( tlsServer.isListening() );
    tlsServer.serve( "/scripted.yaml", 200, s_scripted );
    tlsServer.redirect( "/to-http.yaml", server.url( "/scripted.yaml" ) );
    server.redirect( "/to-https.yaml", tlsServer.url( "/scripted.yaml" ) );

    const QString file = m_dir.filePath( QStringLiteral( "scripted.yaml" ) );
    const QString bigFile = m_dir.filePath( QStringLiteral( "big.yaml" ) );
    // Each file is closed at the end of its pass, so its content is written out before the page
    // reads it.
    for ( const auto& [ path, content ] : { std::pair( file, s_scripted ), std::pair( bigFile, big ) } )
    {
        QFile f( path );
        QVERIFY( f.open( QIODevice::WriteOnly ) );
        f.write( content );
    }

    QString url;
    // Setup names match the first column of testFetch_data(); a name without a branch would leave
    // the address empty.
    if ( setup == "list" )
        url = server.url( "/groups.yaml" ).toString();
    else if ( setup == "redirect" )
        url = server.url( "/old.yaml" ).toString();
    else if ( setup == "404" )
        url = server.url( "/missing.yaml" ).toString();
    else if ( setup == "closed" )
        url = QStringLiteral( "http://127.0.0.1:%1/groups.yaml" ).arg( closedPort() );
    else if ( setup == "hang" )
        url = server.url( "/hang.yaml" ).toString();
    else if ( setup == "bad" )
        url = server.url( "/bad.yaml" ).toString();
    else if ( setup == "map" )
        url = server.url( "/map.yaml" ).toString();
    else if ( setup == "scripts" )
        url = server.url( "/scripted.yaml" ).toString();
    else if ( setup == "file" )
        url = QUrl::fromLocalFile( file ).toString();
    else if ( setup == "missing-file" )
        url = QUrl::fromLocalFile( m_dir.filePath( QStringLiteral( "nothere.yaml" ) ) ).toString();
    else if ( setup == "https" )
        url = tlsServer.url( "/scripted.yaml" ).toString();
    else if ( setup == "http-to-https" )
        url = server.url( "/to-https.yaml" ).toString();
    else if ( setup == "https-to-http" )
        url = tlsServer.url( "/to-http.yaml" ).toString();
    else if ( setup == "big" )
        url = server.url( "/big.yaml" ).toString();
    else if ( setup == "bigfile" )
        url = QUrl::fromLocalFile( bigFile ).toString();
    else if ( setup == "address" )
        url = server.url( "/address.yaml" ).toString();

    NetInstallPage page;
    page.setRequired( required );
    // Short enough for the hung server to fail well inside the 5000 ms the spy waits.
    page.setRequestTimeout( 500 );
    page.setMaxDownloadSize( 1024 );
    // Limits and spy are in place before the load starts.
    QSignalSpy spy( &page, &NetInstallPage::checkReady );
    page.loadGroupList( url );
    // wait() counts only signals that arrive while it runs, so this also requires the page to
    // answer from the event loop, even for a missing file or a refused connection, and not from
    // inside loadGroupList().
    QVERIFY( spy.wait( 5000 ) );
    // Exactly once per answer.
    QTest::qWait( 100 );
    QCOMPARE( spy.count(), 1 );
    QCOMPARE( spy.first().first().toBool(), ready );
    QCOMPARE( status( page ), statusText );

    // Derived from the row: a status text is expected exactly when no list was taken.
    const bool read = statusText.isEmpty();
    QCOMPARE( page.model() != nullptr, read );
    if ( !read )
    {
        // After a failure the view must be left without a model, not with an empty one.
        QCOMPARE( tree( &page )->model(), nullptr );
    }
    else
    {
        QCOMPARE( tree( &page )->model(), page.model() );
        QCOMPARE( tree( &page )->model()->headerData( 0, Qt::Horizontal ).toString(), QStringLiteral( "Name" ) );
        QCOMPARE( tree( &page )->model()->headerData( 1, Qt::Horizontal ).toString(), QStringLiteral( "Description" ) );
        // The description column takes the width that is left over.
        QCOMPARE( tree( &page )->header()->sectionResizeMode( 1 ), QHeaderView::Stretch );
    }

    // Walks the log once, moving only forward, so the expected warnings must come in the given
    // order while others may stand between them.
    int at = 0;
    for ( const QString& w : qAsConst( warnings ) )
    {
        while ( at < s_warnings.count() && !s_warnings.at( at ).startsWith( w ) )
        {
            ++at;
        }
        // Running off the end means the prefix was not found after the previous match; the message
        // then shows the whole log.
        QVERIFY2( at < s_warnings.count(),
                  qPrintable( w + QStringLiteral( " in " ) + s_warnings.join( QLatin1Char( '\n' ) ) ) );
    }
    if ( warnings.isEmpty() )
    {
        // Success has to be silent: a row without expected warnings allows none at all.
        QCOMPARE( s_warnings, QStringList() );
    }

    // These four setups contact neither server, so there would be no request to check.
    if ( setup != "closed" && setup != "file" && setup != "missing-file" && setup != "bigfile" )
    {
        // Requests to the plain server come first, whichever server was asked first; the checks in
        // the loop do not depend on the order.
        const QList< GroupServer::Request > requests = server.requests() + tlsServer.requests();
        QVERIFY( !requests.isEmpty() );
        for ( const auto& request : requests )
        {
            QCOMPARE( request.method, QByteArray( "GET" ) );
            // The server stores header names in lower case, hence the spelling of the key.
            QCOMPARE( request.headers.value( "user-agent" ), QByteArray( "Mozilla/5.0 (compatible; Selvane)" ) );
        }
        if ( setup == "redirect" )
        {
            // One request for /old.yaml and one for its target, in that order.
            QCOMPARE( server.requests().count(), 2 );
            QCOMPARE( server.requests().at( 1 ).path, QByteArray( "/groups.yaml" ) );
        }
    }
}

// Covers a page before any list and calls readGroups() directly. The second argument says whether
// the list is trusted: the scripted list is refused with false and accepted with true.
void
tst_NetInstallPage::testNoModel()
{
    NetInstallPage page;
    QVERIFY( page.selectedPackages().isEmpty() );
    // Compared as a whole list, so asking for packages without a model logs this one warning and
    // nothing else.
    QCOMPARE( s_warnings, QStringList { QStringLiteral( "WARNING: no netinstall groups are available." ) } );

    // A refused list leaves an earlier one in place.
    QVERIFY( page.readGroups( s_list, false ) );
    PackageModel* first = page.model();
    QVERIFY( !page.readGroups( s_scripted, false ) );
    // Trust does not help text that cannot be parsed: the bracket is never closed.
    QVERIFY( !page.readGroups( "- [", true ) );
    // The same object, not an equal one: a refused list must not replace the model that the view
    // and the user's choices hang on.
    QCOMPARE( page.model(), first );
    QVERIFY( page.readGroups( s_scripted, true ) );
}

void
tst_NetInstallPage::testDownloadStopped()
{
    // No size announced: the download is stopped once the limit is reached, not at the end.
    SelvaneTest::FloodServer server( 200, qint64( 64 ) << 20, ' ', false );
    QVERIFY( server.isListening() );
    NetInstallPage page;
    // Generous, so that reaching the size limit ends the download and not the clock.
    page.setRequestTimeout( 20000 );
    QSignalSpy spy( &page, &NetInstallPage::checkReady );
    page.loadGroupList( server.url( QStringLiteral( "/groups.yaml" ) ).toString() );
    QVERIFY( spy.wait( 20000 ) );
    // The page is not required unless told so, and therefore stays ready although the data was
    // refused.
    QCOMPARE( spy.first().first().toBool(), true );
    QCOMPARE( status( page ), s_invalid );
    QVERIFY( !page.model() );
    QVERIFY( s_warnings.contains(
        QStringLiteral( "WARNING: netinstall groups data is larger than 4194304 bytes; the download was stopped." ) ) );
    // Bytes already in socket buffers count as sent, so the bound is not the 4 MiB limit itself
    // but 32 MiB, half of the amount given to the server. Reading to the end before refusing would
    // go past it.
    QVERIFY2( server.sent() < ( qint64( 32 ) << 20 ), qPrintable( QString::number( server.sent() ) ) );
}

void
tst_NetInstallPage::testParsedOffThread()
{
    // The list is parsed where its warnings are logged: not on the interface thread.
    GroupServer server;
    QVERIFY( server.isListening() );
    // A map is used because reading it logs a warning, and the thread of that warning shows where
    // the work was done.
    server.serve( "/map.yaml", 200, "name: Office\npackages: [ a ]\n" );
    NetInstallPage page;
    QSignalSpy spy( &page, &NetInstallPage::checkReady );
    page.loadGroupList( server.url( "/map.yaml" ).toString() );
    QVERIFY( spy.wait( 5000 ) );
    // An exact match, unlike the prefixes in testFetch(), as the index is needed to find the
    // thread.
    const int at = s_warnings.indexOf( QStringLiteral( "WARNING: netinstall groups data does not form a sequence." ) );
    QVERIFY2( at >= 0, qPrintable( s_warnings.join( QLatin1Char( '\n' ) ) ) );
    // The test body runs on the interface thread, so any other thread will do.
    QVERIFY( s_warningThreads.at( at ) != QThread::currentThread() );
    QCOMPARE( status( page ), s_invalid );

    // A page gone before its list is parsed takes no harm.
    server.serve( "/groups.yaml", 200, s_list );
    // Held by pointer so that the page can be destroyed in the middle of its fetch.
    auto gone = std::make_unique< NetInstallPage >();
    QSignalSpy goneSpy( gone.get(), &NetInstallPage::checkReady );
    gone->loadGroupList( server.url( "/groups.yaml" ).toString() );
    // The count includes the earlier request for /map.yaml, so 2 means the server has read this
    // page's request.
    QTRY_COMPARE( server.requests().count(), 2 );
    gone.reset();
    // Keeps the event loop running, so a reply or a parsed list that arrives late is delivered
    // while the page no longer exists.
    QTest::qWait( 200 );
}

// Loads the built plugin as the application would and checks the state of a step that has no
// configuration yet.
void
tst_NetInstallPage::testFactory()
{
    QPluginLoader loader( QStringLiteral( SELVANE_PLUGIN_FILE ) );
    // Null both when the library fails to load and when it has no such factory; the loader's error
    // text is shown in either case.
    auto* factory = qobject_cast< Selvane::PluginFactory* >( loader.instance() );
    QVERIFY2( factory, qPrintable( loader.errorString() ) );
    std::unique_ptr< Selvane::ViewStep > step( factory->create< Selvane::ViewStep >() );
    QVERIFY( step );
    QCOMPARE( step->metaObject()->className(), "NetInstallViewStep" );
    QCOMPARE( step->prettyName(), QStringLiteral( "Package selection" ) );
    QCOMPARE( step->prettyStatus(), QString() );
    QVERIFY( step->jobs().isEmpty() );
    // Without a list the user cannot go on, but can still go back.
    QVERIFY( !step->isNextEnabled() );
    QVERIFY( step->isBackEnabled() && step->isAtBeginning() && step->isAtEnd() );
}

// Reads the configuration and the list of the build itself, so a mistake in either file fails
// here.
void
tst_NetInstallPage::testExampleConfiguration()
{
    bool ok = false;
    const QVariantMap conf = SelvaneUtils::loadYaml( QStringLiteral( SELVANE_NETINSTALL_CONF ), &ok );
    QVERIFY( ok );
    NetInstallViewStep step;
    // Watches from before the configuration is set, since that is what starts the load.
    QSignalSpy spy( &step, &Selvane::ViewStep::nextStatusChanged );
    step.setConfigurationMap( conf );
    QVERIFY( spy.wait( 5000 ) );
    // The shipped list, with its script, read from the file the built configuration names.
    QVERIFY( step.isNextEnabled() );
    auto* page = qobject_cast< NetInstallPage* >( step.widget() );
    QVERIFY( page->model() );
    QVERIFY( page->model()->hasScripts() );
    // A silent log also shows that the scripts raised no objection for a list read from a file.
    QCOMPARE( s_warnings, QStringList() );
}

void
tst_NetInstallPage::testConfiguration_data()
{
    // In the last row no fetch is started, so "required" plays no part and Next stays disabled.
    QTest::addColumn< bool >( "withUrl" );
    QTest::addColumn< bool >( "required" );
    QTest::addColumn< bool >( "nextEnabled" );

    QTest::newRow( "unreachable, not required" ) << true << false << true;
    QTest::newRow( "unreachable, required" ) << true << true << false;
    QTest::newRow( "no address" ) << false << false << false;
}

void
tst_NetInstallPage::testConfiguration()
{
    QFETCH( bool, withUrl );
    QFETCH( bool, required );
    QFETCH( bool, nextEnabled );

    // Refused at once, so the rows with an address settle quickly.
    const QString url = QStringLiteral( "http://127.0.0.1:%1/groups.yaml" ).arg( closedPort() );
    QVariantMap config { { QStringLiteral( "required" ), required } };
    if ( withUrl )
    {
        config.insert( QStringLiteral( "groupsUrl" ), url );
    }
    NetInstallViewStep step;
    QSignalSpy spy( &step, &Selvane::ViewStep::nextStatusChanged );
    step.setConfigurationMap( config );
    // Until an answer arrives Next is disabled, whatever "required" says.
    QVERIFY( !step.isNextEnabled() );
    // The address is stored as soon as the configuration is set, before the fetch ends; without
    // one the key is missing and value() gives an invalid QVariant.
    QCOMPARE( m_queue->globalStorage()->value( Selvane::GSKeys::groupsUrl() ), withUrl ? QVariant( url ) : QVariant() );

    if ( withUrl )
    {
        QVERIFY( spy.wait( 5000 ) );
        QCOMPARE( spy.first().first().toBool(), nextEnabled );
    }
    else
    {
        // Nothing was loaded, so silence is the expected result and the time-out is the success.
        QVERIFY( !spy.wait( 300 ) );
    }
    QCOMPARE( step.isNextEnabled(), nextEnabled );

    // Leaving without a list writes nothing.
    step.onLeave();
    QVERIFY( !m_queue->globalStorage()->contains( Selvane::GSKeys::packageOperations() ) );
}

// Reads the list at once, without a network or a wait, and returns null when the page refuses it;
// callers check for that before they use the step.
std::unique_ptr< NetInstallViewStep >
tst_NetInstallPage::stepWithList( const QByteArray& yaml )
{
    auto step = std::make_unique< NetInstallViewStep >();
    auto* page = qobject_cast< NetInstallPage* >( step->widget() );
    if ( !page || !page->readGroups( yaml, true ) )
    {
        return nullptr;
    }
    return step;
}

void
tst_NetInstallPage::testOperations_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    // An invalid QVariant means that the key must not be written at all.
    QTest::addColumn< QVariant >( "expected" );

    // A package with one script is stored with both script keys, the missing one as an empty
    // string.
    const QString empty;
    // The critical package a goes to "install"; b and c go to "try_install", b as a plain name and
    // c as a map because it has a script.
    QTest::newRow( "critical, plain and scripted" )
        << QByteArray( "- name: G\n  selected: true\n  packages:\n"
                       "    - { name: a, critical: true }\n    - b\n    - { name: c, post-install: \"echo c\" }\n" )
        << QVariant( QVariantList {
               QVariantMap { { QStringLiteral( "install" ), QVariantList { QStringLiteral( "a" ) } } },
               QVariantMap { { QStringLiteral( "try_install" ),
                               QVariantList { QStringLiteral( "b" ),
                                              QVariantMap { { QStringLiteral( "pre-script" ), empty },
                                                            { QStringLiteral( "package" ), QStringLiteral( "c" ) },
                                                            { QStringLiteral( "post-script" ),
                                                              QStringLiteral( "echo c" ) } } } } } } );
    // No critical package, so there is no "install" entry, not even an empty one.
    QTest::newRow( "only non-critical" ) << QByteArray( "- name: G\n  selected: true\n  packages: [ b, d ]\n" )
                                         << QVariant( QVariantList { QVariantMap {
                                                { QStringLiteral( "try_install" ),
                                                  QVariantList { QStringLiteral( "b" ), QStringLiteral( "d" ) } } } } );
    // The group is not selected and its package starts in the same state, so nothing is chosen.
    QTest::newRow( "nothing chosen: no key" ) << QByteArray( "- name: G\n  packages: [ b ]\n" ) << QVariant();
}

void
tst_NetInstallPage::testOperations()
{
    QFETCH( QByteArray, yaml );
    QFETCH( QVariant, expected );

    auto step = stepWithList( yaml );
    QVERIFY( step );
    step->onLeave();
    // Tells a missing key from one stored with an invalid value, which the comparison below could
    // not.
    QCOMPARE( m_queue->globalStorage()->contains( Selvane::GSKeys::packageOperations() ), expected.isValid() );
    QCOMPARE( operations(), expected );
}

// Follows a user who leaves the page, comes back, clears the choice and leaves again, then checks
// that only the step's own value is ever removed.
void
tst_NetInstallPage::testClearingRemovesOperations()
{
    auto step = stepWithList( s_list );
    QVERIFY( step );
    auto* model = qobject_cast< NetInstallPage* >( step->widget() )->model();
    // Row 0 is the Office group; ticking it selects its single package.
    const QModelIndex office = model->index( 0, 0 );

    QVERIFY( model->setData( office, Qt::Checked, Qt::CheckStateRole ) );
    step->onLeave();
    QCOMPARE( operations(),
              QVariant( QVariantList { QVariantMap {
                  { QStringLiteral( "try_install" ), QVariantList { QStringLiteral( "libreoffice-writer" ) } } } } ) );

    // Back on the page, every choice cleared: the earlier choice must not be installed.
    QVERIFY( model->setData( office, Qt::Unchecked, Qt::CheckStateRole ) );
    step->onLeave();
    QVERIFY( !m_queue->globalStorage()->contains( Selvane::GSKeys::packageOperations() ) );

    // A value this step never wrote is left alone.
    m_queue->globalStorage()->insert( Selvane::GSKeys::packageOperations(), QStringLiteral( "someone else's" ) );
    // Still nothing chosen, as in the call before, but this time the value in storage is not the
    // step's own.
    step->onLeave();
    QCOMPARE( operations(), QVariant( QStringLiteral( "someone else's" ) ) );
}

void
tst_NetInstallPage::testScreenshot()
{
    // Taken when asked for, under a real display server: SELVANE_TEST_SCREENSHOT_DIR=/tmp xvfb-run ... -platform xcb
    const QString dir = qEnvironmentVariable( "SELVANE_TEST_SCREENSHOT_DIR" );
    if ( dir.isEmpty() )
    {
        // Skipped, not failed, so ordinary runs need no display.
        QSKIP( "SELVANE_TEST_SCREENSHOT_DIR is not set" );
    }
    NetInstallViewStep step;
    QSignalSpy spy( &step, &Selvane::ViewStep::nextStatusChanged );
    step.setConfigurationMap( { { QStringLiteral( "groupsUrl" ),
                                  QUrl::fromLocalFile( QStringLiteral( SELVANE_NETINSTALL_EXAMPLE ) ).toString() } } );
    QVERIFY( spy.wait( 5000 ) );
    QWidget* page = step.widget();
    page->resize( 800, 520 );
    page->show();
    // The window must be on screen before it is grabbed, or the picture may lack content not yet
    // laid out or painted.
    QVERIFY( QTest::qWaitForWindowExposed( page ) );
    tree( page )->expandAll();
    // Gives the expanded tree time to be laid out and repainted.
    QTest::qWait( 200 );
    QVERIFY( page->grab().save( dir + QStringLiteral( "/netinstall-page.png" ) ) );

    // A second picture shows the page after a failed fetch, with its status text.
    NetInstallPage failed;
    failed.setRequestTimeout( 200 );
    QSignalSpy failedSpy( &failed, &NetInstallPage::checkReady );
    failed.loadGroupList( QStringLiteral( "http://127.0.0.1:%1/groups.yaml" ).arg( closedPort() ) );
    QVERIFY( failedSpy.wait( 5000 ) );
    failed.resize( 800, 520 );
    failed.show();
    QVERIFY( QTest::qWaitForWindowExposed( &failed ) );
    QVERIFY( failed.grab().save( dir + QStringLiteral( "/netinstall-failed.png" ) ) );
}

// Provides main() with an application object, which the widgets need before they can be created.
QTEST_MAIN( tst_NetInstallPage )

#include "tst_netinstallpage.moc"
