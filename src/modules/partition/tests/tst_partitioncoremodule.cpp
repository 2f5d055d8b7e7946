/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "loopdevice.h"

#include "core/bootloadermodel.h"
#include "core/createpartitionjob.h"
#include "core/deletepartitionjob.h"
#include "core/devicemodel.h"
#include "core/kpmhelpers.h"
#include "core/partitionactions.h"
#include "core/partitioncoremodule.h"
#include "core/partitioninfo.h"
#include "core/partitioniterator.h"
#include "core/partitionmodel.h"
#include "core/partutils.h"
#include "jobs/clearmountsjob.h"
#include "jobs/cleartempmountsjob.h"
#include "jobs/createpartitiontablejob.h"
#include "jobs/fillglobalstoragejob.h"
#include "jobs/removevolumegroupjob.h"
#include "jobs/resizepartitionjob.h"
#include "jobs/setpartflagsjob.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/system.h"
#include "utils/units.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/lvmdevice.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/fs/filesystemfactory.h>
#include <kpmcore/fs/luks.h>

#include <QCryptographicHash>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>
#include <QtConcurrent>
#include <QtTest>

using SelvaneUtils::operator""_MiB;
using namespace PartitionActions;

/** The partition core on loop disks: its scan, the automatic layouts and
 *  their jobs, run for real and checked from outside with sfdisk and blkid.
 */
class tst_PartitionCoreModule : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test calls initTestCase() once before the first test, and init() and cleanup() around
    // each test function and each data row. The tests below may therefore run alone or in another
    // order, as each builds its own disks and core.
    void initTestCase();
    void init();
    void cleanup();
    void testScan();
    void testEraseBios();
    void testEraseEfi();
    void testEraseEncrypted();
    void testReplace();
    void testVolumeGroupOrder();
    // Qt Test pairs this slot with the test by the _data suffix. Renaming one without the other
    // leaves QFETCH without its column.
    void testPlannedPhysicalVolume_data();
    void testPlannedPhysicalVolume();
    void testCannotCreate();
    void testOsproberReachesModel();
    void testLayoutConfig();
    void testLayoutMountPointTaken();
    void testLayoutWithoutRoot();
    void testLayoutNoticesAndAlignment();
    void testEraseClearsOldTable();
    void testEraseBeyondMsdosLimit();

private:
    // Created in initTestCase() with this object as parent, so it is not deleted by hand. Its
    // global storage is shared by all the tests, which is why init() empties it.
    Selvane::JobQueue* m_queue = nullptr;
};

namespace
{
// Runs an external tool with `input` on its standard input and returns its output. A caller that
// leaves out `code` doesn't learn of a failure here, so setup steps that later checks depend on
// pass it and compare it with 0.
QString
sh( const QStringList& args, int* code = nullptr, const QByteArray& input = QByteArray() )
{
    return TestRig::run( args, code, input );
}

using TestRig::blkid;

/// Runs the core's init() on a worker of the global pool, as the view step does.
bool
scanOnWorker( PartitionCoreModule& core, QThread** where = nullptr )
{
    // Written by the lambda through a reference. The wait below keeps this frame alive until the
    // lambda has returned, so the references stay valid and the value is complete when it is read.
    QThread* worker = nullptr;
    QtConcurrent::run(
        [ & ]()
        {
            worker = QThread::currentThread();
            core.init();
        } )
        .waitForFinished();
    // Just testScan() asks for the thread; the other callers leave the pointer null.
    if ( where )
    {
        *where = worker;
    }
    // Let the core's queued refresh run on this thread.
    QCoreApplication::processEvents();
    // An empty device model counts as a failed scan, so a test stops here instead of going on with
    // a null device.
    return core.deviceModel()->rowCount() > 0;
}

// Returns a pointer the core owns, or null when no scanned device has that node. Tests call this
// again after revert() or revertDevice() and don't go on with the pointer from before, because a
// revert may replace the objects.
Device*
deviceFor( const PartitionCoreModule& core, const QString& node )
{
    for ( Device* d : core.devices() )
    {
        if ( d->deviceNode() == node )
        {
            return d;
        }
    }
    return nullptr;
}

// Collects the partitions that are planned but not yet on the disk, in the iterator's order. Tests
// index the result by position, for instance 0 for the EFI system partition, 1 for root and 2 for
// swap. The pointers are borrowed and dangle once a partition is deleted or the disk is reverted.
QList< Partition* >
newPartitions( Device* device )
{
    QList< Partition* > list;
    for ( auto it = PartitionIterator::begin( device ); it != PartitionIterator::end( device ); ++it )
    {
        if ( KPMHelpers::isPartitionNew( *it ) )
        {
            list << *it;
        }
    }
    return list;
}

/// Runs jobs 0 ... @p count - 1 (all when negative) in order; false at the first failure.
bool
runJobs( const Selvane::JobList& jobs, int count = -1 )
{
    // A count above the size of the list would make at() go out of range, so callers check the
    // number or type of the jobs first.
    const int n = count < 0 ? jobs.count() : count;
    for ( int i = 0; i < n; ++i )
    {
        // Jobs build on each other, as a partition needs the table made before it, so the first
        // failure ends the run. The message and details are logged because the caller sees no more
        // than false.
        const auto result = jobs.at( i )->exec();
        if ( !result )
        {
            qWarning() << jobs.at( i )->prettyName() << result.message() << result.details();
            return false;
        }
    }
    return true;
}

// The position in this list is the position in the job queue, so a test can check the order of
// jobs by comparing text. Those tests expect the English names.
QStringList
names( const Selvane::JobList& jobs )
{
    QStringList list;
    for ( const auto& j : jobs )
    {
        list << j->prettyName();
    }
    return list;
}

/// The QStringLiteral( "start=..., size=..." ) rows of sfdisk's dump.
QStringList
sfdiskRows( const QString& node )
{
    // The dump starts with header lines such as "label: dos" and "device: /dev/loop0", then has
    // one line per partition that begins with its node. Testing for "/dev/" at the start of the
    // line drops the "device:" header, which merely contains it.
    QStringList rows;
    for ( const auto& line :
          sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), node } ).split( QLatin1Char( '\n' ) ) )
    {
        if ( line.startsWith( QStringLiteral( "/dev/" ) ) )
        {
            rows << line;
        }
    }
    return rows;
}

// Reads a decimal number after "=" or ":", so it serves both the partition rows ("start= 2048")
// and the header ("last-lba: 2097118"). The name is used as a regular expression and isn't
// anchored: on a whole dump, "size" could match the end of a longer key, so it is looked up in
// single rows. A missing field gives -1, which no real sector number equals.
qint64
field( const QString& row, const QString& name )
{
    const QRegularExpression re( name + QStringLiteral( "[=:]\\s*(\\d+)" ) );
    const auto m = re.match( row );
    return m.hasMatch() ? m.captured( 1 ).toLongLong() : -1;
}

// Hashes the full content of a file or block device. A path that can't be opened gives an empty
// array, and two of those would compare equal, so callers must check that the first value isn't
// empty.
QByteArray
checksum( const QString& path )
{
    QFile f( path );
    if ( !f.open( QIODevice::ReadOnly ) )
    {
        return QByteArray();
    }
    QCryptographicHash hash( QCryptographicHash::Sha256 );
    hash.addData( &f );
    return hash.result().toHex();
}

// The kernel lists its miscellaneous character devices in /proc/misc, and device-mapper appears
// there when it is available. A file that can't be opened counts as no device-mapper.
bool
hasDeviceMapper()
{
    QFile misc( QStringLiteral( "/proc/misc" ) );
    return misc.open( QIODevice::ReadOnly ) && misc.readAll().contains( "device-mapper" );
}

// Returns the first entry with that mount point. Without a match the map is empty, so a lookup
// such as value( "device" ).toString() yields an empty string and the caller's comparison fails
// with a readable message.
QVariantMap
partitionEntry( const QVariantList& partitions, const QString& mountPoint )
{
    for ( const auto& v : partitions )
    {
        if ( v.toMap().value( QStringLiteral( "mountPoint" ) ).toString() == mountPoint )
        {
            return v.toMap();
        }
    }
    return {};
}

/// sfdisk's JSON view of @p node's table, read from outside.
QJsonObject
sfdiskJson( const QString& node )
{
    // Output that isn't valid JSON, as after a failed sfdisk, turns into an empty object at each
    // step of this chain. The label then reads as an empty string and the partition array has no
    // elements, which the callers' comparisons catch.
    const QString out = sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-J" ), node } );
    return QJsonDocument::fromJson( out.toUtf8() ).object().value( QStringLiteral( "partitiontable" ) ).toObject();
}

/// The signature types wipefs finds on @p node itself.
QStringList
signatures( const QString& node )
{
    // With --no-act wipefs just reports what it finds and erases nothing. It prints one line per
    // signature, so a type found in several places on the disk appears several times.
    const QString out = sh( { QStringLiteral( "wipefs" ),
                              QStringLiteral( "--no-act" ),
                              QStringLiteral( "--noheadings" ),
                              QStringLiteral( "--output" ),
                              QStringLiteral( "TYPE" ),
                              node } );
    QStringList types = out.split( QLatin1Char( '\n' ), Qt::SkipEmptyParts );
    // The column may be padded with spaces. Trimming has to come before the duplicates are
    // removed, or "gpt" and "gpt " would count as two types.
    for ( auto& t : types )
    {
        t = t.trimmed();
    }
    // A GPT disk carries its header at the start and a backup at the end. Both are reported as the
    // same type, and callers care just about which types are present.
    types.removeDuplicates();
    return types;
}

