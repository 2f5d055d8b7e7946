/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionpagefixture.h"
#include "partitionviewstep.h"

#include "core/kpmhelpers.h"
#include "core/partitionactions.h"
#include "core/partutils.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/system.h"

#include <QDir>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QtTest>

#include <memory>

using namespace PageFixture;
using PartitionActions::Choices::SwapChoice;

// The "swaps" column holds a list of ints, and QTest passes column values through Qt's meta-type
// system, which must know the type.
Q_DECLARE_METATYPE( QList< int > )

/** @brief The disk page's step, loaded through its factory, configured.
 *
 * What the configuration puts into the global storage and which swap
 * choices it offers. The scan that follows the configuration runs on
 * kpmcore's dummy back-end over a device node that does not exist: no root,
 * no disk and no root helper needed.
 */
class tst_PartitionConfiguration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void testConfiguration_data();
    void testConfiguration();
    void testRequiredStorage_data();
    void testRequiredStorage();

private:
    Selvane::GlobalStorage* gs() const { return m_queue->globalStorage(); }

    Selvane::JobQueue* m_queue = nullptr;
    // The scan asks os-prober about other systems: never the machine's own.
    std::unique_ptr< FakeOsprober > m_osprober;
};

void
tst_PartitionConfiguration::initTestCase()
{
    m_queue = new Selvane::JobQueue( this );
    new SelvaneUtils::System( false, this );
    m_osprober = std::make_unique< FakeOsprober >( QStringList {} );
    // Proves that the os-prober found through PATH lies in the temporary directory and is not the
    // system's. A failure here makes QTest skip all the tests, so none of them scans with the real
    // one.
    QVERIFY( QStandardPaths::findExecutable( QStringLiteral( "os-prober" ) ).startsWith( QDir::tempPath() ) );
    // Has to be in the environment before initKPMcore on the next line, which brings up kpmcore
    // and its back-end.
    qputenv( "KPMCORE_BACKEND", "pmdummybackendplugin" );
    QVERIFY( KPMHelpers::initKPMcore() );
    TestRig::allowDevices( { QStringLiteral( "/dev/selvane-no-such-disk" ) } );
}

void
tst_PartitionConfiguration::init()
{
    // Runs before each row. The storage lives in the one queue shared by the whole run, so values
    // from an earlier row could otherwise satisfy the checks of the next.
    clearGlobalStorage();
    // Fixes the firmware to BIOS, so that the expected "bios" also holds on a machine started
    // through EFI.
    PartUtils::overrideEfiSystem( false );
}

void
tst_PartitionConfiguration::cleanup()
{
    // Takes the override away again; an empty optional is neither yes nor no. QTest calls this
    // after a failed row too.
    PartUtils::overrideEfiSystem( std::nullopt );
}

