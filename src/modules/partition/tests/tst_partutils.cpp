/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "memorydisk.h"

#include "core/kpmhelpers.h"
#include "core/partitioninfo.h"
#include "core/partutils.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/system.h"
#include "utils/units.h"

#include <kpmcore/fs/ext4.h>

#include <QDir>
#include <QtTest>

#include <memory>

using SelvaneUtils::operator""_GiB;
using SelvaneUtils::operator""_MiB;

/** File-system names, fstab device names, EFI questions and the replace and
 *  resize checks, on in-memory disks with kpmcore's dummy back-end: no root,
 *  no device and no root helper needed. The probes that read real disks are
 *  in tst_partutilsprobes.
 */
class tst_PartUtils : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs this slot once before the other tests. Each slot ending in _data fills the rows
    // for the test of the same name, and that test then runs once per row, so whatever it leaves
    // in shared state is still there for the next row.
    void initTestCase();
    void testFindFS_data();
    void testFindFS();
    void testFstabDevicePath_data();
    void testFstabDevicePath();
    void testEfiBootable_data();
    void testEfiBootable();
    void testConvenienceName();
    void testCanBeReplaced_data();
    void testCanBeReplaced();
    void testCanBeResized_data();
    void testCanBeResized();
    void testProbeMountOptions_data();
    void testProbeMountOptions();

private:
    // Created in initTestCase() as a child of this object, which therefore deletes it. The replace
    // and resize tests use it to reach the global storage where the required size is kept.
    Selvane::JobQueue* m_queue = nullptr;
};

namespace
{
/// A disk of about 30 GiB of 512-byte sectors with a table of @p type.
std::unique_ptr< DiskDevice >
makeLargeDisk( PartitionTable::TableType type )
{
    // 255 heads × 63 sectors × 4000 cylinders gives 64,260,000 sectors, or about 30.6 GiB. That
    // holds one 20 GiB partition with room to spare, but not two.
    auto disk = std::make_unique< DiskDevice >(
        QStringLiteral( "Large disk" ), QStringLiteral( "/dev/sdy" ), 255, 63, 4000, 512 );
    // The disk has to exist before its table, because the first and last usable sectors are worked
    // out from the disk and the table type. The disk takes ownership of the table.
    disk->setPartitionTable( new PartitionTable(
        type, PartitionTable::defaultFirstUsable( *disk, type ), PartitionTable::defaultLastUsable( *disk, type ) ) );
    return disk;
}

/** @brief ext4 as kpmcore sees it where resize2fs is at hand.
 *
 * What a file system can do is asked of kpmcore's root helper, which a test
 * without root does not have; the resize check only reads the answer.
 */
class ResizableExt4 : public FS::ext4
{
public:
    using FS::ext4::ext4;
    // These two overrides replace the answer that would otherwise depend on the tools found.
    // Everything else still behaves as plain ext4, including the type that the file system
    // reports.
    CommandSupportType supportGrow() const override { return cmdSupportFileSystem; }
    CommandSupportType supportShrink() const override { return cmdSupportFileSystem; }
};
}  // namespace

void
tst_PartUtils::initTestCase()
{
    // The queue brings the global storage with it, so it must exist before any test that reads or
    // writes the required size. Both objects get this test as parent and live until the test
    // object is destroyed.
    m_queue = new Selvane::JobQueue( this );
    new SelvaneUtils::System( false, this );
    // The back-end is chosen through the environment, so the variable has to be set before
    // initKPMcore() runs. Set afterwards, it would come too late for the load that the next line
    // checks.
    qputenv( "KPMCORE_BACKEND", "pmdummybackendplugin" );
    QVERIFY( KPMHelpers::initKPMcore() );
}

void
tst_PartUtils::testFindFS_data()
{
    QTest::addColumn< QString >( "name" );
    QTest::addColumn< QString >( "canonical" );
    QTest::addColumn< int >( "type" );
    // An empty name counts as a request for the default, so name and type both say ext4. Compare
    // the "unknown" row: there the name also falls back to ext4, but the type stays Unknown, which
    // lets a caller tell the two cases apart.
    QTest::newRow( "empty is ext4" ) << QStringLiteral( "" ) << QStringLiteral( "ext4" ) << int( FileSystem::Ext4 );
    QTest::newRow( "ext4 itself" ) << QStringLiteral( "ext4" ) << QStringLiteral( "ext4" ) << int( FileSystem::Ext4 );
    QTest::newRow( "capitals" ) << QStringLiteral( "EXT4" ) << QStringLiteral( "ext4" ) << int( FileSystem::Ext4 );
    QTest::newRow( "xfs" ) << QStringLiteral( "XfS" ) << QStringLiteral( "xfs" ) << int( FileSystem::Xfs );
    QTest::newRow( "unknown" ) << QStringLiteral( "nosuchfs" ) << QStringLiteral( "ext4" )
                               << int( FileSystem::Unknown );
}

