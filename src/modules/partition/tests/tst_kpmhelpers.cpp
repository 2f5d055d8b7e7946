/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "memorydisk.h"

#include "core/colorutils.h"
#include "core/kpmhelpers.h"
#include "jobs/clearmountsjob.h"
#include "partition/libpartedlock.h"

#include <kpmcore/fs/luks.h>

#include <QtTest>

#include <atomic>
#include <thread>

// Checks KPMHelpers, ColorUtils and ClearMountsJob::resolveDisk without needing a real disk:
// partitions sit on devices built in memory, the kernel's block-device tree is imitated in a
// temporary directory, and the one real scan runs on a dummy back-end. A method ending in _data
// fills a table, and QTest runs the method of the same name once per row, handing values over by
// column name. The tests build their own disks, but the environment is shared by the whole
// process: the device list is read from SELVANE_TEST_DEVICES, so the tests that set it also clear
// it for those that follow.
class tst_KPMHelpers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testPrettyName_data();
    void testPrettyName();
    void testEncryptedRoles_data();
    void testEncryptedRoles();
    void testClone();
    void testAllowList_data();
    void testAllowList();
    void testColors();
    void testResolveRefused_data();
    void testResolveRefused();
    void testResolvePrefixNames();
    void testScanWaitsForLibparted();
    void testPhysicalVolumeSeen();
};

void
tst_KPMHelpers::testPrettyName_data()
{
    // The type travels as an int, which QTest can store in a column without registration; the test
    // casts it back.
    QTest::addColumn< int >( "type" );
    QTest::addColumn< QString >( "name" );
    QTest::newRow( "unknown" ) << int( FileSystem::Unknown ) << "unknown";
    QTest::newRow( "extended" ) << int( FileSystem::Extended ) << "extended";
    QTest::newRow( "swap" ) << int( FileSystem::LinuxSwap ) << "swap";
    QTest::newRow( "unformatted" ) << int( FileSystem::Unformatted ) << "unformatted";
    QTest::newRow( "ext4 unchanged" ) << int( FileSystem::Ext4 ) << "ext4";
    QTest::newRow( "fat32 upper" ) << int( FileSystem::Fat32 ) << "FAT32";
    QTest::newRow( "ntfs upper" ) << int( FileSystem::Ntfs ) << "NTFS";
    QTest::newRow( "luks upper" ) << int( FileSystem::Luks ) << "LUKS";
    QTest::newRow( "hfs+" ) << int( FileSystem::HfsPlus ) << "HFS+";
    QTest::newRow( "btrfs" ) << int( FileSystem::Btrfs ) << "Btrfs";
    QTest::newRow( "lvm" ) << int( FileSystem::Lvm2_PV ) << "LVM PV";
    // The expected name comes from kpmcore itself, so this row checks that a type without a
    // spelling of its own passes through as nameForType gives it.
    QTest::newRow( "newer type unchanged" )
        << int( FileSystem::F2fs ) << FileSystem::nameForType( FileSystem::F2fs, {} );
}

void
tst_KPMHelpers::testPrettyName()
{
    QFETCH( int, type );
    // QTEST compares with the value of the named column in the current row, which is why "name" is
    // not fetched above.
    QTEST( KPMHelpers::prettyNameForFileSystemType( FileSystem::Type( type ) ), "name" );
}

void
tst_KPMHelpers::testEncryptedRoles_data()
{
    QTest::addColumn< int >( "roles" );
    QTest::addColumn< int >( "expected" );
    QTest::newRow( "primary gains luks" )
        << int( PartitionRole::Primary ) << int( PartitionRole::Primary | PartitionRole::Luks );
    // The Luks bit is set, not toggled: roles that already hold it come back unchanged.
    QTest::newRow( "luks already there" )
        << int( PartitionRole::Logical | PartitionRole::Luks ) << int( PartitionRole::Logical | PartitionRole::Luks );
}

