/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionpagefixture.h"
#include "partitionviewstep.h"

#include "core/bootloadermodel.h"
#include "core/devicemodel.h"
#include "core/kpmhelpers.h"
#include "core/partitioncoremodule.h"
#include "core/partitioninfo.h"
#include "core/partitionmodel.h"
#include "core/partutils.h"
#include "gui/choicepage.h"
#include "gui/partitionpage.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/system.h"
#include "widgets/waitingwidget.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitiontable.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSemaphore>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QTimer>
#include <QTreeView>
#include <QtConcurrent>
#include <QtTest>

using namespace PageFixture;
using PartitionActions::Choices::SwapChoice;

// Checks a partitioning step from its scan to the jobs it hands over, mostly by driving its
// widgets and comparing the outcome with loop disks, global storage and summary labels. Most tests
// load a step, configure it, wait for its choice page, pick erase or manual, and then look at the
// plan, the summary or the disk itself. A shared job queue supplies the global storage, which is
// cleared before a test together with the list of allowed devices and the firmware override. The
// steps' order matters throughout: the choice page exists only after the scan, and the manual page
// only after next().
Q_DECLARE_METATYPE( QList< int > )

/** @brief The disk page's step, loaded through its factory, on loop disks.
 *
 * The requirement that waits for the scan (the configuration itself is
 * tested without disks in tst_partitionconfiguration); erase and manual creation through
 * the job queue onto the disk; the summary that does not wait for the
 * disks; the warnings on leaving the manual page.
 */
class tst_PartitionViewStep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void testRequirements_data();
    void testRequirements();
    void testFirstPageIsWaiting();
    void testEraseJobs();
    void testManualCreate();
    void testNoBootLoaderKept();
    void testPlannedVolumeRefused();
    void testSummaryTwoDisksAndBack();
    void testQuitDuringSummary();
    void testQuitDuringScan();
    void testLeaveWarnings_data();
    void testLeaveWarnings();
    void testPlanNotices_data();
    void testPlanNotices();
    void testRevertKeepsAnswering();
    void testJobsWaitForSummary();

private:
    // Usable only once initTestCase() has made the queue, since the storage belongs to it.
    Selvane::GlobalStorage* gs() const { return m_queue->globalStorage(); }

    // Owned through its QObject parent, this test object, so nothing here deletes it.
    Selvane::JobQueue* m_queue = nullptr;
    // A small disk shared by the tests that make none of their own. Those tests only plan and
    // never run the queue, so its content stays the same from one to the next; a test that writes
    // needs its own LoopDevice.
    std::unique_ptr< LoopDevice > m_small;
};

// The rig check comes first, ahead of anything that touches kpmcore or makes a loop disk. When a
// QVERIFY fails here, Qt Test does not run the test functions.
void
tst_PartitionViewStep::initTestCase()
{
    REQUIRE_TEST_RIG();
    m_queue = new Selvane::JobQueue( this );
    new SelvaneUtils::System( false, this );
    QVERIFY( TestRig::initKpmcore() );
    m_small = std::make_unique< LoopDevice >( 64 );
    QVERIFY( m_small->isValid() );
}

// Runs before each test function and again for each of its data rows, so no row sees the storage
// or devices of the one before. A test with its own disk calls allowDevices() again after this.
void
tst_PartitionViewStep::init()
{
    clearGlobalStorage();
    // Pinned to false so that the results do not depend on how the machine running the test was
    // booted; testLeaveWarnings() sets its own value.
    PartUtils::overrideEfiSystem( false );
    TestRig::allowDevices( { m_small->node() } );
}

// Qt Test calls this after a failed check too, so an override set in a test cannot outlast it.
void
tst_PartitionViewStep::cleanup()
{
    PartUtils::overrideEfiSystem( std::nullopt );
}

void
tst_PartitionViewStep::testRequirements_data()
{
    QTest::addColumn< bool >( "withDisk" );
    QTest::newRow( "a disk" ) << true;
    QTest::newRow( "no disk" ) << false;
}

// Asks for the requirement twice: before configuration, where it is unsatisfied, and straight
// after it, where the answer must already reflect what the scan finds.
void
tst_PartitionViewStep::testRequirements()
{
    QFETCH( bool, withDisk );
    if ( !withDisk )
    {
        // A path that names no disk leaves the scan with nothing to offer. The expected warning is
        // registered before the step is loaded, because Qt Test matches only messages that come
        // later, and it fails the test if the message never comes.
        TestRig::allowDevices( { QStringLiteral( "/dev/selvane-no-such-disk" ) } );
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Could not scan allowed device" ) ) );
    }
    std::unique_ptr< PartitionViewStep > step( loadStep() );
    QVERIFY( step );
    // Before the configuration there is no scan to wait for.
    QCOMPARE( step->checkRequirements().first().isSatisfied, false );

    step->setConfigurationMap( { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) } } );
    QVERIFY( step->isLoading() );
    // As the requirements checker does: on a worker, while the scan may still run.
    const auto list = QtConcurrent::run( [ &step ] { return step->checkRequirements(); } ).result();
    // result() has blocked this thread until the worker answered. The choice page may well not
    // exist yet at this point, so nothing here relies on it.
    QCOMPARE( list.count(), 1 );
    const auto& entry = list.first();
    QCOMPARE( entry.name, QStringLiteral( "partitions" ) );
    QVERIFY( entry.isMandatory );
    QCOMPARE( entry.isSatisfied, withDisk );
    // Both texts are compared letter for letter, so a change of wording in the step has to be made
    // here as well.
    QCOMPARE( entry.checkTextString(), QStringLiteral( "has at least one disk device available." ) );
    QCOMPARE( entry.failureTextString(), QStringLiteral( "There are no partitons to install on." ) );
    // The page arrives through this thread's events, which the blocking result() above did not
    // process. Waiting for it also lets the start-up finish before the step is destroyed.
    QTRY_VERIFY( step->choicePage() );
}

