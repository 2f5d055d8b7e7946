/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "viewsfixture.h"

#include "partitionbarsview.h"

#include "core/colorutils.h"
#include "core/kpmhelpers.h"
#include "core/partitionmodel.h"

#include <QStandardItemModel>
#include <QtTest>

// Checks how PartitionBarsView lays out, hits and paints partitions, through geometry queries,
// synthetic mouse events and comparisons of grabbed pictures. After initTestCase() has set up
// KPMcore, the tests build a disk with a fixture helper and wrap it in a Bar, which joins a model
// and a view at a fixed width so that pixel positions can be computed. The disk is declared before
// its Bar and so outlives it, as the model is handed a bare pointer. testOtherModel() does without
// a disk, to see the view cope with a foreign model.
class tst_PartitionBarsView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void testMinimumShare();
    void testRightEdge_data();
    void testRightEdge();
    void testNestedHitTest();
    void testNoTable();
    void testOtherModel();
    void testFilterAndHover();
    void testNoSelectionMode();
};

namespace
{
// A bar over @p disk, shown at @p width.
struct Bar
{
    // Declared before the view, so the view is destroyed first and does not outlive the model it
    // points to.
    PartitionModel model;
    PartitionBarsView view;

    // The model is filled before the view gets it, and the height is asked for last, when mode and
    // model are both in place for sizeHint().
    Bar( Device* disk, int width, PartitionBarsView::NestedPartitionsMode mode = PartitionBarsView::NoNestedPartitions )
    {
        model.init( disk, {} );
        view.setNestedPartitionsMode( mode );
        view.setModel( &model );
        view.resize( width, view.sizeHint().height() );
    }

    // Depth-first search: a row is compared before its children, so logical partitions below an
    // extended one are found too. The result is an invalid index if no row has the path.
    QModelIndex indexOf( const QString& path, const QModelIndex& parent = QModelIndex() ) const
    {
        for ( int row = 0; row < model.rowCount( parent ); ++row )
        {
            const QModelIndex index = model.index( row, 0, parent );
            if ( index.data( PartitionModel::PartitionPathRole ).toString() == path )
            {
                return index;
            }
            const QModelIndex child = indexOf( path, index );
            if ( child.isValid() )
            {
                return child;
            }
        }
        return QModelIndex();
    }

    // grab() renders the widget even while it is hidden. Two pictures compare equal only if no
    // pixel differs, which the hover tests rely on.
    QImage picture() { return view.grab().toImage(); }
};

// Delivers the move synchronously, so its effect can be checked on the next line. No button is
// held, which makes it a hover and not a drag.
void
sendMouseMove( QWidget* widget, const QPoint& pos )
{
    QMouseEvent event( QEvent::MouseMove, pos, widget->mapToGlobal( pos ), Qt::NoButton, Qt::NoButton, Qt::NoModifier );
    QCoreApplication::sendEvent( widget, &event );
}

bool
forbiddenCursorShown()
{
    // overrideCursor() is null while no override is set, hence the test before the shape is read.
    return QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::ForbiddenCursor;
}
}  // namespace

void
tst_PartitionBarsView::initTestCase()
{
    // Set before the initialisation, so that KPMcore can pick up this plug-in when it loads its
    // back-end.
    qputenv( "KPMCORE_BACKEND", "pmdummybackendplugin" );
    QVERIFY( KPMHelpers::initKPMcore() );
}

void
tst_PartitionBarsView::testMinimumShare()
{
    // 1 MiB free between 120 GiB and 60 GiB partitions, on 256 GiB.
    auto disk = makeLaptopDisk();
    Bar bar( disk.get(), 1000 );
    QModelIndex gap;
    for ( int row = 0; row < bar.model.rowCount(); ++row )
    {
        const QModelIndex index = bar.model.index( row, 0 );
        // The size limit tells the 1 MiB gap (1048576 bytes) from any larger free space on the
        // disk.
        if ( index.data( PartitionModel::IsFreeSpaceRole ).toBool()
             && index.data( PartitionModel::SizeRole ).toLongLong() < 2 * 1024 * 1024 )
        {
            gap = index;
        }
    }
    QVERIFY( gap.isValid() );
    // One hundredth of the widened total: 1000 / 1.01 (and so on) pixels, truncated.
    const int gapWidth = bar.view.visualRect( gap ).width();
    // In proportion, 1 MiB of 256 GiB would get 1000 / 262144 pixels, so nothing at all. With one
    // section raised to a hundredth, the gap gets 1000 * 0.01 / 1.01 = 9.9 pixels, which truncates
    // to 9.
    QVERIFY2( gapWidth >= 9 && gapWidth <= 10, qPrintable( QString::number( gapWidth ) ) );

    // Every section gets its share; together they fill the bar exactly.
    int total = 0;
    // Sum of the widths so far: a section has to start exactly there, which rules out both gaps
    // and overlaps between neighbours.
    int expectedX = 0;
    for ( int row = 0; row < bar.model.rowCount(); ++row )
    {
        const QRect section = bar.view.visualRect( bar.model.index( row, 0 ) );
        QCOMPARE( section.x(), expectedX );
        QVERIFY( section.width() >= 9 );
        expectedX += section.width();
        total += section.width();
    }
    // Widths truncated one by one would add up to less than 1000, so this holds only if the lost
    // fractions are made up for somewhere.
    QCOMPARE( total, 1000 );
    saveScreenshot( &bar.view, QStringLiteral( "partitionbars-laptop" ) );
}

