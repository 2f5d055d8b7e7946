/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "globalstorage.h"
#include "utils/logger.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QtConcurrent>

using Selvane::GlobalStorage;

class tst_GlobalStorage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testEmpty();
    void testInsertRemove();
    void testKeyOrder();
    void testSaveJson();
    void testSaveFails_data();
    void testSaveFails();
    void testSecrets();
    void testYaml();
    void testConcurrentWriters();
};

void
tst_GlobalStorage::testEmpty()
{
    GlobalStorage gs;
    QCOMPARE( gs.count(), 0 );
    QVERIFY( gs.keys().isEmpty() );
    QVERIFY( !gs.value( "anything" ).isValid() );
    QVERIFY( !gs.contains( "anything" ) );
}

void
tst_GlobalStorage::testInsertRemove()
{
    GlobalStorage gs;
    QSignalSpy changed( &gs, &GlobalStorage::changed );

    gs.insert( "k", 1 );
    gs.insert( "k", QStringLiteral( "two" ) );
    QCOMPARE( gs.count(), 1 );
    QCOMPARE( gs.value( "k" ).toString(), QStringLiteral( "two" ) );
    QCOMPARE( changed.count(), 2 );

    QCOMPARE( gs.remove( "absent" ), 0 );
    QCOMPARE( changed.count(), 3 );
    QCOMPARE( gs.remove( "k" ), 1 );
    QCOMPARE( changed.count(), 4 );
    QCOMPARE( gs.count(), 0 );
}

void
tst_GlobalStorage::testKeyOrder()
{
    GlobalStorage gs;
    for ( const char* k : { "zeta", "Alpha", "beta", "alpha" } )
    {
        gs.insert( k, true );
    }
    QCOMPARE( gs.keys(), ( QStringList { "Alpha", "alpha", "beta", "zeta" } ) );
}

void
tst_GlobalStorage::testSaveJson()
{
    QTemporaryDir dir;
    GlobalStorage gs;
    gs.insert( "zz", QVariantList { 1, "two", true } );
    gs.insert( "aa", QVariantMap { { "inner", 3 }, { "b", "x" } } );
    const QString path = dir.filePath( "gs.json" );
    QVERIFY( gs.save( path ) );

    QFile f( path );
    QVERIFY( f.open( QIODevice::ReadOnly ) );
    const QByteArray bytes = f.readAll();
    QVERIFY( bytes.indexOf( "\"aa\"" ) < bytes.indexOf( "\"zz\"" ) );
    QVERIFY( bytes.contains( '\n' ) );  // indented
    const auto doc = QJsonDocument::fromJson( bytes );
    QVERIFY( doc.isObject() );
    QVERIFY( doc.object().value( "zz" ).isArray() );
    QCOMPARE( doc.object().value( "aa" ).toObject().value( "inner" ).toInt(), 3 );
}

void
tst_GlobalStorage::testSaveFails_data()
{
    QTest::addColumn< QString >( "relativePath" );
    QTest::newRow( "missing directory" ) << "no/such/dir/gs.json";
    QTest::newRow( "path is a directory" ) << "adir";
}

void
tst_GlobalStorage::testSaveFails()
{
    QFETCH( QString, relativePath );
    QTemporaryDir dir;
    QVERIFY( QDir( dir.path() ).mkdir( "adir" ) );
    GlobalStorage gs;
    gs.insert( "a", 1 );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( ".*" ) );
    QVERIFY( !gs.save( dir.filePath( relativePath ) ) );
    QVERIFY( !gs.saveYaml( dir.filePath( relativePath ) ) );
}

