/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "settings.h"
#include "utils/variant.h"
#include "utils/yaml.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace SelvaneUtils;

class tst_Configuration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testYamlTyping_data();
    void testYamlTyping();
    void testReaders_data();
    void testReaders();
    void testSubMap();
    void testSettings_data();
    void testSettings();
};

void
tst_Configuration::testYamlTyping_data()
{
    QTest::addColumn< QString >( "yaml" );
    QTest::addColumn< int >( "type" );  // QVariant::Type of the value of key "v"
    QTest::addColumn< QVariant >( "value" );

    QTest::newRow( "true" ) << "v: true" << int( QVariant::Bool ) << QVariant( true );
    QTest::newRow( "False" ) << "v: False" << int( QVariant::Bool ) << QVariant( false );
    QTest::newRow( "quoted false" ) << "v: \"false\"" << int( QVariant::String ) << QVariant( QStringLiteral( "false" ) );
    QTest::newRow( "plain no stays text" ) << "v: no" << int( QVariant::String ) << QVariant( QStringLiteral( "no" ) );
    QTest::newRow( "single-quoted 12" ) << "v: '12'" << int( QVariant::String ) << QVariant( QStringLiteral( "12" ) );
    QTest::newRow( "int" ) << "v: 42" << int( QVariant::Int ) << QVariant( 42 );
    QTest::newRow( "negative" ) << "v: -7" << int( QVariant::Int ) << QVariant( -7 );
    QTest::newRow( "big" ) << "v: 8589934592" << int( QVariant::LongLong ) << QVariant( qlonglong( 8589934592LL ) );
    QTest::newRow( "double" ) << "v: 2.5" << int( QVariant::Double ) << QVariant( 2.5 );
    QTest::newRow( "version-like text" ) << "v: 1.2.3" << int( QVariant::String ) << QVariant( QStringLiteral( "1.2.3" ) );
    QTest::newRow( "leading zero text" ) << "v: 0755" << int( QVariant::String ) << QVariant( QStringLiteral( "0755" ) );
    QTest::newRow( "null" ) << "v: ~" << int( QVariant::Invalid ) << QVariant();
    QTest::newRow( "empty" ) << "v:" << int( QVariant::Invalid ) << QVariant();
    QTest::newRow( "list" ) << "v: [1, a]" << int( QVariant::List ) << QVariant( QVariantList { 1, QStringLiteral( "a" ) } );
    QTest::newRow( "map" ) << "v: { k: true }" << int( QVariant::Map )
                           << QVariant( QVariantMap { { QStringLiteral( "k" ), true } } );
}

void
tst_Configuration::testYamlTyping()
{
    QFETCH( QString, yaml );
    QFETCH( int, type );
    QFETCH( QVariant, value );

    bool ok = false;
    const QVariantMap m = loadYamlData( yaml.toUtf8(), "test data", &ok );
    QVERIFY( ok );
    QCOMPARE( int( m.value( QStringLiteral( "v" ) ).type() ), type );
    QCOMPARE( m.value( QStringLiteral( "v" ) ), value );
}

void
tst_Configuration::testReaders_data()
{
    QTest::addColumn< QString >( "yaml" );
    QTest::addColumn< bool >( "boolValue" );  // getBool(..., default true)
    QTest::addColumn< qint64 >( "intValue" );  // getInteger(..., default -1)
    QTest::addColumn< QString >( "stringValue" );

    QTest::newRow( "absent" ) << "other: 1" << true << qint64( -1 ) << QString();
    QTest::newRow( "bool false" ) << "v: false" << false << qint64( -1 ) << "false";
    // A string "no" must not read as true: that would flip dontChroot.
    QTest::newRow( "word no" ) << "v: no" << false << qint64( -1 ) << "no";
    QTest::newRow( "word Yes" ) << "v: Yes" << true << qint64( -1 ) << "Yes";
    QTest::newRow( "quoted no" ) << "v: \"no\"" << false << qint64( -1 ) << "no";
    QTest::newRow( "garbage bool" ) << "v: maybe" << true << qint64( -1 ) << "maybe";
    QTest::newRow( "number" ) << "v: 30" << true << qint64( 30 ) << "30";
    QTest::newRow( "number as text" ) << "v: \"30\"" << true << qint64( 30 ) << "30";
    QTest::newRow( "list" ) << "v: [1]" << true << qint64( -1 ) << QString();
}

