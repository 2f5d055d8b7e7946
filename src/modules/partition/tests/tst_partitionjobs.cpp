/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "memorydisk.h"

#include "core/kpmhelpers.h"
#include "core/partitioninfo.h"
#include "core/partitionjoblist.h"
#include "jobs/clearmountsjob.h"
#include "jobs/cleartempmountsjob.h"
#include "jobs/createpartitiontablejob.h"
#include "jobs/createvolumegroupjob.h"
#include "jobs/fillglobalstoragejob.h"
#include "jobs/partitionjob.h"
#include "jobs/removevolumegroupjob.h"
#include "jobs/resizepartitionjob.h"
#include "jobs/resizevolumegroupjob.h"
#include "jobs/setpartflagsjob.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "utils/logger.h"

#include <kpmcore/core/lvmdevice.h>
#include <kpmcore/fs/luks.h>

#include <QtTest>

// Texts, previews and the hand-over on in-memory disks: no device is touched.
class tst_PartitionJobs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void testProgress_data();
    void testProgress();
    void testResizeTexts_data();
    void testResizeTexts();
    void testResizePreview();
    void testFlagTexts_data();
    void testFlagTexts();
    void testVolumeGroupTexts();
    void testVolumeGroupResizeRefused();
    void testDirtyVolumes();
    void testBootLoader_data();
    void testBootLoader();
    void testDescription();
    void testLuksEntry();
    void testJobOrder();

private:
    // Created in initTestCase() with the test object as its parent, so it is deleted with that
    // object. Tests reach the global storage through it, and what one test leaves in there is seen
    // by the next.
    Selvane::JobQueue* m_queue = nullptr;
};

namespace
{
// The smallest concrete PartitionJob: it fills in the two overrides with empty results and works
// on no partition, which is why the base gets a null pointer. testProgress() needs an object of
// this kind to call reportOperationProgress() on.
class ProbeJob : public PartitionJob
{
public:
    ProbeJob()
        : PartitionJob( nullptr )
    {
    }
    QString prettyName() const override { return QString(); }
    Selvane::JobResult exec() override { return Selvane::JobResult::ok(); }
};
}  // namespace

void
tst_PartitionJobs::initTestCase()
{
    // The queue has to exist before the tests that fill or dump the global storage, since they
    // take the storage from it.
    m_queue = new Selvane::JobQueue( this );
    // kpmcore reads UUIDs through its back-end; the dummy one touches nothing.
    qputenv( "KPMCORE_BACKEND", "pmdummybackendplugin" );
    // The back-end name must be in the environment before this call, because kpmcore picks its
    // back-end while it is being set up. If the check fails, Qt Test runs none of the test
    // functions, so no test goes on with a different back-end.
    QVERIFY( KPMHelpers::initKPMcore() );
}

// Percentages outside 0 to 100 are clamped, not passed on: -5 has to arrive as 0.0 and 150 as 1.0,
// while 42 is divided by 100 and arrives as 0.42.
void
tst_PartitionJobs::testProgress_data()
{
    QTest::addColumn< int >( "percent" );
    QTest::addColumn< double >( "fraction" );
    QTest::newRow( "below" ) << -5 << 0.0;
    QTest::newRow( "above" ) << 150 << 1.0;
    QTest::newRow( "inside" ) << 42 << 0.42;
}

void
tst_PartitionJobs::testProgress()
{
    QFETCH( int, percent );
    ProbeJob job;
    // The spy has to be connected before the report, since it records only signals sent after it
    // was made.
    QSignalSpy spy( &job, &Selvane::Job::progress );
    job.reportOperationProgress( percent );
    QCOMPARE( spy.count(), 1 );
    // QTEST fetches the "fraction" column itself, so that column has no QFETCH above. Doubles are
    // compared with a small tolerance, so 0.42 need not match to the last bit.
    QTEST( spy.first().first().toDouble(), "fraction" );
}