void
tst_KPMHelpers::testEncryptedRoles()
{
    QFETCH( int, roles );
    auto disk = makeMemoryDisk( PartitionTable::gpt );
    // The test owns the result and never adds it to the table. Being declared after the disk, it
    // is also destroyed before the disk whose table is its parent.
    std::unique_ptr< Partition > p(
        KPMHelpers::createNewEncryptedPartition( disk->partitionTable(),
                                                 *disk,
                                                 PartitionRole( PartitionRole::Roles( roles ) ),
                                                 FileSystem::Ext4,
                                                 2048,
                                                 206847,
                                                 QStringLiteral( "secret" ),
                                                 PartitionTable::Flag::None ) );
    QVERIFY( p );
    QTEST( int( p->roles().roles() ), "expected" );
    // The requested ext4 must end up inside: the outer file system is LUKS and carries the
    // passphrase. The cast gives null for any other type, and the check after it stops the test
    // before that null is used.
    auto* luks = dynamic_cast< FS::luks* >( &p->fileSystem() );
    QVERIFY( luks );
    QVERIFY( luks->innerFS() );
    QCOMPARE( luks->innerFS()->type(), FileSystem::Ext4 );
    QCOMPARE( luks->passphrase(), QStringLiteral( "secret" ) );
    QVERIFY( KPMHelpers::isPartitionNew( p.get() ) );
    // Both ends are inclusive and must be kept as given: 206847 - 2048 + 1 = 204800 sectors, which
    // is 100 MiB at 512 bytes a sector.
    QCOMPARE( p->firstSector(), 2048 );
    QCOMPARE( p->lastSector(), 206847 );
}

void
tst_KPMHelpers::testClone()
{
    auto disk = makeMemoryDisk( PartitionTable::gpt );
    Partition* source = addPartition( *disk,
                                      disk->partitionTable(),
                                      PartitionRole::Primary,
                                      FileSystem::Ext4,
                                      2048,
                                      4095,
                                      QStringLiteral( "/dev/sdz1" ) );
    // Label and flag are set before cloning so that the checks below can tell what the clone
    // leaves behind; with an unlabelled source the empty label would prove nothing.
    source->fileSystem().setLabel( QStringLiteral( "data" ) );
    source->setFlags( PartitionTable::Flag::Boot );
    // The clone is a separate object that the test has to delete; the source is not deleted here.
    std::unique_ptr< Partition > clone( KPMHelpers::clonePartition( disk.get(), source ) );
    QCOMPARE( clone->partitionPath(), source->partitionPath() );
    QCOMPARE( clone->firstSector(), 2048 );
    QCOMPARE( clone->lastSector(), 4095 );
    QCOMPARE( clone->fileSystem().type(), FileSystem::Ext4 );
    // Only the file system's type is carried over, not its label.
    QVERIFY( clone->fileSystem().label().isEmpty() );
    // The flag set on the source turns up among the clone's available flags, while its active
    // flags start out empty.
    QCOMPARE( clone->availableFlags(), PartitionTable::Flags( PartitionTable::Flag::Boot ) );
    QCOMPARE( clone->activeFlags(), PartitionTable::Flags() );
    // A clone stands for a partition that exists already, so its state is None, unlike the
    // partition in testEncryptedRoles, which must count as new.
    QCOMPARE( clone->state(), Partition::State::None );
}

void
tst_KPMHelpers::testAllowList_data()
{
    QTest::addColumn< QByteArray >( "variable" );
    QTest::addColumn< QString >( "device" );
    QTest::addColumn< bool >( "allowed" );
    QTest::newRow( "no list allows all" ) << QByteArray() << "/dev/sda" << true;
    QTest::newRow( "listed" ) << QByteArray( "/dev/loop3 /dev/loop4" ) << "/dev/loop4" << true;
    QTest::newRow( "commas" ) << QByteArray( "/dev/loop3,/dev/loop4" ) << "/dev/loop3" << true;
    QTest::newRow( "not listed" ) << QByteArray( "/dev/loop3" ) << "/dev/sda" << false;
    // Whole names are compared. A test for "begins with" would let loop1 in the list open up
    // loop10 as well.
    QTest::newRow( "no prefix match" ) << QByteArray( "/dev/loop1" ) << "/dev/loop10" << false;
    QTest::newRow( "empty node" ) << QByteArray( "/dev/loop1" ) << QString() << false;
}

