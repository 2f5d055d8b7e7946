/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "localefixture.h"
#include "localepage.h"
#include "localeviewstep.h"
#include "settimezonejob.h"

#include "globalstoragekeys.h"
#include "modulesystem/pluginfactory.h"
#include "testsupport/jobfixture.h"

#include "utils/variant.h"

#include <QComboBox>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

namespace
{
/* An HTTP server on 127.0.0.1 that answers every request with one body. */
class GeoIPServer : public QObject
{
public:
    explicit GeoIPServer( const QByteArray& body )
        : m_body( body )
    {
        // Connections are accepted in the test's own thread, so the server answers only while an
        // event loop runs, as it does inside waitForPage().
        connect( &m_server, &QTcpServer::newConnection, this, &GeoIPServer::accept );
    }

    // Port 0 lets the system pick a free port, so test runs side by side do not collide.
    bool listen() { return m_server.listen( QHostAddress::LocalHost, 0 ); }
    // Valid only after listen() has succeeded, since the port is not known before.
    QString url() const { return QStringLiteral( "http://127.0.0.1:%1/json" ).arg( m_server.serverPort() ); }
    int requests() const { return m_requests; }

private:
    void accept()
    {
        // One signal may stand for several waiting connections, so the queue is emptied; a null
        // pointer ends the loop.
        while ( QTcpSocket* socket = m_server.nextPendingConnection() )
        {
            // The socket becomes a child of this object and is deleted with it at the latest.
            socket->setParent( this );
            connect( socket,
                     &QTcpSocket::readyRead,
                     this,
                     [ this, socket ]
                     {
                         // A request may arrive in pieces, each with its own signal. The answer
                         // waits for the empty line that ends the header, and until then the
                         // pieces are collected.
                         m_buffer += socket->readAll();
                         if ( !m_buffer.contains( "\r\n\r\n" ) )
                         {
                             return;
                         }
                         // Emptied so that the next request starts afresh; a request is counted
                         // once its header is complete.
                         m_buffer.clear();
                         ++m_requests;
                         // The length is taken from the body itself, so replies that are no text
                         // work as well. For {"time_zone":"Europe/Berlin"} it is 29.
                         socket->write( "HTTP/1.0 200 OK\r\nContent-Type: application/json\r\nContent-Length: "
                                        + QByteArray::number( m_body.size() ) + "\r\nConnection: close\r\n\r\n"
                                        + m_body );
                         // Closes only after the pending bytes were written, so the reply is not
                         // cut short.
                         socket->disconnectFromHost();
                     } );
        }
    }

    QTcpServer m_server;
    QByteArray m_body;
    // One buffer serves all connections, so requests are expected one after another and not
    // interleaved.
    QByteArray m_buffer;
    int m_requests = 0;
};

// The configured zone is Asia/Tokyo and the servers' good replies say Europe/Berlin, so the start
// zone tells whether the lookup was used or the configuration kept.
QVariantMap
geoipConfig( const QString& url, const QString& style = QStringLiteral( "json" ) )
{
    return QVariantMap { { QStringLiteral( "region" ), QStringLiteral( "Asia" ) },
                         { QStringLiteral( "zone" ), QStringLiteral( "Tokyo" ) },
                         { QStringLiteral( "geoip" ),
                           QVariantMap { { QStringLiteral( "url" ), url }, { QStringLiteral( "style" ), style } } } };
}

// Reads the lists of the page, so the step's page has to be set up before this is called.
QString
startZone( const LocaleViewStep& step )
{
    return step.page()->regionCombo()->currentData().toString() + QLatin1Char( '/' )
        + step.page()->zoneCombo()->currentData().toString();
}

// Runs the event loop until the page is there, or returns false after ms milliseconds. The spy
// sees only signals emitted after it was made; for a step that is already set up it would wait in
// vain, hence the check before it.
bool
waitForPage( LocaleViewStep& step, int ms = 20000 )
{
    QSignalSpy setUp( &step, &LocaleViewStep::pageSetUp );
    return step.isPageSetUp() || setUp.wait( ms );
}
}  // namespace

