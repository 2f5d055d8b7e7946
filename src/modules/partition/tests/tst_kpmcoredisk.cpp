/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "loopdevice.h"

#include "core/createpartitionjob.h"
#include "core/deletepartitionjob.h"
#include "core/kpmhelpers.h"
#include "core/partitioninfo.h"
#include "core/partitioniterator.h"
#include "jobs/clearmountsjob.h"
#include "jobs/createpartitiontablejob.h"
#include "jobs/createvolumegroupjob.h"
#include "jobs/fillglobalstoragejob.h"
#include "jobs/formatpartitionjob.h"
#include "jobs/removevolumegroupjob.h"
#include "jobs/resizepartitionjob.h"
#include "jobs/setpartflagsjob.h"

#include "globalstorage.h"
#include "jobqueue.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/lvmdevice.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitionrole.h>
#include <kpmcore/core/partitiontable.h>
#include <kpmcore/fs/filesystemfactory.h>
#include <kpmcore/fs/luks.h>

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <memory>

/** Real partitioning through kpmcore's sfdisk back-end and root helper, on loop devices.
 *
 * Every result is checked from outside with sfdisk, blkid, lsblk and e2fsck.
 */
class tst_KpmcoreDisk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test runs the slots in the order of their declaration, so this place directly after
    // initTestCase() is what lets the test see a process without a loaded back-end.
    void testInitKPMcore();
    void testTables();
    void testGptPartitions();
    void testMsdosNumbering();
    void testLastUsableSector();
    void testAllowList();
    void testResize_data();
    void testResize();
    void testLuksHandOver_data();
    void testLuksHandOver();
    void testLuksCreate();
    void testFailureReport();
    void testVolumeGroup();
    void testVolumeGroupActive();

private:
    // Owned by this object through its QObject parent. The hand-over tests read what
    // FillGlobalStorageJob stored from the global storage of this queue, so it has to exist before
    // they run.
    Selvane::JobQueue* m_queue = nullptr;
};

namespace
{
// 64 bits wide, so that sizes in bytes computed from it do not overflow an int.
constexpr qint64 MiB = 1024 * 1024;

using DevicePtr = std::unique_ptr< Device >;

// Returns the output of the command. The exit code goes to @p code, which may stay null where the
// output alone tells the result. Commands that need input call TestRig::run() directly with a
// third argument.
QString
sh( const QStringList& args, int* code = nullptr )
{
    return TestRig::run( args, code );
}

using TestRig::blkid;

/// The largest free-space entry of the table; null when there is none.
Partition*
freeSpace( Device* device )
{
    // The entry belongs to the device's partition tree, not to the caller. Creating a partition
    // changes the free space, so callers ask again after each one instead of keeping the pointer.
    Partition* best = nullptr;
    for ( auto it = PartitionIterator::begin( device ); it != PartitionIterator::end( device ); ++it )
    {
        // The null test comes before the length comparison, which would otherwise read through a
        // null pointer at the first match. Of two equally long entries the earlier one stays.
        if ( KPMHelpers::isPartitionFreeSpace( *it ) && ( !best || ( *it )->length() > best->length() ) )
        {
            best = *it;
        }
    }
    return best;
}

/// Queues a table of @p type as the partition core does (preview first) and writes it.
bool
writeTable( Device* device, PartitionTable::TableType type )
{
    CreatePartitionTableJob job( device, type );
    job.updatePreview();
    const auto result = job.exec();
    if ( !result )
    {
        qWarning() << result.message() << result.details();
    }
    return bool( result );
}

/// A new partition of @p mib MiB at the start of the first free space, previewed and created.
Partition*
createPartition( Device* device,
                 PartitionNode* parent,
                 PartitionRole::Roles roles,
                 FileSystem::Type type,
                 qint64 first,
                 qint64 mib,
                 PartitionTable::Flags flags = PartitionTable::Flag::None,
                 Selvane::JobResult* result = nullptr )
{
    // The last sector is inclusive, hence the -1 below. With 512-byte sectors 10 MiB are 20480
    // sectors, so a partition that starts at sector 2048 ends at 22527.
    const qint64 sectors = mib * MiB / device->logicalSize();
    Partition* p = KPMHelpers::createNewPartition(
        parent, *device, PartitionRole( roles ), type, first, first + sectors - 1, flags );
    CreatePartitionJob job( device, p );
    job.updatePreview();
    const auto r = job.exec();
    // A caller that passes @p result judges the outcome itself: it gets the partition back even
    // after a failure, and nothing is logged. Without @p result a failure is logged and the return
    // value is null, which is what the QVERIFY around most calls tests.
    if ( result )
    {
        *result = r;
    }
    else if ( !r )
    {
        qWarning() << r.message() << r.details();
        return nullptr;
    }
    return p;
}

QByteArray
checksum( const QString& path )
{
    QFile f( path );
    // An empty array stands for a file that could not be opened. Callers must test for it, because
    // two failed reads would compare as equal.
    if ( !f.open( QIODevice::ReadOnly ) )
    {
        return QByteArray();
    }
    return QCryptographicHash::hash( f.readAll(), QCryptographicHash::Sha256 ).toHex();
}

/// Mounts @p node, runs @p what on the mount point, unmounts.
bool
withMounted( const QString& node, const std::function< void( const QString& ) >& what )
{
    QTemporaryDir dir;
    // Starts as a failure, so that a code nobody has set cannot pass for success.
    int code = -1;
    sh( { QStringLiteral( "mount" ), node, dir.path() }, &code );
    // Nothing is mounted in this case, so @p what must not run: it would work on the plain
    // temporary directory and still find its files there.
    if ( code != 0 )
    {
        return false;
    }
    what( dir.path() );
    // Must happen before dir goes out of scope, because QTemporaryDir removes its directory then.
    // The result covers the unmounting too, so a mount point that is still busy makes the helper
    // return false.
    sh( { QStringLiteral( "umount" ), dir.path() }, &code );
    return code == 0;
}
}  // namespace

