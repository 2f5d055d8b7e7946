/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "dummycppjob.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"

#include <QDateTime>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// Checks the text form of single values against a table, then runs the whole job on a prepared
// storage and inspects everything it logged. A message handler is a plain function without an
// object, so the captured lines and the previous handler are kept in variables shared by
// captureMessage() and testExec(). HOME is redirected before the first test, since the job's shell
// command writes there. Each row of testExec_data() brings its own configuration, starting
// storage, expected report and number of runs.
QStringList s_lines;
// Set when testExec() installs its handler; used to forward messages and to put the old handler
// back.
QtMessageHandler s_previousHandler = nullptr;

// Keeps a copy of each message, whatever its type, but passes on only those that are not debug
// output. Warnings thus still reach the test's own log while the job's long report does not
// clutter it.
void
captureMessage( QtMsgType type, const QMessageLogContext& context, const QString& message )
{
    s_lines << message;
    if ( type != QtDebugMsg && s_previousHandler )
    {
        s_previousHandler( type, context, message );
    }
}
}  // namespace

class tst_DummyCppJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void testTextForm_data();
    void testTextForm();
    void testExec_data();
    void testExec();

private:
    // The directory is deleted together with the test object, after cleanupTestCase() has restored
    // HOME.
    QTemporaryDir m_home;
    QByteArray m_savedHome;
};

void
tst_DummyCppJob::initTestCase()
{
    // The job touches a file in the home directory: make that a temporary one.
    QVERIFY( m_home.isValid() );
    m_savedHome = qgetenv( "HOME" );
    // The job's shell inherits this environment and expands "~" from HOME, so the change has to
    // come before the first exec().
    qputenv( "HOME", m_home.path().toLocal8Bit() );
}

void
tst_DummyCppJob::cleanupTestCase()
{
    qputenv( "HOME", m_savedHome );
}

void
tst_DummyCppJob::testTextForm_data()
{
    QTest::addColumn< QVariant >( "value" );
    QTest::addColumn< QString >( "text" );

    QTest::newRow( "empty map" ) << QVariant( QVariantMap() ) << QStringLiteral( "[]" );
    // The keys are given as b, a on purpose: the expected text shows that the map sorts them.
    QTest::newRow( "map with list" ) << QVariant(
        QVariantMap { { QStringLiteral( "b" ), QVariantList { QStringLiteral( "x" ), QStringLiteral( "y" ) } },
                      { QStringLiteral( "a" ), 1 } } )
                                     << QStringLiteral( "[a=1,b={x,y}]" );
    QTest::newRow( "map in list" ) << QVariant(
        QVariantList { QVariantMap { { QStringLiteral( "k" ), QStringLiteral( "v" ) } } } )
                                   << QStringLiteral( "{[k=v]}" );
    // A string list is a variant type of its own, apart from QVariantList, yet has to print in the
    // same braces.
    QTest::newRow( "string list" ) << QVariant( QStringList { QStringLiteral( "p" ), QStringLiteral( "q" ) } )
                                   << QStringLiteral( "{p,q}" );
    // One entry only, because the order of several hash entries could not be predicted.
    QTest::newRow( "hash" ) << QVariant( QVariantHash { { QStringLiteral( "h" ), QVariantList { 2, true } } } )
                            << QStringLiteral( "<h={2,true}>" );
    QTest::newRow( "map in map" ) << QVariant(
        QVariantMap { { QStringLiteral( "m" ), QVariantMap { { QStringLiteral( "n" ), QStringLiteral( "a b" ) } } } } )
                                  << QStringLiteral( "[m=[n=a b]]" );
    QTest::newRow( "scalar" ) << QVariant( 2.5 ) << QStringLiteral( "2.5" );
}

void
tst_DummyCppJob::testTextForm()
{
    QFETCH( QVariant, value );
    QFETCH( QString, text );
    QCOMPARE( DummyCppJob::variantToText( value ), text );
}

