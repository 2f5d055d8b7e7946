/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionpagefixture.h"
#include "partitionviewstep.h"

#include "core/devicemodel.h"
#include "core/kpmhelpers.h"
#include "core/partitioncoremodule.h"
#include "core/partitioninfo.h"
#include "core/partitionmodel.h"
#include "core/partutils.h"
#include "gui/choicepage.h"
#include "gui/partitionpage.h"
#include "gui/partitionsplitterwidget.h"
#include "gui/replacewidget.h"

#include "branding.h"
#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/system.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>

#include <QComboBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTreeView>
#include <QtTest>

using namespace PageFixture;

/** @brief The choice page and its replace widget on a disk with a history.
 *
 * The disk (see makeRealisticDisk) holds an EFI system partition, another
 * Linux that the fake os-prober reports, a data partition and free space.
 * What the page offers, what the replace widget says of each partition,
 * and replace and alongside carried out on the disk through the job queue.
 */
class tst_PartitionPages : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test runs init() before and cleanup() after each test function, and for those with a
    // _data function around each of its rows. Global storage, EFI override and disk thus start
    // afresh per row.
    void init();
    void cleanup();

    void testChoicesOffered_data();
    void testChoicesOffered();
    void testReplaceVerdict_data();
    void testReplaceVerdict();
    void testReplaceJobs();
    void testAlongsideJobs();
    void testLeaveTwice_data();
    void testLeaveTwice();
    void testUndoAcrossDisks();
    void testVolumeGroupRow();
    void testHoldsExactDisk();
    void testScreenshots();

private:
    /// A fresh disk with a history, allowed, and os-prober reporting its second partition.
    bool freshDisk();
    /// The step over that disk, configured, scanned and activated.
    PartitionViewStep* activeStep( double requiredGiB = 0.2 );

    // Usable once initTestCase() has made the queue, which owns this storage.
    Selvane::GlobalStorage* gs() const { return m_queue->globalStorage(); }

    // Made once and parented to the test object, so it and its global storage last through all the
    // tests; init() empties the storage in between.
    Selvane::JobQueue* m_queue = nullptr;
    // Set by freshDisk() and released by cleanup(). It is null in a test that does not call
    // freshDisk(), such as testVolumeGroupRow().
    std::unique_ptr< LoopDevice > m_disk;
    // Refers to a partition of m_disk by name, so cleanup() takes it away before the disk.
    std::unique_ptr< FakeOsprober > m_osprober;
};

// The splitter's handle, where the test drags it from.
class PartitionSplitterWidgetTester
{
public:
    // In the splitter's own coordinates, which is what the mouse events in testLeaveTwice() need.
    static int handleX( const PartitionSplitterWidget& w ) { return w.m_resizeHandleX; }
};

namespace
{
// A move as the window system delivers it, with the buttons held.
void
moveMouse( QWidget* widget, const QPoint& pos, Qt::MouseButtons buttons = Qt::NoButton )
{
    // A move is caused by no button, so that argument stays NoButton; a drag is told from a hover
    // by the buttons held. sendEvent() delivers at once, so the widget has reacted on return and
    // the event can live on the stack.
    QMouseEvent event( QEvent::MouseMove, pos, widget->mapToGlobal( pos ), Qt::NoButton, buttons, Qt::NoModifier );
    QCoreApplication::sendEvent( widget, &event );
}

/// What the summary lists: every job's description, in order.
QStringList
descriptions( const Selvane::JobList& jobs )
{
    QStringList list;
    for ( const auto& job : jobs )
    {
        list << job->prettyDescription();
    }
    return list;
}

/// Picks the partition at @p node in the replace widget's tree, as a click does.
bool
pickForReplace( ChoicePage* page, const QString& node )
{
    // The tree is found by its object name, so renaming it in the widget makes this return false.
    auto* tree = page->replaceWidget()->findChild< QTreeView* >( QStringLiteral( "partitionTreeView" ) );
    if ( !tree || !tree->model() )
    {
        return false;
    }
    // Searches below the top level too, so a logical partition would be found. The limit of one
    // hit means the count is 0 or 1.
    const auto found = tree->model()->match( tree->model()->index( 0, 0 ),
                                             PartitionModel::PartitionPathRole,
                                             node,
                                             1,
                                             Qt::MatchExactly | Qt::MatchRecursive );
    if ( found.count() != 1 )
    {
        return false;
    }
    // Changing the current index is enough for the replace widget to judge the partition and
    // update Next; no mouse event is needed.
    tree->setCurrentIndex( found.first() );
    return true;
}

/// The disk selector's row of @p node (-1 when none).
int
rowOf( PartitionCoreModule* core, const QString& node )
{
    for ( int row = 0; row < core->deviceModel()->rowCount(); ++row )
    {
        Device* d = core->deviceModel()->deviceForIndex( core->deviceModel()->index( row ) );
        // The whole node is compared, as /dev/sda is also the beginning of /dev/sdaa.
        if ( d && d->deviceNode() == node )
        {
            return row;
        }
    }
    return -1;
}

/// Every partition, on any disk, that is to be mounted at @p mountPoint.
QStringList
mountedAt( PartitionCoreModule* core, const QString& mountPoint )
{
    QStringList list;
    // Looks at planned mount points on all disks of the core, not at what the running system has
    // mounted.
    for ( Partition* p : KPMHelpers::findPartitions( core->devices(),
                                                     [ &mountPoint ]( Partition* p )
                                                     { return PartitionInfo::mountPoint( p ) == mountPoint; } ) )
    {
        // devicePath() is the node of the disk, not of the partition, so callers compare with
        // node(). Two such partitions on one disk would list it twice, which an exact comparison
        // then catches.
        list << p->devicePath();
    }
    return list;
}
}  // namespace

