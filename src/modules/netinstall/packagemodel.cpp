/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "packagemodel.h"

#include "utils/yaml.h"

#include <QRegularExpression>

#include <yaml-cpp/eventhandler.h>

#include <sstream>

namespace
{
/// What a group passes on to its packages and subgroups that do not say otherwise.
struct Inherited
{
    // The scripts here are already merged: the nearest enclosing group that names one wins. An
    // empty string means that no group above gave a script.
    QString preScript;
    QString postScript;
    bool critical = false;
    Qt::CheckState selected = Qt::Unchecked;
};

[[noreturn]] void
fail( const YAML::Node& node, const std::string& message )
{
    // Uses yaml-cpp's own exception type, so errors of content and of syntax end in the same catch
    // in NetInstallPage::parseGroups(). The mark carries the position in the document.
    throw YAML::Exception( node.Mark(), message );
}

QString
stringValue( const YAML::Node& map, const char* key )
{
    // The lookup on a const node does not insert a missing key; it yields a node that tests false.
    // Missing and null both become an empty string, so callers cannot tell them apart.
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
    // A list, a map or a scalar that does not convert to a boolean is an error and does not fall
    // back to the default, so a mistyped value cannot go unnoticed.
    if ( v.type() != QVariant::Bool )
    {
        fail( node, std::string( "\"" ) + key + "\" must be true or false" );
    }
    return v.toBool();
}

/* Only plain package names reach the package manager: the name is the
 * argument of a command run as root in the target, and package managers
 * read other forms as files (./x.deb, /tmp/x.rpm), addresses, globs,
 * regular expressions, options or operations (apt's "vim-" removes vim).
 * The rule is written down in docs/netinstall.md.
 */
bool
isPlainPackageName( const QString& name )
{
    // Begins with a letter or digit; ends with one, or with "++" (g++), since a
    // single trailing '+' or '-' is an operation for apt; an optional :arch.
    static const QRegularExpression plain( QStringLiteral(
        "^[A-Za-z0-9](?:[A-Za-z0-9+._-]*(?:[A-Za-z0-9]|\\+\\+))?(?::[A-Za-z0-9](?:[A-Za-z0-9_-]*[A-Za-z0-9])?)?$" ) );
    // dnf and zypper install an argument that ends so as a package file.
    static const QRegularExpression packageFile( QStringLiteral( "\\.(deb|udeb|rpm)$" ),
                                                 QRegularExpression::CaseInsensitiveOption );
    // Both patterns are needed: "tool.rpm" begins and ends with a letter and so passes the first,
    // and only the second rejects it. "g++" passes through the "++" ending, while "g+" fails.
    return plain.match( name ).hasMatch() && !packageFile.match( name ).hasMatch();
}

// Turns the YAML nodes into a tree of PackageTreeItem by descending through addGroups() and
// addGroup(). The first mistake throws and ends the whole build, so no partly read list is
// returned. One Builder serves one list, since the item count and hasScripts add up over the
// entire descent.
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
        // The outermost list has depth 0, so maxDepth() + 1 levels are accepted: with a limit of
        // 2, depths 0, 1 and 2 pass and 3 is refused. This also ends a group that contains itself
        // through a YAML alias.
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
        // Counts visits, not distinct nodes. A group that is repeated through aliases is built
        // anew each time and so counted each time, which ShapeCheck cannot do because it sees an
        // alias as one node. Exactly maxItems() entries are still accepted.
        if ( ++m_items > PackageModel::maxItems() )
        {
            fail( node, "the list has too many groups and packages" );
        }
    }

    void scripts( const QString& pre, const QString& post )
    {
        // Called only with scripts written at the group or package itself. Inherited ones need no
        // call, as the group that declared them has already set the flag, which is never reset.
        hasScripts = hasScripts || !pre.isEmpty() || !post.isEmpty();
    }

    void addGroup( const YAML::Node& group, PackageTreeItem* parent, const Inherited& inherited, int depth )
    {
        count( group );
        // Must come before the keyed lookups below, which need a map.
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
        // The group's own key decides where its children start; without the key, the state of the
        // enclosing group is passed on.
        if ( group[ "selected" ] )
        {
            data.selected = boolValue( group, "selected", false ) ? Qt::Checked : Qt::Unchecked;
        }
        else
        {
            data.selected = inherited.selected;
        }
        // The item keeps only the scripts written at this group. The merged values go into "mine"
        // below and reach the package items, which are the ones collect() reads.
        data.preScript = stringValue( group, "pre-install" );
        data.postScript = stringValue( group, "post-install" );
        scripts( data.preScript, data.postScript );

        Inherited mine;
        // An empty script counts as none given, so a subgroup can replace an inherited script but
        // cannot switch it off with an empty string.
        mine.preScript = data.preScript.isEmpty() ? inherited.preScript : data.preScript;
        mine.postScript = data.postScript.isEmpty() ? inherited.postScript : data.postScript;
        mine.critical = data.isCritical;
        mine.selected = data.selected;

        auto* item = new PackageTreeItem( data, parent );
        // The item joins its parent before its own children are read, so the order of the tree is
        // that of the document: packages first, then subgroups.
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
        // Besides being a rule of the format, this protects summarise(), where zero checked out of
        // zero children would count as fully checked.
        if ( !item->childCount() )
        {
            fail( group, "a group needs packages or subgroups" );
        }
        // Has to wait until packages and subgroups are in. Subgroups have summarised themselves by
        // then, so the states settle from the bottom up.
        summarise( item );
    }

    void addPackage( const YAML::Node& package, PackageTreeItem* group, const Inherited& inherited )
    {
        count( package );
        PackageTreeItem::ItemData data;
        // Starts from what the group passes on; the map form below may override the critical flag
        // and the scripts, but has no key for the starting selection.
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
            // As with groups, an empty script keeps the inherited one.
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
        // Checked for both forms. A map without a name arrives here with an empty string, which
        // the pattern rejects as well, so each package item has a name and collect() can tell it
        // from a group.
        if ( !isPlainPackageName( data.packageName ) )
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
        // With three children, three checked give Checked, one checked gives PartiallyChecked, and
        // none checked or partial gives Unchecked. A single partial child is enough to make the
        // group partial. Hidden children count too.
        const Qt::CheckState state = checked == group->childCount() ? Qt::Checked
            : ( checked || partial )                                ? Qt::PartiallyChecked
                                                                    : Qt::Unchecked;
        // The children hold this state already, so passing it down changes
        // nothing; the ancestors are summarised again when they are complete.
        group->setSelected( state );
    }
};
/* Counts the nodes and the nesting of a document as the parser reads it,
 * before any node is built: yaml-cpp's nodes are large, and a list of a
 * few megabytes of short items would otherwise take a gigabyte.
 */
