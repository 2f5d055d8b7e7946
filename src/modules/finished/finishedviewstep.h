/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_FINISHED_FINISHEDVIEWSTEP_H
#define SELVANE_FINISHED_FINISHEDVIEWSTEP_H

#include "restartmode.h"

#include "modulesystem/pluginfactory.h"
#include "viewpages/viewstep.h"

#include <QPointer>

class FinishedPage;

/** @brief The last page of a run: success or failure, the restart offer and a desktop notification.
 *
 * Configured by the module instance's map:
 * @code
 * restartNowMode: user-unchecked     # never, user-unchecked, user-checked or always
 * restartNowCommand: "systemctl -i reboot"
 * notifyOnFinished: true
 * @endcode
 * The restart itself runs when the application quits (FinishedPage). When
 * the job queue reports a failure, the page shows it, the restart offer
 * goes away and no notification is sent.
 */
class FinishedViewStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    using RestartMode = ::RestartMode;

    explicit FinishedViewStep( QObject* parent = nullptr );
    ~FinishedViewStep() override;

    QString prettyName() const override;
    QWidget* widget() override;

    bool isNextEnabled() const override;
    bool isBackEnabled() const override;
    bool isAtBeginning() const override;
    bool isAtEnd() const override;

    void onActivate() override;

    Selvane::JobList jobs() const override;

    void setConfigurationMap( const QVariantMap& configurationMap ) override;

    /// @brief Whether the job queue has reported a failure.
    bool installFailed() const { return m_installFailed; }
    /// @brief Whether the configuration asks for a notification when the page is reached.
    bool notifyOnFinished() const { return m_notifyOnFinished; }

public Q_SLOTS:
    /// @brief Follows the job queue's failed(): from now on no notification is sent.
    void onInstallationFailed( const QString& message, const QString& details );

private:
    /// @brief Asks the desktop's notification service to say that the run is complete.
    void sendNotification();

    // The view manager's stack may delete the page before the step.
    QPointer< FinishedPage > m_widget;
    bool m_installFailed = false;
    bool m_notifyOnFinished = false;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( FinishedViewStepFactory )

#endif
