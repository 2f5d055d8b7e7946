/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "localeconfiguration.h"

#include <QLocale>

namespace
{
// The usual language of a country, for countries whose locales come in several languages.
QString
countryLanguage( const QString& countryCode )
{
    // Built once, on the first call. Countries not listed yield an empty string, which the caller
    // takes as "no usual language known".
    static const QMap< QString, QString > table {
        { QStringLiteral( "AU" ), QStringLiteral( "en" ) }, { QStringLiteral( "CN" ), QStringLiteral( "zh" ) },
        { QStringLiteral( "DE" ), QStringLiteral( "de" ) }, { QStringLiteral( "DK" ), QStringLiteral( "da" ) },
        { QStringLiteral( "DZ" ), QStringLiteral( "ar" ) }, { QStringLiteral( "ES" ), QStringLiteral( "es" ) },
        { QStringLiteral( "ET" ), QStringLiteral( "am" ) }, { QStringLiteral( "FI" ), QStringLiteral( "fi" ) },
        { QStringLiteral( "FR" ), QStringLiteral( "fr" ) }, { QStringLiteral( "GB" ), QStringLiteral( "en" ) },
        { QStringLiteral( "IE" ), QStringLiteral( "en" ) }, { QStringLiteral( "IL" ), QStringLiteral( "he" ) },
        { QStringLiteral( "IT" ), QStringLiteral( "it" ) }, { QStringLiteral( "MA" ), QStringLiteral( "ar" ) },
        { QStringLiteral( "MK" ), QStringLiteral( "mk" ) }, { QStringLiteral( "NG" ), QStringLiteral( "en" ) },
        { QStringLiteral( "NL" ), QStringLiteral( "nl" ) }, { QStringLiteral( "NZ" ), QStringLiteral( "en" ) },
        { QStringLiteral( "UA" ), QStringLiteral( "uk" ) }, { QStringLiteral( "PH" ), QStringLiteral( "fil" ) },
        { QStringLiteral( "PK" ), QStringLiteral( "ur" ) }, { QStringLiteral( "PL" ), QStringLiteral( "pl" ) },
        { QStringLiteral( "RU" ), QStringLiteral( "ru" ) }, { QStringLiteral( "SG" ), QStringLiteral( "en" ) },
        { QStringLiteral( "SN" ), QStringLiteral( "wo" ) }, { QStringLiteral( "TR" ), QStringLiteral( "tr" ) },
        { QStringLiteral( "TW" ), QStringLiteral( "zh" ) }, { QStringLiteral( "US" ), QStringLiteral( "en" ) },
        { QStringLiteral( "ZM" ), QStringLiteral( "en" ) },
    };
    return table.value( countryCode );
}

QString
firstStartingWith( const QStringList& lines, const QString& prefix )
{
    // The first match wins, so the order of the given list decides between several candidates.
    for ( const QString& line : lines )
    {
        if ( line.startsWith( prefix ) )
        {
            return line;
        }
    }
    return QString();
}

const QString&
fallbackLocale()
{
    // Static, so that the returned reference stays valid after the call.
    static const QString name = QStringLiteral( "en_US.UTF-8" );
    return name;
}
}  // namespace

LocaleConfiguration::LocaleConfiguration() = default;

LocaleConfiguration::LocaleConfiguration( const QString& localeName, const QString& formatsName )
{
    setFormats( formatsName );
    setLanguage( localeName );
}

// The nine categories share one value; language is kept apart in m_lang.
void
LocaleConfiguration::setFormats( const QString& formats )
{
    lc_numeric = lc_time = lc_monetary = lc_paper = lc_name = lc_address = lc_telephone = lc_measurement
        = lc_identification = formats;
}

void
LocaleConfiguration::setLanguage( const QString& language )
{
    // Only the part before the underscore counts for the tag: "pt_BR.UTF-8" gives "pt". The full
    // name is still stored in m_lang.
    const QString shortName = language.section( QLatin1Char( '_' ), 0, 0 );
    m_bcp47Tag = QLocale( shortName ).bcp47Name().toLower();
    m_lang = language;
}

bool
LocaleConfiguration::isEmpty() const
{
    return m_lang.isEmpty() && lc_numeric.isEmpty() && lc_time.isEmpty() && lc_monetary.isEmpty() && lc_paper.isEmpty()
        && lc_name.isEmpty() && lc_address.isEmpty() && lc_telephone.isEmpty() && lc_measurement.isEmpty()
        && lc_identification.isEmpty();
}

