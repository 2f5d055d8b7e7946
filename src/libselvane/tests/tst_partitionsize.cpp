/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partition/partitionsize.h"

#include <QtTest>

using SelvaneUtils::Partition::PartitionSize;
using SelvaneUtils::Partition::SizeUnit;

// Lets the test tables hold a SizeUnit column and QFETCH read it back.
Q_DECLARE_METATYPE( SizeUnit )

class tst_PartitionSize : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testParse_data();
    void testParse();
    void testPercentMessage();
    void testToBytes_data();
    void testToBytes();
    void testToSectors_data();
    void testToSectors();
    void testCompare_data();
    void testCompare();
};

void
tst_PartitionSize::testParse_data()
{
    QTest::addColumn< QString >( "text" );
    QTest::addColumn< SizeUnit >( "unit" );
    QTest::addColumn< int >( "value" );

    QTest::newRow( "percent" ) << "50%" << SizeUnit::Percent << 50;
    QTest::newRow( "all" ) << "100%" << SizeUnit::Percent << 100;
    // Zero is refused for percentages and for plain bytes alike. A refused text always shows up as
    // unit None with value 0 in this table.
    QTest::newRow( "no percent" ) << "0%" << SizeUnit::None << 0;
    QTest::newRow( "K" ) << "10K" << SizeUnit::KiB << 10;
    QTest::newRow( "KiB" ) << "10KiB" << SizeUnit::KiB << 10;
    QTest::newRow( "M" ) << "300M" << SizeUnit::MiB << 300;
    QTest::newRow( "MiB" ) << "300MiB" << SizeUnit::MiB << 300;
    QTest::newRow( "G" ) << "8G" << SizeUnit::GiB << 8;
    QTest::newRow( "GiB" ) << "8GiB" << SizeUnit::GiB << 8;
    // A number without a suffix counts bytes.
    QTest::newRow( "bytes" ) << "4096" << SizeUnit::Byte << 4096;
    // Suffixes are case sensitive, so "10k" is invalid and not 10 KiB.
    QTest::newRow( "lower-case k" ) << "10k" << SizeUnit::None << 0;
    QTest::newRow( "lower-case gib" ) << "10gib" << SizeUnit::None << 0;
    QTest::newRow( "blank before suffix" ) << "10 KB" << SizeUnit::None << 0;
    QTest::newRow( "zero" ) << "0" << SizeUnit::None << 0;
    QTest::newRow( "negative" ) << "-1" << SizeUnit::None << 0;
    QTest::newRow( "negative MiB" ) << "-1M" << SizeUnit::None << 0;
    QTest::newRow( "empty" ) << "" << SizeUnit::None << 0;
    QTest::newRow( "fraction" ) << "1.5G" << SizeUnit::None << 0;
    // The value is an int with a maximum of 2147483647. A larger number makes the size invalid
    // rather than wrapping around.
    QTest::newRow( "beyond 32 bits" ) << "3000000000" << SizeUnit::None << 0;
    QTest::newRow( "words" ) << "big" << SizeUnit::None << 0;
}

void
tst_PartitionSize::testParse()
{
    QFETCH( QString, text );
    QFETCH( SizeUnit, unit );
    QFETCH( int, value );

    const PartitionSize size( text );
    QCOMPARE( size.unit(), unit );
    QCOMPARE( size.value(), value );
    // The unit alone decides validity: anything but None is valid.
    QCOMPARE( size.isValid(), unit != SizeUnit::None );
}

void
tst_PartitionSize::testPercentMessage()
{
    // The logger writes to the Qt message handler at debug level.
    QTest::ignoreMessage( QtDebugMsg, QRegularExpression( QStringLiteral( "Percent value 150 is not valid\\." ) ) );
    // Percentages run from 1 to 100, and one outside is logged before it is refused. The message
    // must be announced first, and the test fails if it does not come.
    QVERIFY( !PartitionSize( QStringLiteral( "150%" ) ).isValid() );
    QTest::ignoreMessage( QtDebugMsg, QRegularExpression( QStringLiteral( "Percent value -5 is not valid\\." ) ) );
    QVERIFY( !PartitionSize( QStringLiteral( "-5%" ) ).isValid() );
}

