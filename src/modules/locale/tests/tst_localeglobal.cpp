/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "localeglobal.h"

#include <QFile>
#include <QTest>

// Checks the loading of the time-zone and locale tables, using small data files for exact results
// and the system's own files for completeness and plausibility. LocaleGlobal keeps its tables
// between tests, so each test that reads a table first fills it through initLocations(),
// initLocales() or init(), and does not depend on the order of the tests. The conversion of
// coordinates and the display form of zone names are tested without a table.
class tst_LocaleGlobal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testGeoLocation_data();
    void testGeoLocation();
    void testFixtureRows_data();
    void testFixtureRows();
    void testSkippedRows();
    void testMissingTable();
    void testRealTable();
    void testFixtureLocales();
    void testRealLocales();
    void testLocalesOnDemand();
    void testPretty();
};

void
tst_LocaleGlobal::testGeoLocation_data()
{
    QTest::addColumn< QString >( "text" );
    QTest::addColumn< double >( "degrees" );

    // Two digits of degrees and two of minutes: 40 + 43/60 is about 40.717. A longitude, as in the
    // next case, has three digits of degrees.
    QTest::newRow( "latitude" ) << QStringLiteral( "+4043" ) << 40.0 + 43.0 / 60.0;
    QTest::newRow( "longitude" ) << QStringLiteral( "-07400" ) << -74.0;
    // 40 degrees, 42 minutes and 51 seconds: the seconds are ignored, which leaves 40 + 42/60 =
    // 40.7.
    QTest::newRow( "seconds dropped" ) << QStringLiteral( "+404251" ) << 40.7;
    // The sign covers degrees and minutes together, so the result is -(101 + 46/60) and not -101 +
    // 46/60.
    QTest::newRow( "longitude seconds" ) << QStringLiteral( "-1014640" ) << -( 101.0 + 46.0 / 60.0 );
    // Three digits fit neither form, so the result is 0.0, the same as for an empty text.
    QTest::newRow( "three digits" ) << QStringLiteral( "+522" ) << 0.0;
    QTest::newRow( "empty" ) << QString() << 0.0;
    // A missing sign counts as plus: 52 + 30/60 = 52.5.
    QTest::newRow( "no sign" ) << QStringLiteral( "5230" ) << 52.5;
}

void
tst_LocaleGlobal::testGeoLocation()
{
    QFETCH( QString, text );
    QFETCH( double, degrees );
    // Fractions such as 43/60 have no exact binary form, so the values are compared with a small
    // tolerance.
    QVERIFY2( qAbs( LocaleGlobal::getRightGeoLocation( text ) - degrees ) < 1e-9,
              qPrintable( QString::number( LocaleGlobal::getRightGeoLocation( text ), 'f', 6 ) ) );
}

void
tst_LocaleGlobal::testFixtureRows_data()
{
    QTest::addColumn< QString >( "region" );
    QTest::addColumn< int >( "index" );
    QTest::addColumn< QString >( "zone" );
    QTest::addColumn< QString >( "country" );
    QTest::addColumn< double >( "latitude" );
    QTest::addColumn< double >( "longitude" );

    // The index is the position within the region's list, so these cases also check that the order
    // of the file is kept.
    QTest::newRow( "seconds" ) << QStringLiteral( "America" ) << 0 << QStringLiteral( "New_York" )
                               << QStringLiteral( "US" ) << 40.7 << -74.0;
    // Only the first slash separates region and zone; the rest, with its own slash, stays in the
    // zone name.
    QTest::newRow( "zone with a slash" ) << QStringLiteral( "America" ) << 1 << QStringLiteral( "North_Dakota/Center" )
                                         << QStringLiteral( "US" ) << 47.25 << -( 101.0 + 46.0 / 60.0 );
    // An unreadable latitude becomes 0.0 but does not drop the row; the longitude is still read as
    // -(4 + 54/60) = -4.9.
    QTest::newRow( "three-digit latitude" ) << QStringLiteral( "Europe" ) << 0 << QStringLiteral( "Short" )
                                            << QStringLiteral( "NL" ) << 0.0 << -( 4.0 + 54.0 / 60.0 );
    QTest::newRow( "comment" ) << QStringLiteral( "Europe" ) << 1 << QStringLiteral( "Berlin" )
                               << QStringLiteral( "DE" ) << 52.5 << 13.0 + 22.0 / 60.0;
    QTest::newRow( "blanks around" ) << QStringLiteral( "Europe" ) << 2 << QStringLiteral( "Warsaw" )
                                     << QStringLiteral( "PL" ) << 52.25 << 21.0;
    QTest::newRow( "blank separated" ) << QStringLiteral( "Europe" ) << 3 << QStringLiteral( "Copenhagen" )
                                       << QStringLiteral( "DK" ) << 55.0 + 40.0 / 60.0 << 12.0 + 35.0 / 60.0;
}

