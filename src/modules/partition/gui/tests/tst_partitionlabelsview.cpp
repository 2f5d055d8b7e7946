/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "viewsfixture.h"

#include "partitionbarsview.h"
#include "partitionlabelsview.h"
#include "partitionsplitterwidget.h"

#include "core/kpmhelpers.h"
#include "core/partitionmodel.h"

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

// Checks the text, position, wrapping, hit testing and selection of the labels that
// PartitionLabelsView draws under the partition bars. Disks built in memory are loaded into a
// PartitionModel, the view is laid out on that model, and the tests compare its rectangles and
// texts with expected values. Texts are read through PartitionLabelsViewTester, while positions
// and clicks go through the ordinary view interface. Qt Test runs the private slots in order of
// declaration, and the KPMcore start-up has to come first because the disks are made of its types.
class tst_PartitionLabelsView : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls this slot by its name, once, before the test functions; if a check fails in
    // it, they are not run.
    void initTestCase();
    // Tied to testTexts() by the _data suffix: it fills the table, then testTexts() runs once for
    // each row.
    void testTexts_data();
    void testTexts();
    void testLabelledRows();
    void testWrapping();
    void testUnknownDisklabel();
    void testHitTestAndFilter();
    void testRealisticScreenshot();
};

namespace
{
// A model and a view on it, kept together for one disk. The model is declared first, so it is
// destroyed last and the view never outlives it. The disk is only borrowed: callers declare it
// before this object, so that it lives longer.
struct Labels
{
    PartitionModel model;
    PartitionLabelsView view;

    explicit Labels( Device* disk, const OsproberEntryList& osprober = {} )
    {
        model.init( disk, osprober );
        view.setModel( &model );
        // Gives the view a fixed width without showing it, since where a label lands depends on
        // the room in the line.
        view.resize( 900, 100 );
    }

    // The rows that have a label, in model order.
    QModelIndexList labelled( const QModelIndex& parent = QModelIndex() ) const
    {
        QModelIndexList result;
        for ( int row = 0; row < model.rowCount( parent ); ++row )
        {
            const QModelIndex index = model.index( row, 0, parent );
            // A null rectangle is how the view says that a row has no label. Only the row itself
            // is left out then; its children are still visited below, which is what finds logical
            // partitions under a hidden extended one.
            if ( !view.visualRect( index ).isNull() )
            {
                result << index;
            }
            // Adding the children right after their parent keeps the result in model order, which
            // the tests compare as exact lists.
            result += labelled( index );
        }
        return result;
    }

    // The labelled partitions, by their first line.
    QStringList firstLines() const
    {
        QStringList lines;
        for ( const QModelIndex& index : labelled() )
        {
            lines << firstLine( index );
        }
        return lines;
    }

    // Only declared here, because the bodies need PartitionLabelsViewTester, which is defined
    // further down.
    QString firstLine( const QModelIndex& index ) const;
    QStringList texts( const QModelIndex& index ) const;
};

// Searches the tree depth first and returns the first row whose partition path equals the given
// text, such as "/dev/sdb2". Descending into children lets it find logical partitions too. The
// index is invalid if nothing matches.
QModelIndex
findRow( const QAbstractItemModel& model, const QString& display, const QModelIndex& parent = QModelIndex() )
{
    for ( int row = 0; row < model.rowCount( parent ); ++row )
    {
        const QModelIndex index = model.index( row, 0, parent );
        if ( index.data( PartitionModel::PartitionPathRole ).toString() == display )
        {
            return index;
        }
        const QModelIndex child = findRow( model, display, index );
        // An invalid result only rules out this subtree, so the loop goes on with the next
        // sibling.
        if ( child.isValid() )
        {
            return child;
        }
    }
    return QModelIndex();
}
}  // namespace

