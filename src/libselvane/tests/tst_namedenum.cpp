/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "utils/namedenum.h"
#include "utils/namedsuffix.h"

#include <QtTest>

namespace
{
// Sample values for the name lookups. Small and File have two names each in swapNames(), and the
// number 7, which none of the three has, serves as the value without a row.
enum class Swap
{
    None,
    Small,
    File
};

// The order of the rows matters. The first row is what an unknown name falls back to, and the
// first row with a given value supplies its name. The table is a function static, so the returned
// reference stays valid between calls.
const SelvaneUtils::NamedEnumTable< Swap >&
swapNames()
{
    static const SelvaneUtils::NamedEnumTable< Swap > names {
        { QStringLiteral( "none" ), Swap::None },     { QStringLiteral( "small" ), Swap::Small },
        { QStringLiteral( "suspend" ), Swap::Small }, { QStringLiteral( "swap" ), Swap::File },
        { QStringLiteral( "file" ), Swap::File },
    };
    return names;
}

enum class Unit
{
    None,
    Pixies,
    Ems
};

// None has no row on purpose of the lookup: it is what a Dimension reports when no suffix in this
// table fits.
const SelvaneUtils::NamedEnumTable< Unit >&
unitNames()
{
    static const SelvaneUtils::NamedEnumTable< Unit > names {
        { QStringLiteral( "px" ), Unit::Pixies },
        { QStringLiteral( "em" ), Unit::Ems },
    };
    return names;
}

using Dimension = SelvaneUtils::NamedSuffix< Unit, Unit::None >;
}  // namespace

// QTest columns of an enum type need it registered as a metatype, and the macro has to stand at
// global scope, outside the namespace.
Q_DECLARE_METATYPE( Swap )
Q_DECLARE_METATYPE( Unit )

class tst_NamedEnum : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testFindName_data();
    void testFindName();
    void testFindValue_data();
    void testFindValue();
    void testSuffix_data();
    void testSuffix();
};

void
tst_NamedEnum::testFindName_data()
{
    QTest::addColumn< QString >( "name" );
    QTest::addColumn< bool >( "ok" );
    QTest::addColumn< Swap >( "value" );

    QTest::newRow( "exact" ) << "small" << true << Swap::Small;
    QTest::newRow( "case ignored" ) << "SWAP" << true << Swap::File;
    QTest::newRow( "alias" ) << "Suspend" << true << Swap::Small;
    // The value alone cannot tell this miss from a real "none"; the flag does. Compare the "NONE"
    // row below, with the same value but a hit.
    QTest::newRow( "unknown gives first row" ) << "hibernate" << false << Swap::None;
    QTest::newRow( "empty gives first row" ) << "" << false << Swap::None;
    QTest::newRow( "first row is a hit too" ) << "NONE" << true << Swap::None;
}

void
tst_NamedEnum::testFindName()
{
    QFETCH( QString, name );
    QFETCH( bool, ok );
    QFETCH( Swap, value );

    // Starts as the opposite of the expected answer, so a find() that forgets to set the flag
    // fails the test.
    bool found = !ok;
    QCOMPARE( swapNames().find( name, found ), value );
    QCOMPARE( found, ok );
}

void
tst_NamedEnum::testFindValue_data()
{
    QTest::addColumn< Swap >( "value" );
    QTest::addColumn< bool >( "ok" );
    QTest::addColumn< QString >( "name" );

    // "small" and "suspend" both mean Small; the earlier row wins, so "suspend" is accepted as
    // input but never given back.
    QTest::newRow( "shared value gives the first name" ) << Swap::Small << true << "small";
    QTest::newRow( "shared value, later rows" ) << Swap::File << true << "swap";
    // The cast is well defined because an enum class has int as its fixed underlying type. A miss
    // gives an empty string.
    QTest::newRow( "in no row" ) << static_cast< Swap >( 7 ) << false << QString();
}

void
tst_NamedEnum::testFindValue()
{
    QFETCH( Swap, value );
    QFETCH( bool, ok );
    QFETCH( QString, name );

    bool found = !ok;
    QCOMPARE( swapNames().find( value, found ), name );
    QCOMPARE( found, ok );
}

void
tst_NamedEnum::testSuffix_data()
{
    QTest::addColumn< QString >( "text" );
    QTest::addColumn< int >( "value" );
    QTest::addColumn< Unit >( "unit" );

    QTest::newRow( "pixels" ) << "800px" << 800 << Unit::Pixies;
    QTest::newRow( "ems" ) << "12em" << 12 << Unit::Ems;
    // Suffixes are compared exactly, unlike the names in testFindName_data(), where case is
    // ignored.
    QTest::newRow( "case counts" ) << "12EM" << 0 << Unit::None;
    QTest::newRow( "no suffix" ) << "800" << 0 << Unit::None;
    // The unit comes from the suffix alone, so it is set even when the text in front is no number.
    // Only the value falls to 0.
    QTest::newRow( "not a number" ) << "wide px" << 0 << Unit::Pixies;
    QTest::newRow( "bare suffix" ) << "px" << 0 << Unit::Pixies;
}

void
tst_NamedEnum::testSuffix()
{
    QFETCH( QString, text );
    QFETCH( int, value );
    QFETCH( Unit, unit );

    const Dimension d( unitNames(), text );
    QCOMPARE( d.value(), value );
    QCOMPARE( d.unit(), unit );

    // Without a text the unit is the second template argument of Dimension, Unit::None.
    const Dimension empty;
    QCOMPARE( empty.value(), 0 );
    QCOMPARE( empty.unit(), Unit::None );
}

QTEST_GUILESS_MAIN( tst_NamedEnum )
#include "tst_namedenum.moc"
