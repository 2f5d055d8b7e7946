/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "viewsfixture.h"

#include "partitionsplitterwidget.h"

#include <QtTest>

// Checks a bar of partitions in which one can be split in two, either by calling
// setSplitPartition() or by dragging a handle with synthesised mouse events. Each test fills a
// fresh widget from a hand-written list or an in-memory disk, then looks at the reported sizes,
// the partitionResized signal, the widget's own item list or the painted pixels. The tests that
// use the handle first resize, show and repaint the widget, because they need its pixel position
// before sending mouse events. QtTest calls a slot ending in _data before the test of the same
// name and repeats that test for each row.
class tst_PartitionSplitterWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testClamp();
    void testSplitAgain();
    void testUnknownPath();
    void testInit_data();
    void testInit();
    void testDrag_data();
    void testDrag();
    void testPressAwayFromHandle();
    void testTinyPartitionWidth();
};

// The splitter's own copy of the layout and its handle are what the tests look at.
class PartitionSplitterWidgetTester
{
public:
    // Hands out a reference to the widget's own vector, not a copy, so a test that keeps it sees
    // the effect of later setSplitPartition() and setupItems() calls. It is valid only as long as
    // the widget.
    static const QVector< PartitionSplitterItem >& items( const PartitionSplitterWidget& w ) { return w.m_items; }
    static int handleX( const PartitionSplitterWidget& w ) { return w.m_resizeHandleX; }
};

namespace
{
// Bytes, as the splitter counts them. GiB in viewsfixture.h counts 512-byte sectors, so the two
// must not be mixed.
constexpr qint64 GiBytes = 1024 * 1024 * 1024LL;

PartitionSplitterItem
item( const QString& path, qint64 size, const QColor& color = Qt::blue, bool isFreeSpace = false )
{
    PartitionSplitterItem i;
    i.itemPath = path;
    i.color = color;
    i.isFreeSpace = isFreeSpace;
    i.size = size;
    return i;
}

// /dev/sdz1 20 GiB, /dev/sdz2 100 GiB, /dev/sdz3 30 GiB.
QVector< PartitionSplitterItem >
threePartitions()
{
    return { item( QStringLiteral( "/dev/sdz1" ), 20 * GiBytes, Qt::darkGreen ),
             item( QStringLiteral( "/dev/sdz2" ), 100 * GiBytes, Qt::blue ),
             item( QStringLiteral( "/dev/sdz3" ), 30 * GiBytes, Qt::darkYellow ) };
}

// A move as the window system delivers it, with the buttons held.
void
moveMouse( QWidget* widget, const QPoint& pos, Qt::MouseButtons buttons = Qt::NoButton )
{
    // A move is not caused by a button, so the fifth argument stays NoButton and the held ones go
    // into the button state. sendEvent() delivers synchronously: the widget has handled the move
    // when this helper returns, and the event can live on the stack.
    QMouseEvent event( QEvent::MouseMove, pos, widget->mapToGlobal( pos ), Qt::NoButton, buttons, Qt::NoModifier );
    QCoreApplication::sendEvent( widget, &event );
}

// Counts the items that stand for the new partition. It descends into children because splitting a
// logical partition in the nested layout puts the new item inside the extended one, where a flat
// count would miss it.
int
countNew( const QVector< PartitionSplitterItem >& items )
{
    int count = 0;
    for ( const auto& i : items )
    {
        count += ( i.status == PartitionSplitterItem::ResizeNext ? 1 : 0 ) + countNew( i.children );
    }
    return count;
}
}  // namespace