// Builds one entry in the form initLayout() takes. The file system key is left out when none is
// given, so the entry looks like a configuration that doesn't mention it, not like one that sets
// an empty value.
QVariantMap
layoutEntry( const QString& mountPoint, const QString& size, const QString& fs = QString() )
{
    QVariantMap m { { QStringLiteral( "mountPoint" ), mountPoint }, { QStringLiteral( "size" ), size } };
    if ( !fs.isEmpty() )
    {
        m.insert( QStringLiteral( "filesystem" ), fs );
    }
    return m;
}

// Tests the dynamic type of a job. A null job gives false, and a class derived from T is accepted
// too. T needs the Q_OBJECT macro for qobject_cast to work.
template < typename T >
bool
is( const Selvane::job_ptr& job )
{
    return qobject_cast< T* >( job.data() ) != nullptr;
}
}  // namespace

void
tst_PartitionCoreModule::initTestCase()
{
    REQUIRE_TEST_RIG();
    // The queue has to exist before init() runs, since that reads its global storage through
    // m_queue.
    m_queue = new Selvane::JobQueue( this );
    new SelvaneUtils::System( false, this );
    // If this fails, Qt Test runs none of the test functions, so they can take a working kpmcore
    // for granted.
    QVERIFY( TestRig::initKpmcore() );
}

void
tst_PartitionCoreModule::init()
{
    // Tests write settings here, such as efiSystemPartitionSize and requiredStorageGiB, and the
    // jobs they run publish "partitions" and "bootLoader". Left in place, a 64 MiB EFI size from
    // one test would change the plan of the next, and an old result could satisfy a check for a
    // new one.
    auto* gs = m_queue->globalStorage();
    for ( const auto& key : gs->keys() )
    {
        gs->remove( key );
    }
}

void
tst_PartitionCoreModule::cleanup()
{
    // Ends the forced EFI or BIOS mode. Qt Test calls this after a failed check as well, so a test
    // that returns early doesn't pass its mode on to the next.
    PartUtils::overrideEfiSystem( std::nullopt );
}

void
tst_PartitionCoreModule::testScan()
{
    // LoopDevice sizes are in MiB. The third disk stays out of the allowed list, to show that the
    // scan leaves it alone.
    LoopDevice a( 32 ), b( 32 ), other( 32 );
    QVERIFY( a.isValid() && b.isValid() && other.isValid() );
    // The nodes are given with b first, so that a model which merely kept this order would be
    // unlikely to pass the sorting check below.
    TestRig::allowDevices( { b.node(), a.node() } );

    PartitionCoreModule core;
    QThread* worker = nullptr;
    QVERIFY( scanOnWorker( core, &worker ) );
    // Confirms that init() really ran away from this thread. Without that, the check of the
    // models' thread below would prove nothing.
    QVERIFY( worker && worker != QThread::currentThread() );

    // Only the allowed devices, sorted by node in the device model.
    QCOMPARE( core.deviceModel()->rowCount(), 2 );
    QStringList nodes;
    for ( int row = 0; row < 2; ++row )
    {
        Device* d = core.deviceModel()->deviceForIndex( core.deviceModel()->index( row ) );
        nodes << d->deviceNode();
        // A QObject belongs to the thread that creates it. The scan ran on a worker, so a model
        // made there and not moved would belong to the wrong thread and wouldn't match
        // core.thread().
        PartitionModel* model = core.partitionModelForDevice( d );
        QVERIFY( model );
        QCOMPARE( model->thread(), core.thread() );
        QCOMPARE( model->device(), d );
    }
    // The comparison is by plain string, not by number: "/dev/loop10" comes before "/dev/loop9".
    // The expected list is sorted here instead of being written as a, b, because the node numbers
    // depend on what else is attached.
    QStringList expected { a.node(), b.node() };
    std::sort( expected.begin(), expected.end() );
    QCOMPARE( nodes, expected );
    QVERIFY( !deviceFor( core, other.node() ) );
    // A scan alone must plan nothing. These checks give the baseline that the later tests rely on
    // when they call isDirty() after a revert.
    QVERIFY( !core.isDirty() );
    QVERIFY( !core.hasRootMountPoint() );
    QVERIFY( core.efiSystemPartitions().isEmpty() );
    QVERIFY( core.createSummaryInfo().isEmpty() );
    // Nothing queued: clearing temporary mounts and the hand-over only.
    const auto jobs = core.jobs();
    QCOMPARE( jobs.count(), 2 );
    QVERIFY( is< ClearTempMountsJob >( jobs.first() ) && is< FillGlobalStorageJob >( jobs.last() ) );
}

void
tst_PartitionCoreModule::testEraseBios()
{
    LoopDevice loop( 256 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );
    // Forces BIOS mode whatever the machine running the test uses. It is set before planning,
    // because the choice of table and of an EFI system partition depends on it.
    PartUtils::overrideEfiSystem( false );

    PartitionCoreModule core;
    QVERIFY( scanOnWorker( core ) );
    Device* dev = deviceFor( core, loop.node() );
    QVERIFY( dev );
    // Connected before planning starts. The count of one below shows that the whole plan announces
    // the root mount point once, not once for each step.
    QSignalSpy rootSpy( &core, &PartitionCoreModule::hasRootMountPointChanged );
    // Set before anything is planned. The last check of this test expects the same path in global
    // storage, so planning must not lose it.
    core.setBootLoaderInstallPath( loop.node() );

    // The second option is the passphrase; empty means no encryption. The EFI mount point is
    // passed in BIOS mode too, yet no partition is planned for it here.
    doAutopartition( &core,
                     dev,
                     Choices::AutoPartitionOptions(
                         QStringLiteral( "ext4" ), QString(), QStringLiteral( "/boot/efi" ), 0, Choices::SwapSmall ) );
    QVERIFY( core.isDirty() );
    QVERIFY( core.hasRootMountPoint() );
    QCOMPARE( rootSpy.count(), 1 );
    // The disk is too small for the required 600 MiB and swap: root only.
    QCOMPARE( newPartitions( dev ).count(), 1 );
    // The boot-loader rows follow: the disk, the new system partition, none.
    QCOMPARE( core.bootLoaderModel()->rowCount(), 3 );
    // Row 0 is the disk, so the planned root is row 1. The row has to appear from the plan alone,
    // as no job has run yet.
    QCOMPARE( core.bootLoaderModel()->index( 1, 0 ).data( BootLoaderModel::BootLoaderPathRole ).toString(),
              QStringLiteral( "/" ) );

    // Each summary carries two partition models that the caller owns, hence the deletes below. The
    // "after" model has a single row, so the root leaves no free space worth listing.
    const auto summary = core.createSummaryInfo();
    QCOMPARE( summary.count(), 1 );
    QCOMPARE( summary.first().deviceNode, loop.node() );
    QCOMPARE( summary.first().partitionModelAfter->rowCount(), 1 );
    delete summary.first().partitionModelBefore;
    delete summary.first().partitionModelAfter;

    // The order matters. Mounts are cleared before the disk is touched, the table is written
    // before the partition that goes in it, and the hand-over comes last because it reports facts
    // such as the UUID that exist only once the file system is made.
    const auto jobs = core.jobs();
    QCOMPARE( jobs.count(), 5 );
    QVERIFY( is< ClearTempMountsJob >( jobs.at( 0 ) ) );
    QVERIFY( is< ClearMountsJob >( jobs.at( 1 ) ) );
    QVERIFY( is< CreatePartitionTableJob >( jobs.at( 2 ) ) );
    QVERIFY( is< CreatePartitionJob >( jobs.at( 3 ) ) );
    QVERIFY( is< FillGlobalStorageJob >( jobs.at( 4 ) ) );
    QVERIFY( runJobs( jobs ) );

    const QString dump = sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), loop.node() } );
    QVERIFY2( dump.contains( QStringLiteral( "label: dos" ) ), qPrintable( dump ) );
    const QStringList rows = sfdiskRows( loop.node() );
    QCOMPARE( rows.count(), 1 );
    // Sector 2048 of 512 bytes is 1 MiB, the alignment the layouts use.
    QCOMPARE( field( rows.first(), QStringLiteral( "start" ) ), qint64( 2048 ) );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), loop.partitionNode( 1 ) ), QStringLiteral( "ext4" ) );

    // The hand-over must describe what is really on the disk, so the device and UUID are compared
    // with what blkid reads from the new partition and not with the plan.
    const QVariantMap root = partitionEntry( m_queue->globalStorage()->value( QStringLiteral( "partitions" ) ).toList(),
                                             QStringLiteral( "/" ) );
    QCOMPARE( root.value( QStringLiteral( "device" ) ).toString(), loop.partitionNode( 1 ) );
    QCOMPARE( root.value( QStringLiteral( "fs" ) ).toString(), QStringLiteral( "ext4" ) );
    QCOMPARE( root.value( QStringLiteral( "uuid" ) ).toString(),
              blkid( QStringLiteral( "UUID" ), loop.partitionNode( 1 ) ) );
    QCOMPARE( m_queue->globalStorage()
                  ->value( QStringLiteral( "bootLoader" ) )
                  .toMap()
                  .value( QStringLiteral( "installPath" ) )
                  .toString(),
              loop.node() );
}

