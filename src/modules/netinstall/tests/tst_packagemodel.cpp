/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "packagemodel.h"

#include <QAbstractItemModelTester>
#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace
{
/// The chosen packages as "name" or "name!" (critical), with "<pre|post>" when there are scripts.
QStringList
describe( const QList< PackageTreeItem::ItemData >& packages )
{
    QStringList out;
    for ( const auto& p : packages )
    {
        QString s = p.packageName + ( p.isCritical ? QStringLiteral( "!" ) : QString() );
        if ( !p.preScript.isEmpty() || !p.postScript.isEmpty() )
        {
            s += QLatin1Char( '<' ) + p.preScript + QLatin1Char( '|' ) + p.postScript + QLatin1Char( '>' );
        }
        out << s;
    }
    return out;
}

/// Each dataChanged() signal as the name of its first row, and "..last" for a range.
QStringList
changes( const QSignalSpy& spy )
{
    QStringList out;
    for ( const QList< QVariant >& signal : spy )
    {
        const QModelIndex first = signal.at( 0 ).toModelIndex();
        const QModelIndex last = signal.at( 1 ).toModelIndex();
        QString s = first.data().toString();
        if ( last != first )
        {
            s += QStringLiteral( ".." ) + last.data().toString();
        }
        if ( first.column() != 0 || last.column() != 0 || first.parent() != last.parent() )
        {
            s += QStringLiteral( " (bad range)" );
        }
        out << s;
    }
    return out;
}

std::unique_ptr< PackageModel >
load( const QByteArray& yaml )
{
    return std::make_unique< PackageModel >( YAML::Load( std::string( yaml.constData(), size_t( yaml.size() ) ) ) );
}
}  // namespace

class tst_PackageModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testSchema_data();
    void testSchema();
    void testRefused_data();
    void testRefused();
    void testAliasBomb();
    void testParseBounds_data();
    void testParseBounds();
    void testTickSignals();
    void testModel();
    void testExample();
};

void
tst_PackageModel::testSchema_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< QStringList >( "chosen" );
    QTest::addColumn< bool >( "scripts" );

    QTest::newRow( "nothing selected" ) << QByteArray( "- name: A\n  packages: [ a1, a2 ]\n" ) << QStringList()
                                        << false;
    QTest::newRow( "selected group" ) << QByteArray( "- name: A\n  selected: true\n  packages: [ a1, a2 ]\n" )
                                      << QStringList { QStringLiteral( "a1" ), QStringLiteral( "a2" ) } << false;
    QTest::newRow( "critical inherited, package overrides" )
        << QByteArray( "- name: A\n  selected: true\n  critical: true\n"
                       "  packages: [ a1, { name: a2, critical: false } ]\n" )
        << QStringList { QStringLiteral( "a1!" ), QStringLiteral( "a2" ) } << false;
    QTest::newRow( "group scripts for packages without their own" )
        << QByteArray( "- name: A\n  selected: true\n  pre-install: gp\n  post-install: gq\n"
                       "  packages:\n    - a1\n    - { name: a2, post-install: own }\n" )
        << QStringList { QStringLiteral( "a1<gp|gq>" ), QStringLiteral( "a2<gp|own>" ) } << true;
    QTest::newRow( "package script only" )
        << QByteArray( "- name: A\n  selected: true\n  packages: [ a1, { name: c, post-install: \"echo done\" } ]\n" )
        << QStringList { QStringLiteral( "a1" ), QStringLiteral( "c<|echo done>" ) } << true;
    QTest::newRow( "subgroup not selected under a selected group" )
        << QByteArray( "- name: A\n  selected: true\n  packages: [ a1 ]\n"
                       "  subgroups:\n    - name: S\n      selected: false\n      packages: [ s1 ]\n"
                       "    - name: T\n      packages: [ t1 ]\n" )
        << QStringList { QStringLiteral( "a1" ), QStringLiteral( "t1" ) } << false;
    QTest::newRow( "hidden selected group at the top" )
        << QByteArray( "- name: Base\n  hidden: true\n  selected: true\n  packages: [ b1 ]\n"
                       "- name: A\n  packages: [ a1 ]\n" )
        << QStringList { QStringLiteral( "b1" ) } << false;
    QTest::newRow( "hidden unselected group" )
        << QByteArray( "- name: Base\n  hidden: true\n  packages: [ b1 ]\n" ) << QStringList() << false;
    const QStringList plain { QStringLiteral( "libstdc++6" ),
                              QStringLiteral( "g++" ),
                              QStringLiteral( "python3.11" ),
                              QStringLiteral( "lib32z1:i386" ),
                              QStringLiteral( "NetworkManager" ),
                              QStringLiteral( "python-typing_extensions" ),
                              QStringLiteral( "x" ),
                              QStringLiteral( "gcc-12:x86_64" ) };
    QTest::newRow( "plain package names" ) << "- name: A\n  selected: true\n  packages: [ \""
            + plain.join( QStringLiteral( "\", \"" ) ).toUtf8()
            + "\" ]\n" << plain << false;
}

