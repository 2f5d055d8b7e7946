/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "lclocaledialog.h"
#include "localefixture.h"
#include "localeglobal.h"
#include "localepage.h"
#include "settimezonejob.h"
#include "timezonewidget.h"

#include "globalstoragekeys.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

namespace
{
/* Answers the next locale dialog with @p choice (nothing selected when
 * empty), from inside its exec(): the dialog is looked for until it shows.
 */
void
answerDialog( const QString& choice )
{
    // The timer has no parent, since this function returns before any dialog exists; the lambda
    // deletes it once it has answered. Call this before the click that opens the dialog: exec()
    // blocks the caller there, and the timer then fires from the dialog's own event loop.
    auto* timer = new QTimer;
    timer->setInterval( 10 );
    QObject::connect( timer,
                      &QTimer::timeout,
                      [ timer, choice ]
                      {
                          // A dialog object may exist without being on screen, so only a visible
                          // one counts; with several, the last one found is answered.
                          LCLocaleDialog* dialog = nullptr;
                          for ( QWidget* w : QApplication::topLevelWidgets() )
                          {
                              if ( auto* d = qobject_cast< LCLocaleDialog* >( w ); d && d->isVisible() )
                              {
                                  dialog = d;
                              }
                          }
                          // Nothing is shown yet, so the timer keeps running and looks again 10 ms
                          // later.
                          if ( !dialog )
                          {
                              return;
                          }
                          // Stopped before the click below, so that one call answers one dialog
                          // and a later dialog is left to its own call. The deletion is deferred
                          // because this code runs inside the timer's own signal.
                          timer->stop();
                          timer->deleteLater();
                          // Drops whatever the dialog had selected by itself, so that an empty
                          // choice really is an answer without a selection.
                          dialog->localeList()->clearSelection();
                          const auto items = dialog->localeList()->findItems( choice, Qt::MatchExactly );
                          // A choice the list does not hold is answered like an empty one: the
                          // dialog still closes, and the caller's comparison fails instead of the
                          // test hanging in exec().
                          if ( !choice.isEmpty() && !items.isEmpty() )
                          {
                              dialog->localeList()->setCurrentItem( items.first() );
                          }
                          // click() does nothing on a disabled button, so the button is enabled by
                          // hand; otherwise an answer without a selection could leave exec()
                          // running.
                          dialog->okButton()->setEnabled( true );
                          dialog->okButton()->click();
                      } );
    timer->start();
}

// Picks a zone as a user would, region before zone, because a change of region puts that region's
// zones into the second list. The search goes by item data, which keeps names such as New_York,
// while the shown text has no underscores. A name that is not found gives index -1, which leaves
// the combo box without a current item.
void
selectZone( LocalePage& page, const QString& region, const QString& zone )
{
    page.regionCombo()->setCurrentIndex( page.regionCombo()->findData( region ) );
    page.zoneCombo()->setCurrentIndex( page.zoneCombo()->findData( zone ) );
}

// Joins the data of both lists to the form used by the expected values: "America" and
// "North_Dakota/Beulah" give "America/North_Dakota/Beulah".
QString
shownZone( const LocalePage& page )
{
    return page.regionCombo()->currentData().toString() + QLatin1Char( '/' )
        + page.zoneCombo()->currentData().toString();
}

// Same form as shownZone(), but read from the map, so that comparing both with one string proves
// that lists and map agree.
QString
mapZone( const LocalePage& page )
{
    const auto location = page.mapWidget()->getCurrentLocation();
    return location.region + QLatin1Char( '/' ) + location.zone;
}
}  // namespace

// Slots ending in _data supply the rows for the slot of the same name. Where a test has both a
// fixture and a page, the fixture is declared first, so the page is destroyed while the fixture
// still exists.
class tst_LocalePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void testInit_data();
    void testInit();
    void testListsAndMap();
    void testLiveTimezone_data();
    void testLiveTimezone();
    void testAvailableLocales_data();
    void testAvailableLocales();
    void testLocaleCommand();
    void testNoLocales();
    void testChosenLocalesSurvive();
    void testStatusAndJobs();
    void testScreenshots();
};

void
tst_LocalePage::initTestCase()
{
    // A fixed default locale keeps the results independent of the machine's language: later tests
    // expect "en" in global storage and en_US.UTF-8 as LANG before anything is chosen.
    QLocale::setDefault( QLocale( QStringLiteral( "en_US" ) ) );
    // Fills the location table that the tests below read through getLocations(); without entries
    // their calls to first() would have nothing to return.
    LocaleGlobal::init();
    QVERIFY( !LocaleGlobal::getLocations().isEmpty() );
}

