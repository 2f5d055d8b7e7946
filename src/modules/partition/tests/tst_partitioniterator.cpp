/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "memorydisk.h"

#include "core/kpmhelpers.h"
#include "core/partitioninfo.h"
#include "core/partitioniterator.h"

#include <QtTest>

// Checks the order in which PartitionIterator visits the partitions of a disk, how it behaves when
// there is nothing to visit, and the KPMHelpers lookups that search a list of devices. The disks
// are built in memory by makeMemoryDisk and filled through addPartition, so each test sets up its
// own layout and shares no state with the others. The order test flattens a disk into a list of
// strings with walk() and compares that with the row supplied by its data function. The lookup
// test compares Partition pointers instead, so a match must be the very object that was added.
class tst_PartitionIterator : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test pairs this with testOrder by the _data suffix and runs testOrder once for each row
    // added here.
    void testOrder_data();
    void testOrder();
    void testNoTable();
    void testFind();
};

namespace
{
// Flattens the iteration into strings so that a wrong order shows up as a readable list
// difference. Free-space entries all become the same word, which lets a caller strip them with one
// removeAll().
QStringList
walk( Device* disk )
{
    QStringList paths;
    for ( auto it = PartitionIterator::begin( disk ); it != PartitionIterator::end( disk ); ++it )
    {
        paths << ( KPMHelpers::isPartitionFreeSpace( *it ) ? QStringLiteral( "free" ) : ( *it )->partitionPath() );
    }
    return paths;
}

// Sectors per MiB: 2048 * 512 bytes = 1048576 bytes. Positions below are in sectors and the last
// one is inclusive, so a partition ending at 100 * MiB - 1 (204799) touches one starting at 100 *
// MiB (204800) without overlap.
constexpr qint64 MiB = 2048;  // sectors of 512 bytes
}  // namespace

void
tst_PartitionIterator::testOrder_data()
{
    // The column names and types must match the QFETCH and QTEST uses in testOrder, as they are
    // looked up by string at run time.
    QTest::addColumn< bool >( "withLogicals" );
    QTest::addColumn< QStringList >( "expected" );
    // Order follows the nesting and not the numbers: sdz5 and sdz6 lie inside sdz2, so they come
    // before sdz3.
    QTest::newRow( "logicals follow their extended partition" ) << true
                                                                << QStringList { QStringLiteral( "/dev/sdz1" ),
                                                                                 QStringLiteral( "/dev/sdz2" ),
                                                                                 QStringLiteral( "/dev/sdz5" ),
                                                                                 QStringLiteral( "/dev/sdz6" ),
                                                                                 QStringLiteral( "/dev/sdz3" ) };
    QTest::newRow( "empty extended partition" )
        << false
        << QStringList { QStringLiteral( "/dev/sdz1" ), QStringLiteral( "/dev/sdz2" ), QStringLiteral( "/dev/sdz3" ) };
}

void
tst_PartitionIterator::testOrder()
{
    QFETCH( bool, withLogicals );
    auto disk = makeMemoryDisk( PartitionTable::msdos );
    PartitionTable* table = disk->partitionTable();
    addPartition(
        *disk, table, PartitionRole::Primary, FileSystem::Ext4, 1 * MiB, 100 * MiB - 1, QStringLiteral( "/dev/sdz1" ) );
    Partition* extended = addPartition( *disk,
                                        table,
                                        PartitionRole::Extended,
                                        FileSystem::Extended,
                                        100 * MiB,
                                        300 * MiB - 1,
                                        QStringLiteral( "/dev/sdz2" ) );
    if ( withLogicals )
    {
        // Logicals are added to the extended partition, not to the table. Each starts 2048 sectors
        // into its half, leaving a gap in front of it.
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
    }
    addPartition( *disk,
                  table,
                  PartitionRole::Primary,
                  FileSystem::Ext4,
                  300 * MiB,
                  400 * MiB - 1,
                  QStringLiteral( "/dev/sdz3" ) );
    QTEST( walk( disk.get() ), "expected" );

    // kpmcore's free-space entries are part of the walk, inside the extended partition too.
    table->updateUnallocated( *disk );
    // The same disk is walked again, now with free-space entries present. Removing them must give
    // back the expected list, so they may not disturb the order of the real partitions.
    const QStringList withFree = walk( disk.get() );
    QVERIFY( withFree.contains( QStringLiteral( "free" ) ) );
    QStringList real = withFree;
    real.removeAll( QStringLiteral( "free" ) );
    QTEST( real, "expected" );
}