void
tst_PartitionCoreModule::testEraseEfi()
{
    LoopDevice loop( 1024 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );
    PartUtils::overrideEfiSystem( true );
    // Read when the layout is planned, so it must be in place before doAutopartition(). The value
    // 64 MiB is 67108864 bytes, or 131072 sectors of 512 bytes, the size sfdisk has to report
    // further down.
    m_queue->globalStorage()->insert( QStringLiteral( "efiSystemPartitionSize" ), QStringLiteral( "64MiB" ) );

    PartitionCoreModule core;
    QVERIFY( scanOnWorker( core ) );
    Device* dev = deviceFor( core, loop.node() );
    QVERIFY( dev );
    doAutopartition( &core,
                     dev,
                     Choices::AutoPartitionOptions(
                         QStringLiteral( "ext4" ), QString(), QStringLiteral( "/boot/efi" ), 0, Choices::SwapSmall ) );

    // Three partitions are expected in disk order: EFI, root, swap. Unlike the 256 MiB disk of
    // testEraseBios(), this one of 1024 MiB has room for swap.
    const auto planned = newPartitions( dev );
    QCOMPARE( planned.count(), 3 );
    // The EFI system partition starts at 2 MiB. With 131072 sectors it covers 4096 to 135167, so
    // the root has to begin at 135168.
    QCOMPARE( planned.at( 0 )->firstSector(), qint64( 4096 ) );
    QCOMPARE( planned.at( 0 )->length(), qint64( 64_MiB / 512 ) );
    QCOMPARE( PartitionInfo::mountPoint( planned.at( 0 ) ), QStringLiteral( "/boot/efi" ) );
    QCOMPARE( planned.at( 1 )->firstSector(), planned.at( 0 )->lastSector() + 1 );
    QCOMPARE( planned.at( 2 )->fileSystem().type(), FileSystem::LinuxSwap );
    // Swap is placed after the root, and its start must fall on a MiB boundary. The next check
    // makes sure that the rounding is taken up by the root and leaves no gap between the two.
    QCOMPARE( planned.at( 2 )->firstSector() % 2048, qint64( 0 ) );
    QCOMPARE( planned.at( 1 )->lastSector() + 1, planned.at( 2 )->firstSector() );
    // GPT keeps its backup table at the end of the disk, so the last partition must stop at the
    // table's last usable sector and not at the disk's last.
    QVERIFY( planned.at( 2 )->lastSector() <= dev->partitionTable()->lastUsable() );

    QVERIFY( runJobs( core.jobs() ) );

    int code = -1;
    const QString verify = sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "--verify" ), loop.node() }, &code );
    QCOMPARE( code, 0 );
    // The first letter is left off so that "Warning" and "warning", or "Error:" and "error:",
    // match alike. The exit code alone isn't enough, since sfdisk can succeed and still print a
    // warning.
    QVERIFY2( !verify.contains( QStringLiteral( "arning" ) ) && !verify.contains( QStringLiteral( "rror:" ) ),
              qPrintable( verify ) );
    const QString dump = sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), loop.node() } );
    QVERIFY2( dump.contains( QStringLiteral( "label: gpt" ) ), qPrintable( dump ) );
    // This comes from the dump's header, so the whole dump is searched. The check for a positive
    // value rules out the -1 that field() returns for a missing key, which would make the
    // comparison with the ends below meaningless.
    const qint64 lastLba = field( dump, QStringLiteral( "last-lba" ) );
    QVERIFY( lastLba > 0 );
    const QStringList rows = sfdiskRows( loop.node() );
    QCOMPARE( rows.count(), 3 );
    QCOMPARE( field( rows.at( 0 ), QStringLiteral( "start" ) ), qint64( 4096 ) );
    QCOMPARE( field( rows.at( 0 ), QStringLiteral( "size" ) ), qint64( 131072 ) );
    // The type GUID in the table tells firmware and other systems what a partition is for,
    // independently of its content. Row 0 must be marked as an EFI system partition and row 2 as
    // Linux swap.
    QVERIFY2( rows.at( 0 ).contains( QStringLiteral( "type=C12A7328-F81F-11D2-BA4B-00A0C93EC93B" ) ),
              qPrintable( rows.at( 0 ) ) );
    QVERIFY2( rows.at( 2 ).contains( QStringLiteral( "type=0657FD6D-A4AB-43C4-84E5-0933C84B4F4F" ) ),
              qPrintable( rows.at( 2 ) ) );
    for ( const auto& row : rows )
    {
        // Start plus size is one past the end, hence the -1. Row 0, for example, ends at 4096 +
        // 131072 - 1 = 135167.
        QVERIFY2( field( row, QStringLiteral( "start" ) ) + field( row, QStringLiteral( "size" ) ) - 1 <= lastLba,
                  qPrintable( dump ) );
    }
    QCOMPARE( field( rows.at( 2 ), QStringLiteral( "start" ) ) % 2048, qint64( 0 ) );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), loop.partitionNode( 1 ) ), QStringLiteral( "vfat" ) );
    // FAT12 and FAT16 report the type "vfat" as well, so the version is checked separately.
    QCOMPARE( blkid( QStringLiteral( "VERSION" ), loop.partitionNode( 1 ) ), QStringLiteral( "FAT32" ) );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), loop.partitionNode( 2 ) ), QStringLiteral( "ext4" ) );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), loop.partitionNode( 3 ) ), QStringLiteral( "swap" ) );

    // The mount points must lead to the right nodes: partition 1 for EFI and 2 for root. A shift
    // by one here would make later steps mount the wrong partition.
    const QVariantList partitions = m_queue->globalStorage()->value( QStringLiteral( "partitions" ) ).toList();
    QCOMPARE(
        partitionEntry( partitions, QStringLiteral( "/boot/efi" ) ).value( QStringLiteral( "device" ) ).toString(),
        loop.partitionNode( 1 ) );
    QCOMPARE( partitionEntry( partitions, QStringLiteral( "/" ) ).value( QStringLiteral( "device" ) ).toString(),
              loop.partitionNode( 2 ) );
}

void
tst_PartitionCoreModule::testEraseEncrypted()
{
    LoopDevice loop( 1024 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );
    PartUtils::overrideEfiSystem( false );

    PartitionCoreModule core;
    QVERIFY( scanOnWorker( core ) );
    Device* dev = deviceFor( core, loop.node() );
    QVERIFY( dev );
    // A non-empty passphrase is what turns encryption on. The rest of the options are those of
    // testEraseBios(), and the larger disk makes room for swap.
    const QString passphrase = QStringLiteral( "correct horse" );
    doAutopartition( &core,
                     dev,
                     Choices::AutoPartitionOptions(
                         QStringLiteral( "ext4" ), passphrase, QStringLiteral( "/boot/efi" ), 0, Choices::SwapSmall ) );

    // Root and swap alike are LUKS containers.
    const auto planned = newPartitions( dev );
    QCOMPARE( planned.count(), 2 );
    // In disk order: the root's inner file system, then swap's. The outer type alone would be LUKS
    // for both and couldn't tell them apart.
    const QList< FileSystem::Type > inner { FileSystem::Ext4, FileSystem::LinuxSwap };
    for ( int i = 0; i < 2; ++i )
    {
        QVERIFY( planned.at( i )->roles().has( PartitionRole::Luks ) );
        // The cast gives null for a file system that isn't LUKS, so it is checked before the inner
        // file system and passphrase are read.
        auto* luks = dynamic_cast< FS::luks* >( &planned.at( i )->fileSystem() );
        QVERIFY( luks );
        QCOMPARE( luks->innerFS()->type(), inner.at( i ) );
        QCOMPARE( luks->passphrase(), passphrase );
    }

    const auto jobs = core.jobs();
    QVERIFY( is< CreatePartitionJob >( jobs.at( 3 ) ) );
    // Jobs 0 to 2 clear temporary mounts, clear the disk's mounts and write the table; job 3 makes
    // the first container. Running three jobs stops just short of the step that needs
    // device-mapper.
    if ( !hasDeviceMapper() )
    {
        // Everything before the container is made still runs for real.
        QVERIFY( runJobs( jobs, 3 ) );
        QVERIFY( sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), loop.node() } )
                     .contains( QStringLiteral( "label: dos" ) ) );
        QSKIP( "kpmcore opens the new LUKS container to make its file system, which needs device-mapper; this kernel "
               "has none" );
    }
    QVERIFY( runJobs( jobs ) );
    // From outside, the partition shows as the container. The ext4 inside is not visible until it
    // is opened.
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), loop.partitionNode( 1 ) ), QStringLiteral( "crypto_LUKS" ) );
}