void
tst_LocaleGlobal::testFixtureRows()
{
    QFETCH( QString, region );
    QFETCH( int, index );
    QFETCH( QString, zone );
    QFETCH( QString, country );
    QFETCH( double, latitude );
    QFETCH( double, longitude );

    LocaleGlobal::initLocations( QFINDTESTDATA( "data/zone.tab" ) );
    const auto list = LocaleGlobal::getLocations().value( region );
    // A failed QVERIFY returns from the test, which keeps list.at() below within range.
    QVERIFY( index < list.size() );
    const auto& location = list.at( index );
    QCOMPARE( location.region, region );
    QCOMPARE( location.zone, zone );
    QCOMPARE( location.country, country );
    QVERIFY( qAbs( location.latitude - latitude ) < 1e-9 );
    QVERIFY( qAbs( location.longitude - longitude ) < 1e-9 );
}

void
tst_LocaleGlobal::testSkippedRows()
{
    // UTC (no slash), a three-letter country and a two-column row are left out.
    LocaleGlobal::initLocations( QFINDTESTDATA( "data/zone.tab" ) );
    const auto table = LocaleGlobal::getLocations();
    // Two America and four Europe rows remain, the same six that testFixtureRows() checks one by
    // one.
    QCOMPARE( table.keys().size(), 2 );
    QCOMPARE( table.value( QStringLiteral( "America" ) ).size(), 2 );
    QCOMPARE( table.value( QStringLiteral( "Europe" ) ).size(), 4 );
}

void
tst_LocaleGlobal::testMissingTable()
{
    // Filled first, so that the empty table at the end shows that a failed load drops the old rows
    // and does not keep them.
    LocaleGlobal::initLocations( QFINDTESTDATA( "data/zone.tab" ) );
    QVERIFY( !LocaleGlobal::getLocations().isEmpty() );
    LocaleGlobal::initLocations( QStringLiteral( "/nonexistent/zone.tab" ) );
    QVERIFY( LocaleGlobal::getLocations().isEmpty() );
}

void
tst_LocaleGlobal::testRealTable()
{
    QFile table( QLatin1String( LocaleGlobal::zoneTabPath ) );
    QVERIFY( table.open( QIODevice::ReadOnly | QIODevice::Text ) );
    int rows = 0;
    for ( const QByteArray& line : table.readAll().split( '\n' ) )
    {
        // Counts the expected rows independently of the loader: the third column must hold a
        // slash. value( 2 ) is empty for a line with fewer columns, so the empty piece after the
        // last newline is not counted.
        if ( !line.startsWith( '#' ) && line.split( '\t' ).value( 2 ).contains( '/' ) )
        {
            ++rows;
        }
    }

    LocaleGlobal::initLocations();
    const auto locations = LocaleGlobal::getLocations();
    int loaded = 0;
    for ( const auto& list : locations )
    {
        loaded += list.size();
    }
    // Equal counts show that no valid row of the real table was lost or loaded twice.
    QCOMPARE( loaded, rows );

    bool berlin = false;
    for ( const auto& location : locations.value( QStringLiteral( "Europe" ) ) )
    {
        if ( location.zone == QLatin1String( "Berlin" ) )
        {
            berlin = true;
            QCOMPARE( location.country, QStringLiteral( "DE" ) );
            // The tolerance of 0.1 degrees accepts the whole minutes of the table.
            QVERIFY( qAbs( location.latitude - 52.5 ) < 0.1 && qAbs( location.longitude - 13.37 ) < 0.1 );
        }
    }
    QVERIFY( berlin );

    bool beulah = false;
    for ( const auto& location : locations.value( QStringLiteral( "America" ) ) )
    {
        beulah = beulah || location.zone == QLatin1String( "North_Dakota/Beulah" );
    }
    QVERIFY( beulah );
}

