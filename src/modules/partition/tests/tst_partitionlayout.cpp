/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "memorydisk.h"

#include "core/kpmhelpers.h"
#include "core/mountpoint.h"
#include "core/partitioninfo.h"
#include "core/partitionlayout.h"

#include "globalstorage.h"
#include "jobqueue.h"

#include <kpmcore/fs/luks.h>

#include <QtTest>

#include <memory>

/// The configured layout laid out over sector ranges of an in-memory disk.
class tst_PartitionLayout : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void testExecute_data();
    void testExecute();
    void testAddEntryErrors_data();
    void testAddEntryErrors();
    void testMountPointValidator_data();
    void testMountPointValidator();
    void testMountPointTwice();
    void testFileSystems_data();
    void testFileSystems();
    void testEncryptedAndLabelled();

private:
    // Owned by the test object through its parent. PartitionLayout takes the default file system
    // from this queue's global storage.
    Selvane::JobQueue* m_queue = nullptr;
};

namespace
{
using Sizes = QList< qint64 >;

// One row entry of testExecute_data(), kept as plain C strings so that a whole list can be written
// in braces. An empty string means that no minimum or maximum is given.
struct Entry
{
    const char* mountPoint;
    const char* size;
    const char* min;
    const char* max;
};
}  // namespace

// QTest keeps column values by meta type, so the list needs this declaration before addColumn()
// and QFETCH can use it. The macro specialises a Qt template and therefore has to stand outside
// the anonymous namespace.
Q_DECLARE_METATYPE( QList< Entry > )

void
tst_PartitionLayout::initTestCase()
{
    m_queue = new Selvane::JobQueue( this );
    // The dummy back-end touches no disk.
    qputenv( "KPMCORE_BACKEND", "pmdummybackendplugin" );
    // The back-end variable must already be set here, as kpmcore chooses its back-end during this
    // call.
    QVERIFY( KPMHelpers::initKPMcore() );
}