// The label texts are what the user reads; the test looks at them directly.
class PartitionLabelsViewTester
{
public:
    static QStringList texts( const PartitionLabelsView& view, const QModelIndex& index )
    {
        return view.buildTexts( index );
    }
    static QStringList unknownTexts( const PartitionLabelsView& view, Device* device )
    {
        return view.buildUnknownDisklabelTexts( device );
    }
};

QStringList
Labels::texts( const QModelIndex& index ) const
{
    return PartitionLabelsViewTester::texts( view, index );
}

QString
Labels::firstLine( const QModelIndex& index ) const
{
    // value() yields an empty string when there are no texts, so a missing label shows up as a
    // failed comparison, not as an out-of-range access.
    return texts( index ).value( 0 );
}

void
tst_PartitionLabelsView::initTestCase()
{
    // Sizes are compared as text, such as "1.0 GiB"; the C locale fixes the decimal point whatever
    // the system's language is.
    QLocale::setDefault( QLocale::c() );
    // Has to be in the environment before initKPMcore() starts the library, or the choice of
    // backend would come too late.
    qputenv( "KPMCORE_BACKEND", "pmdummybackendplugin" );
    QVERIFY( KPMHelpers::initKPMcore() );
}

void
tst_PartitionLabelsView::testTexts_data()
{
    QTest::addColumn< int >( "fsType" );
    QTest::addColumn< QString >( "mountPoint" );
    QTest::addColumn< QString >( "label" );
    QTest::addColumn< QString >( "customRoot" );
    QTest::addColumn< QStringList >( "expected" );
    const QString size = QStringLiteral( "1.0 GiB" );
    // Builds the two expected lines: the name, then size and file system with two spaces between
    // them, as in "1.0 GiB  ext4".
    const auto lines = [ & ]( const QString& first, const QString& fs ) {
        return QStringList { first, size + QStringLiteral( "  " ) + fs };
    };
    const int ext4 = FileSystem::Ext4;
    QTest::newRow( "root" ) << ext4 << QStringLiteral( "/" ) << QString() << QString()
                            << lines( QStringLiteral( "Root" ), QStringLiteral( "ext4" ) );
    QTest::newRow( "custom root" ) << ext4 << QStringLiteral( "/" ) << QString() << QStringLiteral( "Selvane OS" )
                                   << lines( QStringLiteral( "Selvane OS" ), QStringLiteral( "ext4" ) );
    QTest::newRow( "home" ) << ext4 << QStringLiteral( "/home" ) << QString() << QString()
                            << lines( QStringLiteral( "Home" ), QStringLiteral( "ext4" ) );
    QTest::newRow( "boot" ) << ext4 << QStringLiteral( "/boot" ) << QString() << QString()
                            << lines( QStringLiteral( "Boot" ), QStringLiteral( "ext4" ) );
    QTest::newRow( "efi" ) << int( FileSystem::Fat32 ) << QStringLiteral( "/boot/efi" ) << QString() << QString()
                           << lines( QStringLiteral( "EFI system" ), QStringLiteral( "FAT32" ) );
    // Together with the row above this shows that the path alone is not enough for "EFI system":
    // the file system must be FAT32 as well, otherwise the general text for a mount point is used.
    QTest::newRow( "efi path, not FAT32" )
        << ext4 << QStringLiteral( "/boot/efi" ) << QString() << QString()
        << lines( QStringLiteral( "New partition for /boot/efi" ), QStringLiteral( "ext4" ) );
    // The file system type is decided on before the mount point, so /srv does not appear in the
    // text.
    QTest::newRow( "swap, whatever the mount point" )
        << int( FileSystem::LinuxSwap ) << QStringLiteral( "/srv" ) << QString() << QString()
        << lines( QStringLiteral( "Swap" ), QStringLiteral( "swap" ) );
    QTest::newRow( "other mount point" ) << ext4 << QStringLiteral( "/srv" ) << QString() << QString()
                                         << lines( QStringLiteral( "New partition for /srv" ),
                                                   QStringLiteral( "ext4" ) );
    QTest::newRow( "no mount point" ) << ext4 << QString() << QString() << QString()
                                      << lines( QStringLiteral( "New partition" ), QStringLiteral( "ext4" ) );
    // A file system label wins even over "/", which would otherwise read "Root".
    QTest::newRow( "label first" ) << ext4 << QStringLiteral( "/" ) << QStringLiteral( "rootfs" ) << QString()
                                   << lines( QStringLiteral( "rootfs" ), QStringLiteral( "ext4" ) );
}

