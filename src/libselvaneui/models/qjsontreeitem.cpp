/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "qjsontreeitem.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QVariant>

// A plain tree node with links both ways: the child list owns, the parent pointer does not. The
// static load() builds a whole tree by calling itself for each member or element; the parent is
// set at construction, and the caller then fills in key and type before it appends the child.
// Deleting the top node frees the whole tree.
QJsonTreeItem::QJsonTreeItem( QJsonTreeItem* parent )
    : m_parent( parent )
{
}

QJsonTreeItem::~QJsonTreeItem()
{
    qDeleteAll( m_children );
}

void
QJsonTreeItem::appendChild( QJsonTreeItem* item )
{
    m_children.append( item );
}

QJsonTreeItem*
QJsonTreeItem::child( int row ) const
{
    // QList::value() returns the null default for a row that is out of range, negative ones
    // included.
    return m_children.value( row, nullptr );
}

QJsonTreeItem*
QJsonTreeItem::parent() const
{
    return m_parent;
}

int
QJsonTreeItem::childCount() const
{
    return m_children.count();
}

int
QJsonTreeItem::row() const
{
    if ( m_parent )
    {
        // A linear search on each call, so the cost grows with the number of siblings. The cast is
        // needed because the list holds non-const pointers; nothing is modified.
        return m_parent->m_children.indexOf( const_cast< QJsonTreeItem* >( this ) );
    }
    return 0;
}

void
QJsonTreeItem::setKey( const QString& key )
{
    m_key = key;
}

QString
QJsonTreeItem::key() const
{
    return m_key;
}

void
QJsonTreeItem::setValue( const QString& value )
{
    m_value = value;
}

QString
QJsonTreeItem::value() const
{
    return m_value;
}

void
QJsonTreeItem::setType( const QJsonValue::Type& type )
{
    m_type = type;
}

QJsonValue::Type
QJsonTreeItem::type() const
{
    return m_type;
}

QJsonTreeItem*
QJsonTreeItem::load( const QJsonValue& value, QJsonTreeItem* parent )
{
    QJsonTreeItem* rootItem = new QJsonTreeItem( parent );
    // Only the top node keeps this key; for nested nodes the calling load() replaces it with the
    // member name or index.
    rootItem->setKey( QStringLiteral( "root" ) );

    if ( value.isObject() )
    {
        const QJsonObject object = value.toObject();
        const QStringList keys = object.keys();
        for ( const QString& key : keys )
        {
            const QJsonValue member = object.value( key );
            QJsonTreeItem* child = load( member, rootItem );
            child->setKey( key );
            // The nested call sets a type only for scalars, so objects and arrays get theirs here.
            // A top node that is a container keeps the default Null.
            child->setType( member.type() );
            rootItem->appendChild( child );
        }
    }
    else if ( value.isArray() )
    {
        const QJsonArray array = value.toArray();
        int index = 0;
        for ( const QJsonValue& element : array )
        {
            QJsonTreeItem* child = load( element, rootItem );
            child->setKey( QString::number( index ) );
            child->setType( element.type() );
            rootItem->appendChild( child );
            ++index;
        }
    }
    else
    {
        // The number 2.5 becomes "2.5" and true becomes "true". Containers never get here, which
        // leaves their value empty.
        rootItem->setValue( value.toVariant().toString() );
        rootItem->setType( value.type() );
    }

    return rootItem;
}
