/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "timezonewidget.h"

#include <QDate>
#include <QDateTime>
#include <QFile>
#include <QHash>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTimeZone>

#include <cmath>

namespace
{
// What the picture generator recorded for each zone: overlay and map point.
struct Drawn
{
    // Region and zone joined by a slash, as in "Europe/Berlin". locationOf() splits it again.
    QString name;
    QString offset;
    // In pixels of the full 780 by 340 picture, so it can be compared with positions only on a map
    // of that size.
    QPoint point;
};

QList< Drawn >
drawnZones()
{
    QList< Drawn > zones;
    QFile record( QStringLiteral( SELVANE_TEST_SOURCE_DIR "/images/zones.txt" ) );
    if ( !record.open( QIODevice::ReadOnly | QIODevice::Text ) )
    {
        // An unreadable record gives an empty list, which the caller's check for more than 300
        // zones turns into a failure.
        return zones;
    }
    for ( const QByteArray& line : record.readAll().split( '\n' ) )
    {
        // A record line has four fields split by single spaces: name, offset, x and y. Blank lines
        // split into one field and are skipped along with the # lines.
        const QList< QByteArray > parts = line.split( ' ' );
        if ( line.startsWith( '#' ) || parts.size() != 4 )
        {
            continue;
        }
        zones.append( { QString::fromLatin1( parts.at( 0 ) ),
                        QString::fromLatin1( parts.at( 1 ) ),
                        QPoint( parts.at( 2 ).toInt(), parts.at( 3 ).toInt() ) } );
    }
    return zones;
}

/// @brief A zone's standard offset in hours: the smaller of its January and July offsets.
double
standardOffset( const QString& name )
{
    const QTimeZone zone( name.toLatin1() );
    const int year = QDate::currentDate().year();
    // Noon UTC on the 15th lies well inside the month in every zone.
    const auto at = [ &zone, year ]( int month )
    { return zone.offsetFromUtc( QDateTime( QDate( year, month, 15 ), QTime( 12, 0 ), Qt::UTC ) ); };
    // Taking the smaller value works in both hemispheres. Berlin has 3600 s in January and 7200 s
    // in July, which gives 1.0; Sydney has 11 h in January and 10 h in July, which gives 10.0.
    return qMin( at( 1 ), at( 7 ) ) / 3600.0;
}

/// @brief The overlay that shows @p offset: its own, else the nearest on the clock.
QString
overlayFor( double offset )
{
    QString best;
    double bestDistance = 1e9;
    double bestPlain = 1e9;
    for ( const QString& name : TimeZoneWidget::offsetNames() )
    {
        // Offsets 24 hours apart show the same time of day, so they count as distance 0. For an
        // offset of 14.0 the overlay "-10.0" gives fmod( 24, 24 ) = 0 and beats "13.0", which is 1
        // away.
        const double d = std::fmod( std::abs( name.toDouble() - offset ), 24.0 );
        const double distance = qMin( d, 24.0 - d );
        const double plain = std::abs( name.toDouble() - offset );
        // The plain difference breaks ties. For -11.0 the list offers "13.0" first, at clock
        // distance 0 but 24 apart; "-11.0" comes later with distance 0 and difference 0 and
        // replaces it.
        if ( distance < bestDistance || ( distance == bestDistance && plain < bestPlain ) )
        {
            best = name;
            bestDistance = distance;
            bestPlain = plain;
        }
    }
    return best;
}

LocaleGlobal::Location
locationOf( const QString& name )
{
    const QString region = name.section( QLatin1Char( '/' ), 0, 0 );
    // Takes everything after the first slash, so "America/Argentina/Buenos_Aires" gives the zone
    // "Argentina/Buenos_Aires" within "America".
    const QString zone = name.section( QLatin1Char( '/' ), 1 );
    for ( const auto& location : LocaleGlobal::getLocations().value( region ) )
    {
        if ( location.zone == zone )
        {
            return location;
        }
    }
    // Callers recognise a zone that was not found by its empty region.
    return LocaleGlobal::Location();
}
}  // namespace

