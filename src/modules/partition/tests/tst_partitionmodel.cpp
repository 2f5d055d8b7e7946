/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "memorydisk.h"

#include "core/colorutils.h"
#include "core/kpmhelpers.h"
#include "core/partitioninfo.h"
#include "core/partitionmodel.h"

#include <QTreeView>
#include <QtTest>

// Checks the tree model of one disk's partitions: a test builds a disk in memory, hands it to the
// model with init() and reads indexes, roles and signals back. makeMsdosDisk() supplies the disk
// with an extended partition that the tree, text, role and reset tests share; the GPT, blank-disk
// and os-prober tests make their own. Where a test has a disk, it is declared before the model,
// because the model keeps a pointer to it and must go first. initTestCase() has to run before
// them, since sizes, labels and UUIDs read differently without its locale and back-end.
class tst_PartitionModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void testMsdosTree();
    void testDisplay_data();
    void testDisplay();
    void testRoles();
    void testGptFreeSpace();
    void testNoTable();
    void testOsprober_data();
    void testOsprober();
    void testHeader();
    void testResetWithReadingView();
};

namespace
{
// Sector ranges below are inclusive, hence the "- 1" at each end. The first partition runs from
// 2048 to 204799, which is 202752 sectors of 512 bytes, or 99 MiB.
constexpr qint64 MiB = 2048;  // sectors of 512 bytes

// /dev/sdz: 1 (ext4, 99 MiB), 2 extended (5: ext4, 6: swap), 3 new (fat32).
std::unique_ptr< DiskDevice >
makeMsdosDisk()
{
    auto disk = makeMemoryDisk( PartitionTable::msdos );
    PartitionTable* table = disk->partitionTable();
    addPartition(
        *disk, table, PartitionRole::Primary, FileSystem::Ext4, 1 * MiB, 100 * MiB - 1, QStringLiteral( "/dev/sdz1" ) );
    // The pointer is kept because the logical partitions are added with this partition, not the
    // table, as their parent. That is what gives the model a second level.
    Partition* extended = addPartition( *disk,
                                        table,
                                        PartitionRole::Extended,
                                        FileSystem::Extended,
                                        100 * MiB,
                                        300 * MiB - 1,
                                        QStringLiteral( "/dev/sdz2" ) );
    // Each logical partition starts 2048 sectors into its share of the extended one. An msdos disk
    // keeps the boot record describing a logical partition in such a gap.
    addPartition( *disk,
                  extended,
                  PartitionRole::Logical,
                  FileSystem::Ext4,
                  100 * MiB + 2048,
                  200 * MiB - 1,
                  QStringLiteral( "/dev/sdz5" ) );
    addPartition( *disk,
                  extended,
                  PartitionRole::Logical,
                  FileSystem::LinuxSwap,
                  200 * MiB + 2048,
                  300 * MiB - 1,
                  QStringLiteral( "/dev/sdz6" ) );
    // No path goes with the new partition. testDisplay() expects the text "New partition" in its
    // place, and testRoles() expects IsPartitionNewRole to be true for this row.
    addPartition( *disk, table, PartitionRole::Primary, FileSystem::Fat32, 300 * MiB, 400 * MiB - 1, QString() );
    return disk;
}
}  // namespace

void
tst_PartitionModel::initTestCase()
{
    // Sizes are formatted under the default locale; pin it.
    QLocale::setDefault( QLocale::c() );
    // Without a back-end and its file-system support kpmcore says no file
    // system can report a label or UUID; the dummy back-end touches nothing.
    qputenv( "KPMCORE_BACKEND", "pmdummybackendplugin" );
    // Must follow the qputenv() above, because the variable names the back-end to load.
    QVERIFY( KPMHelpers::initKPMcore() );
}

