/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionpagefixture.h"
#include "partitionviewstep.h"

#include "core/kpmhelpers.h"
#include "core/partitioncoremodule.h"
#include "core/partitioninfo.h"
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
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QtConcurrent>
#include <QtTest>

using namespace PageFixture;
using PartitionActions::Choices::SwapChoice;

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
    void testSummaryTwoDisksAndBack();
    void testQuitDuringSummary();
    void testLeaveWarnings_data();
    void testLeaveWarnings();

private:
    Selvane::GlobalStorage* gs() const { return m_queue->globalStorage(); }

    Selvane::JobQueue* m_queue = nullptr;
    std::unique_ptr< LoopDevice > m_small;
};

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

void
tst_PartitionViewStep::init()
{
    clearGlobalStorage();
    PartUtils::overrideEfiSystem( false );
    TestRig::allowDevices( { m_small->node() } );
}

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

void
tst_PartitionViewStep::testRequirements()
{
    QFETCH( bool, withDisk );
    if ( !withDisk )
    {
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
    QCOMPARE( list.count(), 1 );
    const auto& entry = list.first();
    QCOMPARE( entry.name, QStringLiteral( "partitions" ) );
    QVERIFY( entry.isMandatory );
    QCOMPARE( entry.isSatisfied, withDisk );
    QCOMPARE( entry.checkTextString(), QStringLiteral( "has at least one disk device available." ) );
    QCOMPARE( entry.failureTextString(), QStringLiteral( "There are no partitons to install on." ) );
    QTRY_VERIFY( step->choicePage() );
}

void
tst_PartitionViewStep::testFirstPageIsWaiting()
{
    std::unique_ptr< PartitionViewStep > step( loadStep() );
    step->setConfigurationMap( { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) } } );
    // The scan runs elsewhere: the step answers at once with its waiting widget.
    auto* stack = qobject_cast< QStackedWidget* >( step->widget() );
    QVERIFY( stack );
    QVERIFY( qobject_cast< WaitingWidget* >( stack->currentWidget() ) );
    QVERIFY( !step->isNextEnabled() );
    QVERIFY( !step->isAtBeginning() );
    QSignalSpy loaded( step.get(), &PartitionViewStep::loaded );
    QVERIFY( loaded.wait( 120000 ) );
    QCOMPARE( stack->currentWidget(), step->choicePage() );
    QCOMPARE( stack->count(), 1 );
    QVERIFY( step->isAtBeginning() );
}

void
tst_PartitionViewStep::testEraseJobs()
{
    LoopDevice loop( 1024 );
    QVERIFY( loop.isValid() );
    TestRig::allowDevices( { loop.node() } );

    std::unique_ptr< PartitionViewStep > step( loadStep() );
    QVERIFY(
        configureAndWait( step.get(),
                          { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) },
                            { QStringLiteral( "userSwapChoices" ), QStringList { QStringLiteral( "none" ) } } } ) );
    step->onActivate();
    ChoicePage* choice = step->choicePage();
    QVERIFY( !step->isNextEnabled() );
    QVERIFY( choice->isChoiceOffered( ChoicePage::Erase ) );
    QSignalSpy next( step.get(), &Selvane::ViewStep::nextStatusChanged );
    choice->setChoice( ChoicePage::Erase );
    QCOMPARE( choice->currentChoice(), ChoicePage::Erase );
    QVERIFY( step->isNextEnabled() );
    QVERIFY( !next.isEmpty() && next.last().first().toBool() );
    QVERIFY( step->isAtEnd() );
    step->onLeave();

    // The summary is there at once; the disks' present state follows from a worker.
    std::unique_ptr< QWidget > summary( step->createSummaryWidget() );
    QVERIFY( summary->findChild< WaitingWidget* >() );
    const QString expected = QStringLiteral( "<strong>Erase</strong> disk <strong>%1</strong>" ).arg( loop.node() );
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

    QVERIFY( runThroughQueue( step->jobs() ) );
    const QStringList rows = sfdiskRows( loop.node() );
    QCOMPARE( rows.count(), 1 );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), loop.partitionNode( 1 ) ), QStringLiteral( "ext4" ) );

    const QVariantList partitions = gs()->value( QStringLiteral( "partitions" ) ).toList();
    QCOMPARE( partitions.count(), 1 );
    const QVariantMap root = partitions.first().toMap();
    QCOMPARE( root.value( QStringLiteral( "mountPoint" ) ).toString(), QStringLiteral( "/" ) );
    QCOMPARE( root.value( QStringLiteral( "fs" ) ).toString(), QStringLiteral( "ext4" ) );
    QCOMPARE( root.value( QStringLiteral( "device" ) ).toString(), loop.partitionNode( 1 ) );
    QCOMPARE( root.value( QStringLiteral( "uuid" ) ).toString(),
              blkid( QStringLiteral( "UUID" ), loop.partitionNode( 1 ) ) );
}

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
    step->next();
    PartitionPage* manual = step->manualPage();
    QVERIFY( manual );
    QCOMPARE( qobject_cast< QStackedWidget* >( step->widget() )->currentWidget(), manual );
    QVERIFY( !step->isNextEnabled() );
    QVERIFY( !step->isAtBeginning() );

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
        QCOMPARE( handler.titles().count(), 1 );
    }
    QVERIFY( step->core()->hasRootMountPoint() );
    QVERIFY( step->isNextEnabled() );
    {
        ModalHandler handler( acceptMessageBox );
        step->onLeave();
        QVERIFY( handler.titles().isEmpty() );
    }

    QVERIFY( runThroughQueue( step->jobs() ) );
    QCOMPARE( sfdiskRows( loop.node() ).count(), 1 );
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
    QCOMPARE( choice->lastSelectedDeviceIndex(), 0 );
}