void
tst_LocaleGlobal::testFixtureLocales()
{
    LocaleGlobal::initLocales( QFINDTESTDATA( "data/locales" ) );
    const auto locales = LocaleGlobal::getLocales();

    // eo has no territory.
    QCOMPARE( locales.keys().size(), 2 );
    // The table is nested: language, then territory, then the list of locale files for that pair.
    const auto german = locales.value( QStringLiteral( "German" ) ).value( QStringLiteral( "Germany" ) );
    QCOMPARE( german.size(), 1 );
    QCOMPARE( german.first().locale, QStringLiteral( "de_DE" ) );
    QCOMPARE( german.first().description, QStringLiteral( "German locale for Germany" ) );

    // From its second line on, xh_ZA comments with "#" and keeps "%".
    const auto xhosa = locales.value( QStringLiteral( "Xhosa" ) ).value( QStringLiteral( "South Africa" ) );
    QCOMPARE( xhosa.size(), 1 );
    QCOMPARE( xhosa.first().description, QStringLiteral( "Xhosa % locale" ) );
}

void
tst_LocaleGlobal::testRealLocales()
{
    LocaleGlobal::initLocales();
    const auto german
        = LocaleGlobal::getLocales().value( QStringLiteral( "German" ) ).value( QStringLiteral( "Germany" ) );
    bool found = false;
    for ( const auto& locale : german )
    {
        if ( locale.locale == QLatin1String( "de_DE" ) )
        {
            found = true;
            // The wording belongs to the system's file, so only one word of it is expected.
            QVERIFY( locale.description.contains( QLatin1String( "German" ) ) );
        }
    }
    QVERIFY( found );
    QVERIFY( LocaleGlobal::getLocales().size() > 100 );
}

void
tst_LocaleGlobal::testLocalesOnDemand()
{
    // This immediate load is the reference for the deferred one below.
    LocaleGlobal::initLocales();
    const auto eager = LocaleGlobal::getLocales();
    QVERIFY( eager.size() > 100 );

    // init() leaves the files for the first reader, which gets the same table.
    LocaleGlobal::initLocales( QFINDTESTDATA( "data/locales" ) );
    // The small table loaded just before has two languages, so the comparison below fails if
    // init() leaves it in place.
    LocaleGlobal::init();
    QVERIFY( !LocaleGlobal::getLocations().isEmpty() );
    const auto lazy = LocaleGlobal::getLocales();
    // With equal key counts, and each key of the reference looked up in the other table, a missing
    // language would show as an empty entry of the wrong size.
    QCOMPARE( lazy.keys().size(), eager.keys().size() );
    for ( auto language = eager.cbegin(); language != eager.cend(); ++language )
    {
        const auto territories = lazy.value( language.key() );
        QCOMPARE( territories.keys().size(), language.value().keys().size() );
        for ( auto territory = language.value().cbegin(); territory != language.value().cend(); ++territory )
        {
            const auto files = territories.value( territory.key() );
            // Has to come before the loop, which uses the same index for both lists. Comparing by
            // index also requires the same order of files.
            QCOMPARE( files.size(), territory.value().size() );
            for ( int i = 0; i < files.size(); ++i )
            {
                QCOMPARE( files.at( i ).locale, territory.value().at( i ).locale );
                QCOMPARE( files.at( i ).description, territory.value().at( i ).description );
            }
        }
    }

    // An explicit fill replaces what init() left pending.
    LocaleGlobal::init();
    LocaleGlobal::initLocales( QFINDTESTDATA( "data/locales" ) );
    // More than two languages here would mean that the load left pending by init() had still run
    // over the explicit one.
    QCOMPARE( LocaleGlobal::getLocales().keys().size(), 2 );
}

void
tst_LocaleGlobal::testPretty()
{
    // Underscores become blanks, while the slash inside a zone name stays.
    QCOMPARE( LocaleGlobal::Location::pretty( QStringLiteral( "North_Dakota/Beulah" ) ),
              QStringLiteral( "North Dakota/Beulah" ) );
    // Underscores at the ends vanish and a double one gives a single blank.
    QCOMPARE( LocaleGlobal::Location::pretty( QStringLiteral( "_Isle__of_Man_" ) ), QStringLiteral( "Isle of Man" ) );
}

// These tests need no widgets, so they run without a display.
QTEST_GUILESS_MAIN( tst_LocaleGlobal )

#include "tst_localeglobal.moc"
