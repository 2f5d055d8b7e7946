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

// Drives a GlobalStorage through its public calls: edits and the changed signal, key order, saving
// as JSON and YAML, hiding of secrets, and use from many threads. Each test builds its own store,
// and its own temporary directory where it needs files, so no state passes from one test to the
// next and they can run in any order. Qt Test pairs testSaveFails_data with testSaveFails by name
// and runs the latter once per row.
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
    QVERIFY( !gs.value( QStringLiteral( "anything" ) ).isValid() );
    QVERIFY( !gs.contains( QStringLiteral( "anything" ) ) );
}

void
tst_GlobalStorage::testInsertRemove()
{
    GlobalStorage gs;
    // The spy records only what is emitted after it is built, so it has to exist before the first
    // insert for the counts below to hold.
    QSignalSpy changed( &gs, &GlobalStorage::changed );

    gs.insert( QStringLiteral( "k" ), 1 );
    // A second insert under the same key replaces the value, even with another type, and signals
    // again: one key, two signals.
    gs.insert( QStringLiteral( "k" ), QStringLiteral( "two" ) );
    QCOMPARE( gs.count(), 1 );
    QCOMPARE( gs.value( QStringLiteral( "k" ) ).toString(), QStringLiteral( "two" ) );
    QCOMPARE( changed.count(), 2 );

    // Removing an absent key returns 0 but still emits changed, so the count goes from 2 to 3.
    // Listeners can't take the signal as proof that the data differs.
    QCOMPARE( gs.remove( QStringLiteral( "absent" ) ), 0 );
    QCOMPARE( changed.count(), 3 );
    QCOMPARE( gs.remove( QStringLiteral( "k" ) ), 1 );
    QCOMPARE( changed.count(), 4 );
    QCOMPARE( gs.count(), 0 );
}

void
tst_GlobalStorage::testKeyOrder()
{
    GlobalStorage gs;
    // The keys go in unsorted, and two of them differ only in case, so they must stay separate
    // entries.
    for ( const char* k : { "zeta", "Alpha", "beta", "alpha" } )
    {
        gs.insert( QString::fromLatin1( k ), true );
    }
    // The parentheses around the list keep the preprocessor from splitting the macro arguments at
    // its commas.
    QCOMPARE( gs.keys(),
              ( QStringList { QStringLiteral( "Alpha" ),
                              QStringLiteral( "alpha" ),
                              QStringLiteral( "beta" ),
                              QStringLiteral( "zeta" ) } ) );
}

void
tst_GlobalStorage::testSaveJson()
{
    QTemporaryDir dir;
    GlobalStorage gs;
    // "zz" is inserted before "aa", so the position check on the saved bytes can't pass merely by
    // insertion order.
    gs.insert( QStringLiteral( "zz" ), QVariantList { 1, QStringLiteral( "two" ), true } );
    gs.insert( QStringLiteral( "aa" ),
               QVariantMap { { QStringLiteral( "inner" ), 3 }, { QStringLiteral( "b" ), QStringLiteral( "x" ) } } );
    const QString path = dir.filePath( QStringLiteral( "gs.json" ) );
    QVERIFY( gs.save( path ) );

    QFile f( path );
    QVERIFY( f.open( QIODevice::ReadOnly ) );
    const QByteArray bytes = f.readAll();
    // indexOf gives -1 for a missing key, which would satisfy this line if "aa" were absent;
    // reading "inner" as 3 further down rules that out.
    QVERIFY( bytes.indexOf( "\"aa\"" ) < bytes.indexOf( "\"zz\"" ) );
    QVERIFY( bytes.contains( '\n' ) );  // indented
    const auto doc = QJsonDocument::fromJson( bytes );
    QVERIFY( doc.isObject() );
    QVERIFY( doc.object().value( QStringLiteral( "zz" ) ).isArray() );
    QCOMPARE( doc.object().value( QStringLiteral( "aa" ) ).toObject().value( QStringLiteral( "inner" ) ).toInt(), 3 );
}

void
tst_GlobalStorage::testSaveFails_data()
{
    // The column name must match the QFETCH in testSaveFails. Paths are relative because the
    // temporary directory exists only once the test runs.
    QTest::addColumn< QString >( "relativePath" );
    QTest::newRow( "missing directory" ) << "no/such/dir/gs.json";
    // This target exists but can't be opened as a file, while in the row above the parent
    // directory is missing.
    QTest::newRow( "path is a directory" ) << "adir";
}

void
tst_GlobalStorage::testSaveFails()
{
    QFETCH( QString, relativePath );
    QTemporaryDir dir;
    QVERIFY( QDir( dir.path() ).mkdir( QStringLiteral( "adir" ) ) );
    GlobalStorage gs;
    gs.insert( QStringLiteral( "a" ), 1 );
    // Accepts one warning with any text, and fails the test if none arrives. It must be set up
    // before the call that warns.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( ".*" ) ) );
    QVERIFY( !gs.save( dir.filePath( relativePath ) ) );
    QVERIFY( !gs.saveYaml( dir.filePath( relativePath ) ) );
}