// The preferred 150 GiB is above the 80 GiB maximum, so the split lands on 80 GiB and the new
// partition gets the remaining 100 - 80 = 20 GiB.
void
tst_PartitionSplitterWidget::testClamp()
{
    PartitionSplitterWidget splitter;
    // Without a split both sizes read -1, which keeps "none" apart from a real size of zero.
    QCOMPARE( splitter.splitPartitionSize(), -1 );
    QCOMPARE( splitter.newPartitionSize(), -1 );
    splitter.setupItems( threePartitions() );

    // Connected before the split, since a spy records only what is emitted after it is made. The
    // signal carries the path, the size kept and the size of the new partition, in that order.
    QSignalSpy resized( &splitter, &PartitionSplitterWidget::partitionResized );
    splitter.setSplitPartition( QStringLiteral( "/dev/sdz2" ), 10 * GiBytes, 80 * GiBytes, 150 * GiBytes );
    QCOMPARE( splitter.splitPartitionSize(), 80 * GiBytes );
    QCOMPARE( splitter.newPartitionSize(), 20 * GiBytes );
    QCOMPARE( resized.count(), 1 );
    QCOMPARE( resized.at( 0 ), ( QVariantList { QStringLiteral( "/dev/sdz2" ), 80 * GiBytes, 20 * GiBytes } ) );

    // The new partition follows the one being shrunk, in red.
    const auto& items = PartitionSplitterWidgetTester::items( splitter );
    QCOMPARE( items.count(), 4 );
    QCOMPARE( items.at( 1 ).status, int( PartitionSplitterItem::Resize ) );
    QCOMPARE( items.at( 2 ).status, int( PartitionSplitterItem::ResizeNext ) );
    QCOMPARE( items.at( 2 ).color, QColor( QStringLiteral( "#c0392b" ) ) );
    QVERIFY( items.at( 2 ).itemPath.isEmpty() );
}

// A repeated split must replace the earlier one rather than cut the already shrunk partition
// again: the second call still works from the full 100 GiB, giving 70 + 30, and leaves a single
// new item.
void
tst_PartitionSplitterWidget::testSplitAgain()
{
    PartitionSplitterWidget splitter;
    splitter.setupItems( threePartitions() );
    splitter.setSplitPartition( QStringLiteral( "/dev/sdz2" ), 10 * GiBytes, 90 * GiBytes, 60 * GiBytes );
    splitter.setSplitPartition( QStringLiteral( "/dev/sdz2" ), 10 * GiBytes, 90 * GiBytes, 70 * GiBytes );
    const auto& items = PartitionSplitterWidgetTester::items( splitter );
    QCOMPARE( countNew( items ), 1 );
    QCOMPARE( items.count(), 4 );
    QCOMPARE( splitter.splitPartitionSize(), 70 * GiBytes );
    QCOMPARE( splitter.newPartitionSize(), 30 * GiBytes );

    // Another partition: the first gets its whole size back and loses its status.
    splitter.setSplitPartition( QStringLiteral( "/dev/sdz3" ), GiBytes, 29 * GiBytes, 10 * GiBytes );
    // The old new-partition item is gone, so /dev/sdz3 is back at index 2 and its own new item of
    // 30 - 10 = 20 GiB follows at index 3.
    QCOMPARE( countNew( items ), 1 );
    QCOMPARE( items.at( 1 ).size, 100 * GiBytes );
    QCOMPARE( items.at( 1 ).status, int( PartitionSplitterItem::Normal ) );
    QCOMPARE( items.at( 2 ).status, int( PartitionSplitterItem::Resize ) );
    QCOMPARE( items.at( 3 ).size, 20 * GiBytes );

    // A new layout clears the split.
    splitter.setupItems( threePartitions() );
    QCOMPARE( splitter.splitPartitionSize(), -1 );
    QCOMPARE( countNew( items ), 0 );
}