void
tst_Configuration::testReaders()
{
    QFETCH( QString, yaml );
    QFETCH( bool, boolValue );
    QFETCH( qint64, intValue );
    QFETCH( QString, stringValue );

    bool ok = false;
    const QVariantMap m = loadYamlData( yaml.toUtf8(), "test data", &ok );
    QVERIFY( ok );
    QCOMPARE( getBool( m, QStringLiteral( "v" ), true ), boolValue );
    QCOMPARE( getInteger( m, QStringLiteral( "v" ), -1 ), intValue );
    QCOMPARE( getString( m, QStringLiteral( "v" ) ), stringValue );
}

void
tst_Configuration::testSubMap()
{
    const QVariantMap m { { QStringLiteral( "sub" ), QVariantMap { { QStringLiteral( "a" ), 1 } } }, { QStringLiteral( "flat" ), 3 } };
    bool ok = false;
    QCOMPARE( getSubMap( m, QStringLiteral( "sub" ), ok ).value( QStringLiteral( "a" ) ).toInt(), 1 );
    QVERIFY( ok );
    QVERIFY( getSubMap( m, QStringLiteral( "flat" ), ok ).isEmpty() );
    QVERIFY( !ok );
    QVERIFY( getSubMap( m, QStringLiteral( "absent" ), ok ).isEmpty() );
    QVERIFY( !ok );
    QCOMPARE( getStringList( m, QStringLiteral( "absent" ) ), QStringList() );
    QCOMPARE( getDouble( m, QStringLiteral( "flat" ), 0.5 ), 3.0 );
}

void
tst_Configuration::testSettings_data()
{
    QTest::addColumn< QString >( "yaml" );
    QTest::addColumn< int >( "phases" );
    QTest::addColumn< bool >( "doChroot" );
    QTest::addColumn< bool >( "prompt" );
    QTest::addColumn< QString >( "branding" );

    const QString seq = QStringLiteral( "sequence:\n  - show: [welcome, summary]\n  - exec: [shellprocess@before]\n  - show: [finished]\n" );
    QTest::newRow( "defaults" ) << seq + QStringLiteral( "branding: default\n" ) << 3 << true << false << "default";
    QTest::newRow( "flags" ) << seq + QStringLiteral( "branding: ' my  brand '\ndontChroot: true\npromptBeforeExecution: yes\n" )
                             << 3 << false << true << "my brand";
    // A bad value keeps the default: chroot stays on.
    QTest::newRow( "bad flag" ) << seq + QStringLiteral( "branding: b\ndontChroot: perhaps\n" ) << 3 << true << false << "b";
    QTest::newRow( "empty sequence" ) << QString( QStringLiteral( "sequence: []\nbranding: b\n" ) ) << 0 << true << false << QStringLiteral( "b" );
    QTest::newRow( "bad phases skipped" )
        << QString( QStringLiteral( "sequence:\n  - show: []\n  - dance: [a]\n  - exec: x\nbranding: b\n" ) ) << 1 << true << false << QStringLiteral( "b" );
    QTest::newRow( "not yaml" ) << QString( QStringLiteral( "sequence: [\n" ) ) << 0 << true << false << QString();
}

void
tst_Configuration::testSettings()
{
    QFETCH( QString, yaml );
    QFETCH( int, phases );
    QFETCH( bool, doChroot );
    QFETCH( bool, prompt );
    QFETCH( QString, branding );

    QTemporaryDir dir;
    const QString path = dir.filePath( QStringLiteral( "settings.conf" ) );
    QFile f( path );
    QVERIFY( f.open( QIODevice::WriteOnly ) );
    f.write( yaml.toUtf8() );
    f.close();

    Selvane::Settings s( path, false );
    QCOMPARE( Selvane::Settings::instance(), &s );
    QCOMPARE( s.modulesSequence().count(), phases );
    QCOMPARE( s.doChroot(), doChroot );
    QCOMPARE( s.showPromptBeforeExecution(), prompt );
    QCOMPARE( s.brandingComponentName(), branding );
    if ( phases == 3 )
    {
        QCOMPARE( s.modulesSequence().at( 0 ).first, Selvane::ModuleAction::Show );
        QCOMPARE( s.modulesSequence().at( 1 ).first, Selvane::ModuleAction::Exec );
        QCOMPARE( s.modulesSequence().at( 1 ).second, QStringList { QStringLiteral( "shellprocess@before" ) } );
    }
}

QTEST_GUILESS_MAIN( tst_Configuration )

#include "tst_configuration.moc"