void
tst_LocalePage::testInit_data()
{
    QTest::addColumn< QString >( "region" );
    QTest::addColumn< QString >( "zone" );
    QTest::addColumn< QString >( "shown" );

    QTest::newRow( "Berlin" ) << QStringLiteral( "Europe" ) << QStringLiteral( "Berlin" )
                              << QStringLiteral( "Europe/Berlin" );
    // The zone itself holds a slash, so the full name can only be split at the first one: region
    // America, zone North_Dakota/Beulah.
    QTest::newRow( "zone with slash" ) << QStringLiteral( "America" ) << QStringLiteral( "North_Dakota/Beulah" )
                                       << QStringLiteral( "America/North_Dakota/Beulah" );
    // Europe is a known region, yet the fallback replaces the whole pair: the result is
    // America/New_York and not some other zone of Europe.
    QTest::newRow( "unknown zone" ) << QStringLiteral( "Europe" ) << QStringLiteral( "Atlantis" )
                                    << QStringLiteral( "America/New_York" );
    QTest::newRow( "failed lookup" ) << QString() << QString() << QStringLiteral( "America/New_York" );
}

void
tst_LocalePage::testInit()
{
    QFETCH( QString, region );
    QFETCH( QString, zone );
    QFETCH( QString, shown );

    LocaleFixture run;
    QVERIFY( run.isValid() );
    LocalePage page;
    // The path names no file, so the locales checked at the end of this test have to come from
    // another source.
    page.init( region, zone, QStringLiteral( "/nonexistent/locale.gen" ) );

    // Lists, map and global storage must name the same zone, also when the requested one was
    // replaced by the fallback.
    QCOMPARE( shownZone( page ), shown );
    QCOMPARE( mapZone( page ), shown );
    auto* gs = run.globalStorage();
    QCOMPARE( gs->value( Selvane::GSKeys::locationRegion() ).toString() + QLatin1Char( '/' )
                  + gs->value( Selvane::GSKeys::locationZone() ).toString(),
              shown );
    // Only the language part is stored here: en, not en_US.UTF-8.
    QCOMPARE( gs->value( Selvane::GSKeys::locale() ).toString(), QStringLiteral( "en" ) );

    // Regions sorted; zone texts shown without underscores, names kept as data.
    QStringList regions;
    // The order is compared on the names kept as data, not on the texts shown.
    for ( int i = 0; i < page.regionCombo()->count(); ++i )
    {
        regions << page.regionCombo()->itemData( i ).toString();
    }
    QStringList sorted = regions;
    sorted.sort();
    QCOMPARE( regions, sorted );
    // This has weight in the rows whose zone has an underscore in its data, New_York and
    // North_Dakota/Beulah; Berlin would pass in any case.
    QVERIFY( !page.zoneCombo()->currentText().contains( QLatin1Char( '_' ) ) );

    QVERIFY( page.availableLocales().contains( QStringLiteral( "de_DE.UTF-8" ) ) );
    // setAdjustLiveTimezone() was not called on this page, so choosing the start zone must leave
    // the running system alone.
    QVERIFY( run.timedatectlCalls().isEmpty() );
}

void
tst_LocalePage::testListsAndMap()
{
    LocaleFixture run;
    QVERIFY( run.isValid() );
    LocalePage page;
    page.init( QStringLiteral( "Europe" ), QStringLiteral( "Berlin" ), QString() );

    // A zone chosen in the list moves the map.
    selectZone( page, QStringLiteral( "Asia" ), QStringLiteral( "Tokyo" ) );
    QCOMPARE( mapZone( page ), QStringLiteral( "Asia/Tokyo" ) );
    QCOMPARE( run.globalStorage()->value( Selvane::GSKeys::locationZone() ).toString(), QStringLiteral( "Tokyo" ) );

    // A region chosen in the list selects its first zone of the table, wherever sorting put it.
    const QString firstOfAmerica = LocaleGlobal::getLocations().value( QStringLiteral( "America" ) ).first().zone;
    page.regionCombo()->setCurrentIndex( page.regionCombo()->findData( QStringLiteral( "America" ) ) );
    QCOMPARE( page.zoneCombo()->currentData().toString(), firstOfAmerica );
    QCOMPARE( mapZone( page ), QStringLiteral( "America/" ) + firstOfAmerica );

    // A click on the map moves both lists, and the map stays where it was clicked.
    const auto* map = page.mapWidget();
    // The table gives a list of locations per region, so the entry for Sydney is searched for; its
    // coordinates tell where to click.
    LocaleGlobal::Location sydney;
    for ( const auto& location : LocaleGlobal::getLocations().value( QStringLiteral( "Australia" ) ) )
    {
        if ( location.zone == QLatin1String( "Sydney" ) )
        {
            sydney = location;
        }
    }
    // getLocationPosition() turns longitude and latitude into a point on the widget, so the test
    // needs no pixel values of its own.
    QTest::mouseClick( page.mapWidget(),
                       Qt::LeftButton,
                       Qt::NoModifier,
                       map->getLocationPosition( sydney.longitude, sydney.latitude ) );
    QCOMPARE( mapZone( page ), QStringLiteral( "Australia/Sydney" ) );
    QCOMPARE( shownZone( page ), QStringLiteral( "Australia/Sydney" ) );
    QCOMPARE( run.globalStorage()->value( Selvane::GSKeys::locationRegion() ).toString(),
              QStringLiteral( "Australia" ) );
}