void
tst_PartitionCoreModule::testReplace()
{
    LoopDevice loop( 256 );
    QVERIFY( loop.isValid() );
    int code = -1;
    // Three partitions of 64 MiB, each 131072 sectors: 2048 to 133119, 133120 to 264191 and 264192
    // to 395263. The disk has 524288 sectors, so about 63 MiB stay free at the end for the second
    // half of this test.
    sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), loop.node() },
        &code,
        "label: dos\nstart=2048, size=64MiB\nsize=64MiB\nsize=64MiB\n" );
    QCOMPARE( code, 0 );
    // Makes the kernel take up the new table, so that the partition nodes exist for mkfs below.
    sh( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), loop.node() } );
    for ( int n : { 1, 2, 3 } )
    {
        sh( { QStringLiteral( "mkfs.ext4" ), QStringLiteral( "-q" ), QStringLiteral( "-F" ), loop.partitionNode( n ) },
            &code );
        QCOMPARE( code, 0 );
    }
    // Hashes of the two neighbours, taken before the core sees the disk. Comparing them after the
    // jobs shows that replacing the middle partition changed no byte on either side.
    const QByteArray before1 = checksum( loop.partitionNode( 1 ) );
    const QByteArray before3 = checksum( loop.partitionNode( 3 ) );
    // The replaced partition is ext4 before and after, so the type can't show that it was
    // formatted anew. A different UUID can.
    const QString oldUuid = blkid( QStringLiteral( "UUID" ), loop.partitionNode( 2 ) );
    const QStringList rowsBefore = sfdiskRows( loop.node() );
    QVERIFY( !before1.isEmpty() && !before3.isEmpty() );

    TestRig::allowDevices( { loop.node() } );
    PartitionCoreModule core;
    QVERIFY( scanOnWorker( core ) );
    Device* dev = deviceFor( core, loop.node() );
    QVERIFY( dev );
    // Searches just this device, by node. The result is an existing partition, so the replacement
    // has to delete it first.
    Partition* second = KPMHelpers::findPartitionByPath( { dev }, loop.partitionNode( 2 ) );
    QVERIFY( second );
    doReplacePartition( &core, dev, second, Choices::ReplacePartitionOptions( QStringLiteral( "ext4" ), QString() ) );

    // Clear temporary mounts, clear the disk's mounts, delete, create, hand over. The deletion
    // must come first, since the new partition takes the same sectors.
    const auto jobs = core.jobs();
    QCOMPARE( jobs.count(), 5 );
    QVERIFY( is< DeletePartitionJob >( jobs.at( 2 ) ) );
    QVERIFY( is< CreatePartitionJob >( jobs.at( 3 ) ) );
    QVERIFY( runJobs( jobs ) );

    QCOMPARE( checksum( loop.partitionNode( 1 ) ), before1 );
    QCOMPARE( checksum( loop.partitionNode( 3 ) ), before3 );
    const QStringList rowsAfter = sfdiskRows( loop.node() );
    QCOMPARE( rowsAfter.count(), 3 );
    // The new partition must fill the gap exactly. A start or size that differed would either
    // overlap partition 3 or waste space.
    QCOMPARE( field( rowsAfter.at( 1 ), QStringLiteral( "start" ) ),
              field( rowsBefore.at( 1 ), QStringLiteral( "start" ) ) );
    QCOMPARE( field( rowsAfter.at( 1 ), QStringLiteral( "size" ) ),
              field( rowsBefore.at( 1 ), QStringLiteral( "size" ) ) );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), loop.partitionNode( 2 ) ), QStringLiteral( "ext4" ) );
    QVERIFY( blkid( QStringLiteral( "UUID" ), loop.partitionNode( 2 ) ) != oldUuid );

    // Replacing free space deletes nothing.
    core.revert();
    // The revert may have replaced the device objects, so nothing fetched before it is used again.
    dev = deviceFor( core, loop.node() );
    Partition* freeSpace = nullptr;
    for ( auto it = PartitionIterator::begin( dev ); it != PartitionIterator::end( dev ); ++it )
    {
        // The length test skips small gaps of up to 1 MiB, such as the one in front of the first
        // partition. The last match wins, which here is the free space at the end of the disk.
        if ( KPMHelpers::isPartitionFreeSpace( *it ) && ( *it )->length() > 2048 )
        {
            freeSpace = *it;
        }
    }
    QVERIFY( freeSpace );

    // A resize is previewed at once and goes away with a revert of its disk.
    Partition* third = KPMHelpers::findPartitionByPath( { dev }, loop.partitionNode( 3 ) );
    QVERIFY( third );
    const qint64 thirdLast = third->lastSector();
    // The arguments are the first and last sector, not a length. The partition gives up 2048
    // sectors, which is 1 MiB, and keeps its start.
    core.resizePartition( dev, third, third->firstSector(), thirdLast - 2048 );
    QCOMPARE( third->lastSector(), thirdLast - 2048 );
    QVERIFY( core.isDirty() );
    // Index 2 follows the two jobs that clear mounts. The resize is never run; this part is about
    // the plan and its revert.
    QVERIFY( is< ResizePartitionJob >( core.jobs().at( 2 ) ) );
    core.revertDevice( dev );
    QVERIFY( !core.isDirty() );
    dev = deviceFor( core, loop.node() );
    QCOMPARE( KPMHelpers::findPartitionByPath( { dev }, loop.partitionNode( 3 ) )->lastSector(), thirdLast );
    // Cleared before the second search, so that a pointer from before revertDevice() can't satisfy
    // the check below if the search finds nothing.
    freeSpace = nullptr;
    for ( auto it = PartitionIterator::begin( dev ); it != PartitionIterator::end( dev ); ++it )
    {
        if ( KPMHelpers::isPartitionFreeSpace( *it ) && ( *it )->length() > 2048 )
        {
            freeSpace = *it;
        }
    }
    QVERIFY( freeSpace );
    // Must be registered before the call that logs it. Qt Test also fails the test when an
    // expected message doesn't arrive, so this checks the warning as well as hiding it.
    QTest::ignoreMessage( QtWarningMsg, "WARNING: selected partition is free space" );
    doReplacePartition(
        &core, dev, freeSpace, Choices::ReplacePartitionOptions( QStringLiteral( "ext4" ), QString() ) );
    // One job fewer than for an existing partition: there is no deletion, so creation moves up to
    // index 2.
    const auto freeJobs = core.jobs();
    QCOMPARE( freeJobs.count(), 4 );
    QVERIFY( is< CreatePartitionJob >( freeJobs.at( 2 ) ) );
}

