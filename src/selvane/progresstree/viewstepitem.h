/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANE_SHELL_PROGRESSTREE_VIEWSTEPITEM_H
#define SELVANE_SHELL_PROGRESSTREE_VIEWSTEPITEM_H

#include "progresstreeitem.h"

#include <QString>

#include <functional>

namespace Selvane
{
class ViewStep;
}

/** @brief A row of the progress tree that stands for one page.
 *
 * Made either for a view step, or from two functions that give the row's
 * name and the step it stands for (a row painted by a delegate). A page
 * row never has children.
 */
class ViewStepItem : public ProgressTreeItem
{
public:
    ViewStepItem( const Selvane::ViewStep* step, ProgressTreeItem* parent = nullptr );
    ViewStepItem( std::function< QString() > prettyName,
                  std::function< const Selvane::ViewStep*() > accessor,
                  ProgressTreeItem* parent = nullptr );

    /// @brief Does nothing: a page row has no children.
    void appendChild( ProgressTreeItem* item ) override;

    QVariant data( int role ) const override;

private:
    std::function< const Selvane::ViewStep*() > m_accessor;
    std::function< QString() > m_prettyName;
    const Selvane::ViewStep* m_step;
};

#endif
