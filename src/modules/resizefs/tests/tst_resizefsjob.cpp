/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "resizefsjob.h"

#include "core/kpmhelpers.h"
#include "tests/memorydisk.h"
#include "testsupport/jobfixture.h"

#include <QPluginLoader>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using SelvaneTest::configurationMap;

/* The search and the growth limits, on kpmcore's in-memory disks (1 GiB,
 * 512-byte sectors) and its dummy back-end: no real disk is ever scanned.
 */
class tst_ResizeFSJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testFactory();
    // Qt Test runs the slots in the order they are declared, and this one needs a process in which
    // KPMcore has not started yet. It must stay ahead of testNotFound(), which loads the dummy
    // back-end successfully; testFactory() only loads the job's plugin.
    void testNoBackend();

    void testConfiguration_data();
    void testConfiguration();
    void testInvalid();
    void testNotFound();
    void testFindPartition();
    void testGrownEnd_data();
    void testGrownEnd();
    void testLogical_data();
    void testLogical();
};

namespace
{
// One MiB is 2048 sectors, so 101 * MiB - 1 is sector 206847, the last sector of a 100 MiB
// partition that starts at 1 MiB.
constexpr qint64 MiB = 1024 * 1024 / 512;  // in sectors

// Configures the job through setConfigurationMap(), the same entry point the module system uses.
// Mistakes in the YAML are logged during this call, so a test that expects such a message has to
// register it with ignoreMessage() before calling makeJob().
std::unique_ptr< ResizeFSJob >
makeJob( const QByteArray& yaml )
{
    auto job = std::make_unique< ResizeFSJob >();
    job->setConfigurationMap( configurationMap( yaml ) );
    return job;
}
}  // namespace

// Loads the built plugin from disk, so the exported factory is tested as well as the job class.
void
tst_ResizeFSJob::testFactory()
{
    QPluginLoader loader( QStringLiteral( SELVANE_PLUGIN_FILE ) );
    // The cast gives null both when the library does not load and when its root object is no
    // PluginFactory; the loader's error string then tells why loading failed.
    auto* factory = qobject_cast< Selvane::PluginFactory* >( loader.instance() );
    QVERIFY2( factory, qPrintable( loader.errorString() ) );
    std::unique_ptr< Selvane::CppJob > job( factory->create< Selvane::CppJob >() );
    QVERIFY( job );
    // The job is held as a plain CppJob, so its meta-object is asked for the name of the real
    // class.
    QCOMPARE( job->metaObject()->className(), "ResizeFSJob" );
}

// The configuration is valid, so exec() gets past its own checks and fails at starting KPMcore.
// The result must carry that error and not "Resize Failed", although /dev/sdz1 is not looked up
// successfully either.
void
tst_ResizeFSJob::testNoBackend()
{
    // Before any back-end is loaded in this process.
    qputenv( "KPMCORE_BACKEND", "pmselvanenosuchbackendplugin" );
    auto job = makeJob( "dev: /dev/sdz1\nsize: 100%\n" );
    // An expected message that never arrives fails the test, so these two lines also check that
    // both warnings are logged.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Failed to load backend plugin" ) ) );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Could not load KPMCore backend\\." ) ) );
    const auto result = job->exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "KPMCore not Available" ) );
    QCOMPARE( result.details(), QStringLiteral( "Selvane cannot start KPMCore for the file-system resize job." ) );
}

// The columns after "valid" are checked for the rejected rows too: a bad size makes the job
// invalid but does not clear the names that were read.
void
tst_ResizeFSJob::testConfiguration_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< bool >( "valid" );
    QTest::addColumn< QString >( "fs" );
    QTest::addColumn< QString >( "dev" );
    QTest::addColumn< bool >( "required" );

    QTest::newRow( "fs" ) << QByteArray( "fs: /\nsize: 100%\nrequired: true\n" ) << true << "/"
                          << "" << true;
    QTest::newRow( "dev" ) << QByteArray( "dev: /dev/sda2\nsize: 2GiB\natleast: 10%\n" ) << true << ""
                           << "/dev/sda2" << false;
    QTest::newRow( "no size" ) << QByteArray( "fs: /\n" ) << false << "/"
                               << "" << false;
    // A percentage above 100 is refused, not clamped, which leaves the job without a usable size.
    QTest::newRow( "bad size" ) << QByteArray( "fs: /\nsize: 120%\n" ) << false << "/"
                                << "" << false;
    QTest::newRow( "negative size" ) << QByteArray( "fs: /\nsize: -4GiB\n" ) << false << "/"
                                     << "" << false;
    // The job stays valid because isValid() looks at the names and at "size" only; a bad "atleast"
    // is reported as a warning and not as a critical message.
    QTest::newRow( "nonsense atleast" ) << QByteArray( "fs: /\nsize: 100%\natleast: lots\n" ) << true << "/"
                                        << "" << false;
}

