/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "loopdevice.h"
#include "memorydisk.h"

#include "core/kpmhelpers.h"
#include "core/partitioninfo.h"
#include "core/partutils.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/system.h"
#include "utils/units.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

using SelvaneUtils::operator""_GiB;
using SelvaneUtils::operator""_MiB;

/** Replace and resize checks, EFI questions and file-system names on
 *  in-memory disks; the fstab and os-prober probes on loop devices.
 */
class tst_PartUtils : public QObject
{
    Q_OBJECT
private Q_SLOTS:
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
    void testFstabProbe_data();
    void testFstabProbe();
    void testProbeMountOptions_data();
    void testProbeMountOptions();
    void testProbeRefused_data();
    void testProbeRefused();
    void testOsprober();
    void testOsproberAllowList();

private:
    Selvane::JobQueue* m_queue = nullptr;
};

namespace
{
/// A disk of about 30 GiB of 512-byte sectors with a table of @p type.
std::unique_ptr< DiskDevice >
makeLargeDisk( PartitionTable::TableType type )
{
    auto disk = std::make_unique< DiskDevice >(
        QStringLiteral( "Large disk" ), QStringLiteral( "/dev/sdy" ), 255, 63, 4000, 512 );
    disk->setPartitionTable( new PartitionTable(
        type, PartitionTable::defaultFirstUsable( *disk, type ), PartitionTable::defaultLastUsable( *disk, type ) ) );
    return disk;
}

QStringList
tempMountDirs()
{
    return QDir( QStringLiteral( "/tmp" ) ).entryList( { QStringLiteral( "selvane-*" ) }, QDir::Dirs );
}

/// Puts a script named os-prober that prints @p output first on PATH; gives the old PATH.
QByteArray
fakeOsprober( const QTemporaryDir& dir, const QString& output )
{
    QFile script( dir.filePath( QStringLiteral( "os-prober" ) ) );
    if ( !script.open( QIODevice::WriteOnly ) )
    {
        return qgetenv( "PATH" );
    }
    script.write( "#!/bin/sh\ncat <<'EOF'\n" + output.toUtf8() + "\nEOF\n" );
    script.close();
    script.setPermissions( QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner );
    const QByteArray old = qgetenv( "PATH" );
    qputenv( "PATH", QFile::encodeName( dir.path() ) + ':' + old );
    return old;
}

/// A loop disk with one @p fs partition holding @p fstab as its /etc/fstab.
bool
makeSystemPartition( LoopDevice& loop, const QString& fs, const QByteArray& fstab )
{
    int code = -1;
    TestRig::run( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), loop.node() },
                  &code,
                  "label: gpt\nstart=2048, type=linux\n" );
    if ( code != 0 )
    {
        return false;
    }
    TestRig::run( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), loop.node() } );
    const QString part = loop.partitionNode( 1 );
    const QStringList mkfs = fs == QStringLiteral( "xfs" )
        ? QStringList { QStringLiteral( "mkfs.xfs" ), QStringLiteral( "-q" ), QStringLiteral( "-f" ), part }
        : fs == QStringLiteral( "btrfs" )
        ? QStringList { QStringLiteral( "mkfs.btrfs" ), QStringLiteral( "-q" ), QStringLiteral( "-f" ), part }
        : QStringList { QStringLiteral( "mkfs.ext4" ), QStringLiteral( "-q" ), QStringLiteral( "-F" ), part };
    TestRig::run( mkfs, &code );
    if ( code != 0 )
    {
        return false;
    }
    QTemporaryDir mnt;
    TestRig::run( { QStringLiteral( "mount" ), part, mnt.path() }, &code );
    if ( code != 0 )
    {
        return false;
    }
    QDir( mnt.path() ).mkpath( QStringLiteral( "etc" ) );
    QFile f( mnt.filePath( QStringLiteral( "etc/fstab" ) ) );
    const bool written = f.open( QIODevice::WriteOnly ) && f.write( fstab ) == fstab.size();
    f.close();
    TestRig::run( { QStringLiteral( "umount" ), mnt.path() }, &code );
    return written && code == 0;
}

