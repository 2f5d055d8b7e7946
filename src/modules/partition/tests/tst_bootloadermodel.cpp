/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "memorydisk.h"

#include "core/bootloadermodel.h"
#include "core/partitioninfo.h"

#include <QtTest>

// Checks the rows BootLoaderModel offers: one for each disk and, once a partition is mounted at /
// or /boot, that partition and a row for no boot loader. The disks exist in memory only; mount
// points are set through PartitionInfo, and the model picks them up in init() or update(). The
// model is given raw pointers while the tests own the disks, so each test declares its disks
// before the model and they outlive it. The lookup of a row by its path is tested as well.
class tst_BootLoaderModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testRows_data();
    void testRows();
    void testUpdate();
    void testFindBootloader();
};

namespace
{
// 2048 * 512 = 1048576 bytes. The partitions from MiB to 100 * MiB - 1 thus cover sectors 2048 to
// 204799, which is 99 MiB.
constexpr qint64 MiB = 2048;  // sectors of 512 bytes

// Unlike makeMemoryDisk(), this takes the disk's name too, because the expected row texts contain
// it.
std::unique_ptr< DiskDevice >
makeDisk( const QString& name, const QString& node )
{
    auto disk = std::make_unique< DiskDevice >( name, node, 255, 63, 130, 512 );
    // The device takes ownership of the table. The usable range is worked out from the device, so
    // that has to exist first.
    disk->setPartitionTable( new PartitionTable( PartitionTable::gpt,
                                                 PartitionTable::defaultFirstUsable( *disk, PartitionTable::gpt ),
                                                 PartitionTable::defaultLastUsable( *disk, PartitionTable::gpt ) ) );
    return disk;
}

QStringList
texts( const QAbstractItemModel& model )
{
    QStringList result;
    for ( int row = 0; row < model.rowCount(); ++row )
    {
        result << model.index( row, 0 ).data().toString();
    }
    return result;
}
}  // namespace

void
tst_BootLoaderModel::testRows_data()
{
    QTest::addColumn< QString >( "firstMount" );
    QTest::addColumn< QString >( "secondMount" );
    QTest::addColumn< QStringList >( "expected" );
    const QString mbr1 = QStringLiteral( "Master Boot Record of Disk A (/dev/sda)" );
    const QString mbr2 = QStringLiteral( "Master Boot Record of Disk B (/dev/sdb)" );
    const QString none = QStringLiteral( "Do not install a boot loader" );
    // An empty string leaves the partition without a mount point, so here only sdb1 adds a row.
    QTest::newRow( "root on the second disk" )
        << QString() << QStringLiteral( "/" )
        << QStringList { mbr1, mbr2, QStringLiteral( "System Partition (/)" ), none };
    // Root is on sda1 and /boot on sdb1, yet only the /boot partition gets a row.
    QTest::newRow( "boot wins over root" )
        << QStringLiteral( "/" ) << QStringLiteral( "/boot" )
        << QStringList { mbr1, mbr2, QStringLiteral( "Boot Partition (/boot)" ), none };
    // /home does not count as a boot loader target, and without a target partition the
    // no-boot-loader row is absent too.
    QTest::newRow( "neither: disks only" ) << QStringLiteral( "/home" ) << QString() << QStringList { mbr1, mbr2 };
}