void
tst_ResizeFSJob::testConfiguration()
{
    QFETCH( QByteArray, yaml );
    // The percent row logs a debug message of its own, in addition to the critical one that it
    // shares with the other rows without a usable size.
    if ( yaml.contains( "120%" ) )
    {
        QTest::ignoreMessage( QtDebugMsg, QRegularExpression( QStringLiteral( "Percent value" ) ) );
    }
    // Each mistake is named with its key as the module loads, before any job runs.
    QFETCH( bool, valid );
    if ( !valid )
    {
        QTest::ignoreMessage( QtCriticalMsg,
                              QRegularExpression( QStringLiteral( "key size is not a partition size" ) ) );
    }
    if ( yaml.contains( "lots" ) )
    {
        QTest::ignoreMessage( QtWarningMsg,
                              QRegularExpression( QStringLiteral( "key atleast is not a partition size.*lots" ) ) );
    }
    auto job = makeJob( yaml );
    QCOMPARE( job->isValid(), valid );
    QTEST( job->fsName(), "fs" );
    QTEST( job->deviceName(), "dev" );
    QTEST( job->isRequired(), "required" );
}

// Covers both halves of isValid(): the first configuration names no partition, the second gives no
// size. Each logs one of the two messages registered before the loop, and both end in the same
// error from exec().
void
tst_ResizeFSJob::testInvalid()
{
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "No fs or dev configured for resize\\." ) ) );
    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "key size is not a partition size" ) ) );
    for ( const QByteArray& yaml : { QByteArray( "size: 100%\nrequired: true\n" ), QByteArray( "fs: /\n" ) } )
    {
        auto job = makeJob( yaml );
        // The first configuration does say "required: true", but without a partition to apply it
        // to the flag stays false.
        QVERIFY( !job->isRequired() );
        const auto result = job->exec();
        QVERIFY( !result );
        QCOMPARE( result.message(), QStringLiteral( "Invalid configuration" ) );
    }
}

// Needs a working back-end, because exec() reports a missing partition only after KPMcore has
// started.
void
tst_ResizeFSJob::testNotFound()
{
    qputenv( "KPMCORE_BACKEND", "pmdummybackendplugin" );
    QVERIFY( KPMHelpers::initKPMcore() );
    auto byDev = makeJob( "dev: /dev/selvane-nonexistent1\nsize: 100%\n" );
    auto result = byDev->exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "Resize Failed" ) );
    QCOMPARE( result.details(),
              QStringLiteral(
                  "The device /dev/selvane-nonexistent1 could not be found in this system, and cannot be resized." ) );

    // With both names configured and neither found, the message speaks of the file system, so the
    // mount point takes precedence in the error text.
    auto byFs = makeJob( "fs: /selvane/never/mounted\ndev: /dev/selvane-nonexistent1\nsize: 100%\n" );
    result = byFs->exec();
    QCOMPARE( result.details(),
              QStringLiteral(
                  "The filesystem /selvane/never/mounted could not be found in this system, and cannot be resized." ) );
}