/** Stand-ins for the probe's tools, first on PATH: each writes its name and
 *  arguments to a log, then runs the real tool only when one argument is
 *  @p passThrough (empty: never), else fails as when the device is missing.
 */
class RecordingTools
{
public:
    RecordingTools( const QStringList& tools, const QString& passThrough, const QByteArray& cannedOutput = {} )
        : m_oldPath( qgetenv( "PATH" ) )
    {
        for ( const auto& tool : tools )
        {
            const QString real = QStandardPaths::findExecutable( tool );
            QFile script( m_dir.filePath( tool ) );
            if ( !script.open( QIODevice::WriteOnly ) )
            {
                continue;
            }
            QByteArray body = "#!/bin/sh\necho \"" + tool.toUtf8() + " $*\" >> '" + log().toUtf8() + "'\n";
            if ( !passThrough.isEmpty() && !real.isEmpty() )
            {
                body += "for a in \"$@\"; do [ \"$a\" = '" + passThrough.toUtf8() + "' ] && exec '" + real.toUtf8()
                    + "' \"$@\"; done\n";
            }
            if ( !cannedOutput.isEmpty() )
            {
                body += "echo '" + cannedOutput + "'\nexit 0\n";
            }
            body += "exit 2\n";
            script.write( body );
            script.close();
            script.setPermissions( QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner );
        }
        qputenv( "PATH", QFile::encodeName( m_dir.path() ) + ':' + m_oldPath );
    }
    ~RecordingTools() { qputenv( "PATH", m_oldPath ); }

