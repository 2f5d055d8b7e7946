/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include <boost/python.hpp>

#include "variant.h"

#include "utils/logger.h"

#include <QByteArray>
#include <QHash>
#include <QVariantList>

#include <limits>

namespace bp = boost::python;

namespace SelvanePython
{

namespace
{
/// Takes over a new reference; a null one means a Python error is set.
bp::object
adopt( PyObject* p )
{
    if ( !p )
    {
        bp::throw_error_already_set();
    }
    // handle<> takes the reference over without counting it again, so p must be owned by the
    // caller; a borrowed reference would be released once too often.
    return bp::object( bp::handle<>( p ) );
}

// The size travels with the bytes, so a NUL inside the str does not cut the text short. No Python
// error is left set on return.
QString
utf8Text( PyObject* unicode )
{
    Py_ssize_t size = 0;
    // The buffer belongs to the str object, which keeps it cached, so nothing is freed here.
    if ( const char* data = PyUnicode_AsUTF8AndSize( unicode, &size ) )
    {
        return QString::fromUtf8( data, int( size ) );
    }
    // Only lone surrogates fail to encode; keep them visible.
    PyErr_Clear();
    PyObject* bytes = PyUnicode_AsEncodedString( unicode, "utf-8", "backslashreplace" );
    if ( !bytes )
    {
        PyErr_Clear();
        return QString();
    }
    const QString text = QString::fromUtf8( PyBytes_AS_STRING( bytes ), int( PyBytes_GET_SIZE( bytes ) ) );
    Py_DECREF( bytes );
    return text;
}

/// The str() of any object; empty when its __str__ fails.
QString
textOf( PyObject* p )
{
    if ( PyUnicode_Check( p ) )
    {
        return utf8Text( p );
    }
    // May run a __str__ written in the script, which can raise. The error is cleared because
    // callers expect a text, not a failure.
    PyObject* str = PyObject_Str( p );
    if ( !str )
    {
        PyErr_Clear();
        cDebug() << "A Python value of type" << Py_TYPE( p )->tp_name << "has no text.";
        return QString();
    }
    const QString text = utf8Text( str );
    Py_DECREF( str );
    return text;
}

// Declared ahead because the converters call each other: fromPy() hands a list to
// sequenceFromPy(), which calls fromPy() again for each item.
QVariant fromPy( PyObject* p );

/// Converts the items of a snapshot tuple; the container is marked against recursion.
QVariant
sequenceFromPy( PyObject* container )
{
    // Nonzero means that this thread is already converting the same container, or that the mark
    // could not be set. After a = [1]; a.append(a) the result is the list 1, "[...]". This early
    // return leaves the mark alone, since the outer call still needs it.
    const int recursing = Py_ReprEnter( container );
    if ( recursing != 0 )
    {
        PyErr_Clear();
        return QVariant( QStringLiteral( "[...]" ) );
    }
    QVariantList list;
    // A snapshot: converting an item may run its __str__, which could change the list.
    if ( PyObject* items = PySequence_Tuple( container ) )
    {
        const Py_ssize_t n = PyTuple_GET_SIZE( items );
        list.reserve( int( n ) );
        for ( Py_ssize_t i = 0; i < n; ++i )
        {
            // PyTuple_GET_ITEM() only lends its reference; the tuple keeps the items alive until
            // it is released below.
            list.append( fromPy( PyTuple_GET_ITEM( items, i ) ) );
        }
        Py_DECREF( items );
    }
    else
    {
        PyErr_Clear();
    }
    // Pairs with Py_ReprEnter(). A mark left behind would turn the next conversion of this
    // container into "[...]".
    Py_ReprLeave( container );
    return list;
}

// PyDict_Items() makes a new list of pairs, so a __str__ that changes the dict does not disturb
// the loop. Keys go through textOf(): 1 and "1" both become "1", and insert() keeps the value that
// comes later.
QVariant
mapFromPy( PyObject* dict )
{
    const int recursing = Py_ReprEnter( dict );
    if ( recursing != 0 )
    {
        PyErr_Clear();
        return QVariant( QStringLiteral( "{...}" ) );
    }
    QVariantMap map;
    if ( PyObject* items = PyDict_Items( dict ) )
    {
        const Py_ssize_t n = PyList_GET_SIZE( items );
        for ( Py_ssize_t i = 0; i < n; ++i )
        {
            PyObject* pair = PyList_GET_ITEM( items, i );
            map.insert( textOf( PyTuple_GET_ITEM( pair, 0 ) ), fromPy( PyTuple_GET_ITEM( pair, 1 ) ) );
        }
        Py_DECREF( items );
    }
    else
    {
        PyErr_Clear();
    }
    Py_ReprLeave( dict );
    return map;
}

// Picks the first of int, qlonglong and qulonglong that holds the value, and text beyond them:
// 2147483647 stays an int, 2147483648 becomes a qlonglong, 2^63 a qulonglong and 2^64 the text
// "18446744073709551616".
QVariant
integerFromPy( PyObject* p )
{
    int overflow = 0;
    const long long value = PyLong_AsLongLongAndOverflow( p, &overflow );
    // -1 is both a valid value and the error return; only a pending Python error tells the two
    // apart.
    if ( overflow == 0 && !( value == -1 && PyErr_Occurred() ) )
    {
        if ( value >= std::numeric_limits< int >::min() && value <= std::numeric_limits< int >::max() )
        {
            return QVariant( int( value ) );
        }
        return QVariant( qlonglong( value ) );
    }
    PyErr_Clear();
    // A number below the signed range skips this step, as no unsigned type can hold it, and goes
    // straight to text.
    if ( overflow > 0 )
    {
        const unsigned long long uvalue = PyLong_AsUnsignedLongLong( p );
        if ( !PyErr_Occurred() )
        {
            return QVariant( qulonglong( uvalue ) );
        }
        PyErr_Clear();
    }
    return QVariant( textOf( p ) );
}

// The type checks accept subclasses, so an IntEnum member arrives as a number. A set matches none
// of them and becomes its str().
QVariant
fromPy( PyObject* p )
{
    if ( p == Py_None )
    {
        return QVariant();
    }
    // bool is a subclass of int: it must be tested first.
    if ( PyBool_Check( p ) )
    {
        return QVariant( p == Py_True );
    }
    if ( PyLong_Check( p ) )
    {
        return integerFromPy( p );
    }
    if ( PyFloat_Check( p ) )
    {
        return QVariant( PyFloat_AsDouble( p ) );
    }
    if ( PyUnicode_Check( p ) )
    {
        return QVariant( utf8Text( p ) );
    }
    if ( PyBytes_Check( p ) )
    {
        return QVariant( QByteArray( PyBytes_AS_STRING( p ), int( PyBytes_GET_SIZE( p ) ) ) );
    }
    if ( PyList_Check( p ) || PyTuple_Check( p ) )
    {
        return sequenceFromPy( p );
    }
    if ( PyDict_Check( p ) )
    {
        return mapFromPy( p );
    }
    return QVariant( textOf( p ) );
}
}  // namespace

// A null QString gives an empty str, not None.
bp::object
stringToPyObject( const QString& s )
{
    const QByteArray utf8 = s.toUtf8();
    return adopt( PyUnicode_DecodeUTF8( utf8.constData(), utf8.size(), "replace" ) );
}

// Other objects than a str are accepted too and give their str().
QString
stringFromPyObject( const bp::object& object )
{
    return textOf( object.ptr() );
}

bp::object
variantToPyObject( const QVariant& variant )
{
    switch ( variant.userType() )
    {
    case QMetaType::UnknownType:
        return bp::object();
    case QMetaType::Bool:
        return adopt( PyBool_FromLong( variant.toBool() ? 1 : 0 ) );
    // Signed widths meet in long long, which holds them all. Unsigned ones need their own branch:
    // a value above 2^63 - 1 would not fit here.
    case QMetaType::Short:
    case QMetaType::Int:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return adopt( PyLong_FromLongLong( variant.toLongLong() ) );
    case QMetaType::UShort:
    case QMetaType::UInt:
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return adopt( PyLong_FromUnsignedLongLong( variant.toULongLong() ) );
    case QMetaType::Float:
    case QMetaType::Double:
        return adopt( PyFloat_FromDouble( variant.toDouble() ) );
    case QMetaType::QString:
        return stringToPyObject( variant.toString() );
    case QMetaType::QByteArray:
    {
        const QByteArray bytes = variant.toByteArray();
        return adopt( PyBytes_FromStringAndSize( bytes.constData(), bytes.size() ) );
    }
    // toList() turns a string list into a list of string variants, so both types share one
    // recursion.
    case QMetaType::QStringList:
    case QMetaType::QVariantList:
    {
        bp::list list;
        for ( const QVariant& item : variant.toList() )
        {
            list.append( variantToPyObject( item ) );
        }
        return std::move( list );
    }
    case QMetaType::QVariantMap:
        return variantMapToPyDict( variant.toMap() );
    case QMetaType::QVariantHash:
    {
        bp::dict dict;
        const QVariantHash hash = variant.toHash();
        for ( auto it = hash.cbegin(); it != hash.cend(); ++it )
        {
            dict[ stringToPyObject( it.key() ) ] = variantToPyObject( it.value() );
        }
        return std::move( dict );
    }
    default:
        break;
    }
    // Types without a case above, such as QUrl or QDate, use Qt's own text where there is one and
    // the logger's otherwise.
    if ( variant.canConvert< QString >() )
    {
        return stringToPyObject( variant.toString() );
    }
    return stringToPyObject( Logger::toString( variant ) );
}

QVariant
variantFromPyObject( const bp::object& object )
{
    return fromPy( object.ptr() );
}

// Nested maps come back here through variantToPyObject(). A failing Python call leaves as
// bp::error_already_set, so callers need a handler for it.
bp::dict
variantMapToPyDict( const QVariantMap& map )
{
    bp::dict dict;
    for ( auto it = map.cbegin(); it != map.cend(); ++it )
    {
        dict[ stringToPyObject( it.key() ) ] = variantToPyObject( it.value() );
    }
    return dict;
}

}  // namespace SelvanePython