void
tst_PartUtils::testFindFS()
{
    QFETCH( QString, name );
    // Starts as a type that no row expects. If findFS() left the output untouched, the comparison
    // of the type below would fail instead of passing by chance.
    FileSystem::Type type = FileSystem::Lvm2_PV;
    QTEST( PartUtils::findFS( name, &type ), "canonical" );
    QTEST( int( type ), "type" );
    // The type pointer is optional: with null the canonical name must come out the same.
    QTEST( PartUtils::findFS( name, nullptr ), "canonical" );
}

void
tst_PartUtils::testFstabDevicePath_data()
{
    QTest::addColumn< QString >( "spec" );
    QTest::addColumn< QString >( "path" );
    QTest::newRow( "device" ) << QStringLiteral( "/dev/sda3" ) << QStringLiteral( "/dev/sda3" );
    // Quotes are stripped and the identifier is put in lower case, so UUID="ABCD-1234" ends in
    // abcd-1234. Labels keep their case, as the "My Home" row shows.
    QTest::newRow( "uuid in capitals" ) << QStringLiteral( "UUID=\"ABCD-1234\"" )
                                        << QStringLiteral( "/dev/disk/by-uuid/abcd-1234" );
    QTest::newRow( "partuuid" ) << QStringLiteral( "PARTUUID=AA-BB" )
                                << QStringLiteral( "/dev/disk/by-partuuid/aa-bb" );
    // udev's own escape for a blank in link names.
    QTest::newRow( "label with blank" ) << QStringLiteral( "LABEL=My\\040Home" )
                                        << QStringLiteral( "/dev/disk/by-label/My\\x20Home" );
    QTest::newRow( "partlabel" ) << QStringLiteral( "PARTLABEL=\"home\"" )
                                 << QStringLiteral( "/dev/disk/by-partlabel/home" );
    // A spec that is neither a device path nor one of the known tags gives an empty path, not an
    // error.
    QTest::newRow( "other form" ) << QStringLiteral( "tmpfs" ) << QStringLiteral( "" );
}

void
tst_PartUtils::testFstabDevicePath()
{
    QFETCH( QString, spec );
    QTEST( PartUtils::fstabDevicePath( spec ), "path" );

    // Builds a one-line fstab around the spec. Fields are split at blanks, so the label row works
    // because its blank is written as \040 and the spec stays a single field.
    const FstabEntryList fstab { FstabEntry::fromEtcFstab( spec + QStringLiteral( " /home ext4 defaults 0 2" ) ) };
    if ( spec.startsWith( QStringLiteral( "/dev" ) ) )
    {
        // A plain device path is handed back as written; /dev/sda3 need not exist on the machine
        // that runs the test.
        QCOMPARE( PartUtils::findPartitionPathForMountPoint( fstab, QStringLiteral( "/home" ) ), spec );
    }
    else
    {
        // No such link on this machine: readlink fails and nothing is guessed.
        QCOMPARE( PartUtils::findPartitionPathForMountPoint( fstab, QStringLiteral( "/home" ) ), QString() );
    }
    // A mount point that is not listed and an fstab without entries both give an empty string.
    QCOMPARE( PartUtils::findPartitionPathForMountPoint( fstab, QStringLiteral( "/srv" ) ), QString() );
    QCOMPARE( PartUtils::findPartitionPathForMountPoint( {}, QStringLiteral( "/home" ) ), QString() );
}

void
tst_PartUtils::testEfiBootable_data()
{
    QTest::addColumn< int >( "table" );
    QTest::addColumn< int >( "flags" );
    QTest::addColumn< bool >( "bootable" );
    QTest::newRow( "boot on gpt" ) << int( PartitionTable::gpt ) << int( PartitionTable::Flag::Boot ) << true;
    // The same flag gives the opposite answer on the two table types, so the check has to look at
    // the partition's table as well as at its flags.
    QTest::newRow( "boot on msdos" ) << int( PartitionTable::msdos ) << int( PartitionTable::Flag::Boot ) << false;
    QTest::newRow( "no flags on gpt" ) << int( PartitionTable::gpt ) << int( PartitionTable::Flag::None ) << false;
}