// The "bytes" column is not a plain size. The value 1 only marks "exactly one GiB", and a negative
// value is taken off one GiB. One sector less has to read as 1023, not 1024, because sizes are
// rounded down: 1073741824 - 512 = 1073741312 bytes, a little under 1024 MiB.
void
tst_PartitionJobs::testResizeTexts_data()
{
    QTest::addColumn< int >( "sectorSize" );
    QTest::addColumn< qint64 >( "bytes" );
    QTest::addColumn< QString >( "mib" );
    QTest::newRow( "1 GiB, 512" ) << 512 << qint64( 1 ) << "1024";
    QTest::newRow( "1 GiB, 4096" ) << 4096 << qint64( 1 ) << "1024";
    QTest::newRow( "a sector less, 512" ) << 512 << qint64( -512 ) << "1023";
    QTest::newRow( "a sector less, 4096" ) << 4096 << qint64( -4096 ) << "1023";
}

void
tst_PartitionJobs::testResizeTexts()
{
    QFETCH( int, sectorSize );
    QFETCH( qint64, bytes );
    QFETCH( QString, mib );
    // 255 * 63 * 2000 gives 32130000 sectors. One GiB needs 2097152 sectors of 512 bytes or 262144
    // of 4096 bytes, so the target fits on the disk with either sector size.
    DiskDevice disk( QStringLiteral( "disk" ), QStringLiteral( "/dev/sdz" ), 255, 63, 2000, sectorSize );
    disk.setPartitionTable( new PartitionTable( PartitionTable::gpt, 34, disk.totalLogical() - 34 ) );
    const qint64 gib = 1024 * 1024 * 1024;
    // Traced for 512-byte sectors, the marker 1 gives 2097152 sectors and -512 gives 2097151. For
    // 4096-byte sectors the results are 262144 and 262143. The byte offset has to be a whole
    // sector, or the division would drop the rest unnoticed.
    const qint64 sectors = ( bytes > 0 ? gib : gib + bytes ) / sectorSize;
    // Last sectors are inclusive, so 256 to 256 + 999 is 1000 sectors. The "- 1" in the new end
    // passed to the job follows the same rule.
    Partition* p = addPartition( disk,
                                 disk.partitionTable(),
                                 PartitionRole::Primary,
                                 FileSystem::Ext4,
                                 256,
                                 256 + 999,
                                 QStringLiteral( "/dev/sdz1" ) );
    // Grow from 1000 sectors to the wanted size: "from" is whole MiB rounded down, too.
    ResizePartitionJob job( &disk, p, 256, 256 + sectors - 1 );
    // With 512-byte sectors the old size is 512000 bytes, which is 0 whole MiB. With 4096-byte
    // sectors it is 4096000 bytes, which is 3. A job that assumed 512-byte sectors would therefore
    // fail the second case.
    const QString from = QString::number( 1000 * qint64( sectorSize ) / ( 1024 * 1024 ) );
    QCOMPARE( job.prettyDescription(),
              QStringLiteral(
                  "Resize <strong>%1MiB</strong> partition <strong>/dev/sdz1</strong> to <strong>%2MiB</strong>." )
                  .arg( from, mib ) );
    // The status message carries the same two numbers as the description but no markup, and the
    // name below leaves the sizes out altogether.
    QCOMPARE( job.prettyStatusMessage(),
              QStringLiteral( "Resizing %1MiB partition /dev/sdz1 to %2MiB." ).arg( from, mib ) );
    QCOMPARE( job.prettyName(), QStringLiteral( "Resize partition /dev/sdz1." ) );
}