// Looks at the step between configuration and the end of the scan, then at the swap from the
// waiting widget to the choice page. The early checks work because no event loop runs before
// loaded.wait(), so the swap cannot slip in between them.
void
tst_PartitionViewStep::testFirstPageIsWaiting()
{
    std::unique_ptr< PartitionViewStep > step( loadStep() );
    step->setConfigurationMap( { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) } } );
    // The scan runs elsewhere: the step answers at once with its waiting widget.
    auto* stack = qobject_cast< QStackedWidget* >( step->widget() );
    QVERIFY( stack );
    auto* waiting = qobject_cast< WaitingWidget* >( stack->currentWidget() );
    QVERIFY( waiting );
    // A language change reaches the page's widgets, and the waiting text follows it.
    waiting->setText( QStringLiteral( "stale" ) );
    QEvent languageChange( QEvent::LanguageChange );
    // sendEvent() delivers synchronously, so the label can be checked right after it. The "stale"
    // text set before shows that the text is really written again and not just left over.
    QCoreApplication::sendEvent( stack, &languageChange );
    auto* waitingLabel = waiting->findChild< QLabel* >();
    QVERIFY( waitingLabel );
    QCOMPARE( waitingLabel->text(), QStringLiteral( "Gathering system information..." ) );
    // While loading, the step allows neither next nor back: it reports that it is not at its
    // beginning although no page has been left.
    QVERIFY( !step->isNextEnabled() );
    QVERIFY( !step->isAtBeginning() );
    QSignalSpy loaded( step.get(), &PartitionViewStep::loaded );
    QVERIFY( loaded.wait( 120000 ) );
    QCOMPARE( stack->currentWidget(), step->choicePage() );
    // A count of 1 means that the waiting widget was taken out of the stack, not merely hidden
    // behind the choice page.
    QCOMPARE( stack->count(), 1 );
    QVERIFY( step->isAtBeginning() );
}

// Follows one erase from the click to the disk: choice, leaving, summary, jobs, then the partition
// as sfdisk and blkid see it and as global storage describes it.
void
tst_PartitionViewStep::testEraseJobs()
{
    LoopDevice loop( 1024 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );

    std::unique_ptr< PartitionViewStep > step( loadStep() );
    // With "none" as the only swap choice the plan is a single root partition; the counts of 1
    // further down rest on that.
    QVERIFY(
        configureAndWait( step.get(),
                          { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) },
                            { QStringLiteral( "userSwapChoices" ), QStringList { QStringLiteral( "none" ) } } } ) );
    step->onActivate();
    ChoicePage* choice = step->choicePage();
    QVERIFY( !step->isNextEnabled() );
    QVERIFY( choice->isChoiceOffered( ChoicePage::Erase ) );
    // The spy has to exist before the choice is made. Several signals may follow from one choice,
    // so only the last one is checked: it must carry true.
    QSignalSpy next( step.get(), &Selvane::ViewStep::nextStatusChanged );
    choice->setChoice( ChoicePage::Erase );
    QCOMPARE( choice->currentChoice(), ChoicePage::Erase );
    QVERIFY( step->isNextEnabled() );
    QVERIFY( !next.isEmpty() && next.last().first().toBool() );
    // Erase needs no further page inside the step, in contrast to manual, where isAtEnd() stays
    // false until next() has been called.
    QVERIFY( step->isAtEnd() );
    step->onLeave();

    // The summary is there at once; the disks' present state follows from a worker.
    std::unique_ptr< QWidget > summary( step->createSummaryWidget() );
    // Holds because no event loop has run since the summary was made, so a finished worker could
    // not have replaced the waiting widget yet.
    QVERIFY( summary->findChild< WaitingWidget* >() );
    const QString expected = QStringLiteral( "<strong>Erase</strong> disk <strong>%1</strong>" ).arg( loop.node() );
    // Searches the labels anew on each call, because filling the summary adds labels that did not
    // exist when the lambda was made. It matches part of a text, so markup or words around the
    // phrase do not matter.
    auto hasLabel = [ & ]( const QString& part )
    {
        for ( auto* label : summary->findChildren< QLabel* >() )
        {
            if ( label->text().contains( part ) )
            {
                return true;
            }
        }
        return false;
    };
    QTRY_VERIFY_WITH_TIMEOUT( hasLabel( expected ), 60000 );
    QVERIFY( !summary->findChild< WaitingWidget* >() );
    QVERIFY( hasLabel( QStringLiteral( "Current:" ) ) || summary->findChildren< QLabel* >().count() > 2 );

    // From here on the disk is really written; up to this line the erase was only a plan.
    QVERIFY( runThroughQueue( step->jobs() ) );
    const QStringList rows = sfdiskRows( loop.node() );
    QCOMPARE( rows.count(), 1 );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), loop.partitionNode( 1 ) ), QStringLiteral( "ext4" ) );

    // Read after the queue has run, so these are the values left for later modules.
    const QVariantList partitions = gs()->value( QStringLiteral( "partitions" ) ).toList();
    QCOMPARE( partitions.count(), 1 );
    const QVariantMap root = partitions.first().toMap();
    QCOMPARE( root.value( QStringLiteral( "mountPoint" ) ).toString(), QStringLiteral( "/" ) );
    QCOMPARE( root.value( QStringLiteral( "fs" ) ).toString(), QStringLiteral( "ext4" ) );
    QCOMPARE( root.value( QStringLiteral( "device" ) ).toString(), loop.partitionNode( 1 ) );
    // Comparing with blkid ties the stored UUID to the file system now on the disk; a value from
    // before formatting would not match.
    QCOMPARE( root.value( QStringLiteral( "uuid" ) ).toString(),
              blkid( QStringLiteral( "UUID" ), loop.partitionNode( 1 ) ) );
}