void
tst_PartitionModel::testMsdosTree()
{
    auto disk = makeMsdosDisk();
    PartitionModel model;
    model.init( disk.get(), {} );
    QCOMPARE( model.device(), disk.get() );

    // Five partitions but three rows: sdz5 and sdz6 count under row 1, not at the top level.
    QCOMPARE( model.rowCount(), 3 );
    QCOMPARE( model.columnCount(), 4 );
    const QModelIndex extended = model.index( 1, 0 );
    QCOMPARE( model.partitionForIndex( extended )->partitionPath(), QStringLiteral( "/dev/sdz2" ) );
    QCOMPARE( model.rowCount( extended ), 2 );
    QCOMPARE( model.columnCount( extended ), 4 );
    QCOMPARE( model.rowCount( model.index( 0, 0 ) ), 0 );

    // Logical partitions hang under their extended partition, in column 0.
    const QModelIndex logical = model.index( 1, 2, extended );
    QCOMPARE( model.partitionForIndex( logical )->partitionPath(), QStringLiteral( "/dev/sdz6" ) );
    // The logical index was taken in column 2, yet its parent must equal the column 0 index. A
    // parent in column 2 would be a different index to a view.
    QCOMPARE( model.parent( logical ), extended );
    // Top-level cells have the invalid index as parent whatever their column, and so has the root
    // itself.
    QCOMPARE( model.parent( model.index( 1, 3 ) ), QModelIndex() );
    QCOMPARE( model.parent( QModelIndex() ), QModelIndex() );

    // Out of range: rows, columns, and rows under a partition without children.
    QVERIFY( !model.index( 0, 4 ).isValid() );
    QVERIFY( !model.index( -1, 0 ).isValid() );
    // Valid rows are 0 to 2, so 3 is the first one past the end; under the extended partition that
    // is row 2.
    QVERIFY( !model.index( 3, 0 ).isValid() );
    QVERIFY( !model.index( 2, 0, extended ).isValid() );
    QVERIFY( !model.index( 0, 0, model.index( 0, 0 ) ).isValid() );
    // The invalid index stands for the root, which is no partition. It has to give a null pointer
    // and an empty variant rather than be dereferenced.
    QCOMPARE( model.partitionForIndex( QModelIndex() ), nullptr );
    QVERIFY( !model.data( QModelIndex() ).isValid() );
}

void
tst_PartitionModel::testDisplay_data()
{
    QTest::addColumn< int >( "row" );
    QTest::addColumn< int >( "column" );
    QTest::addColumn< QString >( "display" );
    QTest::addColumn< QString >( "toolTip" );
    // The tool tip joins name, file system and size with spaces. The name is filled in for column
    // 0 alone, so the tips expected for the other columns begin with a space.
    QTest::newRow( "path" ) << 0 << 0 << QStringLiteral( "/dev/sdz1" ) << QStringLiteral( "/dev/sdz1 ext4 99.0 MiB" );
    QTest::newRow( "file system" ) << 0 << 1 << QStringLiteral( "ext4" ) << QStringLiteral( " ext4 99.0 MiB" );
    QTest::newRow( "mount point" ) << 0 << 2 << QStringLiteral( "/home" ) << QStringLiteral( " ext4 99.0 MiB" );
    QTest::newRow( "size" ) << 0 << 3 << QStringLiteral( "99.0 MiB" ) << QStringLiteral( " ext4 99.0 MiB" );
    // From 100 MiB to 300 MiB - 1 is 409600 sectors, or 200 MiB. The extended partition's size
    // includes the space of its logical ones.
    QTest::newRow( "extended" ) << 1 << 1 << QStringLiteral( "extended" ) << QStringLiteral( " extended 200.0 MiB" );
    QTest::newRow( "new partition" ) << 2 << 0 << QStringLiteral( "New partition" )
                                     << QStringLiteral( "New partition FAT32 100.0 MiB" );
    QTest::newRow( "no mount point" ) << 2 << 2 << QString() << QStringLiteral( " FAT32 100.0 MiB" );
}

void
tst_PartitionModel::testDisplay()
{
    QFETCH( int, row );
    QFETCH( int, column );
    auto disk = makeMsdosDisk();
    PartitionModel model;
    model.init( disk.get(), {} );
    // Set after init() and still expected in the output, so the model must read the mount point
    // when asked and not keep a copy from init(). Row 2 gets none, which the "no mount point" row
    // relies on.
    PartitionInfo::setMountPoint( model.partitionForIndex( model.index( 0, 0 ) ), QStringLiteral( "/home" ) );

    const QModelIndex index = model.index( row, column );
    // QTEST compares with the named column of the current data row, so these strings must match
    // those given to addColumn().
    QTEST( index.data().toString(), "display" );
    QTEST( index.data( Qt::ToolTipRole ).toString(), "toolTip" );
}

