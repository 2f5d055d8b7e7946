/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "resizefsjob.h"

#include "core/kpmhelpers.h"
#include "tests/loopdevice.h"
#include "testsupport/jobfixture.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>
#include <QThread>

#include <kpmcore/core/device.h>

#include <memory>

using SelvaneTest::configurationMap;

/* Real growth: a loop disk with a small ext4 partition, grown through
 * kpmcore's sfdisk back-end and root helper on the test rig's private bus,
 * checked from outside with sfdisk and the ext4 tools.
 */
class tst_ResizeFSLoop : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void testGrow_data();
    void testGrow();
    void testRequiredWithoutRoom();
};

namespace
{
struct Geometry
{
    qint64 start = -1;
    qint64 size = -1;
};

/// Start and size of partition @p node in `sfdisk -d` of @p disk; the table's last-lba in @p lastLba.
Geometry
dumpedGeometry( const QString& disk, const QString& node, qint64* lastLba = nullptr )
{
    const QString dump = TestRig::run( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), disk } );
    Geometry g;
    static const QRegularExpression line( QStringLiteral( "^(\\S+)\\s*:\\s*start=\\s*(\\d+),\\s*size=\\s*(\\d+)" ),
                                          QRegularExpression::MultilineOption );
    auto it = line.globalMatch( dump );
    while ( it.hasNext() )
    {
        const auto m = it.next();
        if ( m.captured( 1 ) == node )
        {
            g.start = m.captured( 2 ).toLongLong();
            g.size = m.captured( 3 ).toLongLong();
        }
    }
    if ( lastLba )
    {
        const auto m = QRegularExpression( QStringLiteral( "^last-lba:\\s*(\\d+)" ),
                                           QRegularExpression::MultilineOption )
                           .match( dump );
        *lastLba = m.hasMatch() ? m.captured( 1 ).toLongLong() : -1;
    }
    return g;
}

bool
haveNodes( const LoopDevice& loop, const QList< int >& numbers )
{
    for ( int n : numbers )
    {
        if ( !QFileInfo::exists( loop.partitionNode( n ) ) )
        {
            return false;
        }
    }
    return true;
}

/// Writes @p table with sfdisk and waits for the partition nodes (registered by partx: there is no udev).
bool
partition( const LoopDevice& loop, const QByteArray& table, const QList< int >& numbers )
{
    int code = -1;
    TestRig::run( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), loop.node() }, &code, table );
    if ( code != 0 )
    {
        return false;
    }
    TestRig::run( { QStringLiteral( "partx" ), QStringLiteral( "-a" ), loop.node() } );
    for ( int i = 0; i < 50; ++i )
    {
        if ( haveNodes( loop, numbers ) )
        {
            return true;
        }
        QThread::msleep( 100 );
    }
    return false;
}

bool
makeExt4( const QString& node )
{
    int code = -1;
    TestRig::run( { QStringLiteral( "mkfs.ext4" ), QStringLiteral( "-q" ), QStringLiteral( "-F" ), node }, &code );
    return code == 0;
}

/// The file system's size in bytes, from dumpe2fs.
qint64
fsBytes( const QString& node )
{
    const QString header = TestRig::run( { QStringLiteral( "dumpe2fs" ), QStringLiteral( "-h" ), node } );
    const qint64 blocks = header.section( QStringLiteral( "Block count:" ), 1 )
                              .section( QLatin1Char( '\n' ), 0, 0 )
                              .trimmed()
                              .toLongLong();
    const qint64 blockSize = header.section( QStringLiteral( "Block size:" ), 1 )
                                 .section( QLatin1Char( '\n' ), 0, 0 )
                                 .trimmed()
                                 .toLongLong();
    return blocks * blockSize;
}
}  // namespace

void
tst_ResizeFSLoop::initTestCase()
{
    REQUIRE_TEST_RIG();
    QVERIFY( TestRig::initKpmcore() );
}

void
tst_ResizeFSLoop::testGrow_data()
{
    QTest::addColumn< QByteArray >( "table" );
    QTest::addColumn< int >( "number" );  // the partition to grow
    QTest::addColumn< QString >( "size" );
    QTest::addColumn< QString >( "limit" );  // "table": the last usable sector; "extended": the end of partition 1

    // 128 MiB disks: a 32 MiB ext4 partition at 1 MiB, free space after it.
    const QByteArray gpt = "label: gpt\nstart=2048, size=65536, type=linux\n";
    // A 64 MiB extended partition whose last logical partition has free space after it, inside and beyond.
    const QByteArray dos = "label: dos\nstart=2048, size=131072, type=5\nstart=4096, size=32768, type=83\n";
    QTest::newRow( "gpt 100%" ) << gpt << 1 << "100%"
                                << "table";
    QTest::newRow( "gpt 50%" ) << gpt << 1 << "50%"
                               << "table";
    QTest::newRow( "logical 100%" ) << dos << 5 << "100%"
                                    << "extended";
}