void
tst_PartitionLabelsView::testTexts()
{
    QFETCH( int, fsType );
    QFETCH( QString, mountPoint );
    QFETCH( QString, label );
    QFETCH( QString, customRoot );
    auto disk = makeDisk( 8, PartitionTable::gpt );
    // Both sector numbers are inclusive, hence the - 1: from MiB to GiB + MiB - 1 there are
    // exactly GiB sectors, which gives the "1.0 GiB" of the expected lines.
    Partition* partition = addPartition( *disk,
                                         disk->partitionTable(),
                                         PartitionRole::Primary,
                                         FileSystem::Type( fsType ),
                                         MiB,
                                         GiB + MiB - 1,
                                         QString() );
    // Mount point and label are set before the model is built, so the model and view start from
    // the finished partition.
    PartitionInfo::setMountPoint( partition, mountPoint );
    partition->fileSystem().setLabel( label );

    Labels labels( disk.get() );
    labels.view.setCustomNewRootLabel( customRoot );
    QTEST( labels.texts( labels.model.index( 0, 0 ) ), "expected" );
}

void
tst_PartitionLabelsView::testLabelledRows()
{
    // Existing partitions: the os-prober name, else the path without /dev/.
    OsproberEntryList osprober;
    // Fills the os-prober list along with the disk. The list must also be handed to Labels, or the
    // second partition could not be called "Windows 11".
    auto laptop = makeLaptopDisk( &osprober );
    Labels labels( laptop.get(), osprober );
    const QStringList lines = labels.firstLines();
    QCOMPARE( lines.mid( 0, 3 ),
              ( QStringList { QStringLiteral( "sda1" ), QStringLiteral( "Windows 11" ), QStringLiteral( "sda3" ) } ) );
    // mid( 3 ) takes everything that is left, so an unexpected extra label fails the comparison
    // too.
    QCOMPARE( lines.mid( 3 ),
              ( QStringList { QStringLiteral( "Root" ), QStringLiteral( "Swap" ), QStringLiteral( "Free Space" ) } ) );
    // ... so the 1 MiB gap after Windows has no label.
    QCOMPARE( lines.count( QStringLiteral( "Free Space" ) ), 1 );
    // The free space is the last top-level row. It has no file system to name, so its second line
    // is just the text of the size column.
    const QModelIndex free = labels.model.index( labels.model.rowCount() - 1, 0 );
    QCOMPARE( labels.texts( free ).value( 1 ),
              free.sibling( free.row(), PartitionModel::SizeColumn ).data().toString() );

    // A free gap of 10 MiB is labelled, one of 9 MiB is not.
    auto disk = makeDisk( 8, PartitionTable::gpt );
    PartitionTable* table = disk->partitionTable();
    // The ends are inclusive, so this partition stops where 100 MiB begins. The next starts at 109
    // MiB, leaving a gap of 9 MiB; the one between 200 and 210 MiB is 10 MiB, and sda3 and sda4
    // touch.
    addPartition(
        *disk, table, PartitionRole::Primary, FileSystem::Ext4, MiB, 100 * MiB - 1, QStringLiteral( "/dev/sda1" ) );
    addPartition( *disk,
                  table,
                  PartitionRole::Primary,
                  FileSystem::Ext4,
                  109 * MiB,
                  200 * MiB - 1,
                  QStringLiteral( "/dev/sda2" ) );
    addPartition( *disk,
                  table,
                  PartitionRole::Primary,
                  FileSystem::Ext4,
                  210 * MiB,
                  300 * MiB - 1,
                  QStringLiteral( "/dev/sda3" ) );
    // GPT keeps its backup in the last 33 sectors, so total - 34 is the last usable one. Ending
    // there leaves no free space behind sda4 that would add another row.
    addPartition( *disk,
                  table,
                  PartitionRole::Primary,
                  FileSystem::Ext4,
                  300 * MiB,
                  disk->totalLogical() - 34,
                  QStringLiteral( "/dev/sda4" ) );
    // Works out the free space between the partitions just added; this must happen before the
    // model is built from the table.
    table->updateUnallocated( *disk );
    Labels gaps( disk.get() );
    // Four partitions and two gaps: the 9 MiB gap does have a row in the model, so its absence
    // from the list below is the view's decision.
    QCOMPARE( gaps.model.rowCount(), 6 );
    QCOMPARE( gaps.firstLines(),
              ( QStringList { QStringLiteral( "sda1" ),
                              QStringLiteral( "sda2" ),
                              QStringLiteral( "Free Space" ),
                              QStringLiteral( "sda3" ),
                              QStringLiteral( "sda4" ) } ) );

    // The extended partition's label can be hidden; its logical partitions keep theirs.
    auto extended = makeExtendedDisk();
    Labels shown( extended.get() );
    QVERIFY( shown.firstLines().contains( QStringLiteral( "sdb2" ) ) );
    // An extended partition shows its size alone, without a file system name.
    QCOMPARE( shown.texts( findRow( shown.model, QStringLiteral( "/dev/sdb2" ) ) ).value( 1 ),
              QStringLiteral( "40.0 GiB" ) );
    Labels hidden( extended.get() );
    hidden.view.setExtendedPartitionHidden( true );
    QCOMPARE( hidden.firstLines(),
              ( QStringList { QStringLiteral( "sdb1" ),
                              QStringLiteral( "sdb5" ),
                              QStringLiteral( "sdb6" ),
                              QStringLiteral( "Free Space" ),
                              QStringLiteral( "sdb3" ),
                              QStringLiteral( "Free Space" ) } ) );
}