// Sizes are in sectors of 512 bytes, and percentages refer to the whole range, not to what is
// left. First row: 20% of 1000000 is 200000, so "/" would end before sector 202048. The last
// boundary up to there is 98 * 2048 = 200704, which leaves 200704 - 2048 = 198656. "/home" gets
// the rest up to 1002047: 801344 sectors.
void
tst_PartitionLayout::testExecute_data()
{
    QTest::addColumn< QList< Entry > >( "entries" );
    QTest::addColumn< qint64 >( "first" );
    QTest::addColumn< qint64 >( "sectors" );
    QTest::addColumn< Sizes >( "expected" );
    QTest::addColumn< QStringList >( "warnings" );
    QTest::addColumn< QStringList >( "notices" );  // kind:mount point

    // Rows whose first entry addEntry() would refuse hold it unchecked, as a layout built whole does.
    // Each partition starts on a MiB (2048 sectors) boundary: a size that does
    // not end on one loses what lies past the last boundary, less than a MiB.
    QTest::newRow( "percentages of the whole range" )
        << QList< Entry > { { "/", "20%", "", "" }, { "/home", "100%", "", "" } } << qint64( 2048 ) << qint64( 1000000 )
        << Sizes { 198656, 801344 } << QStringList() << QStringList();
    // The range starts one sector past a boundary, so the first partition moves up to 4096. "/"
    // keeps its 198656 sectors and ends before 202752, and "/home" runs to the last sector,
    // 1002048, which makes 799297. The end of the range itself is not rounded.
    QTest::newRow( "unaligned range" ) << QList< Entry > { { "/", "20%", "", "" }, { "/home", "100%", "", "" } }
                                       << qint64( 2049 ) << qint64( 1000000 ) << Sizes { 198656, 799297 }
                                       << QStringList() << QStringList();
    // 15GiB is 31457280 sectors and fits into the range, so the minimum replaces the smaller size
    // of 10GiB without any warning.
    QTest::newRow( "minimum wins" ) << QList< Entry > { { "/", "10GiB", "15GiB", "" } } << qint64( 2048 )
                                    << qint64( 40000000 ) << Sizes { 31457280 } << QStringList() << QStringList();
    // With no maximum given, the space left acts as the maximum, which is why the warning speaks
    // of 1000000 sectors. The minimum wins over it at first, and the result is then cut to what is
    // there. The user is told through a "cut" notice.
    QTest::newRow( "minimum cut to what is left" )
        << QList< Entry > { { "/", "10GiB", "15GiB", "" } } << qint64( 2048 ) << qint64( 1000000 ) << Sizes { 1000000 }
        << QStringList { QStringLiteral(
               "WARNING: Partition / max size ( 1000000 sectors) is < min size ( 31457280 sectors), using min size" ) }
        << QStringList { QStringLiteral( "cut:/" ) };
    // Here the minimum does fit, so the configuration conflict gives a warning for the log but no
    // notice.
    QTest::newRow( "max below min uses min" )
        << QList< Entry > { { "/", "1GiB", "2GiB", "1GiB" } } << qint64( 2048 ) << qint64( 40000000 )
        << Sizes { 4194304 }
        << QStringList { QStringLiteral(
               "WARNING: Partition / max size ( 2097152 sectors) is < min size ( 4194304 sectors), using min size" ) }
        << QStringList();
    // "/" starts at 206848 and its 500000 sectors shrink to 499712, so "/home" starts at 706560.
    // It wants 900000 sectors and only 295488 are left, hence the notice. A size of "100%" that
    // gets less, as in the first row, is read as "the rest" and gives none.
    QTest::newRow( "no maximum takes what is left" )
        << QList< Entry > { { "/boot", "100MiB", "", "" }, { "/", "50%", "", "" }, { "/home", "90%", "", "" } }
        << qint64( 2048 ) << qint64( 1000000 ) << Sizes { 204800, 499712, 295488 } << QStringList()
        << QStringList { QStringLiteral( "cut:/home" ) };
    QTest::newRow( "percentages over 100" )
        << QList< Entry > { { "/", "60%", "", "" }, { "/home", "60%", "", "" } } << qint64( 2048 ) << qint64( 1000000 )
        << Sizes { 598016, 401984 } << QStringList() << QStringList { QStringLiteral( "cut:/home" ) };
    // The entry is dropped but the layout goes on: "/" still gets the full range, as the skipped
    // entry uses up no sectors.
    QTest::newRow( "invalid size skipped" )
        << QList< Entry > { { "/bad", "abc", "", "" }, { "/", "100%", "", "" } } << qint64( 2048 ) << qint64( 1000000 )
        << Sizes { 1000000 }
        << QStringList { QStringLiteral( "WARNING: Partition /bad size ( -1 sectors) is invalid, skipping..." ) }
        << QStringList { QStringLiteral( "unusable:/bad" ) };
    // Nothing is left for the second entry: a partition of no sectors is not made.
    QTest::newRow( "entry left with no sectors" )
        << QList< Entry > { { "/", "100%", "", "" }, { "/home", "10GiB", "", "" } } << qint64( 2048 )
        << qint64( 1000000 ) << Sizes { 1000000 }
        << QStringList { QStringLiteral( "WARNING: Partition /home gets no sectors, skipping..." ) }
        << QStringList { QStringLiteral( "nospace:/home" ) };
}

