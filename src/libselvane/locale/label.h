/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LOCALE_LABEL_H
#define SELVANE_LOCALE_LABEL_H

#include "selvaneexport.h"

#include <QLocale>
#include <QString>

namespace SelvaneUtils
{
namespace Locale
{

/** @brief One locale with its identifier and its display names, in its own language and in English.
 *
 * Made from a locale code such as "de", "pt_BR" or "sr@latin":
 * @code
 * Label l( QStringLiteral( "pt_BR" ), Label::LabelFormat::AlwaysWithCountry );
 * l.label();         // "português (Brasil)"
 * l.englishLabel();  // "Portuguese (Brazil)"
 * @endcode
 */
class SELVANE_EXPORT Label
{
public:
    enum class LabelFormat
    {
        IfNeededWithCountry = 0,  ///< names the country only when the code names one
        AlwaysWithCountry = 1  ///< names the locale's country even when the code gives only a language
    };

    Label() = default;
    Label( const QString& code, LabelFormat format = LabelFormat::IfNeededWithCountry );

    /// The locale for a code; "sr@latin" is Serbian in Latin script.
    static QLocale localeForCode( const QString& code );

    QLocale locale() const { return m_locale; }
    /// The code the label was made from.
    QString id() const { return m_localeId; }
    /// The QLocale's own name (such as "de_DE").
    QString name() const { return m_locale.name(); }
    /// The name for display, in the locale's own language.
    QString label() const { return m_label; }
    QString englishLabel() const { return m_englishLabel; }
    QLocale::Language language() const { return m_locale.language(); }
    QLocale::Country country() const { return m_locale.country(); }

    /// The identifier is exactly "en_US" or "en".
    bool isEnglish() const { return m_localeId == QLatin1String( "en_US" ) || m_localeId == QLatin1String( "en" ); }

private:
    QLocale m_locale;
    QString m_localeId;
    QString m_label;
    QString m_englishLabel;
};

}  // namespace Locale
}  // namespace SelvaneUtils

#endif