void
tst_PartitionLabelsView::testWrapping()
{
    auto disk = makeExtendedDisk();
    Labels labels( disk.get() );
    // A label is two text lines high. The height of a single line comes from the font, so any
    // short text will do for measuring.
    const int labelHeight = 2 * labels.view.fontMetrics().size( Qt::TextSingleLine, QStringLiteral( "sdb1" ) ).height();

    int previousLines = 0;
    // The widths must go from wide to narrow, because each step is compared with the line count of
    // the one before.
    for ( int width : { 4000, 600, 250 } )
    {
        // The view is not shown here, so Qt holds back the resize event. The rectangles and the
        // size hint must follow the new width without it.
        labels.view.resize( width, 100 );
        int lines = 0;
        // No label has this y, so the first one, at y 0, is counted as the start of a line.
        int lastY = -1;
        for ( const QModelIndex& index : labels.labelled() )
        {
            const QRect rect = labels.view.visualRect( index );
            // QRect::right() is the last pixel inside the rectangle, so it must stay below the
            // width for the label to fit.
            QVERIFY( rect.right() < width );
            if ( rect.y() != lastY )
            {
                // Each new line starts at the left, a quarter label height below the last one.
                QCOMPARE( rect.x(), 0 );
                // With a label height of 32, for example, the lines start at 0, 40 and 80.
                QCOMPARE( rect.y(), lines * ( labelHeight + labelHeight / 4 ) );
                ++lines;
                lastY = rect.y();
            }
        }
        // The height hint grows by whole labels plus a quarter label between lines.
        QCOMPARE( labels.view.sizeHint().height(), lines * labelHeight + ( lines - 1 ) * labelHeight / 4 + 4 );
        // A width of -1 means that the view states no preferred width; only its height follows
        // from the content.
        QCOMPARE( labels.view.sizeHint().width(), -1 );
        // Narrower, more lines: all of them on one line when there is room.
        QVERIFY2( width == 4000 ? lines == 1 : lines > previousLines, qPrintable( QString::number( lines ) ) );
        previousLines = lines;
    }
}

