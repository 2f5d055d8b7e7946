/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionpagefixture.h"
#include "partitionviewstep.h"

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
    void init();
    void cleanup();

    void testChoicesOffered_data();
    void testChoicesOffered();
    void testReplaceVerdict_data();
    void testReplaceVerdict();
    void testReplaceJobs();
    void testAlongsideJobs();
    void testScreenshots();

private:
    /// A fresh disk with a history, allowed, and os-prober reporting its second partition.
    bool freshDisk();
    /// The step over that disk, configured, scanned and activated.
    PartitionViewStep* activeStep( double requiredGiB = 0.2 );

    Selvane::GlobalStorage* gs() const { return m_queue->globalStorage(); }

    Selvane::JobQueue* m_queue = nullptr;
    std::unique_ptr< LoopDevice > m_disk;
    std::unique_ptr< FakeOsprober > m_osprober;
};

void
tst_PartitionPages::initTestCase()
{
    REQUIRE_TEST_RIG();
    m_queue = new Selvane::JobQueue( this );
    new SelvaneUtils::System( false, this );
    QVERIFY( TestRig::initKpmcore() );
    // The product names that the page's texts carry.
    new Selvane::Branding( QStringLiteral( SELVANE_SOURCE_DIR "/data/branding/default/branding.desc" ), this );
    QVERIFY( Selvane::Branding::instance() );
}

void
tst_PartitionPages::init()
{
    clearGlobalStorage();
    PartUtils::overrideEfiSystem( false );
}

void
tst_PartitionPages::cleanup()
{
    PartUtils::overrideEfiSystem( std::nullopt );
    m_osprober.reset();
    m_disk.reset();
}

bool
tst_PartitionPages::freshDisk()
{
    m_disk = std::make_unique< LoopDevice >( 6144 );
    if ( !m_disk->isValid() || !makeRealisticDisk( *m_disk ) )
    {
        return false;
    }
    TestRig::allowDevices( { m_disk->node() } );
    m_osprober = std::make_unique< FakeOsprober >(
        QStringList { m_disk->partitionNode( 2 ) + QStringLiteral( ":other linux:Other:linux" ) } );
    return true;
}

PartitionViewStep*
tst_PartitionPages::activeStep( double requiredGiB )
{
    PartitionViewStep* step = loadStep();
    if ( !step
         || !configureAndWait( step,
                               { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) },
                                 { QStringLiteral( "requiredStorage" ), requiredGiB },
                                 { QStringLiteral( "userSwapChoices" ), QStringList { QStringLiteral( "none" ) } } } ) )
    {
        delete step;
        return nullptr;
    }
    step->onActivate();
    // The choice page follows the requirement through the global storage's queued signal.
    QCoreApplication::processEvents();
    return step;
}

void
tst_PartitionPages::testChoicesOffered_data()
{
    QTest::addColumn< double >( "required" );
    QTest::addColumn< bool >( "replace" );
    QTest::addColumn< bool >( "alongside" );
    QTest::newRow( "small system" ) << 0.2 << true << true;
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
    QTRY_COMPARE( page->isChoiceOffered( ChoicePage::Replace ), replace );
    QCOMPARE( page->isChoiceOffered( ChoicePage::Alongside ), alongside );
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
        const qint64 before = 3584LL * 1024 * 1024;
        QCOMPARE( page->splitter()->splitPartitionSize() + page->splitter()->newPartitionSize(), before );
    }
}