void
tst_PartUtils::testEfiBootable()
{
    QFETCH( int, table );
    QFETCH( int, flags );
    auto disk = makeMemoryDisk( PartitionTable::TableType( table ) );
    Partition* p = addPartition( *disk,
                                 disk->partitionTable(),
                                 PartitionRole::Primary,
                                 FileSystem::Fat32,
                                 2048,
                                 206847,
                                 QStringLiteral( "/dev/sdz1" ) );
    // The flags are attached to the partition object in memory before the question is asked;
    // nothing is written to a disk.
    PartitionInfo::setFlags( p, PartitionTable::Flags( flags ) );
    QTEST( PartUtils::isEfiBootable( p ), "bootable" );

    // The override wins over what the machine really is, so both answers can be checked on any
    // host. The last call, with nullopt, returns to detection and must stay last, or the forced
    // value would leak into later rows and tests.
    PartUtils::overrideEfiSystem( true );
    QVERIFY( PartUtils::isEfiSystem() );
    PartUtils::overrideEfiSystem( false );
    QVERIFY( !PartUtils::isEfiSystem() );
    PartUtils::overrideEfiSystem( std::nullopt );
    QCOMPARE( PartUtils::isEfiSystem(), QDir( QStringLiteral( "/sys/firmware/efi/efivars" ) ).exists() );
}

void
tst_PartUtils::testConvenienceName()
{
    auto disk = makeMemoryDisk( PartitionTable::gpt );
    Partition* existing = addPartition( *disk,
                                        disk->partitionTable(),
                                        PartitionRole::Primary,
                                        FileSystem::Ext4,
                                        2048,
                                        4095,
                                        QStringLiteral( "/dev/sdz1" ) );
    QCOMPARE( PartUtils::convenienceName( existing ), QStringLiteral( "/dev/sdz1" ) );
    // Starts at sector 4096, right after the existing partition's last sector 4095, so the two do
    // not overlap. The empty path stands for a partition that has not been created yet.
    Partition* planned = addPartition(
        *disk, disk->partitionTable(), PartitionRole::Primary, FileSystem::Ext4, 4096, 8191, QString() );
    // No mount point and no path: the device path (the disk) names it.
    QCOMPARE( PartUtils::convenienceName( planned ), QStringLiteral( "/dev/sdz" ) );
}

void
tst_PartUtils::testCanBeReplaced_data()
{
    QTest::addColumn< QVariant >( "required" );
    QTest::addColumn< qint64 >( "bytes" );
    QTest::addColumn< bool >( "mounted" );
    QTest::addColumn< bool >( "replaceable" );
    // The limit is strict and lies above the bare requirement: for 8 GiB required, 9 GiB is
    // enough, while exactly 8.5 GiB (9126805504 bytes) in the next row is refused. The rows after
    // that use 20 GiB, so size cannot be the reason for their refusal.
    QTest::newRow( "9 GiB for 8" ) << QVariant( 8.0 ) << 9_GiB << false << true;
    QTest::newRow( "exactly 8.5 GiB for 8" ) << QVariant( 8.0 ) << qint64( 9126805504 ) << false << false;
    QTest::newRow( "mounted" ) << QVariant( 8.0 ) << 20_GiB << true << false;
    QTest::newRow( "no requirement" ) << QVariant() << 20_GiB << false << false;
    QTest::newRow( "requirement not a number" ) << QVariant( QStringLiteral( "lots" ) ) << 20_GiB << false << false;
}

void
tst_PartUtils::testCanBeReplaced()
{
    QFETCH( QVariant, required );
    QFETCH( qint64, bytes );
    QFETCH( bool, mounted );
    auto* gs = m_queue->globalStorage();
    // The storage is shared by all rows and tests. Removing the key first makes the "no
    // requirement" row, whose variant is invalid, run without a value left by the row before it.
    gs->remove( QStringLiteral( "requiredStorageGiB" ) );
    if ( required.isValid() )
    {
        gs->insert( QStringLiteral( "requiredStorageGiB" ), required );
    }
    auto disk = makeLargeDisk( PartitionTable::gpt );
    // The last sector is inclusive, hence the -1. For 9 GiB the length is 18874368 sectors, so the
    // partition runs from 2048 to 18876415.
    Partition* p = addPartition( *disk,
                                 disk->partitionTable(),
                                 PartitionRole::Primary,
                                 FileSystem::Ext4,
                                 2048,
                                 2048 + bytes / 512 - 1,
                                 QStringLiteral( "/dev/sdy1" ) );
    p->setMounted( mounted );
    QTEST( PartUtils::canBeReplaced( p ), "replaceable" );
    QVERIFY( !PartUtils::canBeReplaced( nullptr ) );
}