void
tst_PartitionLabelsView::testUnknownDisklabel()
{
    auto disk = makeDisk( 8, PartitionTable::unknownTableType );
    Labels labels( disk.get() );
    const QStringList texts = PartitionLabelsViewTester::unknownTexts( labels.view, disk.get() );
    QCOMPARE( texts,
              ( QStringList { QStringLiteral( "Unpartitioned space or unknown partition table" ),
                              QStringLiteral( "8.0 GiB" ) } ) );
    const int labelHeight = 2 * labels.view.fontMetrics().size( Qt::TextSingleLine, texts.first() ).height();
    // Exactly one label and the 4 pixel margin, with no second line.
    QCOMPARE( labels.view.sizeHint().height(), labelHeight + 4 );
    // The point lies within the space of the label, yet the label stands for the whole device and
    // not for a model row, so there is nothing to select.
    QVERIFY( !labels.view.indexAt( QPoint( 5, 5 ) ).isValid() );
    saveScreenshot( &labels.view, QStringLiteral( "partitionlabels-notable" ) );
}

void
tst_PartitionLabelsView::testHitTestAndFilter()
{
    auto disk = makeLaptopDisk();
    Labels labels( disk.get() );
    // The filter returns true for rows that may be selected; here that means partitions which are
    // not new.
    labels.view.setSelectionFilter( []( const QModelIndex& index )
                                    { return !index.data( PartitionModel::IsPartitionNewRole ).toBool(); } );
    labels.view.show();
    QVERIFY( QTest::qWaitForWindowExposed( &labels.view ) );

    const QModelIndex data = findRow( labels.model, QStringLiteral( "/dev/sda3" ) );
    QModelIndex root;
    // Stops at the first new partition among the top-level rows, which the check below expects to
    // be "Root".
    for ( int row = 0; row < labels.model.rowCount() && !root.isValid(); ++row )
    {
        if ( labels.model.index( row, 0 ).data( PartitionModel::IsPartitionNewRole ).toBool() )
        {
            root = labels.model.index( row, 0 );
        }
    }
    QCOMPARE( labels.firstLine( root ), QStringLiteral( "Root" ) );
    const QRect dataRect = labels.view.visualRect( data );
    QCOMPARE( labels.view.indexAt( dataRect.topLeft() ), data );
    // bottomRight() is still inside a QRect, so both corners must hit the label.
    QCOMPARE( labels.view.indexAt( dataRect.bottomRight() ), data );
    // Two pixels past the right edge is no longer this label. The check leaves open whether the
    // view reports nothing or another row.
    QVERIFY( labels.view.indexAt( dataRect.topRight() + QPoint( 2, 0 ) ) != data );

    // A refused label shows the forbidden cursor while the pointer is on it, and cannot be picked.
    const QPoint onRoot = labels.view.visualRect( root ).center();
    QMouseEvent move(
        QEvent::MouseMove, onRoot, labels.view.mapToGlobal( onRoot ), Qt::NoButton, Qt::NoButton, Qt::NoModifier );
    // sendEvent() delivers at once, so the cursor can be checked on the next line without running
    // the event loop. The event goes to the viewport, in whose coordinates the position is given.
    QCoreApplication::sendEvent( labels.view.viewport(), &move );
    QVERIFY( QGuiApplication::overrideCursor() && QGuiApplication::overrideCursor()->shape() == Qt::ForbiddenCursor );
    QTest::mouseClick( labels.view.viewport(), Qt::LeftButton, Qt::NoModifier, onRoot );
    QVERIFY( labels.view.selectionModel()->selectedIndexes().isEmpty() );
    QEvent leave( QEvent::Leave );
    // The override cursor belongs to the whole application, so the view must take it back when the
    // pointer leaves, or it would stay for everything that follows.
    QCoreApplication::sendEvent( &labels.view, &leave );
    QVERIFY( !QGuiApplication::overrideCursor() );
    // The same click on an accepted label does select it, which shows that the earlier one was
    // stopped by the filter and not lost on the way.
    QTest::mouseClick( labels.view.viewport(), Qt::LeftButton, Qt::NoModifier, dataRect.center() );
    QCOMPARE( labels.view.selectionModel()->selectedIndexes().value( 0 ), data );
}