void
tst_KpmcoreDisk::initTestCase()
{
    REQUIRE_TEST_RIG();
    m_queue = new Selvane::JobQueue( this );
}

void
tst_KpmcoreDisk::testInitKPMcore()
{
    // Must run first: once a back-end is loaded the helper never loads another.
    qputenv( "KPMCORE_BACKEND", "selvane-no-such-backend" );
    // The text must match the warning exactly. Qt Test also fails the test if an announced message
    // never arrives, so this line checks that the warning is given.
    QTest::ignoreMessage( QtWarningMsg, "WARNING: Failed to load backend plugin selvane-no-such-backend" );
    QVERIFY( !KPMHelpers::initKPMcore() );
    // The variable would otherwise still name the missing back-end for the next call and for the
    // tests that follow in this process.
    qunsetenv( "KPMCORE_BACKEND" );
    QVERIFY( KPMHelpers::initKPMcore() );
    // A repeated call has to succeed as well, since code that needs kpmcore may ask for it more
    // than once.
    QVERIFY( KPMHelpers::initKPMcore() );
}

void
tst_KpmcoreDisk::testTables()
{
    LoopDevice loop( 64 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    // Comes before anything is written: the jobs refuse a disk that is not on this list, as
    // testAllowList() shows.
    TestRig::allowDevices( { loop.node() } );

    // Both passes use the same loop device, so the second one replaces the MS-DOS table of the
    // first and must leave a disk that reads as GPT.
    for ( auto type : { PartitionTable::msdos, PartitionTable::gpt } )
    {
        DevicePtr device( TestRig::scan( loop.node() ) );
        QVERIFY( device );
        QVERIFY( writeTable( device.get(), type ) );
        QVERIFY( device->partitionTable() );
        QVERIFY( freeSpace( device.get() ) );

        // The device above already holds the table from the preview. A second scan shows what was
        // really written to the disk.
        DevicePtr again( TestRig::scan( loop.node() ) );
        QVERIFY( again->partitionTable() );
        // kpmcore reports an MS-DOS table it did not align itself as "sector based"; the name is the same.
        QCOMPARE( again->partitionTable()->typeName(), PartitionTable::tableTypeToName( type ) );
        QVERIFY( freeSpace( again.get() ) );
        const QString dump = sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), loop.node() } );
        QVERIFY2( dump.contains( type == PartitionTable::gpt ? QStringLiteral( "label: gpt" )
                                                             : QStringLiteral( "label: dos" ) ),
                  qPrintable( dump ) );
    }
}

