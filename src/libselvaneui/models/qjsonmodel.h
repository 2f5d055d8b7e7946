/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANEUI_MODELS_QJSONMODEL_H
#define SELVANEUI_MODELS_QJSONMODEL_H

#include "selvaneuiexport.h"

#include <QAbstractItemModel>
#include <QIcon>
#include <QJsonDocument>
#include <QJsonValue>
#include <QMap>
#include <QStringList>

class QIODevice;
class QJsonTreeItem;

/** @brief A read-only tree of a JSON document's keys and values, in two columns.
 *
 * Column 0 holds the member name or array index, column 1 the value of
 * scalars (empty for objects and arrays):
 * @code
 * auto* model = new QJsonModel( view );
 * model->loadJson( QByteArrayLiteral( R"({"b": 1, "a": {"c": true}})" ) );
 * view->setModel( model );   // rows a (with c = true) and b = 1
 * @endcode
 */
class SELVANEUI_EXPORT QJsonModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit QJsonModel( QObject* parent = nullptr );
    ~QJsonModel() override;

    /// @brief Loads the file; false, with the model unchanged, when it cannot be opened or parsed.
    bool load( const QString& fileName );
    /// @brief Loads everything that @p device yields.
    bool load( QIODevice* device );
    /** @brief Shows @p json.
     *
     * Text that does not parse as a JSON document returns false and leaves
     * the tree as it was.
     */
    bool loadJson( const QByteArray& json );

    /// @brief The icon shown in column 0 for nodes of @p type.
    void setIcon( const QJsonValue::Type& type, const QIcon& icon );

    QVariant data( const QModelIndex& index, int role ) const override;
    QVariant headerData( int section, Qt::Orientation orientation, int role ) const override;
    QModelIndex index( int row, int column, const QModelIndex& parent = QModelIndex() ) const override;
    QModelIndex parent( const QModelIndex& index ) const override;
    int rowCount( const QModelIndex& parent = QModelIndex() ) const override;
    int columnCount( const QModelIndex& parent = QModelIndex() ) const override;

private:
    QJsonTreeItem* itemFor( const QModelIndex& index ) const;

    QJsonTreeItem* m_rootItem;
    QJsonDocument m_document;
    QStringList m_headers;
    QMap< QJsonValue::Type, QIcon > m_typeIcons;
};

#endif