// A path that matches no item leaves the layout at three items, emits nothing and keeps both sizes
// at -1.
void
tst_PartitionSplitterWidget::testUnknownPath()
{
    PartitionSplitterWidget splitter;
    splitter.setupItems( threePartitions() );
    QSignalSpy resized( &splitter, &PartitionSplitterWidget::partitionResized );
    splitter.setSplitPartition( QStringLiteral( "/dev/sdy1" ), GiBytes, 10 * GiBytes, 5 * GiBytes );
    QCOMPARE( resized.count(), 0 );
    QCOMPARE( splitter.splitPartitionSize(), -1 );
    QCOMPARE( splitter.newPartitionSize(), -1 );
    QCOMPARE( PartitionSplitterWidgetTester::items( splitter ).count(), 3 );
}

void
tst_PartitionSplitterWidget::testInit_data()
{
    QTest::addColumn< bool >( "nested" );
    QTest::addColumn< QStringList >( "topLevel" );
    QTest::addColumn< QStringList >( "children" );
    // Free space shows as items without a path.
    QTest::newRow( "nested" ) << true
                              << QStringList { QStringLiteral( "/dev/sdb1" ),
                                               QStringLiteral( "/dev/sdb2" ),
                                               QStringLiteral( "/dev/sdb3" ),
                                               QString() }
                              << QStringList { QStringLiteral( "/dev/sdb5" ),
                                               QStringLiteral( "/dev/sdb6" ),
                                               QString() };
    // In the flat layout the logical partitions and their free space take the place of /dev/sdb2,
    // which is not listed itself, so there are no children.
    QTest::newRow( "flat" ) << false << QStringList { QStringLiteral( "/dev/sdb1" ), QStringLiteral( "/dev/sdb5" ),
                                                      QStringLiteral( "/dev/sdb6" ), QString(),
                                                      QStringLiteral( "/dev/sdb3" ), QString() }
                            << QStringList {};
}

void
tst_PartitionSplitterWidget::testInit()
{
    QFETCH( bool, nested );
    auto disk = makeExtendedDisk();
    PartitionSplitterWidget splitter;
    splitter.init( disk.get(), nested );
    const auto& items = PartitionSplitterWidgetTester::items( splitter );
    QStringList topLevel;
    QStringList children;
    for ( const auto& i : items )
    {
        topLevel << i.itemPath;
        for ( const auto& child : i.children )
        {
            children << child.itemPath;
        }
    }
    QTEST( topLevel, "topLevel" );
    QTEST( children, "children" );
    // /dev/sdb1 starts 1 MiB into the disk and ends right before the 50 GiB mark, hence one MiB
    // short of 50 GiB.
    QCOMPARE( items.first().size, 50 * GiBytes - 1024 * 1024 );
    QVERIFY( items.last().isFreeSpace );

    // A logical partition can be split in either layout; the extended one only when nested.
    QSignalSpy resized( &splitter, &PartitionSplitterWidget::partitionResized );
    splitter.setSplitPartition( QStringLiteral( "/dev/sdb5" ), GiBytes, 29 * GiBytes, 20 * GiBytes );
    QCOMPARE( resized.count(), 1 );
    // /dev/sdb5 also starts 1 MiB late and is 30 GiB less 1 MiB long; keeping 20 GiB leaves 10 GiB
    // less 1 MiB for the new partition.
    QCOMPARE( splitter.newPartitionSize(), 30 * GiBytes - 1024 * 1024 - 20 * GiBytes );
    if ( nested )
    {
        QCOMPARE( items.at( 1 ).children.at( 1 ).status, int( PartitionSplitterItem::ResizeNext ) );
    }
    // When nested, this moves the split from /dev/sdb5 to the extended partition. When flat, the
    // path is unknown: no second signal comes, yet the earlier split is still dropped, which is
    // why the count of new items falls to 0.
    splitter.setSplitPartition( QStringLiteral( "/dev/sdb2" ), GiBytes, 39 * GiBytes, 20 * GiBytes );
    QCOMPARE( resized.count(), nested ? 2 : 1 );
    QCOMPARE( countNew( items ), nested ? 1 : 0 );
    splitter.resize( 800, splitter.sizeHint().height() );
    saveScreenshot( &splitter, QStringLiteral( "splitter-%1" ).arg( QString::fromLatin1( QTest::currentDataTag() ) ) );
}