void
tst_PartitionCoreModule::testVolumeGroupOrder()
{
    LoopDevice a( 96 ), b( 64 );
    QVERIFY( a.isValid() && b.isValid() );
    int code = -1;
    // Disk A gets a plain partition of 32 MiB and gives the rest to LVM; disk B, further down, is
    // one LVM partition. The group spans both disks, so its removal depends on partitions that
    // belong to two different devices.
    sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), a.node() },
        &code,
        "label: gpt\nstart=2048, size=32MiB\ntype=lvm\n" );
    QCOMPARE( code, 0 );
    sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), b.node() }, &code, "label: gpt\nstart=2048, type=lvm\n" );
    QCOMPARE( code, 0 );
    sh( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), a.node() } );
    sh( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), b.node() } );
    sh( { QStringLiteral( "mkfs.ext4" ), QStringLiteral( "-q" ), QStringLiteral( "-F" ), a.partitionNode( 1 ) },
        &code );
    QCOMPARE( code, 0 );
    // The process id keeps the name apart from groups of other runs on the same machine, since
    // volume group names are visible system-wide.
    const QString vgName = QStringLiteral( "selvanetest%1" ).arg( QCoreApplication::applicationPid() );
    sh( { QStringLiteral( "pvcreate" ),
          QStringLiteral( "-q" ),
          QStringLiteral( "-y" ),
          a.partitionNode( 2 ),
          b.partitionNode( 1 ) },
        &code );
    QCOMPARE( code, 0 );
    sh( { QStringLiteral( "vgcreate" ), QStringLiteral( "-q" ), vgName, a.partitionNode( 2 ), b.partitionNode( 1 ) },
        &code );
    QCOMPARE( code, 0 );
    // A failing check must not leave the group behind on the loop disks.
    auto removeGroup = qScopeGuard(
        [ & ]() {
            TestRig::removeVolumeGroup( vgName, { a.partitionNode( 2 ), b.partitionNode( 1 ) } );
        } );

    TestRig::allowDevices( { a.node(), b.node() } );
    PartitionCoreModule core;
    QVERIFY( scanOnWorker( core ) );
    Device* diskA = deviceFor( core, a.node() );
    Device* diskB = deviceFor( core, b.node() );
    // The cast also accepts the null that deviceFor() returns for an unknown node. In that case
    // the loop below looks for the group by its name.
    auto* vg = dynamic_cast< LvmDevice* >( deviceFor( core, QStringLiteral( "/dev/" ) + vgName ) );
    if ( !vg )
    {
        for ( Device* d : core.devices() )
        {
            if ( d->name() == vgName )
            {
                vg = dynamic_cast< LvmDevice* >( d );
            }
        }
    }
    QVERIFY( diskA && diskB );
    QVERIFY2( vg, "the volume group on the two allowed disks was not scanned" );
    QCOMPARE( vg->physicalVolumes().count(), 2 );

    // The names of the jobs that clear mounts, one for each disk. They are built from the nodes,
    // so they tell which disk a job is for.
    const QString clearA = QStringLiteral( "Clear mounts for partitioning operations on " ) + a.node();
    const QString clearB = QStringLiteral( "Clear mounts for partitioning operations on " ) + b.node();

    // A change of the group alone still clears both disks under it.
    core.removeVolumeGroup( vg );
    // Five jobs: temporary mounts, disk A, disk B, removal of the group, hand-over. Neither disk
    // has a change of its own, yet mounts on both could keep the group busy.
    QStringList groupOnly = names( core.jobs() );
    QCOMPARE( groupOnly.count(), 5 );
    QCOMPARE( groupOnly.at( 1 ), clearA );
    QCOMPARE( groupOnly.at( 2 ), clearB );
    QVERIFY( groupOnly.at( 3 ).contains( vgName ) );
    core.revert();

    // All three pointers are fetched again after the revert. This search goes straight by name, as
    // the name identifies the group whatever its node is.
    diskA = deviceFor( core, a.node() );
    diskB = deviceFor( core, b.node() );
    vg = nullptr;
    for ( Device* d : core.devices() )
    {
        if ( d->name() == vgName )
        {
            vg = dynamic_cast< LvmDevice* >( d );
        }
    }
    QVERIFY( vg );
    // Grouped by disk, the physical volume on A would go before the group.
    core.formatPartition( diskA, KPMHelpers::findPartitionByPath( { diskA }, a.partitionNode( 1 ) ) );
    // Queued between a change on disk A and the deletions on A and B. The job list must keep this
    // order across devices, because a physical volume can't be deleted while its group still
    // exists.
    core.removeVolumeGroup( vg );
    core.deletePartition( diskA, KPMHelpers::findPartitionByPath( { diskA }, a.partitionNode( 2 ) ) );
    core.deletePartition( diskB, KPMHelpers::findPartitionByPath( { diskB }, b.partitionNode( 1 ) ) );

    const auto jobs = core.jobs();
    const QStringList order = names( jobs );
    // Three jobs that clear mounts, the four changes in the order they were made, and the
    // hand-over. Sorting by disk would put job 5 before job 4.
    QCOMPARE( order.count(), 8 );
    QVERIFY( is< ClearTempMountsJob >( jobs.at( 0 ) ) );
    QCOMPARE( order.at( 1 ), clearA );
    QCOMPARE( order.at( 2 ), clearB );
    QVERIFY( order.at( 3 ).startsWith( QStringLiteral( "Format partition %1" ).arg( a.partitionNode( 1 ) ) ) );
    QVERIFY( is< RemoveVolumeGroupJob >( jobs.at( 4 ) ) );
    QCOMPARE( order.at( 5 ), QStringLiteral( "Delete partition %1." ).arg( a.partitionNode( 2 ) ) );
    QCOMPARE( order.at( 6 ), QStringLiteral( "Delete partition %1." ).arg( b.partitionNode( 1 ) ) );
    QVERIFY( is< FillGlobalStorageJob >( jobs.at( 7 ) ) );

    QVERIFY( runJobs( jobs ) );
    // Asking for a group that doesn't exist makes vgs fail, so a non-zero code is the wanted
    // result here.
    sh( { QStringLiteral( "vgs" ), vgName }, &code );
    QVERIFY( code != 0 );
    // On disk A the formatted partition is left and the LVM one is gone; disk B's only partition
    // is gone as well.
    QCOMPARE( sfdiskRows( a.node() ).count(), 1 );
    QVERIFY( sfdiskRows( b.node() ).isEmpty() );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), a.partitionNode( 1 ) ), QStringLiteral( "ext4" ) );
}

void
tst_PartitionCoreModule::testPlannedPhysicalVolume_data()
{
    // The rows differ in how deep the physical volume sits. In the second, the partition to delete
    // isn't the volume itself but the extended one that contains it.
    QTest::addColumn< bool >( "logical" );
    QTest::newRow( "primary on gpt" ) << false;
    QTest::newRow( "logical in an extended partition" ) << true;
}

void
tst_PartitionCoreModule::testPlannedPhysicalVolume()
{
    QFETCH( bool, logical );
    LoopDevice loop( 128 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );
    PartitionCoreModule core;
    QVERIFY( scanOnWorker( core ) );
    Device* disk = deviceFor( core, loop.node() );
    QVERIFY( disk );
    // Extended and logical partitions exist in MS-DOS tables and not in GPT, so the table type
    // follows from the row.
    core.createPartitionTable( disk, logical ? PartitionTable::msdos : PartitionTable::gpt );

    const qint64 first = 2048;
    // With 512-byte sectors this is 2048 + 131072 - 1 = 133119, an inclusive end. Dividing by the
    // logical size keeps it 64 MiB on other sector sizes.
    const qint64 last = first + 64_MiB / disk->logicalSize() - 1;
    PartitionNode* parent = disk->partitionTable();
    Partition* extended = nullptr;
    if ( logical )
    {
        // The extended partition is added to the disk before the volume is made, because it
        // becomes the volume's parent.
        extended = KPMHelpers::createNewPartition( parent,
                                                   *disk,
                                                   PartitionRole( PartitionRole::Extended ),
                                                   FileSystem::Extended,
                                                   first,
                                                   last,
                                                   PartitionTable::Flag::None );
        core.createPartition( disk, extended );
        parent = extended;
    }
    // Stays 2048 sectors inside the range at both ends: with 512-byte sectors, 4096 to 131071. In
    // the logical case this leaves room in front for the record that describes a logical
    // partition. The primary case uses the same numbers for simplicity.
    Partition* pv = KPMHelpers::createNewPartition(
        parent,
        *disk,
        PartitionRole( logical ? PartitionRole::Logical : PartitionRole::Primary ),
        FileSystem::Lvm2_PV,
        first + 2048,
        last - 2048,
        PartitionTable::Flag::None );
    core.createPartition( disk, pv );
    QString vgName = QStringLiteral( "selvaneplanned" );
    // From here on, the queued job refers to `pv` by pointer, so the partition has to outlive the
    // job.
    core.createVolumeGroup( vgName, { pv }, 4 );
    QCOMPARE( core.queuedVolumeGroupUsing( pv ), vgName );

    // Neither the volume nor the extended partition around it may go while
    // the group's creation is queued: that job would keep a freed partition.
    Partition* target = logical ? extended : pv;
    // For the extended partition, the answer has to come from its children, since the group
    // doesn't name the extended partition itself.
    QCOMPARE( core.queuedVolumeGroupUsing( target ), vgName );
    // The result is kept and checked after the job list has been read. Checking it at once would
    // end the test before the list gets a chance to touch a partition freed by mistake.
    const bool deleted = core.deletePartition( disk, target );
    // The job list reads the group's volumes (under a memory checker, a freed one shows here).
    const QStringList jobs = names( core.jobs() );
    QVERIFY( !deleted );
    QVERIFY( KPMHelpers::isPartitionNew( pv ) );
    QCOMPARE( pv->parent(), parent );
    // The table's own children are the top-level partitions, so the logical volume is not among
    // them and its extended parent is looked for instead.
    QVERIFY( disk->partitionTable()->children().contains( logical ? extended : pv ) );
    QVERIFY2( jobs.filter( QStringLiteral( "Create new volume group named selvaneplanned" ) ).count() == 1,
              qPrintable( jobs.join( QLatin1Char( '\n' ) ) ) );
    // The group's disk is reached through a partition that is itself still planned, and its mounts
    // must be cleared all the same.
    QCOMPARE( jobs.at( 1 ), QStringLiteral( "Clear mounts for partitioning operations on " ) + loop.node() );
    // The summary reads the group's volumes too.
    QCOMPARE( core.createSummaryInfo().count(), 1 );
    for ( const auto& summary : core.createSummaryInfo() )
    {
        delete summary.partitionModelBefore;
        delete summary.partitionModelAfter;
    }

    // A planned partition that no group uses still goes at once.
    const qint64 otherFirst = last + 1;
    Partition* other = KPMHelpers::createNewPartition( disk->partitionTable(),
                                                       *disk,
                                                       PartitionRole( PartitionRole::Primary ),
                                                       FileSystem::Ext4,
                                                       otherFirst,
                                                       otherFirst + 16_MiB / disk->logicalSize() - 1,
                                                       PartitionTable::Flag::None );
    core.createPartition( disk, other );
    QVERIFY( core.queuedVolumeGroupUsing( other ).isEmpty() );
    // Deletes the object `other` points to. The next check compares the pointer with the table's
    // children and must not read through it.
    QVERIFY( core.deletePartition( disk, other ) );
    QVERIFY( !disk->partitionTable()->children().contains( other ) );

    // A new table drops the group with everything else planned on the disk.
    core.createPartitionTable( disk, PartitionTable::gpt );
    QVERIFY( names( core.jobs() ).filter( QStringLiteral( "volume group" ) ).isEmpty() );
    core.revert();
}