void
tst_KPMHelpers::testAllowList()
{
    QFETCH( QByteArray, variable );
    QFETCH( QString, device );
    // An empty column means that the variable is not set at all, which is the case where no list
    // restricts anything.
    if ( variable.isEmpty() )
    {
        qunsetenv( "SELVANE_TEST_DEVICES" );
    }
    else
    {
        qputenv( "SELVANE_TEST_DEVICES", variable );
    }
    QTEST( KPMHelpers::isDeviceAllowed( device ), "allowed" );
    // A list left behind would apply to later tests in this process too.
    qunsetenv( "SELVANE_TEST_DEVICES" );
}

void
tst_KPMHelpers::testColors()
{
    auto disk = makeMemoryDisk( PartitionTable::gpt );
    PartitionTable* t = disk->partitionTable();
    Partition* a = addPartition(
        *disk, t, PartitionRole::Primary, FileSystem::Ext4, 2048, 4095, QStringLiteral( "/dev/sdz1" ) );
    Partition* b = addPartition(
        *disk, t, PartitionRole::Primary, FileSystem::Ext4, 4096, 8191, QStringLiteral( "/dev/sdz2" ) );
    // Both colours are taken before the table changes, so the comparisons further down show
    // whether a later neighbour shifts them.
    const QColor colorA = ColorUtils::colorForPartition( a );
    const QColor colorB = ColorUtils::colorForPartition( b );
    QVERIFY( colorA != colorB );
    // Stable for the run, whatever happens around the partition.
    Partition* c = addPartition(
        *disk, t, PartitionRole::Primary, FileSystem::Ext4, 8192, 9999, QStringLiteral( "/dev/sdz3" ) );
    // Rebuilds the free-space entries around the real partitions. The pointers a, b and c stay
    // valid, as only unallocated entries are replaced, and the loop below looks for the new ones.
    t->updateUnallocated( *disk );
    QCOMPARE( ColorUtils::colorForPartition( b ), colorB );
    QCOMPARE( ColorUtils::colorForPartition( a ), colorA );
    QVERIFY( ColorUtils::colorForPartition( c ) != colorB );
    for ( auto* child : t->children() )
    {
        if ( KPMHelpers::isPartitionFreeSpace( child ) )
        {
            QCOMPARE( ColorUtils::colorForPartition( child ), ColorUtils::freeSpaceColor() );
        }
    }
    QVERIFY( ColorUtils::unknownDisklabelColor() != ColorUtils::freeSpaceColor() );
}

void
tst_KPMHelpers::testResolveRefused_data()
{
    QTest::addColumn< QString >( "node" );

    // Each would read as "no disk name", and every partition of the machine would match it.
    QTest::newRow( "empty" ) << QString();
    QTest::newRow( "blank" ) << QStringLiteral( "  " );
    QTest::newRow( "root" ) << QStringLiteral( "/" );
    QTest::newRow( "trailing slash" ) << QStringLiteral( "/dev/" );
    QTest::newRow( "dot dot" ) << QStringLiteral( "/dev/.." );
    // Unlike the rows above, the last two end in a usable name. They must be refused because no
    // block device stands behind it, which holds for the file whether or not it exists.
    QTest::newRow( "no such device" ) << QStringLiteral( "/dev/selvane-no-such-disk" );
    QTest::newRow( "a plain file" ) << QStringLiteral( "/etc/hostname" );
}

