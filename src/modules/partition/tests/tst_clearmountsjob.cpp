/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "loopdevice.h"

#include "jobs/clearmountsjob.h"
#include "jobs/cleartempmountsjob.h"

#include <kpmcore/core/diskdevice.h>

#include <QCryptographicHash>
#include <QDir>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QtTest>

/** Clearing mounts acts on the chosen disk only.
 *
 * Two loop disks laid out alike (ext4, swap, LVM physical volume), both in
 * use; clearing the first must leave everything of the second alone.
 */
class tst_ClearMountsJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Qt Test runs the slots in the order of declaration. This one needs disk A mounted and its
    // swap on, as prepare() left them, and nothing restores that state afterwards.
    void testClearMounts();
    void testRefused();
    void testNestedMounts();
    void testFailureReported();
    void testResolve();
    void testTempMounts();
    void testTempMountOrder();
    void testUnreadableMountTable();
    void testRigRequired_data();
    void testRigRequired();

private:
    // One test disk and what prepare() set up on it. Members are destroyed in reverse order, so
    // the mount directory would go before the loop device; cleanupTestCase() resets the loop
    // device first, so that nothing is mounted there any more when the directory is removed.
    struct Disk
    {
        std::unique_ptr< LoopDevice > loop;
        QString vg;
        // A SHA-256 digest of the start of the swap partition, not the raw bytes.
        QByteArray swapHeader;
        QString swapUuid;
        std::unique_ptr< QTemporaryDir > mountPoint;
    };
    bool prepare( Disk& disk );

    // Disk A is on the allow-list that initTestCase() sets; disk B is never put there and serves
    // as the one that must stay untouched.
    Disk m_a;
    Disk m_b;
};

namespace
{
QString
sh( const QStringList& args, int* code = nullptr, const QByteArray& input = QByteArray() )
{
    return TestRig::run( args, code, input );
}

/// Unmounts and removes the directories it names when the test function ends, passed or not.
struct MountDirs
{
    QStringList dirs;
    ~MountDirs()
    {
        // Works through the list in order, so an inner mount point has to be named before the
        // outer one. Failures are ignored, since the job under test may have unmounted a directory
        // already; rmdir removes empty directories only.
        for ( const auto& dir : dirs )
        {
            TestRig::run( { QStringLiteral( "umount" ), QStringLiteral( "-l" ), dir } );
            QDir().rmdir( dir );
        }
    }
};

// Compares the second field of the mount table as it is written there. The kernel writes a blank
// as \040, so this only works for paths without blanks.
bool
isMounted( const QString& mountPoint )
{
    QFile f( QStringLiteral( "/proc/self/mounts" ) );
    f.open( QIODevice::ReadOnly );
    for ( const auto& line : QString::fromLocal8Bit( f.readAll() ).split( QLatin1Char( '\n' ) ) )
    {
        if ( line.section( QLatin1Char( ' ' ), 1, 1 ) == mountPoint )
        {
            return true;
        }
    }
    return false;
}

bool
isSwapOn( const QString& node )
{
    QFile f( QStringLiteral( "/proc/swaps" ) );
    f.open( QIODevice::ReadOnly );
    // The blank after the node stops a longer name from matching: /dev/loop1p2 is not found in a
    // line for /dev/loop1p20.
    return QString::fromLocal8Bit( f.readAll() ).contains( node + QLatin1Char( ' ' ) );
}

QByteArray
headerOf( const QString& node )
{
    QFile f( node );
    if ( !f.open( QIODevice::ReadOnly ) )
    {
        return QByteArray();
    }
    // With 4 KiB pages the swap signature takes up the last ten bytes of the first page, 4086 to
    // 4095, so 4096 bytes just include it.
    return QCryptographicHash::hash( f.read( 4096 ), QCryptographicHash::Sha256 );
}
}  // namespace

