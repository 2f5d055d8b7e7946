/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_NETINSTALL_PACKAGEMODEL_H
#define SELVANE_NETINSTALL_PACKAGEMODEL_H

#include "packagetreeitem.h"

#include <QAbstractItemModel>
#include <QHash>
#include <QList>
#include <QMap>
#include <QVector>

#include <yaml-cpp/yaml.h>

#include <memory>

/** @brief The package groups of a group list, as a two-column tree the user ticks.
 *
 * Column 0 is the name (checkable), column 1 a group's description. Hidden
 * groups are not shown; their packages are chosen by their own "selected"
 * state and their nearest visible group (PackageTreeItem::hiddenSelected()).
 * The YAML schema is described in docs/netinstall.md.
 *
 * The list comes from the network: parse() refuses a text past maxNodes()
 * or maxNesting() while it reads it, and readGroups() and the constructor
 * throw a YAML::Exception for anything they cannot read as groups,
 * including lists that would make more than maxItems() nodes (aliases can
 * repeat one part many times), nest groups deeper than maxDepth() or name
 * a package with anything but a plain name. A tick signals only the rows
 * whose state it changes.
 *
 * @code
 * // On a worker thread:
 * PackageModel::Groups groups = PackageModel::readGroups( PackageModel::parse( text ) );
 * // Back on the interface thread:
 * auto* model = new PackageModel( std::move( groups ) );
 * @endcode
 */
class PackageModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    /// @brief A group list read into a tree of nodes; made on any thread, then given to a model.
    struct Groups
    {
        std::unique_ptr< PackageTreeItem > root;
        bool hasScripts = false;
    };

    explicit PackageModel( const YAML::Node& data, QObject* parent = nullptr );
    explicit PackageModel( Groups groups, QObject* parent = nullptr );

    /** @brief Parses a group list, refusing one past maxNodes() or maxNesting() before it is built.
     *
     * Throws a YAML::Exception. Safe on any thread.
     */
    static YAML::Node parse( const QByteArray& yamlData );
    /// @brief Reads the groups of a parsed list; throws a YAML::Exception. Safe on any thread.
    static Groups readGroups( const YAML::Node& data );
    ~PackageModel() override;

    QModelIndex index( int row, int column, const QModelIndex& parent = QModelIndex() ) const override;
    QModelIndex parent( const QModelIndex& index ) const override;
    int rowCount( const QModelIndex& parent = QModelIndex() ) const override;
    int columnCount( const QModelIndex& parent = QModelIndex() ) const override;
    QVariant data( const QModelIndex& index, int role = Qt::DisplayRole ) const override;
    bool setData( const QModelIndex& index, const QVariant& value, int role = Qt::EditRole ) override;
    Qt::ItemFlags flags( const QModelIndex& index ) const override;
    QVariant headerData( int section, Qt::Orientation orientation, int role = Qt::DisplayRole ) const override;
    bool setHeaderData( int section,
                        Qt::Orientation orientation,
                        const QVariant& value,
                        int role = Qt::EditRole ) override;

    /// @brief The chosen packages in tree order, each with its name, scripts and critical flag.
    QList< PackageTreeItem::ItemData > getPackages() const;

    /// @brief Whether any group or package of the list carries a pre- or post-install script.
    bool hasScripts() const { return m_hasScripts; }

    /// @brief The tree's root, for inspection.
    PackageTreeItem* rootItem() const { return m_rootItem.get(); }

    static constexpr int maxItems() { return 10000; }
    static constexpr int maxDepth() { return 16; }
    /// @brief YAML nodes of a list: enough for maxItems() packages, each a map with every key.
    static constexpr int maxNodes() { return 16 * maxItems(); }
    /// @brief YAML nesting of a list: enough for groups maxDepth() deep, with room for ignored keys.
    static constexpr int maxNesting() { return 4 * maxDepth() + 8; }

private:
    PackageTreeItem* itemFor( const QModelIndex& index ) const;
    void indexVisible( PackageTreeItem* item );
    void collectStates( PackageTreeItem* item, QVector< Qt::CheckState >& states ) const;
    void emitChildrenChanged( PackageTreeItem* parent, const QVector< Qt::CheckState >& before, int& at );
    void emitRows( const QVector< PackageTreeItem* >& siblings, int first, int last );

    std::unique_ptr< PackageTreeItem > m_rootItem;
    // The shown children of each node and each shown node's row: hidden nodes take no row.
    QHash< const PackageTreeItem*, QVector< PackageTreeItem* > > m_visibleChildren;
    QHash< const PackageTreeItem*, int > m_visibleRow;
    QMap< int, QVariant > m_headers;
    bool m_hasScripts = false;
};

#endif