void
tst_PartitionPages::initTestCase()
{
    REQUIRE_TEST_RIG();
    // The queue, the system object and the branding are parented to the test object and so outlive
    // each step made by a test.
    m_queue = new Selvane::JobQueue( this );
    new SelvaneUtils::System( false, this );
    QVERIFY( TestRig::initKpmcore() );
    // The product names that the page's texts carry.
    new Selvane::Branding( QStringLiteral( SELVANE_SOURCE_DIR "/data/branding/default/branding.desc" ), this );
    // testReplaceVerdict() matches one of these names literally, "Selvane Linux 2026.1 LTS", so a
    // new version in branding.desc has to be followed there.
    QVERIFY( Selvane::Branding::instance() );
}

void
tst_PartitionPages::init()
{
    // The storage is shared by all tests. A "partitions" list left by an earlier one could satisfy
    // the search for the root device in testReplaceJobs().
    clearGlobalStorage();
    // Fixes the firmware type, so that results do not depend on how the machine running the tests
    // was booted. A test that wants EFI overrides this before it makes its step.
    PartUtils::overrideEfiSystem( false );
}

void
tst_PartitionPages::cleanup()
{
    // With nullopt no answer is forced any more. Qt Test calls cleanup() after a failed test too,
    // so nothing is carried over to the next one.
    PartUtils::overrideEfiSystem( std::nullopt );
    m_osprober.reset();
    m_disk.reset();
}

bool
tst_PartitionPages::freshDisk()
{
    // Has to hold the 3584 MiB partition of the other system besides the EFI and data partitions,
    // and still leave free space.
    m_disk = std::make_unique< LoopDevice >( 6144 );
    if ( !m_disk->isValid() || !makeRealisticDisk( *m_disk ) )
    {
        return false;
    }
    // Has to happen before activeStep() scans. testUndoAcrossDisks() calls it again, naming both
    // its disks, before it makes the step.
    TestRig::allowDevices( { m_disk->node() } );
    // The entry has os-prober's own format: partition, long name, short name and type, separated
    // by colons. The long name, "other linux", is what the choice page shows.
    m_osprober = std::make_unique< FakeOsprober >(
        QStringList { m_disk->partitionNode( 2 ) + QStringLiteral( ":other linux:Other:linux" ) } );
    return true;
}

PartitionViewStep*
tst_PartitionPages::activeStep( double requiredGiB )
{
    PartitionViewStep* step = loadStep();
    // A null step ends the test here before it is configured. Offering "none" as the sole swap
    // choice keeps swap partitions out of the plans that the tests count.
    if ( !step
         || !configureAndWait( step,
                               { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) },
                                 { QStringLiteral( "requiredStorage" ), requiredGiB },
                                 { QStringLiteral( "userSwapChoices" ), QStringList { QStringLiteral( "none" ) } } } ) )
    {
        // Deleting a null pointer does nothing, so both ways of failing can share this line.
        delete step;
        return nullptr;
    }
    // The configuration has been waited for, scan included, so the pages find the disks when they
    // are activated.
    step->onActivate();
    // The choice page follows the requirement through the global storage's queued signal.
    QCoreApplication::processEvents();
    // Ownership passes to the caller. The tests hold it in a local unique_ptr, which destroys the
    // step before cleanup() takes the disk away.
    return step;
}

void
tst_PartitionPages::testChoicesOffered_data()
{
    QTest::addColumn< double >( "required" );
    QTest::addColumn< bool >( "replace" );
    QTest::addColumn< bool >( "alongside" );
    QTest::newRow( "small system" ) << 0.2 << true << true;
    // 64 GiB is more than the whole disk, so no partition could be replaced or shrunk to fit it.
    QTest::newRow( "system larger than any partition" ) << 64.0 << false << false;
}