bool
tst_ClearMountsJob::prepare( Disk& disk )
{
    disk.loop = std::make_unique< LoopDevice >( 64 );
    if ( !disk.loop->isValid() )
    {
        return false;
    }
    const QString node = disk.loop->node();
    int code = -1;
    // The empty start field lets sfdisk place each partition in the next free space: 20 MiB for
    // ext4, 8 MiB of type S (swap) and 20 MiB of type V (LVM).
    sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), node }, &code, "label: gpt\n,20M\n,8M,S\n,20M,V\n" );
    sh( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), node } );
    // The code is still that of sfdisk, as partx was not given the variable. The node of the last
    // partition shows that the kernel has taken up the table.
    if ( code != 0 || !QFileInfo::exists( disk.loop->partitionNode( 3 ) ) )
    {
        return false;
    }
    sh( { QStringLiteral( "mkfs.ext4" ), QStringLiteral( "-qF" ), disk.loop->partitionNode( 1 ) }, &code );
    sh( { QStringLiteral( "mkswap" ), disk.loop->partitionNode( 2 ) } );
    // Volume group names share one namespace on a machine, so a random number keeps the two disks
    // and leftovers of earlier runs apart.
    disk.vg = QStringLiteral( "selvanetest%1" ).arg( QRandomGenerator::global()->bounded( 100000000 ) );
    sh( { QStringLiteral( "vgcreate" ), QStringLiteral( "-q" ), disk.vg, disk.loop->partitionNode( 3 ) }, &code );
    if ( code != 0 )
    {
        return false;
    }
    disk.mountPoint = std::make_unique< QTemporaryDir >();
    sh( { QStringLiteral( "mount" ), disk.loop->partitionNode( 1 ), disk.mountPoint->path() }, &code );
    if ( code != 0 )
    {
        return false;
    }
    sh( { QStringLiteral( "swapon" ), disk.loop->partitionNode( 2 ) }, &code );
    // Taken after swapon, so the later comparison shows what the job did and not what switching
    // swap on did.
    disk.swapHeader = headerOf( disk.loop->partitionNode( 2 ) );
    // With -p blkid probes the device itself and does not answer from its cache.
    disk.swapUuid = sh( { QStringLiteral( "blkid" ),
                          QStringLiteral( "-p" ),
                          QStringLiteral( "-s" ),
                          QStringLiteral( "UUID" ),
                          QStringLiteral( "-o" ),
                          QStringLiteral( "value" ),
                          disk.loop->partitionNode( 2 ) } )
                        .trimmed();
    // The code is that of swapon; the blkid call did not touch it.
    return code == 0 && !disk.swapUuid.isEmpty();
}

void
tst_ClearMountsJob::initTestCase()
{
    REQUIRE_TEST_RIG();
    int code = -1;
    // Without lvm2 the volume groups cannot be made. A skip in initTestCase() skips all test
    // functions.
    sh( { QStringLiteral( "lvm" ), QStringLiteral( "version" ) }, &code );
    if ( code != 0 )
    {
        QSKIP( "lvm2 is not installed" );
    }
    QVERIFY( prepare( m_a ) );
    QVERIFY( prepare( m_b ) );
    // From here on a job may change disk A only. testRefused() and testTempMounts() depend on disk
    // B being left out.
    TestRig::allowDevices( { m_a.loop->node() } );
}

void
tst_ClearMountsJob::cleanupTestCase()
{
    // Qt Test calls this even when initTestCase() skipped or failed, so the group name may be
    // empty and the loop pointer null; resetting a null pointer does nothing.
    for ( Disk* disk : { &m_a, &m_b } )
    {
        if ( !disk->vg.isEmpty() )
        {
            // The group lies on the third partition, so it has to be removed while the loop device
            // is still attached.
            sh( { QStringLiteral( "vgremove" ), QStringLiteral( "-f" ), disk->vg } );
        }
        disk->loop.reset();  // unmounts, turns swap off, detaches
    }
}