void
tst_KpmcoreDisk::testGptPartitions()
{
    LoopDevice loop( 128 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    TestRig::allowDevices( { loop.node() } );
    DevicePtr device( TestRig::scan( loop.node() ) );
    QVERIFY( device );
    QVERIFY( writeTable( device.get(), PartitionTable::gpt ) );
    PartitionTable* table = device->partitionTable();

    // One partition to create, with its size in MiB. The type name blkid reports is listed apart
    // because it differs from kpmcore's: Fat32 is "vfat" there. An empty mount point means that
    // the partition is not mounted.
    struct Planned
    {
        FileSystem::Type type;
        qint64 mib;
        const char* blkidType;
        const char* mountPoint;
    };
    // The order counts: entry i becomes partition number i + 1, and the checks below use the index
    // for both the plan and the node.
    const Planned planned[] = {
        { FileSystem::Fat32, 34, "vfat", "/boot/efi" },
        { FileSystem::Ext4, 48, "ext4", "/" },
        { FileSystem::LinuxSwap, 16, "swap", "" },
    };
    QList< Partition* > created;
    for ( const auto& plan : planned )
    {
        // Looked up in every round, because the partition of the round before has taken the start
        // of the space that was free until then.
        Partition* free = freeSpace( device.get() );
        QVERIFY( free );
        Partition* p = createPartition(
            device.get(), table, PartitionRole::Primary, plan.type, free->firstSector(), plan.mib );
        QVERIFY( p );
        // Kept with the partition object in memory, not on the disk. The hand-over further down
        // therefore has to work on this same device; a fresh scan would not carry these mount
        // points.
        PartitionInfo::setMountPoint( p, QString::fromLatin1( plan.mountPoint ) );
        created << p;
    }
    for ( int i = 0; i < created.count(); ++i )
    {
        QCOMPARE( created.at( i )->partitionPath(), loop.partitionNode( i + 1 ) );
    }

    // The ESP is the boot flag on GPT; kpmcore writes no flags while it creates a partition.
    QVERIFY( SetPartFlagsJob( device.get(), created.at( 0 ), PartitionTable::Flag::Boot ).exec() );
    // The GPT partition type of an EFI system partition. The search below respects case, and
    // sfdisk prints these identifiers in capitals.
    const QString esp = QStringLiteral( "type=C12A7328-F81F-11D2-BA4B-00A0C93EC93B" );
    QString dump = sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), loop.node() } );
    // sfdisk begins the row of a partition with its node and " : ". With the separator in the
    // search, the node of partition 1 cannot match as the beginning of a longer number such as 10.
    QVERIFY2( dump.contains( loop.partitionNode( 1 ) + QStringLiteral( " : " ) ), qPrintable( dump ) );
    QVERIFY2( dump.contains( esp ), qPrintable( dump ) );

    // Flags set afterwards: the boot flag moves to the ext4 partition, the ESP's is cleared.
    SetPartFlagsJob clear( device.get(), created.at( 0 ), PartitionTable::Flag::None );
    QVERIFY( clear.exec() );
    SetPartFlagsJob boot( device.get(), created.at( 1 ), PartitionTable::Flag::Boot );
    QSignalSpy progress( &boot, &Selvane::Job::progress );
    QVERIFY( boot.exec() );
    dump = sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), loop.node() } );
    // The header of the dump names the disk as well, but without the "p" of a partition node. The
    // filter thus leaves the partition rows, in the order of their numbers: row 0 is the FAT
    // partition, row 1 the ext4 one.
    const QStringList rows = dump.split( QLatin1Char( '\n' ) ).filter( loop.node() + QStringLiteral( "p" ) );
    QCOMPARE( rows.count(), 3 );
    QVERIFY2( !rows.at( 0 ).contains( esp ) && rows.at( 1 ).contains( esp ), qPrintable( dump ) );
    // Back as it was, for the hand-over below.
    QVERIFY( SetPartFlagsJob( device.get(), created.at( 1 ), PartitionTable::Flag::None ).exec() );
    QVERIFY( SetPartFlagsJob( device.get(), created.at( 0 ), PartitionTable::Flag::Boot ).exec() );
    for ( int i = 0; i < 3; ++i )
    {
        QCOMPARE( blkid( QStringLiteral( "TYPE" ), loop.partitionNode( i + 1 ) ),
                  QString::fromLatin1( planned[ i ].blkidType ) );
    }
    // Without udev lsblk knows no file-system types, but it knows the kernel's partitions and sizes.
    const QString lsblk = sh(
        { QStringLiteral( "lsblk" ), QStringLiteral( "-rnbo" ), QStringLiteral( "NAME,SIZE" ), loop.node() } );
    for ( int i = 0; i < 3; ++i )
    {
        // With -r, -n and -b lsblk prints name and bytes with one space between them. The first
        // row of the plan gives the partition's name followed by 34 * 1048576 = 35651584.
        const QString row = QStringLiteral( "%1 %2" )
                                .arg( QFileInfo( loop.partitionNode( i + 1 ) ).fileName() )
                                .arg( planned[ i ].mib * MiB );
        QVERIFY2( lsblk.contains( row ), qPrintable( lsblk ) );
    }
    // Writes out cached data first, so that e2fsck looks at the final state of the partition.
    sh( { QStringLiteral( "sync" ) } );
    int code = -1;
    // -f checks even a file system that is marked clean, and -n opens it read-only, so the check
    // changes nothing. Exit code 0 means that no error was found.
    sh( { QStringLiteral( "e2fsck" ), QStringLiteral( "-fn" ), loop.partitionNode( 2 ) }, &code );
    QCOMPARE( code, 0 );

    // The hand-over runs on the partition core's own model, now on disk: the UUIDs are those blkid reports.
    FillGlobalStorageJob handOver( { device.get() }, QStringLiteral( "/boot/efi" ) );
    QVERIFY( handOver.exec() );
    const QVariantList entries = m_queue->globalStorage()->value( QStringLiteral( "partitions" ) ).toList();
    // Counts the entries compared. Without it a list that is empty or holds free space alone would
    // pass the loop without a single check.
    int checked = 0;
    for ( const QVariant& v : entries )
    {
        const QVariantMap m = v.toMap();
        const QString node = m.value( QStringLiteral( "device" ) ).toString();
        if ( node.isEmpty() )
        {
            continue;  // free space
        }
        QCOMPARE( m.value( QStringLiteral( "uuid" ) ).toString(), blkid( QStringLiteral( "UUID" ), node ) );
        // Two empty strings would be equal in the line above, so the UUID must also be there.
        QVERIFY( !m.value( QStringLiteral( "uuid" ) ).toString().isEmpty() );
        ++checked;
    }
    QCOMPARE( checked, 3 );
    // The hand-over has its own names for file systems: "fat32" and "linuxswap", where blkid says
    // "vfat" and "swap". The entries come in disk order, which makes 0 the FAT partition and 2 the
    // swap one.
    QCOMPARE( entries.at( 0 ).toMap().value( QStringLiteral( "fs" ) ).toString(), QStringLiteral( "fat32" ) );
    QCOMPARE( entries.at( 2 ).toMap().value( QStringLiteral( "fs" ) ).toString(), QStringLiteral( "linuxswap" ) );
    // The job was given the mount point "/boot/efi" and has to turn it into the node of the
    // partition that carries this mount point, which is the first of the plan.
    QCOMPARE( m_queue->globalStorage()
                  ->value( QStringLiteral( "bootLoader" ) )
                  .toMap()
                  .value( QStringLiteral( "installPath" ) )
                  .toString(),
              loop.partitionNode( 1 ) );

    // Deleting the swap partition leaves two.
    DevicePtr scanned( TestRig::scan( loop.node() ) );
    // The pointer leads into the tree of the new scan. It must be used with that device, not with
    // the one the partitions were created on.
    Partition* swap = KPMHelpers::findPartitionByPath( { scanned.get() }, loop.partitionNode( 3 ) );
    QVERIFY( swap );
    DeletePartitionJob remove( scanned.get(), swap );
    remove.updatePreview();
    QVERIFY( remove.exec() );
    // The test frees the partition itself. This relies on updatePreview() having taken it out of
    // the table; a table that still held it would be left with a dangling pointer.
    delete swap;
    QVERIFY( !sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), loop.node() } )
                  .contains( loop.partitionNode( 3 ) ) );
}

