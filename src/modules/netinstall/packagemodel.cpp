/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "packagemodel.h"

#include "utils/yaml.h"

#include <QRegularExpression>

namespace
{
/// What a group passes on to its packages and subgroups that do not say otherwise.
struct Inherited
{
    QString preScript;
    QString postScript;
    bool critical = false;
    Qt::CheckState selected = Qt::Unchecked;
};

[[noreturn]] void
fail( const YAML::Node& node, const std::string& message )
{
    throw YAML::Exception( node.Mark(), message );
}

QString
stringValue( const YAML::Node& map, const char* key )
{
    const YAML::Node node = map[ key ];
    if ( !node || node.IsNull() )
    {
        return QString();
    }
    if ( !node.IsScalar() )
    {
        fail( node, std::string( "\"" ) + key + "\" must be a text" );
    }
    return QString::fromStdString( node.Scalar() );
}

bool
boolValue( const YAML::Node& map, const char* key, bool defaultValue )
{
    const YAML::Node node = map[ key ];
    if ( !node || node.IsNull() )
    {
        return defaultValue;
    }
    const QVariant v = node.IsScalar() ? SelvaneUtils::yamlScalarToVariant( node ) : QVariant();
    if ( v.type() != QVariant::Bool )
    {
        fail( node, std::string( "\"" ) + key + "\" must be true or false" );
    }
    return v.toBool();
}

bool
isPlausiblePackageName( const QString& name )
{
    // A package manager gets these as arguments: a leading dash would be an
    // option, and blanks or control characters are in no package's name.
    static const QRegularExpression bad( QStringLiteral( "^-|[\\s\\x00-\\x1f\\x7f]" ) );
    return !name.isEmpty() && !bad.match( name ).hasMatch();
}

class Builder
{
public:
    bool hasScripts = false;

    void addGroups( const YAML::Node& groups, PackageTreeItem* parent, const Inherited& inherited, int depth )
    {
        if ( !groups.IsSequence() )
        {
            fail( groups, "groups must be given as a list" );
        }
        if ( depth > PackageModel::maxDepth() )
        {
            fail( groups, "groups are nested too deeply" );
        }
        for ( const YAML::Node& group : groups )
        {
            addGroup( group, parent, inherited, depth );
        }
    }

private:
    int m_items = 0;

    void count( const YAML::Node& node )
    {
        if ( ++m_items > PackageModel::maxItems() )
        {
            fail( node, "the list has too many groups and packages" );
        }
    }

    void scripts( const QString& pre, const QString& post )
    {
        hasScripts = hasScripts || !pre.isEmpty() || !post.isEmpty();
    }

    void addGroup( const YAML::Node& group, PackageTreeItem* parent, const Inherited& inherited, int depth )
    {
        count( group );
        if ( !group.IsMap() )
        {
            fail( group, "a group must be a map" );
        }
        PackageTreeItem::ItemData data;
        data.name = stringValue( group, "name" );
        if ( data.name.isEmpty() )
        {
            fail( group, "a group needs a name" );
        }
        data.description = stringValue( group, "description" );
        data.isHidden = boolValue( group, "hidden", false );
        data.isCritical = boolValue( group, "critical", inherited.critical );
        if ( group[ "selected" ] )
        {
            data.selected = boolValue( group, "selected", false ) ? Qt::Checked : Qt::Unchecked;
        }
        else
        {
            data.selected = inherited.selected;
        }
        data.preScript = stringValue( group, "pre-install" );
        data.postScript = stringValue( group, "post-install" );
        scripts( data.preScript, data.postScript );

        Inherited mine;
        mine.preScript = data.preScript.isEmpty() ? inherited.preScript : data.preScript;
        mine.postScript = data.postScript.isEmpty() ? inherited.postScript : data.postScript;
        mine.critical = data.isCritical;
        mine.selected = data.selected;

        auto* item = new PackageTreeItem( data, parent );
        parent->appendChild( item );

        const YAML::Node packages = group[ "packages" ];
        if ( packages && !packages.IsNull() )
        {
            if ( !packages.IsSequence() )
            {
                fail( packages, "\"packages\" must be a list" );
            }
            for ( const YAML::Node& package : packages )
            {
                addPackage( package, item, mine );
            }
        }
        const YAML::Node subgroups = group[ "subgroups" ];
        if ( subgroups && !subgroups.IsNull() )
        {
            addGroups( subgroups, item, mine, depth + 1 );
        }
        if ( !item->childCount() )
        {
            fail( group, "a group needs packages or subgroups" );
        }
        summarise( item );
    }