class ShapeCheck : public YAML::EventHandler
{
public:
    void OnDocumentStart( const YAML::Mark& ) override { }
    void OnDocumentEnd() override { }
    void OnNull( const YAML::Mark& mark, YAML::anchor_t ) override { node( mark ); }
    void OnAlias( const YAML::Mark& mark, YAML::anchor_t ) override { node( mark ); }
    void OnScalar( const YAML::Mark& mark, const std::string&, YAML::anchor_t, const std::string& ) override
    {
        node( mark );
    }
    void OnSequenceStart( const YAML::Mark& mark,
                          const std::string&,
                          YAML::anchor_t,
                          YAML::EmitterStyle::value ) override
    {
        open( mark );
    }
    void OnSequenceEnd() override { --m_depth; }
    void OnMapStart( const YAML::Mark& mark, const std::string&, YAML::anchor_t, YAML::EmitterStyle::value ) override
    {
        open( mark );
    }
    void OnMapEnd() override { --m_depth; }

private:
    int m_nodes = 0;
    int m_depth = 0;

    void node( const YAML::Mark& mark )
    {
        // Map keys are counted as well as values. A list with one group holding "name: a" and
        // "packages: [b]" makes seven nodes: two sequences, one map, two keys and two scalars,
        // with a nesting of three.
        if ( ++m_nodes > PackageModel::maxNodes() )
        {
            throw YAML::Exception( mark, "the list has too many groups and packages" );
        }
    }
    void open( const YAML::Mark& mark )
    {
        // A container counts as a node itself. The matching end event lowers the depth again, so
        // m_depth is the current nesting and not the largest seen.
        node( mark );
        if ( ++m_depth > PackageModel::maxNesting() )
        {
            throw YAML::Exception( mark, "groups are nested too deeply" );
        }
    }
};
}  // namespace

