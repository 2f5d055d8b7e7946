/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "windowsizing.h"

#include <QTest>

using Dimension = Selvane::Branding::WindowDimension;
using Unit = Selvane::Branding::WindowDimensionUnit;
// These are table-driven checks of the window size arithmetic, run on plain numbers without a
// window or a screen. Each data function fills a table, and QtTest calls the test of the same name
// once per row, which fetches the columns and compares the result of one SelvaneUtils function.
// Column names and types must therefore agree between the two. Registering the dimension type here
// lets its values travel through such a table, since Qt does not know the type by itself.
Q_DECLARE_METATYPE( Dimension )

Q_DECLARE_METATYPE( QMargins )

class tst_WindowSizing : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testDimension_data();
    void testDimension();
    void testSizing_data();
    void testSizing();
    void testEnlargedGeometry_data();
    void testEnlargedGeometry();
};

void
tst_WindowSizing::testDimension_data()
{
    QTest::addColumn< QString >( "text" );
    QTest::addColumn< int >( "pixels" );

    QTest::newRow( "pixels" ) << "800px" << 800;
    // The test passes a font height of 10, so 40em becomes 40 * 10 = 400; the pixel row ignores
    // that height.
    QTest::newRow( "font heights" ) << "40em" << 400;
    // Without a usable unit the result is 0, not the bare number. In windowSizing() a 0 is then
    // raised to the minimum.
    QTest::newRow( "no unit" ) << "800" << 0;
    QTest::newRow( "unknown unit" ) << "800cm" << 0;
    QTest::newRow( "empty" ) << "" << 0;
}

void
tst_WindowSizing::testDimension()
{
    QFETCH( QString, text );
    QFETCH( int, pixels );
    QCOMPARE( SelvaneUtils::windowDimensionToPixels( Dimension( text ), 10 ), pixels );
}

void
tst_WindowSizing::testSizing_data()
{
    QTest::addColumn< QSize >( "available" );
    QTest::addColumn< Dimension >( "width" );
    QTest::addColumn< Dimension >( "height" );
    QTest::addColumn< int >( "fontHeight" );
    QTest::addColumn< QSize >( "minimum" );
    QTest::addColumn< QSize >( "proposed" );
    QTest::addColumn< int >( "sidebar" );

    const Dimension w800( 800, Unit::Pixels ), h520( 520, Unit::Pixels );
    // The desktop is wider than 1024, so the minimum is 1024 and the wish for 800 is raised to it.
    // The sidebar's 12 * 16 = 192 is cut to 190.
    QTest::newRow( "large desktop, small branding" )
        << QSize( 1920, 1080 ) << w800 << h520 << 16 << QSize( 1024, 520 ) << QSize( 1024, 520 ) << 190;
    // Below 1024 the desktop's own 900 becomes both minimum and proposal, and the sidebar's upper
    // bound drops to 100.
    QTest::newRow( "900x700 desktop: narrow sidebar" )
        << QSize( 900, 700 ) << w800 << h520 << 16 << QSize( 900, 520 ) << QSize( 900, 520 ) << 100;
    QTest::newRow( "branding larger than the desktop" )
        << QSize( 1280, 800 ) << Dimension( 2000, Unit::Pixels ) << Dimension( 2000, Unit::Pixels ) << 16
        << QSize( 1024, 520 ) << QSize( 1280, 800 ) << 190;
    // 100 * 12 = 1200 fits and stays, 40 * 12 = 480 is raised to 520, and the sidebar's 12 * 12 =
    // 144 lies between its bounds.
    QTest::newRow( "font heights are multiplied before bounding" )
        << QSize( 1920, 1080 ) << Dimension( 100, Unit::FontHeights ) << Dimension( 40, Unit::FontHeights ) << 12
        << QSize( 1024, 520 ) << QSize( 1200, 520 ) << 144;
    QTest::newRow( "invalid branding size gives the minimum" )
        << QSize( 1920, 1080 ) << Dimension() << Dimension( 600, Unit::None ) << 16 << QSize( 1024, 520 )
        << QSize( 1024, 520 ) << 190;
    // The fixed minimum of 800 x 520 outranks the smaller desktop.
    QTest::newRow( "desktop below the minimum" )
        << QSize( 640, 480 ) << w800 << h520 << 16 << QSize( 800, 520 ) << QSize( 800, 520 ) << 100;
    // 12 * 6 = 72 is raised to 100.
    QTest::newRow( "small font: sidebar at least 100" )
        << QSize( 1920, 1080 ) << w800 << h520 << 6 << QSize( 1024, 520 ) << QSize( 1024, 520 ) << 100;
}