void
tst_PartitionIterator::testNoTable()
{
    QVERIFY( PartitionIterator::begin( static_cast< Device* >( nullptr ) )
             == PartitionIterator::end( static_cast< Device* >( nullptr ) ) );
    // This device is never given a partition table, unlike the one below, which has a table with
    // no partitions.
    DiskDevice bare( QStringLiteral( "bare" ), QStringLiteral( "/dev/sdy" ), 255, 63, 10, 512 );
    // Written with != so that both comparison operators are exercised.
    QVERIFY( !( PartitionIterator::begin( &bare ) != PartitionIterator::end( &bare ) ) );
    auto empty = makeMemoryDisk( PartitionTable::gpt );
    QVERIFY( PartitionIterator::begin( empty.get() ) == PartitionIterator::end( empty.get() ) );
    auto end = PartitionIterator::end( empty.get() );
    ++end;  // stepping at the end does nothing
    QVERIFY( end == PartitionIterator::end( empty.get() ) );
}

void
tst_PartitionIterator::testFind()
{
    auto a = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sda" ) );
    auto b = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sdb" ) );
    Partition* a1 = addPartition( *a,
                                  a->partitionTable(),
                                  PartitionRole::Primary,
                                  FileSystem::Ext4,
                                  MiB,
                                  10 * MiB - 1,
                                  QStringLiteral( "/dev/sda1" ) );
    Partition* b1 = addPartition( *b,
                                  b->partitionTable(),
                                  PartitionRole::Primary,
                                  FileSystem::Fat32,
                                  MiB,
                                  10 * MiB - 1,
                                  QStringLiteral( "/dev/sdb1" ) );
    // The only partition here added without a path; the last checks expect it to count as new.
    Partition* b2 = addPartition(
        *b, b->partitionTable(), PartitionRole::Primary, FileSystem::Ext4, 10 * MiB, 20 * MiB - 1, QString() );
    const QList< Device* > devices { a.get(), b.get() };

    // Surrounding spaces and tabs are ignored, but the rest must match in full: a blank path finds
    // nothing, and neither does the disk's own path.
    QCOMPARE( KPMHelpers::findPartitionByPath( devices, QStringLiteral( "  /dev/sdb1 \t" ) ), b1 );
    QCOMPARE( KPMHelpers::findPartitionByPath( devices, QStringLiteral( "   " ) ), nullptr );
    QCOMPARE( KPMHelpers::findPartitionByPath( devices, QStringLiteral( "/dev/sdb" ) ), nullptr );

    // Both disks now claim /boot, so the result depends on device order: a1 with { a, b }, b2 with
    // { b, a }. The trailing slash in "/boot/" is not normalised away.
    PartitionInfo::setMountPoint( a1, QStringLiteral( "/boot" ) );
    PartitionInfo::setMountPoint( b2, QStringLiteral( "/boot" ) );
    QCOMPARE( KPMHelpers::findPartitionByMountPoint( devices, QStringLiteral( "/boot" ) ), a1 );
    QCOMPARE( KPMHelpers::findPartitionByMountPoint( { b.get(), a.get() }, QStringLiteral( "/boot" ) ), b2 );
    QCOMPARE( KPMHelpers::findPartitionByMountPoint( devices, QStringLiteral( "/boot/" ) ), nullptr );

    // Collects every match across the devices, in list order; b1 is Fat32 and drops out.
    const auto ext4 = KPMHelpers::findPartitions(
        devices, []( Partition* p ) { return p->fileSystem().type() == FileSystem::Ext4; } );
    QCOMPARE( ext4, ( QList< Partition* > { a1, b2 } ) );
    QVERIFY( KPMHelpers::isPartitionNew( b2 ) );
    QVERIFY( !KPMHelpers::isPartitionNew( b1 ) );
}

// Runs the tests without a GUI application. The moc include is needed because the Q_OBJECT class
// is declared in this source file, not in a header.
QTEST_GUILESS_MAIN( tst_PartitionIterator )
#include "tst_partitioniterator.moc"