    void addPackage( const YAML::Node& package, PackageTreeItem* group, const Inherited& inherited )
    {
        count( package );
        PackageTreeItem::ItemData data;
        data.selected = inherited.selected;
        data.isCritical = inherited.critical;
        data.preScript = inherited.preScript;
        data.postScript = inherited.postScript;
        if ( package.IsScalar() )
        {
            data.packageName = QString::fromStdString( package.Scalar() );
        }
        else if ( package.IsMap() )
        {
            data.packageName = stringValue( package, "name" );
            data.isCritical = boolValue( package, "critical", inherited.critical );
            const QString pre = stringValue( package, "pre-install" );
            const QString post = stringValue( package, "post-install" );
            scripts( pre, post );
            if ( !pre.isEmpty() )
            {
                data.preScript = pre;
            }
            if ( !post.isEmpty() )
            {
                data.postScript = post;
            }
        }
        else
        {
            fail( package, "a package must be a name or a map" );
        }
        if ( !isPlausiblePackageName( data.packageName ) )
        {
            fail( package, "\"" + data.packageName.toStdString() + "\" is not a package name" );
        }
        group->appendChild( new PackageTreeItem( data, group ) );
    }

    /// A group's box shows what its children hold; its "selected" only set where they start.
    static void summarise( PackageTreeItem* group )
    {
        int checked = 0;
        int partial = 0;
        for ( int i = 0; i < group->childCount(); ++i )
        {
            const Qt::CheckState s = group->child( i )->isSelected();
            checked += s == Qt::Checked ? 1 : 0;
            partial += s == Qt::PartiallyChecked ? 1 : 0;
        }
        const Qt::CheckState state = checked == group->childCount() ? Qt::Checked
            : ( checked || partial )                                ? Qt::PartiallyChecked
                                                                    : Qt::Unchecked;
        // The children hold this state already, so passing it down changes
        // nothing; the ancestors are summarised again when they are complete.
        group->setSelected( state );
    }
};
}  // namespace

PackageModel::PackageModel( const YAML::Node& data, QObject* parent )
    : QAbstractItemModel( parent )
    , m_rootItem( std::make_unique< PackageTreeItem >() )
{
    Builder builder;
    Inherited top;
    top.selected = Qt::Unchecked;
    builder.addGroups( data, m_rootItem.get(), top, 0 );
    m_hasScripts = builder.hasScripts;
}

PackageModel::~PackageModel() = default;

namespace
{
/// The visible child of @p item at @p row (hidden groups take no row), or null.
PackageTreeItem*
visibleChild( PackageTreeItem* item, int row )
{
    if ( row < 0 )
    {
        return nullptr;
    }
    for ( int i = 0; i < item->childCount(); ++i )
    {
        PackageTreeItem* child = item->child( i );
        if ( !child->isHidden() && row-- == 0 )
        {
            return child;
        }
    }
    return nullptr;
}

int
visibleCount( PackageTreeItem* item )
{
    int n = 0;
    for ( int i = 0; i < item->childCount(); ++i )
    {
        n += item->child( i )->isHidden() ? 0 : 1;
    }
    return n;
}

int
visibleRow( const PackageTreeItem* item )
{
    const PackageTreeItem* parent = item->parentItem();
    if ( !parent )
    {
        return 0;
    }
    int row = 0;
    for ( int i = 0; i < parent->childCount(); ++i )
    {
        const PackageTreeItem* sibling = const_cast< PackageTreeItem* >( parent )->child( i );
        if ( sibling == item )
        {
            return row;
        }
        row += sibling->isHidden() ? 0 : 1;
    }
    return row;
}

void
collect( PackageTreeItem* item, QList< PackageTreeItem::ItemData >& packages )
{
    for ( int i = 0; i < item->childCount(); ++i )
    {
        PackageTreeItem* child = item->child( i );
        if ( child->packageName().isEmpty() )
        {
            collect( child, packages );
        }
        else if ( child->hiddenSelected() )
        {
            PackageTreeItem::ItemData data;
            data.packageName = child->packageName();
            data.preScript = child->preScript();
            data.postScript = child->postScript();
            data.isCritical = child->isCritical();
            data.selected = child->isSelected();
            packages.append( data );
        }
    }
}
}  // namespace