void
tst_ClearMountsJob::testClearMounts()
{
    // No partition table is set on this object, so the job cannot learn the partitions from it;
    // the device node is what leads to them.
    DiskDevice a( QStringLiteral( "a" ), m_a.loop->node(), 255, 63, 8, 512 );
    ClearMountsJob job( &a );
    QCOMPARE( job.prettyName(),
              QStringLiteral( "Clear mounts for partitioning operations on %1" ).arg( a.deviceNode() ) );
    const auto result = job.exec();
    QVERIFY( result );
    QCOMPARE( result.message(), QStringLiteral( "Cleared all mounts for %1" ).arg( a.deviceNode() ) );
    // Split into lines so that each message must match a whole line, while their order is left
    // open.
    const QStringList report = result.details().split( QLatin1Char( '\n' ) );
    QVERIFY2( report.contains( QStringLiteral( "Successfully unmounted %1." ).arg( m_a.mountPoint->path() ) ),
              qPrintable( result.details() ) );
    QVERIFY2( report.contains( QStringLiteral( "Successfully disabled swap %1." ).arg( m_a.loop->partitionNode( 2 ) ) ),
              qPrintable( result.details() ) );
    QVERIFY2( report.contains( QStringLiteral( "Successfully disabled volume group %1." ).arg( m_a.vg ) ),
              qPrintable( result.details() ) );
    QVERIFY2( !result.details().contains( m_b.vg ) && !result.details().contains( m_b.loop->node() ),
              qPrintable( result.details() ) );
    // Swap must be reported as disabled, not as cleared; the header comparison below checks the
    // same on the disk itself.
    QVERIFY( !result.details().contains( QStringLiteral( "cleared swap" ) ) );

    QVERIFY( !isMounted( m_a.mountPoint->path() ) );
    QVERIFY( !isSwapOn( m_a.loop->partitionNode( 2 ) ) );
    // Only switched off: the header (where a hibernation image is marked) is untouched.
    QCOMPARE( headerOf( m_a.loop->partitionNode( 2 ) ), m_a.swapHeader );

    // The other disk keeps everything.
    QVERIFY( isMounted( m_b.mountPoint->path() ) );
    QVERIFY( isSwapOn( m_b.loop->partitionNode( 2 ) ) );
    QCOMPARE( headerOf( m_b.loop->partitionNode( 2 ) ), m_b.swapHeader );
}

namespace
{
/// A disk with two ext4 partitions, the second mounted inside the first's mount point.
struct NestedDisk
{
    // Destroyed last, after the directory. The mounts must be gone before that, either through the
    // job or through a MountDirs guard, or the temporary directory would be removed with file
    // systems still mounted in it.
    LoopDevice loop { 32 };
    QTemporaryDir outer;
    QString inner;
    bool prepare()
    {
        int code = -1;
        sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), loop.node() }, &code, "label: gpt\n,10M\n,10M\n" );
        sh( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), loop.node() } );
        if ( code != 0 || !QFileInfo::exists( loop.partitionNode( 2 ) ) )
        {
            return false;
        }
        // Only the path is formed here. The directory is made after the first mount, because one
        // made earlier would be hidden beneath it.
        inner = outer.filePath( QStringLiteral( "inner" ) );
        for ( int n : { 1, 2 } )
        {
            sh( { QStringLiteral( "mkfs.ext4" ), QStringLiteral( "-qF" ), loop.partitionNode( n ) }, &code );
            if ( code != 0 )
            {
                return false;
            }
        }
        sh( { QStringLiteral( "mount" ), loop.partitionNode( 1 ), outer.path() }, &code );
        if ( code != 0 || !QDir().mkpath( inner ) )
        {
            return false;
        }
        sh( { QStringLiteral( "mount" ), loop.partitionNode( 2 ), inner }, &code );
        return code == 0;
    }
};

/// Puts a stand-in for @p program first on PATH while it lives.
struct StandIn
{
    QTemporaryDir dir;
    // Initialised before the constructor's body runs, so it holds the PATH from before the change.
    QByteArray savedPath = qgetenv( "PATH" );
    StandIn( const QString& program, const QByteArray& script )
    {
        QFile f( dir.filePath( program ) );
        f.open( QIODevice::WriteOnly );
        // Every call first appends its arguments as one line to the file "calls", then goes on
        // with the given script. The program's name is not logged.
        f.write( "#!/bin/sh\necho \"$*\" >> " + dir.filePath( QStringLiteral( "calls" ) ).toLocal8Bit() + "\n"
                 + script );
        f.close();
        f.setPermissions( QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner );
        qputenv( "PATH", dir.path().toLocal8Bit() + ':' + savedPath );
    }
    ~StandIn() { qputenv( "PATH", savedPath ); }
    // One entry for each call, arguments joined by blanks; "umount /mnt/x" gives "/mnt/x". Without
    // a call there is no file and the list is empty.
    QStringList calls()
    {
        QFile f( dir.filePath( QStringLiteral( "calls" ) ) );
        f.open( QIODevice::ReadOnly );
        return QString::fromLocal8Bit( f.readAll() ).split( QLatin1Char( '\n' ), Qt::SkipEmptyParts );
    }
};
}  // namespace

