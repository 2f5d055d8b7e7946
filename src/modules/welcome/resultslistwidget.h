/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_WELCOME_RESULTSLISTWIDGET_H
#define SELVANE_WELCOME_RESULTSLISTWIDGET_H

#include "modulesystem/requirement.h"

#include <QWidget>

class QVBoxLayout;

/** @brief The outcome of the requirement checks: the failed ones, or a welcome when none failed.
 *
 * A mandatory failure offers a "Details..." link to a dialog listing every
 * requirement that has a check text, met or not.
 */
class ResultsListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit ResultsListWidget( QWidget* parent = nullptr );

    /// @brief Builds the contents from the complete list; call once.
    void init( const Selvane::RequirementsList& checkEntries );

    /// @brief The modal "System requirements" dialog for @p checkEntries.
    void showDetailsDialog( const Selvane::RequirementsList& checkEntries );

private:
    QVBoxLayout* m_mainLayout;
    QVBoxLayout* m_entriesLayout;
    int m_paddingSize;
};

#endif
