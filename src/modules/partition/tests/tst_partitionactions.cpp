/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "core/partitionactions.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/system.h"
#include "utils/units.h"

#include <QtTest>

using SelvaneUtils::operator""_GiB;
using SelvaneUtils::operator""_MiB;
using namespace PartitionActions;

/// Swap choices and sizes and the EFI system partition size; the layouts themselves run in tst_partitioncoremodule.
class tst_PartitionActions : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void testNames_data();
    void testNames();
    void testSwapSuggestion_data();
    void testSwapSuggestion();
    void testEspSize_data();
    void testEspSize();

private:
    Selvane::JobQueue* m_queue = nullptr;
};

void
tst_PartitionActions::initTestCase()
{
    // Both objects are children of the test and live for the whole run. The System object is not
    // kept in a member because testSwapSuggestion reaches it through System::instance().
    m_queue = new Selvane::JobQueue( this );
    new SelvaneUtils::System( false, this );
}

void
tst_PartitionActions::testNames_data()
{
    QTest::addColumn< QString >( "name" );
    QTest::addColumn< int >( "choice" );
    QTest::addColumn< bool >( "known" );
    QTest::newRow( "none" ) << QStringLiteral( "none" ) << int( Choices::SwapNone ) << true;
    QTest::newRow( "small" ) << QStringLiteral( "small" ) << int( Choices::SwapSmall ) << true;
    QTest::newRow( "Suspend" ) << QStringLiteral( "Suspend" ) << int( Choices::SwapSuspend ) << true;
    QTest::newRow( "REUSE" ) << QStringLiteral( "REUSE" ) << int( Choices::SwapReuse ) << true;
    QTest::newRow( "file" ) << QStringLiteral( "file" ) << int( Choices::SwapFile ) << true;
    // An unknown name gives SwapNone, which "none" gives as well; only the ok flag tells the two
    // apart.
    QTest::newRow( "unknown" ) << QStringLiteral( "hibernate" ) << int( Choices::SwapNone ) << false;
}

void
tst_PartitionActions::testNames()
{
    QFETCH( QString, name );
    QFETCH( int, choice );
    QFETCH( bool, known );
    // Starts as the opposite of the expected value, so nameToChoice has to write it in either
    // case.
    bool ok = !known;
    QCOMPARE( int( Choices::nameToChoice( name, ok ) ), choice );
    QCOMPARE( ok, known );
    // Case is ignored on the way in and lost on the way back: "REUSE" becomes SwapReuse, then
    // "reuse". An unknown name has no way back, since its fallback is called "none".
    if ( known )
    {
        QCOMPARE( Choices::choiceToName( Choices::SwapChoice( choice ) ), name.toLower() );
    }
    QCOMPARE( Choices::nameTable().table.front().first, QStringLiteral( "none" ) );
    // A number outside the enumeration gives an empty name.
    QCOMPARE( Choices::choiceToName( Choices::SwapChoice( 42 ) ), QString() );
}

void
tst_PartitionActions::testSwapSuggestion_data()
{
    QTest::addColumn< int >( "choice" );
    QTest::addColumn< qint64 >( "ram" );
    QTest::addColumn< double >( "factor" );
    QTest::addColumn< qint64 >( "space" );
    QTest::addColumn< qint64 >( "swap" );
    using namespace Choices;
    // So much space that its tenth, 1000 GiB, lies above each swap size below; the cap by space
    // cannot interfere in those rows.
    const qint64 lots = 10000_GiB;

    // The cast matters: a plain 0 is an int, and QTest insists on the exact type of the column.
    QTest::newRow( "none" ) << int( SwapNone ) << 2_GiB << 1.0 << lots << qint64( 0 );
    QTest::newRow( "reuse" ) << int( SwapReuse ) << 2_GiB << 1.0 << lots << qint64( 0 );
    QTest::newRow( "file" ) << int( SwapFile ) << 2_GiB << 1.0 << lots << qint64( 0 );
    // Up to 4 GiB of memory: twice the memory.
    QTest::newRow( "suspend, 3 GiB" ) << int( SwapSuspend ) << 3_GiB << 1.0 << lots << 6_GiB;
    QTest::newRow( "small, 3 GiB" ) << int( SwapSmall ) << 3_GiB << 1.0 << lots << 6_GiB;
    // Above that up to 8 GiB: 8 GiB.
    QTest::newRow( "suspend, 5 GiB" ) << int( SwapSuspend ) << 5_GiB << 1.0 << lots << 8_GiB;
    QTest::newRow( "small, 7 GiB" ) << int( SwapSmall ) << 7_GiB << 1.0 << lots << 8_GiB;
    // Above 8 GiB: the memory itself for suspending, at most 8 GiB otherwise.
    QTest::newRow( "suspend, 8 GiB and 1 MiB" ) << int( SwapSuspend ) << 8_GiB + 1_MiB << 1.0 << lots << 8_GiB + 1_MiB;
    QTest::newRow( "suspend, 23 GiB" ) << int( SwapSuspend ) << 23_GiB << 1.0 << lots << 23_GiB;
    QTest::newRow( "small, 23 GiB" ) << int( SwapSmall ) << 23_GiB << 1.0 << lots << 8_GiB;
    // The factor comes after the 8 GiB cap; whole bytes, rounded down.
    QTest::newRow( "suspend, 2 GiB, factor 1.1" ) << int( SwapSuspend ) << 2_GiB << 1.1 << lots << qint64( 4724464025 );
    // 23 GiB is capped to 8 GiB, or 8589934592 bytes; times 1.1 that is 9448928051.2, cut to whole
    // bytes. Capping after the factor would give exactly 8 GiB.
    QTest::newRow( "small, 23 GiB, factor 1.1" ) << int( SwapSmall ) << 23_GiB << 1.1 << lots << qint64( 9448928051 );
    // A tenth of the space caps small swap, never swap to suspend to.
    QTest::newRow( "small, 10 GiB of space" ) << int( SwapSmall ) << 2_GiB << 1.1 << 10_GiB << 1_GiB;
    // The smaller limit wins: 8 GiB by the cap for small swap, 5 GiB as a tenth of the space.
    QTest::newRow( "small, 50 GiB of space" ) << int( SwapSmall ) << 23_GiB << 1.0 << 50_GiB << 5_GiB;
    // Twice the memory is 4 GiB, although only 1 GiB is there. The result can exceed the space, so
    // a caller has to check that it fits.
    QTest::newRow( "suspend, 1 GiB of space" ) << int( SwapSuspend ) << 2_GiB << 1.0 << 1_GiB << 4_GiB;
}