// Checks the map widget against the pictures it shows and against the system's time-zone data. All
// tests share the process-wide location table and the overlay index that is read once, so their
// order matters.
class tst_TimeZoneWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Must stay the first test that builds a map, as only then is the overlay index still unread.
    // It also waits for the reading to end, and later tests use the highlight without waiting.
    void testLocationBeforeOverlaysAreRead();
    void testPictures();
    void testPosition_data();
    void testPosition();
    void testSetByName();
    void testHighlightAgreesWithTable();
    void testClick_data();
    void testClick();
    void testClickOnEmptyTable();
    void testLabelStaysInside_data();
    void testLabelStaysInside();
};

void
tst_TimeZoneWidget::initTestCase()
{
    // QSignalSpy keeps signal arguments as QVariants, which needs the type registered.
    qRegisterMetaType< LocaleGlobal::Location >();
    // Fills the table that both the widget and locationOf() search.
    LocaleGlobal::initLocations();
    QVERIFY( !LocaleGlobal::getLocations().isEmpty() );
}

void
tst_TimeZoneWidget::testLocationBeforeOverlaysAreRead()
{
    // The first map of the process: the overlays are still being read.
    TimeZoneWidget map;
    // The location is taken over at once, while its highlight has to wait until the index has
    // arrived.
    map.setCurrentLocation( QStringLiteral( "Asia" ), QStringLiteral( "Kathmandu" ) );
    QCOMPARE( map.getCurrentLocation().zone, QStringLiteral( "Kathmandu" ) );
    // QTRY_VERIFY runs the event loop, without which the widget would never hear that the worker
    // has finished.
    QTRY_VERIFY( map.zonesReady() );
    // The widget stores the index and updates the highlight in one slot, so this is settled as
    // soon as zonesReady() is true.
    QCOMPARE( map.currentZoneIndex(), TimeZoneWidget::offsetNames().indexOf( QStringLiteral( "5.75" ) ) );

    // Later maps know the areas at once.
    TimeZoneWidget second;
    QVERIFY( second.zonesReady() );
    second.setCurrentLocation( QStringLiteral( "Europe" ), QStringLiteral( "Berlin" ) );
    QCOMPARE( second.currentZoneIndex(), TimeZoneWidget::offsetNames().indexOf( QStringLiteral( "1.0" ) ) );
}

void
tst_TimeZoneWidget::testPictures()
{
    TimeZoneWidget map;
    QCOMPARE( map.size(), QSize( 780, 340 ) );
    QCOMPARE( map.maximumSize(), QSize( 780, 340 ) );
    // On a small screen the map shrinks, and its points with it.
    const QPoint full = map.getLocationPosition( 2.35, 48.85 );
    // The scale is the smaller of 390/780 and 200/340, so 0.5. The map is then 390 by 170 and
    // centred, with 15 pixels free above it.
    map.resize( 390, 200 );
    const QPoint half = map.getLocationPosition( 2.35, 48.85 );
    // The point moves from (366, 120) to (183, 75), which is 15 + 60 in height. The margin of 3
    // allows for cutting to whole pixels at both sizes.
    QVERIFY2(
        qAbs( half.x() - full.x() / 2 ) <= 3 && qAbs( half.y() - ( 15 + full.y() / 2 ) ) <= 3,
        qPrintable(
            QStringLiteral( "%1,%2 against %3,%4" ).arg( half.x() ).arg( half.y() ).arg( full.x() ).arg( full.y() ) ) );
    QCOMPARE( map.heightForWidth( 390 ), 170 );
    map.resize( 780, 340 );
    QCOMPARE( TimeZoneWidget::offsetNames().size(), 38 );
    // The order of the names is fixed as well, because positions in this list are what
    // currentZoneIndex() returns.
    QCOMPARE( TimeZoneWidget::offsetNames().at( 9 ), QStringLiteral( "5.75" ) );
    for ( const QString& offset : TimeZoneWidget::offsetNames() )
    {
        const QImage overlay( QStringLiteral( ":/images/timezone_" ) + offset + QStringLiteral( ".png" ) );
        // A picture that is missing loads as a null image of size 0 by 0, so this check catches
        // that too.
        QVERIFY2( overlay.size() == QSize( 780, 340 ), qPrintable( offset ) );
    }
    QVERIFY( !QImage( QStringLiteral( ":/images/pin.png" ) ).isNull() );
    // No location has been set on this map, so no overlay is chosen.
    QCOMPARE( map.currentZoneIndex(), -1 );
}