void
tst_PartitionConfiguration::testConfiguration_data()
{
    QTest::addColumn< QVariantMap >( "config" );
    QTest::addColumn< QList< int > >( "swaps" );
    QTest::addColumn< bool >( "ensureSuspend" );
    QTest::addColumn< bool >( "neverSwap" );
    QTest::addColumn< QString >( "fs" );
    QTest::addColumn< QString >( "esp" );
    QTest::addColumn< QStringList >( "messages" );  // "W:" warning, "E:" error, then a pattern

    const QString fsKey = QStringLiteral( "defaultFileSystemType" );
    const QVariantMap ext4 { { fsKey, QStringLiteral( "ext4" ) } };
    // Lays a row's own keys over the ext4 default. Without that default each row would also meet
    // the warnings about a missing file system, as "fs missing" shows.
    auto with = [ & ]( const QVariantMap& extra )
    {
        QVariantMap m = ext4;
        for ( auto it = extra.cbegin(); it != extra.cend(); ++it )
        {
            m.insert( it.key(), it.value() );
        }
        return m;
    };
    const QString user = QStringLiteral( "userSwapChoices" );
    const QString never = QStringLiteral( "neverCreateSwap" );
    const QString ensure = QStringLiteral( "ensureSuspendToDisk" );
    using namespace PartitionActions::Choices;

    // The defaults: suspend is the only choice offered, and ensureSuspendToDisk is stored as true.
    QTest::newRow( "no swap keys" ) << ext4 << QList< int > { SwapSuspend } << true << false << "ext4"
                                    << "/boot/efi" << QStringList {};
    // With old-style keys the two stored values are independent: ensureSuspendToDisk keeps its
    // default of true although no swap is offered. Compare "only none", where it is false.
    QTest::newRow( "never alone" ) << with( { { never, true } } ) << QList< int > { SwapNone } << true << true << "ext4"
                                   << "/boot/efi"
                                   << QStringList { QStringLiteral( "W:neverCreateSwap\\* is deprecated" ) };
    // Turning off suspend leads to small swap, not to none.
    QTest::newRow( "ensure false alone" )
        << with( { { ensure, false } } ) << QList< int > { SwapSmall } << false << false << "ext4"
        << "/boot/efi" << QStringList { QStringLiteral( "W:ensureSuspendToDisk\\* is deprecated" ) };
    // With the new-style list the old keys are derived from it: "none" alone means
    // neverCreateSwap, and without suspend in the list ensureSuspendToDisk is false.
    QTest::newRow( "only none" ) << with( { { user, QStringList { QStringLiteral( "none" ) } } } )
                                 << QList< int > { SwapNone } << false << true << "ext4"
                                 << "/boot/efi" << QStringList {};
    // A second choice beside "none" still allows swap, so neverCreateSwap is false.
    QTest::newRow( "none and small" ) << with(
        { { user, QStringList { QStringLiteral( "none" ), QStringLiteral( "small" ) } } } )
                                      << QList< int > { SwapNone, SwapSmall } << false << false << "ext4"
                                      << "/boot/efi" << QStringList {};
    QTest::newRow( "Suspend in capitals" ) << with( { { user, QStringList { QStringLiteral( "SUSPEND" ) } } } )
                                           << QList< int > { SwapSuspend } << true << false << "ext4"
                                           << "/boot/efi" << QStringList {};
    // Both names are known but not supported here. Each is dropped with its own warning, and the
    // list stays empty: no fallback to suspend, unlike for an unknown name.
    QTest::newRow( "file and reuse" )
        << with( { { user, QStringList { QStringLiteral( "file" ), QStringLiteral( "reuse" ) } } } ) << QList< int > {}
        << false << false << "ext4"
        << "/boot/efi"
        << QStringList { QStringLiteral( "W:does not support \\*userSwapChoices\\* setting file" ),
                         QStringLiteral( "W:does not support \\*userSwapChoices\\* setting reuse" ) };
    // No known name is left, so the configuration counts as having no choice and suspend is
    // offered instead.
    QTest::newRow( "unknown name" ) << with( { { user, QStringList { QStringLiteral( "bogus" ) } } } )
                                    << QList< int > { SwapSuspend } << true << false << "ext4"
                                    << "/boot/efi"
                                    << QStringList { QStringLiteral( "W:\\*userSwapChoices\\* is empty:.*bogus" ) };
    // The new-style list wins: small swap stays on offer and neverCreateSwap is stored as false
    // although it was set to true. The deprecation warning comes in addition to the error.
    QTest::newRow( "mixed styles" ) << with( { { user, QStringList { QStringLiteral( "small" ) } }, { never, true } } )
                                    << QList< int > { SwapSmall } << false << false << "ext4"
                                    << "/boot/efi"
                                    << QStringList { QStringLiteral( "E:mixes old- and new-style swap settings" ),
                                                     QStringLiteral( "W:neverCreateSwap\\* is deprecated" ) };
    // The name is matched without regard to case and stored in its usual spelling; the difference
    // is worth a warning.
    QTest::newRow( "EXT4" ) << QVariantMap { { fsKey, QStringLiteral( "EXT4" ) } } << QList< int > { SwapSuspend }
                            << true << false << "ext4"
                            << "/boot/efi"
                            << QStringList { QStringLiteral( "W:defaultFileSystemType\\* changed.*ext4" ) };
    QTest::newRow( "bad fs" ) << QVariantMap { { fsKey, QStringLiteral( "nofs" ) } } << QList< int > { SwapSuspend }
                              << true << false << "ext4"
                              << "/boot/efi"
                              << QStringList { QStringLiteral(
                                     "W:defaultFileSystemType\\* is bad \\(.*nofs.*\\) using ext4" ) };
    // Two warnings are due: one for the missing key, and one because the stored name differs from
    // the configured one.
    QTest::newRow( "fs missing" ) << QVariantMap {} << QList< int > { SwapSuspend } << true << false << "ext4"
                                  << "/boot/efi"
                                  << QStringList { QStringLiteral( "W:is missing, will use ext4" ),
                                                   QStringLiteral( "W:defaultFileSystemType\\* changed.*ext4" ) };
    // An empty path counts as not configured and gives the default mount point.
    QTest::newRow( "empty esp" ) << with( { { QStringLiteral( "efiSystemPartition" ), QString() } } )
                                 << QList< int > { SwapSuspend } << true << false << "ext4"
                                 << "/boot/efi" << QStringList {};
    QTest::newRow( "own esp" ) << with( { { QStringLiteral( "efiSystemPartition" ), QStringLiteral( "/efi" ) } } )
                               << QList< int > { SwapSuspend } << true << false << "ext4"
                               << "/efi" << QStringList {};
}

