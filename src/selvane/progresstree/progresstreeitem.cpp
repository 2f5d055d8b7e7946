/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "progresstreeitem.h"

// Holds the parent and child links that the tree model navigates by. The constructor sets only the
// upward link and appendChild() only the downward one, so whoever builds the tree must do both
// with matching items.
ProgressTreeItem::ProgressTreeItem( ProgressTreeItem* parent )
    : m_parentItem( parent )
{
}

ProgressTreeItem::~ProgressTreeItem()
{
    qDeleteAll( m_childItems );
}

void
ProgressTreeItem::appendChild( ProgressTreeItem* item )
{
    m_childItems.append( item );
}

ProgressTreeItem*
ProgressTreeItem::child( int row )
{
    return m_childItems.value( row, nullptr );
}

int
ProgressTreeItem::childCount() const
{
    return m_childItems.count();
}

int
ProgressTreeItem::columnCount() const
{
    return 1;
}

int
ProgressTreeItem::row() const
{
    if ( m_parentItem )
    {
        // Searches by pointer, and gives -1 when the parent does not list this item.
        return m_parentItem->m_childItems.indexOf( const_cast< ProgressTreeItem* >( this ) );
    }
    return 0;
}

ProgressTreeItem*
ProgressTreeItem::parent()
{
    return m_parentItem;
}

ProgressTreeRoot::ProgressTreeRoot()
    : ProgressTreeItem( nullptr )
{
}

QVariant
ProgressTreeRoot::data( int ) const
{
    return QVariant();
}
