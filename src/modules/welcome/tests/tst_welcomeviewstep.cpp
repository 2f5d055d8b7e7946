/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "generalrequirements.h"
#include "welcomefixture.h"
#include "welcomepage.h"
#include "welcomeviewstep.h"

#include "globalstorage.h"
#include "locale/labelmodel.h"
#include "modulesystem/pluginfactory.h"

#include <QComboBox>
#include <QLabel>
#include <QPluginLoader>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

// Drives a WelcomeViewStep from outside: it hands over configuration maps, emits the manager's
// signal and reads back the step's state and the widgets on its page. A local HTTP server started
// once for the whole run answers the country lookups, while the fixture is made anew around each
// test. Expected log messages are registered before the call that causes them, and a message that
// never comes fails the test. The lookup ends through the event loop, so the tests that involve it
// have to wait before they judge the result.
class tst_WelcomeViewStep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void testFactory();
    void testEmptyConfiguration();
    void testRequirementsNotAMap();
    void testRequirementsHandedOn();
    void testNextFollowsVerdict_data();
    void testNextFollowsVerdict();
    void testGeoIP_data();
    void testGeoIP();
    void testUnusableStyle();
    void testLanguageIcon_data();
    void testLanguageIcon();

private:
    // Reads the selected language from the page itself, since that is where a finished country
    // lookup shows its effect.
    int currentRow( WelcomeViewStep& step ) const
    {
        return step.widget()->findChild< QComboBox* >( QStringLiteral( "languageWidget" ) )->currentIndex();
    }
    void setRow( WelcomeViewStep& step, int row ) const
    {
        step.widget()->findChild< QComboBox* >( QStringLiteral( "languageWidget" ) )->setCurrentIndex( row );
    }

    // Made in init() and released in cleanup(), so no test sees the fixture of another.
    std::unique_ptr< WelcomeFixture > m_fixture;
    // Lives from initTestCase() to the end of the run. Its request count therefore adds up over
    // the tests, and a test has to compare it with an earlier reading.
    std::unique_ptr< HttpServer > m_server;
    // Row of "en" in the language list, and -1 until initTestCase() has looked it up.
    int m_english = -1;
};

void
tst_WelcomeViewStep::initTestCase()
{
    m_server = std::make_unique< HttpServer >();
    QVERIFY( m_server->listen() );
    // Each path stands for one answer that testGeoIP_data refers to. The path /missing used there
    // is deliberately without a reply here, which gives the failed lookup.
    m_server->setReply( "/de", "200 OK", R"({"country_code":"DE"})" );
    m_server->setReply( "/mx", "200 OK", R"({"country_code":"MX"})" );
    m_server->setReply( "/at", "200 OK", R"({"country_code":"AT"})" );
    m_server->setReply( "/zz", "200 OK", R"({"country_code":"ZZ"})" );
    m_server->setReply( "/vn", "200 OK", R"({"country_code":"VN"})" );
    m_server->setReply( "/long", "200 OK", R"({"country_code":"DEU"})" );
    m_server->setReply( "/xml", "200 OK", "<Response><CountryCode>NL</CountryCode></Response>" );
    m_english = SelvaneUtils::Locale::availableTranslationCodes().indexOf( QStringLiteral( "en" ) );
}

// Qt Test calls this before each row of a data table too, so the eight rows of testGeoIP get eight
// fixtures.
void
tst_WelcomeViewStep::init()
{
    m_fixture = std::make_unique< WelcomeFixture >();
    QVERIFY( m_fixture->isValid() );
}

// Runs after the test function has returned, so a step local to the test is destroyed before the
// fixture.
void
tst_WelcomeViewStep::cleanup()
{
    m_fixture.reset();
}

void
tst_WelcomeViewStep::testFactory()
{
    QPluginLoader loader( QStringLiteral( SELVANE_PLUGIN_FILE ) );
    // instance() loads the library and returns null if that fails. The cast passes null on, so the
    // check below covers both a library that does not load and one with another root object, and
    // prints the loader's reason.
    auto* factory = qobject_cast< Selvane::PluginFactory* >( loader.instance() );
    QVERIFY2( factory, qPrintable( loader.errorString() ) );
    // The caller owns what the factory creates. The step is declared after the loader, so it is
    // destroyed first.
    std::unique_ptr< Selvane::ViewStep > step( factory->create< Selvane::ViewStep >() );
    QVERIFY( step );
    QCOMPARE( step->metaObject()->className(), "WelcomeViewStep" );
}