// Two things are checked in turn: which geometry the texts call the old one, and that
// updatePreview() changes the partition object in place. The sectors here are 512 bytes, so 2048
// of them make one MiB.
void
tst_PartitionJobs::testResizePreview()
{
    auto disk = makeMemoryDisk( PartitionTable::msdos );
    Partition* p = addPartition( *disk,
                                 disk->partitionTable(),
                                 PartitionRole::Primary,
                                 FileSystem::Ext4,
                                 20480,
                                 40959,
                                 QStringLiteral( "/dev/sdz1" ) );
    // Free space is recorded in the table for a partition ending at 40959. Moving the end to 61439
    // afterwards does not refresh those entries, so the preview has to cope with free space that
    // was worked out for an earlier size.
    disk->partitionTable()->updateUnallocated( *disk );
    // The partition was already changed when the job was built: that geometry is the old one.
    p->setLastSector( 61439 );
    // At this point the partition runs from 20480 to 61439, which is 40960 sectors or 20 MiB, and
    // the job asks for an end at 81919, which is 61440 sectors or 30 MiB. The 10 MiB from before
    // the change must not show up in the text.
    ResizePartitionJob job( disk.get(), p, 20480, 81919 );
    QVERIFY( job.prettyDescription().contains( QStringLiteral( "<strong>20MiB</strong> partition" ) ) );
    QVERIFY( job.prettyDescription().contains( QStringLiteral( "to <strong>30MiB</strong>" ) ) );
    job.updatePreview();
    QCOMPARE( p->firstSector(), 20480 );
    QCOMPARE( p->lastSector(), 81919 );
    // The partition must still hang in the table after the preview. Code that walks the table to
    // show or plan the layout would otherwise lose it.
    QCOMPARE( p->parent(), disk->partitionTable() );
}

// The rows cross two choices: flags or no flags, and a partition with a path or without one. No
// flags switches the wording to "Clear", and an empty path switches from naming the partition to
// describing it by size and file system. The job name follows only the second choice and says "Set
// flags" even when they are cleared.
void
tst_PartitionJobs::testFlagTexts_data()
{
    QTest::addColumn< QString >( "path" );
    QTest::addColumn< int >( "fsType" );
    QTest::addColumn< int >( "flags" );
    QTest::addColumn< QString >( "name" );
    QTest::addColumn< QString >( "description" );
    QTest::addColumn< QString >( "status" );

    const int none = 0;
    const int two = int( PartitionTable::Flag::Boot | PartitionTable::Flag::Swap );
    // The names and their order come from kpmcore, so the expected text is built from the same
    // call instead of being spelled out here.
    const QString both = PartitionTable::flagNames( PartitionTable::Flags( two ) ).join( QStringLiteral( ", " ) );
    // Guards the "set two" rows: if the two flags did not give at least two names, those rows
    // would no longer test the separator between them.
    QVERIFY( both.contains( QStringLiteral( ", " ) ) );

    QTest::newRow( "clear, path" ) << "/dev/sdz1" << int( FileSystem::Ext4 ) << none
                                   << "Set flags on partition /dev/sdz1."
                                   << "Clear flags on partition <strong>/dev/sdz1</strong>."
                                   << "Clearing flags on partition <strong>/dev/sdz1</strong>.";
    // The 100MiB comes from the range testFlagTexts() uses for every row: 204800 sectors of 512
    // bytes.
    QTest::newRow( "clear, sized" ) << QString() << int( FileSystem::Ext4 ) << none
                                    << "Set flags on 100MiB ext4 partition."
                                    << "Clear flags on 100MiB <strong>ext4</strong> partition."
                                    << "Clearing flags on 100MiB <strong>ext4</strong> partition.";
    QTest::newRow( "set two, path" )
        << "/dev/sdz1" << int( FileSystem::Ext4 ) << two << "Set flags on partition /dev/sdz1."
        << QString( QStringLiteral( "Flag partition <strong>/dev/sdz1</strong> as <strong>%1</strong>." ) ).arg( both )
        << QString( QStringLiteral( "Setting flags <strong>%1</strong> on partition <strong>/dev/sdz1</strong>." ) )
               .arg( both );
    QTest::newRow( "set two, sized" )
        << QString() << int( FileSystem::Ext4 ) << two << "Set flags on 100MiB ext4 partition."
        << QString( QStringLiteral( "Flag 100MiB <strong>ext4</strong> partition as <strong>%1</strong>." ) )
               .arg( both )
        << QString( QStringLiteral( "Setting flags <strong>%1</strong> on 100MiB <strong>ext4</strong> partition." ) )
               .arg( both );
}