void
tst_KpmcoreDisk::testMsdosNumbering()
{
    LoopDevice loop( 64 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    TestRig::allowDevices( { loop.node() } );
    DevicePtr device( TestRig::scan( loop.node() ) );
    QVERIFY( device );
    QVERIFY( writeTable( device.get(), PartitionTable::msdos ) );
    PartitionTable* table = device->partitionTable();

    Partition* primary = createPartition(
        device.get(), table, PartitionRole::Primary, FileSystem::Ext4, freeSpace( device.get() )->firstSector(), 10 );
    QVERIFY( primary );
    // Here the size is that of the container. It gets a number of its own among the primary ones
    // and offers its inside as free space, listed among its children.
    Partition* extended = createPartition( device.get(),
                                           table,
                                           PartitionRole::Extended,
                                           FileSystem::Extended,
                                           freeSpace( device.get() )->firstSector(),
                                           10 );
    QVERIFY( extended );
    // The logical partition fills the extended one (kpmcore keeps room for its EBR).
    Partition* inside = nullptr;
    for ( auto* child : extended->children() )
    {
        if ( KPMHelpers::isPartitionFreeSpace( child ) )
        {
            inside = child;
        }
    }
    QVERIFY( inside );
    // The division rounds down to whole MiB, so the logical partition cannot become longer than
    // the space inside. 19000 sectors of 512 bytes, for example, are 9.28 MiB and give 9, or 18432
    // sectors.
    const qint64 logicalMiB = inside->length() * device->logicalSize() / MiB;
    // Unformatted: on this kernel a logical partition of a loop device gets no node until the
    // table is read again, so mkfs could not reach it; the numbering is what matters here.
    Partition* logical = createPartition(
        device.get(), extended, PartitionRole::Logical, FileSystem::Unformatted, inside->firstSector(), logicalMiB );
    QVERIFY( logical );

    // An MS-DOS table keeps the numbers 1 to 4 for primary and extended partitions. The logical
    // one is therefore number 5, although it is only the third partition on the disk.
    QCOMPARE( primary->partitionPath(), loop.partitionNode( 1 ) );
    QCOMPARE( extended->partitionPath(), loop.partitionNode( 2 ) );
    QCOMPARE( logical->partitionPath(), loop.partitionNode( 5 ) );
    const QString dump = sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), loop.node() } );
    QVERIFY2( dump.contains( loop.partitionNode( 5 ) + QStringLiteral( " : " ) ), qPrintable( dump ) );
    // 5 is the MS-DOS type of an extended partition, so the container must be in the written table
    // too, not just the logical partition inside it.
    QVERIFY2( dump.contains( QStringLiteral( "type=5" ) ), qPrintable( dump ) );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), loop.partitionNode( 1 ) ), QStringLiteral( "ext4" ) );
}

void
tst_KpmcoreDisk::testLastUsableSector()
{
    LoopDevice loop( 64 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    TestRig::allowDevices( { loop.node() } );
    DevicePtr device( TestRig::scan( loop.node() ) );
    QVERIFY( writeTable( device.get(), PartitionTable::gpt ) );
    device.reset( TestRig::scan( loop.node() ) );  // the true last usable sector
    // Fetched after the reset, which deletes the earlier device together with its table.
    PartitionTable* table = device->partitionTable();
    const QString before = sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), loop.node() } );

    // One sector into the backup GPT at the end of the disk.
    Partition* p = KPMHelpers::createNewPartition( table,
                                                   *device,
                                                   PartitionRole( PartitionRole::Primary ),
                                                   FileSystem::Ext4,
                                                   table->firstUsable(),
                                                   table->lastUsable() + 1,
                                                   PartitionTable::Flag::None );
    // The job has to refuse on its own. The range is too long by a single sector, and the checks
    // below want the permitted last sector in the details, the dump unchanged and a table that
    // sfdisk still verifies.
    CreatePartitionJob job( device.get(), p );
    job.updatePreview();
    const auto result = job.exec();
    QVERIFY( !result );
    QVERIFY( result.details().contains( QString::number( table->lastUsable() ) ) );
    QCOMPARE( sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), loop.node() } ), before );
    int code = -1;
    sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "--verify" ), loop.node() }, &code );
    QCOMPARE( code, 0 );
}

void
tst_KpmcoreDisk::testAllowList()
{
    LoopDevice loop( 64 );
    LoopDevice other( 64 );
    QVERIFY( loop.isValid() && other.isValid() );
    // Only the second disk is allowed. The first can still be scanned below, so the refusal comes
    // when the job wants to write and not when the disk is opened.
    TestRig::allowDevices( { other.node() } );
    DevicePtr device( TestRig::scan( loop.node() ) );
    QVERIFY( device );
    const QString before = sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), loop.node() } );

    CreatePartitionTableJob job( device.get(), PartitionTable::gpt );
    job.updatePreview();
    QTest::ignoreMessage(
        QtWarningMsg,
        qPrintable( QStringLiteral( "WARNING: Refusing to change %1 which is not in SELVANE_TEST_DEVICES" )
                        .arg( loop.node() ) ) );
    const auto result = job.exec();
    QVERIFY( !result );
    QVERIFY( result.message().contains( loop.node() ) );
    // The refusal must come before the first write, so the dump is compared with the one taken at
    // the start.
    QCOMPARE( sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), loop.node() } ), before );

    // Scanning, too, keeps to the list.
    const QList< Device* > devices = KPMHelpers::scanDevices();
    QCOMPARE( devices.count(), 1 );
    QCOMPARE( devices.first()->deviceNode(), other.node() );
    // scanDevices() hands the devices over to its caller, who has to delete them.
    qDeleteAll( devices );
}