// Each row gives the x where the drag ends and the size /dev/sdz2 should then have. x 0 would mean
// -20 GiB and x 999 about 130 GiB, so those two rows stop at the limits of 10 and 90 GiB.
void
tst_PartitionSplitterWidget::testDrag_data()
{
    QTest::addColumn< int >( "toX" );
    QTest::addColumn< qint64 >( "expectedSize" );
    QTest::newRow( "past the left end" ) << 0 << 10 * GiBytes;
    QTest::newRow( "past the right end" ) << 999 << 90 * GiBytes;
    // 150 GiB over 1000 pixels: x 400 is 60 GiB, 40 GiB after the start of /dev/sdz2.
    QTest::newRow( "in between" ) << 400 << 40 * GiBytes;
}

void
tst_PartitionSplitterWidget::testDrag()
{
    QFETCH( int, toX );
    PartitionSplitterWidget splitter;
    splitter.setupItems( threePartitions() );
    splitter.setSplitPartition( QStringLiteral( "/dev/sdz2" ), 10 * GiBytes, 90 * GiBytes, 70 * GiBytes );
    // At 1000 pixels for 150 GiB a pixel is worth 0.15 GiB, which the expected positions and the
    // tolerance below rely on.
    splitter.resize( 1000, splitter.sizeHint().height() );
    splitter.show();
    QVERIFY( QTest::qWaitForWindowExposed( &splitter ) );
    // repaint() paints at once, but only on a visible widget, so it has to follow the wait for
    // exposure. The handle is read after that.
    splitter.repaint();

    // The handle sits where /dev/sdz2 now ends: (20 + 70) / 150 of the width.
    const int handle = PartitionSplitterWidgetTester::handleX( splitter );
    QVERIFY2( std::abs( handle - 600 ) <= 1, qPrintable( QString::number( handle ) ) );
    moveMouse( &splitter, QPoint( handle, 5 ) );
    QCOMPARE( splitter.cursor().shape(), Qt::SplitHCursor );

    QSignalSpy resized( &splitter, &PartitionSplitterWidget::partitionResized );
    // Pressed one pixel beside the handle, so grabbing it must not depend on hitting its exact x.
    QTest::mousePress( &splitter, Qt::LeftButton, Qt::NoModifier, QPoint( handle + 1, 5 ) );
    // An intermediate stop, at 250, 749 or 450 depending on the row, so the final size has to come
    // from the last position and not from the first move alone.
    moveMouse( &splitter, QPoint( toX / 2 + 250, 5 ), Qt::LeftButton );
    moveMouse( &splitter, QPoint( toX, 5 ), Qt::LeftButton );
    QTest::mouseRelease( &splitter, Qt::LeftButton, Qt::NoModifier, QPoint( toX, 5 ) );

    QFETCH( qint64, expectedSize );
    QVERIFY( resized.count() >= 1 );
    // Within a pixel's worth of bytes.
    QVERIFY2( std::abs( splitter.splitPartitionSize() - expectedSize ) <= 150 * GiBytes / 1000,
              qPrintable( QString::number( splitter.splitPartitionSize() ) ) );
    // Checked exactly, unlike the size itself: whatever the pixel rounding does, no byte of the
    // original 100 GiB may be lost or gained.
    QCOMPARE( splitter.splitPartitionSize() + splitter.newPartitionSize(), 100 * GiBytes );
    QCOMPARE( resized.last().at( 1 ).toLongLong(), splitter.splitPartitionSize() );
    QCOMPARE( resized.last().at( 2 ).toLongLong(), splitter.newPartitionSize() );
    const auto& items = PartitionSplitterWidgetTester::items( splitter );
    QCOMPARE( items.at( 1 ).size, splitter.splitPartitionSize() );
    QCOMPARE( items.at( 2 ).size, splitter.newPartitionSize() );

    // Released: moving no longer resizes.
    const qint64 after = splitter.splitPartitionSize();
    // x 500 would mean 75 - 20 = 55 GiB, which differs from the result of all three rows, so a
    // drag that had not ended would show.
    moveMouse( &splitter, QPoint( 500, 5 ) );
    QCOMPARE( splitter.splitPartitionSize(), after );
}