void
tst_DummyCppJob::testExec_data()
{
    QTest::addColumn< QVariantMap >( "configuration" );
    QTest::addColumn< QVariantMap >( "storage" );
    // The first report line is a time stamp and cannot be listed here. testExec() relies on the
    // position of the "count" line, index 6, so a new report line before it means changing that
    // index too.
    QTest::addColumn< QStringList >( "expected" );  // report lines 2 to 11
    QTest::addColumn< int >( "runs" );

    // Runs twice to show that the job can be repeated on the storage it has already changed. Both
    // item2 and foo are empty in the last line, hence the three blanks before the 3.
    QTest::newRow( "empty" ) << QVariantMap() << QVariantMap()
                             << QStringList { QStringLiteral( "Selvane version: 3.2.11" ),
                                              QStringLiteral( "This job's name: Dummy C++ Job" ),
                                              QStringLiteral( "Configuration map: []" ),
                                              QStringLiteral( "   *** globalstorage test ***" ),
                                              QStringLiteral( "lala: false" ),
                                              QStringLiteral( "foo: false" ),
                                              QStringLiteral( "count: 0" ),
                                              QStringLiteral( "keys: item2,item3" ),
                                              QStringLiteral( "remove: 1" ),
                                              QStringLiteral( "values:   3" ) }
                             << 2;

    // The passphrase sits in a map inside a list, so the row passes only if masking reaches nested
    // values. Secret values in these rows contain the word "secret", which testExec() searches for
    // in the log; a new one should contain it too.
    const QVariantMap partitions { { QStringLiteral( "device" ), QStringLiteral( "/dev/sdz1" ) },
                                   { QStringLiteral( "luksPassphrase" ), QStringLiteral( "luks-secret-1" ) } };
    // The count is 4 for the four entries stored beforehand, while the keys line has six names
    // because item2 and item3 are in by then.
    QTest::newRow( "secrets" ) << QVariantMap { { QStringLiteral( "a" ), 1 },
                                                { QStringLiteral( "b" ),
                                                  QStringList { QStringLiteral( "x" ), QStringLiteral( "y" ) } } }
                               << QVariantMap { { QStringLiteral( "foo" ), QStringLiteral( "bar" ) },
                                                { QStringLiteral( "lala" ), true },
                                                { QStringLiteral( "password" ), QStringLiteral( "user-secret-2" ) },
                                                { QStringLiteral( "partitions" ), QVariantList { partitions } } }
                               << QStringList { QStringLiteral( "Selvane version: 3.2.11" ),
                                                QStringLiteral( "This job's name: Dummy C++ Job" ),
                                                QStringLiteral( "Configuration map: [a=1,b={x,y}]" ),
                                                QStringLiteral( "   *** globalstorage test ***" ),
                                                QStringLiteral( "lala: true" ),
                                                QStringLiteral( "foo: true" ),
                                                QStringLiteral( "count: 4" ),
                                                QStringLiteral( "keys: foo,item2,item3,lala,partitions,password" ),
                                                QStringLiteral( "remove: 1" ),
                                                QStringLiteral( "values: bar  3" ) }
                               << 1;

    // The demonstration's own configuration, key names in any case, and a hash under a plain key.
    QTest::newRow( "configuration secrets" )
        << QVariantMap { { QStringLiteral( "password" ), QStringLiteral( "conf-secret-3" ) },
                         { QStringLiteral( "luksPassphrase" ), QStringLiteral( "conf-secret-4" ) },
                         { QStringLiteral( "c" ), 2 } }
        << QVariantMap { { QStringLiteral( "rootPassword" ), QStringLiteral( "root-secret-5" ) },
                         { QStringLiteral( "Password" ), QStringLiteral( "upper-secret-6" ) },
                         { QStringLiteral( "userHash" ), QStringLiteral( "$6$saltsecret$hashsecret7" ) } }
        << QStringList { QStringLiteral( "Selvane version: 3.2.11" ),
                         QStringLiteral( "This job's name: Dummy C++ Job" ),
                         QStringLiteral( "Configuration map: [c=2,luksPassphrase=<masked>,password=<masked>]" ),
                         QStringLiteral( "   *** globalstorage test ***" ),
                         QStringLiteral( "lala: false" ),
                         QStringLiteral( "foo: false" ),
                         QStringLiteral( "count: 3" ),
                         QStringLiteral( "keys: Password,item2,item3,rootPassword,userHash" ),
                         QStringLiteral( "remove: 1" ),
                         QStringLiteral( "values:   3" ) }
        << 1;
}