void
tst_KpmcoreDisk::testResize_data()
{
    QTest::addColumn< int >( "startMiB" );
    QTest::addColumn< int >( "sizeMiB" );
    QTest::addColumn< int >( "newStartMiB" );
    QTest::addColumn< int >( "newSizeMiB" );
    QTest::newRow( "grow" ) << 10 << 50 << 10 << 70;
    QTest::newRow( "shrink" ) << 10 << 70 << 10 << 50;
    // The ranges overlap: the data moves from MiB 10-60 to 8-58. A copy in the wrong direction
    // would overwrite blocks it has not read yet, and "move right" needs the opposite direction.
    // The checksum in testResize() would show such damage.
    QTest::newRow( "move left" ) << 10 << 50 << 8 << 50;
    QTest::newRow( "move right" ) << 10 << 50 << 12 << 50;
}

// Writes a file of random data to an ext4 partition, resizes or moves the partition and then
// checks four things: the range in the job's own model, the same range after a new scan and in
// sfdisk's dump, the file system's health and size, and the checksum of the file.
void
tst_KpmcoreDisk::testResize()
{
    QFETCH( int, startMiB );
    QFETCH( int, sizeMiB );
    QFETCH( int, newStartMiB );
    QFETCH( int, newSizeMiB );

    LoopDevice loop( 128 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    TestRig::allowDevices( { loop.node() } );
    DevicePtr device( TestRig::scan( loop.node() ) );
    QVERIFY( writeTable( device.get(), PartitionTable::msdos ) );
    // Sectors per MiB: 1048576 / 512 = 2048 on a disk with 512-byte sectors. A start of 10 MiB is
    // then sector 20480.
    const qint64 spm = MiB / device->logicalSize();
    QVERIFY( createPartition(
        device.get(), device->partitionTable(), PartitionRole::Primary, FileSystem::Ext4, startMiB * spm, sizeMiB ) );

    QByteArray sum;
    QVERIFY( withMounted( loop.partitionNode( 1 ),
                          [ &sum ]( const QString& dir )
                          {
                              QFile f( dir + QStringLiteral( "/data" ) );
                              QVERIFY( f.open( QIODevice::WriteOnly ) );
                              // The array may start uninitialized because the random numbers fill
                              // it completely: 4194304 bytes are 1048576 values of 4 bytes, and
                              // fillRange() counts values, not bytes.
                              QByteArray block( 4 * MiB, Qt::Uninitialized );
                              QRandomGenerator::global()->fillRange( reinterpret_cast< quint32* >( block.data() ),
                                                                     block.size() / 4 );
                              f.write( block );
                              // Closing flushes what QFile still buffers. checksum() opens the
                              // file a second time and could otherwise miss the end of it.
                              f.close();
                              sum = checksum( f.fileName() );
                          } ) );
    // A QVERIFY that fails inside the lambda returns from the lambda alone, and withMounted() goes
    // on to unmount. The empty sum is what stops the test here.
    QVERIFY( !sum.isEmpty() );

    device.reset( TestRig::scan( loop.node() ) );
    Partition* p = KPMHelpers::findPartitionByPath( { device.get() }, loop.partitionNode( 1 ) );
    QVERIFY( p );
    // For "move left" with 512-byte sectors, first is 8 * 2048 = 16384 and last is 16384 + 102400
    // - 1 = 118783.
    const qint64 first = newStartMiB * spm;
    const qint64 last = first + newSizeMiB * spm - 1;
    ResizePartitionJob job( device.get(), p, first, last );
    job.updatePreview();
    QSignalSpy progress( &job, &Selvane::Job::progress );
    const auto result = job.exec();
    QVERIFY2( result, qPrintable( result.message() + QStringLiteral( "\n" ) + result.details() ) );
    QCOMPARE( p->firstSector(), first );
    QCOMPARE( p->lastSector(), last );

    device.reset( TestRig::scan( loop.node() ) );
    // The reset has deleted the partition p pointed to, so it has to be looked up again in the new
    // tree.
    p = KPMHelpers::findPartitionByPath( { device.get() }, loop.partitionNode( 1 ) );
    QVERIFY( p );
    QCOMPARE( p->firstSector(), first );
    QCOMPARE( p->lastSector(), last );
    const QString dump = sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), loop.node() } );
    // sfdisk pads both numbers to twelve characters. The field width in arg() does the same, so
    // the spaces match as well.
    QVERIFY2( dump.contains( QStringLiteral( "start=%1, size=%2" ).arg( first, 12 ).arg( last - first + 1, 12 ) ),
              qPrintable( dump ) );

    int code = -1;
    const QString fsck = sh( { QStringLiteral( "e2fsck" ), QStringLiteral( "-fn" ), loop.partitionNode( 1 ) }, &code );
    QVERIFY2( code == 0, qPrintable( fsck ) );
    // The file system spans exactly the new partition.
    const QString header = sh( { QStringLiteral( "dumpe2fs" ), QStringLiteral( "-h" ), loop.partitionNode( 1 ) } );
    // Takes the text after the label up to the end of its line. The search respects case, so the
    // line "Reserved block count:" does not match. If the label is missing the number becomes 0,
    // and the comparison below fails.
    const qint64 blocks = header.section( QStringLiteral( "Block count:" ), 1 )
                              .section( QLatin1Char( '\n' ), 0, 0 )
                              .trimmed()
                              .toLongLong();
    const qint64 blockSize = header.section( QStringLiteral( "Block size:" ), 1 )
                                 .section( QLatin1Char( '\n' ), 0, 0 )
                                 .trimmed()
                                 .toLongLong();
    // 70 MiB, for example, must be 71680 blocks of 1024 bytes or 17920 blocks of 4096. A file
    // system that was not grown along with its partition would come out smaller.
    QCOMPARE( blocks * blockSize, newSizeMiB * MiB );

    QByteArray after;
    QVERIFY( withMounted( loop.partitionNode( 1 ),
                          [ &after ]( const QString& dir ) { after = checksum( dir + QStringLiteral( "/data" ) ); } ) );
    // The sum was checked to be non-empty, so a file that cannot be read after the resize fails
    // here too.
    QCOMPARE( after, sum );
}