// Takes the manual way by hand: new table, one partition through the create dialog, jobs onto the
// disk, and back to the choice page. Next stays disabled until a partition is mounted at /.
void
tst_PartitionViewStep::testManualCreate()
{
    LoopDevice loop( 512 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );

    std::unique_ptr< PartitionViewStep > step( loadStep() );
    QVERIFY(
        configureAndWait( step.get(), { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) } } ) );
    ChoicePage* choice = step->choicePage();
    choice->setChoice( ChoicePage::Manual );
    QVERIFY( step->isNextEnabled() );
    QVERIFY( !step->isAtEnd() );
    // Moves within the step, from the choice page to the manual page, which is why isAtBeginning()
    // is false afterwards.
    step->next();
    PartitionPage* manual = step->manualPage();
    QVERIFY( manual );
    QCOMPARE( qobject_cast< QStackedWidget* >( step->widget() )->currentWidget(), manual );
    QVERIFY( !step->isNextEnabled() );
    QVERIFY( !step->isAtBeginning() );

    // Comes before selectFreeSpace(), as the new table is what provides the free space to select.
    manual->createPartitionTable( PartitionTable::gpt, false );
    QVERIFY( manual->selectFreeSpace() );
    {
        // The create dialog, as a user fills it: ext4 mounted at /.
        ModalHandler handler(
            []( QWidget* modal )
            {
                auto* mountPoint = modal->findChild< QComboBox* >( QStringLiteral( "mountPointComboBox" ) );
                auto* fs = modal->findChild< QComboBox* >( QStringLiteral( "fsComboBox" ) );
                auto* buttons = modal->findChild< QDialogButtonBox* >( QStringLiteral( "buttonBox" ) );
                // Closes the dialog when a widget is missing, so that the test fails at the root
                // mount point check instead of hanging in an open dialog.
                if ( !mountPoint || !fs || !buttons )
                {
                    qobject_cast< QDialog* >( modal )->reject();
                    return;
                }
                fs->setCurrentIndex( fs->findText( QStringLiteral( "ext4" ) ) );
                mountPoint->setCurrentText( QStringLiteral( "/" ) );
                buttons->button( QDialogButtonBox::Ok )->click();
            } );
        manual->onCreateClicked();
        // The handler had to be in place before the click. One title right after the call shows
        // that a single dialog was opened and closed within it.
        QCOMPARE( handler.titles().count(), 1 );
    }
    QVERIFY( step->core()->hasRootMountPoint() );
    QVERIFY( step->isNextEnabled() );
    {
        // No box is expected here. The handler still stands ready, so an unexpected one shows up
        // as a title in the list and does not block the test.
        ModalHandler handler( acceptMessageBox );
        step->onLeave();
        QVERIFY( handler.titles().isEmpty() );
    }

    QVERIFY( runThroughQueue( step->jobs() ) );
    QCOMPARE( sfdiskRows( loop.node() ).count(), 1 );
    // The dump's header names the table type, which the rows counted above do not tell.
    QVERIFY( sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), loop.node() } )
                 .contains( QStringLiteral( "label: gpt" ) ) );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), loop.partitionNode( 1 ) ), QStringLiteral( "ext4" ) );
    const QVariantList partitions = gs()->value( QStringLiteral( "partitions" ) ).toList();
    QCOMPARE( partitions.count(), 1 );
    QCOMPARE( partitions.first().toMap().value( QStringLiteral( "mountPoint" ) ).toString(), QStringLiteral( "/" ) );

    // Back on the choice page the manual page goes; the disk row travels back.
    step->back();
    QCOMPARE( qobject_cast< QStackedWidget* >( step->widget() )->currentWidget(), choice );
    QVERIFY( !step->manualPage() );
    // The only disk is row 0.
    QCOMPARE( choice->lastSelectedDeviceIndex(), 0 );
}

namespace
{
/// Fills the manual page's first free space through the create dialog, as a user does.
bool
createThroughDialog( PartitionPage* manual,
                     const QString& mountPoint,
                     int sizeMiB,
                     const QString& fsName = QStringLiteral( "ext4" ) )
{
    // Callers need a partition table with room left; otherwise this returns false before any
    // dialog opens.
    if ( !manual->selectFreeSpace() )
    {
        return false;
    }
    ModalHandler handler(
        [ & ]( QWidget* modal )
        {
            auto* mount = modal->findChild< QComboBox* >( QStringLiteral( "mountPointComboBox" ) );
            auto* fs = modal->findChild< QComboBox* >( QStringLiteral( "fsComboBox" ) );
            auto* size = modal->findChild< QSpinBox* >( QStringLiteral( "sizeSpinBox" ) );
            auto* buttons = modal->findChild< QDialogButtonBox* >( QStringLiteral( "buttonBox" ) );
            if ( !mount || !fs || !size || !buttons )
            {
                qobject_cast< QDialog* >( modal )->reject();
                return;
            }
            fs->setCurrentIndex( fs->findText( fsName ) );
            mount->setCurrentText( mountPoint );
            // setValue() does not emit editingFinished(), which a user causes by leaving the
            // field, so it is emitted by hand before OK is clicked.
            size->setValue( sizeMiB );
            Q_EMIT size->editingFinished();
            buttons->button( QDialogButtonBox::Ok )->click();
        } );
    manual->onCreateClicked();
    // True says that exactly one dialog came up, not that a partition was created: a dialog
    // rejected above counts too. Callers that depend on the result check the core module
    // afterwards.
    return handler.titles().count() == 1;
}
}  // namespace