void
tst_PartitionModel::testRoles()
{
    auto disk = makeMsdosDisk();
    PartitionModel model;
    model.init( disk.get(), {} );
    const QModelIndex first = model.index( 0, 0 );
    Partition* partition = model.partitionForIndex( first );
    // Changed behind the model's back after init(); FileSystemLabelRole below must show it all the
    // same.
    partition->fileSystem().setLabel( QStringLiteral( "data" ) );

    // The role is in bytes, not sectors: 202752 * 512 = 103809024.
    QCOMPARE( first.data( PartitionModel::SizeRole ).toLongLong(), 99 * 1024 * 1024 );
    QCOMPARE( first.data( PartitionModel::IsFreeSpaceRole ).toBool(), false );
    QCOMPARE( first.data( PartitionModel::IsPartitionNewRole ).toBool(), false );
    QCOMPARE( first.data( PartitionModel::FileSystemLabelRole ).toString(), QStringLiteral( "data" ) );
    QCOMPARE( first.data( PartitionModel::FileSystemTypeRole ).toInt(), int( FileSystem::Ext4 ) );
    QCOMPARE( first.data( PartitionModel::PartitionPathRole ).toString(), QStringLiteral( "/dev/sdz1" ) );
    // The pointer travels in the variant as void*, so a reader has to ask for that type and cast
    // back.
    QCOMPARE( first.data( PartitionModel::PartitionPtrRole ).value< void* >(), static_cast< void* >( partition ) );
    QCOMPARE( first.data( Qt::DecorationRole ).value< QColor >(), ColorUtils::colorForPartition( partition ) );
    // The colour belongs to column 0; a decoration in the other columns would repeat it along the
    // row.
    QVERIFY( !model.index( 0, 1 ).data( Qt::DecorationRole ).isValid() );
    // Qt::UserRole itself and the number after the last os-prober role lie just outside the
    // model's own roles, and both must give nothing.
    QVERIFY( !first.data( Qt::UserRole ).isValid() );
    QVERIFY( !first.data( PartitionModel::OsproberHomePartitionPathRole + 1 ).isValid() );

    // An empty label is no label.
    QVERIFY( !model.index( 2, 0 ).data( PartitionModel::FileSystemLabelRole ).isValid() );
    QCOMPARE( model.index( 2, 0 ).data( PartitionModel::IsPartitionNewRole ).toBool(), true );
}

void
tst_PartitionModel::testGptFreeSpace()
{
    auto disk = makeMemoryDisk( PartitionTable::gpt );
    PartitionTable* table = disk->partitionTable();
    addPartition(
        *disk, table, PartitionRole::Primary, FileSystem::Fat32, 2048, 512 * MiB - 1, QStringLiteral( "/dev/sdz1" ) );
    // Adds entries for the unused space to the table. It has to run after the partition is added
    // and before init(), so that the free space is there when the model counts its rows.
    table->updateUnallocated( *disk );

    PartitionModel model;
    model.init( disk.get(), {} );
    QCOMPARE( model.rowCount(), 2 );
    const QModelIndex free = model.index( 1, 0 );
    QCOMPARE( free.data().toString(), QStringLiteral( "Free Space" ) );
    // The size at the end of the tip depends on how large the memory disk is, so just the start is
    // compared.
    QVERIFY( free.data( Qt::ToolTipRole ).toString().startsWith( QStringLiteral( "Free Space " ) ) );
    QCOMPARE( free.data( PartitionModel::IsFreeSpaceRole ).toBool(), true );
    const Partition* p = model.partitionForIndex( free );
    // The last sector belongs to the range, hence the + 1: sectors 10 to 19 would be 10 sectors,
    // or 5120 bytes.
    QCOMPARE( free.data( PartitionModel::SizeRole ).toLongLong(), ( p->lastSector() - p->firstSector() + 1 ) * 512 );
}