namespace
{
/// The texts of the summary's labels once it is filled.
QStringList
summaryTexts( QWidget* summary )
{
    QStringList texts;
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
    step.reset();
    summary.reset();
    QVERIFY( true );
}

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
    const QString first = qMin( a.node(), b.node() );
    const QString second = qMax( a.node(), b.node() );
    {
        std::unique_ptr< QWidget > summary( step->createSummaryWidget() );
        const QStringList texts = summaryTexts( summary.get() );
        // A line for the choice first, then one per disk.
        const int choiceLine = texts.indexOf( QStringLiteral( "<strong>Manual</strong> partitioning." ) );
        QVERIFY2( choiceLine >= 0, qPrintable( texts.join( QLatin1Char( '|' ) ) ) );
        const int firstLine = texts.indexOf(
            QRegularExpression( QStringLiteral( "^Disk <strong>%1</strong> \\(.*\\)$" ).arg( first ) ) );
        const int secondLine = texts.indexOf(
            QRegularExpression( QStringLiteral( "^Disk <strong>%1</strong> \\(.*\\)$" ).arg( second ) ) );
        QVERIFY( choiceLine < firstLine && firstLine < secondLine );
    }

    // Back on the choice page (on the disk the manual page showed last),
    // erase starts from the disks as they are: the manual page's tables are
    // no longer queued.
    step->back();
    QCOMPARE( choice->lastSelectedDeviceIndex(), 1 );
    choice->setChoice( ChoicePage::Erase );
    QVERIFY( step->isNextEnabled() );
    std::unique_ptr< QWidget > summary( step->createSummaryWidget() );
    const QStringList texts = summaryTexts( summary.get() );
    QVERIFY2( !texts.contains( QStringLiteral( "<strong>Manual</strong> partitioning." ) ),
              qPrintable( texts.join( QLatin1Char( '|' ) ) ) );
    QCOMPARE( texts.filter( QStringLiteral( "<strong>Erase</strong> disk <strong>%1</strong>" ).arg( second ) ).count(),
              1 );
    QVERIFY( texts.filter( first ).isEmpty() );
}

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
    QTest::newRow( "luks root, no boot" ) << false << "luksroot" << QStringList {};
}

void
tst_PartitionViewStep::testLeaveWarnings()
{
    QFETCH( bool, efi );
    QFETCH( QString, layout );
    QFETCH( QStringList, titles );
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
    auto add =
        [ & ](
            FileSystem::Type type, const QString& mountPoint, qint64 sizeMiB, bool luks, PartitionTable::Flags flags )
    {
        const qint64 first = next;
        const qint64 last = first + sizeMiB * mib - 1;
        next = last + 1;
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
        QVERIFY( p );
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
    add( FileSystem::Type::Ext4,
         QStringLiteral( "/" ),
         64,
         layout.startsWith( QStringLiteral( "luks" ) ),
         PartitionTable::Flag::None );
    QVERIFY( step->core()->hasRootMountPoint() );

    if ( !titles.isEmpty() && efi )
    {
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( titles.first() ) );
    }
    ModalHandler handler( acceptMessageBox );
    step->onLeave();
    QCOMPARE( handler.titles(), titles );
}

QTEST_MAIN( tst_PartitionViewStep )

#include "tst_partitionviewstep.moc"
