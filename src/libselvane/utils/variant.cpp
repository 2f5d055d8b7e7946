/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "variant.h"

namespace SelvaneUtils
{
namespace
{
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
    return -1;
}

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
    return b < 0 ? d : ( b == 1 );
}

bool
hasBool( const QVariantMap& map, const QString& key )
{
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
    if ( v.type() == QVariant::List || v.type() == QVariant::Map || v.type() == QVariant::StringList )
    {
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
    if ( v.type() == QVariant::String )
    {
        return QStringList { v.toString() };
    }
    if ( v.type() == QVariant::List || v.type() == QVariant::StringList )
    {
        return v.toStringList();
    }
    return d;
}

QVariantList
getList( const QVariantMap& map, const QString& key, const QVariantList& d )
{
    const QVariant v = map.value( key );
    if ( v.type() == QVariant::List || v.type() == QVariant::StringList )
    {
        return v.toList();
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
    if ( v.type() == QVariant::String )
    {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong( &ok );
        return ok ? n : d;
    }
    return d;
}

quint64
getUnsignedInteger( const QVariantMap& map, const QString& key, quint64 d )
{
    const QVariant v = map.value( key );
    if ( isNumber( v ) && v.toDouble() >= 0 )
    {
        return v.toULongLong();
    }
    if ( v.type() == QVariant::String )
    {
        bool ok = false;
        const quint64 n = v.toString().trimmed().toULongLong( &ok );
        return ok ? n : d;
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
        return ok ? n : d;
    }
    return d;
}

QVariantMap
getSubMap( const QVariantMap& map, const QString& key, bool& success )
{
    success = false;
    if ( map.contains( key ) )
    {
        const QVariant v = map.value( key );
        if ( v.type() == QVariant::Map )
        {
            success = true;
            return v.toMap();
        }
    }
    return QVariantMap();
}

}  // namespace SelvaneUtils