void
tst_PartitionPages::testChoicesOffered()
{
    QFETCH( double, required );
    QFETCH( bool, replace );
    QFETCH( bool, alongside );
    QVERIFY( freshDisk() );
    std::unique_ptr< PartitionViewStep > step( activeStep( required ) );
    QVERIFY( step );
    ChoicePage* page = step->choicePage();
    // Retried for a while, since the offer may follow the requirement a little after activation.
    // Once this one has settled, the others are compared directly.
    QTRY_COMPARE( page->isChoiceOffered( ChoicePage::Replace ), replace );
    QCOMPARE( page->isChoiceOffered( ChoicePage::Alongside ), alongside );
    // Erasing and manual partitioning are expected in both rows: the larger requirement takes away
    // replace and alongside, not these.
    QVERIFY( page->isChoiceOffered( ChoicePage::Erase ) );
    QVERIFY( page->isChoiceOffered( ChoicePage::Manual ) );
    auto* message = page->findChild< QLabel* >( QStringLiteral( "messageLabel" ) );
    QVERIFY( message );
    QVERIFY2( message->text().contains( QStringLiteral( "other linux" ) ), qPrintable( message->text() ) );

    // Alongside picks a shrinkable partition only.
    if ( alongside )
    {
        // The other system's partition is the only one with room: it is picked at once.
        page->setChoice( ChoicePage::Alongside );
        QVERIFY( step->isNextEnabled() );
        QVERIFY( !page->selectAlongsidePartition( m_disk->partitionNode( 1 ) ) );
        QVERIFY( !page->selectAlongsidePartition( m_disk->partitionNode( 3 ) ) );
        QVERIFY( page->selectAlongsidePartition( m_disk->partitionNode( 2 ) ) );
        QVERIFY( step->isNextEnabled() );
        // The second partition's size in bytes, 3758096384, which is too much for a 32-bit int,
        // hence the LL. The splitter must share out exactly this much between the old system and
        // the new one.
        const qint64 before = 3584LL * 1024 * 1024;
        QCOMPARE( page->splitter()->splitPartitionSize() + page->splitter()->newPartitionSize(), before );
    }
}

void
tst_PartitionPages::testReplaceVerdict_data()
{
    QTest::addColumn< bool >( "efi" );
    QTest::addColumn< int >( "number" );  // 0: the free space
    // A regular expression, so literal parentheses in the texts are escaped.
    QTest::addColumn< QString >( "pattern" );
    QTest::addColumn< bool >( "next" );
    // Plain text in which %1 becomes the node of the EFI system partition. Empty means that the
    // boot label must stay hidden.
    QTest::addColumn< QString >( "boot" );

    // The requirement is activeStep()'s default of 0.2 GiB, which is where the figure in the text
    // comes from.
    QTest::newRow( "esp too small" ) << false << 1
                                     << "The partition .*p1 is too small for Selvane Linux 2026.1 LTS. Please select a "
                                        "partition with capacity at least 0.2 GiB"
                                     << false << "";
    QTest::newRow( "other system" ) << false << 2
                                    << "<strong>Other linux system partition \\(ext4\\)</strong>.*will be installed on"
                                    << true << "";
    QTest::newRow( "data" ) << false << 3 << "<strong>Data partition \\(ext4\\)</strong>" << true << "";
    // Replace needs an existing partition, so free space can be picked in the tree but leaves Next
    // disabled.
    QTest::newRow( "free space" ) << false << 0 << "cannot be installed on empty space" << false << "";
    // The one row with EFI on: the same data partition as above, but now the page must also name
    // the EFI system partition it will use.
    QTest::newRow( "efi, one esp" ) << true << 3 << "Data partition" << true
                                    << "The EFI system partition at %1 will be used";
}

