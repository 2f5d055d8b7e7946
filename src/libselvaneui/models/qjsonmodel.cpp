/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "qjsonmodel.h"

#include "models/qjsontreeitem.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>

// Presents a parsed JSON document to Qt views as a tree. Text from a file or device ends up in
// loadJson(), which parses it and swaps in a new tree of QJsonTreeItem nodes. Each index carries a
// raw pointer to its node, which itemFor() turns back into the node, so index(), parent(), data()
// and rowCount() share one way of finding it. The model owns the top node, which is never shown as
// a row: its children are the top-level rows.
QJsonModel::QJsonModel( QObject* parent )
    : QAbstractItemModel( parent )
    , m_rootItem( new QJsonTreeItem )
    , m_headers { tr( "key" ), tr( "value" ) }
{
}

QJsonModel::~QJsonModel()
{
    delete m_rootItem;
}

bool
QJsonModel::load( const QString& fileName )
{
    QFile file( fileName );
    if ( !file.open( QIODevice::ReadOnly ) )
    {
        return false;
    }
    const bool success = load( &file );
    file.close();
    return success;
}

bool
QJsonModel::load( QIODevice* device )
{
    return device && loadJson( device->readAll() );
}

bool
QJsonModel::loadJson( const QByteArray& json )
{
    const QJsonDocument document = QJsonDocument::fromJson( json );
    // A null document means the parse failed. Testing it before the reset keeps the old tree and
    // the indexes that point into it usable.
    if ( document.isNull() )
    {
        return false;
    }

    // Indexes hold pointers to the nodes deleted below, so the swap has to sit inside the reset,
    // which makes views drop theirs.
    beginResetModel();
    m_document = document;
    delete m_rootItem;
    // An array such as [7, 8] gives top-level rows keyed 0 and 1; an object gives one row per
    // member.
    m_rootItem = m_document.isArray() ? QJsonTreeItem::load( QJsonValue( m_document.array() ) )
                                      : QJsonTreeItem::load( QJsonValue( m_document.object() ) );
    endResetModel();
    return true;
}

void
QJsonModel::setIcon( const QJsonValue::Type& type, const QIcon& icon )
{
    m_typeIcons.insert( type, icon );
}

QJsonTreeItem*
QJsonModel::itemFor( const QModelIndex& index ) const
{
    // The invalid index stands for the invisible top node, so callers can treat top-level rows
    // like those of any other parent.
    return index.isValid() ? static_cast< QJsonTreeItem* >( index.internalPointer() ) : m_rootItem;
}

QVariant
QJsonModel::data( const QModelIndex& index, int role ) const
{
    if ( !index.isValid() )
    {
        return QVariant();
    }

    const QJsonTreeItem* item = itemFor( index );
    if ( role == Qt::DecorationRole && index.column() == 0 )
    {
        // A type without an icon yields a default-constructed, empty QIcon.
        return m_typeIcons.value( item->type() );
    }
    if ( role == Qt::DisplayRole )
    {
        if ( index.column() == 0 )
        {
            return QStringLiteral( "%1" ).arg( item->key() );
        }
        if ( index.column() == 1 )
        {
            return QStringLiteral( "%1" ).arg( item->value() );
        }
    }
    return QVariant();
}

QVariant
QJsonModel::headerData( int section, Qt::Orientation orientation, int role ) const
{
    if ( role == Qt::DisplayRole && orientation == Qt::Horizontal && section >= 0 && section < m_headers.count() )
    {
        return m_headers.at( section );
    }
    return QVariant();
}

QModelIndex
QJsonModel::index( int row, int column, const QModelIndex& parent ) const
{
    if ( !hasIndex( row, column, parent ) )
    {
        return QModelIndex();
    }

    QJsonTreeItem* child = itemFor( parent )->child( row );
    return child ? createIndex( row, column, child ) : QModelIndex();
}

QModelIndex
QJsonModel::parent( const QModelIndex& index ) const
{
    if ( !index.isValid() )
    {
        return QModelIndex();
    }

    QJsonTreeItem* parentItem = itemFor( index )->parent();
    // Children of the top node must report an invalid parent, since the top node itself has no
    // index.
    if ( !parentItem || parentItem == m_rootItem )
    {
        return QModelIndex();
    }
    // Parents are given in column 0, the only column for which rowCount() reports children.
    return createIndex( parentItem->row(), 0, parentItem );
}

int
QJsonModel::rowCount( const QModelIndex& parent ) const
{
    if ( parent.column() > 0 )
    {
        return 0;
    }
    return itemFor( parent )->childCount();
}

int
QJsonModel::columnCount( const QModelIndex& parent ) const
{
    Q_UNUSED( parent )
    return 2;
}