void
tst_PartitionSize::testToBytes_data()
{
    QTest::addColumn< QString >( "text" );
    QTest::addColumn< qint64 >( "absolute" );  // toBytes()
    QTest::addColumn< qint64 >( "ofTotal" );  // toBytes( 4096 )
    QTest::addColumn< qint64 >( "ofZero" );  // toBytes( 0 )
    QTest::addColumn< qint64 >( "ofDevice" );  // toBytes( 1000, 512 )

    // Without a total, or with a total of 0, a percentage has no size and gives -1. Half of 4096
    // is 2048; 1000 sectors of 512 bytes are 512000 bytes, and half of that is 256000.
    QTest::newRow( "50%" ) << "50%" << qint64( -1 ) << qint64( 2048 ) << qint64( -1 ) << qint64( 256000 );
    QTest::newRow( "100%" ) << "100%" << qint64( -1 ) << qint64( 4096 ) << qint64( -1 ) << qint64( 512000 );
    // 33% of 4096 is 1351.68, and the fraction is cut off to give 1351. Of 512000 bytes it is
    // exactly 168960.
    QTest::newRow( "33% truncated" ) << "33%" << qint64( -1 ) << qint64( 1351 ) << qint64( -1 ) << qint64( 168960 );
    // An absolute size is the same in all columns, because the total plays no part in it.
    QTest::newRow( "1M" ) << "1M" << qint64( 1048576 ) << qint64( 1048576 ) << qint64( 1048576 ) << qint64( 1048576 );
    QTest::newRow( "10K" ) << "10K" << qint64( 10240 ) << qint64( 10240 ) << qint64( 10240 ) << qint64( 10240 );
    QTest::newRow( "4096 bytes" ) << "4096" << qint64( 4096 ) << qint64( 4096 ) << qint64( 4096 ) << qint64( 4096 );
    // 8 * 1024 * 1024 * 1024 needs 34 bits, so the multiplication has to be done in 64 bits
    // although the parsed value is an int.
    QTest::newRow( "8G beyond 32 bits" ) << "8G" << qint64( 8589934592 ) << qint64( 8589934592 ) << qint64( 8589934592 )
                                         << qint64( 8589934592 );
    QTest::newRow( "invalid" ) << "10k" << qint64( -1 ) << qint64( -1 ) << qint64( -1 ) << qint64( -1 );
}

void
tst_PartitionSize::testToBytes()
{
    QFETCH( QString, text );
    QFETCH( qint64, absolute );
    QFETCH( qint64, ofTotal );
    QFETCH( qint64, ofZero );
    QFETCH( qint64, ofDevice );

    const PartitionSize size( text );
    QCOMPARE( size.toBytes(), absolute );
    QCOMPARE( size.toBytes( 4096 ), ofTotal );
    QCOMPARE( size.toBytes( 0 ), ofZero );
    QCOMPARE( size.toBytes( 1000, 512 ), ofDevice );
    // A percentage needs a usable device; absolute sizes do not look at it.
    QCOMPARE( size.toBytes( 0, 512 ), size.unit() == SizeUnit::Percent ? -1 : absolute );
}

