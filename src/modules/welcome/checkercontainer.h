/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_WELCOME_CHECKERCONTAINER_H
#define SELVANE_WELCOME_CHECKERCONTAINER_H

#include "modulesystem/requirement.h"

#include <QWidget>

class ResultsListWidget;
class WaitingWidget;

/** @brief The requirements area of the welcome page.
 *
 * Shows a spinner with the checker's progress until the checks are
 * complete, then the results. verdict() is the shell's verdict, false
 * until it has been given.
 */
class CheckerContainer : public QWidget
{
    Q_OBJECT
public:
    explicit CheckerContainer( QWidget* parent = nullptr );
    ~CheckerContainer() override;

    bool verdict() const { return m_verdict; }

public Q_SLOTS:
    /// @brief One module's entries; they arrive in any order.
    void requirementsChecked( const Selvane::RequirementsList& requirements );
    /// @brief Shows the shell's progress text while the checks run.
    void requirementsProgress( const QString& message );
    /// @brief Replaces the spinner by the results and keeps @p ok as the verdict.
    void requirementsComplete( bool ok );

private:
    WaitingWidget* m_waitingWidget;
    ResultsListWidget* m_checkerWidget = nullptr;
    Selvane::RequirementsList m_requirements;
    bool m_verdict = false;
};

#endif