// Two disks are searched, one GPT with a primary partition and one MBR with a logical partition
// inside an extended one. The search therefore has to go on to the second disk and down into the
// children of a partition.
void
tst_ResizeFSJob::testFindPartition()
{
    auto a = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sdy" ) );
    auto b = makeMemoryDisk( PartitionTable::msdos, QStringLiteral( "/dev/sdz" ) );
    addPartition(
        *a, a->partitionTable(), PartitionRole::Primary, FileSystem::Ext4, 2048, 4095, QStringLiteral( "/dev/sdy1" ) );
    auto* extended = addPartition( *b,
                                   b->partitionTable(),
                                   PartitionRole::Extended,
                                   FileSystem::Extended,
                                   2048,
                                   100000,
                                   QStringLiteral( "/dev/sdz1" ) );
    // The parent is the extended partition and not the table, so a search through the table's
    // direct children alone would miss it.
    auto* logical = addPartition(
        *b, extended, PartitionRole::Logical, FileSystem::Ext4, 4096, 8191, QStringLiteral( "/dev/sdz5" ) );
    // The null entry comes first on purpose: the search must step over it and still reach the real
    // disks.
    const QList< Device* > devices { nullptr, a.get(), b.get() };

    auto job = makeJob( "dev: /dev/sdz5\nsize: 100%\n" );
    const auto found = job->findPartition( devices );
    QCOMPARE( found.first, b.get() );
    QCOMPARE( found.second, logical );
    // Either the mount point or the device node matches; the first match in scan order wins.
    logical->setMountPoint( QStringLiteral( "/srv" ) );
    // "fs" matches the logical partition on the second disk and "dev" the primary one on the
    // first. The first disk is scanned earlier, so /dev/sdy1 is found even though a mount point is
    // configured.
    auto byFs = makeJob( "fs: /srv\ndev: /dev/sdy1\nsize: 100%\n" );
    QCOMPARE( byFs->findPartition( devices ).second, a->partitionTable()->children().first() );
    auto onlyFs = makeJob( "fs: /srv\nsize: 100%\n" );
    QCOMPARE( onlyFs->findPartition( devices ).second, logical );
    // Device nodes are compared with case, so SDZ5 does not match sdz5 and the result holds null
    // pointers.
    auto none = makeJob( "dev: /dev/SDZ5\nsize: 100%\n" );
    QCOMPARE( none->findPartition( devices ).second, nullptr );
}

void
tst_ResizeFSJob::testGrownEnd_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< qint64 >( "last" );  // of the partition to grow, which starts at 1 MiB
    QTest::addColumn< qint64 >( "nextFirst" );  // a partition after it; 0 for none
    QTest::addColumn< qint64 >( "nextLast" );
    QTest::addColumn< QString >( "expected" );  // "lastUsable", "-N" for lastUsable - N, or a sector

    // This is sector 2088416. testGrownEnd() compares it with what the table itself reports, so a
    // change in the disk's layout shows up there and not as a wrong growth limit.
    const qint64 lastUsable = 2088450 - 34;
    QTest::newRow( "100% to the last usable sector" )
        << QByteArray( "size: 100%\n" ) << 101 * MiB - 1 << qint64( 0 ) << qint64( 0 ) << "lastUsable";
    // The free space is 2088416 - 206847 = 1881569 sectors. Half of it, rounded down, is 940784,
    // so the new end is 1147631.
    QTest::newRow( "50% of the free space" )
        << QByteArray( "size: 50%\n" ) << 101 * MiB - 1 << qint64( 0 ) << qint64( 0 )
        << QString::number( 101 * MiB - 1 + ( lastUsable - ( 101 * MiB - 1 ) ) / 2 );
    // 200 MiB are 409600 sectors, fewer than the 1881569 free ones, so the amount is added in full
    // and the end becomes 616447.
    QTest::newRow( "an amount below the free space" ) << QByteArray( "size: 200MiB\n" ) << 101 * MiB - 1 << qint64( 0 )
                                                      << qint64( 0 ) << QString::number( 101 * MiB - 1 + 409600 );
    // 2 GiB are 4194304 sectors, more than the whole disk has, so the growth is cut to the free
    // space.
    QTest::newRow( "an amount above the free space" )
        << QByteArray( "size: 2GiB\n" ) << 101 * MiB - 1 << qint64( 0 ) << qint64( 0 ) << "lastUsable";
    // Growing would gain all 50000 free sectors, yet that does not count as 10%. The percentage in
    // "atleast" is thus not taken of the free space, where any full growth would pass.
    QTest::newRow( "not at least 10%" ) << QByteArray( "size: 100%\natleast: 10%\n" ) << lastUsable - 50000
                                        << qint64( 0 ) << qint64( 0 ) << "0";
    // The same 50000 sectors are enough here, since 10 MiB are 20480 sectors.
    QTest::newRow( "at least an amount" ) << QByteArray( "size: 100%\natleast: 10MiB\n" ) << lastUsable - 50000
                                          << qint64( 0 ) << qint64( 0 ) << "lastUsable";
    // The next partition starts at sector 206848, right after the last one, so nothing can be
    // gained and the answer is 0, not -1.
    QTest::newRow( "directly followed" ) << QByteArray( "size: 100%\n" ) << 101 * MiB - 1 << 101 * MiB << 201 * MiB - 1
                                         << "0";
    // The neighbour starts at sector 616448, and the growth ends one sector before it, at 616447,
    // far below the table's last usable sector.
    QTest::newRow( "free space, then a partition" ) << QByteArray( "size: 100%\n" ) << 101 * MiB - 1 << 301 * MiB
                                                    << 401 * MiB - 1 << QString::number( 301 * MiB - 1 );
    // First and last are swapped: the neighbour claims to start at 821247 and to end at 616448.
    // The growth has to stop below the lower of the two, at 616447, so that it enters no sector
    // the entry may cover.
    QTest::newRow( "corrupt partition after it" ) << QByteArray( "size: 100%\n" ) << 101 * MiB - 1 << 401 * MiB - 1
                                                  << 301 * MiB << QString::number( 301 * MiB - 1 );
    QTest::newRow( "full disk" ) << QByteArray( "size: 100%\n" ) << lastUsable << qint64( 0 ) << qint64( 0 ) << "0";
}