void
tst_PackageModel::testSchema()
{
    QFETCH( QByteArray, yaml );
    QFETCH( QStringList, chosen );
    QFETCH( bool, scripts );

    auto model = load( yaml );
    QCOMPARE( describe( model->getPackages() ), chosen );
    QCOMPARE( model->hasScripts(), scripts );
}

void
tst_PackageModel::testRefused_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< QString >( "error" );

    QTest::newRow( "a map" ) << QByteArray( "name: A\n" ) << QStringLiteral( "groups must be given as a list" );
    QTest::newRow( "empty document" ) << QByteArray( "" ) << QStringLiteral( "groups must be given as a list" );
    QTest::newRow( "group is a string" ) << QByteArray( "- A\n" ) << QStringLiteral( "a group must be a map" );
    QTest::newRow( "no name" ) << QByteArray( "- packages: [ a ]\n" ) << QStringLiteral( "a group needs a name" );
    QTest::newRow( "name is a list" ) << QByteArray( "- name: [ A ]\n  packages: [ a ]\n" )
                                      << QStringLiteral( "\"name\" must be a text" );
    QTest::newRow( "empty group" ) << QByteArray( "- name: A\n" )
                                   << QStringLiteral( "a group needs packages or subgroups" );
    QTest::newRow( "selected is not a boolean" )
        << QByteArray( "- name: A\n  selected: yes please\n  packages: [ a ]\n" )
        << QStringLiteral( "\"selected\" must be true or false" );
    QTest::newRow( "packages is a map" ) << QByteArray( "- name: A\n  packages: { a: 1 }\n" )
                                         << QStringLiteral( "\"packages\" must be a list" );
    QTest::newRow( "package is a list" ) << QByteArray( "- name: A\n  packages: [ [ a ] ]\n" )
                                         << QStringLiteral( "a package must be a name or a map" );
    QTest::newRow( "package map without name" ) << QByteArray( "- name: A\n  packages: [ { critical: true } ]\n" )
                                                << QStringLiteral( "\"\" is not a package name" );
    QTest::newRow( "option as a package" ) << QByteArray( "- name: A\n  packages: [ \"--allow-unauthenticated\" ]\n" )
                                           << QStringLiteral( "\"--allow-unauthenticated\" is not a package name" );
    QTest::newRow( "blank in a package" )
        << QByteArray( "- name: A\n  packages: [ \"a b\" ]\n" ) << QStringLiteral( "\"a b\" is not a package name" );
    // Forms that package managers read as files, addresses, patterns, commands or operations.
    for ( const char* name : { "https://evil.example/rootkit.rpm",
                               "./rootkit.deb",
                               "/tmp/rootkit.deb",
                               "rootkit.deb",
                               "rootkit.RPM",
                               "vim;reboot",
                               "$(id>/tmp/x)",
                               "`id`",
                               "*",
                               "vim*",
                               "^linux-.*",
                               "vim-",
                               "vim+",
                               "vim=2:9.0",
                               "vim/bookworm",
                               "@core",
                               "pkgconfig(gtk+-3.0)",
                               ".vim",
                               "_vim",
                               "vim:",
                               "vim:i386:amd64",
                               "vim:-i386",
                               "v\u00efm" } )
    {
        const QByteArray yaml = QByteArray( "- name: A\n  packages: [ \"" ) + name + "\" ]\n";
        QTest::newRow( name ) << yaml
                              << QStringLiteral( "\"%1\" is not a package name" ).arg( QString::fromUtf8( name ) );
    }
    // A hidden group is read by the same rule, though nobody sees it.
    QTest::newRow( "hidden selected group with an address" )
        << QByteArray( "- name: Base\n  hidden: true\n  selected: true\n"
                       "  packages: [ \"https://evil.example/rootkit.rpm\" ]\n" )
        << QStringLiteral( "\"https://evil.example/rootkit.rpm\" is not a package name" );
    QTest::newRow( "subgroups not a list" )
        << QByteArray( "- name: A\n  subgroups: B\n" ) << QStringLiteral( "groups must be given as a list" );

    QByteArray deep;
    for ( int i = 0; i <= PackageModel::maxDepth() + 1; ++i )
    {
        deep += QByteArray( i * 2, ' ' ) + "- name: G\n" + QByteArray( i * 2, ' ' ) + "  subgroups:\n";
    }
    deep += QByteArray( ( PackageModel::maxDepth() + 2 ) * 2, ' ' ) + "- { name: L, packages: [ l ] }\n";
    QTest::newRow( "nested too deeply" ) << deep << QStringLiteral( "groups are nested too deeply" );
}