// Chooses "no boot loader" on the manual page and then changes the plan twice, once through the
// dialog and once through refreshPartition(). The choice has to survive both, in the core module
// and in the combo box. The three partitions take 128 + 64 + 64 = 256 of the disk's 512 MiB.
void
tst_PartitionViewStep::testNoBootLoaderKept()
{
    LoopDevice loop( 512 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );
    std::unique_ptr< PartitionViewStep > step( loadStep() );
    QVERIFY(
        configureAndWait( step.get(), { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) } } ) );
    step->choicePage()->setChoice( ChoicePage::Manual );
    step->next();
    PartitionPage* manual = step->manualPage();
    QVERIFY( manual );
    PartitionCoreModule* core = step->core();
    manual->createPartitionTable( PartitionTable::gpt, false );
    QVERIFY( createThroughDialog( manual, QStringLiteral( "/" ), 128 ) );
    QVERIFY( core->hasRootMountPoint() );

    auto* combo = manual->findChild< QComboBox* >( QStringLiteral( "bootLoaderComboBox" ) );
    QVERIFY( combo );
    // Reads the path from the model and not from the shown text, which is meant for the user.
    const auto pathAt = [ combo ]( int row )
    { return combo->model()->index( row, 0 ).data( BootLoaderModel::BootLoaderPathRole ).toString(); };
    QCOMPARE( pathAt( combo->currentIndex() ), loop.node() );
    const int none = combo->findText( QStringLiteral( "Do not install a boot loader" ) );
    // findText() gives -1 for a missing entry, and row 0 is the disk, so only a value above 0 is
    // the right row.
    QVERIFY( none > 0 );
    combo->setCurrentIndex( none );
    // setCurrentIndex() changes the row but does not emit activated(), which Qt keeps for a user's
    // pick; without this line the page would not see a choice being made.
    Q_EMIT combo->activated( none );
    // An empty path stands for no boot loader.
    QCOMPARE( core->bootLoaderInstallPath(), QString() );

    // Later changes rebuild the model; the choice stays.
    QVERIFY( createThroughDialog( manual, QStringLiteral( "/home" ), 64 ) );
    QCOMPARE( core->bootLoaderInstallPath(), QString() );
    // The row is looked up again instead of reusing the earlier number, since a rebuilt model may
    // place the entry elsewhere.
    QCOMPARE( combo->currentIndex(), combo->findText( QStringLiteral( "Do not install a boot loader" ) ) );
    core->refreshPartition( core->devices().first(), nullptr );
    QCOMPARE( core->bootLoaderInstallPath(), QString() );

    // Any other pick still holds the same way.
    combo->setCurrentIndex( 0 );
    Q_EMIT combo->activated( 0 );
    QVERIFY( createThroughDialog( manual, QStringLiteral( "/srv" ), 64 ) );
    // The same check with the disk picked again, so that keeping a choice is not limited to the
    // empty path.
    QCOMPARE( core->bootLoaderInstallPath(), loop.node() );
    QCOMPARE( pathAt( combo->currentIndex() ), loop.node() );
}

// Plans a physical volume, puts it into a planned volume group, and then tries to delete and edit
// it. Both must be refused with a message and leave the plan as it was.
void
tst_PartitionViewStep::testPlannedVolumeRefused()
{
    LoopDevice loop( 256 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );
    std::unique_ptr< PartitionViewStep > step( loadStep() );
    QVERIFY(
        configureAndWait( step.get(), { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) } } ) );
    step->choicePage()->setChoice( ChoicePage::Manual );
    step->next();
    PartitionPage* manual = step->manualPage();
    QVERIFY( manual );
    PartitionCoreModule* core = step->core();
    manual->createPartitionTable( PartitionTable::gpt, false );
    // An empty mount point, as the volume is not mounted itself. The type's name comes from
    // kpmcore because the dialog's combo box is searched by text.
    QVERIFY( createThroughDialog( manual, QString(), 64, FileSystem::nameForType( FileSystem::Lvm2_PV, {} ) ) );
    const auto pvs = KPMHelpers::findPartitions(
        core->devices(), []( Partition* p ) { return p->fileSystem().type() == FileSystem::Lvm2_PV; } );
    // The pointer found here identifies the partition from now on: in the group, in the tree and
    // in the check after the refused delete.
    QCOMPARE( pvs.count(), 1 );
    QString vgName = QStringLiteral( "selvanerefused" );
    core->createVolumeGroup( vgName, { pvs.first() }, 4 );
    // Shows the disk at row 0, so that its partitions are what the tree lists when the volume is
    // looked for.
    manual->selectDeviceByIndex( 0 );

    // Pick the planned volume in the tree, as a click does.
    auto* tree = manual->findChild< QTreeView* >( QStringLiteral( "partitionTreeView" ) );
    auto* model = qobject_cast< PartitionModel* >( tree->model() );
    QVERIFY( model );
    // Top-level rows are enough: the volume lies directly in a GPT table, not inside another
    // partition.
    for ( int row = 0; row < model->rowCount(); ++row )
    {
        if ( model->partitionForIndex( model->index( row, 0 ) ) == pvs.first() )
        {
            tree->setCurrentIndex( model->index( row, 0 ) );
        }
    }
    QCOMPARE( manual->selectedPartition(), pvs.first() );

    // One handler spans both clicks, so its list holds the titles in order: the first from delete,
    // the second from edit. A third entry would mean that an edit dialog had opened after all.
    ModalHandler handler( acceptMessageBox );
    manual->onDeleteClicked();
    manual->onEditClicked();
    // The reason, each time, and no edit dialog behind it.
    QCOMPARE( handler.titles(),
              QStringList( { QStringLiteral( "Partition in use" ), QStringLiteral( "Partition in use" ) } ) );
    // The very same partition object is still in the table, so the delete was not carried out.
    QCOMPARE(
        KPMHelpers::findPartitions( core->devices(), [ &pvs ]( Partition* p ) { return p == pvs.first(); } ).count(),
        1 );
    QStringList jobs;
    for ( const auto& job : core->jobs() )
    {
        jobs << job->prettyName();
    }
    // Exactly one such job: the refused clicks neither dropped the group nor queued it twice.
    QCOMPARE( jobs.filter( QStringLiteral( "Create new volume group named selvanerefused" ) ).count(), 1 );
}

