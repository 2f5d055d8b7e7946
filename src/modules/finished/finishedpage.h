/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_FINISHED_FINISHEDPAGE_H
#define SELVANE_FINISHED_FINISHEDPAGE_H

#include "restartmode.h"

#include <QMetaObject>
#include <QString>
#include <QWidget>

class QFocusEvent;

namespace Ui
{
class FinishedPage;
}

/** @brief The widget of the finish step: the closing text and the restart check box.
 *
 * Once setUpRestart() has run, the configured restart command runs through
 * `/bin/sh -c` when the application quits, if a restart is offered and the
 * box is checked at that moment. A failure of the installation replaces
 * the text and withdraws the offer for the rest of the run.
 */
class FinishedPage : public QWidget
{
    Q_OBJECT
public:
    explicit FinishedPage( QWidget* parent = nullptr );
    ~FinishedPage() override;

    /// @brief Shows, enables and checks the restart box as @p mode says.
    void setRestart( RestartMode mode );
    /// @brief The shell command run at quit; the distribution's configuration, run as it stands.
    void setRestartNowCommand( const QString& command );

    /** @brief Logs the restart setting and arranges for the restart at quit.
     *
     * Called on every activation of the step; the command still runs at
     * most once.
     */
    void setUpRestart();

    RestartMode restartMode() const { return m_mode; }
    QString restartNowCommand() const { return m_restartNowCommand; }

public Q_SLOTS:
    /// @brief Shows the failure @p message (not the @p details) and withdraws the restart offer.
    void onInstallationFailed( const QString& message, const QString& details );

protected:
    void focusInEvent( QFocusEvent* event ) override;

private:
    /// @brief Runs the restart command, if it is still wanted; connected to aboutToQuit().
    void runRestartCommand();
    void retranslate();

    Ui::FinishedPage* ui;
    RestartMode m_mode = RestartMode::UserUnchecked;
    QString m_restartNowCommand;
    bool m_failed = false;
    QString m_failureMessage;
    QMetaObject::Connection m_restartConnection;
};

#endif