void
tst_PartitionModel::testNoTable()
{
    DiskDevice disk( QStringLiteral( "Blank" ), QStringLiteral( "/dev/sdy" ), 255, 63, 130, 512 );
    PartitionModel model;
    QCOMPARE( model.rowCount(), 0 );  // before init too
    // The disk has been given no partition table. The model must treat that like having no device:
    // zero rows and no valid index.
    model.init( &disk, {} );
    QCOMPARE( model.rowCount(), 0 );
    QVERIFY( !model.index( 0, 0 ).isValid() );
    model.update();  // announces nothing, crashes nothing
}

void
tst_PartitionModel::testOsprober_data()
{
    QTest::addColumn< int >( "fsType" );
    QTest::addColumn< QString >( "partitionUuid" );
    QTest::addColumn< QString >( "expectedName" );
    const QString uuid = QStringLiteral( "0b3f6a12-0d9e-4f43-9a54-2b1f0e1c2d3e" );
    QTest::newRow( "matching UUID" ) << int( FileSystem::Ext4 ) << uuid << QStringLiteral( "Debian" );
    // The first entry in testOsprober() has an empty UUID as well. If two empty strings counted as
    // equal, this partition would be reported as "Wrong".
    QTest::newRow( "empty UUIDs match nothing" ) << int( FileSystem::Ext4 ) << QString() << QString();
    // The UUID equals the entry's, but a file system of unknown type cannot report one, so the
    // text on its own must not make a match.
    QTest::newRow( "file system without UUIDs" ) << int( FileSystem::Unknown ) << uuid << QString();
}

void
tst_PartitionModel::testOsprober()
{
    QFETCH( int, fsType );
    QFETCH( QString, partitionUuid );
    auto disk = makeMemoryDisk( PartitionTable::msdos );
    Partition* partition = addPartition( *disk,
                                         disk->partitionTable(),
                                         PartitionRole::Primary,
                                         FileSystem::Type( fsType ),
                                         1 * MiB,
                                         100 * MiB - 1,
                                         QStringLiteral( "/dev/sdz1" ) );
    partition->fileSystem().setUUID( partitionUuid );

    // The path is not what matches: the first entry names the partition but has no UUID.
    OsproberEntry byPath;
    byPath.displayName = QStringLiteral( "Wrong" );
    byPath.probedPath = QStringLiteral( "/dev/sdz1" );
    OsproberEntry byUuid;
    byUuid.displayName = QStringLiteral( "Debian" );
    // Differs from the partition's own /dev/sdz1, so the path role below shows that the answer
    // comes from the os-prober entry.
    byUuid.probedPath = QStringLiteral( "/dev/sda1" );
    byUuid.probedUuid = QStringLiteral( "0b3f6a12-0d9e-4f43-9a54-2b1f0e1c2d3e" );
    byUuid.resizable = true;
    byUuid.columns = QStringList { QStringLiteral( "/dev/sda1" ), QStringLiteral( "Debian" ) };
    byUuid.homePartitionPath = QStringLiteral( "/dev/sda2" );

    PartitionModel model;
    model.init( disk.get(), { byPath, byUuid } );
    // Column 2 is used because the os-prober roles, unlike the decoration, do not depend on column
    // 0.
    const QModelIndex index = model.index( 0, 2 );
    QFETCH( QString, expectedName );
    if ( expectedName.isEmpty() )
    {
        // Without a match each os-prober role must be invalid, not merely empty. The loop needs
        // these roles to stay consecutive in the enum, with the name first and the home partition
        // last.
        for ( int role = PartitionModel::OsproberNameRole; role <= PartitionModel::OsproberHomePartitionPathRole;
              ++role )
        {
            QVERIFY2( !index.data( role ).isValid(), qPrintable( QString::number( role ) ) );
        }
        return;
    }
    QCOMPARE( index.data( PartitionModel::OsproberNameRole ).toString(), expectedName );
    QCOMPARE( index.data( PartitionModel::OsproberPathRole ).toString(), QStringLiteral( "/dev/sda1" ) );
    QCOMPARE( index.data( PartitionModel::OsproberCanBeResizedRole ).toBool(), true );
    QCOMPARE( index.data( PartitionModel::OsproberRawLineRole ).toStringList(), byUuid.columns );
    QCOMPARE( index.data( PartitionModel::OsproberHomePartitionPathRole ).toString(), QStringLiteral( "/dev/sda2" ) );
}

