/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LOCALE_LOCALEVIEWSTEP_H
#define SELVANE_LOCALE_LOCALEVIEWSTEP_H

#include "config.h"

#include "geoip/regionzonepair.h"
#include "modulesystem/pluginfactory.h"
#include "viewpages/viewstep.h"

#include <QFutureWatcher>
#include <QPointer>
#include <QTimer>

class LocalePage;
class WaitingWidget;

/** @brief The "Location" page: time zone, system language and formats.
 *
 * The time-zone and locale tables load on a worker thread behind a waiting
 * message. With a GeoIP service configured, the step then waits (up to ten
 * seconds, polling on the main thread) for the internet check to say
 * whether there is a network, asks the service for the start zone, and
 * keeps the configured zone when the answer is of no use. On leaving, the
 * locale settings go to the global storage as "localeConf" and the page's
 * time-zone job becomes the step's job.
 */
class LocaleViewStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    explicit LocaleViewStep( QObject* parent = nullptr );
    ~LocaleViewStep() override;

    QString prettyName() const override;
    QString prettyStatus() const override;

    QWidget* widget() override;

    bool isNextEnabled() const override;
    bool isBackEnabled() const override;
    bool isAtBeginning() const override;
    bool isAtEnd() const override;

    void onActivate() override;
    void onLeave() override;

    Selvane::JobList jobs() const override;

    void setConfigurationMap( const QVariantMap& configurationMap ) override;

    const Config& config() const { return m_config; }
    /// @brief The zone the page starts at (after the GeoIP lookup, once the page is set up).
    SelvaneUtils::GeoIP::RegionZonePair initialLocation() const { return m_startingTimezone; }
    LocalePage* page() const { return m_actualWidget; }
    /// @brief Whether the page has replaced the waiting message.
    bool isPageSetUp() const { return m_nextEnabled; }

    /// @brief How often "hasInternet" is looked for before giving up, once a second.
    static constexpr int internetPolls = 10;

Q_SIGNALS:
    /// @brief The page has replaced the waiting message.
    void pageSetUp();

private:
    void loadFinished();
    void pollInternet();
    void setUpPage();
    void fetchGeoIpTimezone();

    // The view manager's stack may delete the container before the step.
    QPointer< QWidget > m_widget;
    QFutureWatcher< void > m_initWatcher;
    WaitingWidget* m_waitingWidget;
    QPointer< LocalePage > m_actualWidget;
    bool m_nextEnabled = false;
    QString m_prettyStatus;

    Config m_config;
    SelvaneUtils::GeoIP::RegionZonePair m_startingTimezone;

    QTimer m_internetPoll;
    int m_pollsLeft = 0;

    Selvane::JobList m_jobs;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( LocaleViewStepFactory )

#endif
