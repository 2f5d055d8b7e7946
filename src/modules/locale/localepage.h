/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LOCALE_LOCALEPAGE_H
#define SELVANE_LOCALE_LOCALEPAGE_H

#include "localeconfiguration.h"
#include "localeglobal.h"

#include "job.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class TimeZoneWidget;

/** @brief The locale page: time-zone map, region and zone lists, system language and formats.
 *
 * Every change of zone, by list or by map, rewrites "locationRegion",
 * "locationZone" and "locale" in the global storage and guesses language and
 * formats anew; a language or formats that the user chose survives the guess.
 * The step calls init() once the tables of LocaleGlobal are loaded.
 */
class LocalePage : public QWidget
{
    Q_OBJECT
public:
    explicit LocalePage( QWidget* parent = nullptr );
    ~LocalePage() override;

    /** @brief Fills the lists, selects the start zone and reads the system's locales.
     *
     * A start zone that the time-zone table does not have gives America/New_York.
     */
    void init( const QString& initialRegion, const QString& initialZone, const QString& localeGenPath );

    /** @brief Whether a new zone is also set on the running system while installing into a target.
     *
     * Off by default; when off, the running system's clock is left alone and
     * only the job sets the target's zone.
     */
    void setAdjustLiveTimezone( bool adjust ) { m_adjustLiveTimezone = adjust; }

    QString prettyStatus() const;
    /// @brief One time-zone job for the location on the map.
    Selvane::JobList createJobs();
    /// @brief LANG and the LC_ values of the effective configuration.
    QMap< QString, QString > localesMap();
    void onActivate();

    /** @brief The UTF-8 locales the system offers, read from the first source that works.
     *
     * The SUPPORTED file at @p supportedPath, else the locale.gen file at
     * @p localeGenPath, else the output of `locale -a`.
     */
    static QStringList readAvailableLocales( const QString& supportedPath, const QString& localeGenPath );

    QStringList availableLocales() const { return m_localeGenLines; }
    LocaleConfiguration selectedConfiguration() const { return m_selectedLocaleConfiguration; }

    TimeZoneWidget* mapWidget() const { return m_tzWidget; }
    QComboBox* regionCombo() const { return m_regionCombo; }
    QComboBox* zoneCombo() const { return m_zoneCombo; }
    QLabel* languageLabel() const { return m_localeLabel; }
    QLabel* formatsLabel() const { return m_formatsLabel; }
    QPushButton* languageChangeButton() const { return m_localeChangeButton; }
    QPushButton* formatsChangeButton() const { return m_formatsChangeButton; }

private:
    LocaleConfiguration guessLocaleConfiguration() const;
    LocaleConfiguration effectiveConfiguration() const;
    QPair< QString, QString > prettyLocaleStatus( const LocaleConfiguration& ) const;
    void updateLocaleLabels();
    void updateGlobalLocale();
    void updateGlobalStorage();

    void onRegionChanged( int index );
    void onZoneChanged( int index );
    void onMapLocationChanged( const LocaleGlobal::Location& location );
    void changeLanguage();
    void changeFormats();

    TimeZoneWidget* m_tzWidget;
    QComboBox* m_regionCombo;
    QComboBox* m_zoneCombo;
    QLabel* m_regionLabel;
    QLabel* m_zoneLabel;
    QLabel* m_localeLabel;
    QLabel* m_formatsLabel;
    QPushButton* m_localeChangeButton;
    QPushButton* m_formatsChangeButton;

    LocaleConfiguration m_selectedLocaleConfiguration;
    QStringList m_localeGenLines;
    bool m_blockTzWidgetSet = false;
    bool m_adjustLiveTimezone = false;
    /// One thread, so that the running system's zone follows the choices in their order.
    QThreadPool m_liveTimezonePool;
};

#endif