// The tests declare the step after the fixture and the server it uses, so the step is destroyed
// before them.
class tst_LocaleViewStep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testConfiguration_data();
    void testConfiguration();
    void testPlugin();
    void testWithoutGeoIP();
    void testUnknownZone_data();
    void testUnknownZone();
    void testGeoIP_data();
    void testGeoIP();
    void testInternetArrivesLate();
    void testNoInternetKey();
    void testUnknownStyle();
    void testLeave();
};

void
tst_LocaleViewStep::testConfiguration_data()
{
    // url and style are what Config reports after reading the map, not what the YAML says;
    // deprecated tells whether the warning about the old keys must appear.
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< QString >( "start" );
    QTest::addColumn< QString >( "url" );
    QTest::addColumn< QString >( "style" );
    QTest::addColumn< bool >( "deprecated" );

    QTest::newRow( "empty" ) << QByteArray( "{}" ) << QStringLiteral( "America/New_York" ) << QString() << QString()
                             << false;
    // A region without a zone does not make a start location, so the result is the same as with an
    // empty configuration.
    QTest::newRow( "region only" ) << QByteArray( "region: Europe\n" ) << QStringLiteral( "America/New_York" )
                                   << QString() << QString() << false;
    QTest::newRow( "both" ) << QByteArray( "region: Europe\nzone: Berlin\n" ) << QStringLiteral( "Europe/Berlin" )
                            << QString() << QString() << false;
    // Both forms are given. The map is used unchanged, and geoipUrl is neither read into the
    // result nor warned about.
    QTest::newRow( "geoip map wins" ) << QByteArray(
        "geoip: { url: 'http://127.0.0.1:1/x', style: xml, selector: TZ }\n"
        "geoipUrl: 'http://127.0.0.1:2'\n" )
                                      << QStringLiteral( "America/New_York" )
                                      << QStringLiteral( "http://127.0.0.1:1/x" ) << QStringLiteral( "xml" ) << false;
    QTest::newRow( "legacy" ) << QByteArray( "geoipUrl: 'http://127.0.0.1:2/lookup'\n" )
                              << QStringLiteral( "America/New_York" )
                              << QStringLiteral( "http://127.0.0.1:2/lookup/json/" ) << QStringLiteral( "json" )
                              << true;
    // Naming the style legacy must give the same result as leaving it out.
    QTest::newRow( "legacy named" ) << QByteArray( "geoipUrl: 'http://127.0.0.1:2/lookup'\ngeoipStyle: legacy\n" )
                                    << QStringLiteral( "America/New_York" )
                                    << QStringLiteral( "http://127.0.0.1:2/lookup/json/" ) << QStringLiteral( "json" )
                                    << true;
    // With any other old style the address would need no completion of this kind; for xml it stays
    // as written, but the warning still comes.
    QTest::newRow( "legacy xml" ) << QByteArray( "geoipUrl: 'http://127.0.0.1:2/lookup'\ngeoipStyle: xml\n" )
                                  << QStringLiteral( "America/New_York" )
                                  << QStringLiteral( "http://127.0.0.1:2/lookup" ) << QStringLiteral( "xml" ) << true;
}

void
tst_LocaleViewStep::testConfiguration()
{
    QFETCH( QByteArray, yaml );
    QFETCH( QString, start );
    QFETCH( QString, url );
    QFETCH( QString, style );
    QFETCH( bool, deprecated );

    Config config;
    // Only for the rows with old keys: QTest fails a test whose announced message does not arrive.
    if ( deprecated )
    {
        QTest::ignoreMessage(
            QtWarningMsg, QRegularExpression( QStringLiteral( "Legacy-style GeoIP configuration is deprecated" ) ) );
    }
    // The rows are YAML text and not ready-made maps, so the value types are those that the parser
    // produces.
    config.setConfigurationMap( SelvaneTest::configurationMap( yaml ) );
    QCOMPARE( config.startLocation().region() + QLatin1Char( '/' ) + config.startLocation().zone(), start );
    QCOMPARE( config.geoipUrl(), url );
    QCOMPARE( config.geoipStyle(), style );
    // No row sets this key, so the default must show in each of them.
    QCOMPARE( config.localeGenPath(), QStringLiteral( "/etc/locale.gen" ) );
    // Unless configured off, the running system follows the chosen zone.
    QVERIFY( config.adjustLiveTimezone() );
}