QMap< QString, QString >
LocaleConfiguration::toMap() const
{
    QMap< QString, QString > map;
    // Unset categories are left out instead of being stored as empty values, so an empty
    // configuration gives an empty map.
    const auto put = [ &map ]( const QString& key, const QString& value )
    {
        if ( !value.isEmpty() )
        {
            map.insert( key, value );
        }
    };
    put( QStringLiteral( "LANG" ), m_lang );
    put( QStringLiteral( "LC_NUMERIC" ), lc_numeric );
    put( QStringLiteral( "LC_TIME" ), lc_time );
    put( QStringLiteral( "LC_MONETARY" ), lc_monetary );
    put( QStringLiteral( "LC_PAPER" ), lc_paper );
    put( QStringLiteral( "LC_NAME" ), lc_name );
    put( QStringLiteral( "LC_ADDRESS" ), lc_address );
    put( QStringLiteral( "LC_TELEPHONE" ), lc_telephone );
    put( QStringLiteral( "LC_MEASUREMENT" ), lc_measurement );
    put( QStringLiteral( "LC_IDENTIFICATION" ), lc_identification );
    return map;
}

// Picks the language first, then the formats, which may correct the language. With en_US.UTF-8,
// en_GB.UTF-8 and de_DE.UTF-8 available, language en_US.UTF-8 and country DE, two English lines
// leave the choice open and the full name settles it as en_US.UTF-8. There is no en_DE, but
// exactly one line has _DE, so the formats become de_DE.UTF-8.
LocaleConfiguration
LocaleConfiguration::fromLanguageAndLocation( const QString& languageLocale,
                                              const QStringList& availableLocales,
                                              const QString& countryCode )
{
    const QString language = languageLocale.section( QLatin1Char( '_' ), 0, 0 );

    QStringList linesForLanguage;
    for ( const QString& line : availableLocales )
    {
        if ( line.startsWith( language ) )
        {
            linesForLanguage.append( line );
        }
    }

    QString lang;
    // An empty language is tested as well, because every line starts with an empty prefix.
    if ( linesForLanguage.isEmpty() || languageLocale.isEmpty() )
    {
        lang = fallbackLocale();
    }
    else if ( linesForLanguage.size() == 1 )
    {
        lang = linesForLanguage.first();
    }
    else
    {
        QStringList utf8Lines;
        for ( const QString& line : linesForLanguage )
        {
            // Both spellings occur in locale names, such as "de_DE.UTF-8" and "de_DE.utf8".
            if ( line.contains( QLatin1String( "UTF-8" ), Qt::CaseInsensitive )
                 || line.contains( QLatin1String( "utf8" ), Qt::CaseInsensitive ) )
            {
                utf8Lines.append( line );
            }
        }
        // With several UTF-8 lines, lang stays empty on purpose and is settled by the steps below.
        if ( utf8Lines.size() == 1 )
        {
            lang = utf8Lines.first();
        }
    }

    // Portuguese and Chinese differ enough between countries that the country decides.
    if ( language == QLatin1String( "pt" ) || language == QLatin1String( "zh" ) )
    {
        // For pt and country BR this looks for "pt_BR" and replaces whatever was chosen above.
        // Without such a line, the earlier result stands.
        const QString proposal = QStringLiteral( "%1_%2" ).arg( language, countryCode );
        for ( const QString& line : linesForLanguage )
        {
            if ( line.contains( proposal ) )
            {
                lang = line;
                break;
            }
        }
    }

    if ( lang.isEmpty() )
    {
        // Here the full requested name is compared, not just its language part. It can't be empty,
        // since that case has already received the fallback.
        lang = firstStartingWith( availableLocales, languageLocale );
    }
    if ( lang.isEmpty() )
    {
        lang = fallbackLocale();
    }

    // The country's own variant of the language wins for both.
    QString formats = firstStartingWith( availableLocales, language + QLatin1Char( '_' ) + countryCode );
    if ( !formats.isEmpty() )
    {
        // With English chosen and country GB, an available en_GB line replaces en_US as the
        // language too.
        lang = formats;
    }
    else
    {
        // Otherwise any language will do for the formats, provided just one line belongs to the
        // country.
        QStringList forCountry;
        for ( const QString& line : availableLocales )
        {
            if ( line.contains( QLatin1Char( '_' ) + countryCode ) )
            {
                forCountry.append( line );
            }
        }
        if ( forCountry.size() == 1 )
        {
            formats = forCountry.first();
        }
        else
        {
            // Several lines need the table: de_DE and hsb_DE are settled by "de" for DE. For de_CH
            // and fr_CH there is no entry, so the formats stay empty here.
            const QString countryLang = countryLanguage( countryCode );
            if ( !countryLang.isEmpty() )
            {
                formats = firstStartingWith( availableLocales, countryLang + QLatin1Char( '_' ) + countryCode );
            }
        }
    }
    if ( formats.isEmpty() )
    {
        // lang is never empty at this point, so both parts of the result are always filled.
        formats = lang;
    }

    return LocaleConfiguration( lang, formats );
}