void
tst_PartitionPages::testReplaceVerdict()
{
    QFETCH( bool, efi );
    QFETCH( int, number );
    QFETCH( QString, pattern );
    QFETCH( bool, next );
    QFETCH( QString, boot );
    // Replaces the value set by init(), before the step exists, so that scanning and the choice
    // page both see it.
    PartUtils::overrideEfiSystem( efi );
    QVERIFY( freshDisk() );
    std::unique_ptr< PartitionViewStep > step( activeStep() );
    QVERIFY( step );
    ChoicePage* page = step->choicePage();
    page->setChoice( ChoicePage::Replace );
    QCOMPARE( page->currentChoice(), ChoicePage::Replace );
    ReplaceWidget* replace = page->replaceWidget();
    auto* tree = replace->findChild< QTreeView* >( QStringLiteral( "partitionTreeView" ) );
    auto* status = replace->findChild< QLabel* >( QStringLiteral( "selectedStatusLabel" ) );
    auto* bootStatus = replace->findChild< QLabel* >( QStringLiteral( "bootStatusLabel" ) );
    QVERIFY( tree && status && bootStatus );

    // Free space has no partition node to search for, so number 0 looks it up by its role. With
    // several gaps on the disk the first one is taken.
    const QModelIndexList found = number ? tree->model()->match( tree->model()->index( 0, 0 ),
                                                                 PartitionModel::PartitionPathRole,
                                                                 m_disk->partitionNode( number ),
                                                                 1,
                                                                 Qt::MatchExactly | Qt::MatchRecursive )
                                         : tree->model()->match( tree->model()->index( 0, 0 ),
                                                                 PartitionModel::IsFreeSpaceRole,
                                                                 true,
                                                                 1,
                                                                 Qt::MatchExactly | Qt::MatchRecursive );
    QCOMPARE( found.count(), 1 );
    // Made after the choice and before the pick, so it counts the signals of the pick alone.
    QSignalSpy nextSpy( replace, &ReplaceWidget::nextStatusChanged );
    tree->setCurrentIndex( found.first() );
    QVERIFY2( status->text().contains( QRegularExpression( pattern ) ), qPrintable( status->text() ) );
    QCOMPARE( replace->isNextEnabled(), next );
    // Next started disabled: only a change is signalled, once.
    QCOMPARE( nextSpy.count(), next ? 1 : 0 );
    // The step has to pass on the state of the replace widget, since the window's Next button
    // follows the step.
    QCOMPARE( step->isNextEnabled(), next );
    // The pages are never shown in this test, so isVisible() would be false for each label.
    // isVisibleTo() tells whether the label would appear if the replace widget did.
    QCOMPARE( bootStatus->isVisibleTo( replace ), !boot.isEmpty() );
    if ( !boot.isEmpty() )
    {
        QVERIFY2( bootStatus->text().contains( boot.arg( m_disk->partitionNode( 1 ) ) ),
                  qPrintable( bootStatus->text() ) );
    }
}

void
tst_PartitionPages::testReplaceJobs()
{
    QVERIFY( freshDisk() );
    // Taken before anything runs. A file system gets a new UUID when it is made, so comparing
    // later tells a kept one from a new one.
    const QString otherUuid = blkid( QStringLiteral( "UUID" ), m_disk->partitionNode( 2 ) );
    const QString dataUuid = blkid( QStringLiteral( "UUID" ), m_disk->partitionNode( 3 ) );
    const QStringList rowsBefore = sfdiskRows( m_disk->node() );
    QCOMPARE( rowsBefore.count(), 3 );
    std::unique_ptr< PartitionViewStep > step( activeStep() );
    QVERIFY( step );
    ChoicePage* page = step->choicePage();
    page->setChoice( ChoicePage::Replace );
    auto* tree = page->replaceWidget()->findChild< QTreeView* >( QStringLiteral( "partitionTreeView" ) );
    const auto found = tree->model()->match( tree->model()->index( 0, 0 ),
                                             PartitionModel::PartitionPathRole,
                                             m_disk->partitionNode( 3 ),
                                             1,
                                             Qt::MatchExactly | Qt::MatchRecursive );
    QCOMPARE( found.count(), 1 );
    tree->setCurrentIndex( found.first() );
    QVERIFY( step->isNextEnabled() );
    // Replace needs no further page, so the step is finished once a partition is picked.
    QVERIFY( step->isAtEnd() );
    // Leaving the step completes the plan, so jobs() is read after it, in the order the window
    // uses.
    step->onLeave();

    QVERIFY( runThroughQueue( step->jobs() ) );
    const QStringList rows = sfdiskRows( m_disk->node() );
    // Still three rows: the data partition gave way to the new one instead of the new one being
    // added.
    QCOMPARE( rows.count(), 3 );
    // The other partitions keep their place and content; the third is new.
    QCOMPARE( rows.at( 0 ), rowsBefore.at( 0 ) );
    QCOMPARE( rows.at( 1 ), rowsBefore.at( 1 ) );
    QCOMPARE( blkid( QStringLiteral( "UUID" ), m_disk->partitionNode( 2 ) ), otherUuid );
    const QString newUuid = blkid( QStringLiteral( "UUID" ), m_disk->partitionNode( 3 ) );
    // Not empty shows that the partition was formatted, and different shows that it is not the old
    // data file system.
    QVERIFY( !newUuid.isEmpty() && newUuid != dataUuid );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), m_disk->partitionNode( 3 ) ), QStringLiteral( "ext4" ) );

    QString rootDevice;
    // The "partitions" list is what the step hands on through the global storage. The entry
    // mounted at "/" must name the partition that now exists on the disk.
    for ( const auto& v : gs()->value( QStringLiteral( "partitions" ) ).toList() )
    {
        if ( v.toMap().value( QStringLiteral( "mountPoint" ) ).toString() == QStringLiteral( "/" ) )
        {
            rootDevice = v.toMap().value( QStringLiteral( "device" ) ).toString();
        }
    }
    QCOMPARE( rootDevice, m_disk->partitionNode( 3 ) );
}