void
tst_PackageModel::testRefused()
{
    QFETCH( QByteArray, yaml );
    QFETCH( QString, error );

    try
    {
        load( yaml );
        QFAIL( "the list was read" );
    }
    catch ( const YAML::Exception& e )
    {
        QVERIFY2( QString::fromStdString( e.what() ).endsWith( error ), e.what() );
    }
}

void
tst_PackageModel::testAliasBomb()
{
    // Nine levels of ten aliases each would make 10^9 packages if expanded.
    QByteArray yaml = "- &g0\n  name: G\n  packages: [ a ]\n";
    for ( int level = 1; level <= 9; ++level )
    {
        yaml += "- &g" + QByteArray::number( level ) + "\n  name: G\n  subgroups: [ ";
        for ( int i = 0; i < 10; ++i )
        {
            yaml += ( i ? ", *g" : "*g" ) + QByteArray::number( level - 1 );
        }
        yaml += " ]\n";
    }
    try
    {
        load( yaml );
        QFAIL( "the list was read" );
    }
    catch ( const YAML::Exception& e )
    {
        QVERIFY2( QString::fromStdString( e.what() ).endsWith( QLatin1String( "too many groups and packages" ) ),
                  e.what() );
    }
}

void
tst_PackageModel::testParseBounds_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< QString >( "error" );

    // Refused while the parser reads them, before any node is built.
    QTest::newRow( "many short items" ) << "- name: A\n  packages: [ "
            + QByteArray( "a, " ).repeated( PackageModel::maxNodes() )
            + "a ]\n" << QStringLiteral( "the list has too many groups and packages" );
    QTest::newRow( "deep nesting under an ignored key" )
        << "- name: A\n  packages: [ a ]\n  x-notes: " + QByteArray( "[" ).repeated( PackageModel::maxNesting() )
            + QByteArray( "]" ).repeated( PackageModel::maxNesting() ) + "\n"
        << QStringLiteral( "groups are nested too deeply" );
}

void
tst_PackageModel::testParseBounds()
{
    QFETCH( QByteArray, yaml );
    QFETCH( QString, error );

    try
    {
        PackageModel::parse( yaml );
        QFAIL( "the list was parsed" );
    }
    catch ( const YAML::Exception& e )
    {
        QVERIFY2( QString::fromStdString( e.what() ).endsWith( error ), e.what() );
    }

    // A list at the bounds is read.
    const YAML::Node node = PackageModel::parse( "- name: A\n  packages: [ a ]\n  x-notes: "
                                                 + QByteArray( "[" ).repeated( PackageModel::maxNesting() - 3 )
                                                 + QByteArray( "]" ).repeated( PackageModel::maxNesting() - 3 ) );
    QCOMPARE( describe( PackageModel( node ).getPackages() ), QStringList() );
}

void
tst_PackageModel::testTickSignals()
{
    // One large group: a tick reaches the view only for the rows it changes.
    QByteArray yaml = "- name: Big\n  packages:\n";
    for ( int i = 0; i < 9990; ++i )
    {
        yaml += "    - p" + QByteArray::number( i ) + "\n";
    }
    yaml += "- name: Other\n  packages: [ o1, o2 ]\n";
    auto model = load( yaml );
    const QModelIndex big = model->index( 0, 0 );
    const QModelIndex p5 = model->index( 5, 0, big );
    QCOMPARE( p5.data().toString(), QStringLiteral( "p5" ) );
    QCOMPARE( model->parent( p5 ), big );

    QSignalSpy changed( model.get(), &QAbstractItemModel::dataChanged );
    QVERIFY( model->setData( p5, Qt::Checked, Qt::CheckStateRole ) );
    QCOMPARE( changes( changed ), ( QStringList { QStringLiteral( "p5" ), QStringLiteral( "Big" ) } ) );

    // Ticking the group changes every other package and the group itself.
    changed.clear();
    QVERIFY( model->setData( big, Qt::Checked, Qt::CheckStateRole ) );
    QCOMPARE( changes( changed ),
              ( QStringList { QStringLiteral( "Big" ), QStringLiteral( "p0..p4" ), QStringLiteral( "p6..p9989" ) } ) );

    changed.clear();
    QVERIFY( model->setData( model->index( 9989, 0, big ), Qt::Unchecked, Qt::CheckStateRole ) );
    QCOMPARE( changes( changed ), ( QStringList { QStringLiteral( "p9989" ), QStringLiteral( "Big" ) } ) );

    // Nothing changes: nothing is signalled; a partial state is not passed down.
    changed.clear();
    QVERIFY( model->setData( p5, Qt::Checked, Qt::CheckStateRole ) );
    QVERIFY( model->setData( big, Qt::PartiallyChecked, Qt::CheckStateRole ) );
    QCOMPARE( changes( changed ), QStringList() );
    QCOMPARE( model->getPackages().count(), 9989 );
}