void
tst_PartitionLayout::testExecute()
{
    QFETCH( QList< Entry >, entries );
    QFETCH( qint64, first );
    QFETCH( qint64, sectors );
    QFETCH( Sizes, expected );
    QFETCH( QStringList, warnings );
    QFETCH( QStringList, notices );

    // 1 GiB is not enough for some rows: a disk large enough for each range.
    const qint64 cylinders = ( sectors + 4096 ) / ( 255 * 63 ) + 1;
    // A cylinder has 255 * 63 = 16065 sectors. For a range of 1000000 that gives 1004096 / 16065 +
    // 1 = 63 cylinders, or 1012095 sectors. The extra 4096 sectors cover the offset of the range
    // and the space the partition table needs at the end.
    auto disk = std::make_unique< DiskDevice >(
        QStringLiteral( "Memory disk" ), QStringLiteral( "/dev/sdz" ), 255, 63, cylinders, 512 );
    disk->setPartitionTable( new PartitionTable( PartitionTable::gpt, 34, disk->totalLogical() - 34 ) );

    PartitionLayout layout;
    for ( const auto& e : entries )
    {
        const QString mountPoint = QString::fromUtf8( e.mountPoint );
        const QString size = QString::fromUtf8( e.size );
        const QString min = QString::fromUtf8( e.min );
        const QString max = QString::fromUtf8( e.max );
        PartitionLayout::PartitionEntry entry( size, min, max );
        // The constructor used here takes only the three sizes, so the mount point and the file
        // system have to be filled in by hand.
        entry.entryMountPoint = mountPoint;
        entry.entryFsType = FileSystem::Ext4;
        // An entry that addEntry() would refuse, such as "abc" or a minimum above the maximum, can
        // enter only through the constructor that takes a ready entry. That replaces the whole
        // layout, so it works for the first entry alone.
        if ( &e == &entries.first() && !entry.isValid() )
        {
            layout = PartitionLayout( entry );
        }
        else
        {
            QVERIFY( layout.addEntry( mountPoint, size, min, max ) );
        }
    }
    for ( const auto& w : warnings )
    {
        // Announced before execute() runs. Each announced message must really come, otherwise Qt
        // Test fails the row, so this checks the warnings and does not merely silence them.
        QTest::ignoreMessage( QtWarningMsg, qPrintable( w ) );
    }

    PlanNotices got;
    const qint64 last = first + sectors - 1;
    const auto partitions = layout.execute(
        disk.get(), first, last, QString(), disk->partitionTable(), PartitionRole( PartitionRole::Primary ), &got );
    // The partitions are not in the table, so the caller has to delete them. Taking them over
    // right away also frees them when a check below fails and leaves the function early.
    std::vector< std::unique_ptr< Partition > > owned( partitions.begin(), partitions.end() );

    Sizes lengths;
    // Rounds up to the next boundary: 2048 stays 2048, and 2049 becomes (2049 + 2047) / 2048 *
    // 2048 = 4096.
    qint64 next = ( first + 2047 ) / 2048 * 2048;
    for ( auto* p : partitions )
    {
        // Each partition must start right behind the one before it. Together with the next check
        // this means that all but the last one end just before a boundary, with no gaps between
        // them.
        QCOMPARE( p->firstSector(), next );
        QCOMPARE( p->firstSector() % 2048, qint64( 0 ) );
        QVERIFY( PartitionInfo::format( p ) );
        QVERIFY( !PartitionInfo::mountPoint( p ).isEmpty() );
        lengths << p->length();
        next = p->lastSector() + 1;
    }
    QCOMPARE( lengths, expected );
    // Holds even when no partition was made, and otherwise says that the last one stays inside the
    // range.
    QVERIFY( next - 1 <= last );

    QStringList gotNotices;
    for ( const auto& n : got )
    {
        // A kind without a name here turns into "other", which no row expects, so an unplanned
        // notice fails the comparison below. That comparison also fixes the order of the notices.
        const char* kind = n.kind == PlanNotice::Kind::Cut ? "cut"
            : n.kind == PlanNotice::Kind::NoSpace          ? "nospace"
            : n.kind == PlanNotice::Kind::Unusable         ? "unusable"
                                                           : "other";
        gotNotices << QStringLiteral( "%1:%2" ).arg( QLatin1String( kind ), n.mountPoint );
        // The user reads the mount point in the notice.
        QVERIFY2( n.text().contains( n.mountPoint ), qPrintable( n.text() ) );
    }
    QCOMPARE( gotNotices, notices );
}

