/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "packagetreeitem.h"

#include <QTest>

#include <memory>

namespace
{
using Op = QPair< QString, int >;  // node path, state to set

// Exercises how tick states travel through a tree of groups and packages, what the constructors
// and accessors of its nodes return, and when a hidden package counts as selected. The selection
// cases share one path: makeTree() builds a fixed tree, find() looks nodes up by a slash-separated
// path, the states are set in the order of the row, and states() flattens the tree into strings
// that are compared with the row's list. The helpers that build nodes link them both ways, because
// a constructor records the parent without entering the node among its children. The
// hidden-package cases build a smaller tree with preset states instead, so no propagation comes
// before the question.
PackageTreeItem*
group( const QString& name, PackageTreeItem* parent, bool hidden = false )
{
    PackageTreeItem::ItemData data;
    data.name = name;
    data.isHidden = hidden;
    // The parent is named twice on purpose: the constructor records it for the way up,
    // appendChild() enters the node for the way down. Without the second, find() and states()
    // would not see the node.
    auto* item = new PackageTreeItem( data, parent );
    parent->appendChild( item );
    return item;
}

// Takes the constructor with a bare name, which starts with the state of its parent. The groups of
// makeTree() are unchecked, so the packages are too.
PackageTreeItem*
package( const QString& name, PackageTreeItem* parent )
{
    auto* item = new PackageTreeItem( name, parent );
    parent->appendChild( item );
    return item;
}

/** The tree of every case, all unchecked:
 *    G1 { p1 p2 p3 }
 *    G2 { S { q1 q2 } r1 }
 *    G3 { v1, H (hidden) { h1 } }
 */
std::unique_ptr< PackageTreeItem >
makeTree()
{
    // The order of the calls below is the order in which states() lists the nodes, so the expected
    // lists of testSelection_data() and the rows in testAccess() depend on it.
    auto root = std::make_unique< PackageTreeItem >();
    auto* g1 = group( QStringLiteral( "G1" ), root.get() );
    for ( const char* p : { "p1", "p2", "p3" } )
    {
        package( QLatin1String( p ), g1 );
    }
    auto* g2 = group( QStringLiteral( "G2" ), root.get() );
    // S goes in before r1: q1 and q2 are listed ahead of r1, and r1 is row 1 of G2.
    auto* s = group( QStringLiteral( "S" ), g2 );
    package( QStringLiteral( "q1" ), s );
    package( QStringLiteral( "q2" ), s );
    package( QStringLiteral( "r1" ), g2 );
    auto* g3 = group( QStringLiteral( "G3" ), root.get() );
    package( QStringLiteral( "v1" ), g3 );
    // H is an ordinary child of G3 apart from its hidden flag, so find() and states() reach it and
    // h1 like other nodes.
    auto* h = group( QStringLiteral( "H" ), g3, true );
    package( QStringLiteral( "h1" ), h );
    return root;
}

// Goes down one level for each part of the path and gives null as soon as a part has no match.
// "G2/S/q1" takes three steps: G2 below the root, S below G2, q1 below S. An empty path does not
// mean the root: it splits into one empty part, which matches no name in the tree.
PackageTreeItem*
find( PackageTreeItem* item, const QString& path )
{
    for ( const QString& part : path.split( QLatin1Char( '/' ) ) )
    {
        PackageTreeItem* next = nullptr;
        // Stops at the first match, so of two siblings with the same name the earlier one is
        // found.
        for ( int i = 0; i < item->childCount() && !next; ++i )
        {
            const QString name = item->child( i )->data( 0 ).toString();
            next = name == part ? item->child( i ) : nullptr;
        }
        if ( !next )
        {
            return nullptr;
        }
        item = next;
    }
    return item;
}

/// The states of all nodes in tree order, as "path=state" with 0, 1 or 2.
QStringList
states( PackageTreeItem* item, const QString& prefix = QString() )
{
    QStringList out;
    // Starts with the children, so the item passed in is not listed itself. The root, which stays
    // checked, is thus left out of the comparison and tested separately.
    for ( int i = 0; i < item->childCount(); ++i )
    {
        PackageTreeItem* child = item->child( i );
        const QString path = prefix + child->data( 0 ).toString();
        // The check state converts to its number: 0 unchecked, 1 partially checked, 2 checked.
        out << path + QLatin1Char( '=' ) + QString::number( child->isSelected() );
        // A node comes before its children, which get its path as their prefix: "G2=0", "G2/S=0",
        // "G2/S/q1=0".
        out << states( child, path + QLatin1Char( '/' ) );
    }
    return out;
}
}  // namespace

