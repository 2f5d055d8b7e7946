/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "variant.h"

#include "utils/logger.h"

namespace SelvaneUtils
{
namespace
{
// Written by ConfigurationSource and read by wrongType(). Being thread_local, a file named on one
// thread has no effect on the warnings of another.
thread_local QString s_source;

/// @brief Logs that @p key holds a value of the wrong kind, when a source is named.
void
wrongType( const QVariantMap& map, const QString& key, const char* expected, const QString& fallback )
{
    if ( s_source.isEmpty() )
    {
        return;
    }
    const QVariant v = map.value( key );
    cWarning() << "Configuration" << s_source << "key" << key << "is not" << expected << ':'
               << ( isSecretKey( key ) ? maskMarker() : Logger::excerpt( Logger::toString( v ) ) ) << "- using"
               << fallback;
}

/// @brief Present with a value (a null value counts as absent).
bool
present( const QVariantMap& map, const QString& key )
{
    // A key written without a value is in the map but holds an invalid variant; treating it as
    // absent keeps the callers from warning about it.
    const auto it = map.constFind( key );
    return it != map.constEnd() && it->isValid() && !it->isNull();
}

/// @return 1 for true, 0 for false, -1 for "not a boolean"
int
boolValue( const QVariant& v )
{
    if ( v.type() == QVariant::Bool )
    {
        return v.toBool() ? 1 : 0;
    }
    if ( v.type() == QVariant::String )
    {
        const QString s = v.toString().trimmed().toLower();
        if ( s == QLatin1String( "true" ) || s == QLatin1String( "yes" ) || s == QLatin1String( "on" ) )
        {
            return 1;
        }
        if ( s == QLatin1String( "false" ) || s == QLatin1String( "no" ) || s == QLatin1String( "off" ) )
        {
            return 0;
        }
    }
    // Numbers end up here too, so 1 and 0 are not taken for true and false.
    return -1;
}

// Goes by the stored type, not by whether a conversion would work: the text "5" is no number here
// and takes the string path of the callers.
bool
isNumber( const QVariant& v )
{
    switch ( v.type() )
    {
    case QVariant::Int:
    case QVariant::UInt:
    case QVariant::LongLong:
    case QVariant::ULongLong:
    case QVariant::Double:
        return true;
    default:
        return false;
    }
}
}  // namespace

bool
getBool( const QVariantMap& map, const QString& key, bool d )
{
    const int b = boolValue( map.value( key ) );
    // An absent or null key takes the default quietly; "perhaps" gives -1 while present, so it is
    // logged before d is returned.
    if ( b < 0 && present( map, key ) )
    {
        wrongType( map, key, "true or false", d ? QStringLiteral( "true" ) : QStringLiteral( "false" ) );
    }
    return b < 0 ? d : ( b == 1 );
}

bool
hasBool( const QVariantMap& map, const QString& key )
{
    // Never logs, and a false value counts: "no" gives 0, which is a boolean, while the number 1
    // gives -1.
    return map.contains( key ) && boolValue( map.value( key ) ) >= 0;
}

QString
getString( const QVariantMap& map, const QString& key, const QString& d )
{
    if ( !map.contains( key ) )
    {
        return d;
    }
    const QVariant v = map.value( key );
    // Only lists and maps count as the wrong kind; numbers and booleans convert, so 5 is read as
    // "5".
    if ( v.type() == QVariant::List || v.type() == QVariant::Map || v.type() == QVariant::StringList )
    {
        wrongType( map, key, "a string", QStringLiteral( "\"%1\"" ).arg( d ) );
        return d;
    }
    return v.toString();
}

QStringList
getStringList( const QVariantMap& map, const QString& key, const QStringList& d )
{
    if ( !map.contains( key ) )
    {
        return d;
    }
    const QVariant v = map.value( key );
    // The string is wrapped without being split: "a,b" gives one entry, and an empty string gives
    // a list holding one empty text.
    if ( v.type() == QVariant::String )
    {
        return QStringList { v.toString() };
    }
    if ( v.type() == QVariant::List || v.type() == QVariant::StringList )
    {
        return v.toStringList();
    }
    if ( present( map, key ) )
    {
        wrongType( map, key, "a list of strings", Logger::toString( d ) );
    }
    return d;
}

QVariantList
getList( const QVariantMap& map, const QString& key, const QVariantList& d )
{
    const QVariant v = map.value( key );
    // Unlike in getStringList(), a lone string is not wrapped here; it is logged as the wrong
    // kind.
    if ( v.type() == QVariant::List || v.type() == QVariant::StringList )
    {
        return v.toList();
    }
    if ( present( map, key ) )
    {
        wrongType( map, key, "a list", Logger::toString( d ) );
    }
    return d;
}

qint64
getInteger( const QVariantMap& map, const QString& key, qint64 d )
{
    const QVariant v = map.value( key );
    if ( isNumber( v ) )
    {
        return v.toLongLong();
    }
    // Text is trimmed and read in base 10: " 42 " gives 42, while "ten", "4.5" and "0x10" leave ok
    // false and end in the warning.
    if ( v.type() == QVariant::String )
    {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong( &ok );
        if ( ok )
        {
            return n;
        }
    }
    if ( present( map, key ) )
    {
        wrongType( map, key, "an integer", QString::number( d ) );
    }
    return d;
}

quint64
getUnsignedInteger( const QVariantMap& map, const QString& key, quint64 d )
{
    const QVariant v = map.value( key );
    // A negative number fails this test and is not a string, so -1 reaches the warning below and
    // gives d instead of wrapping round to a huge value.
    if ( isNumber( v ) && v.toDouble() >= 0 )
    {
        return v.toULongLong();
    }
    if ( v.type() == QVariant::String )
    {
        bool ok = false;
        const quint64 n = v.toString().trimmed().toULongLong( &ok );
        if ( ok )
        {
            return n;
        }
    }
    if ( present( map, key ) )
    {
        wrongType( map, key, "a non-negative integer", QString::number( d ) );
    }
    return d;
}

double
getDouble( const QVariantMap& map, const QString& key, double d )
{
    const QVariant v = map.value( key );
    if ( isNumber( v ) )
    {
        return v.toDouble();
    }
    if ( v.type() == QVariant::String )
    {
        bool ok = false;
        const double n = v.toString().trimmed().toDouble( &ok );
        if ( ok )
        {
            return n;
        }
    }
    if ( present( map, key ) )
    {
        wrongType( map, key, "a number", QString::number( d ) );
    }
    return d;
}

QVariantMap
getSubMap( const QVariantMap& map, const QString& key, bool& success )
{
    // Cleared first, so a caller may reuse one flag for several calls. An empty map that is
    // present still sets it, which tells it from an absent key.
    success = false;
    if ( map.contains( key ) )
    {
        const QVariant v = map.value( key );
        if ( v.type() == QVariant::Map )
        {
            success = true;
            return v.toMap();
        }
        if ( present( map, key ) )
        {
            wrongType( map, key, "a map", QStringLiteral( "an empty map" ) );
        }
    }
    return QVariantMap();
}

// m_previous takes the old name before the body overwrites it, so guards nest: warnings name the
// inner file until its guard ends, then the outer one again.
ConfigurationSource::ConfigurationSource( const QString& fileName )
    : m_previous( s_source )
{
    s_source = fileName;
}

ConfigurationSource::~ConfigurationSource()
{
    // Guards on one thread have to end in the reverse of the order they began, or a name would
    // outlive its guard.
    s_source = m_previous;
}

QString
ConfigurationSource::current()
{
    return s_source;
}

}  // namespace SelvaneUtils
