/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "progresstreemodel.h"

#include "progresstreeitem.h"
#include "viewstepitem.h"

#include "viewmanager.h"

#include <QList>

// Builds a tree of page rows from the view manager once, at construction, and answers the view's
// queries from it. Indexes carry a pointer to their item, so index() stores what data() and
// parent() later cast back, and an invalid index stands for the hidden root. Content is not cached
// here: data() passes the role on to the item.
ProgressTreeModel::ProgressTreeModel( QObject* parent )
    : QAbstractItemModel( parent )
    , m_rootItem( nullptr )
{
    setupModelData();
}

ProgressTreeModel::~ProgressTreeModel()
{
    delete m_rootItem;
}

ProgressTreeItem*
ProgressTreeModel::itemFor( const QModelIndex& index ) const
{
    if ( index.isValid() )
    {
        return static_cast< ProgressTreeItem* >( index.internalPointer() );
    }
    return m_rootItem;
}

Qt::ItemFlags
ProgressTreeModel::flags( const QModelIndex& index ) const
{
    if ( !index.isValid() )
    {
        return Qt::NoItemFlags;
    }
    // Enabled but not selectable: the user cannot pick a page by clicking its row.
    return Qt::ItemIsEnabled;
}

QModelIndex
ProgressTreeModel::index( int row, int column, const QModelIndex& parent ) const
{
    // Checks against rowCount() and columnCount(), so negative or too large positions stop here.
    if ( !hasIndex( row, column, parent ) )
    {
        return QModelIndex();
    }
    ProgressTreeItem* parentItem = itemFor( parent );
    ProgressTreeItem* childItem = parentItem ? parentItem->child( row ) : nullptr;
    if ( childItem )
    {
        return createIndex( row, column, childItem );
    }
    return QModelIndex();
}

QModelIndex
ProgressTreeModel::parent( const QModelIndex& index ) const
{
    if ( !index.isValid() )
    {
        return QModelIndex();
    }
    ProgressTreeItem* childItem = static_cast< ProgressTreeItem* >( index.internalPointer() );
    ProgressTreeItem* parentItem = childItem->parent();
    // Top-level rows must report an invalid parent, because views know the root only as the
    // invalid index.
    if ( !parentItem || parentItem == m_rootItem )
    {
        return QModelIndex();
    }
    return createIndex( parentItem->row(), 0, parentItem );
}

QVariant
ProgressTreeModel::data( const QModelIndex& index, int role ) const
{
    if ( !index.isValid() )
    {
        return QVariant();
    }
    return static_cast< ProgressTreeItem* >( index.internalPointer() )->data( role );
}

QVariant
ProgressTreeModel::headerData( int, Qt::Orientation, int ) const
{
    return QVariant();
}

int
ProgressTreeModel::rowCount( const QModelIndex& parent ) const
{
    // By Qt's convention only column 0 has children.
    if ( parent.column() > 0 )
    {
        return 0;
    }
    ProgressTreeItem* parentItem = itemFor( parent );
    return parentItem ? parentItem->childCount() : 0;
}

int
ProgressTreeModel::columnCount( const QModelIndex& parent ) const
{
    ProgressTreeItem* item = itemFor( parent );
    return item ? item->columnCount() : 0;
}

QModelIndex
ProgressTreeModel::indexFromItem( ProgressTreeItem* item )
{
    if ( !item || !item->parent() )
    {
        return QModelIndex();
    }

    // Rows from the item up to (not including) the root, innermost first.
    QList< int > rows;
    // For the third child of the second top-level row this collects 2, then puts 1 before it; the
    // loop below resolves row 1 under the root and then row 2 under that.
    for ( ProgressTreeItem* current = item; current && current->parent(); current = current->parent() )
    {
        const int row = current->row();
        // Happens when an item names a parent that does not list it, as with a ViewStepItem
        // parent, which ignores appendChild().
        if ( row < 0 )
        {
            return QModelIndex();
        }
        rows.prepend( row );
    }

    QModelIndex result;
    for ( int row : rows )
    {
        result = index( row, 0, result );
    }
    return result;
}

void
ProgressTreeModel::setupModelData()
{
    // Runs from the constructor, before a view can be attached, so no reset signals are sent. A
    // later call would leave views with indexes to deleted items.
    delete m_rootItem;
    m_rootItem = new ProgressTreeRoot();

    const Selvane::ViewManager* manager = Selvane::ViewManager::instance();
    if ( !manager )
    {
        // The empty root stays, so the model simply has no rows.
        return;
    }
    const auto steps = manager->viewSteps();
    for ( const Selvane::ViewStep* step : steps )
    {
        // The root is given twice on purpose: as parent for the way up, and through appendChild()
        // for row lookup and ownership.
        m_rootItem->appendChild( new ViewStepItem( step, m_rootItem ) );
    }
}