void
tst_LocalePage::testLiveTimezone_data()
{
    // doChroot goes to the fixture and adjust to the page; calls is the expected outcome. Only the
    // row with both set expects timedatectl to run: a target system alone is not enough, and
    // neither is the setting alone.
    QTest::addColumn< bool >( "doChroot" );
    QTest::addColumn< bool >( "adjust" );
    QTest::addColumn< bool >( "calls" );

    QTest::newRow( "target, default" ) << true << false << false;
    QTest::newRow( "target, configured" ) << true << true << true;
    QTest::newRow( "running system" ) << false << true << false;
}

void
tst_LocalePage::testLiveTimezone()
{
    QFETCH( bool, doChroot );
    QFETCH( bool, adjust );
    QFETCH( bool, calls );

    LocaleFixture run( doChroot );
    QVERIFY( run.isValid() );
    LocalePage page;
    // Has to come before init(), which already selects zones and would make its calls under the
    // old setting.
    page.setAdjustLiveTimezone( adjust );
    page.init( QStringLiteral( "Europe" ), QStringLiteral( "Berlin" ), QString() );

    const auto& first = LocaleGlobal::getLocations().value( page.regionCombo()->itemData( 0 ).toString() ).first();
    const QString firstZone = first.region + QLatin1Char( '/' ) + first.zone;
    const auto set = []( const QString& tz ) { return QStringList { QStringLiteral( "set-timezone" ), tz }; };

    QList< QStringList > expected;
    if ( calls )
    {
        // init() leads to two calls: filling the lists selects the first zone of the topmost
        // region, and only then is the configured zone chosen.
        expected << set( firstZone ) << set( QStringLiteral( "Europe/Berlin" ) );
    }
    // The calls run off the interface thread, in their order.
    QTRY_COMPARE( run.timedatectlCalls(), expected );

    // Europe is already the current region, so setting its index again emits no change, and Paris
    // adds exactly one call. The expected list grows along, since the fixture keeps the earlier
    // calls.
    selectZone( page, QStringLiteral( "Europe" ), QStringLiteral( "Paris" ) );
    if ( calls )
    {
        expected << set( QStringLiteral( "Europe/Paris" ) );
    }
    // The calls run off the interface thread, in their order.
    QTRY_COMPARE( run.timedatectlCalls(), expected );

    // A click that picks the zone already chosen changes nothing.
    const auto paris = page.mapWidget()->getCurrentLocation();
    // The click lands on the coordinates of the location the map already has, so it resolves to
    // Paris again.
    QTest::mouseClick( page.mapWidget(),
                       Qt::LeftButton,
                       Qt::NoModifier,
                       page.mapWidget()->getLocationPosition( paris.longitude, paris.latitude ) );
    QCOMPARE( mapZone( page ), QStringLiteral( "Europe/Paris" ) );
    // The calls run off the interface thread, in their order.
    QTRY_COMPARE( run.timedatectlCalls(), expected );
}

void
tst_LocalePage::testAvailableLocales_data()
{
    QTest::addColumn< QString >( "supported" );
    QTest::addColumn< QString >( "localeGen" );
    QTest::addColumn< QStringList >( "locales" );

    const QString none = QStringLiteral( "/nonexistent/file" );
    // The first path leads nowhere, so the list has to come from locale.gen.
    QTest::newRow( "locale.gen" ) << none << QFINDTESTDATA( "data/locale.gen" )
                                  << QStringList { QStringLiteral( "de_DE.UTF-8" ) };
    // The two files yield different locales, which shows the source: if locale.gen were read
    // instead, or merged in, de_DE.UTF-8 would be in the result.
    QTest::newRow( "SUPPORTED first" ) << QFINDTESTDATA( "data/SUPPORTED" ) << QFINDTESTDATA( "data/locale.gen" )
                                       << QStringList { QStringLiteral( "ca_ES.UTF-8" ),
                                                        QStringLiteral( "en_US.UTF-8" ),
                                                        QStringLiteral( "nl_NL.UTF-8" ) };
}

