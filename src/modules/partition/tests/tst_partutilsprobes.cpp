/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "loopdevice.h"

#include "core/kpmhelpers.h"
#include "core/partutils.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/system.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QtTest>

/// The fstab and os-prober probes of other systems, on loop devices through the test rig.
class tst_PartUtilsProbes : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void testFstabProbe_data();
    void testFstabProbe();
    void testOsprober();
    void testProbeRefused_data();
    void testProbeRefused();
    void testOsproberAllowList();

private:
    // Set in initTestCase() and owned by the test object as its QObject child; the os-prober tests
    // read the global storage through it.
    Selvane::JobQueue* m_queue = nullptr;
};

namespace
{
// The tests compare two of these listings, taken before and after a probe, to see that no mount
// point stays behind. QDir sorts by name, so equal contents give equal lists; a matching directory
// made by another process in between would fail the comparison.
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
    // PATH is untouched here, so a caller that later restores the returned value changes nothing.
    if ( !script.open( QIODevice::WriteOnly ) )
    {
        return qgetenv( "PATH" );
    }
    // The quoted 'EOF' keeps the shell from expanding dollar signs, backquotes and backslashes in
    // the output. The output itself must hold no line that is just EOF, or the script would end
    // its text there.
    script.write( "#!/bin/sh\ncat <<'EOF'\n" + output.toUtf8() + "\nEOF\n" );
    // Closing comes before any run: it flushes the script, and Linux refuses to execute a file
    // that is still open for writing.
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
    // Starts as a failure, so only a reported 0 lets the setup go on.
    int code = -1;
    // No size is given, so the partition runs from sector 2048 to the end of the disk.
    TestRig::run( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), loop.node() },
                  &code,
                  "label: gpt\nstart=2048, type=linux\n" );
    if ( code != 0 )
    {
        return false;
    }
    // Makes the kernel take up the new table, without which the partition node may not exist. The
    // exit code is not looked at; a missing node shows as a failing mkfs.
    TestRig::run( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), loop.node() } );
    const QString part = loop.partitionNode( 1 );
    // Names other than xfs and btrfs fall through to ext4.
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
    // Removed with its contents on return, so the partition has to be unmounted from it before
    // that.
    QTemporaryDir mnt;
    TestRig::run( { QStringLiteral( "mount" ), part, mnt.path() }, &code );
    if ( code != 0 )
    {
        return false;
    }
    QDir( mnt.path() ).mkpath( QStringLiteral( "etc" ) );
    QFile f( mnt.filePath( QStringLiteral( "etc/fstab" ) ) );
    const bool written = f.open( QIODevice::WriteOnly ) && f.write( fstab ) == fstab.size();
    // An open file would keep the file system busy and make the umount fail.
    f.close();
    TestRig::run( { QStringLiteral( "umount" ), mnt.path() }, &code );
    // A failed umount counts too: testFstabProbe() later requires that the partition is not
    // mounted anywhere it can see.
    return written && code == 0;
}

/** Stand-ins for the probe's tools, first on PATH: each writes its name and
 *  arguments to a log, then runs the real tool only when one argument is
 *  @p passThrough (empty: never), else fails as when the device is missing.
 */
class RecordingTools
{
public:
    // Each script runs in a fixed order: log the call, hand over to the real tool on a matching
    // argument, print the canned output with exit 0, or exit 2. The old PATH stays behind the new
    // directory, so tools that are not replaced are still found.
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
                // Compares whole arguments, not parts of them. With /dev/loop0p1 passed through,
                // "mount /dev/loop0p1 /mnt" runs the real mount, while /dev/loop0p10 does not
                // match. The exec replaces the shell, so the caller gets the real output and exit
                // code.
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
    // Each instance puts back the PATH it found, so nested ones must go in reverse order of
    // creation, as local variables do.
    ~RecordingTools() { qputenv( "PATH", m_oldPath ); }

    QString log() const { return m_dir.filePath( QStringLiteral( "calls.log" ) ); }
    // One string per call, such as "mount -o ro /dev/x /mnt". The log first appears with the first
    // call, so a log that cannot be opened reads as no calls.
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

// Two usable entries, one separated by spaces and one by tabs, between a comment and a malformed
// line that the parser has to drop. Hence the counts of 2 and the /dev/sdq7 for /home in the
// tests.
const QByteArray otherFstab = "# /etc/fstab of another system\n/dev/sdq2  /      ext4  defaults  0  "
                              "1\n/dev/sdq7\t/home\text4\tdefaults\t0\t2\nbroken line\n";
}  // namespace

void
tst_PartUtilsProbes::initTestCase()
{
    REQUIRE_TEST_RIG();
    m_queue = new Selvane::JobQueue( this );
    // Not kept in a member: the parent deletes it, and other code reaches it through
    // System::instance().
    new SelvaneUtils::System( false, this );
    QVERIFY( TestRig::initKpmcore() );
}

void
tst_PartUtilsProbes::testFstabProbe_data()
{
    QTest::addColumn< QString >( "fs" );
    QTest::addColumn< int >( "sizeMiB" );
    // The read-only probe mounts replay no journal: each needs its own option.
    QTest::newRow( "ext4" ) << QStringLiteral( "ext4" ) << 64;
    // mkfs.xfs and mkfs.btrfs refuse very small devices, so these disks are larger than the ext4
    // one.
    QTest::newRow( "xfs" ) << QStringLiteral( "xfs" ) << 320;
    QTest::newRow( "btrfs" ) << QStringLiteral( "btrfs" ) << 160;
}

