/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "locale/countrydata.h"

#include <QHash>

namespace
{
using CountryPair = QPair< QLocale::Country, QLocale::Language >;

// Qt 5 has no public code-to-country lookup; the locale database names
// every country it knows, so the table is built from it once.
QHash< QString, CountryPair >
buildCountryTable()
{
    QHash< QString, CountryPair > table;
    for ( int c = QLocale::AnyCountry + 1; c <= QLocale::LastCountry; ++c )
    {
        const auto country = static_cast< QLocale::Country >( c );
        // With any language, Qt picks the country's most likely one (de for DE, pt for BR).
        const QLocale likely( QLocale::AnyLanguage, country );
        if ( likely.country() != country )
        {
            continue;
        }
        const QString name = likely.name();
        const int underscore = name.lastIndexOf( QLatin1Char( '_' ) );
        if ( underscore < 0 )
        {
            continue;
        }
        const QString code = name.mid( underscore + 1 );
        if ( code.length() == 2 && !table.contains( code ) )
        {
            table.insert( code, CountryPair( country, likely.language() ) );
        }
    }
    return table;
}
}  // namespace

namespace SelvaneUtils
{
namespace Locale
{

QPair< QLocale::Country, QLocale::Language >
countryData( const QString& code )
{
    static const QHash< QString, CountryPair > table = buildCountryTable();
    if ( code.length() != 2 )
    {
        return CountryPair( QLocale::AnyCountry, QLocale::AnyLanguage );
    }
    return table.value( code.toUpper(), CountryPair( QLocale::AnyCountry, QLocale::AnyLanguage ) );
}

}  // namespace Locale
}  // namespace SelvaneUtils