void
tst_KpmcoreDisk::testLuksHandOver_data()
{
    QTest::addColumn< QString >( "luksType" );
    QTest::addColumn< QString >( "fsName" );
    QTest::newRow( "LUKS1" ) << "luks1"
                             << "luks";
    QTest::newRow( "LUKS2" ) << "luks2"
                             << "luks2";
}

void
tst_KpmcoreDisk::testLuksHandOver()
{
    QFETCH( QString, luksType );
    LoopDevice loop( 64 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    TestRig::allowDevices( { loop.node() } );
    int code = -1;
    // The script asks for a GPT label and one partition of 40 MiB; the start is left to sfdisk.
    TestRig::run( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), loop.node() }, &code, "label: gpt\n,40M\n" );
    QCOMPARE( code, 0 );
    // Makes the kernel take over the new table, so that the node of the partition exists for
    // cryptsetup.
    TestRig::run( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), loop.node() } );
    const QString node = loop.partitionNode( 1 );
    // A container made from outside, with a key derivation fast enough for a test.
    TestRig::run( { QStringLiteral( "cryptsetup" ),
                    QStringLiteral( "--batch-mode" ),
                    QStringLiteral( "--type" ),
                    luksType,
                    QStringLiteral( "--pbkdf" ),
                    QStringLiteral( "pbkdf2" ),
                    QStringLiteral( "--pbkdf-force-iterations" ),
                    QStringLiteral( "1000" ),
                    QStringLiteral( "--key-file" ),
                    QStringLiteral( "-" ),
                    QStringLiteral( "luksFormat" ),
                    node },
                  &code,
                  "selvane test passphrase" );
    QCOMPARE( code, 0 );

    DevicePtr device( TestRig::scan( loop.node() ) );
    QVERIFY( device );
    Partition* p = KPMHelpers::findPartitionByPath( { device.get() }, node );
    QVERIFY( p );
    // The partition as the partition core holds one it encrypted: LUKS role and a LUKS file
    // system (kpmcore's scan, without udev, knows the container only as "unknown").
    p->setRoles( PartitionRole( p->roles().roles() | PartitionRole::Luks ) );
    // The file system from the scan is deleted before the new object takes its place. The new one
    // covers the same sectors, so the partition and its file system agree about the range.
    p->deleteFileSystem();
    p->setFileSystem(
        FileSystemFactory::create( luksType == QStringLiteral( "luks2" ) ? FileSystem::Luks2 : FileSystem::Luks,
                                   p->firstSector(),
                                   p->lastSector(),
                                   device->logicalSize() ) );
    FillGlobalStorageJob handOver( { device.get() }, QString() );
    QVERIFY( handOver.exec() );
    QVariantMap entry;
    for ( const auto& v : m_queue->globalStorage()->value( QStringLiteral( "partitions" ) ).toList() )
    {
        if ( v.toMap().value( QStringLiteral( "device" ) ).toString() == node )
        {
            entry = v.toMap();
        }
    }
    // The entry stays empty if no element of the list carries this node; the values read below
    // would then all be empty too.
    QVERIFY( !entry.isEmpty() );
    QTEST( entry.value( QStringLiteral( "fs" ) ).toString(), "fsName" );
    const QString luksUuid = sh( { QStringLiteral( "cryptsetup" ), QStringLiteral( "luksUUID" ), node } ).trimmed();
    QVERIFY( !luksUuid.isEmpty() );
    // The container is never opened in this test, so both values are the UUID from the LUKS
    // header: cryptsetup reads it directly, and blkid reports it for the node.
    QCOMPARE( entry.value( QStringLiteral( "luksUuid" ) ).toString(), luksUuid );
    QCOMPARE( entry.value( QStringLiteral( "uuid" ) ).toString(), blkid( QStringLiteral( "UUID" ), node ) );
    // Only the keys are required. The test gives the partition neither a mapping nor a passphrase,
    // so there are no values to compare.
    QVERIFY( entry.contains( QStringLiteral( "luksMapperName" ) ) );
    QVERIFY( entry.contains( QStringLiteral( "luksPassphrase" ) ) );
}

