/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANEUI_MODELS_QJSONTREEITEM_H
#define SELVANEUI_MODELS_QJSONTREEITEM_H

#include "selvaneuiexport.h"

#include <QJsonValue>
#include <QList>
#include <QString>

/** @brief One node of a QJsonModel: a key, a scalar value as text and a JSON type.
 *
 * A node owns its children and deletes them with itself.
 */
class SELVANEUI_EXPORT QJsonTreeItem
{
public:
    explicit QJsonTreeItem( QJsonTreeItem* parent = nullptr );
    ~QJsonTreeItem();

    /// @brief Takes ownership of @p item (its parent should already be this node).
    void appendChild( QJsonTreeItem* item );
    /// @brief The child at @p row, or null when there is none.
    QJsonTreeItem* child( int row ) const;
    QJsonTreeItem* parent() const;
    int childCount() const;
    /// @brief The index among the parent's children; 0 for the top node.
    int row() const;

    void setKey( const QString& key );
    QString key() const;
    void setValue( const QString& value );
    QString value() const;
    void setType( const QJsonValue::Type& type );
    QJsonValue::Type type() const;

    /** @brief Builds the tree of @p value below a new node whose key is "root".
     *
     * Object members become children in the object's (sorted) key order,
     * array elements children keyed by their index; a scalar becomes the
     * node's value as text.
     */
    static QJsonTreeItem* load( const QJsonValue& value, QJsonTreeItem* parent = nullptr );

private:
    Q_DISABLE_COPY( QJsonTreeItem )

    QString m_key;
    QString m_value;
    QJsonValue::Type m_type = QJsonValue::Null;
    QList< QJsonTreeItem* > m_children;
    QJsonTreeItem* m_parent;
};

#endif
