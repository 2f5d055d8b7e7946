/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include <boost/python.hpp>

#include "python/interpreter.h"
#include "python/variant.h"

#include <QDate>
#include <QTest>

namespace bp = boost::python;
using namespace SelvanePython;

namespace
{
/// Evaluates a Python expression; needs the GIL.
bp::object
evaluate( const QString& expression )
{
    // toStdString gives UTF-8, so non-ASCII text in an expression reaches Python intact. A Python
    // error leaves here as the exception bp::error_already_set.
    return bp::eval( bp::str( expression.toStdString() ) );
}

QString
reprOf( const bp::object& o )
{
    // PyObject_Repr returns a new reference, which the handle takes over and releases. A null
    // result makes the handle throw.
    return stringFromPyObject( bp::object( bp::handle<>( PyObject_Repr( o.ptr() ) ) ) );
}
}  // namespace

// Converts values between QVariant and Python in both directions. The tables compare repr text on
// the Python side, as it shows the type too: the text '7' has quotes and the number 7 has none. On
// the Qt side the type is checked separately from the value.
class tst_PythonVariant : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void testToPython_data();
    void testToPython();
    void testFromPython_data();
    void testFromPython();
    void testMapToDict();
};

void
tst_PythonVariant::initTestCase()
{
    // Runs once before the other slots, which need a running interpreter. If a check fails here,
    // Qt Test skips them all.
    QVERIFY( Interpreter::start() );
    QVERIFY( Interpreter::isRunning() );
}

void
tst_PythonVariant::testToPython_data()
{
    QTest::addColumn< QVariant >( "value" );
    QTest::addColumn< QString >( "repr" );
    // What comes back where the type has no Python counterpart of its own.
    QTest::addColumn< QVariant >( "back" );

    QTest::newRow( "invalid" ) << QVariant() << "None" << QVariant();
    QTest::newRow( "true" ) << QVariant( true ) << "True" << QVariant( true );
    QTest::newRow( "false" ) << QVariant( false ) << "False" << QVariant( false );
    QTest::newRow( "int 0" ) << QVariant( 0 ) << "0" << QVariant( 0 );
    QTest::newRow( "negative" ) << QVariant( -12 ) << "-12" << QVariant( -12 );
    QTest::newRow( "long long" ) << QVariant( -( qlonglong( 1 ) << 40 ) ) << "-1099511627776"
                                 << QVariant( -( qlonglong( 1 ) << 40 ) );
    // This is above the largest signed 64-bit value, so it has to come back as qulonglong to keep
    // its value.
    QTest::newRow( "unsigned max" ) << QVariant( std::numeric_limits< qulonglong >::max() ) << "18446744073709551615"
                                    << QVariant( std::numeric_limits< qulonglong >::max() );
    // Python has one integer type, so the unsignedness is lost: 7u becomes 7 and comes back as a
    // plain int.
    QTest::newRow( "uint" ) << QVariant( 7u ) << "7" << QVariant( 7 );
    QTest::newRow( "double" ) << QVariant( 0.5 ) << "0.5" << QVariant( 0.5 );
    QTest::newRow( "string" ) << QVariant( QStringLiteral( u"Grüße 😀" ) ) << QStringLiteral( u"'Grüße 😀'" )
                              << QVariant( QStringLiteral( u"Grüße 😀" ) );
    // A null QString is still text: it turns into '' and not into None.
    QTest::newRow( "empty string" ) << QVariant( QString() ) << "''" << QVariant( QString( QStringLiteral( "" ) ) );
    // The explicit length of 3 keeps the zero byte, at which a plain C string would end. The byte
    // 0xff is not valid UTF-8, so this could not pass through a Python str.
    QTest::newRow( "bytes" ) << QVariant( QByteArray( "a\0\xff", 3 ) ) << "b'a\\x00\\xff'"
                             << QVariant( QByteArray( "a\0\xff", 3 ) );
    QTest::newRow( "string list" ) << QVariant( QStringList { QStringLiteral( "a" ), QStringLiteral( "b" ) } )
                                   << QStringLiteral( "['a', 'b']" )
                                   << QVariant( QVariantList { QStringLiteral( "a" ), QStringLiteral( "b" ) } );
    QTest::newRow( "nested" )
        << QVariant( QVariantList { 1, QVariantMap { { QStringLiteral( "k" ), QVariantList { true, QVariant() } } } } )
        << "[1, {'k': [True, None]}]"
        << QVariant( QVariantList { 1, QVariantMap { { QStringLiteral( "k" ), QVariantList { true, QVariant() } } } } );
    QTest::newRow( "hash" ) << QVariant( QVariantHash { { QStringLiteral( "x" ), 1 } } ) << QStringLiteral( "{'x': 1}" )
                            << QVariant( QVariantMap { { QStringLiteral( "x" ), 1 } } );
    QTest::newRow( "date as text" ) << QVariant( QDate( 2026, 12, 21 ) ) << "'2026-12-21'"
                                    << QVariant( QStringLiteral( "2026-12-21" ) );
}