void
tst_GlobalStorage::testSecrets()
{
    GlobalStorage gs;
    // One secret sits at the top level and another in a map inside a list, so filtering only the
    // outer keys would not be enough.
    gs.insert( QStringLiteral( "password" ), QStringLiteral( "hunter2" ) );
    gs.insert( QStringLiteral( "username" ), QStringLiteral( "alice" ) );
    gs.insert( QStringLiteral( "partitions" ),
               QVariantList { QVariantMap { { QStringLiteral( "device" ), QStringLiteral( "/dev/loop9p1" ) },
                                            { QStringLiteral( "luksPassphrase" ), QStringLiteral( "s3cret" ) } },
                              QVariantMap { { QStringLiteral( "device" ), QStringLiteral( "/dev/loop9p2" ) } } } );

    QTemporaryDir dir;
    const QString omitted = dir.filePath( QStringLiteral( "omit.json" ) );
    QVERIFY( gs.save( omitted, GlobalStorage::Secrets::Omit ) );
    QFile f( omitted );
    QVERIFY( f.open( QIODevice::ReadOnly ) );
    const QByteArray bytes = f.readAll();
    QVERIFY( !bytes.contains( "hunter2" ) );
    QVERIFY( !bytes.contains( "s3cret" ) );
    // Omit drops the nested key itself, not just its value, while its neighbour "device" is still
    // written.
    QVERIFY( !bytes.contains( "luksPassphrase" ) );
    QVERIFY( bytes.contains( "alice" ) );
    QVERIFY( bytes.contains( "/dev/loop9p1" ) );
    // The running store keeps them.
    QCOMPARE( gs.value( QStringLiteral( "password" ) ).toString(), QStringLiteral( "hunter2" ) );

    // Neither the dump nor a streamed map may show them.
    const QString masked = Logger::toString( QVariant( Logger::maskSecrets( gs.data() ) ) );
    QVERIFY( !masked.contains( QStringLiteral( "hunter2" ) ) );
    QVERIFY( !masked.contains( QStringLiteral( "s3cret" ) ) );
    QVERIFY( masked.contains( QStringLiteral( "alice" ) ) );
    QString streamed;
    // The map is passed unmasked, so the hiding has to happen in the streaming itself. The
    // temporary QDebug ends with this statement, before the text is checked.
    QDebug( &streamed ) << gs.data();
    QVERIFY( !streamed.contains( QStringLiteral( "hunter2" ) ) );
    QVERIFY( !streamed.contains( QStringLiteral( "s3cret" ) ) );
}

void
tst_GlobalStorage::testYaml()
{
    QTemporaryDir dir;
    const QString good = dir.filePath( QStringLiteral( "good.yaml" ) );
    const QString bad = dir.filePath( QStringLiteral( "bad.yaml" ) );
    {
        // Both files close at the end of this block, which flushes the text to disk before
        // loadYaml reads it.
        QFile f( good );
        QVERIFY( f.open( QIODevice::WriteOnly ) );
        f.write( "a: 1\nb: [x, y]\n" );
        QFile g( bad );
        QVERIFY( g.open( QIODevice::WriteOnly ) );
        g.write( "a: [unclosed\n" );
    }

    GlobalStorage gs;
    // "b" also occurs in the good file and "c" does not. Replacing the contents leaves a and b;
    // merging would leave a, b and c.
    gs.insert( QStringLiteral( "b" ), QStringLiteral( "old" ) );
    gs.insert( QStringLiteral( "c" ), QStringLiteral( "gone" ) );
    QSignalSpy changed( &gs, &GlobalStorage::changed );

    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( ".*" ) ) );
    // A failed load must leave the old keys in place, so parsing has to succeed before the store
    // is touched.
    QVERIFY( !gs.loadYaml( bad ) );
    QCOMPARE( gs.keys(), ( QStringList { QStringLiteral( "b" ), QStringLiteral( "c" ) } ) );

    QVERIFY( gs.loadYaml( good ) );
    QCOMPARE( gs.keys(), ( QStringList { QStringLiteral( "a" ), QStringLiteral( "b" ) } ) );
    QCOMPARE( gs.value( QStringLiteral( "a" ) ).toInt(), 1 );
    QCOMPARE( gs.value( QStringLiteral( "b" ) ).toStringList(),
              ( QStringList { QStringLiteral( "x" ), QStringLiteral( "y" ) } ) );
    // Neither the failed nor the successful load emits changed, unlike insert and remove.
    QCOMPARE( changed.count(), 0 );

    // Round trip keeps types.
    gs.insert( QStringLiteral( "flag" ), false );
    // A bare no is a boolean in YAML 1.1. If it came back as one, toString() would give "false"
    // and the comparison below would fail.
    gs.insert( QStringLiteral( "word" ), QStringLiteral( "no" ) );
    const QString out = dir.filePath( QStringLiteral( "out.yaml" ) );
    QVERIFY( gs.saveYaml( out ) );
    // A fresh store makes sure that the values checked come from the file.
    GlobalStorage back;
    QVERIFY( back.loadYaml( out ) );
    QCOMPARE( back.value( QStringLiteral( "flag" ) ).type(), QVariant::Bool );
    QCOMPARE( back.value( QStringLiteral( "word" ) ).toString(), QStringLiteral( "no" ) );
    QCOMPARE( back.value( QStringLiteral( "a" ) ).toInt(), 1 );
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
    // blockingMap returns only after the lambda has run for each id, so capturing gs by reference
    // is sound and the final count sees all inserts.
    QtConcurrent::blockingMap( ids,
                               [ &gs ]( int id )
                               {
                                   for ( int n = 0; n < 500; ++n )
                                   {
                                       // Each id cycles through 50 keys of its own, ten times
                                       // over: id 3 with n = 57 writes "k3-7". Different ids never
                                       // share a key.
                                       const QString key = QStringLiteral( "k%1-%2" ).arg( id ).arg( n % 50 );
                                       gs.insert( key, n );
                                       // The results are dropped; these reads are here to overlap
                                       // with inserts from other threads.
                                       gs.value( key );
                                       gs.keys();
                                   }
                               } );
    // 4000 inserts land on 400 distinct keys.
    QCOMPARE( gs.count(), 8 * 50 );
}

QTEST_GUILESS_MAIN( tst_GlobalStorage )

#include "tst_globalstorage.moc"
