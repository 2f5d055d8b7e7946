/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_TRACKING_TRACKINGPAGE_H
#define SELVANE_TRACKING_TRACKINGPAGE_H

#include "trackingtype.h"

#include <QString>
#include <QWidget>

class QButtonGroup;
class QRadioButton;
class QToolButton;
namespace Ui
{
class TrackingPage;
}

/** @brief The tracking page: four cumulative levels (none, install, machine, user).
 *
 * Only the kinds the configuration allows are shown; each has a help button
 * that opens its policy page, and a general link opens the general policy.
 */
class TrackingPage : public QWidget
{
    Q_OBJECT
public:
    explicit TrackingPage( QWidget* parent = nullptr );
    ~TrackingPage() override;

    void enableTrackingOption( TrackingType t, bool enabled );
    /// Whether the checked level includes kind @p t.
    bool getTrackingOption( TrackingType t ) const;
    void setTrackingPolicy( TrackingType t, QString url );
    void setGeneralPolicy( QString url );
    void setTrackingLevel( const QString& level );

    /** @brief Checks the highest shown level at or below the checked one.
     *
     * A default level whose kind is not offered would otherwise stay checked
     * unseen, and the kinds below it would be sent without the user having
     * seen them chosen.
     */
    void clampTrackingLevel();

private:
    QRadioButton* radioFor( TrackingType t ) const;
    QWidget* groupFor( TrackingType t ) const;
    QToolButton* policyButtonFor( TrackingType t ) const;

    Ui::TrackingPage* m_ui;
    QButtonGroup* m_group;
};

#endif