void
tst_WelcomeViewStep::testEmptyConfiguration()
{
    WelcomeViewStep step;
    // Has to stand before the call that logs. It hides the warning and also demands it: if the
    // text never appears, the test fails.
    QTest::ignoreMessage( QtWarningMsg, "WARNING: no valid requirements map found in welcome module configuration." );
    step.setConfigurationMap( QVariantMap() );

    QCOMPARE( step.prettyName(), QStringLiteral( "Welcome" ) );
    QVERIFY( !step.isBackEnabled() );
    QVERIFY( step.isAtBeginning() );
    QVERIFY( step.isAtEnd() );
    QVERIFY( step.jobs().isEmpty() );
    // No verdict has arrived yet, so the user cannot go on, even though there is nothing to check.
    QVERIFY( !step.isNextEnabled() );
    QVERIFY( step.checkRequirements().isEmpty() );
    // A running country lookup would show up as a watcher among the step's children. Without a
    // geoip entry none may be started.
    QVERIFY( step.findChildren< QFutureWatcher< QString >* >().isEmpty() );

    step.widget()->show();
    QVERIFY( QTest::qWaitForWindowExposed( step.widget() ) );
    for ( const char* name : { "supportButton", "knownIssuesButton", "releaseNotesButton" } )
    {
        QVERIFY2( !step.widget()->findChild< QPushButton* >( QLatin1String( name ) )->isVisible(), name );
    }
    const QPixmap icon
        = step.widget()->findChild< QLabel* >( QStringLiteral( "languageIcon" ) )->pixmap( Qt::ReturnByValue );
    QCOMPARE( icon.size(), QSize( 48, 48 ) );
    // With no languageIcon entry the picture built into the module stays in place.
    QCOMPARE( icon.toImage(), QPixmap( QStringLiteral( ":/welcome/language-icon-48px.png" ) ).toImage() );
}

void
tst_WelcomeViewStep::testRequirementsNotAMap()
{
    WelcomeViewStep step;
    QTest::ignoreMessage( QtWarningMsg, "WARNING: no valid requirements map found in welcome module configuration." );
    // The key exists but holds a list instead of a map. It must be treated like a missing one:
    // same warning, and no checks set up.
    step.setConfigurationMap( { { QStringLiteral( "requirements" ), QStringList { QStringLiteral( "ram" ) } } } );
    QVERIFY( step.requirements()->checkNames().isEmpty() );
    QVERIFY( step.checkRequirements().isEmpty() );
}

void
tst_WelcomeViewStep::testRequirementsHandedOn()
{
    WelcomeViewStep step;
    // The map also holds storage and internet settings, but "check" names two entries, so two
    // results come back, in that order. Of these, "ram" is listed under "required" as well, which
    // makes it mandatory. Half a GiB is low enough for the machine running the test to meet it.
    const QVariantMap requirements { { QStringLiteral( "requiredStorage" ), 4 },
                                     { QStringLiteral( "requiredRam" ), 0.5 },
                                     { QStringLiteral( "internetCheckUrl" ), QStringLiteral( "http://127.0.0.1:9/" ) },
                                     { QStringLiteral( "check" ),
                                       QStringList { QStringLiteral( "ram" ), QStringLiteral( "root" ) } },
                                     { QStringLiteral( "required" ), QStringList { QStringLiteral( "ram" ) } } };
    step.setConfigurationMap( { { QStringLiteral( "requirements" ), requirements } } );
    QCOMPARE( step.requirements()->ramGiB(), 0.5 );
    // The storage figure is also published in the global storage, under a key that differs from
    // the configuration's.
    QCOMPARE( m_fixture->queue()->globalStorage()->value( QStringLiteral( "requiredStorageGiB" ) ), QVariant( 4.0 ) );
    const auto list = runOffThread( [ & ] { return step.checkRequirements(); } );
    QCOMPARE( list.count(), 2 );
    QCOMPARE( list[ 0 ].name, QStringLiteral( "ram" ) );
    QVERIFY( list[ 0 ].isSatisfied );
    QVERIFY( list[ 0 ].isMandatory );
}

