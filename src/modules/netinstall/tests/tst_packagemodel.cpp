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
    QTest::newRow( "package names with versions and architectures" )
        << QByteArray( "- name: A\n  selected: true\n  packages: [ \"libc6:i386\", \"g++\", \"vim=2:9.0\" ]\n" )
        << QStringList { QStringLiteral( "libc6:i386" ), QStringLiteral( "g++" ), QStringLiteral( "vim=2:9.0" ) }
        << false;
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
