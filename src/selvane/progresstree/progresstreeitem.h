/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANE_SHELL_PROGRESSTREE_PROGRESSTREEITEM_H
#define SELVANE_SHELL_PROGRESSTREE_PROGRESSTREEITEM_H

#include <QList>
#include <QVariant>

/** @brief One row of the sidebar's tree of pages.
 *
 * An item owns its children and deletes them with itself; the parent is
 * not owned. ProgressTreeModel builds the tree and keeps its root.
 */
class ProgressTreeItem
{
public:
    explicit ProgressTreeItem( ProgressTreeItem* parent = nullptr );
    virtual ~ProgressTreeItem();

    virtual void appendChild( ProgressTreeItem* item );

    /// @brief The child at @p row, or nullptr when there is none.
    virtual ProgressTreeItem* child( int row );
    virtual int childCount() const;
    virtual int columnCount() const;
    virtual QVariant data( int role ) const = 0;
    /// @brief This item's place among its parent's children; 0 without a parent.
    virtual int row() const;
    virtual ProgressTreeItem* parent();

private:
    QList< ProgressTreeItem* > m_childItems;
    ProgressTreeItem* m_parentItem;
};

/// @brief The invisible root of the tree: it has no data of its own.
class ProgressTreeRoot : public ProgressTreeItem
{
public:
    ProgressTreeRoot();

    QVariant data( int role ) const override;
};

#endif
