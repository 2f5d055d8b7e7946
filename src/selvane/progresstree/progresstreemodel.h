/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANE_SHELL_PROGRESSTREE_PROGRESSTREEMODEL_H
#define SELVANE_SHELL_PROGRESSTREE_PROGRESSTREEMODEL_H

#include <QAbstractItemModel>

class ProgressTreeItem;
class ProgressTreeRoot;

/** @brief The installer's pages, in order, as a model for the sidebar.
 *
 * Built once from the view manager's view steps: pages added later do not
 * appear. Which row is current is asked of the view manager when the data
 * is read, so the model itself holds no state.
 */
class ProgressTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    enum Role
    {
        /// bool: the row's page is the one shown now.
        CurrentStepRole = Qt::UserRole + 11
    };

    explicit ProgressTreeModel( QObject* parent = nullptr );
    ~ProgressTreeModel() override;

    Qt::ItemFlags flags( const QModelIndex& index ) const override;
    QModelIndex index( int row, int column, const QModelIndex& parent = QModelIndex() ) const override;
    QModelIndex parent( const QModelIndex& index ) const override;
    QVariant data( const QModelIndex& index, int role ) const override;
    QVariant headerData( int section, Qt::Orientation orientation, int role = Qt::DisplayRole ) const override;
    int rowCount( const QModelIndex& parent = QModelIndex() ) const override;
    int columnCount( const QModelIndex& parent = QModelIndex() ) const override;

    /// @brief The index of @p item; invalid for nullptr and for the root.
    QModelIndex indexFromItem( ProgressTreeItem* item );

private:
    void setupModelData();
    ProgressTreeItem* itemFor( const QModelIndex& index ) const;

    ProgressTreeRoot* m_rootItem;
};

#endif