void
tst_LocaleViewStep::testPlugin()
{
    LocaleFixture run;
    QVERIFY( run.isValid() );
    QPluginLoader loader( QStringLiteral( SELVANE_PLUGIN_FILE ) );
    // instance() returns null when loading fails, and the cast passes that on, so the next line
    // reports the loader's own error text.
    auto* factory = qobject_cast< Selvane::PluginFactory* >( loader.instance() );
    QVERIFY2( factory, qPrintable( loader.errorString() ) );
    QObject* step = factory->create< Selvane::ViewStep >();
    // The plug-in carries its own copy of the class: compare by name.
    QVERIFY( step );
    QCOMPARE( step->metaObject()->className(), "LocaleViewStep" );
    QCOMPARE( qobject_cast< Selvane::ViewStep* >( step )->prettyName(), QStringLiteral( "Location" ) );
    // The step was created without a parent, so the test deletes it, while the fixture is still
    // there.
    delete step;
}

void
tst_LocaleViewStep::testWithoutGeoIP()
{
    LocaleFixture run;
    QVERIFY( run.isValid() );
    LocaleViewStep step;
    // Set up before the configuration is given, so that no early signal is missed.
    QSignalSpy next( &step, &Selvane::ViewStep::nextStatusChanged );
    step.setConfigurationMap( { { QStringLiteral( "region" ), QStringLiteral( "Europe" ) },
                                { QStringLiteral( "zone" ), QStringLiteral( "Berlin" ) } } );
    // Even without a lookup the page is not set up within setConfigurationMap(). Until it is, the
    // user cannot go on, and status and jobs are empty instead of failing on the absent page.
    QVERIFY( !step.isNextEnabled() );
    QVERIFY( step.prettyStatus().isEmpty() );
    QVERIFY( step.jobs().isEmpty() );

    QVERIFY( waitForPage( step ) );
    QVERIFY( step.isNextEnabled() );
    // Exactly one signal, and it says true: the step does not announce again that it is disabled.
    QCOMPARE( next.count(), 1 );
    QCOMPARE( next.first().first().toBool(), true );
    QCOMPARE( startZone( step ), QStringLiteral( "Europe/Berlin" ) );
    QCOMPARE( step.page()->parentWidget(), step.widget() );
    // Not configured off: the running system follows the zone (the stand-in timedatectl records it).
    QTRY_VERIFY( !run.timedatectlCalls().isEmpty() );
    // The last call counts, since others may come before it while the lists are filled. The list
    // must not be empty for last(), which the wait above ensures.
    QTRY_COMPARE( run.timedatectlCalls().last(),
                  ( QStringList { QStringLiteral( "set-timezone" ), QStringLiteral( "Europe/Berlin" ) } ) );
}

void
tst_LocaleViewStep::testUnknownZone_data()
{
    QTest::addColumn< QString >( "region" );
    QTest::addColumn< QString >( "zone" );

    QTest::newRow( "no such zone" ) << QStringLiteral( "Europe" ) << QStringLiteral( "Atlantis" );
    // A region made of path parts has to be treated like any other name that the table does not
    // know.
    QTest::newRow( "a path" ) << QStringLiteral( "../../../etc" ) << QStringLiteral( "passwd" );
}

void
tst_LocaleViewStep::testUnknownZone()
{
    QFETCH( QString, region );
    QFETCH( QString, zone );

    LocaleFixture run;
    QVERIFY( run.isValid() );
    LocaleViewStep step;
    {
        // The source names the configuration file only within this block. The warning expected
        // below comes later, while the page is set up, and must still name locale.conf, so the
        // step has to remember it from here.
        SelvaneUtils::ConfigurationSource source( QStringLiteral( "locale.conf" ) );
        step.setConfigurationMap( { { QStringLiteral( "region" ), region },
                                    { QStringLiteral( "zone" ), zone },
                                    { QStringLiteral( "adjustLiveTimezone" ), false } } );
    }
    // Region and zone are put in first and the whole text is escaped afterwards, so the dots of
    // "../../../etc" match only dots. For the first row the text contains "Europe/Atlantis is no
    // zone of the time-zone table".
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QRegularExpression::escape(
                              QStringLiteral( "Configuration locale.conf keys region and zone: %1/%2 is no zone of the "
                                              "time-zone table - using America/New_York" )
                                  .arg( region, zone ) ) ) );
    QVERIFY( waitForPage( step ) );
    QCOMPARE( startZone( step ), QStringLiteral( "America/New_York" ) );
}

