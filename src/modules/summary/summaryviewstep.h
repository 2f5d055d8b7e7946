/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_SUMMARY_SUMMARYVIEWSTEP_H
#define SELVANE_SUMMARY_SUMMARYVIEWSTEP_H

#include "modulesystem/pluginfactory.h"
#include "viewpages/viewstep.h"

#include <QPointer>

class SummaryPage;

/** @brief The page that shows, before an installation phase, what the pages of that phase decided.
 *
 * It lists each page since the last execution page with its title, its
 * summary text (Selvane::ViewStep::prettyStatus()) and its summary widget
 * (Selvane::ViewStep::createSummaryWidget()). The content is built anew on
 * every activation and thrown away when the page is left. The module has
 * no configuration and creates no jobs.
 */
class SummaryViewStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    explicit SummaryViewStep( QObject* parent = nullptr );
    ~SummaryViewStep() override;

    QString prettyName() const override;
    QWidget* widget() override;

    bool isNextEnabled() const override;
    bool isBackEnabled() const override;
    bool isAtBeginning() const override;
    bool isAtEnd() const override;

    Selvane::JobList jobs() const override;

    void onActivate() override;
    void onLeave() override;

private:
    // The view manager's stack may delete the page before the step.
    QPointer< SummaryPage > m_widget;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( SummaryViewStepFactory )

#endif