void
tst_PartitionSize::testToSectors_data()
{
    QTest::addColumn< QString >( "text" );
    QTest::addColumn< qint64 >( "totalSectors" );
    QTest::addColumn< qint64 >( "sectorSize" );
    QTest::addColumn< qint64 >( "sectors" );

    // A percentage is not rounded to a MiB: 500 sectors of 512 bytes are 256000 bytes, well below
    // one.
    QTest::newRow( "50% of 1000" ) << "50%" << qint64( 1000 ) << qint64( 512 ) << qint64( 500 );
    QTest::newRow( "100% of 1000" ) << "100%" << qint64( 1000 ) << qint64( 512 ) << qint64( 1000 );
    // 10240 bytes are raised to 1048576, which makes 2048 sectors of 512 bytes. That is more than
    // the 1000 sectors given, so the result is not capped at the device size.
    QTest::newRow( "10K rounds up to a MiB" ) << "10K" << qint64( 1000 ) << qint64( 512 ) << qint64( 2048 );
    // The same MiB divided by 4096 gives 256 sectors.
    QTest::newRow( "1MiB on 4K sectors" ) << "1MiB" << qint64( 1000 ) << qint64( 4096 ) << qint64( 256 );
    QTest::newRow( "1G" ) << "1G" << qint64( 1 ) << qint64( 512 ) << qint64( 2097152 );
    QTest::newRow( "sector size 0" ) << "1M" << qint64( 1000 ) << qint64( 0 ) << qint64( -1 );
    QTest::newRow( "percent, sector size 0" ) << "50%" << qint64( 1000 ) << qint64( 0 ) << qint64( -1 );
    // Here even an absolute size needs a sector count above 0, unlike toBytes( 0, 512 ), which
    // ignores the device for such sizes.
    QTest::newRow( "no sectors" ) << "1M" << qint64( 0 ) << qint64( 512 ) << qint64( -1 );
    QTest::newRow( "invalid" ) << "" << qint64( 1000 ) << qint64( 512 ) << qint64( -1 );
}

void
tst_PartitionSize::testToSectors()
{
    QFETCH( QString, text );
    QFETCH( qint64, totalSectors );
    QFETCH( qint64, sectorSize );
    QFETCH( qint64, sectors );

    QCOMPARE( PartitionSize( text ).toSectors( totalSectors, sectorSize ), sectors );
}

void
tst_PartitionSize::testCompare_data()
{
    QTest::addColumn< QString >( "a" );
    QTest::addColumn< QString >( "b" );
    QTest::addColumn< bool >( "less" );
    QTest::addColumn< bool >( "greater" );
    QTest::addColumn< bool >( "equal" );

    // Sizes are compared by bytes and not by number and unit: 1024 MiB and 1 GiB are equal, while
    // 1025 MiB is greater.
    QTest::newRow( "1G vs 1024M" ) << "1G"
                                   << "1024M" << false << false << true;
    QTest::newRow( "1025M vs 1G" ) << "1025M"
                                   << "1G" << false << true << false;
    QTest::newRow( "bytes vs KiB" ) << "1024"
                                    << "1K" << false << false << true;
    QTest::newRow( "percentages" ) << "20%"
                                   << "50%" << true << false << false;
    // A percentage has no byte count without a device, so against an absolute size all three
    // comparisons are false. Code must not read "not less" as "greater or equal".
    QTest::newRow( "percent vs absolute" ) << "50%"
                                           << "1G" << false << false << false;
    QTest::newRow( "absolute vs percent" ) << "1G"
                                           << "50%" << false << false << false;
    QTest::newRow( "invalid vs absolute" ) << "10k"
                                           << "1G" << false << false << false;
    // An invalid size does not even equal another invalid one, much like NaN.
    QTest::newRow( "invalid vs invalid" ) << ""
                                          << "" << false << false << false;
}

void
tst_PartitionSize::testCompare()
{
    QFETCH( QString, a );
    QFETCH( QString, b );
    QFETCH( bool, less );
    QFETCH( bool, greater );
    QFETCH( bool, equal );

    const PartitionSize left( a );
    const PartitionSize right( b );
    QCOMPARE( left < right, less );
    QCOMPARE( left > right, greater );
    QCOMPARE( left == right, equal );
    // Ties the operators to unitsComparable(): two units are comparable exactly when one of the
    // three relations holds. For "20%" and "50%" that is less; for "50%" and "1G" it is none.
    QCOMPARE( PartitionSize::unitsComparable( left.unit(), right.unit() ), less || greater || equal );
}

// The guiless variant creates a QCoreApplication, so the tests run without a display.
QTEST_GUILESS_MAIN( tst_PartitionSize )
#include "tst_partitionsize.moc"