void
tst_LocaleViewStep::testGeoIP_data()
{
    // requests is checked beside the start zone, because Asia/Tokyo alone does not tell a failed
    // lookup from one that was never made.
    QTest::addColumn< QByteArray >( "reply" );
    QTest::addColumn< bool >( "hasInternet" );
    QTest::addColumn< QString >( "start" );
    QTest::addColumn< int >( "requests" );

    const QByteArray berlin = R"({"country_code":"DE","time_zone":"Europe/Berlin"})";
    QTest::newRow( "Berlin" ) << berlin << true << QStringLiteral( "Europe/Berlin" ) << 1;
    // The server would answer with Berlin, so zero requests and Tokyo show that the step did not
    // even ask.
    QTest::newRow( "no internet" ) << berlin << false << QStringLiteral( "Asia/Tokyo" ) << 0;
    // A failed lookup keeps the configured zone.
    QTest::newRow( "garbage" ) << QByteArray( "\x01\x02<<not json at all>>" ) << true << QStringLiteral( "Asia/Tokyo" )
                               << 1;
    // The reply is well formed, but its zone is not in the table; that counts as a failed lookup
    // too.
    QTest::newRow( "unknown zone" ) << QByteArray( R"({"time_zone":"Atlantis/Capital"})" ) << true
                                    << QStringLiteral( "Asia/Tokyo" ) << 1;
}

void
tst_LocaleViewStep::testGeoIP()
{
    QFETCH( QByteArray, reply );
    QFETCH( bool, hasInternet );
    QFETCH( QString, start );
    QFETCH( int, requests );

    LocaleFixture run;
    QVERIFY( run.isValid() );
    GeoIPServer server( reply );
    QVERIFY( server.listen() );
    // The key is there before the step starts, so the step need not wait for it.
    run.globalStorage()->insert( Selvane::GSKeys::hasInternet(), hasInternet );

    // True for the rows in which a lookup is made and fails: Berlin is ruled out by its start
    // zone, "no internet" by its zero requests.
    if ( start != QLatin1String( "Europe/Berlin" ) && requests )
    {
        // Only the garbage row begins with this byte. It fails in the parser already, which adds a
        // warning of its own to the one about the lookup.
        if ( reply.startsWith( '\x01' ) )
        {
            QTest::ignoreMessage( QtWarningMsg, "WARNING: Invalid YAML data for GeoIPJSON" );
        }
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "GeoIP lookup at .* failed" ) ) );
    }
    LocaleViewStep step;
    // The address is taken after listen(), when the port is known.
    step.setConfigurationMap( geoipConfig( server.url() ) );
    QVERIFY( waitForPage( step ) );
    QCOMPARE( server.requests(), requests );
    QCOMPARE( startZone( step ), start );
}

void
tst_LocaleViewStep::testInternetArrivesLate()
{
    LocaleFixture run;
    QVERIFY( run.isValid() );
    GeoIPServer server( R"({"time_zone":"Europe/Berlin"})" );
    QVERIFY( server.listen() );

    LocaleViewStep step;
    step.setConfigurationMap( geoipConfig( server.url() ) );
    // The step waits for the internet check rather than giving up at once.
    bool setUpBeforeKey = true;
    // The key arrives 2.5 seconds late, from within the event loop of waitForPage(). The state is
    // noted before the insert and checked outside, because QVERIFY in the lambda would only leave
    // the lambda. The flag starts as true, so a timer that never fired fails the test as well.
    QTimer::singleShot( 2500,
                        [ &run, &step, &setUpBeforeKey ]
                        {
                            setUpBeforeKey = step.isPageSetUp();
                            run.globalStorage()->insert( Selvane::GSKeys::hasInternet(), true );
                        } );
    QVERIFY( waitForPage( step ) );
    QVERIFY( !setUpBeforeKey );
    QCOMPARE( server.requests(), 1 );
    QCOMPARE( startZone( step ), QStringLiteral( "Europe/Berlin" ) );
}

