/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "widgets/waitingspinnerwidget.h"

#include <QImage>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <cmath>

// Exercises the waiting spinner from its defaults through its size, timer and effect on its parent
// to the pixels it paints. Every test makes its own spinner, so no state passes from one to the
// next and their order does not matter. State is read through the public getters and through the
// spinner's internal QTimer, which timerOf() looks up as a child object. The table-driven tests
// get one run per row: the _data slot fills the columns and QFETCH reads them back by name and
// type.
class tst_WaitingSpinnerWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testDefaults();
    void testSizeAndTimer();
    void testRoundness_data();
    void testRoundness();
    void testStartStop();
    void testStopNeverStarted();
    void testModal();
    void testTurns();
    void testTrail_data();
    void testTrail();
};

namespace
{
QTimer*
timerOf( WaitingSpinnerWidget& spinner )
{
    // Null when the spinner has no timer child. testDefaults() checks for that; the other tests
    // dereference the result directly.
    return spinner.findChild< QTimer* >();
}
}  // namespace

void
tst_WaitingSpinnerWidget::testDefaults()
{
    WaitingSpinnerWidget spinner;
    // Twice the inner radius plus the line length: 2 × (10 + 10) = 40.
    QCOMPARE( spinner.size(), QSize( 40, 40 ) );
    // Equal minimum and maximum mean that the size is fixed, so a layout cannot stretch the
    // spinner.
    QCOMPARE( spinner.minimumSize(), spinner.maximumSize() );
    QVERIFY( timerOf( spinner ) );
    // One tick per line: 1000 ms / (20 lines × π/2 turns per second) = 31.8, cut to 31.
    QCOMPARE( timerOf( spinner )->interval(), 31 );
    QVERIFY( spinner.isHidden() );
    QVERIFY( !spinner.isSpinning() );
    QCOMPARE( spinner.color(), QColor( Qt::black ) );
    QCOMPARE( spinner.roundness(), 100.0 );
    QCOMPARE( spinner.minimumTrailOpacity(), M_PI );
    QCOMPARE( spinner.trailFadePercentage(), 80.0 );
    QCOMPARE( spinner.revolutionsPersSecond(), M_PI_2 );
    QCOMPARE( spinner.numberOfLines(), 20 );
    QCOMPARE( spinner.lineLength(), 10 );
    QCOMPARE( spinner.lineWidth(), 2 );
    QCOMPARE( spinner.innerRadius(), 10 );
}

void
tst_WaitingSpinnerWidget::testSizeAndTimer()
{
    WaitingSpinnerWidget spinner;
    spinner.setInnerRadius( 5 );
    spinner.setLineLength( 20 );
    // 2 × (5 + 20) = 50, so both setters have to recompute the size.
    QCOMPARE( spinner.size(), QSize( 50, 50 ) );
    spinner.setLineWidth( 30 );  // the width does not enter the size
    QCOMPARE( spinner.size(), QSize( 50, 50 ) );

    spinner.setNumberOfLines( 10 );
    // 1000 / (10 × 1.5708) = 63.66, cut to 63; changing the line count must reset the interval.
    QCOMPARE( timerOf( spinner )->interval(), int( 1000 / ( 10 * M_PI_2 ) ) );
    spinner.setRevolutionsPerSecond( 2 );
    // Still with the 10 lines set above: 1000 / (10 × 2) = 50.
    QCOMPARE( timerOf( spinner )->interval(), 50 );
}

void
tst_WaitingSpinnerWidget::testRoundness_data()
{
    QTest::addColumn< double >( "set" );
    QTest::addColumn< double >( "stored" );
    // Values outside 0 to 100 are clamped to the nearer bound, not rejected.
    QTest::newRow( "above" ) << 150.0 << 100.0;
    QTest::newRow( "below" ) << -5.0 << 0.0;
    QTest::newRow( "within" ) << 42.5 << 42.5;
}

void
tst_WaitingSpinnerWidget::testRoundness()
{
    QFETCH( double, set );
    QFETCH( double, stored );
    WaitingSpinnerWidget spinner;
    spinner.setRoundness( set );
    QCOMPARE( spinner.roundness(), stored );
}

void
tst_WaitingSpinnerWidget::testStartStop()
{
    QWidget parent;
    parent.resize( 200, 100 );
    auto* spinner = new WaitingSpinnerWidget( &parent );

    spinner->start();
    QVERIFY( spinner->isSpinning() );
    // The parent is never shown, so isVisible() would be false even now; isHidden() tells whether
    // the spinner itself was shown.
    QVERIFY( !spinner->isHidden() );
    QVERIFY( !parent.isEnabled() );
    QVERIFY( timerOf( *spinner )->isActive() );
    // Centred in the parent: (200 - 40) / 2 = 80 and (100 - 40) / 2 = 30.
    QCOMPARE( spinner->pos(), QPoint( 80, 30 ) );

    spinner->stop();
    QVERIFY( !spinner->isSpinning() );
    QVERIFY( spinner->isHidden() );
    QVERIFY( parent.isEnabled() );
    QVERIFY( !timerOf( *spinner )->isActive() );

    // A spinner that leaves its parent alone and where it is.
    auto* free = new WaitingSpinnerWidget( &parent, false, false );
    // Away from the centre at (80, 30), so that an unwanted centring in start() would be noticed.
    free->move( 3, 4 );
    free->start();
    QVERIFY( parent.isEnabled() );
    QCOMPARE( free->pos(), QPoint( 3, 4 ) );
}