void
tst_PartitionCoreModule::testCannotCreate()
{
    LoopDevice loop( 64 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );
    PartitionCoreModule core;
    QVERIFY( scanOnWorker( core ) );
    Device* dev = deviceFor( core, loop.node() );
    // The table counts as one queued change, which is the starting point for the job counts below.
    core.createPartitionTable( dev, PartitionTable::gpt );
    PartitionTable* table = dev->partitionTable();

    // A type kpmcore does not know: no partition, and nothing queued.
    QTest::ignoreMessage( QtCriticalMsg,
                          QRegularExpression( QStringLiteral( "cannot make a file system of type 999" ) ) );
    // createNewPartition() reports an unknown type by logging it and returning null, so its
    // callers need to check the result.
    Partition* none = KPMHelpers::createNewPartition(
        table, *dev, PartitionRole( PartitionRole::Primary ), FileSystem::Type( 999 ), 2048, 4095, {} );
    QVERIFY( !none );
    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "No partition to create on" ) ) );
    // A null partition is refused with a message instead of a crash, and the plan stays as it was.
    core.createPartition( dev, none );
    // Two jobs that clear mounts, the table and the hand-over. A fifth would mean that the null
    // partition had been queued.
    QCOMPARE( core.jobs().count(), 4 );

    // A type kpmcore knows but has no tool to make here: the job says so.
    FileSystem::Type missing = FileSystem::Unknown;
    for ( auto t : { FileSystem::Reiser4, FileSystem::Zfs, FileSystem::Hpfs, FileSystem::Ocfs2, FileSystem::Jfs } )
    {
        // A throwaway file system, owned by the smart pointer and used just to ask what is
        // supported. The factory may return null, which is why that is tested first.
        std::unique_ptr< FileSystem > fs( FileSystemFactory::create( t, 0, 1, 512 ) );
        if ( fs && fs->supportCreate() == FileSystem::cmdSupportNone )
        {
            missing = t;
            break;
        }
    }
    // Sectors 2048 to 34815, which is 16 MiB. Planning succeeds because the type is known; the
    // missing tool matters when the job runs.
    Partition* p = KPMHelpers::createNewPartition(
        table, *dev, PartitionRole( PartitionRole::Primary ), missing, 2048, 2048 + 16 * 2048 - 1, {} );
    QVERIFY( p );
    core.createPartition( dev, p );
    const auto jobs = core.jobs();
    // Runs the jobs up to and including the new table. The creation, job 3, is run separately to
    // look at its result.
    QVERIFY( runJobs( jobs, 3 ) );
    const auto result = jobs.at( 3 )->exec();
    QVERIFY( !result );
    QVERIFY2( result.details().contains( QStringLiteral( "cannot be created on this system" ) ),
              qPrintable( result.details() ) );
    // The job must fail before it writes anything: a partition left in the table without a file
    // system would be worse than none.
    QVERIFY( sfdiskRows( loop.node() ).isEmpty() );
}

void
tst_PartitionCoreModule::testOsproberReachesModel()
{
    // Large enough to be shrunk for a new system of 0 GiB (2.5 GiB unused).
    LoopDevice loop( 3200 );
    QVERIFY( loop.isValid() );
    int code = -1;
    sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), loop.node() },
        &code,
        "label: gpt\nstart=2048, type=linux\n" );
    QCOMPARE( code, 0 );
    sh( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), loop.node() } );
    const QString part = loop.partitionNode( 1 );
    sh( { QStringLiteral( "mkfs.ext4" ), QStringLiteral( "-q" ), QStringLiteral( "-F" ), part }, &code );
    QCOMPARE( code, 0 );
    {
        // In a block of its own, so the directory is removed before the scan starts. QTemporaryDir
        // deletes its content recursively, so the partition has to be unmounted first or the new
        // fstab would go too.
        QTemporaryDir mnt;
        sh( { QStringLiteral( "mount" ), part, mnt.path() }, &code );
        QCOMPARE( code, 0 );
        QDir( mnt.path() ).mkpath( QStringLiteral( "etc" ) );
        QFile fstab( mnt.filePath( QStringLiteral( "etc/fstab" ) ) );
        QVERIFY( fstab.open( QIODevice::WriteOnly ) );
        // The devices named here aren't on the loop disk. That shows that the home partition
        // reported later comes from reading this fstab and not from looking at the disk.
        fstab.write( "/dev/sdq2 / ext4 defaults 0 1\n/dev/sdq7 /home ext4 defaults 0 2\n" );
        fstab.close();
        sh( { QStringLiteral( "umount" ), mnt.path() }, &code );
        QCOMPARE( code, 0 );
    }

    QTemporaryDir bin;
    QFile script( bin.filePath( QStringLiteral( "os-prober" ) ) );
    QVERIFY( script.open( QIODevice::WriteOnly ) );
    script.write( "#!/bin/sh\necho '" + part.toUtf8() + ":Other Linux:Other:linux'\n" );
    script.close();
    // Without the execute permission the script would be passed over in the search of PATH.
    script.setPermissions( QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner );
    const QByteArray oldPath = qgetenv( "PATH" );
    // Put in front, so that this script is found before an installed one. The old PATH is kept
    // behind it because the scan needs its other tools.
    qputenv( "PATH", QFile::encodeName( bin.path() ) + ':' + oldPath );
    // Declared after `bin`, so PATH is restored before the directory with the script is removed,
    // on an early return as well.
    auto restorePath = qScopeGuard( [ & ]() { qputenv( "PATH", oldPath ); } );

    // A snapshot of the temporary directories before the scan. The scan mounts the found system to
    // read its fstab, and an equal list afterwards shows that it cleaned up its mount point.
    const QStringList tempBefore
        = QDir( QStringLiteral( "/tmp" ) ).entryList( { QStringLiteral( "selvane-*" ) }, QDir::Dirs );
    TestRig::allowDevices( { loop.node() } );
    // The check runs on the scanned disks, so the device model must exist by then.
    m_queue->globalStorage()->insert( QStringLiteral( "requiredStorageGiB" ), 0.0 );
    PartitionCoreModule core;
    QVERIFY( scanOnWorker( core ) );
    QCOMPARE( QDir( QStringLiteral( "/tmp" ) ).entryList( { QStringLiteral( "selvane-*" ) }, QDir::Dirs ), tempBefore );

    const auto entries = core.osproberEntries();
    QCOMPARE( entries.count(), 1 );
    // The UUID ties the entry to the file system itself and is checked against what blkid reads.
    QCOMPARE( entries.first().probedUuid, blkid( QStringLiteral( "UUID" ), part ) );
    // With a requirement of 0 GiB the free space on the 3200 MiB disk is enough. The same entry
    // must turn false below, when the requirement alone changes.
    QVERIFY( entries.first().resizable );
    QCOMPARE( m_queue->globalStorage()->value( QStringLiteral( "osproberLines" ) ).toStringList().count(), 1 );

    Device* dev = deviceFor( core, loop.node() );
    PartitionModel* model = core.partitionModelForDevice( dev );
    QModelIndex row;
    // The row isn't assumed to be 0, as free space has rows too. The index stays invalid if no row
    // has this path.
    for ( int r = 0; r < model->rowCount(); ++r )
    {
        if ( model->index( r, 0 ).data( PartitionModel::PartitionPathRole ).toString() == part )
        {
            row = model->index( r, 0 );
        }
    }
    QVERIFY( row.isValid() );
    // The second field of the script's line, while the home path comes from the "/home" line of
    // the fstab. Both have travelled from the scan into the model's roles.
    QCOMPARE( row.data( PartitionModel::OsproberNameRole ).toString(), QStringLiteral( "Other Linux" ) );
    QCOMPARE( row.data( PartitionModel::OsproberHomePartitionPathRole ).toString(), QStringLiteral( "/dev/sdq7" ) );
    QCOMPARE( row.data( PartitionModel::OsproberCanBeResizedRole ).toBool(), true );

    // A requirement published after the scan (the view step does so on activation) counts.
    m_queue->globalStorage()->insert( QStringLiteral( "requiredStorageGiB" ), 100.0 );
    // The new value may reach the core through a queued signal, so this keeps processing events
    // and trying again for a few seconds. A requirement of 100 GiB can't fit on a disk of little
    // more than 3 GiB.
    QTRY_VERIFY( !core.osproberEntries().first().resizable );
    // The same model object must have been updated, since views hold on to it. Changing just the
    // core's entries would leave the old answer on screen.
    QVERIFY( !model->index( row.row(), 0 ).data( PartitionModel::OsproberCanBeResizedRole ).toBool() );
}