void
tst_TimeZoneWidget::testPosition_data()
{
    QTest::addColumn< double >( "longitude" );
    QTest::addColumn< double >( "latitude" );
    QTest::addColumn< QPoint >( "point" );

    // 390 - 0.037 * 780 = 361.14 and 170 + 0.125 * 340 = 212.5, both cut to whole pixels.
    QTest::newRow( "origin" ) << 0.0 << 0.0 << QPoint( 361, 212 );
    QTest::newRow( "date line east" ) << 180.0 << 0.0 << QPoint( 751, 212 );
    // The sum is -28.86, to which the width is added: 751.14, the same column as 180 degrees east.
    QTest::newRow( "date line west wraps" ) << -180.0 << 0.0 << QPoint( 751, 212 );
    QTest::newRow( "New York" ) << -74.0 << 40.7 << QPoint( 200, 135 );
    // Anything south of -60 degrees is put on the last row, 339.
    QTest::newRow( "far south" ) << 20.0 << -61.0 << QPoint( 404, 339 );
    // The even spacing gives 99.17; the steps for 59, 54 and 49 degrees then take off 4, 2 and 3,
    // leaving 90.17.
    QTest::newRow( "60 north" ) << 0.0 << 60.0 << QPoint( 361, 90 );
    QTest::newRow( "80 north" ) << 0.0 << 80.0 << QPoint( 361, 16 );
}

void
tst_TimeZoneWidget::testPosition()
{
    QFETCH( double, longitude );
    QFETCH( double, latitude );
    QFETCH( QPoint, point );

    TimeZoneWidget map;
    // A new map has its full size, so the picture starts at (0, 0) and there is no margin to add.
    QCOMPARE( map.getLocationPosition( longitude, latitude ), point );
}

void
tst_TimeZoneWidget::testSetByName()
{
    TimeZoneWidget map;
    map.setCurrentLocation( QStringLiteral( "Europe" ), QStringLiteral( "Berlin" ) );
    QCOMPARE( map.getCurrentLocation().zone, QStringLiteral( "Berlin" ) );
    // The country was not passed in, so this shows that the whole table entry was taken over.
    QCOMPARE( map.getCurrentLocation().country, QStringLiteral( "DE" ) );

    // Unknown region or zone: nothing changes.
    map.setCurrentLocation( QStringLiteral( "Atlantis" ), QStringLiteral( "Berlin" ) );
    map.setCurrentLocation( QStringLiteral( "Europe" ), QStringLiteral( "Atlantis" ) );
    QCOMPARE( map.getCurrentLocation().zone, QStringLiteral( "Berlin" ) );
    QCOMPARE( map.currentZoneIndex(), TimeZoneWidget::offsetNames().indexOf( QStringLiteral( "1.0" ) ) );
}

