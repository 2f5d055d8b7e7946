/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "locale/label.h"

#include <QStringList>

namespace SelvaneUtils
{
namespace Locale
{

// Turns a locale code into a QLocale and two display names, one in the locale's own language and
// one in English. The constructor resolves the code through localeForCode(), gathers the script
// and country parts for both names side by side, and puts them in brackets after the language
// name. "pt_BR" gives "Português (Brasil)" and "Portuguese (Brazil)".
QLocale
Label::localeForCode( const QString& code )
{
    // QLocale reads "sr@latin" as plain Serbian, which is Cyrillic; the
    // script must be given explicitly.
    const int at = code.indexOf( QLatin1Char( '@' ) );
    if ( at >= 0 && code.mid( at + 1 ) == QLatin1String( "latin" ) )
    {
        const QLocale base( code.left( at ) );
        return QLocale( base.language(), QLocale::LatinScript, base.country() );
    }
    return QLocale( code );
}

// m_localeId reads m_locale when the code is empty, so m_locale must stay declared first in the
// class.
Label::Label( const QString& code, LabelFormat format )
    : m_locale( localeForCode( code ) )
    , m_localeId( code.isEmpty() ? m_locale.name() : code )
{
    const bool scriptInCode = code.contains( QLatin1Char( '@' ) );
    // QLocale fills in Germany for "de", so the code itself is checked for a separator: with
    // IfNeededWithCountry, "de" stays plain "Deutsch".
    const bool withCountry = m_locale.country() != QLocale::AnyCountry
        && ( format == LabelFormat::AlwaysWithCountry || code.contains( QLatin1Char( '_' ) )
             || code.contains( QLatin1Char( '-' ) ) );

    QStringList englishParts;
    QStringList nativeParts;
    if ( scriptInCode )
    {
        englishParts << QLocale::scriptToString( m_locale.script() );
        // scriptToString() gives English names, so the native label carries "Latin" too.
        nativeParts << QLocale::scriptToString( m_locale.script() );
    }
    if ( withCountry )
    {
        englishParts << QLocale::countryToString( m_locale.country() );
        nativeParts << m_locale.nativeCountryName();
    }

    QString nativeName = m_locale.nativeLanguageName();
    // Without this fallback a language with no native name in Qt would get a label without a
    // language.
    if ( nativeName.isEmpty() )
    {
        nativeName = QLocale::languageToString( m_locale.language() );
    }
    // Lower-case language names ("français") look wrong at the start of a list entry.
    nativeName.replace( 0, 1, nativeName.left( 1 ).toUpper() );

    m_label = nativeParts.isEmpty()
        ? nativeName
        : QStringLiteral( "%1 (%2)" ).arg( nativeName, nativeParts.join( QStringLiteral( ", " ) ) );
    const QString englishName = QLocale::languageToString( m_locale.language() );
    m_englishLabel = englishParts.isEmpty()
        ? englishName
        : QStringLiteral( "%1 (%2)" ).arg( englishName, englishParts.join( QStringLiteral( ", " ) ) );
}

}  // namespace Locale
}  // namespace SelvaneUtils