void
tst_PartitionJobs::testFlagTexts()
{
    QFETCH( QString, path );
    QFETCH( int, fsType );
    QFETCH( int, flags );
    auto disk = makeMemoryDisk( PartitionTable::gpt );
    Partition* p = addPartition( *disk,
                                 disk->partitionTable(),
                                 PartitionRole::Primary,
                                 FileSystem::Type( fsType ),
                                 2048,
                                 2048 + 204800 - 1,
                                 path );
    // The job is only asked for its texts and is never run, so the flags are not applied to the
    // partition.
    SetPartFlagsJob job( disk.get(), p, PartitionTable::Flags( flags ) );
    QTEST( job.prettyName(), "name" );
    QTEST( job.prettyDescription(), "description" );
    QTEST( job.prettyStatusMessage(), "status" );
}

// The "from" list of a resize job is read from the volume group and the "to" list from the
// partitions given to the job. The volumes sit on two disks, so the texts must not depend on a
// single device.
void
tst_PartitionJobs::testVolumeGroupTexts()
{
    auto a = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sda" ) );
    auto b = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sdb" ) );
    Partition* a2 = addPartition( *a,
                                  a->partitionTable(),
                                  PartitionRole::Primary,
                                  FileSystem::Lvm2_PV,
                                  2048,
                                  4095,
                                  QStringLiteral( "/dev/sda2" ) );
    Partition* b1 = addPartition( *b,
                                  b->partitionTable(),
                                  PartitionRole::Primary,
                                  FileSystem::Lvm2_PV,
                                  2048,
                                  4095,
                                  QStringLiteral( "/dev/sdb1" ) );

    LvmDevice vg( QStringLiteral( "selvanetestvg-that-does-not-exist" ) );
    // No volumes are known for this group yet, so the list of current partitions comes out empty
    // instead of failing.
    QCOMPARE( ResizeVolumeGroupJob( &vg, { a2 } ).currentPartitions(), QString() );
    // physicalVolumes() gives access to the group's own list, so the volumes can be put in without
    // asking LVM. Their order here is the order in the texts: /dev/sda2 before /dev/sdb1.
    vg.physicalVolumes() << a2 << b1;
    ResizeVolumeGroupJob resize( &vg, { a2 } );
    QCOMPARE( resize.currentPartitions(), QStringLiteral( "/dev/sda2, /dev/sdb1" ) );
    QCOMPARE( resize.targetPartitions(), QStringLiteral( "/dev/sda2" ) );
    QCOMPARE(
        resize.prettyName(),
        QStringLiteral( "Resize volume group named %1 from /dev/sda2, /dev/sdb1 to /dev/sda2." ).arg( vg.name() ) );
    QCOMPARE( resize.prettyStatusMessage(), resize.prettyName() );

    RemoveVolumeGroupJob remove( &vg );
    QCOMPARE( remove.prettyName(), QStringLiteral( "Remove Volume Group named %1." ).arg( vg.name() ) );
    QCOMPARE( remove.prettyStatusMessage(), remove.prettyName() );

    CreateVolumeGroupJob create( QStringLiteral( "vg0" ), { a2 }, 4 );
    QCOMPARE( create.prettyDescription(), QStringLiteral( "Create new volume group named <strong>vg0</strong>." ) );
    // The group merely points at partitions that belong to the two disks. The list is emptied
    // while those partitions are still alive, so the group is not left holding pointers to them
    // when the locals are destroyed.
    vg.physicalVolumes().clear();
}