void
tst_TimeZoneWidget::testHighlightAgreesWithTable()
{
    // Every zone of the table lands on the point the pictures were drawn for
    // and lights up the overlay of its own standard offset, as the system's
    // time-zone data give it (not as the pictures' own record says).
    const auto drawn = drawnZones();
    QVERIFY( drawn.size() > 300 );

    // Zones drawn on one pixel light up the first of their overlays.
    QHash< int, QSet< QString > > offsetsAt;
    // Rows stay below 340, so x * 1000 + y is different for each pixel.
    const auto key = []( const QPoint& p ) { return p.x() * 1000 + p.y(); };
    for ( const auto& zone : drawn )
    {
        offsetsAt[ key( zone.point ) ].insert( overlayFor( standardOffset( zone.name ) ) );
    }
    const auto expectedAt = [ &offsetsAt, &key ]( const QPoint& point )
    {
        const QStringList names = TimeZoneWidget::offsetNames();
        for ( int i = 0; i < names.size(); ++i )
        {
            // Searches in the order of offsetNames(), just as the widget's index lets the earliest
            // overlay keep a pixel.
            if ( offsetsAt.value( key( point ) ).contains( names.at( i ) ) )
            {
                return i;
            }
        }
        return -1;
    };

    // One map goes through all the zones, so each step also tests the change from the previous
    // highlight.
    TimeZoneWidget map;
    int checked = 0;
    for ( const auto& zone : drawn )
    {
        const auto location = locationOf( zone.name );
        if ( location.region.isEmpty() )
        {
            continue;  // gone from this system's table since the pictures were drawn
        }
        ++checked;
        QCOMPARE( map.getLocationPosition( location.longitude, location.latitude ), zone.point );
        map.setCurrentLocation( location );
        QVERIFY2( map.currentZoneIndex() == expectedAt( zone.point ),
                  qPrintable( zone.name + QStringLiteral( " shows " )
                              + TimeZoneWidget::offsetNames().value( map.currentZoneIndex() ) ) );
    }
    // Without this, a table in which hardly any recorded zone was found would pass with next to
    // nothing compared.
    QVERIFY( checked > 300 );
}

void
tst_TimeZoneWidget::testClick_data()
{
    QTest::addColumn< QString >( "name" );
    QTest::addColumn< QString >( "offset" );

    // The offset must be spelt as in offsetNames(), "1.0" and not "1", because the test looks it
    // up there by text.
    QTest::newRow( "Berlin" ) << QStringLiteral( "Europe/Berlin" ) << QStringLiteral( "1.0" );
    // Winter time counts as summer time less an hour in its data: still Greenwich's band.
    QTest::newRow( "Dublin" ) << QStringLiteral( "Europe/Dublin" ) << QStringLiteral( "0.0" );
    QTest::newRow( "Kolkata" ) << QStringLiteral( "Asia/Kolkata" ) << QStringLiteral( "5.5" );
    QTest::newRow( "Kathmandu" ) << QStringLiteral( "Asia/Kathmandu" ) << QStringLiteral( "5.75" );
    QTest::newRow( "Sao Paulo" ) << QStringLiteral( "America/Sao_Paulo" ) << QStringLiteral( "-3.0" );
}

void
tst_TimeZoneWidget::testClick()
{
    QFETCH( QString, name );
    QFETCH( QString, offset );

    TimeZoneWidget map;
    QSignalSpy changed( &map, &TimeZoneWidget::locationChanged );
    const auto location = locationOf( name );
    QVERIFY( !location.region.isEmpty() );
    // Clicking exactly on the zone's pixel makes its distance 0. The first table entry at that
    // distance wins, so the rows need zones that no earlier entry shares a pixel with.
    const QPoint point = map.getLocationPosition( location.longitude, location.latitude );

    // Only the left button picks a zone; the right one must not even send the signal.
    QTest::mouseClick( &map, Qt::RightButton, Qt::NoModifier, point );
    QCOMPARE( changed.count(), 0 );

    QTest::mouseClick( &map, Qt::LeftButton, Qt::NoModifier, point );
    QCOMPARE( changed.count(), 1 );
    const auto picked = changed.first().first().value< LocaleGlobal::Location >();
    QCOMPARE( picked.region + QLatin1Char( '/' ) + picked.zone, name );
    QCOMPARE( map.getCurrentLocation().zone, location.zone );
    QCOMPARE( map.currentZoneIndex(), TimeZoneWidget::offsetNames().indexOf( offset ) );

    // A click a little off still picks a zone, and the highlight is that zone's.
    QTest::mouseClick( &map, Qt::LeftButton, Qt::NoModifier, point + QPoint( 7, 5 ) );
    QCOMPARE( changed.count(), 2 );
    const auto near = changed.last().first().value< LocaleGlobal::Location >();
    // The picked zone may be a neighbour, so the overlay is checked at that zone's point and not
    // at the clicked one.
    const QPoint nearPoint = map.getLocationPosition( near.longitude, near.latitude );
    const QImage overlay( QStringLiteral( ":/images/timezone_" )
                          + TimeZoneWidget::offsetNames().value( map.currentZoneIndex() ) + QStringLiteral( ".png" ) );
    QVERIFY( overlay.pixel( nearPoint ) != 0 );
}