// Qt Test runs the private slots as tests. A slot with the suffix _data is called first, and its
// test then runs once for each row it added.
class tst_PackageTreeItem : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testSelection_data();
    void testSelection();
    void testRoot();
    void testConstructors();
    void testAccess();
    void testHiddenSelected_data();
    void testHiddenSelected();
};

void
tst_PackageTreeItem::testSelection_data()
{
    // Qt registers a list of pairs of known types by itself, so this column type needs no
    // declaration of its own.
    QTest::addColumn< QList< Op > >( "ops" );
    QTest::addColumn< QStringList >( "changed" );  // the nodes that end up not Unchecked, with their state

    // The list must name each changed node in tree order. A node that changes without being listed
    // fails the row, as does a missing one.
    QTest::newRow( "one package makes its group partial" )
        << QList< Op > { { QStringLiteral( "G1/p1" ), Qt::Checked } }
        << QStringList { QStringLiteral( "G1=1" ), QStringLiteral( "G1/p1=2" ) };
    // G1 is not set here; its 2 comes from the third package, after being 1 for the first two.
    QTest::newRow( "all packages make the group checked" ) << QList< Op > { { QStringLiteral( "G1/p1" ), Qt::Checked },
                                                                            { QStringLiteral( "G1/p2" ), Qt::Checked },
                                                                            { QStringLiteral( "G1/p3" ), Qt::Checked } }
                                                           << QStringList { QStringLiteral( "G1=2" ),
                                                                            QStringLiteral( "G1/p1=2" ),
                                                                            QStringLiteral( "G1/p2=2" ),
                                                                            QStringLiteral( "G1/p3=2" ) };
    // After the third step p2 alone still keeps G1 at 1; only the fourth brings it back to 0. The
    // empty list demands that the whole tree is unchecked again.
    QTest::newRow( "clearing them all clears the group" )
        << QList< Op > { { QStringLiteral( "G1/p1" ), Qt::Checked },
                         { QStringLiteral( "G1/p2" ), Qt::Checked },
                         { QStringLiteral( "G1/p1" ), Qt::Unchecked },
                         { QStringLiteral( "G1/p2" ), Qt::Unchecked } }
        << QStringList();
    // The state has to pass through the subgroup S to q1 and q2, not just to the direct children S
    // and r1.
    QTest::newRow( "a group ticks every depth" ) << QList< Op > { { QStringLiteral( "G2" ), Qt::Checked } }
                                                 << QStringList { QStringLiteral( "G2=2" ),
                                                                  QStringLiteral( "G2/S=2" ),
                                                                  QStringLiteral( "G2/S/q1=2" ),
                                                                  QStringLiteral( "G2/S/q2=2" ),
                                                                  QStringLiteral( "G2/r1=2" ) };
    QTest::newRow( "clearing a group clears every depth" )
        << QList< Op > { { QStringLiteral( "G2" ), Qt::Checked }, { QStringLiteral( "G2" ), Qt::Unchecked } }
        << QStringList();
    // Partial is not handed down: p1 keeps its 2, while p2 and p3 stay 0 and so do not appear in
    // the list.
    QTest::newRow( "partial on a group leaves its packages" )
        << QList< Op > { { QStringLiteral( "G1/p1" ), Qt::Checked }, { QStringLiteral( "G1" ), Qt::PartiallyChecked } }
        << QStringList { QStringLiteral( "G1=1" ), QStringLiteral( "G1/p1=2" ) };
    QTest::newRow( "partial on a full group: the summary wins again" )
        << QList< Op > { { QStringLiteral( "G1" ), Qt::Checked }, { QStringLiteral( "G1" ), Qt::PartiallyChecked } }
        << QStringList { QStringLiteral( "G1=1" ),
                         QStringLiteral( "G1/p1=2" ),
                         QStringLiteral( "G1/p2=2" ),
                         QStringLiteral( "G1/p3=2" ) };
    // The update climbs past the direct parent: q1 makes S partial, and a partial S makes G2
    // partial.
    QTest::newRow( "two levels down: both groups partial" )
        << QList< Op > { { QStringLiteral( "G2/S/q1" ), Qt::Checked } }
        << QStringList { QStringLiteral( "G2=1" ), QStringLiteral( "G2/S=1" ), QStringLiteral( "G2/S/q1=2" ) };
    // S reaches 2 with q2, but G2 then has S at 2 and r1 at 0, which gives 1.
    QTest::newRow( "completing the subgroup leaves the group partial" )
        << QList< Op > { { QStringLiteral( "G2/S/q1" ), Qt::Checked }, { QStringLiteral( "G2/S/q2" ), Qt::Checked } }
        << QStringList { QStringLiteral( "G2=1" ),
                         QStringLiteral( "G2/S=2" ),
                         QStringLiteral( "G2/S/q1=2" ),
                         QStringLiteral( "G2/S/q2=2" ) };
    QTest::newRow( "completing every level checks the group" )
        << QList< Op > { { QStringLiteral( "G2/S/q1" ), Qt::Checked },
                         { QStringLiteral( "G2/S/q2" ), Qt::Checked },
                         { QStringLiteral( "G2/r1" ), Qt::Checked } }
        << QStringList { QStringLiteral( "G2=2" ),
                         QStringLiteral( "G2/S=2" ),
                         QStringLiteral( "G2/S/q1=2" ),
                         QStringLiteral( "G2/S/q2=2" ),
                         QStringLiteral( "G2/r1=2" ) };
    // With h1 checked H is 2, and next to v1 at 0 that makes G3 1. If hidden children were left
    // out, G3 would follow v1 alone and stay 0.
    QTest::newRow( "a hidden group counts in its parent's summary" )
        << QList< Op > { { QStringLiteral( "G3/H/h1" ), Qt::Checked } }
        << QStringList { QStringLiteral( "G3=1" ), QStringLiteral( "G3/H=2" ), QStringLiteral( "G3/H/h1=2" ) };
}