void
tst_PartitionPages::testReplaceVerdict_data()
{
    QTest::addColumn< bool >( "efi" );
    QTest::addColumn< int >( "number" );  // 0: the free space
    QTest::addColumn< QString >( "pattern" );
    QTest::addColumn< bool >( "next" );
    QTest::addColumn< QString >( "boot" );

    QTest::newRow( "esp too small" ) << false << 1
                                     << "The partition .*p1 is too small for Selvane Linux 2026.1 LTS. Please select a "
                                        "partition with capacity at least 0.2 GiB"
                                     << false << "";
    QTest::newRow( "other system" ) << false << 2
                                    << "<strong>Other linux system partition \\(ext4\\)</strong>.*will be installed on"
                                    << true << "";
    QTest::newRow( "data" ) << false << 3 << "<strong>Data partition \\(ext4\\)</strong>" << true << "";
    QTest::newRow( "free space" ) << false << 0 << "cannot be installed on empty space" << false << "";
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
    QSignalSpy nextSpy( replace, &ReplaceWidget::nextStatusChanged );
    tree->setCurrentIndex( found.first() );
    QVERIFY2( status->text().contains( QRegularExpression( pattern ) ), qPrintable( status->text() ) );
    QCOMPARE( replace->isNextEnabled(), next );
    // Next started disabled: only a change is signalled, once.
    QCOMPARE( nextSpy.count(), next ? 1 : 0 );
    QCOMPARE( step->isNextEnabled(), next );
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
    QVERIFY( step->isAtEnd() );
    step->onLeave();

    QVERIFY( runThroughQueue( step->jobs() ) );
    const QStringList rows = sfdiskRows( m_disk->node() );
    QCOMPARE( rows.count(), 3 );
    // The other partitions keep their place and content; the third is new.
    QCOMPARE( rows.at( 0 ), rowsBefore.at( 0 ) );
    QCOMPARE( rows.at( 1 ), rowsBefore.at( 1 ) );
    QCOMPARE( blkid( QStringLiteral( "UUID" ), m_disk->partitionNode( 2 ) ), otherUuid );
    const QString newUuid = blkid( QStringLiteral( "UUID" ), m_disk->partitionNode( 3 ) );
    QVERIFY( !newUuid.isEmpty() && newUuid != dataUuid );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), m_disk->partitionNode( 3 ) ), QStringLiteral( "ext4" ) );

    QString rootDevice;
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
    const qint64 kept = page->splitter()->splitPartitionSize();
    QVERIFY( kept > 0 && page->splitter()->newPartitionSize() > 0 );
    step->onLeave();

    QVERIFY( runThroughQueue( step->jobs() ) );
    const QStringList rows = sfdiskRows( m_disk->node() );
    QCOMPARE( rows.count(), 4 );
    // The other system is smaller, on the same start, with its file system intact.
    const QRegularExpression size( QStringLiteral( "size=\\s*(\\d+)" ) );
    const qint64 shrunk = size.match( rows.at( 1 ) ).captured( 1 ).toLongLong() * 512;
    QVERIFY( shrunk < 3584LL * 1024 * 1024 );
    QVERIFY( qAbs( shrunk - kept ) <= 1024 * 1024 );
    QCOMPARE( blkid( QStringLiteral( "UUID" ), m_disk->partitionNode( 2 ) ), otherUuid );
    int code = -1;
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
    QVERIFY( rootDevice != m_disk->partitionNode( 2 ) && rootDevice != m_disk->partitionNode( 3 ) );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), rootDevice ), QStringLiteral( "ext4" ) );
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
    QTest::qWait( 100 );
    screenshot( stack, QStringLiteral( "choicepage-alongside" ) );
    page->setChoice( ChoicePage::Erase );
    QTest::qWait( 100 );
    screenshot( stack, QStringLiteral( "choicepage-erase" ) );
    page->setChoice( ChoicePage::Replace );
    auto* tree = page->replaceWidget()->findChild< QTreeView* >( QStringLiteral( "partitionTreeView" ) );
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
    step->next();
    QVERIFY( step->manualPage() );
    QVERIFY( step->manualPage()->selectPartitionByPath( m_disk->partitionNode( 2 ) ) );
    QTest::qWait( 100 );
    screenshot( stack, QStringLiteral( "manualpage" ) );
    QVERIFY( step->manualPage()->isVisible() );
}

QTEST_MAIN( tst_PartitionPages )

#include "tst_partitionpages.moc"