void
tst_PartitionCoreModule::testLayoutMountPointTaken()
{
    LoopDevice loop( 1024 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );
    PartUtils::overrideEfiSystem( true );
    // Ends the override when the test returns, in addition to cleanup(), which does the same.
    auto efiBack = qScopeGuard( [] { PartUtils::overrideEfiSystem( std::nullopt ); } );
    PartitionCoreModule core;
    QVERIFY( scanOnWorker( core ) );
    // "/" twice is left out of the layout; the EFI mount point in it is taken
    // by the EFI system partition that erasing plans beside the layout.
    QTest::ignoreMessage( QtCriticalMsg, "ERROR: Partition mount point / is already in the layout" );
    QTest::ignoreMessage( QtCriticalMsg, "ERROR: Partition layout entry 1 is not usable and is left out." );
    // Entries are counted from 0, so the second "/" is entry 1 in the message. The first one
    // stays, with its 50%, and the third is accepted here because the layout doesn't yet know
    // about the EFI system partition.
    core.initLayout( { QVariantMap { { QStringLiteral( "mountPoint" ), QStringLiteral( "/" ) },
                                     { QStringLiteral( "size" ), QStringLiteral( "50%" ) } },
                       QVariantMap { { QStringLiteral( "mountPoint" ), QStringLiteral( "/" ) },
                                     { QStringLiteral( "size" ), QStringLiteral( "10%" ) } },
                       QVariantMap { { QStringLiteral( "mountPoint" ), QStringLiteral( "/boot/efi" ) },
                                     { QStringLiteral( "size" ), QStringLiteral( "64MiB" ) } } } );
    Device* dev = deviceFor( core, loop.node() );
    QVERIFY( dev );
    // This conflict shows up while planning, not while reading the layout, so its message is
    // registered just before doAutopartition().
    QTest::ignoreMessage( QtCriticalMsg,
                          "ERROR: Mount point /boot/efi is already planned for another partition; the layout's "
                          "partition gets none." );
    doAutopartition( &core,
                     dev,
                     Choices::AutoPartitionOptions(
                         QStringLiteral( "ext4" ), QString(), QStringLiteral( "/boot/efi" ), 0, Choices::SwapNone ) );
    QStringList mountPoints;
    for ( Partition* p : newPartitions( dev ) )
    {
        mountPoints << PartitionInfo::mountPoint( p );
    }
    // The layout's third partition is still made, but with no mount point, so that two partitions
    // never claim the same one. The extra parentheses are needed because the macro would otherwise
    // split the braced list at its commas.
    QCOMPARE( mountPoints, ( QStringList { QStringLiteral( "/boot/efi" ), QStringLiteral( "/" ), QString() } ) );
}

void
tst_PartitionCoreModule::testLayoutConfig()
{
    LoopDevice loop( 256 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );
    PartUtils::overrideEfiSystem( false );
    PartitionCoreModule core;
    // As the view step does: the layout is configured while the scan still runs.
    auto scan = QtConcurrent::run( [ &core ]() { core.init(); } );
    // The two spaces are right: the message prints the mount point between them, and entry 1 has
    // none.
    QTest::ignoreMessage( QtCriticalMsg, "ERROR: Partition mount point  is invalid" );
    QTest::ignoreMessage( QtCriticalMsg, "ERROR: Partition layout entry 1 is not usable and is left out." );
    // Entry 0 sets its own file system and a name, entry 1 lacks a mount point, and entry 2 asks
    // for more than its upper limit allows.
    core.initLayout( { QVariantMap { { QStringLiteral( "name" ), QStringLiteral( "ROOT" ) },
                                     { QStringLiteral( "mountPoint" ), QStringLiteral( "/" ) },
                                     { QStringLiteral( "filesystem" ), QStringLiteral( "xfs" ) },
                                     { QStringLiteral( "size" ), QStringLiteral( "40%" ) } },
                       QVariantMap { { QStringLiteral( "size" ), QStringLiteral( "10%" ) } },
                       QVariantMap { { QStringLiteral( "mountPoint" ), QStringLiteral( "/home" ) },
                                     { QStringLiteral( "size" ), QStringLiteral( "100%" ) },
                                     { QStringLiteral( "maxSize" ), QStringLiteral( "64MiB" ) } } } );
    scan.waitForFinished();
    // Delivers what the scan queued for this thread. Without it, the core's refresh could still be
    // pending when the device is looked up.
    QCoreApplication::processEvents();
    Device* dev = deviceFor( core, loop.node() );
    QVERIFY( dev );
    doAutopartition( &core,
                     dev,
                     Choices::AutoPartitionOptions(
                         QStringLiteral( "ext4" ), QString(), QStringLiteral( "/boot/efi" ), 0, Choices::SwapNone ) );
    const auto planned = newPartitions( dev );
    QCOMPARE( planned.count(), 2 );
    // The entry's own xfs wins over the ext4 of the options, which serves entries that name no
    // file system.
    QCOMPARE( planned.at( 0 )->fileSystem().type(), FileSystem::Xfs );
    QCOMPARE( planned.at( 0 )->fileSystem().label(), QStringLiteral( "ROOT" ) );
    // All of the remaining space would be far more than 64 MiB, so the limit decides: 67108864 /
    // 512 = 131072 sectors.
    QCOMPARE( planned.at( 1 )->length(), qint64( 64_MiB / 512 ) );
    QCOMPARE( PartitionInfo::mountPoint( planned.at( 1 ) ), QStringLiteral( "/home" ) );

    // Deleting a planned partition drops its job; the queue stays in order.
    core.deletePartition( dev, planned.at( 1 ) );
    QCOMPARE( newPartitions( dev ).count(), 1 );
    // Two jobs that clear mounts, the new table, the root and the hand-over. The job for /home is
    // gone together with its partition.
    QCOMPARE( core.jobs().count(), 5 );

    QTest::ignoreMessage( QtWarningMsg,
                          "WARNING: The partition layout has no usable entry; using one root partition." );
    // An empty layout falls back to a single root partition, unlike a layout whose entries lack a
    // usable root, which testLayoutWithoutRoot() covers.
    core.initLayout( {} );
    core.revertDevice( dev );
    dev = deviceFor( core, loop.node() );
    QVERIFY( !core.isDirty() );
    doAutopartition( &core,
                     dev,
                     Choices::AutoPartitionOptions(
                         QStringLiteral( "ext4" ), QString(), QStringLiteral( "/boot/efi" ), 0, Choices::SwapNone ) );
    QCOMPARE( newPartitions( dev ).count(), 1 );
    // The fallback root takes the whole disk up to the table's last usable sector.
    QCOMPARE( newPartitions( dev ).first()->lastSector(), dev->partitionTable()->lastUsable() );
}

void
tst_PartitionCoreModule::testLayoutWithoutRoot()
{
    LoopDevice loop( 64 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );
    PartUtils::overrideEfiSystem( false );
    PartitionCoreModule core;
    QVERIFY( scanOnWorker( core ) );
    Device* dev = deviceFor( core, loop.node() );
    QVERIFY( dev );

    // The root's size cannot be read: the rest alone would install nothing that starts.
    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "Partition size -5GiB is invalid" ) ) );
    QTest::ignoreMessage( QtCriticalMsg, "ERROR: Partition layout entry 0 is not usable and is left out." );
    QTest::ignoreMessage( QtCriticalMsg,
                          QRegularExpression( QStringLiteral( "partitionLayout setting has no usable .*/.* entry" ) ) );
    core.initLayout( { layoutEntry( QStringLiteral( "/" ), QStringLiteral( "-5GiB" ) ),
                       layoutEntry( QStringLiteral( "/home" ), QStringLiteral( "100%" ) ) } );
    // The remaining /home entry is fine by itself, but a layout is usable only with a root. The
    // notice below carries the mount point so the problem can be shown to the user and not just
    // logged.
    QVERIFY( !core.hasUsableLayout() );
    QCOMPARE( core.layoutNotices().count(), 1 );
    QCOMPARE( core.layoutNotices().first().mountPoint, QStringLiteral( "/" ) );

    QTest::ignoreMessage( QtCriticalMsg,
                          QRegularExpression( QStringLiteral( "partitionLayout.*nothing is planned" ) ) );
    doAutopartition( &core,
                     dev,
                     Choices::AutoPartitionOptions(
                         QStringLiteral( "ext4" ), QString(), QStringLiteral( "/boot/efi" ), 0, Choices::SwapNone ) );
    // Not even a new partition table is planned. Erasing the disk for a layout that can't be
    // installed would lose its data for nothing.
    QVERIFY( !core.isDirty() );
    QVERIFY( newPartitions( dev ).isEmpty() );
    // The same two jobs as after a plain scan: clearing temporary mounts and the hand-over.
    QCOMPARE( core.jobs().count(), 2 );

    // A layout that names the root again is usable again.
    core.initLayout( { layoutEntry( QStringLiteral( "/" ), QStringLiteral( "100%" ) ) } );
    QVERIFY( core.hasUsableLayout() );
    QVERIFY( core.layoutNotices().isEmpty() );
}