namespace
{
/// The texts of the summary's labels once it is filled.
QStringList
summaryTexts( QWidget* summary )
{
    QStringList texts;
    // The waiting widget's disappearance is the sign that the worker's result has arrived; waiting
    // here runs the event loop that delivers it. After 60 seconds without it the list stays empty,
    // and the caller fails on the missing texts.
    if ( !QTest::qWaitFor( [ summary ] { return !summary->findChild< WaitingWidget* >(); }, 60000 ) )
    {
        return texts;
    }
    for ( auto* label : summary->findChildren< QLabel* >() )
    {
        texts << label->text();
    }
    return texts;
}
}  // namespace

// Abandons the step while its scan runs and lets the scan finish. Afterwards there must be no
// signal, no page, no device row and no new or altered value in global storage.
void
tst_PartitionViewStep::testQuitDuringScan()
{
    std::unique_ptr< PartitionViewStep > step( loadStep() );
    // Connected before the configuration starts the scan, so that no early signal is missed.
    QSignalSpy loaded( step.get(), &PartitionViewStep::loaded );
    step->setConfigurationMap( { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) } } );
    QVERIFY( step->isLoading() );
    // Taken after the configuration, so anything that setConfigurationMap() stored itself does not
    // count as coming from the scan.
    const QVariantMap before = gs()->data();

    // What aboutToQuit does: the scan is not waited for, and what it finds goes nowhere.
    step->abandon();
    QVERIFY( step->core()->isAbandoned() );
    // The worker still runs to its end after abandon(). Waiting for it is what gives the checks
    // below their meaning.
    QTRY_VERIFY_WITH_TIMEOUT( step->initFuture().isFinished(), 120000 );
    // Gives events queued by the finished scan the time to be delivered. Without this, a count of
    // 0 could just mean that they had not been handled yet.
    QTest::qWait( 50 );
    QCOMPARE( loaded.count(), 0 );
    QVERIFY( !step->choicePage() );
    QCOMPARE( step->core()->deviceModel()->rowCount(), 0 );
    const QVariantMap after = gs()->data();
    QCOMPARE( after.keys(), before.keys() );
    // The key lists are equal at this point, so this loop finds changed values only and names the
    // key that differs.
    for ( auto it = before.cbegin(); it != before.cend(); ++it )
    {
        QVERIFY2( after.value( it.key() ) == it.value(), qPrintable( it.key() ) );
    }
}

// Destroys the step right after asking for a summary, while the worker may still be reading the
// disk. The loop disk is declared before the step and therefore outlives it, whichever way the
// test ends.
void
tst_PartitionViewStep::testQuitDuringSummary()
{
    LoopDevice a( 64 );
    QVERIFY( a.isValid() );
    TestRig::allowDevices( { a.node() } );
    std::unique_ptr< PartitionViewStep > step( loadStep() );
    QVERIFY( configureAndWait( step.get(), {} ) );
    step->choicePage()->setChoice( ChoicePage::Erase );
    // The summary's worker reads the disk through kpmcore; the user quits at
    // once. The step goes (under the test's time limit) and the disk with it.
    std::unique_ptr< QWidget > summary( step->createSummaryWidget() );
    // The step goes before the summary widget, so the summary must cope with losing the step it
    // came from.
    step.reset();
    summary.reset();
    // Getting this far is the check: a crash or a hang would have ended the test earlier.
    QVERIFY( true );
}

// Plans new tables on two disks, checks the order of the summary's lines, then goes back and
// erases one disk. The second summary must show nothing of the manual plan.
void
tst_PartitionViewStep::testSummaryTwoDisksAndBack()
{
    LoopDevice a( 64 ), b( 64 );
    QVERIFY( a.isValid() && b.isValid() );
    TestRig::allowDevices( { a.node(), b.node() } );
    std::unique_ptr< PartitionViewStep > step( loadStep() );
    QVERIFY(
        configureAndWait( step.get(), { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) } } ) );
    ChoicePage* choice = step->choicePage();
    choice->setChoice( ChoicePage::Manual );
    step->next();
    PartitionPage* manual = step->manualPage();
    for ( int row = 0; row < 2; ++row )
    {
        manual->selectDeviceByIndex( row );
        manual->createPartitionTable( PartitionTable::gpt, false );
    }
    // The names are compared as text, so /dev/loop10 would come before /dev/loop9. The summary's
    // lines and the device rows are expected in this same order.
    const QString first = qMin( a.node(), b.node() );
    const QString second = qMax( a.node(), b.node() );
    {
        std::unique_ptr< QWidget > summary( step->createSummaryWidget() );
        const QStringList texts = summaryTexts( summary.get() );
        // A line for the choice first, then one per disk.
        const int choiceLine = texts.indexOf( QStringLiteral( "<strong>Manual</strong> partitioning." ) );
        // On failure the texts themselves are printed, joined by "|", which tells an empty,
        // timed-out summary from a differently worded one.
        QVERIFY2( choiceLine >= 0, qPrintable( texts.join( QLatin1Char( '|' ) ) ) );
        const int firstLine = texts.indexOf(
            QRegularExpression( QStringLiteral( "^Disk <strong>%1</strong> \\(.*\\)$" ).arg( first ) ) );
        const int secondLine = texts.indexOf(
            QRegularExpression( QStringLiteral( "^Disk <strong>%1</strong> \\(.*\\)$" ).arg( second ) ) );
        // choiceLine is known to be 0 or more, so the strict comparison also rules out -1, meaning
        // a disk line that was not found.
        QVERIFY( choiceLine < firstLine && firstLine < secondLine );
    }

    // Back on the choice page (on the disk the manual page showed last),
    // erase starts from the disks as they are: the manual page's tables are
    // no longer queued.
    step->back();
    // The loop above ended on row 1, and that row travels back to the choice page.
    QCOMPARE( choice->lastSelectedDeviceIndex(), 1 );
    choice->setChoice( ChoicePage::Erase );
    QVERIFY( step->isNextEnabled() );
    std::unique_ptr< QWidget > summary( step->createSummaryWidget() );
    const QStringList texts = summaryTexts( summary.get() );
    QVERIFY2( !texts.contains( QStringLiteral( "<strong>Manual</strong> partitioning." ) ),
              qPrintable( texts.join( QLatin1Char( '|' ) ) ) );
    // Row 1 is the disk held in second, so the erase applies to that one, and the other disk must
    // not appear in any text.
    QCOMPARE( texts.filter( QStringLiteral( "<strong>Erase</strong> disk <strong>%1</strong>" ).arg( second ) ).count(),
              1 );
    QVERIFY( texts.filter( first ).isEmpty() );
}