// testAddEntryErrors() adds each row with a minimum of 1GiB, which is where that number in the
// size message comes from. The mount points are refused although most could be cleaned up: the
// layout wants the plain spelling and does not repair it.
void
tst_PartitionLayout::testAddEntryErrors_data()
{
    QTest::addColumn< QString >( "mountPoint" );
    QTest::addColumn< QString >( "size" );
    QTest::addColumn< QString >( "error" );
    QTest::newRow( "no leading slash" ) << QStringLiteral( "home" ) << QStringLiteral( "10GiB" )
                                        << QStringLiteral( "Partition mount point home is invalid" );
    QTest::newRow( "empty mount point" ) << QStringLiteral( "" ) << QStringLiteral( "10GiB" )
                                         << QStringLiteral( "Partition mount point  is invalid" );
    QTest::newRow( "leaves the root" ) << QStringLiteral( "/../../etc" ) << QStringLiteral( "10GiB" )
                                       << QStringLiteral( "Partition mount point /../../etc is invalid" );
    QTest::newRow( "trailing slash" ) << QStringLiteral( "/home/" ) << QStringLiteral( "10GiB" )
                                      << QStringLiteral( "Partition mount point /home/ is invalid" );
    QTest::newRow( "doubled slash" ) << QStringLiteral( "//" ) << QStringLiteral( "10GiB" )
                                     << QStringLiteral( "Partition mount point // is invalid" );
    // Both values are wrong here, and the size is the one reported. This pins the order of the
    // checks.
    QTest::newRow( "bad size first" ) << QStringLiteral( "home" ) << QStringLiteral( "abc" )
                                      << QStringLiteral( "Partition size abc is invalid or 1GiB >" );
}

void
tst_PartitionLayout::testAddEntryErrors()
{
    QFETCH( QString, mountPoint );
    QFETCH( QString, size );
    QFETCH( QString, error );
    PartitionLayout layout;
    QTest::ignoreMessage( QtCriticalMsg, qPrintable( QStringLiteral( "ERROR: " ) + error ) );
    QVERIFY( !layout.addEntry( mountPoint, size, QStringLiteral( "1GiB" ) ) );
    // A refused entry must leave no trace, as a caller may go on adding others to the same layout.
    QVERIFY( layout.entries().isEmpty() );

    QTest::ignoreMessage( QtCriticalMsg, "ERROR: Partition size is invalid or has min size > max size" );
    // The overload for a ready entry makes the same check on the sizes: a minimum of 3GiB is above
    // the maximum of 1GiB. Its message is fixed and names no values.
    QVERIFY( !layout.addEntry( PartitionLayout::PartitionEntry(
        QStringLiteral( "2GiB" ), QStringLiteral( "3GiB" ), QStringLiteral( "1GiB" ) ) ) );
    QVERIFY( layout.entries().isEmpty() );
}

// A path is valid only if it is already in its normalised form, so "/home/" is invalid yet
// normalises to "/home". An empty "normalised" column stands for paths that cannot be normalised,
// among them those that climb above the root.
void
tst_PartitionLayout::testMountPointValidator_data()
{
    QTest::addColumn< QString >( "mountPoint" );
    QTest::addColumn< bool >( "valid" );
    QTest::addColumn< QString >( "normalised" );
    QTest::newRow( "root" ) << QStringLiteral( "/" ) << true << QStringLiteral( "/" );
    QTest::newRow( "one part" ) << QStringLiteral( "/home" ) << true << QStringLiteral( "/home" );
    QTest::newRow( "deeper" ) << QStringLiteral( "/boot/efi" ) << true << QStringLiteral( "/boot/efi" );
    // Dots are special only when they make up a whole path part, so a name that merely begins or
    // ends with them is kept.
    QTest::newRow( "dots inside a name" )
        << QStringLiteral( "/srv/..data." ) << true << QStringLiteral( "/srv/..data." );
    QTest::newRow( "empty" ) << QString() << false << QString();
    QTest::newRow( "relative" ) << QStringLiteral( "home" ) << false << QStringLiteral( "home" );
    QTest::newRow( "trailing slash" ) << QStringLiteral( "/home/" ) << false << QStringLiteral( "/home" );
    QTest::newRow( "doubled root" ) << QStringLiteral( "//" ) << false << QStringLiteral( "/" );
    QTest::newRow( "doubled inside" ) << QStringLiteral( "/srv//data" ) << false << QStringLiteral( "/srv/data" );
    QTest::newRow( "dot" ) << QStringLiteral( "/./home" ) << false << QStringLiteral( "/home" );
    // The ".." takes away the part before it and stays within the root, so there is a normalised
    // form. The next row climbs higher than it went down, and gets none instead of "/etc".
    QTest::newRow( "dot dot" ) << QStringLiteral( "/home/../etc" ) << false << QStringLiteral( "/etc" );
    QTest::newRow( "leaves the root" ) << QStringLiteral( "/../../etc" ) << false << QString();
    QTest::newRow( "only dot dot" ) << QStringLiteral( "/.." ) << false << QString();
}