void
tst_PartitionPages::testAlongsideJobs()
{
    QVERIFY( freshDisk() );
    const QString otherUuid = blkid( QStringLiteral( "UUID" ), m_disk->partitionNode( 2 ) );
    std::unique_ptr< PartitionViewStep > step( activeStep() );
    QVERIFY( step );
    ChoicePage* page = step->choicePage();
    page->setChoice( ChoicePage::Alongside );
    QVERIFY( page->selectAlongsidePartition( m_disk->partitionNode( 2 ) ) );
    // Read before leaving: this is the size the user was shown for the old system, and the result
    // on disk is held against it.
    const qint64 kept = page->splitter()->splitPartitionSize();
    QVERIFY( kept > 0 && page->splitter()->newPartitionSize() > 0 );
    step->onLeave();

    QVERIFY( runThroughQueue( step->jobs() ) );
    const QStringList rows = sfdiskRows( m_disk->node() );
    // The three partitions from before and the new one in the space that was freed.
    QCOMPARE( rows.count(), 4 );
    // The other system is smaller, on the same start, with its file system intact.
    const QRegularExpression size( QStringLiteral( "size=\\s*(\\d+)" ) );
    // sfdisk pads its numbers with blanks and counts sectors of 512 bytes, so a size of 4194304
    // becomes 2147483648 bytes, or 2 GiB.
    const qint64 shrunk = size.match( rows.at( 1 ) ).captured( 1 ).toLongLong() * 512;
    QVERIFY( shrunk < 3584LL * 1024 * 1024 );
    // The partition may end up to 1 MiB away from the size shown, which leaves room for alignment.
    QVERIFY( qAbs( shrunk - kept ) <= 1024 * 1024 );
    // The same UUID means that the file system was resized and not made again.
    QCOMPARE( blkid( QStringLiteral( "UUID" ), m_disk->partitionNode( 2 ) ), otherUuid );
    int code = -1;
    // -f forces the check even when the file system is marked clean, and -n answers no to all
    // repairs, so nothing is changed. Exit code 0 means no errors; starting at -1 keeps an unset
    // code from passing.
    sh( { QStringLiteral( "e2fsck" ), QStringLiteral( "-f" ), QStringLiteral( "-n" ), m_disk->partitionNode( 2 ) },
        &code );
    QCOMPARE( code, 0 );

    QString rootDevice;
    for ( const auto& v : gs()->value( QStringLiteral( "partitions" ) ).toList() )
    {
        if ( v.toMap().value( QStringLiteral( "mountPoint" ) ).toString() == QStringLiteral( "/" ) )
        {
            rootDevice = v.toMap().value( QStringLiteral( "device" ) ).toString();
        }
    }
    QVERIFY( !rootDevice.isEmpty() );
    // The node of the new partition is not assumed, just that it is neither the old system nor the
    // data partition.
    QVERIFY( rootDevice != m_disk->partitionNode( 2 ) && rootDevice != m_disk->partitionNode( 3 ) );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), rootDevice ), QStringLiteral( "ext4" ) );
}

void
tst_PartitionPages::testLeaveTwice_data()
{
    QTest::addColumn< int >( "choice" );
    QTest::addColumn< int >( "first" );  // the partition picked for replace
    QTest::addColumn< int >( "second" );  // the one picked after going back, 0: none
    QTest::addColumn< bool >( "drag" );  // the alongside divider moved by the mouse
    // A second pick of 0 means that nothing changes between the two departures, so the two job
    // lists have to be equal.
    QTest::newRow( "replace, same partition" ) << int( ChoicePage::Replace ) << 3 << 0 << false;
    QTest::newRow( "replace, another partition" ) << int( ChoicePage::Replace ) << 3 << 2 << false;
    QTest::newRow( "erase" ) << int( ChoicePage::Erase ) << 0 << 0 << false;
    QTest::newRow( "alongside" ) << int( ChoicePage::Alongside ) << 0 << 0 << false;
    // The moved divider is the user's own input, which going back and on again must not reset to
    // the proposed split.
    QTest::newRow( "alongside, divider moved" ) << int( ChoicePage::Alongside ) << 0 << 0 << true;
}