void
tst_PartitionBarsView::testRightEdge_data()
{
    QTest::addColumn< int >( "width" );
    QTest::addColumn< int >( "mode" );
    // 97 and 1013 are primes, so the shares leave remainders to distribute; 97 also makes the bar
    // very narrow. The mode travels as an int and is cast back in the test.
    for ( int width : { 97, 640, 1000, 1013 } )
    {
        QTest::addRow( "flat %d", width ) << width << int( PartitionBarsView::NoNestedPartitions );
        QTest::addRow( "nested %d", width ) << width << int( PartitionBarsView::DrawNestedPartitions );
    }
}

void
tst_PartitionBarsView::testRightEdge()
{
    QFETCH( int, width );
    QFETCH( int, mode );
    auto disk = makeExtendedDisk();
    Bar bar( disk.get(), width, PartitionBarsView::NestedPartitionsMode( mode ) );
    // The last top-level row, which has to reach the edge in both modes.
    const QModelIndex last = bar.model.index( bar.model.rowCount() - 1, 0 );
    // QRect::right() is the last pixel inside the rectangle: a bar 97 pixels wide ends at 96.
    QCOMPARE( bar.view.visualRect( last ).right(), width - 1 );
    QCOMPARE( bar.view.indexAt( QPoint( width - 1, 5 ) ), last );
    QVERIFY( !bar.view.indexAt( QPoint( width, 5 ) ).isValid() );
}

void
tst_PartitionBarsView::testNestedHitTest()
{
    auto disk = makeExtendedDisk();
    Bar nested( disk.get(), 1000, PartitionBarsView::DrawNestedPartitions );
    const QModelIndex extended = nested.indexOf( QStringLiteral( "/dev/sdb2" ) );
    const QModelIndex logical = nested.indexOf( QStringLiteral( "/dev/sdb5" ) );
    const QRect frame = nested.view.visualRect( extended );
    const QRect inner = nested.view.visualRect( logical );
    QVERIFY( frame.contains( inner ) );
    // contains() also accepts equal rectangles, so the margin above and below is checked
    // separately.
    QVERIFY( inner.top() > frame.top() && inner.bottom() < frame.bottom() );

    // The frame's margin belongs to the extended partition, the inside to the logical one.
    QCOMPARE( nested.view.indexAt( QPoint( inner.center().x(), frame.top() + 1 ) ), extended );
    QCOMPARE( nested.view.indexAt( inner.center() ), logical );
    QCOMPARE( nested.view.indexAt( QPoint( frame.left() + 1, frame.center().y() ) ), extended );

    // A click on the logical partition selects it, not its frame.
    QTest::mouseClick( nested.view.viewport(), Qt::LeftButton, Qt::NoModifier, inner.center() );
    QCOMPARE( nested.view.selectionModel()->selectedIndexes().value( 0 ), logical );
    saveScreenshot( &nested.view, QStringLiteral( "partitionbars-nested" ) );

    // Flattened, the logical partitions take the extended one's place: it cannot be hit.
    Bar flat( disk.get(), 1000, PartitionBarsView::NoNestedPartitions );
    const QModelIndex flatExtended = flat.indexOf( QStringLiteral( "/dev/sdb2" ) );
    QVERIFY( flat.view.visualRect( flatExtended ).isNull() );
    for ( int x = 0; x < 1000; ++x )
    {
        // The first height is where the nested view shows the frame's margin, the second crosses
        // the middle: together with the loop over x, 2000 points are probed.
        for ( int y : { 1, flat.view.height() / 2 } )
        {
            QVERIFY( flat.view.indexAt( QPoint( x, y ) ) != flatExtended );
        }
    }
    // Without a frame around it, the logical partition uses the full height of the bar.
    QVERIFY( flat.view.visualRect( flat.indexOf( QStringLiteral( "/dev/sdb5" ) ) ).height() == flat.view.height() );
}