void
tst_LocalePage::testAvailableLocales()
{
    QFETCH( QString, supported );
    QFETCH( QString, localeGen );
    QFETCH( QStringList, locales );

    // The comparison covers the order of the entries as well as their names.
    QCOMPARE( LocalePage::readAvailableLocales( supported, localeGen ), locales );
}

void
tst_LocalePage::testLocaleCommand()
{
    // Neither file: the running system's `locale -a`, UTF-8 entries only.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Cannot open file.*locale archive" ) ) );
    const QStringList locales = LocalePage::readAvailableLocales( QStringLiteral( "/nonexistent/SUPPORTED" ),
                                                                  QStringLiteral( "/nonexistent/gen" ) );
    // The name is spelled as `locale -a` prints it, without a hyphen, so the machine running this
    // test must offer C.utf8.
    QVERIFY( locales.contains( QStringLiteral( "C.utf8" ) ) );
    QVERIFY( !locales.contains( QStringLiteral( "POSIX" ) ) );
    // Both spellings, utf8 and UTF-8, count as UTF-8 here, in upper or lower case.
    for ( const QString& line : locales )
    {
        QVERIFY2( line.contains( QLatin1String( "utf8" ), Qt::CaseInsensitive )
                      || line.contains( QLatin1String( "UTF-8" ), Qt::CaseInsensitive ),
                  qPrintable( line ) );
    }
}

void
tst_LocalePage::testNoLocales()
{
    LocaleFixture run;
    QVERIFY( run.isValid() );
    // The file can be read but holds just a comment and an empty line. Finding nothing in it must
    // give an empty list and a warning, not a fall back to the system's own locales.
    QVERIFY( run.writeFile( QStringLiteral( "locale.gen" ), "# nothing here\n\n" ) );
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "cannot acquire a list of available locales" ) ) );
    QVERIFY( LocalePage::readAvailableLocales( QStringLiteral( "/nonexistent/SUPPORTED" ),
                                               run.filePath( QStringLiteral( "locale.gen" ) ) )
                 .isEmpty() );
}

void
tst_LocalePage::testChosenLocalesSurvive()
{
    LocaleFixture run;
    QVERIFY( run.isValid() );
    LocalePage page;
    page.init( QStringLiteral( "America" ), QStringLiteral( "New_York" ), QString() );
    // Nothing was chosen yet, so LANG stems from the default locale set in initTestCase().
    QCOMPARE( page.localesMap().value( QStringLiteral( "LANG" ) ), QStringLiteral( "en_US.UTF-8" ) );

    // Without a choice, the formats follow the country.
    selectZone( page, QStringLiteral( "Europe" ), QStringLiteral( "Paris" ) );
    QCOMPARE( page.localesMap().value( QStringLiteral( "LC_TIME" ) ), QStringLiteral( "fr_FR.UTF-8" ) );

    // An empty answer changes nothing.
    answerDialog( QString() );
    page.languageChangeButton()->click();
    QCOMPARE( page.localesMap().value( QStringLiteral( "LANG" ) ), QStringLiteral( "en_US.UTF-8" ) );

    answerDialog( QStringLiteral( "de_DE.UTF-8" ) );
    page.languageChangeButton()->click();
    QCOMPARE( page.localesMap().value( QStringLiteral( "LANG" ) ), QStringLiteral( "de_DE.UTF-8" ) );
    // The stored language follows the choice in its short form: de_DE.UTF-8 becomes de.
    QCOMPARE( run.globalStorage()->value( Selvane::GSKeys::locale() ).toString(), QStringLiteral( "de" ) );
    // The label names the language in that language itself, hence Deutsch and not German.
    QVERIFY( page.languageLabel()->text().contains( QLatin1String( "Deutsch" ) ) );

    // Another country: the language stays, the formats follow.
    selectZone( page, QStringLiteral( "Europe" ), QStringLiteral( "Rome" ) );
    QCOMPARE( page.localesMap().value( QStringLiteral( "LANG" ) ), QStringLiteral( "de_DE.UTF-8" ) );
    QCOMPARE( page.localesMap().value( QStringLiteral( "LC_NUMERIC" ) ), QStringLiteral( "it_IT.UTF-8" ) );

    // From here on the formats are an explicit choice too, so the move to Tokyo must not replace
    // them, as the move to Rome still did.
    answerDialog( QStringLiteral( "nl_NL.UTF-8" ) );
    page.formatsChangeButton()->click();
    selectZone( page, QStringLiteral( "Asia" ), QStringLiteral( "Tokyo" ) );
    const auto map = page.localesMap();
    QCOMPARE( map.value( QStringLiteral( "LANG" ) ), QStringLiteral( "de_DE.UTF-8" ) );
    // LANG and nine format entries. The loop below checks the nine, so that no single one slips
    // back to the country's own locale.
    QCOMPARE( map.size(), 10 );
    for ( auto it = map.constBegin(); it != map.constEnd(); ++it )
    {
        if ( it.key() != QLatin1String( "LANG" ) )
        {
            QCOMPARE( it.value(), QStringLiteral( "nl_NL.UTF-8" ) );
        }
    }
    QVERIFY( page.formatsLabel()->text().contains( QLatin1String( "Nederlands" ) ) );

    // Activating the page again keeps the chosen language.
    page.onActivate();
    QCOMPARE( page.localesMap().value( QStringLiteral( "LANG" ) ), QStringLiteral( "de_DE.UTF-8" ) );
}