void
tst_PythonVariant::testToPython()
{
    QFETCH( QVariant, value );
    QFETCH( QString, repr );
    QFETCH( QVariant, back );

    // Declared before the Python object, so it is destroyed after it. Dropping the last reference
    // needs the GIL as well.
    Interpreter::Lock lock;
    const bp::object o = variantToPyObject( value );
    QCOMPARE( reprOf( o ), repr );
    const QVariant returned = variantFromPyObject( o );
    // QVariant equality may convert between numeric types, so an int and a qlonglong of the same
    // value could pass the next check. The type is therefore compared on its own.
    QCOMPARE( returned.userType(), back.userType() );
    QCOMPARE( returned, back );
}

void
tst_PythonVariant::testFromPython_data()
{
    QTest::addColumn< QString >( "expression" );
    QTest::addColumn< QVariant >( "expected" );

    // bool is a subclass of int in Python: it must stay a bool.
    QTest::newRow( "True" ) << "True" << QVariant( true );
    QTest::newRow( "False" ) << "False" << QVariant( false );
    QTest::newRow( "1" ) << "1" << QVariant( 1 );
    QTest::newRow( "0" ) << "0" << QVariant( 0 );
    // The smallest fitting type is chosen: int first, then qlonglong, then qulonglong. 2**40 does
    // not fit into 32 bits and becomes a qlonglong.
    QTest::newRow( "beyond int" ) << "2**40" << QVariant( qlonglong( 1 ) << 40 );
    QTest::newRow( "int64 min" ) << "-2**63" << QVariant( std::numeric_limits< qlonglong >::min() );
    QTest::newRow( "uint64 max" ) << "2**64 - 1" << QVariant( std::numeric_limits< qulonglong >::max() );
    // No 64-bit type can hold this, so the exact decimal digits come back as text instead of a
    // rounded double.
    QTest::newRow( "beyond 64 bits" ) << "2**70" << QVariant( QStringLiteral( "1180591620717411303424" ) );
    QTest::newRow( "below int64" ) << "-2**63 - 1" << QVariant( QStringLiteral( "-9223372036854775809" ) );
    QTest::newRow( "float" ) << "1.5" << QVariant( 1.5 );
    QTest::newRow( "None" ) << "None" << QVariant();
    QTest::newRow( "str" ) << QStringLiteral( u"'Ünï 😀 𝄞'" ) << QVariant( QStringLiteral( u"Ünï 😀 𝄞" ) );
    // The doubled backslash passes the escape on to Python, which builds a string with half a
    // surrogate pair. UTF-8 cannot encode that, so the result spells the escape out as visible
    // characters.
    QTest::newRow( "lone surrogate" ) << "'a\\udc80b'" << QVariant( QStringLiteral( "a\\udc80b" ) );
    QTest::newRow( "bytes" ) << "b'\\x00\\xff'" << QVariant( QByteArray( "\0\xff", 2 ) );
    QTest::newRow( "tuple" ) << "(1, 'a')" << QVariant( QVariantList { 1, QStringLiteral( "a" ) } );
    // QVariantMap has text keys only, so the integer key 1 becomes "1".
    QTest::newRow( "dict keys as text" ) << "{1: 'x', 'k': None}"
                                         << QVariant( QVariantMap { { QStringLiteral( "1" ), QStringLiteral( "x" ) },
                                                                    { QStringLiteral( "k" ), QVariant() } } );
    QTest::newRow( "nested" ) << "{'a': [True, {'b': 2.5}], 'c': []}"
                              << QVariant( QVariantMap {
                                     { QStringLiteral( "a" ),
                                       QVariantList { true, QVariantMap { { QStringLiteral( "b" ), 2.5 } } } },
                                     { QStringLiteral( "c" ), QVariantList() } } );
    // A set has no Qt counterpart here and falls back to its text form. One element keeps that
    // text independent of the set's order.
    QTest::newRow( "set" ) << "{3}" << QVariant( QStringLiteral( "{3}" ) );
    QTest::newRow( "class" ) << "object" << QVariant( QStringLiteral( "<class 'object'>" ) );
    QTest::newRow( "bool subclass of int in a list" ) << "[True, 1]" << QVariant( QVariantList { true, 1 } );
    // Containers that hold themselves must not recurse for ever.
    QTest::newRow( "cyclic list" ) << "(lambda l: (l.append(l), l)[1])([1])"
                                   << QVariant( QVariantList { 1, QStringLiteral( "[...]" ) } );
    // __setitem__ returns None, so the lambda builds a tuple and picks its second element, the
    // dict itself. The inner occurrence is replaced by "{...}", as in Python's own repr.
    QTest::newRow( "cyclic dict" ) << "(lambda d: (d.__setitem__('me', d), d)[1])({})"
                                   << QVariant( QVariantMap { { QStringLiteral( "me" ), QStringLiteral( "{...}" ) } } );
    // The same list appears twice side by side without containing itself. Only a container met
    // again inside itself may be cut short, so both copies must be converted in full.
    QTest::newRow( "shared, not cyclic" )
        << "(lambda x: [x, x])([2])" << QVariant( QVariantList { QVariantList { 2 }, QVariantList { 2 } } );
    // The division by zero inside __str__ must not escape as an exception: the fallback to text
    // gives an empty string.
    QTest::newRow( "failing __str__" ) << "type('Bad', (), {'__str__': lambda self: 1/0})()" << QVariant( QString() );
}