void
tst_ResizeFSLoop::testGrow()
{
    QFETCH( QByteArray, table );
    QFETCH( int, number );
    QFETCH( QString, size );
    QFETCH( QString, limit );

    LoopDevice loop( 128 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    TestRig::allowDevices( { loop.node() } );
    const QString node = loop.partitionNode( number );
    QVERIFY( partition( loop, table, { 1, number } ) );
    QVERIFY( makeExt4( node ) );

    qint64 lastLba = -1;
    const Geometry before = dumpedGeometry( loop.node(), node, &lastLba );
    QVERIFY( before.start > 0 );
    const qint64 lastBefore = before.start + before.size - 1;
    // An MBR table has no last-lba: its last usable sector is the disk's last.
    qint64 lastAvailable = lastLba > 0 ? lastLba : 128 * 2048 - 1;
    if ( limit == QStringLiteral( "extended" ) )
    {
        const Geometry extended = dumpedGeometry( loop.node(), loop.partitionNode( 1 ) );
        lastAvailable = extended.start + extended.size - 1;
        QVERIFY( lastAvailable < 128 * 2048 - 1 );
    }
    const qint64 free = lastAvailable - lastBefore;
    const qint64 expectedLast = size == QStringLiteral( "100%" ) ? lastAvailable : lastBefore + free / 2;

    ResizeFSJob job;
    job.setConfigurationMap(
        configurationMap( QStringLiteral( "dev: %1\nsize: \"%2\"\n" ).arg( node, size ).toUtf8() ) );

    // The limit as kpmcore's own scan of the disk gives it.
    {
        std::unique_ptr< Device > device( TestRig::scan( loop.node() ) );
        QVERIFY( device );
        QCOMPARE( job.findGrownEnd( job.findPartition( { device.get() } ) ), expectedLast );
    }
    const auto result = job.exec();
    if ( !result && !QFileInfo::exists( node ) )
    {
        // After the new geometry kpmcore has the kernel re-read the table; a kernel without a
        // parser for it (this one reads GPT, not MBR) forgets the partition before its file system grows.
        QSKIP( "the kernel dropped the partition when kpmcore had it re-read the table" );
    }
    QVERIFY2( result, qPrintable( result.message() + QLatin1Char( '\n' ) + result.details() ) );

    const Geometry after = dumpedGeometry( loop.node(), node );
    QCOMPARE( after.start, before.start );
    QCOMPARE( after.start + after.size - 1, expectedLast );

    // The file system fills the partition (to a whole block) and is sound.
    const qint64 partitionBytes = after.size * 512;
    const qint64 bytes = fsBytes( node );
    QVERIFY2( bytes <= partitionBytes && bytes > partitionBytes - 4096,
              qPrintable( QStringLiteral( "%1 of %2" ).arg( bytes ).arg( partitionBytes ) ) );
    int code = -1;
    const QString minimum = TestRig::run( { QStringLiteral( "resize2fs" ), QStringLiteral( "-P" ), node }, &code );
    QVERIFY2( code == 0 && minimum.contains( QStringLiteral( "Estimated minimum size" ) ), qPrintable( minimum ) );
    const QString fsck = TestRig::run( { QStringLiteral( "e2fsck" ), QStringLiteral( "-fn" ), node }, &code );
    QVERIFY2( code == 0, qPrintable( fsck ) );
}

void
tst_ResizeFSLoop::testRequiredWithoutRoom()
{
    LoopDevice loop( 64 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    TestRig::allowDevices( { loop.node() } );
    // The partition runs to the table's last usable sector, 34 sectors before the end of 64 MiB.
    QVERIFY( partition( loop, "label: gpt\nstart=2048, size=128991, type=linux\n", { 1 } ) );
    const QString node = loop.partitionNode( 1 );
    QVERIFY( makeExt4( node ) );
    const Geometry before = dumpedGeometry( loop.node(), node );

    for ( bool required : { false, true } )
    {
        ResizeFSJob job;
        job.setConfigurationMap(
            configurationMap( QStringLiteral( "dev: %1\nsize: 100%\nrequired: %2\n" )
                                  .arg( node, required ? QStringLiteral( "true" ) : QStringLiteral( "false" ) )
                                  .toUtf8() ) );
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "skipped as not-useful\\." ) ) );
        const auto result = job.exec();
        QCOMPARE( bool( result ), !required );
        if ( required )
        {
            QCOMPARE( result.details(), QStringLiteral( "The device %1 must be resized, but cannot" ).arg( node ) );
        }
    }
    const Geometry after = dumpedGeometry( loop.node(), node );
    QCOMPARE( after.size, before.size );
}

QTEST_GUILESS_MAIN( tst_ResizeFSLoop )

#include "tst_resizefsloop.moc"