void
tst_WindowSizing::testSizing()
{
    QFETCH( QSize, available );
    QFETCH( Dimension, width );
    QFETCH( Dimension, height );
    QFETCH( int, fontHeight );
    QFETCH( QSize, minimum );
    QFETCH( QSize, proposed );
    QFETCH( int, sidebar );

    const SelvaneUtils::WindowSizing sizing = SelvaneUtils::windowSizing( available, width, height, fontHeight );
    QCOMPARE( sizing.minimum, minimum );
    QCOMPARE( sizing.proposed, proposed );
    QCOMPARE( sizing.sidebarWidth, sidebar );
}

void
tst_WindowSizing::testEnlargedGeometry_data()
{
    QTest::addColumn< QRect >( "geometry" );
    QTest::addColumn< QMargins >( "frame" );
    QTest::addColumn< QRect >( "available" );
    QTest::addColumn< int >( "extra" );
    QTest::addColumn< QRect >( "expected" );

    const QRect screen800( 0, 0, 800, 600 );
    const QMargins none;
    // QMargins takes left, top, right, bottom: 30 pixels lie above the window and 2 on each other
    // side.
    const QMargins titleBar( 2, 30, 2, 2 );
    // Centred on 800 x 600, as the application places it.
    QTest::newRow( "grows in place when it fits" )
        << QRect( 0, 40, 800, 520 ) << none << screen800 << 20 << QRect( 0, 40, 800, 540 );
    // The new height is 580, so the lowest top that fits is 600 - 580 = 20.
    QTest::newRow( "moves up to keep its bottom on the screen" )
        << QRect( 0, 40, 800, 520 ) << none << screen800 << 60 << QRect( 0, 20, 800, 580 );
    QTest::newRow( "never taller than the screen" )
        << QRect( 0, 40, 800, 520 ) << none << screen800 << 10000 << QRect( 0, 0, 800, 600 );
    // The frame takes 30 + 2 of the 600 pixels and leaves 568. Its top goes to 0, which puts the
    // window's own top at 30.
    QTest::newRow( "the frame counts" ) << QRect( 2, 60, 796, 520 ) << titleBar << screen800 << 10000
                                        << QRect( 2, 30, 796, 568 );
    QTest::newRow( "a panel above the available space" )
        << QRect( 240, 180, 800, 520 ) << none << QRect( 0, 32, 1280, 768 ) << 400 << QRect( 240, 32, 800, 768 );
    // 520 + 200 = 720, and 768 - 720 = 48 is the new top. The left edge is not touched.
    QTest::newRow( "a second screen" ) << QRect( 1400, 100, 800, 520 ) << none << QRect( 1280, 0, 1024, 768 ) << 200
                                       << QRect( 1400, 48, 800, 720 );
    QTest::newRow( "nothing asked" ) << QRect( 240, 140, 800, 520 ) << none << QRect( 0, 0, 1280, 800 ) << 0
                                     << QRect( 240, 140, 800, 520 );
}

void
tst_WindowSizing::testEnlargedGeometry()
{
    QFETCH( QRect, geometry );
    QFETCH( QMargins, frame );
    QFETCH( QRect, available );
    QFETCH( int, extra );
    QFETCH( QRect, expected );

    const QRect result = SelvaneUtils::enlargedGeometry( geometry, frame, available, extra );
    QCOMPARE( result, expected );
    // The whole frame stays inside the available space.
    QVERIFY( available.contains( result.marginsAdded( frame ) ) );
}

// This main creates a QCoreApplication only, so no display is needed.
QTEST_GUILESS_MAIN( tst_WindowSizing )

#include "tst_windowsizing.moc"