void
tst_KPMHelpers::testResolveRefused()
{
    QFETCH( QString, node );
    // Has to be announced before the call. QTest also fails the row if the warning does not come,
    // so a silent refusal is not enough.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Refusing to clear mounts on" ) ) );
    const auto tree = ClearMountsJob::resolveDisk( node );
    QVERIFY( !tree.isValid() );
    QVERIFY( tree.partitions.isEmpty() );
    QVERIFY( tree.holders.isEmpty() );
}

void
tst_KPMHelpers::testResolvePrefixNames()
{
    // A block-device tree of the kernel's shape, where one disk's name begins
    // another's (loop1, loop10) and a partition number has two digits.
    QTemporaryDir sys;
    QVERIFY( sys.isValid() );
    // Makes a directory below the temporary root, parents included, and accepts one that is
    // already there. A file named "partition" inside marks a partition, as in sysfs; it stays
    // empty, so its presence has to be enough.
    auto add = [ &sys ]( const QString& path, bool isPartition = false )
    {
        QVERIFY( QDir().mkpath( sys.filePath( path ) ) );
        if ( isPartition )
        {
            QFile f( sys.filePath( path + QStringLiteral( "/partition" ) ) );
            QVERIFY( f.open( QIODevice::WriteOnly ) );
        }
    };
    for ( const QString& disk : { QStringLiteral( "loop1" ), QStringLiteral( "loop10" ), QStringLiteral( "loop100" ) } )
    {
        add( disk );
    }
    // Each partition appears twice, as in sysfs: nested in its disk, with the marker file, and
    // flat under its own name, where its holders hang.
    for ( const QString& part :
          { QStringLiteral( "loop1p1" ), QStringLiteral( "loop1p2" ), QStringLiteral( "loop1p10" ) } )
    {
        add( QStringLiteral( "loop1/" ) + part, true );
        add( part );
    }
    add( QStringLiteral( "loop10/loop10p1" ), true );
    add( QStringLiteral( "loop10p1" ) );
    // Starts a chain of two levels: loop1p2 is held by dm-0, which is held by dm-2. Looking only
    // at the partition's direct holders would miss dm-2.
    add( QStringLiteral( "loop1p2/holders/dm-0" ) );
    add( QStringLiteral( "dm-0/holders/dm-2" ) );
    add( QStringLiteral( "dm-2" ) );
    // Belongs to loop10 alone, so dm-1 among the holders of loop1 would give away a match by name
    // prefix.
    add( QStringLiteral( "loop10p1/holders/dm-1" ) );
    add( QStringLiteral( "dm-1" ) );

    // Nodes outside /dev: no real device is looked at.
    const QString dev = sys.filePath( QStringLiteral( "dev" ) );
    // Only the directory is made, with no loop1 node in it: the disk is found by its last name in
    // the tree passed as second argument.
    QVERIFY( QDir().mkpath( dev ) );

    const auto one = ClearMountsJob::resolveDisk( dev + QStringLiteral( "/loop1" ), sys.path() );
    QCOMPARE( one.disk, QStringLiteral( "loop1" ) );
    // The order counts too: loop1p10 comes last, where a plain string sort would put it between
    // loop1p1 and loop1p2. The extra parentheses keep the commas in the braces from splitting the
    // macro's arguments.
    QCOMPARE(
        one.partitions,
        ( QStringList { QStringLiteral( "loop1p1" ), QStringLiteral( "loop1p2" ), QStringLiteral( "loop1p10" ) } ) );
    // Both levels of the chain, the direct holder first.
    QCOMPARE( one.holders, ( QStringList { QStringLiteral( "dm-0" ), QStringLiteral( "dm-2" ) } ) );

    // This name sits between the two others: it begins with loop1 and is itself the beginning of
    // loop100.
    const auto ten = ClearMountsJob::resolveDisk( dev + QStringLiteral( "/loop10" ), sys.path() );
    QCOMPARE( ten.disk, QStringLiteral( "loop10" ) );
    QCOMPARE( ten.partitions, QStringList { QStringLiteral( "loop10p1" ) } );
    QCOMPARE( ten.holders, QStringList { QStringLiteral( "dm-1" ) } );

    // A disk without partitions is a normal result, with its name set and both lists empty. A
    // refused node, by contrast, gives a tree that is not valid.
    const auto hundred = ClearMountsJob::resolveDisk( dev + QStringLiteral( "/loop100" ), sys.path() );
    QCOMPARE( hundred.disk, QStringLiteral( "loop100" ) );
    QVERIFY( hundred.partitions.isEmpty() );
    QVERIFY( hundred.holders.isEmpty() );
}