void
tst_PartitionLayout::testMountPointValidator()
{
    QFETCH( QString, mountPoint );
    QFETCH( bool, valid );
    QFETCH( QString, normalised );
    QCOMPARE( MountPoint::isValid( mountPoint ), valid );
    // Rows with no normalised form have nothing to compare. For the others the raw spelling is
    // looked up in a list with the normalised one: "/srv//data" has to be found as "/srv/data".
    if ( !normalised.isEmpty() )
    {
        QCOMPARE( MountPoint::normalised( mountPoint ), normalised );
        // Two spellings of one directory are one mount point.
        QVERIFY( MountPoint::isTaken( mountPoint, { QStringLiteral( "/var" ), normalised } ) );
    }
    // None of the rows names "/var/x", and those without a normalised form must not match by
    // accident either. The line after it shows that an empty mount point is never taken, even when
    // the list holds an empty one.
    QVERIFY( !MountPoint::isTaken( mountPoint, { QStringLiteral( "/var/x" ) } ) );
    QVERIFY( !MountPoint::isTaken( QString(), { QString(), mountPoint } ) );
}

// The rule has to hold for every way of adding an entry, so each addEntry() overload is tried
// against a mount point that is already there.
void
tst_PartitionLayout::testMountPointTwice()
{
    PartitionLayout layout;
    QVERIFY( layout.addEntry( QStringLiteral( "/" ), QStringLiteral( "50%" ) ) );
    QVERIFY( layout.addEntry( QStringLiteral( "HOME" ),
                              QStringLiteral( "/home" ),
                              QStringLiteral( "ext4" ),
                              QStringLiteral( "10GiB" ),
                              {},
                              {} ) );

    QTest::ignoreMessage( QtCriticalMsg, "ERROR: Partition mount point / is already in the layout" );
    QVERIFY( !layout.addEntry( QStringLiteral( "/" ), QStringLiteral( "10%" ) ) );
    // A different label and file system do not make it a different entry: the mount point alone
    // decides.
    QTest::ignoreMessage( QtCriticalMsg, "ERROR: Partition mount point /home is already in the layout" );
    QVERIFY( !layout.addEntry(
        QString(), QStringLiteral( "/home" ), QStringLiteral( "xfs" ), QStringLiteral( "10GiB" ), {}, {} ) );
    PartitionLayout::PartitionEntry whole( QStringLiteral( "1GiB" ), {}, {} );
    whole.entryMountPoint = QStringLiteral( "/" );
    QTest::ignoreMessage( QtCriticalMsg, "ERROR: Partition mount point / is already in the layout" );
    QVERIFY( !layout.addEntry( whole ) );
    // Three refusals later the layout still has just the two entries from the start.
    QCOMPARE( layout.entries().count(), 2 );

    // An entry without a mount point may come more than once.
    PartitionLayout::PartitionEntry unmounted( QStringLiteral( "1GiB" ), {}, {} );
    QVERIFY( layout.addEntry( unmounted ) );
    QVERIFY( layout.addEntry( unmounted ) );
    QCOMPARE( layout.entries().count(), 4 );
}

// The name of the entry is tried first, then the configured default, then ext4. An unknown name
// counts as none at each step, and case does not matter. An invalid "defaultFs" stands for a
// default that is not configured at all.
void
tst_PartitionLayout::testFileSystems_data()
{
    QTest::addColumn< QVariant >( "defaultFs" );
    QTest::addColumn< QString >( "fs" );
    QTest::addColumn< int >( "type" );
    QTest::newRow( "xfs in capitals" ) << QVariant() << QStringLiteral( "XFS" ) << int( FileSystem::Xfs );
    QTest::newRow( "unknown gives ext4" ) << QVariant() << QStringLiteral( "nosuchfs" ) << int( FileSystem::Ext4 );
    QTest::newRow( "none gives configured default" )
        << QVariant( QStringLiteral( "btrfs" ) ) << QStringLiteral( "" ) << int( FileSystem::Btrfs );
    QTest::newRow( "unknown gives configured default" )
        << QVariant( QStringLiteral( "btrfs" ) ) << QStringLiteral( "nosuchfs" ) << int( FileSystem::Btrfs );
    QTest::newRow( "bad default gives ext4" )
        << QVariant( QStringLiteral( "nosuchfs" ) ) << QStringLiteral( "" ) << int( FileSystem::Ext4 );
}