void
tst_PartitionCoreModule::testLayoutNoticesAndAlignment()
{
    LoopDevice loop( 256 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );
    PartUtils::overrideEfiSystem( false );
    PartitionCoreModule core;
    QVERIFY( scanOnWorker( core ) );
    Device* dev = deviceFor( core, loop.node() );
    QVERIFY( dev );

    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "Partition size 150% is invalid" ) ) );
    QTest::ignoreMessage( QtCriticalMsg, "ERROR: Partition layout entry 1 is not usable and is left out." );
    // The shares of 33% are chosen because they don't come out at a whole MiB, which puts the
    // rounding to the test. The last entry takes what is left.
    core.initLayout( { layoutEntry( QStringLiteral( "/" ), QStringLiteral( "33%" ) ),
                       layoutEntry( QStringLiteral( "/home" ), QStringLiteral( "150%" ) ),
                       layoutEntry( QStringLiteral( "/srv" ), QStringLiteral( "33%" ) ),
                       layoutEntry( QStringLiteral( "/var" ), QStringLiteral( "100%" ) ) } );
    QVERIFY( core.hasUsableLayout() );
    // Hibernation needs as much swap as there is memory: more than this disk holds.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "swap for hibernation" ) ) );
    doAutopartition(
        &core,
        dev,
        Choices::AutoPartitionOptions(
            QStringLiteral( "ext4" ), QString(), QStringLiteral( "/boot/efi" ), 0, Choices::SwapSuspend ) );
    // One notice stems from reading the layout, the other from planning this disk. Both must come
    // out of the same call.
    const PlanNotices notices = core.planNotices( dev );
    QCOMPARE( notices.count(), 2 );
    // Returns a copy, or a default notice when the kind is absent. A missing notice then shows up
    // as a failed comparison of its fields and not as a read past the end.
    auto find = [ &notices ]( PlanNotice::Kind kind )
    {
        auto it = std::find_if(
            notices.cbegin(), notices.cend(), [ kind ]( const PlanNotice& n ) { return n.kind == kind; } );
        return it == notices.cend() ? PlanNotice() : *it;
    };
    QCOMPARE( find( PlanNotice::Kind::Unusable ).mountPoint, QStringLiteral( "/home" ) );
    QVERIFY( find( PlanNotice::Kind::Unusable ).text().contains( QStringLiteral( "150%" ) ) );
    QVERIFY( find( PlanNotice::Kind::NoHibernationSwap ).wantedBytes > dev->capacity() );
    // Without a device the notices of all plans are returned. Just one disk is planned, so the two
    // lists must be equal.
    QCOMPARE( core.planNotices(), notices );

    const qint64 first = 2048;
    // Taken from the planned table before the jobs run, so what sfdisk reads later is held against
    // the plan's own limits.
    const qint64 last = dev->partitionTable()->lastUsable();
    const qint64 range = last - first + 1;
    QVERIFY( runJobs( core.jobs() ) );

    // From outside: every start on a MiB boundary, each size within a MiB of its share.
    const QJsonArray parts = sfdiskJson( loop.node() ).value( QStringLiteral( "partitions" ) ).toArray();
    QCOMPARE( parts.count(), 3 );
    // Percentages count from the whole usable range. If `last` is 524287, the range is 522240
    // sectors and 33% of it is 172339; a partition of 84 MiB, or 172032 sectors, is 307 off and
    // passes. The -1 marks the last partition, whose size is what remains.
    const QList< qint64 > wanted { range * 33 / 100, range * 33 / 100, -1 };
    // Holds the sector after the previous partition. Starting it at `first` makes the loop check
    // that the first partition begins there.
    qint64 previousEnd = first;
    for ( int i = 0; i < parts.count(); ++i )
    {
        // JSON numbers are read as doubles, which hold whole numbers exactly up to 2^53, far
        // beyond the sector counts here.
        const qint64 start = qint64( parts.at( i ).toObject().value( QStringLiteral( "start" ) ).toDouble() );
        const qint64 size = qint64( parts.at( i ).toObject().value( QStringLiteral( "size" ) ).toDouble() );
        QVERIFY2( start % 2048 == 0, qPrintable( QString::number( start ) ) );
        // Partitions must follow each other without a gap or an overlap, so rounding one of them
        // moves the start of the next.
        QCOMPARE( start, previousEnd );
        if ( wanted.at( i ) > 0 )
        {
            QVERIFY2( qAbs( size - wanted.at( i ) ) < 2048,
                      qPrintable( QStringLiteral( "%1 %2" ).arg( size ).arg( i ) ) );
        }
        previousEnd = start + size;
    }
    // What the rounding took or gave must end up in the last partition, so that no space is lost
    // at the end of the disk.
    QCOMPARE( previousEnd - 1, last );

    // A new plan on the disk drops the old plan's notices.
    core.revertDevice( dev );
    QVERIFY( core.planNotices().isEmpty() );
}

void
tst_PartitionCoreModule::testEraseClearsOldTable()
{
    LoopDevice loop( 64 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );
    PartUtils::overrideEfiSystem( false );
    int code = -1;
    sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), loop.node() },
        &code,
        "label: gpt\nstart=2048, size=16MiB, type=linux\n" );
    QCOMPARE( code, 0 );
    // Makes sure the old GPT can be seen at all before the test. Without this check, its absence
    // at the end would prove nothing.
    QVERIFY( signatures( loop.node() ).contains( QStringLiteral( "gpt" ) ) );

    PartitionCoreModule core;
    QVERIFY( scanOnWorker( core ) );
    Device* dev = deviceFor( core, loop.node() );
    QVERIFY( dev );
    // BIOS mode on a small disk leads to an MS-DOS table. That table is written at the start of
    // the disk, while GPT's backup header sits in the last sector, so the old table has to be
    // cleared explicitly.
    doAutopartition( &core,
                     dev,
                     Choices::AutoPartitionOptions(
                         QStringLiteral( "ext4" ), QString(), QStringLiteral( "/boot/efi" ), 0, Choices::SwapNone ) );
    QVERIFY( runJobs( core.jobs() ) );

    // Only the new MS-DOS table is left: no primary or backup GPT header, no protective MBR.
    QCOMPARE( signatures( loop.node() ), QStringList { QStringLiteral( "dos" ) } );
    QCOMPARE( sfdiskJson( loop.node() ).value( QStringLiteral( "label" ) ).toString(), QStringLiteral( "dos" ) );
}

void
tst_PartitionCoreModule::testEraseBeyondMsdosLimit()
{
    // 3 TiB, sparse: only what the jobs write takes room.
    LoopDevice loop( 3 * 1024 * 1024 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );
    PartUtils::overrideEfiSystem( false );
    PartitionCoreModule core;
    QVERIFY( scanOnWorker( core ) );
    Device* dev = deviceFor( core, loop.node() );
    QVERIFY( dev );
    // MS-DOS tables store sector numbers in 32 bits, up to 4294967295, which is just under 2 TiB
    // with 512-byte sectors. This confirms that the disk is past that point.
    QVERIFY( dev->totalLogical() > 0xFFFFFFFFLL );
    // No file system on the root: making one over 3 TiB would write gigabytes.
    core.initLayout(
        { layoutEntry( QStringLiteral( "/" ), QStringLiteral( "100%" ), QStringLiteral( "unformatted" ) ) } );
    core.setBootLoaderInstallPath( loop.node() );
    doAutopartition( &core,
                     dev,
                     Choices::AutoPartitionOptions(
                         QStringLiteral( "ext4" ), QString(), QStringLiteral( "/boot/efi" ), 0, Choices::SwapNone ) );
    // BIOS mode would otherwise give an MS-DOS table, as testEraseBios() shows. Here the size of
    // the disk decides.
    QCOMPARE( dev->partitionTable()->type(), PartitionTable::gpt );
    QVERIFY( runJobs( core.jobs() ) );

    const QJsonObject table = sfdiskJson( loop.node() );
    QCOMPARE( table.value( QStringLiteral( "label" ) ).toString(), QStringLiteral( "gpt" ) );
    const QJsonArray parts = table.value( QStringLiteral( "partitions" ) ).toArray();
    QCOMPARE( parts.count(), 2 );
    const QJsonObject biosBoot = parts.at( 0 ).toObject();
    // Raised to upper case, so the comparison doesn't depend on how sfdisk prints the GUID.
    QCOMPARE( biosBoot.value( QStringLiteral( "type" ) ).toString().toUpper(),
              QStringLiteral( "21686148-6449-6E6F-744E-656564454649" ) );
    // One MiB at sectors 2048 to 4095, so the root follows at 4096 and stays aligned.
    QCOMPARE( qint64( biosBoot.value( QStringLiteral( "start" ) ).toDouble() ), qint64( 2048 ) );
    QCOMPARE( qint64( biosBoot.value( QStringLiteral( "size" ) ).toDouble() ), qint64( 2048 ) );
    const QJsonObject root = parts.at( 1 ).toObject();
    const qint64 rootStart = qint64( root.value( QStringLiteral( "start" ) ).toDouble() );
    // The inclusive last sector. It is compared with the 32-bit limit and with the table's last
    // usable sector below.
    const qint64 rootEnd = rootStart + qint64( root.value( QStringLiteral( "size" ) ).toDouble() ) - 1;
    QCOMPARE( rootStart, qint64( 4096 ) );
    // Past what an MS-DOS table could hold, and within GPT's usable sectors.
    QVERIFY( rootEnd > 0xFFFFFFFFLL );
    QVERIFY( rootEnd <= qint64( table.value( QStringLiteral( "lastlba" ) ).toDouble() ) );
    // The boot loader still goes to the disk, which finds its BIOS boot partition there.
    QCOMPARE( m_queue->globalStorage()
                  ->value( QStringLiteral( "bootLoader" ) )
                  .toMap()
                  .value( QStringLiteral( "installPath" ) )
                  .toString(),
              loop.node() );
}

// Runs the tests with a QCoreApplication, so no display is needed, yet there is an application
// object for processEvents() and the timed retries. The class is declared in a source file, which
// is why its moc output is included after this line.
QTEST_GUILESS_MAIN( tst_PartitionCoreModule )
#include "tst_partitioncoremodule.moc"