void
tst_PackageTreeItem::testSelection()
{
    QFETCH( QList< Op >, ops );
    QFETCH( QStringList, changed );

    // A new tree for each row, so no state is carried over from the row before.
    auto root = makeTree();
    for ( const auto& op : ops )
    {
        PackageTreeItem* item = find( root.get(), op.first );
        // A path that matches nothing ends the row here, with the path as the message, before the
        // null pointer is used.
        QVERIFY2( item, qPrintable( op.first ) );
        item->setSelected( static_cast< Qt::CheckState >( op.second ) );
    }
    QStringList notUnchecked;
    for ( const QString& s : states( root.get() ) )
    {
        if ( !s.endsWith( QLatin1String( "=0" ) ) )
        {
            notUnchecked << s;
        }
    }
    QCOMPARE( notUnchecked, changed );
    // Holds for rows that leave everything unchecked as well: what happens below does not change
    // the root's state.
    QCOMPARE( root->isSelected(), Qt::Checked );
}

void
tst_PackageTreeItem::testRoot()
{
    auto root = makeTree();
    QCOMPARE( root->prettyName(), QStringLiteral( "<root>" ) );
    QCOMPARE( root->isSelected(), Qt::Checked );
    // The root ignores the call, so its state is still Checked afterwards.
    root->setSelected( Qt::Unchecked );
    QCOMPARE( root->isSelected(), Qt::Checked );
    // Nor does the root pass the ignored state down.
    QCOMPARE( find( root.get(), QStringLiteral( "G1" ) )->isSelected(), Qt::Unchecked );
    // The root has no parent to hold a position in, and reports 0.
    QCOMPARE( root->row(), 0 );
    QCOMPARE( root->parentItem(), nullptr );
    QCOMPARE( root->type(), 1000 );
}

void
tst_PackageTreeItem::testConstructors()
{
    PackageTreeItem::ItemData data;
    data.name = QStringLiteral( "G" );
    data.selected = Qt::Checked;
    PackageTreeItem checkedGroup( data, nullptr );
    QCOMPARE( checkedGroup.isSelected(), Qt::Checked );

    // A package made from a name starts with its parent's state: Checked here, Unchecked for the
    // orphan below, which has no parent to ask.
    PackageTreeItem underChecked( QStringLiteral( "p" ), &checkedGroup );
    QCOMPARE( underChecked.isSelected(), Qt::Checked );
    PackageTreeItem orphan( QStringLiteral( "p" ), nullptr );
    QCOMPARE( orphan.isSelected(), Qt::Unchecked );

    // The constructor that takes only a parent does not adopt its state: Unchecked below the same
    // checked group.
    PackageTreeItem plain( &checkedGroup );
    QCOMPARE( plain.isSelected(), Qt::Unchecked );
    QCOMPARE( plain.parentItem(), &checkedGroup );
    // Constructors only record the parent.
    QCOMPARE( checkedGroup.childCount(), 0 );
}