// refusedDevice() gives an empty string when the resize may go ahead, and otherwise the device
// that stands in the way. Both the volumes already in the group and the wanted ones count, and the
// steps below add them one at a time to tell the two apart.
void
tst_PartitionJobs::testVolumeGroupResizeRefused()
{
    auto a = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sda" ) );
    auto b = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sdb" ) );
    Partition* a1 = addPartition( *a,
                                  a->partitionTable(),
                                  PartitionRole::Primary,
                                  FileSystem::Lvm2_PV,
                                  2048,
                                  4095,
                                  QStringLiteral( "/dev/sda1" ) );
    Partition* a2 = addPartition( *a,
                                  a->partitionTable(),
                                  PartitionRole::Primary,
                                  FileSystem::Lvm2_PV,
                                  4096,
                                  8191,
                                  QStringLiteral( "/dev/sda2" ) );
    Partition* b1 = addPartition( *b,
                                  b->partitionTable(),
                                  PartitionRole::Primary,
                                  FileSystem::Lvm2_PV,
                                  2048,
                                  4095,
                                  QStringLiteral( "/dev/sdb1" ) );
    LvmDevice vg( QStringLiteral( "selvanetestvg-that-does-not-exist" ) );

    // Checked on the job's own test of the allow-list: the job itself is never run here.
    qputenv( "SELVANE_TEST_DEVICES", "/dev/sda" );
    // A group whose volumes kpmcore does not know may be on any disk.
    QCOMPARE( ResizeVolumeGroupJob( &vg, { a2 } ).refusedDevice(), vg.deviceNode() );
    // From here the group has a known volume on the allowed disk, so the answer depends on the
    // wanted partitions: a2 on /dev/sda passes, b1 is refused. The result is the disk, /dev/sdb,
    // not the path of the partition.
    vg.physicalVolumes() << a1;
    QCOMPARE( ResizeVolumeGroupJob( &vg, { a1, a2 } ).refusedDevice(), QString() );
    QCOMPARE( ResizeVolumeGroupJob( &vg, { a1, b1 } ).refusedDevice(), QStringLiteral( "/dev/sdb" ) );
    vg.physicalVolumes() << b1;
    // The wanted list holds only a1, but b1 is already in the group and would be dropped from it.
    // That changes /dev/sdb too, so the resize is refused even though no target lies there.
    QCOMPARE( ResizeVolumeGroupJob( &vg, { a1 } ).refusedDevice(), QStringLiteral( "/dev/sdb" ) );
    // Without the variable there is no restriction, and the group that was refused a line above is
    // accepted. Removing it also matters for the tests that follow, as the environment is shared
    // by the whole process.
    qunsetenv( "SELVANE_TEST_DEVICES" );
    QCOMPARE( ResizeVolumeGroupJob( &vg, { a1 } ).refusedDevice(), QString() );
    vg.physicalVolumes().clear();
}

void
tst_PartitionJobs::testDirtyVolumes()
{
    auto a = makeMemoryDisk( PartitionTable::gpt );
    Partition* p1 = addPartition( *a,
                                  a->partitionTable(),
                                  PartitionRole::Primary,
                                  FileSystem::Lvm2_PV,
                                  2048,
                                  4095,
                                  QStringLiteral( "/dev/sdz1" ) );
    Partition* p2 = addPartition( *a,
                                  a->partitionTable(),
                                  PartitionRole::Primary,
                                  FileSystem::Lvm2_PV,
                                  4096,
                                  8191,
                                  QStringLiteral( "/dev/sdz2" ) );
    // s_DirtyPVs is a static list shared by everything in the process, so it is emptied first to
    // make the counts below depend on this test alone.
    LvmDevice::s_DirtyPVs.clear();

    CreateVolumeGroupJob job( QStringLiteral( "vg0" ), { p1, p2 }, 4 );
    job.undoPreview();  // without a preview: nothing happens
    QVERIFY( LvmDevice::s_DirtyPVs.isEmpty() );
    job.updatePreview();
    job.updatePreview();
    // Each preview adds both volumes again without looking for duplicates: 2 previews of 2 volumes
    // make 4 entries.
    QCOMPARE( LvmDevice::s_DirtyPVs.count(), 4 );
    // One undo has to take out all four entries, the repeated ones included. If it removed one
    // copy of each volume, two would stay behind and mark the partitions as in use.
    job.undoPreview();
    QVERIFY( LvmDevice::s_DirtyPVs.isEmpty() );
}