void
tst_KpmcoreDisk::testLuksCreate()
{
    int code = -1;
    // The command asks the kernel's device-mapper for its version and fails where there is none.
    sh( { QStringLiteral( "dmsetup" ), QStringLiteral( "version" ) }, &code );
    if ( code != 0 )
    {
        QSKIP( "the kernel has no device-mapper: a LUKS container cannot be opened here" );
    }
    LoopDevice loop( 64 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    TestRig::allowDevices( { loop.node() } );
    DevicePtr device( TestRig::scan( loop.node() ) );
    QVERIFY( writeTable( device.get(), PartitionTable::gpt ) );
    Partition* free = freeSpace( device.get() );
    const QString passphrase = QStringLiteral( "selvane test passphrase" );
    // 40 MiB with 512-byte sectors are 81920 sectors, so the last sector is the first one plus
    // 81919.
    Partition* p = KPMHelpers::createNewEncryptedPartition( device->partitionTable(),
                                                            *device,
                                                            PartitionRole( PartitionRole::Primary ),
                                                            FileSystem::Ext4,
                                                            free->firstSector(),
                                                            free->firstSector() + 40 * MiB / device->logicalSize() - 1,
                                                            passphrase,
                                                            PartitionTable::Flag::None );
    QVERIFY( p );
    CreatePartitionJob job( device.get(), p );
    job.updatePreview();
    const auto result = job.exec();
    if ( !result )
    {
        qWarning().noquote() << result.details();
    }
    QVERIFY( result );

    const QString node = loop.partitionNode( 1 );
    // The node itself shows the container. The ext4 file system inside is visible through the
    // mapping alone, which the last check of this test reads.
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), node ), QStringLiteral( "crypto_LUKS" ) );
    FillGlobalStorageJob handOver( { device.get() }, QString() );
    QVERIFY( handOver.exec() );
    const QVariantMap entry
        = m_queue->globalStorage()->value( QStringLiteral( "partitions" ) ).toList().first().toMap();
    QCOMPARE( entry.value( QStringLiteral( "luksUuid" ) ).toString(),
              sh( { QStringLiteral( "cryptsetup" ), QStringLiteral( "luksUUID" ), node } ).trimmed() );
    QCOMPARE( entry.value( QStringLiteral( "luksPassphrase" ) ).toString(), passphrase );
    const auto* luks = dynamic_cast< const FS::luks* >( &p->fileSystem() );
    QVERIFY( luks && luks->innerFS() );
    // Unlike in testLuksHandOver(), the inner file system is known here, so the entry names "ext4"
    // and not the type of the container.
    QCOMPARE( entry.value( QStringLiteral( "fs" ) ).toString(), QStringLiteral( "ext4" ) );
    // mapperName() is a full path, while the entry holds the part after the last slash.
    QCOMPARE( entry.value( QStringLiteral( "luksMapperName" ) ).toString(),
              luks->mapperName().section( QLatin1Char( '/' ), -1 ) );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), luks->mapperName() ), QStringLiteral( "ext4" ) );
    // LoopDevice closes the mapping when the test ends.
}

void
tst_KpmcoreDisk::testFailureReport()
{
    // A command that fails on any machine: mkfs.xfs refuses a partition
    // smaller than 300 MB.
    LoopDevice loop( 64 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    TestRig::allowDevices( { loop.node() } );
    DevicePtr device( TestRig::scan( loop.node() ) );
    QVERIFY( writeTable( device.get(), PartitionTable::gpt ) );
    // Starts as a success, so the failure checked below can come only from the job.
    Selvane::JobResult result = Selvane::JobResult::ok();
    // The returned partition is ignored on purpose. Passing result makes the helper hand over the
    // failure without logging it.
    createPartition( device.get(),
                     device->partitionTable(),
                     PartitionRole::Primary,
                     FileSystem::Xfs,
                     freeSpace( device.get() )->firstSector(),
                     32,
                     PartitionTable::Flag::None,
                     &result );
    QVERIFY( !result );
    const QString details = result.details();
    const QStringList lines = details.split( QLatin1Char( '\n' ) );
    // No separator lines that wrap in the dialog.
    QVERIFY2( !details.contains( QStringLiteral( "=====" ) ), qPrintable( details ) );
    // Each step with its outcome, each command below it.
    QVERIFY2( lines.filter( QRegularExpression( QStringLiteral( "^\u2022 .*mkfs.xfs.* %1$" )
                                                    .arg( QRegularExpression::escape( loop.partitionNode( 1 ) ) ) ) )
                      .count()
                  >= 1,
              qPrintable( details ) );
    QVERIFY2( lines.filter( QRegularExpression( QStringLiteral( ": Error$" ) ) ).count() >= 1, qPrintable( details ) );
    // The command that failed, named at the end.
    QVERIFY2( lines.at( lines.count() - 2 ).contains( QStringLiteral( "kpmcore" ) ), qPrintable( details ) );
    // The partition node is the last argument of the command, so the line has to end with it. This
    // shows that the command is reported complete, not just by its name.
    QVERIFY2( lines.last().contains( QStringLiteral( "mkfs.xfs" ) ) && lines.last().endsWith( loop.partitionNode( 1 ) ),
              qPrintable( details ) );
}

void
tst_KpmcoreDisk::testVolumeGroup()
{
    int code = -1;
    sh( { QStringLiteral( "lvm" ), QStringLiteral( "version" ) }, &code );
    if ( code != 0 )
    {
        QSKIP( "lvm2 is not installed" );
    }
    LoopDevice loop( 64 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    TestRig::allowDevices( { loop.node() } );
    DevicePtr device( TestRig::scan( loop.node() ) );
    QVERIFY( writeTable( device.get(), PartitionTable::gpt ) );
    QVERIFY( createPartition( device.get(),
                              device->partitionTable(),
                              PartitionRole::Primary,
                              FileSystem::Lvm2_PV,
                              freeSpace( device.get() )->firstSector(),
                              48 ) );
    device.reset( TestRig::scan( loop.node() ) );
    const Partition* pv = KPMHelpers::findPartitionByPath( { device.get() }, loop.partitionNode( 1 ) );
    QVERIFY( pv );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), pv->partitionPath() ), QStringLiteral( "LVM2_member" ) );

    // The random number makes a clash with a group on the host, or one left by an earlier run,
    // unlikely.
    const QString vgName = QStringLiteral( "selvanetest%1" ).arg( QRandomGenerator::global()->bounded( 1000000 ) );
    // Removes the group however the test ends, because a failed QVERIFY returns from the function
    // early. It is declared after loop and therefore destroyed before it, while the disk below the
    // group still exists. After a successful removal the command finds no group; its exit code is
    // not looked at.
    struct Guard
    {
        QString name;
        ~Guard() { TestRig::run( { QStringLiteral( "vgremove" ), QStringLiteral( "-f" ), name } ); }
    } guard { vgName };

    CreateVolumeGroupJob create( vgName, { pv }, 4 );
    create.updatePreview();
    auto result = create.exec();
    // Comes before the check, so the preview is taken back even if the job has failed and the test
    // returns at the next line.
    create.undoPreview();
    QVERIFY2( result, qPrintable( result.message() + QStringLiteral( "\n" ) + result.details() ) );
    QCOMPARE( sh( { QStringLiteral( "vgs" ),
                    QStringLiteral( "--noheadings" ),
                    QStringLiteral( "-o" ),
                    QStringLiteral( "pv_name" ),
                    vgName } )
                  .trimmed(),
              pv->partitionPath() );

    LvmDevice vg( vgName );
    // Whatever volumes the constructor has found are replaced by the partition object of this
    // test, so the job works with exactly that one.
    vg.physicalVolumes().clear();
    vg.physicalVolumes() << pv;
    RemoveVolumeGroupJob remove( &vg );
    result = remove.exec();
    QVERIFY2( result, qPrintable( result.message() + QStringLiteral( "\n" ) + result.details() ) );
    // vgs fails for a group it does not know, so a code other than 0 is the proof that the group
    // is gone.
    sh( { QStringLiteral( "vgs" ), vgName }, &code );
    QVERIFY( code != 0 );
}