void
tst_PartitionPages::testLeaveTwice()
{
    QFETCH( int, choice );
    QFETCH( int, first );
    QFETCH( int, second );
    QFETCH( bool, drag );
    QVERIFY( freshDisk() );
    std::unique_ptr< PartitionViewStep > step( activeStep() );
    QVERIFY( step );
    ChoicePage* page = step->choicePage();
    page->setChoice( ChoicePage::InstallChoice( choice ) );
    if ( first )
    {
        QVERIFY( pickForReplace( page, m_disk->partitionNode( first ) ) );
    }
    if ( drag )
    {
        // The divider has a position on screen only when the page is laid out and painted, so this
        // row shows the window.
        QWidget* stack = step->widget();
        stack->resize( 800, 600 );
        stack->show();
        QVERIFY( QTest::qWaitForWindowExposed( stack ) );
        PartitionSplitterWidget* splitter = page->splitter();
        // repaint() paints before it returns, so the handle is read in its place for the present
        // size.
        splitter->repaint();
        const qint64 before = splitter->splitPartitionSize();
        const int handle = PartitionSplitterWidgetTester::handleX( *splitter );
        const QPoint at( handle, splitter->height() / 2 );
        // A tenth of the width to the left, so at 600 pixels the handle moves by 60. The old
        // system lies on the left side, which is why it must come out smaller.
        const QPoint to( handle - splitter->width() / 10, splitter->height() / 2 );
        // The pointer first moves onto the handle with no button held, as it would on screen, and
        // the press follows at the same spot.
        moveMouse( splitter, at );
        QTest::mousePress( splitter, Qt::LeftButton, Qt::NoModifier, at );
        moveMouse( splitter, to, Qt::LeftButton );
        QTest::mouseRelease( splitter, Qt::LeftButton, Qt::NoModifier, to );
        QVERIFY2( splitter->splitPartitionSize() < before,
                  qPrintable( QStringLiteral( "%1 %2" ).arg( splitter->splitPartitionSize() ).arg( before ) ) );
    }
    QVERIFY( step->isNextEnabled() );
    step->onLeave();
    // The list from the first departure is the yardstick for the second.
    const QStringList once = descriptions( step->jobs() );
    // Clearing, the plan, the hand-over.
    QVERIFY2( once.count() > 3, qPrintable( once.join( QLatin1Char( '\n' ) ) ) );
    if ( first )
    {
        QVERIFY( once.contains(
            QStringLiteral( "Delete partition <strong>%1</strong>." ).arg( m_disk->partitionNode( first ) ) ) );
    }

    // Back, as the window does, maybe another pick, and on again.
    step->onActivate();
    if ( second )
    {
        QVERIFY( pickForReplace( page, m_disk->partitionNode( second ) ) );
    }
    QVERIFY( step->isNextEnabled() );
    step->onLeave();
    const QStringList twice = descriptions( step->jobs() );
    // Going back and on must build the same plan again. If the first one were not undone, its jobs
    // would be there twice or be worked out from an already changed disk.
    if ( !second )
    {
        QCOMPARE( twice, once );
        return;
    }
    // Another partition is replaced, but the plan has the same shape, so the number of jobs stays.
    QCOMPARE( twice.count(), once.count() );
    QVERIFY2( twice.contains(
                  QStringLiteral( "Delete partition <strong>%1</strong>." ).arg( m_disk->partitionNode( second ) ) ),
              qPrintable( twice.join( QLatin1Char( '\n' ) ) ) );
    // The first pick must be fully undone, or the data partition would be deleted along with the
    // other system.
    QVERIFY( !twice.contains(
        QStringLiteral( "Delete partition <strong>%1</strong>." ).arg( m_disk->partitionNode( first ) ) ) );
    // One new partition in all; a second would be left over from the first departure.
    QCOMPARE( twice.filter( QStringLiteral( "Create new" ) ).count(), 1 );
}