void
tst_ClearMountsJob::testNestedMounts()
{
    NestedDisk c;
    QVERIFY( c.prepare() );
    TestRig::allowDevices( { m_a.loop->node(), c.loop.node() } );
    DiskDevice device( QStringLiteral( "c" ), c.loop.node(), 255, 63, 8, 512 );
    const auto result = ClearMountsJob( &device ).exec();
    // Reset before the checks: a failing QVERIFY returns at once and would leave this disk allowed
    // for the tests that follow.
    TestRig::allowDevices( { m_a.loop->node() } );
    QVERIFY2( result, qPrintable( result.message() + QLatin1Char( '\n' ) + result.details() ) );
    // The inner mount goes first, then the outer one is no longer busy.
    QCOMPARE( result.details().split( QLatin1Char( '\n' ) ).mid( 0, 2 ),
              ( QStringList { QStringLiteral( "Successfully unmounted %1." ).arg( c.inner ),
                              QStringLiteral( "Successfully unmounted %1." ).arg( c.outer.path() ) } ) );
    QVERIFY( !isMounted( c.inner ) );
    QVERIFY( !isMounted( c.outer.path() ) );
    QVERIFY( isMounted( m_b.mountPoint->path() ) );
}

void
tst_ClearMountsJob::testFailureReported()
{
    NestedDisk c;
    QVERIFY( c.prepare() );
    // The mounts outlive the job here. The guard is declared after the disk, so it runs first and
    // unmounts before the directory and the loop device go.
    MountDirs guard { { c.inner, c.outer.path() } };
    // Both messages are required as well as silenced: Qt Test fails the function if an expected
    // one does not come.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "did not finish in time" ) ) );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "^WARNING: Could not clear" ) ) );
    {
        // Every unmount hangs until it is killed.
        StandIn umount( QStringLiteral( "umount" ), "exec sleep 600\n" );
        ClearMountsJob::setCommandTimeout( 1000 );
        TestRig::allowDevices( { m_a.loop->node(), c.loop.node() } );
        DiskDevice device( QStringLiteral( "c" ), c.loop.node(), 255, 63, 8, 512 );
        const auto result = ClearMountsJob( &device ).exec();
        TestRig::allowDevices( { m_a.loop->node() } );
        // Set back before the first check, which may leave the function early. The end of this
        // block also restores PATH, so the guard calls the real umount.
        ClearMountsJob::setCommandTimeout( 0 );

        QVERIFY( !result );
        QCOMPARE( result.message(), QStringLiteral( "Cannot clear mounts on %1." ).arg( c.loop.node() ) );
        QVERIFY2( result.details().contains(
                      QStringLiteral( "Something of %1 is still mounted on %2." ).arg( c.loop.node(), c.inner ) ),
                  qPrintable( result.details() ) );
        // Each command after a killed one still ran: both mount points, then both partitions.
        QCOMPARE( umount.calls(),
                  ( QStringList { c.inner, c.outer.path(), c.loop.partitionNode( 1 ), c.loop.partitionNode( 2 ) } ) );
    }
    QVERIFY( isMounted( c.inner ) );
}