void
tst_PartUtils::testCanBeResized_data()
{
    QTest::addColumn< int >( "table" );
    QTest::addColumn< int >( "primaries" );
    QTest::addColumn< bool >( "logical" );
    QTest::addColumn< qint64 >( "usedBytes" );
    QTest::addColumn< bool >( "fsResizes" );
    QTest::addColumn< bool >( "mounted" );
    QTest::addColumn< bool >( "resizable" );
    // 20 GiB partitions; 8 GiB required, so more than 10.5 GiB must be unused.
    QTest::newRow( "15 GiB unused" ) << int( PartitionTable::gpt ) << 1 << false << 5_GiB << true << false << true;
    QTest::newRow( "10 GiB unused" ) << int( PartitionTable::gpt ) << 1 << false << 10_GiB << true << false << false;
    // Usage is set in whole sectors, so the smallest step past the limit is one sector of 512
    // bytes. Using 9.5 GiB less 512 bytes leaves 10.5 GiB plus 512 bytes, which passes; using 9.5
    // GiB in the next row leaves exactly the limit, which does not.
    QTest::newRow( "a byte more than 10.5 GiB unused" )
        << int( PartitionTable::gpt ) << 1 << false << qint64( 20_GiB - 10_GiB - 512_MiB - 512 ) << true << false
        << true;
    QTest::newRow( "exactly 10.5 GiB unused" )
        << int( PartitionTable::gpt ) << 1 << false << qint64( 20_GiB - 10_GiB - 512_MiB ) << true << false << false;
    // Shrinking makes room for one more partition, and an msdos table has just four primary slots.
    // With all four taken the answer is no, however much space is unused. In the next row the
    // extended partition holds the fourth slot, and the new partition can be another logical one.
    QTest::newRow( "fifth primary" ) << int( PartitionTable::msdos ) << 4 << false << 1_GiB << true << false << false;
    QTest::newRow( "logical beside four" )
        << int( PartitionTable::msdos ) << 4 << true << 1_GiB << true << false << true;
    QTest::newRow( "file system cannot resize" )
        << int( PartitionTable::gpt ) << 1 << false << 1_GiB << false << false << false;
    QTest::newRow( "mounted" ) << int( PartitionTable::gpt ) << 1 << false << 1_GiB << true << true << false;
}

void
tst_PartUtils::testCanBeResized()
{
    QFETCH( int, table );
    QFETCH( int, primaries );
    QFETCH( bool, logical );
    QFETCH( qint64, usedBytes );
    QFETCH( bool, fsResizes );
    QFETCH( bool, mounted );
    m_queue->globalStorage()->insert( QStringLiteral( "requiredStorageGiB" ), 8.0 );

    auto disk = makeLargeDisk( PartitionTable::TableType( table ) );
    const qint64 length = 20_GiB / 512;
    Partition* candidate = nullptr;
    qint64 first = 2048;
    for ( int i = 0; i < primaries; ++i )
    {
        // Only the last partition is the 20 GiB candidate. The ones before it are fillers of 2048
        // sectors that take up slots in the table, since the disk has no room for several large
        // ones.
        const bool last = i == primaries - 1;
        if ( last && logical )
        {
            // The extended partition is 4096 sectors longer than the logical one inside it. The
            // logical one starts 2048 sectors in, which leaves 2048 sectors free behind it.
            Partition* extended = addPartition( *disk,
                                                disk->partitionTable(),
                                                PartitionRole::Extended,
                                                FileSystem::Extended,
                                                first,
                                                first + length + 4095,
                                                QStringLiteral( "/dev/sdy4" ) );
            candidate = addPartition( *disk,
                                      extended,
                                      PartitionRole::Logical,
                                      FileSystem::Ext4,
                                      first + 2048,
                                      first + 2048 + length - 1,
                                      QStringLiteral( "/dev/sdy5" ) );
        }
        else
        {
            candidate = addPartition( *disk,
                                      disk->partitionTable(),
                                      PartitionRole::Primary,
                                      FileSystem::Ext4,
                                      first,
                                      first + ( last ? length : 2048 ) - 1,
                                      QStringLiteral( "/dev/sdy%1" ).arg( i + 1 ) );
        }
        first = candidate->lastSector() + 4096;
    }
    if ( fsResizes )
    {
        // The sector range is read first because the new file system has to cover the same sectors
        // as the old one. The old one is deleted before the replacement is set, as setting alone
        // would not free it.
        const qint64 firstSector = candidate->firstSector();
        const qint64 lastSector = candidate->lastSector();
        candidate->deleteFileSystem();
        candidate->setFileSystem( new ResizableExt4( firstSector, lastSector, -1, QString() ) );
    }
    else
    {
        // Without the helper the dummy back-end knows no resize tool.
        QCOMPARE( candidate->fileSystem().supportShrink(), FileSystem::cmdSupportNone );
    }
    // Must come after the file system is swapped, since the count belongs to the file system
    // object and would be lost with the old one. A usage of 5 GiB becomes 10485760 sectors.
    candidate->fileSystem().setSectorsUsed( usedBytes / 512 );
    candidate->setMounted( mounted );
    QTEST( PartUtils::canBeResized( candidate ), "resizable" );
    // Without a stated requirement even the rows that were resizable a moment ago must be refused.
    // It also leaves the storage without the key for whatever runs next.
    m_queue->globalStorage()->remove( QStringLiteral( "requiredStorageGiB" ) );
    QVERIFY( !PartUtils::canBeResized( candidate ) );
}