// A path under /dev/ is taken as it stands, even though no disk of that name is in the test.
// Anything else is looked up as a mount point among the partitions, and when nothing matches, or
// no path was given, the expected value is an invalid QVariant.
void
tst_PartitionJobs::testBootLoader_data()
{
    QTest::addColumn< QString >( "bootLoaderPath" );
    QTest::addColumn< QVariant >( "expected" );
    QTest::newRow( "device, no lookup" ) << "/dev/sda"
                                         << QVariant( QVariantMap {
                                                { QStringLiteral( "installPath" ), QStringLiteral( "/dev/sda" ) } } );
    QTest::newRow( "mount point" ) << "/boot"
                                   << QVariant( QVariantMap { { QStringLiteral( "installPath" ),
                                                                QStringLiteral( "/dev/selvane-memory-disk1" ) } } );
    QTest::newRow( "unknown mount point" ) << "/boot/efi" << QVariant();
    QTest::newRow( "none" ) << QString() << QVariant();
}

void
tst_PartitionJobs::testBootLoader()
{
    QFETCH( QString, bootLoaderPath );
    QFETCH( QVariant, expected );
    // exec() reads UUIDs (blkid): the partition's path must be one no machine has.
    auto disk = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/selvane-memory-disk" ) );
    Partition* p = addPartition( *disk,
                                 disk->partitionTable(),
                                 PartitionRole::Primary,
                                 FileSystem::Ext4,
                                 2048,
                                 4095,
                                 QStringLiteral( "/dev/selvane-memory-disk1" ) );
    PartitionInfo::setMountPoint( p, QStringLiteral( "/boot" ) );

    auto* gs = m_queue->globalStorage();
    // Old values are planted under both keys so that the checks can tell a rewritten key from one
    // the job left alone. The spy is made after these inserts and does not count them.
    gs->insert( Selvane::GSKeys::bootLoader(), QStringLiteral( "stale" ) );
    gs->insert( Selvane::GSKeys::partitions(), QStringLiteral( "stale" ) );
    QSignalSpy changed( gs, &Selvane::GlobalStorage::changed );
    FillGlobalStorageJob job( {}, bootLoaderPath );  // the boot loader lookup does not need the devices listed
    FillGlobalStorageJob withDisk( { disk.get() }, bootLoaderPath );
    QVERIFY( withDisk.exec() );
    // One change for each of the two keys, also in the rows where there is no boot loader to
    // install.
    QCOMPARE( changed.count(), 2 );
    // The key must exist even when its value is invalid. value() alone could not show this, as it
    // gives an invalid QVariant for an absent key as well.
    QVERIFY( gs->contains( Selvane::GSKeys::bootLoader() ) );
    QCOMPARE( gs->value( Selvane::GSKeys::bootLoader() ), expected );
    QCOMPARE( gs->value( Selvane::GSKeys::partitions() ).toList().count(), 1 );

    // This job was given no devices, so it has to replace the one-entry list from the run before
    // with an empty one, not leave it standing.
    QVERIFY( job.exec() );
    QCOMPARE( gs->value( Selvane::GSKeys::partitions() ).toList(), QVariantList() );
    // Only a /dev/ path gives a result that does not rest on a partition being found. For "/boot"
    // the expected value comes from the disk, which this job does not have, so the row makes no
    // claim here.
    if ( bootLoaderPath.startsWith( QStringLiteral( "/dev/" ) ) )
    {
        QCOMPARE( gs->value( Selvane::GSKeys::bootLoader() ), expected );
    }
    const QString line = QStringLiteral( "Install boot loader on <strong>%1</strong>." ).arg( bootLoaderPath );
    // With no devices there are no partition lines, so the description is either the boot loader
    // line alone or, without a path, empty.
    QCOMPARE( job.prettyDescription(), bootLoaderPath.isEmpty() ? QString() : line );
}