void
tst_ClearMountsJob::testRefused()
{
    DiskDevice b( QStringLiteral( "b" ), m_b.loop->node(), 255, 63, 8, 512 );
    ClearMountsJob job( &b );
    // A plain string has to match the whole message, not a part of it as the regular expressions
    // above do.
    QTest::ignoreMessage(
        QtWarningMsg,
        qPrintable( QStringLiteral( "WARNING: Refusing to change %1 which is not in SELVANE_TEST_DEVICES" )
                        .arg( b.deviceNode() ) ) );
    const auto result = job.exec();
    QVERIFY( !result );
    QVERIFY( result.message().contains( b.deviceNode() ) );
    // The refusal must come before any change: the mount and the swap area from prepare() are both
    // still in use.
    QVERIFY( isMounted( m_b.mountPoint->path() ) );
    QVERIFY( isSwapOn( m_b.loop->partitionNode( 2 ) ) );
}

void
tst_ClearMountsJob::testResolve()
{
    // Each disk resolves to its own partitions only, whatever the names share (loop1, loop10).
    for ( const Disk* disk : { &m_a, &m_b } )
    {
        // The results are bare names without /dev/. For /dev/loop1 the disk is "loop1" and the
        // partitions are "loop1p1" to "loop1p3", in this order.
        const QString name = QFileInfo( disk->loop->node() ).fileName();
        const auto tree = ClearMountsJob::resolveDisk( disk->loop->node() );
        QCOMPARE( tree.disk, name );
        QStringList expected;
        for ( int n = 1; n <= 3; ++n )
        {
            expected << QFileInfo( disk->loop->partitionNode( n ) ).fileName();
        }
        QCOMPARE( tree.partitions, expected );
    }
}

void
tst_ClearMountsJob::testTempMounts()
{
    const QString stem
        = QStringLiteral( "/tmp/selvane-test%1-" ).arg( QRandomGenerator::global()->bounded( 100000000 ) );
    const QString tempA = stem + QStringLiteral( "a" );
    const QString tempB = stem + QStringLiteral( "b" );
    // Set up before anything is mounted, so a check that fails half-way still leaves no mounts or
    // directories behind.
    MountDirs guard { { tempA, tempB } };
    QVERIFY( QDir().mkpath( tempA ) && QDir().mkpath( tempB ) );
    int code = -1;
    sh( { QStringLiteral( "mount" ), m_a.loop->partitionNode( 1 ), tempA }, &code );
    QCOMPARE( code, 0 );
    sh( { QStringLiteral( "mount" ), m_b.loop->partitionNode( 1 ), tempB }, &code );
    QCOMPARE( code, 0 );

    // Under the allow-list only the allowed disk's temporary mounts go.
    ClearTempMountsJob job( QStringLiteral( "/proc/self/mounts" ) );
    const auto result = job.exec();
    QVERIFY( result );
    QCOMPARE( result.message(), QStringLiteral( "Cleared all temporary mounts." ) );
    // Compared as a whole, so a line about disk B or about any other mount would fail the test.
    QCOMPARE( result.details(), QStringLiteral( "Successfully unmounted %1." ).arg( tempA ) );
    QVERIFY( !isMounted( tempA ) );
    QVERIFY( isMounted( tempB ) );
}

void
tst_ClearMountsJob::testTempMountOrder()
{
    const QString stem
        = QStringLiteral( "/tmp/selvane-test%1-" ).arg( QRandomGenerator::global()->bounded( 100000000 ) );
    const QString first = stem + QStringLiteral( "a" );
    const QString second = stem + QStringLiteral( "b c" );  // a blank, written as \040 in the table
    MountDirs guard { { first, second } };
    QVERIFY( QDir().mkpath( first ) && QDir().mkpath( second ) );
    int code = -1;
    for ( const auto& dir : { first, second } )
    {
        sh( { QStringLiteral( "mount" ), m_a.loop->partitionNode( 1 ), dir }, &code );
        QCOMPARE( code, 0 );
    }

    // Pairs go in descending order of their device; other mount points stay.
    QTemporaryFile table;
    QVERIFY( table.open() );
    const QString node = m_a.loop->node();
    QString escaped = second;
    // Backslash and digits are four separate characters here, as in a real mount table. The job
    // has to turn them back into a blank, since the report is expected to show the plain path.
    escaped.replace( QLatin1Char( ' ' ), QStringLiteral( "\\040" ) );
    // With /dev/loop1 as the node, the first line names /dev/loop1 and the second /dev/loop1p1.
    // The longer name sorts higher, so the second directory is unmounted first although it is
    // listed later. /tmp/other must not appear in the report.
    table.write( QStringLiteral( "%1 %2 ext4 rw 0 0\n%1p1 %3 ext4 rw 0 0\n%1p1 /tmp/other ext4 rw 0 0\n" )
                     .arg( node, first, escaped )
                     .toLocal8Bit() );
    // Closing writes the buffered text out before the job opens the file by name; the file itself
    // stays until the object is destroyed.
    table.close();
    ClearTempMountsJob job( table.fileName() );
    const auto result = job.exec();
    QVERIFY( result );
    QCOMPARE( result.details(),
              QStringLiteral( "Successfully unmounted %1.\nSuccessfully unmounted %2." ).arg( second, first ) );
    QVERIFY( !isMounted( first ) );
}