void
tst_PartitionSplitterWidget::testPressAwayFromHandle()
{
    PartitionSplitterWidget splitter;
    splitter.setupItems( threePartitions() );
    splitter.setSplitPartition( QStringLiteral( "/dev/sdz2" ), 10 * GiBytes, 90 * GiBytes, 70 * GiBytes );
    splitter.resize( 1000, splitter.sizeHint().height() );
    splitter.show();
    QVERIFY( QTest::qWaitForWindowExposed( &splitter ) );
    splitter.repaint();

    const int handle = PartitionSplitterWidgetTester::handleX( splitter );
    // Exactly the start-drag distance from the handle already counts as away from it, as the arrow
    // cursor below confirms.
    const int away = handle - QApplication::startDragDistance();
    moveMouse( &splitter, QPoint( handle, 5 ) );
    QCOMPARE( splitter.cursor().shape(), Qt::SplitHCursor );
    moveMouse( &splitter, QPoint( away, 5 ) );
    QCOMPARE( splitter.cursor().shape(), Qt::ArrowCursor );

    QSignalSpy resized( &splitter, &PartitionSplitterWidget::partitionResized );
    QTest::mousePress( &splitter, Qt::LeftButton, Qt::NoModifier, QPoint( away, 5 ) );
    // If the press had grabbed the handle, x 300 would give 45 - 20 = 25 GiB. That is within the
    // limits of 10 to 90, so clamping could not hide it.
    moveMouse( &splitter, QPoint( 300, 5 ), Qt::LeftButton );
    QTest::mouseRelease( &splitter, Qt::LeftButton, Qt::NoModifier, QPoint( 300, 5 ) );
    QCOMPARE( resized.count(), 0 );
    QCOMPARE( splitter.splitPartitionSize(), 70 * GiBytes );
}

// By proportion 16 MiB out of 1000 GiB would get about 0.016 of a pixel and vanish; the test
// expects a minimum width instead.
void
tst_PartitionSplitterWidget::testTinyPartitionWidth()
{
    // A colour none of the other items has, so counting its pixels measures this partition alone.
    const QColor tiny( 0x12, 0x34, 0x56 );
    PartitionSplitterWidget splitter;
    splitter.setupItems( { item( QStringLiteral( "/dev/sdz1" ), 500 * GiBytes, Qt::darkGreen ),
                           item( QStringLiteral( "/dev/sdz2" ), 16 * 1024 * 1024, tiny ),
                           item( QStringLiteral( "/dev/sdz3" ), 500 * GiBytes, Qt::darkYellow ) } );
    splitter.resize( 1000, splitter.sizeHint().height() );
    // grab() renders the widget without showing it, so there is no wait for exposure here.
    const QImage picture = splitter.grab().toImage();
    const int y = picture.height() * 3 / 4;
    int width = 0;
    for ( int x = 0; x < picture.width(); ++x )
    {
        // Only exact matches count; edge pixels painted or blended in another colour are left out,
        // which the lower bound of 8 allows for.
        width += picture.pixelColor( x, y ) == tiny ? 1 : 0;
    }
    // A hundredth of the bar, less a pixel of edge on either side.
    QVERIFY2( width >= 8 && width <= 10, qPrintable( QString::number( width ) ) );
}

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file; without
// it the meta-object code would be missing at link time.
QTEST_MAIN( tst_PartitionSplitterWidget )

#include "tst_partitionsplitterwidget.moc"