PackageModel::Groups
PackageModel::readGroups( const YAML::Node& data )
{
    Groups groups;
    groups.root = std::make_unique< PackageTreeItem >();
    Builder builder;
    Inherited top;
    top.selected = Qt::Unchecked;
    // Throws YAML::Exception on bad content, in which case the half-built root goes away with the
    // local variable. The root stands for no group: it only holds the top-level ones and has no
    // valid model index.
    builder.addGroups( data, groups.root.get(), top, 0 );
    groups.hasScripts = builder.hasScripts;
    return groups;
}

YAML::Node
PackageModel::parse( const QByteArray& yamlData )
{
    // The size is passed explicitly, so a zero byte in the data does not cut the text short.
    const std::string text( yamlData.constData(), size_t( yamlData.size() ) );
    {
        // First pass, for its limits only: ShapeCheck throws as soon as one is exceeded. The inner
        // scope frees the stream, which has its own copy of the text, before Load() builds the
        // nodes.
        std::istringstream stream( text );
        YAML::Parser parser( stream );
        ShapeCheck check;
        parser.HandleNextDocument( check );
    }
    // Like the pass above, this reads only the first document. Empty input gives a null node,
    // which readGroups() then refuses for not being a list.
    return YAML::Load( text );
}

PackageModel::PackageModel( const YAML::Node& data, QObject* parent )
    : PackageModel( readGroups( data ), parent )
{
}

PackageModel::PackageModel( Groups groups, QObject* parent )
    : QAbstractItemModel( parent )
    , m_rootItem( std::move( groups.root ) )
    , m_hasScripts( groups.hasScripts )
{
    // Built once for the whole tree; index(), parent() and rowCount() answer from these tables
    // instead of skipping hidden items on each call.
    indexVisible( m_rootItem.get() );
}

void
PackageModel::indexVisible( PackageTreeItem* item )
{
    // Hidden nodes take no row, and nothing below them is shown.
    QVector< PackageTreeItem* >& visible = m_visibleChildren[ item ];
    for ( int i = 0; i < item->childCount(); ++i )
    {
        PackageTreeItem* child = item->child( i );
        if ( !child->isHidden() )
        {
            // The count before the append is the row. For children A, H (hidden) and B, A gets row
            // 0 and B row 1, while H gets none.
            m_visibleRow.insert( child, visible.count() );
            visible.append( child );
            indexVisible( child );
        }
    }
}

PackageModel::~PackageModel() = default;