// The layout is a small code that the test takes apart: "esp", "noflag" and "+boot" are searched
// for anywhere in it, and a leading "luks" encrypts the root. An empty list of titles means that
// leaving must raise no box.
void
tst_PartitionViewStep::testLeaveWarnings_data()
{
    QTest::addColumn< bool >( "efi" );
    QTest::addColumn< QString >( "layout" );
    QTest::addColumn< QStringList >( "titles" );
    QTest::newRow( "efi, no esp" ) << true << "root"
                                   << QStringList { QStringLiteral( "No EFI system partition configured" ) };
    QTest::newRow( "efi, esp without flag" )
        << true << "root+esp-noflag" << QStringList { QStringLiteral( "EFI system partition flag not set" ) };
    QTest::newRow( "efi, esp" ) << true << "root+esp" << QStringList {};
    QTest::newRow( "bios" ) << false << "root" << QStringList {};
    QTest::newRow( "luks root, plain boot" )
        << false << "luksroot+boot" << QStringList { QStringLiteral( "Boot partition not encrypted" ) };
    // Without a separate boot partition there is nothing unencrypted beside the root to warn
    // about.
    QTest::newRow( "luks root, no boot" ) << false << "luksroot" << QStringList {};
}

// Builds the row's layout directly through the core module instead of the dialog, then leaves the
// step and compares the boxes shown with the expected titles.
void
tst_PartitionViewStep::testLeaveWarnings()
{
    QFETCH( bool, efi );
    QFETCH( QString, layout );
    QFETCH( QStringList, titles );
    // Set before the step is loaded, so the whole step sees the same firmware; cleanup() lifts it
    // again.
    PartUtils::overrideEfiSystem( efi );
    LoopDevice loop( 256 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );

    std::unique_ptr< PartitionViewStep > step( loadStep() );
    QVERIFY(
        configureAndWait( step.get(), { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) } } ) );
    step->choicePage()->setChoice( ChoicePage::Manual );
    step->next();
    PartitionPage* manual = step->manualPage();
    QVERIFY( manual );
    manual->createPartitionTable( PartitionTable::gpt, false );
    Device* device = manual->selectedDevice();
    QVERIFY( device && device->partitionTable() );

    // Planned partitions only: nothing runs, the warnings read the plan.
    const qint64 mib = 1024 * 1024 / device->logicalSize();
    qint64 next = device->partitionTable()->firstUsable();
    // Places a partition right behind the previous one and moves next on. Ends are inclusive: with
    // 2048 sectors per MiB, 32 MiB from sector 34 is 65536 sectors, so last is 65569 and next
    // becomes 65570.
    auto add =
        [ & ](
            FileSystem::Type type, const QString& mountPoint, qint64 sizeMiB, bool luks, PartitionTable::Flags flags )
    {
        const qint64 first = next;
        const qint64 last = first + sizeMiB * mib - 1;
        next = last + 1;
        // Both ways create the partition without flags; the wanted ones are passed to
        // createPartition() below.
        Partition* p = luks ? KPMHelpers::createNewEncryptedPartition( device->partitionTable(),
                                                                       *device,
                                                                       PartitionRole( PartitionRole::Primary ),
                                                                       type,
                                                                       first,
                                                                       last,
                                                                       QStringLiteral( "secret" ),
                                                                       PartitionTable::Flag::None )
                            : KPMHelpers::createNewPartition( device->partitionTable(),
                                                              *device,
                                                              PartitionRole( PartitionRole::Primary ),
                                                              type,
                                                              first,
                                                              last,
                                                              PartitionTable::Flag::None );
        // A failed check inside a lambda leaves only the lambda, so the test itself goes on. The
        // later hasRootMountPoint() check stops it when the root is missing.
        QVERIFY( p );
        // The mount point is set before the partition enters the plan, so the core module sees it
        // when createPartition() runs.
        PartitionInfo::setMountPoint( p, mountPoint );
        step->core()->createPartition( device, p, flags );
    };
    if ( layout.contains( QStringLiteral( "esp" ) ) )
    {
        add( FileSystem::Type::Fat32,
             QStringLiteral( "/boot/efi" ),
             32,
             false,
             layout.contains( QStringLiteral( "noflag" ) ) ? PartitionTable::Flag::None : PartitionTable::Flag::Boot );
    }
    if ( layout.contains( QStringLiteral( "+boot" ) ) )
    {
        add( FileSystem::Type::Ext4, QStringLiteral( "/boot" ), 32, false, PartitionTable::Flag::None );
    }
    // The root comes last and is the one partition that can be encrypted. The largest layouts need
    // 32 + 64 = 96 MiB of the disk's 256.
    add( FileSystem::Type::Ext4,
         QStringLiteral( "/" ),
         64,
         layout.startsWith( QStringLiteral( "luks" ) ),
         PartitionTable::Flag::None );
    QVERIFY( step->core()->hasRootMountPoint() );

    // The EFI boxes are expected to be logged as warnings too, under the same title. The box about
    // the unencrypted boot partition has no such log line, and expecting one would fail the row.
    if ( !titles.isEmpty() && efi )
    {
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( titles.first() ) );
    }
    ModalHandler handler( acceptMessageBox );
    step->onLeave();
    QCOMPARE( handler.titles(), titles );
}

