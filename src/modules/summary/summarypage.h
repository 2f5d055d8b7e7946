/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_SUMMARY_SUMMARYPAGE_H
#define SELVANE_SUMMARY_SUMMARYPAGE_H

#include "viewpages/viewstep.h"

#include <QWidget>

class QLabel;
class QScrollArea;
class QVBoxLayout;

/** @brief The widget of the summary step: a header and a scrolling list of the phase's decisions.
 *
 * onActivate() asks every page of the current phase for its summary and
 * lays out, for each page that has something to say, its title, its text
 * and its widget. When that is taller than the page, the step asks the
 * window to grow (Selvane::ViewStep::enlarge()).
 */
class SummaryPage : public QWidget
{
    Q_OBJECT
public:
    /// @brief The page of @p thisViewStep; it is made without a parent, whatever @p parent is.
    explicit SummaryPage( const Selvane::ViewStep* thisViewStep, QWidget* parent = nullptr );
    ~SummaryPage() override;

    /// @brief Rebuilds the content from the other steps' current summaries.
    void onActivate();
    /// @brief Throws the shown content away and starts an empty one.
    void createContentWidget();

    /** @brief The steps of @p allSteps that this page summarises.
     *
     * Those after the last execution step that comes before this page's own
     * step, up to (and without) that step; with two summary pages in two
     * phases each shows only the steps of its own phase.
     */
    Selvane::ViewStepList stepsForSummary( const Selvane::ViewStepList& allSteps ) const;

    /// @brief The content built by the last activation (or the empty one); for tests and styling.
    QWidget* contentWidget() const { return m_contentWidget; }

private:
    QLabel* createTitleLabel( const QString& text ) const;
    QLabel* createBodyLabel( const QString& text ) const;

    // Only the base class: the page never includes its step.
    const Selvane::ViewStep* m_thisViewStep;
    QVBoxLayout* m_layout = nullptr;
    QWidget* m_contentWidget = nullptr;
    QScrollArea* m_scrollArea;
};

#endif