// Runs with a QCoreApplication, so no display is needed. The two tests defined below still run,
// because QTest finds them through the class declaration.
QTEST_GUILESS_MAIN( tst_KPMHelpers )
void
tst_KPMHelpers::testScanWaitsForLibparted()
{
    // kpmcore's dummy back-end and an allow-list: no disk of the machine is looked at.
    qputenv( "KPMCORE_BACKEND", "pmdummybackendplugin" );
    // Some list has to be set: without one, each device would be allowed, as the first row of
    // testAllowList shows.
    qputenv( "SELVANE_TEST_DEVICES", "/dev/selvane-test-none" );

    // Atomic because this thread reads it while the scan may be writing it. The device list needs
    // no such care, as it is read only after the join.
    std::atomic< bool > done { false };
    // Starts as true, so the check at the end passes only if the flag was really read as false
    // under the lock.
    bool doneWhileHeld = true;
    QList< Device* > devices;
    std::thread scan;
    {
        // While the storage probe holds libparted, the scan waits.
        QMutexLocker probe( &SelvaneUtils::Partition::libpartedMutex() );
        // Started only once the lock is held; otherwise the scan could take the mutex first and
        // finish before the probe begins.
        scan = std::thread(
            [ & ]
            {
                devices = KPMHelpers::scanDevices();
                done = true;
            } );
        // Gives the scan time to run through if it does not wait for the mutex.
        QTest::qWait( 300 );
        doneWhileHeld = done;
    }
    // Comes after the block that holds the lock, since joining inside it would wait forever for a
    // scan that waits for the mutex. It comes before the checks because a failing QVERIFY returns
    // at once, and destroying a thread that is not joined ends the program.
    scan.join();
    QVERIFY( !doneWhileHeld );
    QVERIFY( done );
    // The scan hands its devices over to the caller.
    qDeleteAll( devices );
    qunsetenv( "SELVANE_TEST_DEVICES" );
}

void
tst_KPMHelpers::testPhysicalVolumeSeen()
{
    // Only then does an allow-listed scan ask LVM, which reads every disk.
    auto plain = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sdy" ) );
    addPartition( *plain,
                  plain->partitionTable(),
                  PartitionRole::Primary,
                  FileSystem::Ext4,
                  2048,
                  4095,
                  QStringLiteral( "/dev/sdy1" ) );
    auto withPv = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sdz" ) );
    addPartition( *withPv,
                  withPv->partitionTable(),
                  PartitionRole::Primary,
                  FileSystem::Lvm2_PV,
                  2048,
                  4095,
                  QStringLiteral( "/dev/sdz1" ) );
    // A disk that never gets a partition table, so partitionTable() is null and has to be skipped.
    // Its size is 255 * 63 * 130 sectors of 512 bytes, about 1 GiB.
    auto noTable = std::make_unique< DiskDevice >(
        QStringLiteral( "Bare" ), QStringLiteral( "/dev/sdx" ), 255, 63, 130, 512 );

    QVERIFY( !KPMHelpers::holdsPhysicalVolume( {} ) );
    QVERIFY( !KPMHelpers::holdsPhysicalVolume( { plain.get(), noTable.get() } ) );
    // The volume is on the second disk, so the search must go on after a first disk without one.
    QVERIFY( KPMHelpers::holdsPhysicalVolume( { plain.get(), withPv.get() } ) );
}

#include "tst_kpmhelpers.moc"