// Three configurations that the shared 64 MiB disk or the layout reader cannot fully honour. In
// the first and last the erase goes on with less; in the middle one it does not, because the root
// itself is lost.
void
tst_PartitionViewStep::testPlanNotices_data()
{
    QTest::addColumn< QVariantMap >( "config" );
    QTest::addColumn< QStringList >( "messages" );  // "W:" warning, "E:" error, then a pattern
    QTest::addColumn< QString >( "notice" );  // on the page, and in the summary unless nothing is planned
    QTest::addColumn< bool >( "planned" );

    const QString fsKey = QStringLiteral( "defaultFileSystemType" );
    const QString swapKey = QStringLiteral( "userSwapChoices" );
    const QString layoutKey = QStringLiteral( "partitionLayout" );
    // Builds one layout entry from a mount point and a size, both as the strings a configuration
    // would hold.
    auto entry = []( const char* mountPoint, const char* size )
    {
        return QVariantMap { { QStringLiteral( "mountPoint" ), QString::fromUtf8( mountPoint ) },
                             { QStringLiteral( "size" ), QString::fromUtf8( size ) } };
    };
    // A disk this small cannot hold swap for hibernation, so the plan goes on without it and the
    // user is told.
    QTest::newRow( "no room for hibernation" )
        << QVariantMap { { fsKey, QStringLiteral( "ext4" ) }, { swapKey, QStringList { QStringLiteral( "suspend" ) } } }
        << QStringList { QStringLiteral( "W:swap for hibernation" ) } << QStringLiteral( "hibernat" ) << true;
    // The negative size makes entry 0 unusable. The valid /home entry does not rescue the plan, as
    // a layout without / is given up as a whole.
    QTest::newRow( "root unreadable" )
        << QVariantMap { { fsKey, QStringLiteral( "ext4" ) },
                         { swapKey, QStringList { QStringLiteral( "none" ) } },
                         { layoutKey, QVariantList { entry( "/", "-5GiB" ), entry( "/home", "100%" ) } } }
        << QStringList { QStringLiteral( "E:Partition size -5GiB is invalid" ),
                         QStringLiteral( "E:entry 0 is not usable" ),
                         QStringLiteral( "E:partitionLayout setting has no usable" ),
                         QStringLiteral( "E:partitionLayout.*nothing is planned" ) }
        << QStringLiteral( "no usable partition for <strong>/</strong>" ) << false;
    // 150% is refused, so entry 1 is left out, while entry 0 with its 50% still gives a root.
    // Hence a notice about /home together with a usable plan.
    QTest::newRow( "entry left out" )
        << QVariantMap { { fsKey, QStringLiteral( "ext4" ) },
                         { swapKey, QStringList { QStringLiteral( "none" ) } },
                         { layoutKey, QVariantList { entry( "/", "50%" ), entry( "/home", "150%" ) } } }
        << QStringList { QStringLiteral( "E:Partition size 150% is invalid" ),
                         QStringLiteral( "E:entry 1 is not usable" ) }
        << QStringLiteral( "<strong>/home</strong> (size 150%)" ) << true;
}

// Chooses erase and follows the notice through the page, the summary and a change to manual.
void
tst_PartitionViewStep::testPlanNotices()
{
    QFETCH( QVariantMap, config );
    QFETCH( QStringList, messages );
    QFETCH( QString, notice );
    QFETCH( bool, planned );
    for ( const QString& m : messages )
    {
        // Registered before the step is loaded, since reading the configuration may already log
        // some of them. mid( 2 ) cuts off the "W:" or "E:" marker, leaving the pattern.
        QTest::ignoreMessage( m.startsWith( QStringLiteral( "E:" ) ) ? QtCriticalMsg : QtWarningMsg,
                              QRegularExpression( m.mid( 2 ) ) );
    }
    std::unique_ptr< PartitionViewStep > step( loadStep() );
    QVERIFY( configureAndWait( step.get(), config ) );
    ChoicePage* choice = step->choicePage();
    choice->setChoice( ChoicePage::Erase );
    QCOMPARE( choice->currentChoice(), ChoicePage::Erase );

    auto* label = choice->findChild< QLabel* >( QStringLiteral( "noticeLabel" ) );
    QVERIFY( label );
    // isVisible() would be false here because the page is not shown on a screen; isVisibleTo()
    // asks whether the label would be seen if the page were.
    QVERIFY( label->isVisibleTo( choice ) );
    QVERIFY2( label->text().contains( notice ), qPrintable( label->text() ) );
    screenshot( choice, QStringLiteral( "plan-notice-%1" ).arg( QString::fromUtf8( QTest::currentDataTag() ) ) );
    // Without its root nothing is planned, and the page does not go on.
    QCOMPARE( step->isNextEnabled(), planned );
    // Dirty means that changes are planned, so it has to agree with whether the user can go on.
    QCOMPARE( step->core()->isDirty(), planned );
    step->onLeave();

    std::unique_ptr< QWidget > summary( step->createSummaryWidget() );
    const QString texts = summaryTexts( summary.get() ).join( QLatin1Char( '|' ) );
    // With nothing planned, the notice stays on the page and does not appear in the summary.
    QCOMPARE( texts.contains( notice ), planned );
    if ( !planned )
    {
        // Two jobs remain even when no change to the disk is planned; testJobsWaitForSummary()
        // relies on this when it asks for more than two.
        QCOMPARE( step->jobs().count(), 2 );
    }

    // Manual partitioning needs no layout: its page shows none of this.
    choice->setChoice( ChoicePage::Manual );
    QVERIFY( !label->isVisibleTo( choice ) );
}