void
tst_PartitionLayout::testFileSystems()
{
    QFETCH( QVariant, defaultFs );
    QFETCH( QString, fs );
    auto* gs = m_queue->globalStorage();
    if ( defaultFs.isValid() )
    {
        gs->insert( QStringLiteral( "defaultFileSystemType" ), defaultFs );
    }
    else
    {
        // The storage outlives the row, so a default from an earlier row has to be removed and not
        // just left unset.
        gs->remove( QStringLiteral( "defaultFileSystemType" ) );
    }
    PartitionLayout layout;
    QVERIFY( layout.addEntry( QString(), QStringLiteral( "/" ), fs, QStringLiteral( "100%" ), QString(), QString() ) );
    // The file system is already decided when the entry is added, with no execute() in between.
    // The default must therefore be in the storage before addEntry() is called.
    QTEST( int( layout.entries().first().entryFsType ), "type" );
    // Leaves no default behind for later layouts. testEncryptedAndLabelled() adds "/home" without
    // a file system and counts on ext4.
    gs->remove( QStringLiteral( "defaultFileSystemType" ) );
}

void
tst_PartitionLayout::testEncryptedAndLabelled()
{
    auto disk = makeMemoryDisk( PartitionTable::msdos );
    PartitionLayout layout;
    QVERIFY( layout.addEntry( QStringLiteral( "ROOT" ),
                              QStringLiteral( "/" ),
                              QStringLiteral( "ext4" ),
                              QStringLiteral( "50%" ),
                              QString(),
                              QString() ) );
    QVERIFY( layout.addEntry( QStringLiteral( "/home" ), QStringLiteral( "100%" ) ) );

    // The same layout is run twice, first without a passphrase and then with one. This works
    // because execute() neither uses up the layout nor puts its partitions into the table.
    for ( const QString& passphrase : { QString(), QStringLiteral( "secret" ) } )
    {
        const auto partitions = layout.execute(
            disk.get(), 2048, 1002047, passphrase, disk->partitionTable(), PartitionRole( PartitionRole::Logical ) );
        std::vector< std::unique_ptr< Partition > > owned( partitions.begin(), partitions.end() );
        QCOMPARE( partitions.count(), 2 );
        // The label is read from the partition's own file system in both rounds, so with a
        // passphrase it has to sit on the LUKS container. The second entry was added without a
        // label and must not inherit the first one's.
        QCOMPARE( partitions.at( 0 )->fileSystem().label(), QStringLiteral( "ROOT" ) );
        QVERIFY( partitions.at( 1 )->fileSystem().label().isEmpty() );
        for ( auto* p : partitions )
        {
            QVERIFY( p->roles().has( PartitionRole::Logical ) );
            // The role passed in is kept, and a passphrase adds the Luks role to it. Role and file
            // system object must agree, which is why the cast below is tested against the same
            // condition.
            QCOMPARE( p->roles().has( PartitionRole::Luks ), !passphrase.isEmpty() );
            auto* luks = dynamic_cast< FS::luks* >( &p->fileSystem() );
            QCOMPARE( bool( luks ), !passphrase.isEmpty() );
            if ( luks )
            {
                // The configured file system moves inside the container. For "/home" this is the
                // ext4 fallback, since its entry names none.
                QCOMPARE( luks->innerFS()->type(), FileSystem::Ext4 );
            }
        }
        QCOMPARE( PartitionInfo::mountPoint( partitions.at( 1 ) ), QStringLiteral( "/home" ) );
    }
}

// Runs on a QCoreApplication, so the tests need no display.
QTEST_GUILESS_MAIN( tst_PartitionLayout )
#include "tst_partitionlayout.moc"