namespace
{
void
collect( PackageTreeItem* item, QList< PackageTreeItem::ItemData >& packages )
{
    for ( int i = 0; i < item->childCount(); ++i )
    {
        PackageTreeItem* child = item->child( i );
        // An empty package name marks a group, which is searched but not listed itself. The walk
        // uses all children and not just the visible ones, so packages in hidden groups are found
        // too. A package that is chosen in two groups appears twice.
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
    // The invalid index stands for the root, as Qt's models expect; callers that mean a real row
    // must test isValid() first.
    return index.isValid() ? static_cast< PackageTreeItem* >( index.internalPointer() ) : m_rootItem.get();
}

QModelIndex
PackageModel::index( int row, int column, const QModelIndex& parent ) const
{
    // Only column 0 has children, as is usual for tree models; rowCount() follows the same rule.
    if ( column < 0 || column >= columnCount() || ( parent.isValid() && parent.column() != 0 ) )
    {
        return QModelIndex();
    }
    const QVector< PackageTreeItem* > children = m_visibleChildren.value( itemFor( parent ) );
    return row >= 0 && row < children.count() ? createIndex( row, column, children.at( row ) ) : QModelIndex();
}

QModelIndex
PackageModel::parent( const QModelIndex& index ) const
{
    if ( !index.isValid() )
    {
        return QModelIndex();
    }
    PackageTreeItem* parentItem = itemFor( index )->parentItem();
    // The root has no index, so its direct children report an invalid parent.
    if ( !parentItem || parentItem == m_rootItem.get() )
    {
        return QModelIndex();
    }
    // A parent index must use column 0. The row is known, because an item with an index has only
    // visible ancestors.
    return createIndex( m_visibleRow.value( parentItem ), 0, parentItem );
}

int
PackageModel::rowCount( const QModelIndex& parent ) const
{
    if ( parent.isValid() && parent.column() != 0 )
    {
        return 0;
    }
    return m_visibleChildren.value( itemFor( parent ) ).count();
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
        // The state is passed as an int, the form in which views exchange check states.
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
    // Accepts the three check states, 0 to 2. The range has to be tested before the cast to the
    // enum further down.
    if ( !ok || state < Qt::Unchecked || state > Qt::Checked )
    {
        return false;
    }
    PackageTreeItem* item = itemFor( index );

    // Only what the tick changes is signalled: the node, the subtree it
    // passes its state to, and the ancestors it summarises into.
    QVector< std::pair< PackageTreeItem*, Qt::CheckState > > ancestors;
    // Stops below the root, which has no row to signal. All old states must be recorded before
    // setSelected(), since afterwards there is nothing to compare with.
    for ( PackageTreeItem* up = item->parentItem(); up && up != m_rootItem.get(); up = up->parentItem() )
    {
        ancestors.append( { up, up->isSelected() } );
    }
    // A partial state is not passed down: the subtree stays as it is.
    const bool down = state != Qt::PartiallyChecked;
    const Qt::CheckState was = item->isSelected();
    QVector< Qt::CheckState > before;
    if ( down )
    {
        collectStates( item, before );
    }

    item->setSelected( static_cast< Qt::CheckState >( state ) );

    if ( item->isSelected() != was )
    {
        Q_EMIT dataChanged( index, index, { Qt::CheckStateRole } );
    }
    if ( down )
    {
        int at = 0;
        emitChildrenChanged( item, before, at );
    }
    for ( const auto& [ ancestor, stateBefore ] : qAsConst( ancestors ) )
    {
        if ( ancestor->isSelected() != stateBefore )
        {
            const QModelIndex i = createIndex( m_visibleRow.value( ancestor ), 0, ancestor );
            Q_EMIT dataChanged( i, i, { Qt::CheckStateRole } );
        }
    }
    // True means that the value was accepted, even if no state differs and nothing was signalled.
    return true;
}

void
PackageModel::collectStates( PackageTreeItem* item, QVector< Qt::CheckState >& states ) const
{
    for ( PackageTreeItem* child : m_visibleChildren.value( item ) )
    {
        // Each child comes directly before its own subtree. emitChildrenChanged() reads the list
        // by position, so both walks must keep the same order.
        states.append( child->isSelected() );
        collectStates( child, states );
    }
}

void
PackageModel::emitChildrenChanged( PackageTreeItem* parent, const QVector< Qt::CheckState >& before, int& at )
{
    // Walks the subtree in the order of collectStates(), one signal for each run of changed siblings.
    const QVector< PackageTreeItem* > children = m_visibleChildren.value( parent );
    int first = -1;
    for ( int row = 0; row < children.count(); ++row )
    {
        PackageTreeItem* child = children.at( row );
        // "at" is shared by the whole recursion and moves on by one for each item. The descent
        // below happens for unchanged children too, or the positions of all later items would
        // shift.
        const bool changed = child->isSelected() != before.at( at++ );
        emitChildrenChanged( child, before, at );
        // If rows 0, 1 and 3 of four changed, row 2 closes the first run and signals 0 to 1; row 3
        // opens another, which is signalled after the loop as 3 to 3.
        if ( changed && first < 0 )
        {
            first = row;
        }
        else if ( !changed && first >= 0 )
        {
            emitRows( children, first, row - 1 );
            first = -1;
        }
    }
    if ( first >= 0 )
    {
        emitRows( children, first, children.count() - 1 );
    }
}

void
PackageModel::emitRows( const QVector< PackageTreeItem* >& siblings, int first, int last )
{
    // Both corners must have the same parent, which holds because a run never leaves one list of
    // siblings. Column 0 is enough, as only it shows a check box.
    Q_EMIT dataChanged( createIndex( first, 0, siblings.at( first ) ),
                        createIndex( last, 0, siblings.at( last ) ),
                        { Qt::CheckStateRole } );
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
        // The user-tristate flag is left out, so a click in Qt's standard delegate switches
        // between checked and unchecked, and a partial group becomes checked.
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
    // One value serves both roles: the page writes it with EditRole and the header view reads it
    // with DisplayRole. A section not set yet gives an empty QVariant.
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
    // Tells the view to redraw the heading, for instance after a change of language.
    Q_EMIT headerDataChanged( orientation, section, section );
    return true;
}

QList< PackageTreeItem::ItemData >
PackageModel::getPackages() const
{
    QList< PackageTreeItem::ItemData > packages;
    // Begins at the root and follows document order. The list is built afresh on each call, so it
    // reflects the ticks of that moment.
    collect( m_rootItem.get(), packages );
    return packages;
}