void
tst_PartitionConfiguration::testConfiguration()
{
    QFETCH( QVariantMap, config );
    QFETCH( QList< int >, swaps );
    QFETCH( bool, ensureSuspend );
    QFETCH( bool, neverSwap );
    QFETCH( QString, fs );
    QFETCH( QString, esp );
    QFETCH( QStringList, messages );

    for ( const QString& m : messages )
    {
        // The first two characters choose the severity and are cut off; the rest is the pattern.
        // This has to come before the step is configured, and QTest fails a row whose expected
        // message does not arrive.
        QTest::ignoreMessage( m.startsWith( QStringLiteral( "E:" ) ) ? QtCriticalMsg : QtWarningMsg,
                              QRegularExpression( m.mid( 2 ) ) );
    }
    std::unique_ptr< PartitionViewStep > step( loadStep() );
    QVERIFY( step );
    // The step's choices and the global storage are read only after this call, which fills both.
    QVERIFY( configureAndWait( step.get(), config ) );

    QList< int > got;
    for ( SwapChoice c : step->swapChoices() )
    {
        got << static_cast< int >( c );
    }
    // The order in which the step returns its choices does not matter. In exchange, a row with
    // several choices must list them in ascending order of their enum values.
    std::sort( got.begin(), got.end() );
    QCOMPARE( got, swaps );
    QCOMPARE( gs()->value( QStringLiteral( "ensureSuspendToDisk" ) ).toBool(), ensureSuspend );
    QCOMPARE( gs()->value( QStringLiteral( "neverCreateSwap" ) ).toBool(), neverSwap );
    QCOMPARE( gs()->value( QStringLiteral( "defaultFileSystemType" ) ).toString(), fs );
    QCOMPARE( gs()->value( QStringLiteral( "efiSystemPartition" ) ).toString(), esp );
    QCOMPARE( gs()->value( QStringLiteral( "firmwareType" ) ).toString(), QStringLiteral( "bios" ) );
    // No row configures a size, and the key is then left out instead of being filled with a
    // default. The function efiSystemPartitionSize falls back to 300 MiB by itself when the key is
    // absent.
    QVERIFY( !gs()->contains( QStringLiteral( "efiSystemPartitionSize" ) ) );
    // These three are defaults as well, as none of the rows sets them.
    QCOMPARE( gs()->value( QStringLiteral( "alwaysShowPartitionLabels" ) ).toBool(), true );
    QCOMPARE( gs()->value( QStringLiteral( "allowManualPartitioning" ) ).toBool(), true );
    QCOMPARE( gs()->value( QStringLiteral( "drawNestedPartitions" ) ).toBool(), false );
}

void
tst_PartitionConfiguration::testRequiredStorage_data()
{
    QTest::addColumn< QVariant >( "configured" );
    QTest::addColumn< QVariant >( "before" );
    QTest::addColumn< QVariant >( "after" );
    // An invalid QVariant means "no such key" in all three columns.
    QTest::newRow( "absent" ) << QVariant() << QVariant() << QVariant();
    QTest::newRow( "configured" ) << QVariant( 3.5 ) << QVariant() << QVariant( 3.5 );
    // A value that is already in the storage is kept: 7.0 stays although 3.5 is configured.
    QTest::newRow( "welcome was first" ) << QVariant( 3.5 ) << QVariant( 7.0 ) << QVariant( 7.0 );
}

void
tst_PartitionConfiguration::testRequiredStorage()
{
    QFETCH( QVariant, configured );
    QFETCH( QVariant, before );
    QFETCH( QVariant, after );
    QVariantMap config { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) } };
    if ( configured.isValid() )
    {
        config.insert( QStringLiteral( "requiredStorage" ), configured );
    }
    if ( before.isValid() )
    {
        gs()->insert( QStringLiteral( "requiredStorageGiB" ), before );
    }
    std::unique_ptr< PartitionViewStep > step( loadStep() );
    QVERIFY( configureAndWait( step.get(), config ) );
    // Configuring alone must not write the key; it may be there only if the row put it there
    // beforehand.
    QCOMPARE( gs()->contains( QStringLiteral( "requiredStorageGiB" ) ), before.isValid() );
    step->onActivate();
    // The configured value appears only through the activation above. In the "absent" row the key
    // is still missing, and reading it gives the invalid QVariant that the row expects.
    QCOMPARE( gs()->value( QStringLiteral( "requiredStorageGiB" ) ), after );
}

// Sets up the full application instead of the guiless one, since the disk page's step is loaded
// here.
QTEST_MAIN( tst_PartitionConfiguration )
#include "tst_partitionconfiguration.moc"