void
tst_WelcomeViewStep::testNextFollowsVerdict_data()
{
    QTest::addColumn< bool >( "verdict" );
    QTest::newRow( "met" ) << true;
    QTest::newRow( "failed" ) << false;
}

// The step is never configured here, so it must have connected itself to the manager's signal when
// it was constructed.
void
tst_WelcomeViewStep::testNextFollowsVerdict()
{
    QFETCH( bool, verdict );

    WelcomeViewStep step;
    QSignalSpy spy( &step, &Selvane::ViewStep::nextStatusChanged );
    QVERIFY( !step.isNextEnabled() );
    // Stands in for the manager finishing its checks.
    Q_EMIT m_fixture->manager()->requirementsComplete( verdict );
    // The signal is expected once for a failed verdict too, although isNextEnabled() was false
    // before and remains false.
    QCOMPARE( spy.count(), 1 );
    QCOMPARE( spy.at( 0 ).at( 0 ).toBool(), verdict );
    QCOMPARE( step.isNextEnabled(), verdict );
    QCOMPARE( static_cast< WelcomePage* >( step.widget() )->verdict(), verdict );
}

// An empty code means that the language must stay as it was. The debug column holds regular
// expressions for the messages the step has to log.
void
tst_WelcomeViewStep::testGeoIP_data()
{
    QTest::addColumn< QString >( "style" );
    QTest::addColumn< QByteArray >( "path" );
    QTest::addColumn< QString >( "selector" );
    QTest::addColumn< QString >( "code" );
    QTest::addColumn< QStringList >( "debug" );

    const QString cc = QStringLiteral( "country_code" );
    QTest::newRow( "Germany" ) << QStringLiteral( "json" ) << QByteArray( "/de" ) << cc << QStringLiteral( "de" )
                               << QStringList();
    // The country decides between variants of a language: MX selects es_MX, not the first Spanish
    // entry.
    QTest::newRow( "Mexico" ) << QStringLiteral( "json" ) << QByteArray( "/mx" ) << cc << QStringLiteral( "es_MX" )
                              << QStringList();
    // No German of Austria: the first German translation.
    QTest::newRow( "Austria" ) << QStringLiteral( "json" ) << QByteArray( "/at" ) << cc << QStringLiteral( "de" )
                               << QStringList();
    QTest::newRow( "XML" ) << QStringLiteral( "xml" ) << QByteArray( "/xml" ) << QStringLiteral( "CountryCode" )
                           << QStringLiteral( "nl" ) << QStringList();
    // Two messages are expected: the rejected code and where it came from. The port is matched
    // with \d+ because it is not fixed.
    QTest::newRow( "no such country" )
        << QStringLiteral( "json" ) << QByteArray( "/zz" ) << cc << QString()
        << QStringList { QStringLiteral( "^Unusable country code ZZ$" ),
                         QStringLiteral(
                             "^    \\.\\. Obtained from http://127\\.0\\.0\\.1:\\d+/zz  \\( 1 country_code \\)$" ) };
    // VN is a real country, unlike ZZ, so the message gives the lack of a translation as the
    // reason.
    QTest::newRow( "no translation" ) << QStringLiteral( "json" ) << QByteArray( "/vn" ) << cc << QString()
                                      << QStringList { QStringLiteral(
                                             "^Unusable country code VN \\(no suitable translation\\)$" ) };
    QTest::newRow( "three letters" ) << QStringLiteral( "json" ) << QByteArray( "/long" ) << cc << QString()
                                     << QStringList { QStringLiteral( "^Unusable country code DEU$" ) };
    // Without an answer there is no code to show, so the message ends right after "code".
    QTest::newRow( "failed lookup" ) << QStringLiteral( "json" ) << QByteArray( "/missing" ) << cc << QString()
                                     << QStringList { QStringLiteral( "^Unusable country code$" ) };
}

