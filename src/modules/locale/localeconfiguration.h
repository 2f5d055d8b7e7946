/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LOCALE_LOCALECONFIGURATION_H
#define SELVANE_LOCALE_LOCALECONFIGURATION_H

#include <QMap>
#include <QString>
#include <QStringList>

/** @brief The locale settings handed to the installed system: LANG and the nine LC_ formats.
 *
 * @code
 * auto lc = LocaleConfiguration::fromLanguageAndLocation( QStringLiteral( "de_DE" ),
 *                                                         { "de_AT.UTF-8", "de_DE.UTF-8" },
 *                                                         QStringLiteral( "AT" ) );
 * lc.language();   // "de_AT.UTF-8"
 * lc.toBcp47();    // "de"
 * lc.toMap();      // { LANG: de_AT.UTF-8, LC_NUMERIC: de_AT.UTF-8, ... }
 * @endcode
 */
class LocaleConfiguration
{
public:
    /// @brief Everything empty.
    LocaleConfiguration();
    /// @brief Language @p localeName; all formats @p formatsName.
    LocaleConfiguration( const QString& localeName, const QString& formatsName );

    /** @brief Guesses language and formats from the installer's language and the chosen country.
     *
     * @p languageLocale is a Qt locale name (de_DE), @p availableLocales the
     * system's locale names in their order, @p countryCode the two-letter
     * code of the chosen time zone.
     */
    static LocaleConfiguration fromLanguageAndLocation( const QString& languageLocale,
                                                        const QStringList& availableLocales,
                                                        const QString& countryCode );

    /// @brief Whether the language and every formats value are empty.
    bool isEmpty() const;

    /// @brief Sets LANG; the BCP47 tag follows it ("pt_BR.UTF-8" gives "pt").
    void setLanguage( const QString& language );
    QString language() const { return m_lang; }
    QString toBcp47() const { return m_bcp47Tag; }

    /// @brief LANG and the LC_ names that are set, each with its locale name.
    QMap< QString, QString > toMap() const;

    QString lc_numeric, lc_time, lc_monetary, lc_paper, lc_name, lc_address, lc_telephone, lc_measurement,
        lc_identification;

    /// @brief Sets all nine formats values to @p formats.
    void setFormats( const QString& formats );

    // The user chose these explicitly: a new guess must keep them.
    bool languageChosen = false;
    bool formatsChosen = false;

private:
    QString m_lang;
    QString m_bcp47Tag;
};

#endif