void
tst_PartitionModel::testHeader()
{
    PartitionModel model;
    const QStringList expected { QStringLiteral( "Name" ),
                                 QStringLiteral( "File System" ),
                                 QStringLiteral( "Mount Point" ),
                                 QStringLiteral( "Size" ) };
    // Names are expected even for a vertical header, so the section number alone picks the text.
    for ( int section = 0; section < expected.count(); ++section )
    {
        QCOMPARE( model.headerData( section, Qt::Vertical ).toString(), expected.at( section ) );
    }
    // Has to be registered before the call that logs. The test also fails if the message does not
    // come, so asking for section 4, one past the last, must both log and return nothing.
    QTest::ignoreMessage( QtDebugMsg, QRegularExpression( QStringLiteral( "Unknown column 4$" ) ) );
    QVERIFY( !model.headerData( 4, Qt::Horizontal ).isValid() );
    QVERIFY( !model.headerData( 0, Qt::Horizontal, Qt::ToolTipRole ).isValid() );
}

// A view that reads the model from its reset slots (as QTreeView::expandAll
// does) must not wait on the model's lock: the reset signals go out while
// nothing holds it. A hang here ends in the test's time-out.
void
tst_PartitionModel::testResetWithReadingView()
{
    auto disk = makeMsdosDisk();
    PartitionModel model;
    QTreeView view;
    view.setModel( &model );

    int rowsBeforeReset = -1;
    int resets = 0;
    // Runs while the reset is being announced and reads the model, so it records the old row
    // count: 0 at init(), 3 at the second reset.
    connect( &model, &QAbstractItemModel::modelAboutToBeReset, this, [ & ] { rowsBeforeReset = model.rowCount(); } );
    // Connected after setModel(), and Qt calls slots in the order of connection. The view has
    // therefore dropped its old state before expandAll() walks the new tree.
    connect( &model,
             &QAbstractItemModel::modelReset,
             this,
             [ & ]
             {
                 view.expandAll();
                 ++resets;
             } );

    model.init( disk.get(), {} );
    QCOMPARE( resets, 1 );
    QCOMPARE( rowsBeforeReset, 0 );
    QVERIFY( view.isExpanded( model.index( 1, 0 ) ) );

    {
        // The constructor announces the reset and the destructor ends it, so changes to the disk
        // belong inside this scope. The old count is already recorded here, while resets reaches 2
        // only after the closing brace.
        PartitionModel::ResetHelper guard( &model );
        QCOMPARE( rowsBeforeReset, 3 );
        disk->partitionTable()->updateUnallocated( *disk );
    }
    QCOMPARE( resets, 2 );
    // The unused space has become rows of its own beside the three partitions.
    QVERIFY( model.rowCount() > 3 );
    QVERIFY( view.isExpanded( model.index( 1, 0 ) ) );

    // The texts of existing rows changed: no reset, one dataChanged for the top level.
    QSignalSpy changed( &model, &QAbstractItemModel::dataChanged );
    // The spy was made just before, so it counts this call alone. Its two arguments are the top
    // left and bottom right cells, from row 0, column 0 to the last row, column 3.
    model.update();
    QCOMPARE( changed.count(), 1 );
    QCOMPARE( changed.at( 0 ).at( 0 ).value< QModelIndex >(), model.index( 0, 0 ) );
    QCOMPARE( changed.at( 0 ).at( 1 ).value< QModelIndex >(), model.index( model.rowCount() - 1, 3 ) );
    QCOMPARE( resets, 2 );
}

QTEST_MAIN( tst_PartitionModel )

#include "tst_partitionmodel.moc"
