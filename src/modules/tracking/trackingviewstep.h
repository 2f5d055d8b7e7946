/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_TRACKING_TRACKINGVIEWSTEP_H
#define SELVANE_TRACKING_TRACKINGVIEWSTEP_H

#include "trackingtype.h"

#include "modulesystem/pluginfactory.h"
#include "viewpages/viewstep.h"

#include <QPointer>
#include <QVariantMap>

class TrackingPage;

/// Whether @p style is a machine-tracking style the module knows.
bool isValidStyle( const QString& style );

/** @brief Asks for consent to usage tracking and sets up what the user agreed to.
 *
 * A kind of tracking runs only when the configuration allows it and the
 * user's level includes it. See tracking.conf for the configuration.
 */
class TrackingViewStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    struct TrackingEnabled
    {
        bool settingEnabled = false;
        bool userEnabled = false;
        bool enabled() const { return settingEnabled && userEnabled; }
    };

    explicit TrackingViewStep( QObject* parent = nullptr );
    ~TrackingViewStep() override;

    QString prettyName() const override;
    QWidget* widget() override;

    bool isNextEnabled() const override;
    bool isBackEnabled() const override;
    bool isAtBeginning() const override;
    bool isAtEnd() const override;

    void onLeave() override;
    Selvane::JobList jobs() const override;
    void setConfigurationMap( const QVariantMap& configurationMap ) override;

    const TrackingEnabled& trackingState( TrackingType t ) const
    {
        return const_cast< TrackingViewStep* >( this )->tracking( t );
    }

    /** @brief The install-tracking address: @p pattern with $CPU, $MEMORY and $DISK replaced.
     *
     * What the machine reports is percent-encoded, so that it cannot change
     * the request. jobs() gives it this machine's figures.
     */
    static QString installTrackingUrl( const QString& pattern, const QString& cpu, quint64 memoryB, quint64 diskB );

private:
    QVariantMap setTrackingOption( const QVariantMap& configurationMap, const QString& key, TrackingType t );
    TrackingEnabled& tracking( TrackingType t );

    QPointer< TrackingPage > m_widget;
    QString m_installTrackingUrl;
    QString m_machineTrackingStyle;
    TrackingEnabled m_installTracking;
    TrackingEnabled m_machineTracking;
    TrackingEnabled m_userTracking;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( TrackingViewStepFactory )

#endif