// Builds the disk of the row and asks findGrownEnd() directly, without exec(), so no partition is
// resized.
void
tst_ResizeFSJob::testGrownEnd()
{
    QFETCH( QByteArray, yaml );
    QFETCH( qint64, last );
    QFETCH( qint64, nextFirst );
    QFETCH( qint64, nextLast );
    QFETCH( QString, expected );

    auto disk = makeMemoryDisk( PartitionTable::gpt );
    const qint64 lastUsable = disk->partitionTable()->lastUsable();
    QCOMPARE( lastUsable, qint64( 2088450 - 34 ) );
    // Without a path the partition counts as planned, which kpmcore always lets grow: its
    // file-system tools cannot be probed here without the root helper.
    Partition* p = addPartition(
        *disk, disk->partitionTable(), PartitionRole::Primary, FileSystem::Ext4, MiB, last, QString() );
    if ( nextFirst > 0 )
    {
        addPartition( *disk,
                      disk->partitionTable(),
                      PartitionRole::Primary,
                      FileSystem::Ext4,
                      nextFirst,
                      nextLast,
                      QStringLiteral( "/dev/sdz2" ) );
    }
    // Fills the gaps with kpmcore's entries for unallocated space, as on a scanned disk. It has to
    // come after the last addPartition(), or an entry would cover space that is in use.
    disk->partitionTable()->updateUnallocated( *disk );

    // True for the corrupt row only; rows without a neighbour have 0 in both columns.
    if ( nextFirst > nextLast )
    {
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Corrupt partition has end" ) ) );
    }
    auto job = makeJob( "dev: /dev/sdz1\n" + yaml );
    // The pair is passed in by hand because the partition has no path, so findPartition() could
    // not match it to the configured /dev/sdz1.
    const qint64 end = job->findGrownEnd( qMakePair( static_cast< Device* >( disk.get() ), p ) );
    QCOMPARE( end, expected == QStringLiteral( "lastUsable" ) ? lastUsable : expected.toLongLong() );
}

void
tst_ResizeFSJob::testLogical_data()
{
    QTest::addColumn< bool >( "lastLogical" );
    QTest::newRow( "last logical: up to the extended partition's end" ) << true;
    QTest::newRow( "up to the next logical" ) << false;
}

// The extended partition ends at 401 MiB on a 1 GiB disk, so there is free space behind it. A
// logical partition that grew to the end of the table would go past sector 821247, the end of its
// parent.
void
tst_ResizeFSJob::testLogical()
{
    QFETCH( bool, lastLogical );
    auto disk = makeMemoryDisk( PartitionTable::msdos );
    auto* extended = addPartition( *disk,
                                   disk->partitionTable(),
                                   PartitionRole::Extended,
                                   FileSystem::Extended,
                                   MiB,
                                   401 * MiB - 1,
                                   QStringLiteral( "/dev/sdz1" ) );
    // The logical partition begins 1 MiB after its parent, because an MBR table keeps a record
    // describing each logical partition inside the extended one, ahead of its data.
    Partition* p = addPartition(
        *disk, extended, PartitionRole::Logical, FileSystem::Ext4, 2 * MiB, 101 * MiB - 1, QString() );
    if ( !lastLogical )
    {
        addPartition( *disk,
                      extended,
                      PartitionRole::Logical,
                      FileSystem::Ext4,
                      201 * MiB,
                      301 * MiB - 1,
                      QStringLiteral( "/dev/sdz6" ) );
    }
    disk->partitionTable()->updateUnallocated( *disk );

    auto job = makeJob( "dev: /dev/sdz5\nsize: 100%\n" );
    const qint64 end = job->findGrownEnd( qMakePair( static_cast< Device* >( disk.get() ), p ) );
    QCOMPARE( end, lastLogical ? 401 * MiB - 1 : 201 * MiB - 1 );
}

QTEST_GUILESS_MAIN( tst_ResizeFSJob )

#include "tst_resizefsjob.moc"
