/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "packagetreeitem.h"

// Holds the links and check states of a tree of groups and packages. A constructor stores only the
// upward link; the parent lists the node once appendChild() is called. setSelected() writes a
// state down through setChildrenSelected(), then calls itself on an ancestor with the summary of
// that ancestor's children, and so climbs until it meets the root, which has no parent and ignores
// the call.
PackageTreeItem::PackageTreeItem( const ItemData& data, PackageTreeItem* parent )
    : m_parentItem( parent )
    , m_data( data )
{
}

PackageTreeItem::PackageTreeItem( QString packageName, PackageTreeItem* parent )
    : m_parentItem( parent )
{
    m_data.packageName = std::move( packageName );
    // Read once, here: a later change reaches this node only through setSelected() or
    // setChildrenSelected().
    m_data.selected = parent ? parent->isSelected() : Qt::Unchecked;
}

PackageTreeItem::PackageTreeItem( PackageTreeItem* parent )
    : m_parentItem( parent )
{
}

PackageTreeItem::PackageTreeItem()
    : PackageTreeItem( QString(), nullptr )
{
    m_data.name = QStringLiteral( "<root>" );
    m_data.selected = Qt::Checked;
}

PackageTreeItem::~PackageTreeItem()
{
    qDeleteAll( m_childItems );
}

void
PackageTreeItem::appendChild( PackageTreeItem* child )
{
    m_childItems.append( child );
}

PackageTreeItem*
PackageTreeItem::child( int row )
{
    return m_childItems.value( row );
}

int
PackageTreeItem::childCount() const
{
    return m_childItems.count();
}

int
PackageTreeItem::row() const
{
    if ( m_parentItem )
    {
        // A linear search, giving -1 while the parent has not had this node appended. The list
        // holds non-const pointers, hence the cast.
        return m_parentItem->m_childItems.indexOf( const_cast< PackageTreeItem* >( this ) );
    }
    return 0;
}

int
PackageTreeItem::columnCount() const
{
    return m_columns;
}

QVariant
PackageTreeItem::data( int column ) const
{
    if ( !packageName().isEmpty() )
    {
        return column == 0 ? QVariant( packageName() ) : QVariant();
    }
    switch ( column )
    {
    case 0:
        return prettyName();
    case 1:
        return description();
    default:
        return QVariant();
    }
}

PackageTreeItem*
PackageTreeItem::parentItem()
{
    return m_parentItem;
}

const PackageTreeItem*
PackageTreeItem::parentItem() const
{
    return m_parentItem;
}

int
PackageTreeItem::type() const
{
    return QStandardItem::UserType;
}

bool
PackageTreeItem::hiddenSelected() const
{
    if ( m_data.selected == Qt::Unchecked )
    {
        return false;
    }
    // A partly checked visible ancestor is enough. For a selected hidden group right under a
    // visible root, the root's Checked state makes the answer true.
    for ( const PackageTreeItem* ancestor = m_parentItem; ancestor; ancestor = ancestor->m_parentItem )
    {
        if ( !ancestor->isHidden() )
        {
            return ancestor->isSelected() != Qt::Unchecked;
        }
    }
    return true;
}

void
PackageTreeItem::setSelected( Qt::CheckState isSelected )
{
    if ( !m_parentItem )
    {
        // The root stays Checked.
        return;
    }
    m_data.selected = isSelected;
    setChildrenSelected( isSelected );

    PackageTreeItem* ancestor = m_parentItem;
    // A node can be set before it is appended; a parent without children has nothing to summarise
    // and is passed over.
    while ( ancestor && !ancestor->childCount() )
    {
        ancestor = ancestor->m_parentItem;
    }
    if ( !ancestor )
    {
        return;
    }

    int checked = 0;
    int partial = 0;
    for ( const auto* child : qAsConst( ancestor->m_childItems ) )
    {
        if ( child->isSelected() == Qt::Checked )
        {
            ++checked;
        }
        else if ( child->isSelected() == Qt::PartiallyChecked )
        {
            ++partial;
        }
    }
    // Of three children, three Checked give Checked, two Checked give PartiallyChecked, and a
    // single partial one is enough for PartiallyChecked.
    if ( !checked && !partial )
    {
        ancestor->setSelected( Qt::Unchecked );
    }
    else if ( checked == ancestor->childCount() )
    {
        ancestor->setSelected( Qt::Checked );
    }
    else
    {
        // This state is not passed down, so the children keep their mixed states while the climb
        // goes on.
        ancestor->setSelected( Qt::PartiallyChecked );
    }
}

void
PackageTreeItem::setChildrenSelected( Qt::CheckState isSelected )
{
    if ( isSelected == Qt::PartiallyChecked )
    {
        return;
    }
    for ( auto* child : qAsConst( m_childItems ) )
    {
        child->m_data.selected = isSelected;
        child->setChildrenSelected( isSelected );
    }
}
