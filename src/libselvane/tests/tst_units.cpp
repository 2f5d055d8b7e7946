/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "utils/units.h"

#include <QtTest>

using namespace SelvaneUtils;

// Tests the binary size helpers: unit literals, conversions between bytes and KiB, MiB or GiB, and
// rounding to blocks and sectors. Qt Test calls a slot ending in _data before the slot it is named
// after, then runs that slot once for each row. QFETCH finds a value by column name and type, so
// the two slots of a pair must agree on both.
class tst_Units : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testLiterals();
    void testGiBtoBytes_data();
    void testGiBtoBytes();
    void testBytesTo_data();
    void testBytesTo();
    void testAlign_data();
    void testAlign();
};

void
tst_Units::testLiterals()
{
    // Checked by the compiler, so the literals must stay usable in constant expressions.
    static_assert( 1_KiB == 1024, "KiB" );
    static_assert( 1_MiB == 1048576, "MiB" );
    static_assert( 1_GiB == 1073741824LL, "GiB" );
    QCOMPARE( 3_GiB, Q_INT64_C( 3221225472 ) );  // beyond 32 bits
    // The ULL suffix passes an integer here, while testGiBtoBytes passes a double.
    QCOMPARE( KiBtoBytes( 10ULL ), 10_KiB );
    QCOMPARE( MiBtoBytes( 300ULL ), 300_MiB );
    QCOMPARE( GiBtoBytes( 8ULL ), 8_GiB );
}

void
tst_Units::testGiBtoBytes_data()
{
    QTest::addColumn< double >( "gib" );
    QTest::addColumn< qint64 >( "bytes" );

    QTest::newRow( "half" ) << 0.5 << Q_INT64_C( 536870912 );
    QTest::newRow( "zero" ) << 0.0 << Q_INT64_C( 0 );
    QTest::newRow( "negative" ) << -1.0 << Q_INT64_C( -1073741824 );
    // 1.0e-10 GiB is about 0.107 bytes, so the part below one byte is dropped and not rounded up.
    QTest::newRow( "fraction truncated" ) << 1.0e-10 << Q_INT64_C( 0 );
    QTest::newRow( "large" ) << 5.5 << Q_INT64_C( 5905580032 );
}

void
tst_Units::testGiBtoBytes()
{
    QFETCH( double, gib );
    QFETCH( qint64, bytes );
    QCOMPARE( GiBtoBytes( gib ), bytes );
}

void
tst_Units::testBytesTo_data()
{
    QTest::addColumn< qint64 >( "bytes" );
    QTest::addColumn< int >( "mib" );
    QTest::addColumn< int >( "gib" );

    // 1073741823 / 1048576 is just under 1024, which must give 1023 and not round up.
    QTest::newRow( "one under a GiB" ) << Q_INT64_C( 1073741823 ) << 1023 << 0;
    QTest::newRow( "one GiB" ) << Q_INT64_C( 1073741824 ) << 1024 << 1;
    // Negative sizes round towards zero: -1 gives 0 MiB, and -1048577 in the next row gives -1,
    // where rounding down would give -1 and -2.
    QTest::newRow( "minus one" ) << Q_INT64_C( -1 ) << 0 << 0;
    QTest::newRow( "minus one MiB and a bit" ) << Q_INT64_C( -1048577 ) << -1 << 0;
}

void
tst_Units::testBytesTo()
{
    QFETCH( qint64, bytes );
    QFETCH( int, mib );
    QFETCH( int, gib );
    QCOMPARE( BytesToMiB( bytes ), mib );
    QCOMPARE( BytesToGiB( bytes ), gib );
}

void
tst_Units::testAlign_data()
{
    QTest::addColumn< qint64 >( "bytes" );
    QTest::addColumn< qint64 >( "block" );
    QTest::addColumn< qint64 >( "aligned" );
    QTest::addColumn< qint64 >( "sectors" );

    QTest::newRow( "zero" ) << Q_INT64_C( 0 ) << Q_INT64_C( 512 ) << Q_INT64_C( 0 ) << Q_INT64_C( 0 );
    // The last two columns round differently. 513 bytes align to two blocks, 1024, but the sector
    // count is first raised to a whole MiB: 1048576 / 512 = 2048.
    QTest::newRow( "one over" ) << Q_INT64_C( 513 ) << Q_INT64_C( 512 ) << Q_INT64_C( 1024 ) << Q_INT64_C( 2048 );
    QTest::newRow( "exact" ) << Q_INT64_C( 1024 ) << Q_INT64_C( 512 ) << Q_INT64_C( 1024 ) << Q_INT64_C( 2048 );
    QTest::newRow( "10 KiB to a MiB" ) << Q_INT64_C( 10240 ) << Q_INT64_C( 512 ) << Q_INT64_C( 10240 )
                                       << Q_INT64_C( 2048 );
    QTest::newRow( "MiB on 4K sectors" ) << Q_INT64_C( 1048576 ) << Q_INT64_C( 4096 ) << Q_INT64_C( 1048576 )
                                         << Q_INT64_C( 256 );
    // One byte more costs one block when aligning (2049 * 512 = 1049088) but a whole MiB in
    // sectors (2097152 / 512 = 4096).
    QTest::newRow( "a MiB and a byte" ) << Q_INT64_C( 1048577 ) << Q_INT64_C( 512 ) << Q_INT64_C( 1049088 )
                                        << Q_INT64_C( 4096 );
}

void
tst_Units::testAlign()
{
    QFETCH( qint64, bytes );
    QFETCH( qint64, block );
    QFETCH( qint64, aligned );
    QFETCH( qint64, sectors );
    QCOMPARE( alignBytesToBlockSize( bytes, block ), aligned );
    QCOMPARE( bytesToSectors( bytes, block ), sectors );
}

QTEST_GUILESS_MAIN( tst_Units )
#include "tst_units.moc"