void
tst_WelcomeViewStep::testGeoIP()
{
    QFETCH( QString, style );
    QFETCH( QByteArray, path );
    QFETCH( QString, selector );
    QFETCH( QString, code );
    QFETCH( QStringList, debug );

    WelcomeViewStep step;
    // Starts from a known row that none of the successful lookups leads to. Otherwise a page that
    // had already come up in German would pass the "de" rows without any lookup.
    setRow( step, m_english );
    QTest::ignoreMessage( QtWarningMsg, "WARNING: no valid requirements map found in welcome module configuration." );
    // The lookup itself adds a warning when the server has nothing for the path, so it is expected
    // for that row alone.
    if ( code.isEmpty() && path == "/missing" )
    {
        QTest::ignoreMessage( QtWarningMsg,
                              QRegularExpression( QStringLiteral( "^WARNING: GeoIP lookup of .* failed" ) ) );
    }
    for ( const QString& d : qAsConst( debug ) )
    {
        QTest::ignoreMessage( QtDebugMsg, QRegularExpression( d ) );
    }
    step.setConfigurationMap( { { QStringLiteral( "geoip" ),
                                  QVariantMap { { QStringLiteral( "style" ), style },
                                                { QStringLiteral( "url" ), m_server->url( path.constData() ) },
                                                { QStringLiteral( "selector" ), selector } } } } );
    // The watcher is still there because the call returns without waiting. Its end is handled by
    // the event loop, which has not run yet.
    QCOMPARE( step.findChildren< QFutureWatcher< QString >* >().count(), 1 );
    // The lookup ends on the main thread and takes its watcher along.
    QTRY_VERIFY_WITH_TIMEOUT( step.findChildren< QFutureWatcher< QString >* >().isEmpty(), 10000 );

    const int expected = code.isEmpty() ? m_english : SelvaneUtils::Locale::availableTranslationCodes().indexOf( code );
    // Guards against a code missing from the list: indexOf() would give -1, the same value as a
    // list with no selection.
    QVERIFY( expected >= 0 );
    QCOMPARE( currentRow( step ), expected );
    setRow( step, m_english );
}

// An unknown style must stop the lookup before it starts, which is checked twice: no watcher
// exists, and the server sees no new request.
void
tst_WelcomeViewStep::testUnusableStyle()
{
    WelcomeViewStep step;
    QTest::ignoreMessage( QtWarningMsg, "WARNING: no valid requirements map found in welcome module configuration." );
    const int requests = m_server->requests();
    step.setConfigurationMap( { { QStringLiteral( "geoip" ),
                                  QVariantMap { { QStringLiteral( "style" ), QStringLiteral( "yaml" ) },
                                                { QStringLiteral( "url" ), m_server->url( "/de" ) } } } } );
    QVERIFY( step.findChildren< QFutureWatcher< QString >* >().isEmpty() );
    // Lets the event loop run for a moment, so that a request sent by mistake has time to reach
    // the server and be counted.
    QTest::qWait( 50 );
    QCOMPARE( m_server->requests(), requests );
}

void
tst_WelcomeViewStep::testLanguageIcon_data()
{
    QTest::addColumn< QString >( "name" );
    QTest::addColumn< bool >( "replaced" );
    QTest::newRow( "branding image" ) << QStringLiteral( "languages" ) << true;
    // The name is not found in the branding, so the built-in picture must remain instead of an
    // empty label.
    QTest::newRow( "missing image" ) << QStringLiteral( "no-such-image" ) << false;
}

void
tst_WelcomeViewStep::testLanguageIcon()
{
    QFETCH( QString, name );
    QFETCH( bool, replaced );

    WelcomeViewStep step;
    QTest::ignoreMessage( QtWarningMsg, "WARNING: no valid requirements map found in welcome module configuration." );
    step.setConfigurationMap( { { QStringLiteral( "languageIcon" ), name } } );
    const QPixmap icon
        = step.widget()->findChild< QLabel* >( QStringLiteral( "languageIcon" ) )->pixmap( Qt::ReturnByValue );
    // Size alone cannot tell the two pictures apart, since both are 48 by 48. The pixel at ( 2, 2
    // ) decides: for "no-such-image" it must differ from the branding's colour, so the comparison
    // is false and equals replaced.
    QCOMPARE( icon.size(), QSize( 48, 48 ) );
    // The branding's picture is one colour; the built-in one is not.
    QCOMPARE( icon.toImage().pixelColor( 2, 2 ) == QColor( 0x80, 0xcb, 0xc4 ), replaced );
}

// Supplies the main() with the QApplication that widgets need. The moc file is included at the end
// because the class with Q_OBJECT is defined in this source file, not in a header.
QTEST_MAIN( tst_WelcomeViewStep )

#include "tst_welcomeviewstep.moc"