void
tst_WaitingSpinnerWidget::testStopNeverStarted()
{
    QWidget parent;
    auto* spinner = new WaitingSpinnerWidget( &parent );
    spinner->stop();
    QVERIFY( parent.isEnabled() );
    QVERIFY( !timerOf( *spinner )->isActive() );
    QVERIFY( spinner->isHidden() );
}

void
tst_WaitingSpinnerWidget::testModal()
{
    WaitingSpinnerWidget spinner( Qt::ApplicationModal );
    QVERIFY( spinner.isWindow() );
    QVERIFY( spinner.windowFlags() & Qt::FramelessWindowHint );
    // The mask leaves just the window type, so hints such as the frameless one do not upset the
    // comparison.
    QCOMPARE( spinner.windowFlags() & Qt::WindowType_Mask, Qt::Dialog );
    QCOMPARE( spinner.windowModality(), Qt::ApplicationModal );
    QVERIFY( spinner.testAttribute( Qt::WA_TranslucentBackground ) );
    QCOMPARE( spinner.size(), QSize( 40, 40 ) );
}

void
tst_WaitingSpinnerWidget::testTurns()
{
    WaitingSpinnerWidget spinner;
    // Few lines keep the turn short in ticks: the interval is int( 1000 / ( 3 × π/2 ) ) = 212 ms,
    // so four ticks take under a second.
    spinner.setNumberOfLines( 3 );
    spinner.start();
    QSignalSpy ticks( timerOf( spinner ), &QTimer::timeout );
    // After a full turn and more the counter wraps and the spinner keeps going.
    QTRY_VERIFY( ticks.count() >= 4 );
    QVERIFY( spinner.isSpinning() );
    spinner.stop();
}

void
tst_WaitingSpinnerWidget::testTrail_data()
{
    QTest::addColumn< int >( "line" );
    QTest::addColumn< double >( "alpha" );

    // The primary line is line 0 right after start; line i is 20 - i lines behind.
    // Threshold ceil( 19 × 0.8 ) = 16: lines 17 to 19 behind get the minimum, π %.
    const double minimum = M_PI / 100;
    const double step = ( 1.0 - minimum ) / 17;
    QTest::newRow( "primary" ) << 0 << 1.0;
    QTest::newRow( "1 behind" ) << 19 << 1.0 - step;
    QTest::newRow( "10 behind" ) << 10 << 1.0 - 10 * step;
    QTest::newRow( "16 behind" ) << 4 << 1.0 - 16 * step;
    QTest::newRow( "17 behind" ) << 3 << minimum;
    QTest::newRow( "18 behind" ) << 2 << minimum;
    QTest::newRow( "19 behind" ) << 1 << minimum;
}

void
tst_WaitingSpinnerWidget::testTrail()
{
    QFETCH( int, line );
    QFETCH( double, alpha );

    // Wide lines, so that the pixel sampled in the middle of a line is fully covered.
    WaitingSpinnerWidget spinner( nullptr, false, false );
    // With these values the widget is 2 × (30 + 20) = 100 wide, its centre is (50, 50) and each
    // line runs from radius 30 to 50.
    spinner.setLineWidth( 8 );
    spinner.setLineLength( 20 );
    spinner.setInnerRadius( 30 );
    spinner.setRoundness( 0 );  // the counter is at 0: nothing has turned it

    QImage image( spinner.size(), QImage::Format_ARGB32 );
    image.fill( Qt::transparent );
    // DrawChildren alone leaves out the window background, which would otherwise make every pixel
    // opaque and hide the trail's alpha.
    spinner.render( &image, QPoint(), QRegion(), QWidget::DrawChildren );

    const double angle = 2 * M_PI * line / 20;
    const double radius = 30 + 10;
    const QPoint at( int( 50 + radius * std::cos( angle ) ), int( 50 + radius * std::sin( angle ) ) );
    const QRgb pixel = image.pixel( at );
    // The tolerance absorbs the rounding to 8-bit alpha; the minimum, for one, is 255 × 0.0314 =
    // 8.01.
    QVERIFY2( qAbs( qAlpha( pixel ) - alpha * 255 ) <= 1.5,
              qPrintable( QStringLiteral( "alpha %1, expected %2" ).arg( qAlpha( pixel ) ).arg( alpha * 255 ) ) );
    QCOMPARE( qRed( pixel ), 0 );
}

QTEST_MAIN( tst_WaitingSpinnerWidget )

#include "tst_waitingspinnerwidget.moc"