// Each partition with a mount point gives one line, in the order of the table, and the boot loader
// line comes last. The "/" mount point selects the "Install" wording, other mount points the "Set
// up" wording, and an empty partition path puts "new" in place of the device name.
void
tst_PartitionJobs::testDescription()
{
    auto disk = makeMemoryDisk( PartitionTable::gpt );
    PartitionTable* t = disk->partitionTable();
    Partition* oldRoot = addPartition(
        *disk, t, PartitionRole::Primary, FileSystem::Ext4, 2048, 4095, QStringLiteral( "/dev/sdz1" ) );
    Partition* oldHome = addPartition(
        *disk, t, PartitionRole::Primary, FileSystem::Xfs, 4096, 8191, QStringLiteral( "/dev/sdz2" ) );
    Partition* newRoot = addPartition( *disk, t, PartitionRole::Primary, FileSystem::Btrfs, 8192, 16383, QString() );
    Partition* newData = addPartition( *disk, t, PartitionRole::Primary, FileSystem::Ext4, 16384, 32767, QString() );
    // This partition must leave no trace in the text: five lines are expected from five
    // partitions, of which four have mount points, plus the boot loader.
    addPartition( *disk,
                  t,
                  PartitionRole::Primary,
                  FileSystem::Ext4,
                  32768,
                  40000,
                  QStringLiteral( "/dev/sdz5" ) );  // no mount point
    PartitionInfo::setMountPoint( oldRoot, QStringLiteral( "/" ) );
    PartitionInfo::setMountPoint( oldHome, QStringLiteral( "/home" ) );
    PartitionInfo::setMountPoint( newRoot, QStringLiteral( "/" ) );
    PartitionInfo::setMountPoint( newData, QStringLiteral( "/srv" ) );

    FillGlobalStorageJob job( { disk.get() }, QStringLiteral( "/dev/sdz" ), QStringLiteral( "Selvix" ) );
    QCOMPARE(
        job.prettyDescription().split( QStringLiteral( "<br/>" ) ),
        ( QStringList {
            QStringLiteral( "Install Selvix on ext4 system partition <strong>/dev/sdz1</strong>." ),
            QStringLiteral(
                "Set up xfs partition <strong>/dev/sdz2</strong> with mount point <strong>/home</strong>." ),
            QStringLiteral( "Install Selvix on <strong>new</strong> btrfs system partition." ),
            QStringLiteral( "Set up <strong>new</strong> ext4 partition with mount point <strong>/srv</strong>." ),
            QStringLiteral( "Install boot loader on <strong>/dev/sdz</strong>." ),
        } ) );
}