void
tst_TimeZoneWidget::testClickOnEmptyTable()
{
    TimeZoneWidget map;
    // Set while the table is still full, since looking up a name needs it.
    map.setCurrentLocation( QStringLiteral( "Europe" ), QStringLiteral( "Berlin" ) );
    LocaleGlobal::initLocations( QStringLiteral( "/nonexistent/zone.tab" ) );

    QSignalSpy changed( &map, &TimeZoneWidget::locationChanged );
    // With no entries to measure against, the widget keeps the location it had and still announces
    // it.
    QTest::mouseClick( &map, Qt::LeftButton, Qt::NoModifier, QPoint( 10, 10 ) );
    QCOMPARE( changed.count(), 1 );
    QCOMPARE( changed.first().first().value< LocaleGlobal::Location >().zone, QStringLiteral( "Berlin" ) );

    // The table is shared by the whole process, so it is filled again for the tests that follow.
    LocaleGlobal::initLocations();
}

void
tst_TimeZoneWidget::testLabelStaysInside_data()
{
    QTest::addColumn< double >( "longitude" );
    QTest::addColumn< double >( "latitude" );
    QTest::addColumn< bool >( "top" );

    QTest::newRow( "near the top" ) << 10.0 << 82.0 << true;
    // The point lies at x = 14, so a label centred on it would begin left of the map and has to be
    // pushed in.
    QTest::newRow( "near the left" ) << -160.0 << 20.0 << false;
}

void
tst_TimeZoneWidget::testLabelStaysInside()
{
    QFETCH( double, longitude );
    QFETCH( double, latitude );
    QFETCH( bool, top );

    TimeZoneWidget map;
    LocaleGlobal::Location location;
    // This location is not in any table. The overload that takes a Location uses it as given,
    // which lets the test place the pin freely.
    location.region = QStringLiteral( "Test" );
    // Half of the label must be wider than the gap between the pin and the left edge, or nothing
    // would need moving.
    location.zone = QStringLiteral( "A_rather_long_zone_name" );
    location.longitude = longitude;
    location.latitude = latitude;
    map.setCurrentLocation( location );
    const QPoint p = map.getLocationPosition( longitude, latitude );
    // grab() runs paintEvent() into a pixmap, so the map need not be shown.
    const QImage shot = map.grab().toImage();

    // The label's box is (40, 40, 40); 5 pixels of map stay free at the edge.
    const auto isLabel = [ &shot ]( int x, int y ) { return shot.pixelColor( x, y ) == QColor( 40, 40, 40 ); };
    if ( top )
    {
        QVERIFY( isLabel( p.x(), 8 ) );
        QVERIFY( !isLabel( p.x(), 3 ) );
    }
    else
    {
        // The label's lowest row is 11 pixels above the point whatever the font's height, so 12
        // above is just inside it.
        const int row = p.y() - 12;
        QVERIFY( isLabel( 8, row ) );
        QVERIFY( !isLabel( 3, row ) );
    }
}

// Widgets and pixmaps need a full QApplication.
QTEST_MAIN( tst_TimeZoneWidget )

#include "tst_timezonewidget.moc"