void
tst_BootLoaderModel::testRows()
{
    QFETCH( QString, firstMount );
    QFETCH( QString, secondMount );
    auto a = makeDisk( QStringLiteral( "Disk A" ), QStringLiteral( "/dev/sda" ) );
    auto b = makeDisk( QStringLiteral( "Disk B" ), QStringLiteral( "/dev/sdb" ) );
    Partition* pa = addPartition( *a,
                                  a->partitionTable(),
                                  PartitionRole::Primary,
                                  FileSystem::Ext4,
                                  MiB,
                                  100 * MiB - 1,
                                  QStringLiteral( "/dev/sda1" ) );
    Partition* pb = addPartition( *b,
                                  b->partitionTable(),
                                  PartitionRole::Primary,
                                  FileSystem::Ext4,
                                  MiB,
                                  100 * MiB - 1,
                                  QStringLiteral( "/dev/sdb1" ) );
    PartitionInfo::setMountPoint( pa, firstMount );
    PartitionInfo::setMountPoint( pb, secondMount );

    BootLoaderModel model;
    // Both spies are attached before init(), so they see the whole rebuild.
    QSignalSpy resets( &model, &QAbstractItemModel::modelReset );
    QSignalSpy inserts( &model, &QAbstractItemModel::rowsInserted );
    model.init( { a.get(), b.get() } );
    QTEST( texts( model ), "expected" );
    QCOMPARE( resets.count(), 1 );
    QCOMPARE( inserts.count(), 0 );  // the rebuild is not seen row by row

    QCOMPARE( model.index( 1, 0 ).data( BootLoaderModel::BootLoaderPathRole ).toString(),
              QStringLiteral( "/dev/sdb" ) );
    QCOMPARE( model.index( 1, 0 ).data( BootLoaderModel::IsPartitionRole ).toBool(), false );
    // The data set without / or /boot yields two rows, so rows 2 and 3 exist only in the others.
    // Row 3 is the no-boot-loader choice, whose path is empty.
    if ( model.rowCount() == 4 )
    {
        QCOMPARE( model.index( 2, 0 ).data( BootLoaderModel::IsPartitionRole ).toBool(), true );
        QCOMPARE( model.index( 3, 0 ).data( BootLoaderModel::BootLoaderPathRole ).toString(), QString() );
    }
}

void
tst_BootLoaderModel::testUpdate()
{
    auto a = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sda" ) );
    Partition* p = addPartition( *a,
                                 a->partitionTable(),
                                 PartitionRole::Primary,
                                 FileSystem::Ext4,
                                 MiB,
                                 100 * MiB - 1,
                                 QStringLiteral( "/dev/sda1" ) );

    BootLoaderModel model;
    model.init( {} );
    QCOMPARE( model.rowCount(), 0 );  // no disks: not even the no-boot-loader row

    model.init( { a.get() } );
    QCOMPARE( model.rowCount(), 1 );
    // Changing the mount point alone is not expected to reach the model; update() has to follow.
    // The single disk row then becomes three: disk, system partition, no boot loader.
    PartitionInfo::setMountPoint( p, QStringLiteral( "/" ) );
    model.update();
    QCOMPARE( model.rowCount(), 3 );
    // The way back must work as well: update() drops the two extra rows again.
    PartitionInfo::setMountPoint( p, QString() );
    model.update();
    QCOMPARE( model.rowCount(), 1 );
}

void
tst_BootLoaderModel::testFindBootloader()
{
    auto a = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sda" ) );
    auto b = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sdb" ) );
    BootLoaderModel model;
    model.init( { a.get(), b.get() } );
    // The result is the row number: sda is row 0, sdb row 1, and -1 means that no row has the
    // path.
    QCOMPARE( Selvane::findBootloader( &model, QStringLiteral( "/dev/sdb" ) ), 1 );
    QCOMPARE( Selvane::findBootloader( &model, QStringLiteral( "/dev/sdc" ) ), -1 );

    // Any model will do, as long as it carries the path role.
    QStandardItemModel plain;
    // The path is stored as the item's text only, not under the path role, so it must not be
    // found. The empty path must not match the missing role either.
    plain.appendRow( new QStandardItem( QStringLiteral( "/dev/sda" ) ) );
    QCOMPARE( Selvane::findBootloader( &plain, QStringLiteral( "/dev/sda" ) ), -1 );
    QCOMPARE( Selvane::findBootloader( &plain, QString() ), -1 );
}

QTEST_GUILESS_MAIN( tst_BootLoaderModel )

#include "tst_bootloadermodel.moc"
