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
    void testSwapSuggestion();
    void testEspSize_data();
    void testEspSize();

private:
    Selvane::JobQueue* m_queue = nullptr;
};

void
tst_PartitionActions::initTestCase()
{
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
    QTest::newRow( "unknown" ) << QStringLiteral( "hibernate" ) << int( Choices::SwapNone ) << false;
}

void
tst_PartitionActions::testNames()
{
    QFETCH( QString, name );
    QFETCH( int, choice );
    QFETCH( bool, known );
    bool ok = !known;
    QCOMPARE( int( Choices::nameToChoice( name, ok ) ), choice );
    QCOMPARE( ok, known );
    if ( known )
    {
        QCOMPARE( Choices::choiceToName( Choices::SwapChoice( choice ) ), name.toLower() );
    }
    QCOMPARE( Choices::nameTable().table.front().first, QStringLiteral( "none" ) );
    QCOMPARE( Choices::choiceToName( Choices::SwapChoice( 42 ) ), QString() );
}

void
tst_PartitionActions::testSwapSuggestion()
{
    const auto memory = SelvaneUtils::System::instance()->getTotalMemoryB();
    QVERIFY( memory.first > 0 );
    const qint64 ram = qint64( memory.first );
    const qint64 lots = 10000_GiB;

    for ( auto c : { Choices::SwapNone, Choices::SwapReuse, Choices::SwapFile } )
    {
        QCOMPARE( swapSuggestion( lots, c ), qint64( 0 ) );
    }
    // Suspend to disk needs at least the RAM, whatever the disk.
    const qint64 suspend = swapSuggestion( 1_GiB, Choices::SwapSuspend );
    QVERIFY( suspend >= qint64( double( ram ) * memory.second ) - 1 );
    // Small swap never takes more than 8 GiB times the factor, nor a tenth of the disk.
    const qint64 small = swapSuggestion( lots, Choices::SwapSmall );
    QVERIFY( small <= qint64( double( 8_GiB ) * memory.second ) );
    QVERIFY( small > 0 );
    QCOMPARE( swapSuggestion( 10_GiB, Choices::SwapSmall ), qMin( small, qint64( 1_GiB ) ) );
}

void
tst_PartitionActions::testEspSize_data()
{
    QTest::addColumn< QVariant >( "configured" );
    QTest::addColumn< qint64 >( "bytes" );
    QTest::addColumn< bool >( "warns" );
    QTest::newRow( "absent" ) << QVariant() << 300_MiB << false;
    QTest::newRow( "absolute" ) << QVariant( QStringLiteral( "64MiB" ) ) << 64_MiB << false;
    QTest::newRow( "percentage of the disk" ) << QVariant( QStringLiteral( "1%" ) ) << qint64( 100_GiB / 100 ) << false;
    // Held in 64 bits: no wrap-around at 2 GiB.
    QTest::newRow( "3 GiB" ) << QVariant( QStringLiteral( "3GiB" ) ) << 3_GiB << false;
    QTest::newRow( "unreadable" ) << QVariant( QStringLiteral( "large" ) ) << 300_MiB << true;
    QTest::newRow( "too small" ) << QVariant( QStringLiteral( "1MiB" ) ) << 300_MiB << true;
}

void
tst_PartitionActions::testEspSize()
{
    QFETCH( QVariant, configured );
    QFETCH( bool, warns );
    auto* gs = m_queue->globalStorage();
    gs->remove( QStringLiteral( "efiSystemPartitionSize" ) );
    if ( configured.isValid() )
    {
        gs->insert( QStringLiteral( "efiSystemPartitionSize" ), configured );
    }
    if ( warns )
    {
        QTest::ignoreMessage( QtWarningMsg,
                              QRegularExpression( QStringLiteral( "EFI system partition size .* using 300 MiB" ) ) );
    }
    QTEST( efiSystemPartitionSize( 100_GiB ), "bytes" );
    gs->remove( QStringLiteral( "efiSystemPartitionSize" ) );
}

QTEST_GUILESS_MAIN( tst_PartitionActions )
#include "tst_partitionactions.moc"