void
tst_PartitionActions::testSwapSuggestion()
{
    QFETCH( int, choice );
    QFETCH( qint64, ram );
    QFETCH( double, factor );
    QFETCH( qint64, space );
    const auto swap = Choices::SwapChoice( choice );
    // Space comes first and memory third, unlike the order of the columns. Both are qint64, so
    // swapping them would still compile.
    QTEST( swapSuggestion( space, swap, ram, factor ), "swap" );

    // Without a memory figure the suggestion is that of this machine's memory.
    const auto memory = SelvaneUtils::System::instance()->getTotalMemoryB();
    QVERIFY( memory.first > 0 );
    // The second half of the pair takes the factor's place. The two calls are compared with each
    // other, as a fixed number would hold on one machine only.
    QCOMPARE( swapSuggestion( space, swap ), swapSuggestion( space, swap, qint64( memory.first ), memory.second ) );
}

void
tst_PartitionActions::testEspSize_data()
{
    // An invalid QVariant stands for a key that is not in the global storage.
    QTest::addColumn< QVariant >( "configured" );
    QTest::addColumn< qint64 >( "bytes" );
    QTest::addColumn< bool >( "warns" );
    QTest::newRow( "absent" ) << QVariant() << 300_MiB << false;
    QTest::newRow( "absolute" ) << QVariant( QStringLiteral( "64MiB" ) ) << 64_MiB << false;
    // The percentage refers to the 100 GiB that testEspSize passes in, so 1% is 1 GiB.
    QTest::newRow( "percentage of the disk" ) << QVariant( QStringLiteral( "1%" ) ) << qint64( 100_GiB / 100 ) << false;
    // Held in 64 bits: no wrap-around at 2 GiB.
    QTest::newRow( "3 GiB" ) << QVariant( QStringLiteral( "3GiB" ) ) << 3_GiB << false;
    QTest::newRow( "unreadable" ) << QVariant( QStringLiteral( "large" ) ) << 300_MiB << true;
    // Readable, but handled like an unreadable value: a warning and the default of 300 MiB.
    QTest::newRow( "too small" ) << QVariant( QStringLiteral( "1MiB" ) ) << 300_MiB << true;
}

void
tst_PartitionActions::testEspSize()
{
    QFETCH( QVariant, configured );
    QFETCH( bool, warns );
    auto* gs = m_queue->globalStorage();
    // Cleared at the start as well, since a failing comparison returns before the last line and
    // would leave its value to the next row.
    gs->remove( QStringLiteral( "efiSystemPartitionSize" ) );
    if ( configured.isValid() )
    {
        gs->insert( QStringLiteral( "efiSystemPartitionSize" ), configured );
    }
    if ( warns )
    {
        // The pattern includes the fallback size, so the warning has to tell what is used instead.
        QTest::ignoreMessage( QtWarningMsg,
                              QRegularExpression( QStringLiteral( "EFI system partition size .* using 300 MiB" ) ) );
    }
    QTEST( efiSystemPartitionSize( 100_GiB ), "bytes" );
    gs->remove( QStringLiteral( "efiSystemPartitionSize" ) );
}

QTEST_GUILESS_MAIN( tst_PartitionActions )
#include "tst_partitionactions.moc"