// The page as the user sees it: bars over labels, before and after, and the splitter.
void
tst_PartitionLabelsView::testRealisticScreenshot()
{
    OsproberEntryList osprober;
    auto laptop = makeLaptopDisk( &osprober );
    auto extended = makeExtendedDisk();

    QWidget page;
    page.setAutoFillBackground( true );
    auto* layout = new QVBoxLayout( &page );
    PartitionModel laptopModel;
    laptopModel.init( laptop.get(), osprober );
    PartitionModel extendedModel;
    extendedModel.init( extended.get(), {} );

    // Adds a title, bars and labels for one model. The layout makes them children of the page,
    // which then deletes them. The bars are returned so that the caller can reach the shared
    // selection.
    const auto addDisk =
        [ & ]( PartitionModel* model, PartitionBarsView::NestedPartitionsMode mode, const QString& title )
    {
        layout->addWidget( new QLabel( title ) );
        auto* bars = new PartitionBarsView;
        bars->setNestedPartitionsMode( mode );
        bars->setModel( model );
        auto* labels = new PartitionLabelsView;
        labels->setModel( model );
        // Must follow both setModel() calls: setModel() installs a new selection model, and Qt
        // accepts a shared one only if it works on the same model. From here on a selection in one
        // view shows in the other.
        labels->setSelectionModel( bars->selectionModel() );
        labels->setCustomNewRootLabel( QStringLiteral( "Selvane" ) );
        layout->addWidget( bars );
        layout->addWidget( labels );
        return bars;
    };
    PartitionBarsView* laptopBars = addDisk(
        &laptopModel, PartitionBarsView::NoNestedPartitions, QStringLiteral( "Laptop disk (GPT):" ) );
    addDisk( &extendedModel, PartitionBarsView::DrawNestedPartitions, QStringLiteral( "Old disk (MS-DOS, nested):" ) );
    laptopBars->selectionModel()->select( laptopModel.index( 1, 0 ),
                                          QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows );

    layout->addWidget( new QLabel( QStringLiteral( "Alongside (splitter):" ) ) );
    auto* splitter = new PartitionSplitterWidget;
    splitter->init( laptop.get(), false );
    // Sizes in bytes: 40, 110 and 70 GiB. The LL on the last factor makes the final multiplication
    // 64 bits wide, which is needed as 40 GiB is already 42949672960.
    splitter->setSplitPartition( QStringLiteral( "/dev/sda2" ),
                                 40 * 1024 * 1024 * 1024LL,
                                 110 * 1024 * 1024 * 1024LL,
                                 70 * 1024 * 1024 * 1024LL );
    layout->addWidget( splitter );
    // Takes up the spare height, so that it is not spread over the views.
    layout->addStretch();

    page.resize( 900, 520 );
    page.show();
    QVERIFY( QTest::qWaitForWindowExposed( &page ) );
    // The labels' height depends on the width they were given.
    for ( auto* labels : page.findChildren< PartitionLabelsView* >() )
    {
        // Only meaningful once the page is exposed and the layout has set the widths: a narrow
        // view wraps into more lines and asks for more height.
        QVERIFY( labels->height() >= labels->sizeHint().height() );
    }
    saveScreenshot( &page, QStringLiteral( "partitionviews" ) );
}

// Supplies main(), which creates the application object and runs the slots. As the Q_OBJECT class
// is defined in a .cpp, its moc output has to be included as well.
QTEST_MAIN( tst_PartitionLabelsView )

#include "tst_partitionlabelsview.moc"