void
tst_LocalePage::testStatusAndJobs()
{
    LocaleFixture run;
    QVERIFY( run.isValid() );
    LocalePage page;
    // A zone with underscores shows where they are kept: the status text reads "Isle of Man",
    // while the job's zone and name keep Isle_of_Man.
    page.init( QStringLiteral( "Europe" ), QStringLiteral( "Isle_of_Man" ), QString() );

    QVERIFY2( page.prettyStatus().startsWith( QStringLiteral( "Set timezone to Europe/Isle of Man.<br/>" ) ),
              qPrintable( page.prettyStatus() ) );
    QVERIFY( page.prettyStatus().endsWith( QStringLiteral( "<br/>" ) ) );

    const auto jobs = page.createJobs();
    QCOMPARE( jobs.size(), 1 );
    // The cast gives null for a job of another class, so it is verified before use. The pointer is
    // borrowed from the list, which therefore stays in scope.
    auto* job = qobject_cast< SetTimezoneJob* >( jobs.first().data() );
    QVERIFY( job );
    QCOMPARE( job->region(), QStringLiteral( "Europe" ) );
    QCOMPARE( job->zone(), QStringLiteral( "Isle_of_Man" ) );
    QCOMPARE( job->prettyName(), QStringLiteral( "Set timezone to Europe/Isle_of_Man" ) );
}

void
tst_LocalePage::testScreenshots()
{
    // Pictures to look at: run under Xvfb with SELVANE_TEST_SCREENSHOT_DIR set.
    const QString dir = qEnvironmentVariable( "SELVANE_TEST_SCREENSHOT_DIR" );
    // Skipped rather than passed, so that the test log shows that no pictures were made.
    if ( dir.isEmpty() )
    {
        QSKIP( "SELVANE_TEST_SCREENSHOT_DIR is not set" );
    }
    LocaleFixture run;
    QVERIFY( run.isValid() );
    LocalePage page;
    page.init( QStringLiteral( "Europe" ), QStringLiteral( "Berlin" ), QString() );
    // A fixed size makes pictures from different runs comparable.
    page.resize( 820, 520 );
    page.show();
    QVERIFY( QTest::qWaitForWindowExposed( &page ) );
    // save() returns false when the file cannot be written, for example because the directory does
    // not exist; the test does not create it.
    QVERIFY( page.grab().save( QDir( dir ).filePath( QStringLiteral( "locale-berlin.png" ) ) ) );

    // No further wait is needed: grab() renders the widget itself, with the zone just selected.
    selectZone( page, QStringLiteral( "America" ), QStringLiteral( "Sao_Paulo" ) );
    QVERIFY( page.grab().save( QDir( dir ).filePath( QStringLiteral( "locale-sao-paulo.png" ) ) ) );

    selectZone( page, QStringLiteral( "Asia" ), QStringLiteral( "Kathmandu" ) );
    QVERIFY( page.grab().save( QDir( dir ).filePath( QStringLiteral( "locale-kathmandu.png" ) ) ) );
}

// QTEST_MAIN creates the application object that the widgets of these tests need.
QTEST_MAIN( tst_LocalePage )

#include "tst_localepage.moc"