void
tst_PartitionPages::testUndoAcrossDisks()
{
    // Disk A has no EFI system partition of its own: replacing on it mounts B's.
    PartUtils::overrideEfiSystem( true );
    QVERIFY( freshDisk() );
    // Declared before the step, so the step is destroyed first and holds no device whose loop disk
    // has gone.
    LoopDevice a( 2048 );
    QVERIFY( a.isValid() );
    int code = -1;
    // The script on standard input makes a GPT with one 1 GiB Linux partition and no EFI system
    // partition.
    sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), a.node() },
        &code,
        "label: gpt\nstart=2048, size=1GiB, type=linux\n" );
    QCOMPARE( code, 0 );
    // Tells the kernel about the new table, so that the partition's node exists when mkfs.ext4
    // opens it.
    sh( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), a.node() } );
    sh( { QStringLiteral( "mkfs.ext4" ), QStringLiteral( "-q" ), QStringLiteral( "-F" ), a.partitionNode( 1 ) },
        &code );
    QCOMPARE( code, 0 );
    // Given again with both disks, as freshDisk() named just its own.
    TestRig::allowDevices( { a.node(), m_disk->node() } );
    std::unique_ptr< PartitionViewStep > step( activeStep() );
    QVERIFY( step );
    PartitionCoreModule* core = step->core();
    ChoicePage* page = step->choicePage();
    const int rowA = rowOf( core, a.node() );
    QVERIFY( rowA >= 0 );
    // The choice applies to the disk selected here, so A has to be chosen before Replace.
    page->deviceSelector()->setCurrentIndex( rowA );

    page->setChoice( ChoicePage::Replace );
    QVERIFY( pickForReplace( page, a.partitionNode( 1 ) ) );
    QVERIFY( step->isNextEnabled() );
    step->onLeave();
    // The planned mount is on B although A is being replaced, so this plan touches two disks.
    QCOMPARE( mountedAt( core, QStringLiteral( "/boot/efi" ) ), QStringList { m_disk->node() } );

    // Back, and erase A instead: B's partition is no longer mounted.
    step->onActivate();
    QCOMPARE( mountedAt( core, QStringLiteral( "/boot/efi" ) ), QStringList() );
    Device* diskB = core->deviceModel()->deviceForIndex( core->deviceModel()->index( rowOf( core, m_disk->node() ) ) );
    // Undoing A's plan has to reach B as well: the mount point is gone and B has no pending
    // change.
    QVERIFY( diskB && !core->isDirty( diskB ) );
    page->setChoice( ChoicePage::Erase );
    // Erasing in EFI mode gives A an EFI system partition of its own, so B's is not needed any
    // more.
    QCOMPARE( mountedAt( core, QStringLiteral( "/boot/efi" ) ), QStringList { a.node() } );
    step->onLeave();
    const QStringList jobs = descriptions( step->jobs() );
    // The jobs name the disks they work on. One that names B would mean that something of the
    // first plan is still carried out there.
    QVERIFY2( jobs.filter( m_disk->node() ).isEmpty(), qPrintable( jobs.join( QLatin1Char( '\n' ) ) ) );
}

void
tst_PartitionPages::testVolumeGroupRow()
{
    LoopDevice disk( 96 );
    QVERIFY( disk.isValid() );
    int code = -1;
    // A 32 MiB Linux partition, and an LVM partition without a size, which takes the rest of the
    // disk.
    sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), disk.node() },
        &code,
        "label: gpt\nstart=2048, size=32MiB, type=linux\ntype=lvm\n" );
    QCOMPARE( code, 0 );
    sh( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), disk.node() } );
    sh( { QStringLiteral( "mkfs.ext4" ), QStringLiteral( "-q" ), QStringLiteral( "-F" ), disk.partitionNode( 1 ) },
        &code );
    QCOMPARE( code, 0 );
    // The process number keeps the group's name apart from that of another run on the same
    // machine.
    const QString vgName = QStringLiteral( "selvanepages%1" ).arg( QCoreApplication::applicationPid() );
    sh( { QStringLiteral( "pvcreate" ), QStringLiteral( "-q" ), QStringLiteral( "-y" ), disk.partitionNode( 2 ) },
        &code );
    QCOMPARE( code, 0 );
    sh( { QStringLiteral( "vgcreate" ), QStringLiteral( "-q" ), vgName, disk.partitionNode( 2 ) }, &code );
    QCOMPARE( code, 0 );
    // Set up as soon as the group exists, so a check that fails further down still removes it.
    // Locals are destroyed in reverse order: first the step, then the group, then the loop disk
    // under it.
    auto removeGroup = qScopeGuard( [ & ]() { TestRig::removeVolumeGroup( vgName, { disk.partitionNode( 2 ) } ); } );
    TestRig::allowDevices( { disk.node() } );
    // Reports no systems, so the page does not depend on what a real os-prober would find on the
    // machine.
    FakeOsprober nothing( {} );

    // 0.01 GiB is about 10 MiB; the default of 0.2 GiB would be more than this whole disk.
    std::unique_ptr< PartitionViewStep > step( activeStep( 0.01 ) );
    QVERIFY( step );
    PartitionCoreModule* core = step->core();
    ChoicePage* page = step->choicePage();
    int groupRow = -1;
    for ( int row = 0; row < core->deviceModel()->rowCount(); ++row )
    {
        Device* d = core->deviceModel()->deviceForIndex( core->deviceModel()->index( row ) );
        // Looked up by type, since the group's place in the list is not fixed.
        if ( d && d->type() == Device::Type::LVM_Device )
        {
            groupRow = row;
        }
    }
    QVERIFY2( groupRow >= 0, "the volume group was not scanned" );

    page->deviceSelector()->setCurrentIndex( rowOf( core, disk.node() ) );
    QVERIFY( page->isChoiceOffered( ChoicePage::Erase ) );
    page->setChoice( ChoicePage::Erase );
    // Erase is planned as soon as it is chosen, not when the step is left. This makes sure there
    // is something for the change of row to undo.
    QVERIFY( core->isDirty() );
    // On the group's row only manual partitioning is left, and the erase went with the disk.
    page->deviceSelector()->setCurrentIndex( groupRow );
    QVERIFY( !page->isChoiceOffered( ChoicePage::Erase ) );
    QVERIFY( !page->isChoiceOffered( ChoicePage::Replace ) );
    QVERIFY( !page->isChoiceOffered( ChoicePage::Alongside ) );
    QVERIFY( page->isChoiceOffered( ChoicePage::Manual ) );
    QCOMPARE( page->currentChoice(), ChoicePage::NoChoice );
    QVERIFY( !step->isNextEnabled() );
    QVERIFY( !core->isDirty() );
}