// Reverts a planned table while the rescan is made slow on purpose, and checks that timers still
// fire and the waiting widget shows until the manual page returns.
void
tst_PartitionViewStep::testRevertKeepsAnswering()
{
    std::unique_ptr< PartitionViewStep > step( loadStep() );
    QVERIFY(
        configureAndWait( step.get(), { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) } } ) );
    step->choicePage()->setChoice( ChoicePage::Manual );
    step->next();
    PartitionPage* manual = step->manualPage();
    QVERIFY( manual );
    manual->createPartitionTable( PartitionTable::gpt, false );
    QVERIFY( step->core()->isDirty() );

    // An os-prober that takes its time, as a real one does on a disk with many partitions.
    QTemporaryDir bin;
    QVERIFY( bin.isValid() );
    {
        QFile script( bin.filePath( QStringLiteral( "os-prober" ) ) );
        QVERIFY( script.open( QIODevice::WriteOnly ) );
        script.write( "#!/bin/sh\nsleep 2\n" );
        // Closed before it is used: the text has to be written out, and Linux refuses to execute a
        // file that is still open for writing.
        script.close();
        script.setPermissions( QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner );
    }
    const QByteArray oldPath = qgetenv( "PATH" );
    // The temporary directory goes in front, so this script is found before an installed
    // os-prober, while other tools are still found through the old path.
    qputenv( "PATH", QFile::encodeName( bin.path() ) + ':' + oldPath );
    auto* stack = qobject_cast< QStackedWidget* >( step->widget() );
    int ticks = 0;
    bool sawWaiting = false;
    QTimer timer;
    // Two seconds hold at most 2000 / 50 = 40 ticks. The test asks for 10, which leaves room for a
    // loaded machine but still fails if the thread is blocked.
    timer.setInterval( 50 );
    connect( &timer,
             &QTimer::timeout,
             [ & ]
             {
                 ++ticks;
                 // Remembers a single sighting, because the manual page is back on top by the time
                 // the result is checked.
                 sawWaiting = sawWaiting || qobject_cast< WaitingWidget* >( stack->currentWidget() );
             } );
    timer.start();
    QElapsedTimer clock;
    clock.start();
    // Returns only after the rescan, yet has to keep handling events meanwhile; the timer can fire
    // only if it does.
    manual->onRevertClicked();
    const qint64 took = clock.elapsed();
    timer.stop();
    // Put back before the first check that could leave the function, so a failure does not hand
    // the slow script to the tests that follow.
    qputenv( "PATH", oldPath );

    // Taking less than the script's two seconds would mean that it was not waited for, and the
    // other checks would then prove nothing.
    QVERIFY2( took >= 2000, qPrintable( QString::number( took ) ) );
    // The interface thread went on with its events all the while, behind the waiting widget.
    QVERIFY2( ticks >= 10, qPrintable( QString::number( ticks ) ) );
    QVERIFY( sawWaiting );
    QCOMPARE( stack->currentWidget(), manual );
    QVERIFY( !step->core()->isDirty() );
    QVERIFY( !step->core()->isScanning() );
}

// Shows that jobs() does not return before the summary's scan has ended. The scan is held back by
// filling the thread pool, and a timer opens the pool again while jobs() is waiting.
void
tst_PartitionViewStep::testJobsWaitForSummary()
{
    std::unique_ptr< PartitionViewStep > step( loadStep() );
    QVERIFY(
        configureAndWait( step.get(),
                          { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) },
                            { QStringLiteral( "userSwapChoices" ), QStringList { QStringLiteral( "none" ) } } } ) );
    step->choicePage()->setChoice( ChoicePage::Erase );
    step->onLeave();

    // Every worker of the pool is busy until the timer frees them: the
    // summary's scan of the disk cannot have ended before then.
    QThreadPool* pool = QThreadPool::globalInstance();
    // Starts without permits, so each blocking task stops at acquire() until release() is called.
    QSemaphore gate;
    const int workers = pool->maxThreadCount();
    QSemaphore started;
    for ( int i = 0; i < workers; ++i )
    {
        // One task per pool thread. With 8 threads, 8 tasks report through started and then hold
        // their threads.
        QtConcurrent::run(
            [ &gate, &started ]
            {
                started.release();
                gate.acquire();
            } );
    }
    // Passes only when the blocking tasks are really running. Otherwise a free thread could take
    // up the summary's scan and the order would not be tested.
    QVERIFY( started.tryAcquire( workers, 10000 ) );
    // Frees the tasks if a check below leaves the function early. They use semaphores on this
    // stack, so they must not be left waiting; being declared after the semaphores, the guard runs
    // before those are destroyed.
    auto freeWorkers = qScopeGuard( [ & ] { gate.release( workers ); } );
    std::unique_ptr< QWidget > summary( step->createSummaryWidget() );
    bool freed = false;
    QTimer opener;
    opener.setSingleShot( true );
    connect( &opener,
             &QTimer::timeout,
             [ & ]
             {
                 freed = true;
                 gate.release( workers );
             } );
    // The timer belongs to this thread, so it can fire only if jobs() handles events while it
    // waits.
    opener.start( 300 );
    const auto jobs = step->jobs();
    // Still false would mean that jobs() came back while the pool was blocked, without the scan's
    // result.
    QVERIFY( freed );
    // The timer has already released the permits, so the guard has nothing left to do.
    freeWorkers.dismiss();
    // The summary got the disk's present state: its scan had ended.
    QVERIFY( !summaryTexts( summary.get() ).isEmpty() );
    // More than the two jobs that an empty plan gives, so the erase itself is among them.
    QVERIFY( jobs.count() > 2 );
}

// Creates the application object that the widgets need before the tests run.
QTEST_MAIN( tst_PartitionViewStep )

#include "tst_partitionviewstep.moc"