// Prepares a storage, runs the job the requested number of times and checks signals, storage,
// touched file and log after each run. The log is split in two: the report message, compared line
// by line, and the messages after it, one for each key.
void
tst_DummyCppJob::testExec()
{
    QFETCH( QVariantMap, configuration );
    QFETCH( QVariantMap, storage );
    QFETCH( QStringList, expected );
    QFETCH( int, runs );

    // Created before the job runs, because exec() finds its storage through JobQueue::instance().
    // A new queue for each row keeps entries from leaking into the next one.
    Selvane::JobQueue queue;
    auto* gs = queue.globalStorage();
    // Filled before the signal spies exist, so these inserts do not add to the expected three
    // changes.
    for ( auto it = storage.cbegin(); it != storage.cend(); ++it )
    {
        gs->insert( it.key(), it.value() );
    }
    const QString touched = m_home.filePath( QStringLiteral( "selvane-dummycpp" ) );
    // A file left by an earlier row would let the existence check pass without the job having done
    // anything.
    QFile::remove( touched );

    DummyCppJob job;
    job.setConfigurationMap( configuration );
    for ( int run = 0; run < runs; ++run )
    {
        // New spies in each run start from zero, so the expected counts hold for the second run as
        // well.
        QSignalSpy progress( &job, &Selvane::Job::progress );
        QSignalSpy changed( gs, &Selvane::GlobalStorage::changed );

        s_lines.clear();
        s_previousHandler = qInstallMessageHandler( captureMessage );
        // The ISO text drops the milliseconds, so the stamp may seem older than the start. A run
        // begun at 12:00:05.700 prints 12:00:05, which still lies after the limit of 12:00:04.700.
        const QDateTime before = QDateTime::currentDateTimeUtc().addSecs( -1 );
        const auto result = job.exec();
        // Restored before the first check, because a failing QVERIFY or QCOMPARE returns from the
        // function at once and would leave the capturing handler installed.
        qInstallMessageHandler( s_previousHandler );

        QVERIFY( result );
        QCOMPARE( progress.count(), 2 );
        QCOMPARE( progress.at( 0 ).at( 0 ).toReal(), 0.1 );
        QCOMPARE( progress.at( 1 ).at( 0 ).toReal(), 0.5 );
        // Two inserts and one removal make three changes. In a second run item3 is inserted with
        // the value it already has, and that counts as well.
        QCOMPARE( changed.count(), 3 );
        QCOMPARE( gs->value( QStringLiteral( "item3" ) ), QVariant( 3 ) );
        QVERIFY( !gs->contains( QStringLiteral( "item2" ) ) );
        QVERIFY( QFileInfo::exists( touched ) );

        int reportIndex = -1;
        // Other messages may come before the report, so its position is searched; the loop ends at
        // the first match.
        for ( int i = 0; i < s_lines.count() && reportIndex < 0; ++i )
        {
            reportIndex = s_lines.at( i ).startsWith( QStringLiteral( "[DUMMYCPP]: " ) ) ? i : -1;
        }
        QVERIFY2( reportIndex >= 0, qPrintable( s_lines.join( QLatin1Char( '\n' ) ) ) );
        // The prefix "[DUMMYCPP]: " is 12 characters long. The rest splits into the stamp, ten
        // report lines and an empty piece after the final newline.
        QStringList report = s_lines.at( reportIndex ).mid( 12 ).split( QLatin1Char( '\n' ) );
        QCOMPARE( report.takeLast(), QString() );  // every line ends in a newline
        // Taking the stamp off the front leaves exactly the ten lines that the data row lists.
        const QDateTime stamp = QDateTime::fromString( report.takeFirst(), Qt::ISODate );
        QVERIFY( stamp.isValid() );
        QCOMPARE( stamp.timeSpec(), Qt::UTC );
        QVERIFY( stamp >= before && stamp <= QDateTime::currentDateTimeUtc() );
        // A second run also counts the "item3" that the first one left behind.
        QStringList expectedNow = expected;
        // For the "empty" row this gives "count: 0" in the first run and "count: 1" in the second.
        // The keys line needs no such change, as item3 is listed in both.
        expectedNow[ 6 ] = QStringLiteral( "count: %1" ).arg( storage.count() + ( run > 0 ? 1 : 0 ) );
        QCOMPARE( report, expectedNow );

        // One line a key after the report, with the secrets masked.
        const QStringList keyLines = s_lines.mid( reportIndex + 1 );
        // item2 is gone from the storage by now, so the numbers match. The check also fails if the
        // job logs anything else after the report.
        QCOMPARE( keyLines.count(), gs->count() );
        for ( int i = 0; i < keyLines.count(); ++i )
        {
            QVERIFY2( keyLines.at( i ).startsWith( gs->keys().at( i ) + QLatin1Char( '\t' ) ),
                      qPrintable( keyLines.at( i ) ) );
        }
        QVERIFY( keyLines.contains( QStringLiteral( "item3\tQVariant(int, 3)" ) ) );
        for ( const QString& line : qAsConst( s_lines ) )
        {
            // Covers all captured lines, those before the report included.
            QVERIFY2( !line.contains( QStringLiteral( "secret" ) ), qPrintable( line ) );
        }
        if ( storage.contains( Selvane::GSKeys::password() ) )
        {
            // The two masked lines are the password itself and the partitions entry with its
            // nested passphrase. The device name must survive in the latter, which shows that only
            // the secret part is replaced.
            QVERIFY( keyLines.filter( QStringLiteral( "<masked>" ) ).count() == 2 );
            QVERIFY( keyLines.filter( QStringLiteral( "/dev/sdz1" ) ).count() == 1 );
        }
    }
    // The running store keeps its secrets; only the log is masked.
    QCOMPARE( gs->value( Selvane::GSKeys::password() ), storage.value( Selvane::GSKeys::password() ) );
}

// The job uses no widgets, so a core application is enough and the test needs no display.
QTEST_GUILESS_MAIN( tst_DummyCppJob )

#include "tst_dummycppjob.moc"
