/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "locale/removediacritics.h"

namespace
{
// Letters that Unicode does not decompose into a base letter and a mark.
struct Replacement
{
    char16_t letter;
    const char* latin;
};

constexpr Replacement s_replacements[] = {
    { u'ß', "ss" }, { u'ẞ', "SS" }, { u'æ', "ae" }, { u'Æ', "AE" }, { u'œ', "oe" }, { u'Œ', "OE" }, { u'ø', "o" },
    { u'Ø', "O" },  { u'đ', "d" },  { u'Đ', "D" },  { u'ð', "d" },  { u'Ð', "D" },  { u'ł', "l" },  { u'Ł', "L" },
    { u'þ', "th" }, { u'Þ', "TH" }, { u'ı', "i" },  { u'ħ', "h" },  { u'Ħ', "H" },  { u'ŧ', "t" },  { u'Ŧ', "T" },
};
}  // namespace

namespace SelvaneUtils
{

QString
removeDiacritics( const QString& text )
{
    const QString decomposed = text.normalized( QString::NormalizationForm_D );
    QString result;
    result.reserve( decomposed.length() );
    for ( const QChar c : decomposed )
    {
        if ( c.category() == QChar::Mark_NonSpacing )
        {
            continue;
        }
        bool replaced = false;
        for ( const auto& r : s_replacements )
        {
            if ( c.unicode() == r.letter )
            {
                result.append( QLatin1String( r.latin ) );
                replaced = true;
                break;
            }
        }
        if ( !replaced )
        {
            result.append( c );
        }
    }
    // NFD also splits letters that carry no mark (Hangul syllables); put them back together.
    return result.normalized( QString::NormalizationForm_C );
}

}  // namespace SelvaneUtils