void
tst_GlobalStorage::testSecrets()
{
    GlobalStorage gs;
    gs.insert( "password", "hunter2" );
    gs.insert( "username", "alice" );
    gs.insert( "partitions",
               QVariantList { QVariantMap { { "device", "/dev/loop9p1" }, { "luksPassphrase", "s3cret" } },
                              QVariantMap { { "device", "/dev/loop9p2" } } } );

    QTemporaryDir dir;
    const QString omitted = dir.filePath( "omit.json" );
    QVERIFY( gs.save( omitted, GlobalStorage::Secrets::Omit ) );
    QFile f( omitted );
    QVERIFY( f.open( QIODevice::ReadOnly ) );
    const QByteArray bytes = f.readAll();
    QVERIFY( !bytes.contains( "hunter2" ) );
    QVERIFY( !bytes.contains( "s3cret" ) );
    QVERIFY( !bytes.contains( "luksPassphrase" ) );
    QVERIFY( bytes.contains( "alice" ) );
    QVERIFY( bytes.contains( "/dev/loop9p1" ) );
    // The running store keeps them.
    QCOMPARE( gs.value( "password" ).toString(), QStringLiteral( "hunter2" ) );

    // Neither the dump nor a streamed map may show them.
    const QString masked = Logger::toString( QVariant( Logger::maskSecrets( gs.data() ) ) );
    QVERIFY( !masked.contains( "hunter2" ) );
    QVERIFY( !masked.contains( "s3cret" ) );
    QVERIFY( masked.contains( "alice" ) );
    QString streamed;
    QDebug( &streamed ) << gs.data();
    QVERIFY( !streamed.contains( "hunter2" ) );
    QVERIFY( !streamed.contains( "s3cret" ) );
}

void
tst_GlobalStorage::testYaml()
{
    QTemporaryDir dir;
    const QString good = dir.filePath( "good.yaml" );
    const QString bad = dir.filePath( "bad.yaml" );
    {
        QFile f( good );
        QVERIFY( f.open( QIODevice::WriteOnly ) );
        f.write( "a: 1\nb: [x, y]\n" );
        QFile g( bad );
        QVERIFY( g.open( QIODevice::WriteOnly ) );
        g.write( "a: [unclosed\n" );
    }

    GlobalStorage gs;
    gs.insert( "b", "old" );
    gs.insert( "c", "gone" );
    QSignalSpy changed( &gs, &GlobalStorage::changed );

    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( ".*" ) );
    QVERIFY( !gs.loadYaml( bad ) );
    QCOMPARE( gs.keys(), ( QStringList { "b", "c" } ) );

    QVERIFY( gs.loadYaml( good ) );
    QCOMPARE( gs.keys(), ( QStringList { "a", "b" } ) );
    QCOMPARE( gs.value( "a" ).toInt(), 1 );
    QCOMPARE( gs.value( "b" ).toStringList(), ( QStringList { "x", "y" } ) );
    QCOMPARE( changed.count(), 0 );

    // Round trip keeps types.
    gs.insert( "flag", false );
    gs.insert( "word", "no" );
    const QString out = dir.filePath( "out.yaml" );
    QVERIFY( gs.saveYaml( out ) );
    GlobalStorage back;
    QVERIFY( back.loadYaml( out ) );
    QCOMPARE( back.value( "flag" ).type(), QVariant::Bool );
    QCOMPARE( back.value( "word" ).toString(), QStringLiteral( "no" ) );
    QCOMPARE( back.value( "a" ).toInt(), 1 );
}

void
tst_GlobalStorage::testConcurrentWriters()
{
    GlobalStorage gs;
    QList< int > ids;
    for ( int i = 0; i < 8; ++i )
    {
        ids << i;
    }
    QtConcurrent::blockingMap( ids, [ &gs ]( int id ) {
        for ( int n = 0; n < 500; ++n )
        {
            const QString key = QStringLiteral( "k%1-%2" ).arg( id ).arg( n % 50 );
            gs.insert( key, n );
            gs.value( key );
            gs.keys();
        }
    } );
    QCOMPARE( gs.count(), 8 * 50 );
}

QTEST_GUILESS_MAIN( tst_GlobalStorage )

#include "tst_globalstorage.moc"
