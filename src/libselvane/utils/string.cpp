/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "string.h"

#include <QVector>

namespace SelvaneUtils
{

QString
obscure( const QString& text )
{
    // Work on code points, not UTF-16 units, so surrogate pairs stay pairs.
    // The key only touches the low 10 bits: that keeps a code point inside
    // its 1024-block, so it never becomes a surrogate and never passes
    // U+10FFFF, and each key value is its own inverse.
    static const char key[] = "obscure-selvane";
    const int keyLength = int( sizeof( key ) ) - 1;

    const QVector< uint > points = text.toUcs4();
    QVector< uint > result;
    result.reserve( points.size() );
    for ( int i = 0; i < points.size(); ++i )
    {
        const uint k = ( uint( key[ i % keyLength ] ) * 7u + uint( i ) ) & 0x3ffu;
        uint c = points.at( i ) ^ k;
        // Keep NUL and ASCII control characters out of the result and out of
        // the original's image, so C strings and line-based tools survive.
        if ( ( c < 0x20 ) != ( points.at( i ) < 0x20 ) )
        {
            c = points.at( i );
        }
        result.append( c );
    }
    return QString::fromUcs4( result.constData(), result.size() );
}

QString
escapeForRichText( const QString& text )
{
    QString escaped;
    escaped.reserve( text.size() + text.size() / 8 );
    for ( const QChar c : text )
    {
        if ( c == QLatin1Char( '&' ) )
        {
            escaped += QLatin1String( "&amp;" );
        }
        else if ( c == QLatin1Char( '<' ) )
        {
            escaped += QLatin1String( "&lt;" );
        }
        else if ( c == QLatin1Char( '>' ) )
        {
            escaped += QLatin1String( "&gt;" );
        }
        else
        {
            escaped += c;
        }
    }
    return escaped;
}

}  // namespace SelvaneUtils