    QString log() const { return m_dir.filePath( QStringLiteral( "calls.log" ) ); }
    QStringList calls() const
    {
        QFile f( log() );
        return f.open( QIODevice::ReadOnly )
            ? QString::fromUtf8( f.readAll() ).split( QLatin1Char( '\n' ), Qt::SkipEmptyParts )
            : QStringList();
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

const QByteArray otherFstab = "# /etc/fstab of another system\n/dev/sdq2  /      ext4  defaults  0  "
                              "1\n/dev/sdq7\t/home\text4\tdefaults\t0\t2\nbroken line\n";
}  // namespace

void
tst_PartUtils::initTestCase()
{
    m_queue = new Selvane::JobQueue( this );
    new SelvaneUtils::System( false, this );
    // The sizes the checks read from file systems need kpmcore's back-end.
    if ( TestRig::skipReason().isEmpty() )
    {
        QVERIFY( TestRig::initKpmcore() );
    }
    else
    {
        qputenv( "KPMCORE_BACKEND", "pmdummybackendplugin" );
        QVERIFY( KPMHelpers::initKPMcore() );
    }
}

void
tst_PartUtils::testFindFS_data()
{
    QTest::addColumn< QString >( "name" );
    QTest::addColumn< QString >( "canonical" );
    QTest::addColumn< int >( "type" );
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
    FileSystem::Type type = FileSystem::Lvm2_PV;
    QTEST( PartUtils::findFS( name, &type ), "canonical" );
    QTEST( int( type ), "type" );
    QTEST( PartUtils::findFS( name, nullptr ), "canonical" );
}

void
tst_PartUtils::testFstabDevicePath_data()
{
    QTest::addColumn< QString >( "spec" );
    QTest::addColumn< QString >( "path" );
    QTest::newRow( "device" ) << QStringLiteral( "/dev/sda3" ) << QStringLiteral( "/dev/sda3" );
    QTest::newRow( "uuid in capitals" ) << QStringLiteral( "UUID=\"ABCD-1234\"" )
                                        << QStringLiteral( "/dev/disk/by-uuid/abcd-1234" );
    QTest::newRow( "partuuid" ) << QStringLiteral( "PARTUUID=AA-BB" )
                                << QStringLiteral( "/dev/disk/by-partuuid/aa-bb" );
    // udev's own escape for a blank in link names.
    QTest::newRow( "label with blank" ) << QStringLiteral( "LABEL=My\\040Home" )
                                        << QStringLiteral( "/dev/disk/by-label/My\\x20Home" );
    QTest::newRow( "partlabel" ) << QStringLiteral( "PARTLABEL=\"home\"" )
                                 << QStringLiteral( "/dev/disk/by-partlabel/home" );
    QTest::newRow( "other form" ) << QStringLiteral( "tmpfs" ) << QStringLiteral( "" );
}

void
tst_PartUtils::testFstabDevicePath()
{
    QFETCH( QString, spec );
    QTEST( PartUtils::fstabDevicePath( spec ), "path" );

    const FstabEntryList fstab { FstabEntry::fromEtcFstab( spec + QStringLiteral( " /home ext4 defaults 0 2" ) ) };
    if ( spec.startsWith( QStringLiteral( "/dev" ) ) )
    {
        QCOMPARE( PartUtils::findPartitionPathForMountPoint( fstab, QStringLiteral( "/home" ) ), spec );
    }
    else
    {
        // No such link on this machine: readlink fails and nothing is guessed.
        QCOMPARE( PartUtils::findPartitionPathForMountPoint( fstab, QStringLiteral( "/home" ) ), QString() );
    }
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
    PartitionInfo::setFlags( p, PartitionTable::Flags( flags ) );
    QTEST( PartUtils::isEfiBootable( p ), "bootable" );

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
    gs->remove( QStringLiteral( "requiredStorageGiB" ) );
    if ( required.isValid() )
    {
        gs->insert( QStringLiteral( "requiredStorageGiB" ), required );
    }
    auto disk = makeLargeDisk( PartitionTable::gpt );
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
    QTest::addColumn< bool >( "resizable" );
    // 20 GiB partitions; 8 GiB required, so more than 10.5 GiB must be unused.
    QTest::newRow( "15 GiB unused" ) << int( PartitionTable::gpt ) << 1 << false << 5_GiB << true;
    QTest::newRow( "10 GiB unused" ) << int( PartitionTable::gpt ) << 1 << false << 10_GiB << false;
    QTest::newRow( "fifth primary" ) << int( PartitionTable::msdos ) << 4 << false << 1_GiB << false;
    QTest::newRow( "logical beside four" ) << int( PartitionTable::msdos ) << 4 << true << 1_GiB << true;
}

void
tst_PartUtils::testCanBeResized()
{
    REQUIRE_TEST_RIG();  // kpmcore asks its root helper which file systems resize.
    QFETCH( int, table );
    QFETCH( int, primaries );
    QFETCH( bool, logical );
    QFETCH( qint64, usedBytes );
    m_queue->globalStorage()->insert( QStringLiteral( "requiredStorageGiB" ), 8.0 );

    auto disk = makeLargeDisk( PartitionTable::TableType( table ) );
    const qint64 length = 20_GiB / 512;
    Partition* candidate = nullptr;
    qint64 first = 2048;
    for ( int i = 0; i < primaries; ++i )
    {
        const bool last = i == primaries - 1;
        if ( last && logical )
        {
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
    candidate->fileSystem().setSectorsUsed( usedBytes / 512 );
    QTEST( PartUtils::canBeResized( candidate ), "resizable" );
    m_queue->globalStorage()->remove( QStringLiteral( "requiredStorageGiB" ) );
    QVERIFY( !PartUtils::canBeResized( candidate ) );
}

void
tst_PartUtils::testFstabProbe_data()
{
    QTest::addColumn< QString >( "fs" );
    QTest::addColumn< int >( "sizeMiB" );
    // The read-only probe mounts replay no journal: each needs its own option.
    QTest::newRow( "ext4" ) << QStringLiteral( "ext4" ) << 64;
    QTest::newRow( "xfs" ) << QStringLiteral( "xfs" ) << 320;
    QTest::newRow( "btrfs" ) << QStringLiteral( "btrfs" ) << 160;
}

void
tst_PartUtils::testFstabProbe()
{
    REQUIRE_TEST_RIG();
    QFETCH( QString, fs );
    QFETCH( int, sizeMiB );
    LoopDevice loop( sizeMiB );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    QVERIFY( makeSystemPartition( loop, fs, otherFstab ) );

    const QStringList before = tempMountDirs();
    const FstabEntryList fstab = PartUtils::lookForFstabEntries( loop.partitionNode( 1 ) );
    QCOMPARE( fstab.count(), 2 );
    QCOMPARE( fstab.at( 1 ).mountDir, QStringLiteral( "/home" ) );
    QCOMPARE( PartUtils::findPartitionPathForMountPoint( fstab, QStringLiteral( "/home" ) ),
              QStringLiteral( "/dev/sdq7" ) );
    // Unmounted and its mount point gone.
    QCOMPARE( tempMountDirs(), before );
    QVERIFY( !TestRig::run( { QStringLiteral( "cat" ), QStringLiteral( "/proc/self/mounts" ) } )
                  .contains( loop.partitionNode( 1 ) ) );
}

void
tst_PartUtils::testOsprober()
{
    REQUIRE_TEST_RIG();
    LoopDevice loop( 64 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    QVERIFY( makeSystemPartition( loop, QStringLiteral( "ext4" ), otherFstab ) );
    const QString part = loop.partitionNode( 1 );

    QTemporaryDir bin;
    const QString output = QStringList { part + QStringLiteral( ":Other Linux 12:Other:linux" ),
                                         part + QStringLiteral( "::Short:linux" ),
                                         part + QStringLiteral( ":::linux" ),
                                         QStringLiteral( "notadevice:Bogus:Bogus:linux" ),
                                         QStringLiteral( "   " ) }
                               .join( QLatin1Char( '\n' ) );
    const QByteArray oldPath = fakeOsprober( bin, output );
    const OsproberEntryList entries = PartUtils::runOsprober( nullptr );
    qputenv( "PATH", oldPath );

    QCOMPARE( entries.count(), 3 );
    QCOMPARE( entries.at( 0 ).displayName, QStringLiteral( "Other Linux 12" ) );
    QCOMPARE( entries.at( 1 ).displayName, QStringLiteral( "Short" ) );
    QCOMPARE( entries.at( 2 ).displayName, QString() );
    QCOMPARE( entries.at( 0 ).probedPath, part );
    QCOMPARE( entries.at( 0 ).columns.count(), 4 );
    QVERIFY( entries.at( 0 ).probedUuid.isEmpty() );
    QCOMPARE( entries.at( 0 ).fstabEntries.count(), 2 );
    QCOMPARE( entries.at( 0 ).homePartitionPath, QStringLiteral( "/dev/sdq7" ) );
    QVERIFY( !entries.at( 0 ).resizable );  // no core: nothing to resize
    const QStringList lines = m_queue->globalStorage()->value( QStringLiteral( "osproberLines" ) ).toStringList();
    QCOMPARE( lines.count(), 3 );
    QVERIFY( !lines.join( QLatin1Char( '\n' ) ).contains( QStringLiteral( "notadevice" ) ) );
}

void
tst_PartUtils::testProbeMountOptions_data()
{
    QTest::addColumn< QString >( "fs" );
    QTest::addColumn< QString >( "options" );  // empty: never mounted for probing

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
    QCOMPARE( found.has_value(), !options.isEmpty() );
    if ( found )
    {
        QCOMPARE( found->join( QLatin1Char( ',' ) ), options );
    }
}

void
tst_PartUtils::testProbeRefused_data()
{
    QTest::addColumn< QByteArray >( "blkidSays" );  // empty: blkid fails
    QTest::newRow( "journalled, no option" ) << QByteArray( "reiserfs" );
    QTest::newRow( "ntfs" ) << QByteArray( "ntfs" );
    QTest::newRow( "not a file system" ) << QByteArray( "crypto_LUKS" );
    QTest::newRow( "blkid cannot tell" ) << QByteArray();
}

void
tst_PartUtils::testProbeRefused()
{
    // No disk: blkid's answer comes from a stand-in, and mount must never be asked.
    QFETCH( QByteArray, blkidSays );
    const QString path = QStringLiteral( "/dev/selvane-test-none1" );
    RecordingTools blkid( { QStringLiteral( "blkid" ) }, QString(), blkidSays );
    RecordingTools mount( { QStringLiteral( "mount" ) }, QString() );
    if ( blkidSays.isEmpty() )
    {
        QTest::ignoreMessage( QtWarningMsg,
                              qPrintable( QStringLiteral( "WARNING: blkid on %1 failed." ).arg( path ) ) );
    }
    QTest::ignoreMessage( QtWarningMsg,
                          qPrintable( QStringLiteral( "WARNING: Not mounting %1 to look for fstab: no way is known to "
                                                      "mount file system %2 read-only without replaying a journal." )
                                          .arg( path, QString::fromUtf8( blkidSays ) ) ) );
    const QStringList before = tempMountDirs();
    QVERIFY( PartUtils::lookForFstabEntries( path ).isEmpty() );
    QCOMPARE( blkid.calls().count(), 1 );
    QCOMPARE( mount.calls(), QStringList() );
    QCOMPARE( tempMountDirs(), before );
}

void
tst_PartUtils::testOsproberAllowList()
{
    REQUIRE_TEST_RIG();
    LoopDevice loop( 64 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    QVERIFY( makeSystemPartition( loop, QStringLiteral( "ext4" ), otherFstab ) );
    const QString part = loop.partitionNode( 1 );

    // os-prober reports a system on a disk of the machine and one on the
    // allowed loop disk; the stand-ins run the real tools for the latter only.
    QTemporaryDir bin;
    const QByteArray oldPath = fakeOsprober(
        bin, QStringLiteral( "/dev/sda1:Machine Linux:Machine:linux\n%1:Other Linux:Other:linux" ).arg( part ) );
    auto restorePath = qScopeGuard( [ & ] { qputenv( "PATH", oldPath ); } );
    TestRig::allowDevices( { loop.node() } );
    auto restoreAllowList = qScopeGuard( [] { qunsetenv( "SELVANE_TEST_DEVICES" ); } );
    RecordingTools tools( { QStringLiteral( "blkid" ), QStringLiteral( "mount" ) }, part );

    const OsproberEntryList entries = PartUtils::runOsprober( nullptr );
    const QStringList calls = tools.calls();
    QVERIFY2( !calls.join( QLatin1Char( '\n' ) ).contains( QStringLiteral( "/dev/sda" ) ),
              qPrintable( calls.join( QLatin1Char( '\n' ) ) ) );
    QVERIFY2( calls.filter( QRegularExpression( QStringLiteral( "^blkid .* %1$" ).arg( part ) ) ).count() == 1,
              qPrintable( calls.join( QLatin1Char( '\n' ) ) ) );
    QVERIFY2( calls.filter( QRegularExpression( QStringLiteral( "^mount .*ro,noload %1 " ).arg( part ) ) ).count() == 1,
              qPrintable( calls.join( QLatin1Char( '\n' ) ) ) );

    QCOMPARE( entries.count(), 1 );
    QCOMPARE( entries.first().probedPath, part );
    QCOMPARE( entries.first().fstabEntries.count(), 2 );
    const QStringList lines = m_queue->globalStorage()->value( QStringLiteral( "osproberLines" ) ).toStringList();
    QCOMPARE( lines, QStringList { part + QStringLiteral( ":Other Linux:Other:linux" ) } );

    // Asked directly, the probe refuses the other disk as well.
    QTest::ignoreMessage( QtWarningMsg, "WARNING: Not probing /dev/sda1 which is not in SELVANE_TEST_DEVICES" );
    QVERIFY( PartUtils::lookForFstabEntries( QStringLiteral( "/dev/sda1" ) ).isEmpty() );
    QCOMPARE( tools.calls(), calls );
}

QTEST_GUILESS_MAIN( tst_PartUtils )
#include "tst_partutils.moc"