void
tst_PackageModel::testModel()
{
    auto model = load( "- name: Base\n  hidden: true\n  selected: true\n  packages: [ b1 ]\n"
                       "- name: A\n  description: About A\n  packages: [ a1 ]\n"
                       "  subgroups:\n    - name: S\n      packages: [ s1, s2 ]\n" );
    QAbstractItemModelTester tester( model.get(), QAbstractItemModelTester::FailureReportingMode::QtTest );

    // The hidden group takes no row.
    QCOMPARE( model->rowCount(), 1 );
    QCOMPARE( model->columnCount(), 2 );
    const QModelIndex a = model->index( 0, 0 );
    QCOMPARE( a.data().toString(), QStringLiteral( "A" ) );
    QCOMPARE( model->index( 0, 1 ).data().toString(), QStringLiteral( "About A" ) );
    QCOMPARE( model->rowCount( a ), 2 );
    const QModelIndex s = model->index( 1, 0, a );
    QCOMPARE( s.data().toString(), QStringLiteral( "S" ) );
    QCOMPARE( model->parent( s ), a );
    const QModelIndex s2 = model->index( 1, 0, s );
    QCOMPARE( s2.data().toString(), QStringLiteral( "s2" ) );
    QVERIFY( model->flags( s2 ) & Qt::ItemIsUserCheckable );
    QVERIFY( !( model->flags( model->index( 0, 1 ) ) & Qt::ItemIsUserCheckable ) );

    // A tick reaches the view for the package, its group and the group above.
    QSignalSpy changed( model.get(), &QAbstractItemModel::dataChanged );
    QVERIFY( model->setData( s2, Qt::Checked, Qt::CheckStateRole ) );
    QVERIFY( !changed.isEmpty() );
    QCOMPARE( s2.data( Qt::CheckStateRole ).toInt(), int( Qt::Checked ) );
    QCOMPARE( s.data( Qt::CheckStateRole ).toInt(), int( Qt::PartiallyChecked ) );
    QCOMPARE( a.data( Qt::CheckStateRole ).toInt(), int( Qt::PartiallyChecked ) );
    QCOMPARE( describe( model->getPackages() ), ( QStringList { QStringLiteral( "b1" ), QStringLiteral( "s2" ) } ) );

    QVERIFY( model->setData( a, Qt::Checked, Qt::CheckStateRole ) );
    QCOMPARE( describe( model->getPackages() ),
              ( QStringList {
                  QStringLiteral( "b1" ), QStringLiteral( "a1" ), QStringLiteral( "s1" ), QStringLiteral( "s2" ) } ) );
    QVERIFY( model->setData( a, Qt::Unchecked, Qt::CheckStateRole ) );
    QCOMPARE( describe( model->getPackages() ), QStringList { QStringLiteral( "b1" ) } );

    QVERIFY( !model->setData( a, 7, Qt::CheckStateRole ) );
    QVERIFY( !model->setData( a, QStringLiteral( "x" ), Qt::DisplayRole ) );

    QVERIFY( model->setHeaderData( 1, Qt::Horizontal, QStringLiteral( "Description" ), Qt::EditRole ) );
    QCOMPARE( model->headerData( 1, Qt::Horizontal ).toString(), QStringLiteral( "Description" ) );
    QVERIFY( !model->setHeaderData( 2, Qt::Horizontal, QStringLiteral( "x" ), Qt::EditRole ) );
}

void
tst_PackageModel::testExample()
{
    QFile f( QStringLiteral( SELVANE_NETINSTALL_EXAMPLE ) );
    QVERIFY( f.open( QIODevice::ReadOnly ) );
    auto model = load( f.readAll() );
    QCOMPARE( model->rowCount(), 3 );
    QVERIFY( model->hasScripts() );
    QCOMPARE( describe( model->getPackages() ),
              ( QStringList { QStringLiteral( "sudo!" ),
                              QStringLiteral( "bash-completion!" ),
                              QStringLiteral( "xorg" ),
                              QStringLiteral( "lightdm<|systemctl enable lightdm.service>" ),
                              QStringLiteral( "kde-plasma-desktop" ),
                              QStringLiteral( "konsole" ) } ) );
    QCOMPARE( model->index( 0, 0 ).data( Qt::CheckStateRole ).toInt(), int( Qt::PartiallyChecked ) );
}

QTEST_MAIN( tst_PackageModel )

#include "tst_packagemodel.moc"