void
tst_PartUtilsProbes::testFstabProbe()
{
    REQUIRE_TEST_RIG();
    QFETCH( QString, fs );
    QFETCH( int, sizeMiB );
    LoopDevice loop( sizeMiB );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    QVERIFY( makeSystemPartition( loop, fs, otherFstab ) );

    // Taken after makeSystemPartition(), so only what the probe leaves behind can make a
    // difference.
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
tst_PartUtilsProbes::testOsprober()
{
    REQUIRE_TEST_RIG();
    LoopDevice loop( 64 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    QVERIFY( makeSystemPartition( loop, QStringLiteral( "ext4" ), otherFstab ) );
    const QString part = loop.partitionNode( 1 );

    QTemporaryDir bin;
    // Five lines for three entries: a full one, one whose empty long name falls back to the short
    // name, and one with neither, which keeps an empty display name. The line without a device
    // path and the blank one are dropped.
    const QString output = QStringList { part + QStringLiteral( ":Other Linux 12:Other:linux" ),
                                         part + QStringLiteral( "::Short:linux" ),
                                         part + QStringLiteral( ":::linux" ),
                                         QStringLiteral( "notadevice:Bogus:Bogus:linux" ),
                                         QStringLiteral( "   " ) }
                               .join( QLatin1Char( '\n' ) );
    const QByteArray oldPath = fakeOsprober( bin, output );
    const OsproberEntryList entries = PartUtils::runOsprober( nullptr );
    // Restored ahead of the checks, since a failing QCOMPARE returns from the function at once.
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
    // The probe also leaves the accepted raw lines in global storage, filtered in the same way as
    // the entries.
    const QStringList lines = m_queue->globalStorage()->value( QStringLiteral( "osproberLines" ) ).toStringList();
    QCOMPARE( lines.count(), 3 );
    QVERIFY( !lines.join( QLatin1Char( '\n' ) ).contains( QStringLiteral( "notadevice" ) ) );
}

void
tst_PartUtilsProbes::testProbeRefused_data()
{
    QTest::addColumn< QByteArray >( "blkidSays" );  // empty: blkid fails
    QTest::newRow( "journalled, no option" ) << QByteArray( "reiserfs" );
    QTest::newRow( "ntfs" ) << QByteArray( "ntfs" );
    QTest::newRow( "not a file system" ) << QByteArray( "crypto_LUKS" );
    QTest::newRow( "blkid cannot tell" ) << QByteArray();
}

void
tst_PartUtilsProbes::testProbeRefused()
{
    // No disk: blkid's answer comes from a stand-in, and mount must never be asked.
    QFETCH( QByteArray, blkidSays );
    const QString path = QStringLiteral( "/dev/selvane-test-none1" );
    RecordingTools blkid( { QStringLiteral( "blkid" ) }, QString(), blkidSays );
    RecordingTools mount( { QStringLiteral( "mount" ) }, QString() );
    // QTest fails a test whose ignored message never comes, so this warning is announced just for
    // the row where blkid fails. The one below is expected in every row, with an empty file system
    // name in this case.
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
    // Exactly one blkid call shows that the refusal came after asking for the type, not before.
    QCOMPARE( blkid.calls().count(), 1 );
    QCOMPARE( mount.calls(), QStringList() );
    QCOMPARE( tempMountDirs(), before );
}

void
tst_PartUtilsProbes::testOsproberAllowList()
{
    REQUIRE_TEST_RIG();
    LoopDevice loop( 64 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    QVERIFY( makeSystemPartition( loop, QStringLiteral( "ext4" ), otherFstab ) );
    const QString part = loop.partitionNode( 1 );

    // os-prober reports a system on a disk of the machine and one on the
    // allowed loop disk; the stand-ins run the real tools for the latter only.
    QTemporaryDir bin;
    // The order of these locals matters: they are undone in reverse, so the tools put back the
    // PATH with the fake os-prober, then the allow list is unset, and last the original PATH
    // returns.
    const QByteArray oldPath = fakeOsprober(
        bin, QStringLiteral( "/dev/sda1:Machine Linux:Machine:linux\n%1:Other Linux:Other:linux" ).arg( part ) );
    auto restorePath = qScopeGuard( [ & ] { qputenv( "PATH", oldPath ); } );
    // The whole disk is listed, while the probe is then asked about its partition.
    TestRig::allowDevices( { loop.node() } );
    auto restoreAllowList = qScopeGuard( [] { qunsetenv( "SELVANE_TEST_DEVICES" ); } );
    RecordingTools tools( { QStringLiteral( "blkid" ), QStringLiteral( "mount" ) }, part );

    const OsproberEntryList entries = PartUtils::runOsprober( nullptr );
    // Kept for the end of the test, where the log must not have grown.
    const QStringList calls = tools.calls();
    QVERIFY2( !calls.join( QLatin1Char( '\n' ) ).contains( QStringLiteral( "/dev/sda" ) ),
              qPrintable( calls.join( QLatin1Char( '\n' ) ) ) );
    QVERIFY2( calls.filter( QRegularExpression( QStringLiteral( "^blkid .* %1$" ).arg( part ) ) ).count() == 1,
              qPrintable( calls.join( QLatin1Char( '\n' ) ) ) );
    // The option noload makes ext4 skip its journal. The pattern wants it right after ro, then the
    // partition and the mount point, and exactly one such call.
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
    // An unchanged log means that the refusal came before blkid or mount was run.
    QCOMPARE( tools.calls(), calls );
}
QTEST_GUILESS_MAIN( tst_PartUtilsProbes )
#include "tst_partutilsprobes.moc"