void
tst_PartitionBarsView::testNoTable()
{
    auto disk = makeDisk( 8, PartitionTable::unknownTableType );
    Bar bar( disk.get(), 400 );
    // The model has no rows, so although a section is painted there is no index that a hit could
    // return.
    QCOMPARE( bar.model.rowCount(), 0 );
    QVERIFY( !bar.view.indexAt( QPoint( 200, 5 ) ).isValid() );
    QVERIFY( !bar.view.indexAt( QPoint( 0, 0 ) ).isValid() );

    // One section in the unknown-disk-label colour (under its shadow gloss at the top).
    const QImage picture = bar.picture();
    const QColor middle = picture.pixelColor( 200, bar.view.height() - 4 );
    QCOMPARE( middle, ColorUtils::unknownDisklabelColor() );
    saveScreenshot( &bar.view, QStringLiteral( "partitionbars-notable" ) );
}

void
tst_PartitionBarsView::testOtherModel()
{
    // Declared before the view, so it outlives it. The item belongs to the model once its row is
    // appended.
    QStandardItemModel other;
    other.appendRow( new QStandardItem( QStringLiteral( "not a partition" ) ) );
    PartitionBarsView view;
    view.setModel( &other );
    view.resize( 300, view.sizeHint().height() );
    QVERIFY( !view.indexAt( QPoint( 10, 5 ) ).isValid() );
    QVERIFY( view.visualRect( other.index( 0, 0 ) ).isNull() );
    view.grab();  // paints nothing, and does not crash
}

void
tst_PartitionBarsView::testFilterAndHover()
{
    auto disk = makeLaptopDisk();
    Bar bar( disk.get(), 1000 );
    // Windows stays; anything else may be picked.
    bar.view.setSelectionFilter(
        []( const QModelIndex& index )
        { return index.data( PartitionModel::PartitionPathRole ).toString() != QStringLiteral( "/dev/sda2" ); } );
    // The window is shown and awaited so that the mouse events below reach a view that is really
    // on screen.
    bar.view.show();
    QVERIFY( QTest::qWaitForWindowExposed( &bar.view ) );
    QWidget* viewport = bar.view.viewport();

    const QModelIndex windows = bar.indexOf( QStringLiteral( "/dev/sda2" ) );
    const QModelIndex data = bar.indexOf( QStringLiteral( "/dev/sda3" ) );
    const QPoint onWindows = bar.view.visualRect( windows ).center();
    const QPoint onData = bar.view.visualRect( data ).center();

    // A refused section is not lightened, shows the forbidden cursor, and a press does nothing.
    const QImage before = bar.picture();
    sendMouseMove( viewport, onWindows );
    QVERIFY( forbiddenCursorShown() );
    QCOMPARE( bar.picture(), before );
    // The click is refused by the filter as well, so the selection stays empty and not merely
    // unpainted.
    QTest::mouseClick( viewport, Qt::LeftButton, Qt::NoModifier, onWindows );
    QVERIFY( bar.view.selectionModel()->selectedIndexes().isEmpty() );

    // An accepted one lightens and can be picked; the override goes away, once.
    sendMouseMove( viewport, onData );
    // Moving straight from a refused to an accepted section must restore the cursor without a
    // Leave in between.
    QVERIFY( !QGuiApplication::overrideCursor() );
    QVERIFY( bar.picture() != before );
    QTest::mouseClick( viewport, Qt::LeftButton, Qt::NoModifier, onData );
    QCOMPARE( bar.view.selectionModel()->selectedIndexes().value( 0 ), data );

    // Back on a refused section, then out of the view: no override left behind.
    sendMouseMove( viewport, onWindows );
    // The second move stays within the same section. If it pushed another override onto Qt's
    // cursor stack, the single restore on leaving would uncover the first one and the check at the
    // end would fail.
    sendMouseMove( viewport, onWindows + QPoint( 1, 0 ) );
    QVERIFY( forbiddenCursorShown() );
    QEvent leave( QEvent::Leave );
    // Leave goes to the view itself, whereas the moves went to its viewport.
    QCoreApplication::sendEvent( &bar.view, &leave );
    QVERIFY( !QGuiApplication::overrideCursor() );
}

void
tst_PartitionBarsView::testNoSelectionMode()
{
    auto disk = makeLaptopDisk();
    Bar bar( disk.get(), 1000 );
    bar.view.setSelectionMode( QAbstractItemView::NoSelection );
    bar.view.show();
    QVERIFY( QTest::qWaitForWindowExposed( &bar.view ) );

    // Reference for both checks: neither hovering nor a selection may change a pixel in this mode.
    const QImage before = bar.picture();
    const QPoint onWindows = bar.view.visualRect( bar.indexOf( QStringLiteral( "/dev/sda2" ) ) ).center();
    sendMouseMove( bar.view.viewport(), onWindows );
    QCOMPARE( bar.picture(), before );
    // Selected from outside: still no mark.
    bar.view.selectionModel()->select( bar.indexOf( QStringLiteral( "/dev/sda2" ) ),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows );
    // The selection mode restricts what the user can do, not calls on the selection model. The row
    // is therefore selected here, and it is the painting that has to leave the mark out.
    QCOMPARE( bar.picture(), before );
}

QTEST_MAIN( tst_PartitionBarsView )

#include "tst_partitionbarsview.moc"