void
tst_PartitionJobs::testLuksEntry()
{
    QTemporaryDir logHome;
    // The log has to land in the temporary directory, so the variable is set before setupLogfile()
    // opens the file. The verbose level matters as well: at a lower one the debug output would be
    // missing and the search at the end would prove little.
    qputenv( "XDG_CACHE_HOME", logHome.path().toLocal8Bit() );
    Logger::setupLogLevel( Logger::LOGVERBOSE );
    Logger::setupLogfile();
    QVERIFY( !Logger::logFile().isEmpty() );

    auto disk = makeMemoryDisk( PartitionTable::gpt );
    const QString passphrase = QStringLiteral( "correct horse battery staple" );
    Partition* p = KPMHelpers::createNewEncryptedPartition( disk->partitionTable(),
                                                            *disk,
                                                            PartitionRole( PartitionRole::Primary ),
                                                            FileSystem::Ext4,
                                                            2048,
                                                            206847,
                                                            passphrase,
                                                            {} );
    // Checked before use, since the next line hands the partition to the table, which owns it from
    // then on.
    QVERIFY( p );
    disk->partitionTable()->insert( p );
    PartitionInfo::setMountPoint( p, QStringLiteral( "/" ) );

    FillGlobalStorageJob job( { disk.get() }, QString() );
    const QVariantList list = job.createPartitionList().toList();
    QCOMPARE( list.count(), 1 );
    const QVariantMap map = list.first().toMap();
    // "fs" names the file system inside the encryption, ext4, while "fsName" is taken from the
    // partition's own file system, which is the LUKS container around it.
    QCOMPARE( map.value( QStringLiteral( "fs" ) ).toString(), QStringLiteral( "ext4" ) );
    QCOMPARE( map.value( QStringLiteral( "fsName" ) ).toString(), p->fileSystem().name() );
    QCOMPARE( map.value( QStringLiteral( "luksPassphrase" ) ).toString(), passphrase );
    // Only the presence of these two keys is checked, not their values.
    QVERIFY( map.contains( QStringLiteral( "luksMapperName" ) ) );
    QVERIFY( map.contains( QStringLiteral( "luksUuid" ) ) );
    // The passphrase has to travel in the partition list for later use, but it must not appear in
    // text shown to the user.
    QVERIFY( !job.prettyDescription().contains( passphrase ) );
    QVERIFY( job.exec() );
    // exec() put the partition list, passphrase included, into the global storage. Dumping the
    // storage is thus the step most likely to write the passphrase out, and it has to happen
    // before the log is read.
    m_queue->globalStorage()->debugDump();

    QFile log( Logger::logFile() );
    QVERIFY( log.open( QIODevice::ReadOnly ) );
    const QByteArray text = log.readAll();
    // Shows that the job's output on the encrypted partition really reached the file. Without this
    // check an empty log would pass the next one.
    QVERIFY( text.contains( "mapping for" ) );
    QVERIFY2( !text.contains( passphrase.toUtf8() ), "the passphrase reached the log" );
}

void
tst_PartitionJobs::testJobOrder()
{
    auto a = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sda" ) );
    auto b = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sdb" ) );
    // Jobs are made and queued for /dev/sdb first, while the list is given /dev/sda first. The two
    // orders differ on purpose, so a list that sorted the changes by device would fail.
    Selvane::job_ptr tableB( new CreatePartitionTableJob( b.get(), PartitionTable::gpt ) );
    Selvane::job_ptr tableA( new CreatePartitionTableJob( a.get(), PartitionTable::msdos ) );
    // The null partition is harmless only because the job is queued and compared, never run or
    // asked for a text.
    Selvane::job_ptr flagsB( new SetPartFlagsJob( b.get(), nullptr, {} ) );

    PartitionJobList list( { a.get(), b.get() }, QStringLiteral( "/dev/sda" ) );
    list.append( b.get(), tableB );
    list.append( a.get(), tableA );
    list.append( b.get(), flagsB );
    const Selvane::JobList jobs = list.jobs();
    // Every disk is cleared before anything changes; the changes keep the order they were queued in.
    QCOMPARE( jobs.count(), 7 );
    // The seven jobs are one for temporary mounts, one clearing job for each of the two disks, the
    // three queued changes and one that fills the global storage. /dev/sdb has two changes queued
    // but is still cleared just once.
    QVERIFY( qobject_cast< ClearTempMountsJob* >( jobs.at( 0 ).data() ) );
    QCOMPARE( jobs.at( 1 )->prettyName(), QStringLiteral( "Clear mounts for partitioning operations on /dev/sdb" ) );
    QCOMPARE( jobs.at( 2 )->prettyName(), QStringLiteral( "Clear mounts for partitioning operations on /dev/sda" ) );
    // These compare shared pointers, so the list must hand back the very objects that were queued,
    // not equal copies.
    QCOMPARE( jobs.at( 3 ), tableB );
    QCOMPARE( jobs.at( 4 ), tableA );
    QCOMPARE( jobs.at( 5 ), flagsB );
    // Filling the global storage has to come last: it reads UUIDs, and the changes before it can
    // still alter what is on the disks.
    QVERIFY( qobject_cast< FillGlobalStorageJob* >( jobs.last().data() ) );
}

QTEST_GUILESS_MAIN( tst_PartitionJobs )
#include "tst_partitionjobs.moc"