void
tst_KpmcoreDisk::testVolumeGroupActive()
{
    int code = -1;
    sh( { QStringLiteral( "dmsetup" ), QStringLiteral( "version" ) }, &code );
    if ( code != 0 )
    {
        QSKIP( "the kernel has no device-mapper: a logical volume cannot be activated here "
               "(tst_kpmcoredisk_guest runs this in the test guest)" );
    }
    LoopDevice loop( 64 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    TestRig::allowDevices( { loop.node() } );
    DevicePtr device( TestRig::scan( loop.node() ) );
    QVERIFY( writeTable( device.get(), PartitionTable::gpt ) );
    QVERIFY( createPartition( device.get(),
                              device->partitionTable(),
                              PartitionRole::Primary,
                              FileSystem::Lvm2_PV,
                              freeSpace( device.get() )->firstSector(),
                              48 ) );
    device.reset( TestRig::scan( loop.node() ) );
    const Partition* pv = KPMHelpers::findPartitionByPath( { device.get() }, loop.partitionNode( 1 ) );
    QVERIFY( pv );
    const QString vgName = QStringLiteral( "selvaneactive%1" ).arg( QRandomGenerator::global()->bounded( 1000000 ) );
    // Like the guard in testVolumeGroup(), but this group can still have an active volume when a
    // check fails. The node is kept as a string, so the cleanup does not depend on the partition
    // object.
    struct Guard
    {
        QString name;
        QString pv;
        ~Guard() { TestRig::removeVolumeGroup( name, { pv } ); }
    } guard { vgName, pv->partitionPath() };

    CreateVolumeGroupJob create( vgName, { pv }, 4 );
    create.updatePreview();
    auto result = create.exec();
    create.undoPreview();
    QVERIFY2( result, qPrintable( result.message() + QStringLiteral( "\n" ) + result.details() ) );
    // A logical volume in the new group is active, with its mapping.
    sh( { QStringLiteral( "lvcreate" ),
          QStringLiteral( "-q" ),
          QStringLiteral( "-y" ),
          QStringLiteral( "-L" ),
          QStringLiteral( "16M" ),
          QStringLiteral( "-n" ),
          QStringLiteral( "data" ),
          vgName },
        &code );
    QCOMPARE( code, 0 );
    // Device-mapper joins group and volume with a hyphen and doubles any hyphen within the names.
    // Neither name has one, so the plain form fits.
    const QString mapping = QStringLiteral( "/dev/mapper/%1-data" ).arg( vgName );
    // Asks lvs again at each call, because the state changes several times below. The answer is
    // "active" or, for an inactive volume, empty; lvs indents its output, hence the trimming.
    const auto active = [ & ]
    {
        return sh( { QStringLiteral( "lvs" ),
                     QStringLiteral( "--noheadings" ),
                     QStringLiteral( "-o" ),
                     QStringLiteral( "lv_active" ),
                     vgName + QStringLiteral( "/data" ) } )
            .trimmed();
    };
    QCOMPARE( active(), QStringLiteral( "active" ) );
    QVERIFY( QFileInfo::exists( mapping ) );

    // Clearing the disk for partitioning deactivates the group on it.
    ClearMountsJob clear( device.get() );
    result = clear.exec();
    QVERIFY2( result, qPrintable( result.details() ) );
    QVERIFY2( result.details().contains( QStringLiteral( "Successfully disabled volume group %1." ).arg( vgName ) ),
              qPrintable( result.details() ) );
    QCOMPARE( active(), QString() );
    QVERIFY( !QFileInfo::exists( mapping ) );
    // And it activates again.
    sh( { QStringLiteral( "vgchange" ), QStringLiteral( "-ay" ), vgName }, &code );
    // Deactivating must leave the group's data on the disk. If clearing had damaged it, the group
    // could not be activated again.
    QCOMPARE( code, 0 );
    QCOMPARE( active(), QStringLiteral( "active" ) );

    // Removing the group takes its volume with it.
    LvmDevice vg( vgName );
    vg.physicalVolumes().clear();
    vg.physicalVolumes() << pv;
    RemoveVolumeGroupJob remove( &vg );
    // The volume is active again at this point, so the job must deal with a group in use and not
    // just with an empty one.
    result = remove.exec();
    QVERIFY2( result, qPrintable( result.message() + QStringLiteral( "\n" ) + result.details() ) );
    sh( { QStringLiteral( "vgs" ), vgName }, &code );
    QVERIFY( code != 0 );
    QVERIFY( !QFileInfo::exists( mapping ) );
}

QTEST_GUILESS_MAIN( tst_KpmcoreDisk )
#include "tst_kpmcoredisk.moc"