void
tst_PythonVariant::testFromPython()
{
    QFETCH( QString, expression );
    QFETCH( QVariant, expected );

    Interpreter::Lock lock;
    const QVariant v = variantFromPyObject( evaluate( expression ) );
    QCOMPARE( v.userType(), expected.userType() );
    QCOMPARE( v, expected );
    // A Python error left pending would show up in some later, unrelated call, so the conversion
    // has to clear those it runs into.
    QVERIFY( !PyErr_Occurred() );
}

void
tst_PythonVariant::testMapToDict()
{
    Interpreter::Lock lock;
    const QVariantMap map { { QStringLiteral( "b" ), 2 },
                            { QStringLiteral( "a" ), QVariantMap { { QStringLiteral( "flag" ), false } } },
                            { QStringLiteral( "ü" ), QVariant() } };
    const bp::dict dict = variantMapToPyDict( map );
    QCOMPARE( bp::len( dict ), 3 );
    QCOMPARE( reprOf( dict[ "a" ] ), QStringLiteral( "{'flag': False}" ) );
    // Indexing a dict gives a proxy for the item. Wrapping it in an object fetches the value,
    // which can then be asked for None.
    QVERIFY( bp::object( dict[ "ü" ] ).is_none() );
    QCOMPARE( variantFromPyObject( dict ), QVariant( map ) );
}

QTEST_GUILESS_MAIN( tst_PythonVariant )

#include "tst_pythonvariant.moc"
