/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANE_SHELL_PROGRESSTREE_PROGRESSTREEVIEW_H
#define SELVANE_SHELL_PROGRESSTREE_PROGRESSTREEVIEW_H

#include <QTreeView>

class ProgressTreeDelegate;

/** @brief The sidebar's list of pages, with the page being shown marked.
 *
 * One view exists per run (made by the main window); its object name
 * "sidebarMenuApp" is what branding style sheets address. It takes the
 * first model it is given and ignores later ones, and repaints whenever
 * the view manager changes the current page.
 */
class ProgressTreeView : public QTreeView
{
    Q_OBJECT
public:
    explicit ProgressTreeView( QWidget* parent = nullptr );
    ~ProgressTreeView() override;

    /// @brief The view, or nullptr before the main window made it.
    static ProgressTreeView* instance();

    /// @brief Takes @p model unless the view has one already.
    void setModel( QAbstractItemModel* model ) override;

private:
    static ProgressTreeView* s_instance;
    ProgressTreeDelegate* m_delegate;
};

#endif