void
tst_PackageTreeItem::testAccess()
{
    auto root = makeTree();
    PackageTreeItem* g2 = find( root.get(), QStringLiteral( "G2" ) );
    QCOMPARE( g2->childCount(), 2 );
    // An index past the end and a negative one both give null, so callers may probe without
    // checking the count first.
    QCOMPARE( g2->child( 5 ), nullptr );
    QCOMPARE( g2->child( -1 ), nullptr );
    QCOMPARE( g2->row(), 1 );
    // A row is the position within the node's own parent: r1 is the second child of G2, as G2 is
    // the second child of the root.
    QCOMPARE( g2->child( 1 )->row(), 1 );
    QCOMPARE( g2->columnCount(), 2 );

    PackageTreeItem::ItemData data;
    data.name = QStringLiteral( "Group" );
    data.description = QStringLiteral( "About" );
    PackageTreeItem g( data, nullptr );
    // Without a package name the item is a group, with its name in column 0 and its description in
    // column 1. Further columns give an invalid QVariant.
    QCOMPARE( g.data( 0 ), QVariant( QStringLiteral( "Group" ) ) );
    QCOMPARE( g.data( 1 ), QVariant( QStringLiteral( "About" ) ) );
    QVERIFY( !g.data( 2 ).isValid() );

    // The same data with a package name added makes a package: column 0 now shows "pkg" instead of
    // "Group", and column 1 is invalid although the description is still set.
    data.packageName = QStringLiteral( "pkg" );
    PackageTreeItem p( data, nullptr );
    QCOMPARE( p.data( 0 ), QVariant( QStringLiteral( "pkg" ) ) );
    QVERIFY( !p.data( 1 ).isValid() );

    p.setCritical( true );
    p.setHidden( true );
    QVERIFY( p.isCritical() && p.isHidden() );
}

void
tst_PackageTreeItem::testHiddenSelected_data()
{
    QTest::addColumn< int >( "groupState" );
    QTest::addColumn< int >( "packageState" );
    QTest::addColumn< bool >( "hiddenGroups" );  // the package's group and the one above both hidden
    QTest::addColumn< bool >( "selected" );

    // The package's own state comes first: unchecked, it is not selected even below checked
    // groups.
    QTest::newRow( "unchecked package" ) << int( Qt::Checked ) << int( Qt::Unchecked ) << false << false;
    // The hidden inner group is passed over and the visible outer one decides, here against the
    // checked package.
    QTest::newRow( "visible group unchecked" ) << int( Qt::Unchecked ) << int( Qt::Checked ) << false << false;
    // A partial group is enough, only an unchecked one rules the package out.
    QTest::newRow( "visible group partial" ) << int( Qt::PartiallyChecked ) << int( Qt::Checked ) << false << true;
    // Both groups are unchecked but hidden, so neither is asked. The root above them is Checked,
    // which gives true.
    QTest::newRow( "all hidden: the root decides" ) << int( Qt::Unchecked ) << int( Qt::Checked ) << true << true;
}

void
tst_PackageTreeItem::testHiddenSelected()
{
    QFETCH( int, groupState );
    QFETCH( int, packageState );
    QFETCH( bool, hiddenGroups );
    QFETCH( bool, selected );

    // outer { inner { hidden package } }; the states are set without the tree's summary.
    PackageTreeItem root;
    PackageTreeItem::ItemData data;
    data.name = QStringLiteral( "outer" );
    data.isHidden = hiddenGroups;
    data.selected = static_cast< Qt::CheckState >( groupState );
    auto* outer = new PackageTreeItem( data, &root );
    root.appendChild( outer );
    // The data is reused, so inner has the same state as outer. Only the name and the flag change:
    // inner is hidden in every row, outer just where the row says so.
    data.name = QStringLiteral( "inner" );
    data.isHidden = true;
    auto* inner = new PackageTreeItem( data, outer );
    outer->appendChild( inner );
    PackageTreeItem::ItemData p;
    p.packageName = QStringLiteral( "h" );
    p.isHidden = true;
    p.selected = static_cast< Qt::CheckState >( packageState );
    auto* package = new PackageTreeItem( p, inner );
    inner->appendChild( package );

    QCOMPARE( package->hiddenSelected(), selected );

    // A lone node whose ancestors are all hidden: its own state decides.
    PackageTreeItem::ItemData lone;
    lone.isHidden = true;
    lone.selected = Qt::Checked;
    PackageTreeItem hiddenParent( lone, nullptr );
    // The child is not appended to its parent; the recorded parent is all that the question needs.
    PackageTreeItem child( lone, &hiddenParent );
    QVERIFY( child.hiddenSelected() );
}

// Supplies main(). The moc output is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN( tst_PackageTreeItem )

#include "tst_packagetreeitem.moc"