void
tst_ClearMountsJob::testUnreadableMountTable()
{
    // A table that cannot be read must count as a failure, not as a table without temporary
    // mounts.
    ClearTempMountsJob job( QStringLiteral( "/nonexistent/mtab" ) );
    const auto result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "Cannot get list of temporary mounts." ) );
}

void
tst_ClearMountsJob::testRigRequired_data()
{
    QTest::addColumn< QString >( "rig" );  // "" unsets, "=" keeps
    QTest::addColumn< QString >( "bus" );  // "=" keeps
    QTest::addColumn< QString >( "reason" );  // "" when the tests may run

    // Both variables keep their values, so this row expects no reason to skip and shows that the
    // others fail because of what they change.
    QTest::newRow( "the rig" ) << "="
                               << "=" << QString();
    QTest::newRow( "the machine's bus" ) << "="
                                         << "unix:path=/run/dbus/system_bus_socket"
                                         << "is not inside the rig";
    QTest::newRow( "a bus elsewhere" ) << "="
                                       << "unix:path=/tmp"
                                       << "is not inside the rig";
    // An abstract socket has no place in the file system, so it cannot lie inside the rig's
    // directory, whatever its name looks like.
    QTest::newRow( "an abstract socket" ) << "="
                                          << "unix:abstract=/tmp/dbus-x"
                                          << "is not inside the rig";
    // D-Bus falls back to the machine's system bus when the variable is unset, so a missing
    // address has to be refused too.
    QTest::newRow( "no bus" ) << "=" << QString() << "is not inside the rig";
    QTest::newRow( "no rig" ) << QString() << "="
                              << "no rig marker";
    QTest::newRow( "a directory without the marker" ) << "/tmp"
                                                      << "="
                                                      << "no rig marker";
}

void
tst_ClearMountsJob::testRigRequired()
{
    QFETCH( QString, rig );
    QFETCH( QString, bus );
    QFETCH( QString, reason );
    const QByteArray savedRig = qgetenv( "SELVANE_TEST_RIG" );
    const QByteArray savedBus = qgetenv( "DBUS_SYSTEM_BUS_ADDRESS" );
    auto set = []( const char* name, const QString& value )
    {
        if ( value.isEmpty() )
        {
            qunsetenv( name );
        }
        else if ( value != QStringLiteral( "=" ) )
        {
            qputenv( name, value.toLocal8Bit() );
        }
    };
    set( "SELVANE_TEST_RIG", rig );
    set( "DBUS_SYSTEM_BUS_ADDRESS", bus );
    // The rows only work if the environment is read at each call. The answer is kept so that both
    // variables can be restored before a check may return early.
    const QString why = TestRig::skipReason();
    qputenv( "SELVANE_TEST_RIG", savedRig );
    qputenv( "DBUS_SYSTEM_BUS_ADDRESS", savedBus );
    if ( reason.isEmpty() )
    {
        QCOMPARE( why, QString() );
    }
    else
    {
        // The row gives only a part of the text, so the full reason may say more.
        QVERIFY2( why.contains( reason ), qPrintable( why ) );
    }
}

// The jobs run through exec() in the test's own thread and show no widgets, so no display is
// needed.
QTEST_GUILESS_MAIN( tst_ClearMountsJob )
#include "tst_clearmountsjob.moc"