void
tst_PartUtils::testProbeMountOptions_data()
{
    QTest::addColumn< QString >( "fs" );
    QTest::addColumn< QString >( "options" );  // empty: never mounted for probing

    // Mounting ext3 or ext4 read-only can still replay the journal and so write to the device;
    // noload prevents that. The xfs, btrfs, f2fs and nilfs2 rows pair ro with their own option for
    // the same purpose.
    QTest::newRow( "ext4" ) << QStringLiteral( "ext4" ) << QStringLiteral( "ro,noload" );
    QTest::newRow( "ext3" ) << QStringLiteral( "ext3" ) << QStringLiteral( "ro,noload" );
    QTest::newRow( "xfs" ) << QStringLiteral( "xfs" ) << QStringLiteral( "ro,norecovery" );
    QTest::newRow( "btrfs" ) << QStringLiteral( "btrfs" ) << QStringLiteral( "ro,rescue=nologreplay" );
    QTest::newRow( "f2fs" ) << QStringLiteral( "f2fs" ) << QStringLiteral( "ro,norecovery" );
    QTest::newRow( "nilfs2" ) << QStringLiteral( "nilfs2" ) << QStringLiteral( "ro,norecovery" );
    QTest::newRow( "ext2, no journal" ) << QStringLiteral( "ext2" ) << QStringLiteral( "ro" );
    QTest::newRow( "vfat, no journal" ) << QStringLiteral( "vfat" ) << QStringLiteral( "ro" );
    QTest::newRow( "reiserfs" ) << QStringLiteral( "reiserfs" ) << QString();
    QTest::newRow( "jfs" ) << QStringLiteral( "jfs" ) << QString();
    QTest::newRow( "ntfs" ) << QStringLiteral( "ntfs" ) << QString();
    QTest::newRow( "hfsplus" ) << QStringLiteral( "hfsplus" ) << QString();
    QTest::newRow( "ocfs2" ) << QStringLiteral( "ocfs2" ) << QString();
    QTest::newRow( "unknown type" ) << QStringLiteral( "zfs_member" ) << QString();
    QTest::newRow( "no type" ) << QString() << QString();
    QTest::newRow( "case matters (blkid's names)" ) << QStringLiteral( "EXT4" ) << QString();
}

void
tst_PartUtils::testProbeMountOptions()
{
    QFETCH( QString, fs );
    QFETCH( QString, options );
    const auto found = PartUtils::probeMountOptions( fs );
    // An empty options column stands for no value at all, so a type that must not be mounted has
    // to give nullopt, not an empty list.
    QCOMPARE( found.has_value(), !options.isEmpty() );
    if ( found )
    {
        // The list is compared as one joined string, so the order counts too: ro comes first, then
        // the option that skips recovery.
        QCOMPARE( found->join( QLatin1Char( ',' ) ), options );
    }
}

// Supplies main() with a core application and no GUI, so no display is needed. The .moc include
// after it is required because the Q_OBJECT class is defined in this source file and not in a
// header.
QTEST_GUILESS_MAIN( tst_PartUtils )
#include "tst_partutils.moc"
