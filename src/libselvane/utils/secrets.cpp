/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "secrets.h"

#include <QRegularExpression>

namespace SelvaneUtils
{
namespace
{
// The pattern is not anchored, so a hash in the middle of a longer text is found too. Compiled
// once, on first use.
const QRegularExpression&
hashPattern()
{
    // Every crypt(5) family; a hash ends at a blank or a quote, as it does inside a shell text.
    static const QRegularExpression re(
        QStringLiteral( "\\$(?:1|2[abxy]?|5|6|7|y|gy|sha1|md5|argon2(?:id|i|d))\\$[^\\s'\"]*" ) );
    return re;
}

// Groups 1 to 3 hold the character before the option, the option and the separator, which
// maskedText() puts back; group 4 is the value it drops. The option must stand at the start or
// after a blank or shell separator.
const QRegularExpression&
passwordOptionPattern()
{
    // "-p X", "--password X" and "--password=X" inside a text; a quoted value is masked whole.
    static const QRegularExpression re(
        QStringLiteral( "(^|[\\s;&|(])(-p|--password)(=|\\s+)('[^']*'|\"[^\"]*\"|[^\\s;&|)]+)" ) );
    return re;
}

bool
isPasswordOption( const QString& arg )
{
    return arg == QLatin1String( "-p" ) || arg == QLatin1String( "--password" );
}

// True for an empty list as well, which maskedCommandLine() then returns empty.
bool
allStrings( const QVariantList& list )
{
    for ( const QVariant& v : list )
    {
        if ( v.type() != QVariant::String )
        {
            return false;
        }
    }
    return true;
}
}  // namespace

QString
maskMarker()
{
    return QStringLiteral( "<masked>" );
}

QString
passwordMarker()
{
    return QStringLiteral( "<password>" );
}

bool
isSecretKey( const QString& key )
{
    return key.contains( QLatin1String( "password" ), Qt::CaseInsensitive )
        || key.contains( QLatin1String( "passphrase" ), Qt::CaseInsensitive );
}

bool
containsCryptHash( const QString& text )
{
    return text.contains( hashPattern() );
}

QString
maskedText( const QString& text )
{
    // A match of either pattern needs a "$" or a "-", so text with neither skips both searches.
    if ( !text.contains( QLatin1Char( '$' ) ) && !text.contains( QLatin1Char( '-' ) ) )
    {
        return text;
    }
    QString copy = text;
    copy.replace( hashPattern(), maskMarker() );
    // "useradd -p abc joe" becomes "useradd -p <masked> joe". A value already masked as a hash is
    // matched again here and gets the same marker.
    copy.replace( passwordOptionPattern(), QStringLiteral( "\\1\\2\\3" ) + maskMarker() );
    return copy;
}

// Walks the arguments with one flag, maskNext, that carries from a password option to the argument
// after it: { "useradd", "-p", "abc", "joe" } gives { "useradd", "-p", "<masked>", "joe" }.
QStringList
maskedCommandLine( const QStringList& args )
{
    QStringList out;
    out.reserve( args.count() );
    bool maskNext = false;
    for ( const QString& arg : args )
    {
        // Tested before maskNext, so a "$6$" hash shows as the password marker even right after
        // "-p"; the flag is cleared because that value has been used up.
        if ( arg.startsWith( QLatin1String( "$6$" ) ) )
        {
            out.append( passwordMarker() );
            maskNext = false;
        }
        else if ( maskNext )
        {
            out.append( maskMarker() );
            maskNext = false;
        }
        else if ( isPasswordOption( arg ) )
        {
            out.append( arg );
            maskNext = true;
        }
        else if ( arg.startsWith( QLatin1String( "--password=" ) ) )
        {
            out.append( QStringLiteral( "--password=" ) + maskMarker() );
        }
        else
        {
            // One argument may itself be a whole shell text, so secrets are also looked for inside
            // it.
            out.append( maskedText( arg ) );
        }
    }
    return out;
}

// The key decides first: a value under a secret key is replaced whole, whatever its type. Other
// values go through maskedVariant(), which calls back here for nested maps.
QVariantMap
maskedMap( const QVariantMap& map )
{
    QVariantMap copy;
    for ( auto it = map.cbegin(); it != map.cend(); ++it )
    {
        copy.insert( it.key(), isSecretKey( it.key() ) ? QVariant( maskMarker() ) : maskedVariant( it.value() ) );
    }
    return copy;
}

QVariant
maskedVariant( const QVariant& value )
{
    switch ( value.type() )
    {
    case QVariant::Map:
        return maskedMap( value.toMap() );
    // Follows the same key rule as maskedMap(), but keeps the result a hash.
    case QVariant::Hash:
    {
        const QVariantHash hash = value.toHash();
        QVariantHash copy;
        for ( auto it = hash.cbegin(); it != hash.cend(); ++it )
        {
            copy.insert( it.key(), isSecretKey( it.key() ) ? QVariant( maskMarker() ) : maskedVariant( it.value() ) );
        }
        return copy;
    }
    case QVariant::StringList:
        return maskedCommandLine( value.toStringList() );
    case QVariant::List:
    {
        const QVariantList list = value.toList();
        // A list of strings only is treated as a command line, because a password there is
        // recognised by the "-p" before it. Masked one by one, the "abc" in [ "-p", "abc" ] would
        // stay readable.
        if ( allStrings( list ) )
        {
            QVariantList copy;
            for ( const QString& s : maskedCommandLine( value.toStringList() ) )
            {
                copy.append( s );
            }
            return copy;
        }
        QVariantList copy;
        copy.reserve( list.count() );
        // In a mixed list each item is masked on its own, with no link to its neighbours.
        for ( const QVariant& item : list )
        {
            copy.append( maskedVariant( item ) );
        }
        return copy;
    }
    case QVariant::String:
        return maskedText( value.toString() );
    // Other types, such as numbers and booleans, are returned unchanged.
    default:
        return value;
    }
}

}  // namespace SelvaneUtils
