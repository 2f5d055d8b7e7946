/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_NETINSTALL_PACKAGETREEITEM_H
#define SELVANE_NETINSTALL_PACKAGETREEITEM_H

#include <QList>
#include <QStandardItem>
#include <QString>
#include <QVariant>

/** @brief One node of the package-selection tree: the root, a group or a package.
 *
 * The node keeps the check states of its subtree consistent: ticking or
 * clearing a node passes the state down to every descendant, and each
 * ancestor becomes a three-state summary of its children.
 *
 * @code
 * PackageTreeItem root;
 * auto* group = new PackageTreeItem( data, &root );   // data.name "Office", unchecked
 * root.appendChild( group );
 * auto* p = new PackageTreeItem( QStringLiteral( "libreoffice" ), group );
 * group->appendChild( p );
 * p->setSelected( Qt::Checked );                       // group becomes Checked too
 * @endcode
 */
class PackageTreeItem : public QStandardItem
{
public:
    /// @brief The data of one node; a node with a package name is a package, any other a group.
    struct ItemData
    {
        QString name;
        QString description;
        QString preScript;
        QString packageName;
        QString postScript;
        bool isCritical = false;
        bool isHidden = false;
        Qt::CheckState selected = Qt::Unchecked;
    };

    PackageTreeItem( const ItemData& data, PackageTreeItem* parent );
    /// @brief A package node; it starts in the parent's current check state.
    PackageTreeItem( QString packageName, PackageTreeItem* parent );
    explicit PackageTreeItem( PackageTreeItem* parent );
    /// @brief The root: "<root>", always Checked.
    PackageTreeItem();
    ~PackageTreeItem() override;

    PackageTreeItem( const PackageTreeItem& ) = delete;
    PackageTreeItem& operator=( const PackageTreeItem& ) = delete;

    /// @brief Appends @p child to the children; this node owns it from now on.
    void appendChild( PackageTreeItem* child );
    /// @brief The child at @p row, or null when there is none.
    PackageTreeItem* child( int row );
    int childCount() const;
    /// @brief The position among the parent's children; 0 for the root.
    int row() const;
    int columnCount() const;
    /// @brief Column 0: package name or group name; column 1: a group's description.
    QVariant data( int column ) const override;
    PackageTreeItem* parentItem();
    const PackageTreeItem* parentItem() const;
    int type() const override;

    QString prettyName() const { return m_data.name; }
    QString description() const { return m_data.description; }
    QString preScript() const { return m_data.preScript; }
    QString packageName() const { return m_data.packageName; }
    QString postScript() const { return m_data.postScript; }

    bool isCritical() const { return m_data.isCritical; }
    void setCritical( bool isCritical ) { m_data.isCritical = isCritical; }
    bool isHidden() const { return m_data.isHidden; }
    void setHidden( bool isHidden ) { m_data.isHidden = isHidden; }

    /// @brief Whether a (hidden) node counts as chosen: decided by its nearest visible ancestor.
    bool hiddenSelected() const;

    Qt::CheckState isSelected() const { return m_data.selected; }
    /// @brief Sets the state of this node and its subtree, then summarises the ancestors.
    void setSelected( Qt::CheckState isSelected );
    /// @brief Passes Checked or Unchecked down to every descendant; PartiallyChecked does nothing.
    void setChildrenSelected( Qt::CheckState isSelected );

    /// @brief A copy of this node's data.
    const ItemData& itemData() const { return m_data; }

private:
    PackageTreeItem* m_parentItem = nullptr;
    QList< PackageTreeItem* > m_childItems;
    ItemData m_data;
    const int m_columns = 2;
};

#endif