void
tst_LocaleViewStep::testNoInternetKey()
{
    // Nobody says whether there is a network: after the polls, no lookup.
    LocaleFixture run;
    QVERIFY( run.isValid() );
    GeoIPServer server( R"({"time_zone":"Europe/Berlin"})" );
    QVERIFY( server.listen() );

    LocaleViewStep step;
    step.setConfigurationMap( geoipConfig( server.url() ) );
    // The key is never inserted, so the step must stop polling by itself within these 15 seconds.
    QVERIFY( waitForPage( step, 15000 ) );
    QCOMPARE( server.requests(), 0 );
    QCOMPARE( startZone( step ), QStringLiteral( "Asia/Tokyo" ) );
}

void
tst_LocaleViewStep::testUnknownStyle()
{
    LocaleFixture run;
    QVERIFY( run.isValid() );
    GeoIPServer server( R"({"time_zone":"Europe/Berlin"})" );
    QVERIFY( server.listen() );
    // The network is reported as present, so a missing request can only be due to the style.
    run.globalStorage()->insert( Selvane::GSKeys::hasInternet(), true );

    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "GeoIP Style .*yaml.* is not recognized" ) ) );
    LocaleViewStep step;
    step.setConfigurationMap( geoipConfig( server.url(), QStringLiteral( "yaml" ) ) );
    QVERIFY( waitForPage( step ) );
    // The reply would be valid JSON, but an unknown style must not be taken for json: no request
    // goes out and the configured zone stays.
    QCOMPARE( server.requests(), 0 );
    QCOMPARE( startZone( step ), QStringLiteral( "Asia/Tokyo" ) );
}

void
tst_LocaleViewStep::testLeave()
{
    LocaleFixture run;
    QVERIFY( run.isValid() );
    LocaleViewStep step;
    step.setConfigurationMap( { { QStringLiteral( "region" ), QStringLiteral( "Europe" ) },
                                { QStringLiteral( "zone" ), QStringLiteral( "Berlin" ) } } );
    QVERIFY( waitForPage( step ) );
    step.onActivate();

    // The first leave happens with Berlin, the second with Paris. Leaving again must replace the
    // earlier job and not add to it, hence one job with Paris below.
    step.onLeave();
    auto* page = step.page();
    page->regionCombo()->setCurrentIndex( page->regionCombo()->findData( QStringLiteral( "Europe" ) ) );
    page->zoneCombo()->setCurrentIndex( page->zoneCombo()->findData( QStringLiteral( "Paris" ) ) );
    step.onLeave();

    const auto jobs = step.jobs();
    QCOMPARE( jobs.size(), 1 );
    QCOMPARE( qobject_cast< SetTimezoneJob* >( jobs.first().data() )->zone(), QStringLiteral( "Paris" ) );
    QVERIFY( step.prettyStatus().startsWith( QStringLiteral( "Set timezone to Europe/Paris.<br/>" ) ) );

    // Leaving the step puts the locale settings into global storage. The French formats belong to
    // Paris, so the map comes from the second leave.
    const QVariantMap localeConf = run.globalStorage()->value( Selvane::GSKeys::localeConf() ).toMap();
    QCOMPARE( localeConf.size(), 10 );
    QCOMPARE( localeConf.value( QStringLiteral( "LC_TIME" ) ).toString(), QStringLiteral( "fr_FR.UTF-8" ) );
    // Each value is read back as a QVariant, so its type is checked too: a plain QString.
    QCOMPARE( localeConf.value( QStringLiteral( "LANG" ) ).userType(), int( QMetaType::QString ) );
}

// QTEST_MAIN also provides the event loop support that the timers, sockets and widgets here depend
// on.
QTEST_MAIN( tst_LocaleViewStep )

#include "tst_localeviewstep.moc"