PackageTreeItem*
PackageModel::itemFor( const QModelIndex& index ) const
{
    return index.isValid() ? static_cast< PackageTreeItem* >( index.internalPointer() ) : m_rootItem.get();
}

QModelIndex
PackageModel::index( int row, int column, const QModelIndex& parent ) const
{
    if ( column < 0 || column >= columnCount() || ( parent.isValid() && parent.column() != 0 ) )
    {
        return QModelIndex();
    }
    PackageTreeItem* child = visibleChild( itemFor( parent ), row );
    return child ? createIndex( row, column, child ) : QModelIndex();
}

QModelIndex
PackageModel::parent( const QModelIndex& index ) const
{
    if ( !index.isValid() )
    {
        return QModelIndex();
    }
    PackageTreeItem* parentItem = itemFor( index )->parentItem();
    if ( !parentItem || parentItem == m_rootItem.get() )
    {
        return QModelIndex();
    }
    return createIndex( visibleRow( parentItem ), 0, parentItem );
}

int
PackageModel::rowCount( const QModelIndex& parent ) const
{
    if ( parent.isValid() && parent.column() != 0 )
    {
        return 0;
    }
    return visibleCount( itemFor( parent ) );
}

int
PackageModel::columnCount( const QModelIndex& ) const
{
    return m_rootItem->columnCount();
}

QVariant
PackageModel::data( const QModelIndex& index, int role ) const
{
    if ( !index.isValid() )
    {
        return QVariant();
    }
    const PackageTreeItem* item = itemFor( index );
    switch ( role )
    {
    case Qt::DisplayRole:
        return item->data( index.column() );
    case Qt::CheckStateRole:
        return index.column() == 0 ? QVariant( int( item->isSelected() ) ) : QVariant();
    default:
        return QVariant();
    }
}

bool
PackageModel::setData( const QModelIndex& index, const QVariant& value, int role )
{
    if ( !index.isValid() || index.column() != 0 || role != Qt::CheckStateRole )
    {
        return false;
    }
    bool ok = false;
    const int state = value.toInt( &ok );
    if ( !ok || state < Qt::Unchecked || state > Qt::Checked )
    {
        return false;
    }
    itemFor( index )->setSelected( static_cast< Qt::CheckState >( state ) );
    // A tick reaches the whole subtree and every ancestor; the tree is small.
    emitSubtreeChanged( QModelIndex() );
    return true;
}

void
PackageModel::emitSubtreeChanged( const QModelIndex& parent )
{
    const int rows = rowCount( parent );
    if ( !rows )
    {
        return;
    }
    Q_EMIT dataChanged( index( 0, 0, parent ), index( rows - 1, columnCount() - 1, parent ), { Qt::CheckStateRole } );
    for ( int row = 0; row < rows; ++row )
    {
        emitSubtreeChanged( index( row, 0, parent ) );
    }
}

Qt::ItemFlags
PackageModel::flags( const QModelIndex& index ) const
{
    if ( !index.isValid() )
    {
        return Qt::NoItemFlags;
    }
    if ( index.column() == 0 )
    {
        return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable;
    }
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

QVariant
PackageModel::headerData( int section, Qt::Orientation orientation, int role ) const
{
    if ( orientation != Qt::Horizontal || ( role != Qt::DisplayRole && role != Qt::EditRole ) )
    {
        return QVariant();
    }
    return m_headers.value( section );
}

bool
PackageModel::setHeaderData( int section, Qt::Orientation orientation, const QVariant& value, int role )
{
    if ( orientation != Qt::Horizontal || section < 0 || section >= columnCount()
         || ( role != Qt::DisplayRole && role != Qt::EditRole ) )
    {
        return false;
    }
    m_headers.insert( section, value );
    Q_EMIT headerDataChanged( orientation, section, section );
    return true;
}

QList< PackageTreeItem::ItemData >
PackageModel::getPackages() const
{
    QList< PackageTreeItem::ItemData > packages;
    collect( m_rootItem.get(), packages );
    return packages;
}