void
tst_PartitionPages::testHoldsExactDisk()
{
    QVERIFY( freshDisk() );
    // A system on a disk whose name merely starts with this one's (as /dev/sdaa after /dev/sda).
    m_osprober.reset();
    // The earlier fake was dropped first because make_unique() would otherwise set up the new one
    // while the old was still in place, and the assignment would then tear the old one down last.
    m_osprober = std::make_unique< FakeOsprober >(
        QStringList { m_disk->partitionNode( 2 ) + QStringLiteral( ":other linux:Other:linux" ),
                      m_disk->node() + QStringLiteral( "x1:Phantom OS:Phantom:linux" ) } );
    std::unique_ptr< PartitionViewStep > step( activeStep() );
    QVERIFY( step );
    auto* message = step->choicePage()->findChild< QLabel* >( QStringLiteral( "messageLabel" ) );
    QVERIFY( message );
    // The whole sentence is compared: a mere prefix test on the node would count the phantom as a
    // second system on this disk and change the text.
    QCOMPARE( message->text(), QStringLiteral( "This storage device holds other linux. What would you like to do?" ) );
}

void
tst_PartitionPages::testScreenshots()
{
    QVERIFY( freshDisk() );
    std::unique_ptr< PartitionViewStep > step( activeStep() );
    QVERIFY( step );
    QWidget* stack = step->widget();
    stack->resize( 800, 600 );
    stack->show();
    QVERIFY( QTest::qWaitForWindowExposed( stack ) );
    ChoicePage* page = step->choicePage();
    screenshot( stack, QStringLiteral( "choicepage" ) );
    page->setChoice( ChoicePage::Alongside );
    QVERIFY( page->selectAlongsidePartition( m_disk->partitionNode( 2 ) ) );
    // Lets the event loop run, so that the page is laid out and painted before the picture is
    // taken.
    QTest::qWait( 100 );
    screenshot( stack, QStringLiteral( "choicepage-alongside" ) );
    page->setChoice( ChoicePage::Erase );
    QTest::qWait( 100 );
    screenshot( stack, QStringLiteral( "choicepage-erase" ) );
    page->setChoice( ChoicePage::Replace );
    auto* tree = page->replaceWidget()->findChild< QTreeView* >( QStringLiteral( "partitionTreeView" ) );
    // value( 0 ) gives an invalid index when nothing matches, where first() would read past an
    // empty list.
    tree->setCurrentIndex( tree->model()
                               ->match( tree->model()->index( 0, 0 ),
                                        PartitionModel::PartitionPathRole,
                                        m_disk->partitionNode( 2 ),
                                        1,
                                        Qt::MatchExactly | Qt::MatchRecursive )
                               .value( 0 ) );
    QTest::qWait( 100 );
    screenshot( stack, QStringLiteral( "choicepage-replace" ) );

    page->setChoice( ChoicePage::Manual );
    // Manual partitioning goes on to a page of its own, so next() has to come before manualPage()
    // is used.
    step->next();
    QVERIFY( step->manualPage() );
    QVERIFY( step->manualPage()->selectPartitionByPath( m_disk->partitionNode( 2 ) ) );
    QTest::qWait( 100 );
    screenshot( stack, QStringLiteral( "manualpage" ) );
    QVERIFY( step->manualPage()->isVisible() );
}

QTEST_MAIN( tst_PartitionPages )

#include "tst_partitionpages.moc"
