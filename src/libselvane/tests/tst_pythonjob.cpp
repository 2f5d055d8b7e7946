/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include <boost/python.hpp>

#include "globalstorage.h"
#include "jobqueue.h"
#include "python/globalstoragepythonwrapper.h"
#include "python/interpreter.h"
#include "pythonjob.h"
#include "testsupport/chrootfixture.h"
#include "utils/string.h"
#include "utils/system.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <signal.h>
#include <unistd.h>

using namespace Selvane;

namespace
{
// The path comes from a compile definition. Each test appends the directory of the module it runs.
const QString s_fixtures = QStringLiteral( SELVANE_PYTHON_FIXTURES );
// Mixes plain, accented and control characters with some that take two UTF-16 code units, so the
// comparison in testInterface() notices if any kind is damaged on the way.
const QString s_secret = QStringLiteral( u"pässwörd 😀 𝄞 tab\tend" );

/// What the job queue reported for one run, collected on the main thread.
struct Outcome
{
    // Set by the queue's signal while waiting, then overwritten with the result of the wait; false
    // means that the time ran out.
    bool finished = false;
    // Stays false unless the queue reports a failure. A failed run has both this and finished set.
    bool failed = false;
    QString message;
    QString details;
    // In the order of arrival, so tests can compare the whole sequence.
    QList< qreal > progress;
};

// Connects to the signals first, then starts the queue and runs the event loop until finished
// arrives or 60 seconds have passed. Callers should check finished before anything else, because
// the other fields mean little after a timeout. The job is shared, so the caller may go on using
// it afterwards.
Outcome
runThroughQueue( JobQueue& queue, const job_ptr& job )
{
    Outcome outcome;
    // Receiver for all three connections. It belongs to the calling thread, so the lambdas run
    // there even if a signal is emitted on the worker thread. It is also destroyed before outcome,
    // which cuts the connections: when testRunsAgainOnAnyThread() executes the same job again,
    // nothing writes to an Outcome that no longer exists.
    QObject context;
    QObject::connect( &queue,
                      &JobQueue::failed,
                      &context,
                      [ &outcome ]( const QString& message, const QString& details )
                      {
                          outcome.failed = true;
                          outcome.message = message;
                          outcome.details = details;
                      } );
    QObject::connect( &queue, &JobQueue::finished, &context, [ &outcome ] { outcome.finished = true; } );
    QObject::connect( job.data(), &Job::progress, &context, [ &outcome ]( qreal p ) { outcome.progress.append( p ); } );
    queue.enqueue( job );
    queue.start();
    // The lambda reads the field that the signal handler sets. qWaitFor() processes events between
    // its checks; a plain loop would never see the flag change.
    outcome.finished = QTest::qWaitFor( [ &outcome ] { return outcome.finished; }, 60000 );
    return outcome;
}
}  // namespace

// Runs real Python scripts from the fixture directories, some through a JobQueue and some by
// calling exec() directly, and checks results, global storage and progress. All tests share one
// interpreter, so what one script imports can affect later ones, and
// testHelpersStayWithTheirModule() and testSignalHandlingKept() look for just that. The latter is
// declared last because it needs other scripts to have run before it. Each queue is local to its
// test, as testWithoutQueue() needs none to exist.
class tst_PythonJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void testInterface();
    void testFailures_data();
    void testFailures();
    void testBadWorkingPath();
    void testRunsAgainOnAnyThread();
    void testWithoutQueue();
    void testHelpersStayWithTheirModule();
    void testSignalHandlingKept();

private:
    // The SIGINT handling found at the start, saved by initTestCase() and put back by
    // cleanupTestCase().
    struct sigaction m_testAction;
};

void
tst_PythonJob::initTestCase()
{
    // Before any Python runs, SIGINT gets the installer's handling: the
    // default. (Python leaves a handler alone that is already installed, as
    // Qt Test's is.)
    struct sigaction defaultAction = {};
    defaultAction.sa_handler = SIG_DFL;
    // Installs the default and saves the former action in the same call. Must happen before the
    // first PythonJob runs.
    QCOMPARE( sigaction( SIGINT, &defaultAction, &m_testAction ), 0 );
}

void
tst_PythonJob::cleanupTestCase()
{
    sigaction( SIGINT, &m_testAction, nullptr );
}

void
tst_PythonJob::testInterface()
{
    // Only this test changes root, so it is skipped for ordinary users while the others still run.
    if ( geteuid() != 0 )
    {
        QSKIP( "chroot needs root" );
    }
    SelvaneTest::ChrootFixture target;
    QVERIFY2( target.isValid(), qPrintable( target.errorString() ) );
    QVERIFY2( target.addPrograms( { QStringLiteral( "true" ),
                                    QStringLiteral( "false" ),
                                    QStringLiteral( "cat" ),
                                    QStringLiteral( "sleep" ) } ),
              qPrintable( target.errorString() ) );
    QVERIFY( target.writeFile( QStringLiteral( "marker" ), "inside the target" ) );
    // The fake mount records its arguments, which fakeCalls() returns near the end of this test.
    QVERIFY( target.addFakeProgram( QStringLiteral( "mount" ) ) );
    QTemporaryDir mountDir;
    QVERIFY( mountDir.isValid() );
    // Only a name inside the temporary directory; nothing is created at this path here.
    const QString mountPoint = mountDir.filePath( QStringLiteral( "mnt" ) );

    JobQueue queue;
    GlobalStorage* gs = queue.globalStorage();
    gs->insert( QStringLiteral( "rootMountPoint" ), target.root() );
    gs->insert( QStringLiteral( "mountPoint" ), mountPoint );
    // One value of each kind that has to survive the way to Python and back. "zero" and "flag" are
    // there because 0 and false, or 1 and true, are easily confused. "big" is 1099511627776, too
    // large for 32 bits; the cast to qlonglong is needed because shifting a plain int by 40 is
    // undefined.
    const QVariantMap fromCpp { { QStringLiteral( "flag" ), true },
                                { QStringLiteral( "zero" ), 0 },
                                { QStringLiteral( "count" ), 3 },
                                { QStringLiteral( "big" ), qlonglong( 1 ) << 40 },
                                { QStringLiteral( "name" ), QStringLiteral( u"Ünïcødé 😀" ) },
                                { QStringLiteral( "list" ), QVariantList { 1, QStringLiteral( "two" ), QVariant() } },
                                { QStringLiteral( "nothing" ), QVariant() } };
    gs->insert( QStringLiteral( "fromCpp" ), fromCpp );
    gs->insert( QStringLiteral( "toRemove" ), 1 );
    // Stored in obscured form. What the script stores as "scrambled" is turned back below with the
    // same function.
    gs->insert( QStringLiteral( "secret" ), SelvaneUtils::obscure( s_secret ) );
    gs->insert( QStringLiteral( "localeConf" ),
                QVariantMap { { QStringLiteral( "LANG" ), QStringLiteral( "de_DE.UTF-8" ) } } );
    SelvaneUtils::System system( true );

    // Reaches the job through its constructor and not through global storage. It nests a map with
    // an invalid QVariant and holds both a true and a false.
    const QVariantMap configuration { { QStringLiteral( "greeting" ), QStringLiteral( "hello" ) },
                                      { QStringLiteral( "enabled" ), true },
                                      { QStringLiteral( "disabled" ), false },
                                      { QStringLiteral( "number" ), 42 },
                                      { QStringLiteral( "ratio" ), 0.5 },
                                      { QStringLiteral( "items" ),
                                        QStringList { QStringLiteral( "a" ), QStringLiteral( "b" ) } },
                                      { QStringLiteral( "nested" ),
                                        QVariantMap { { QStringLiteral( "key" ), QStringLiteral( "value" ) },
                                                      { QStringLiteral( "empty" ), QVariant() } } } };

    // Expected messages have to be announced before the run. Qt Test fails the function if one of
    // them does not appear, so these lines are checks as well.
    QTest::ignoreMessage( QtWarningMsg, "WARNING: [PYTHON JOB]: careful from Python" );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "^WARNING: Timed out" ) ) );
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "^WARNING: Can't mount an empty device" ) ) );

    job_ptr job(
        new PythonJob( QStringLiteral( "main.py" ), s_fixtures + QStringLiteral( "/interface" ), configuration ) );
    const Outcome outcome = runThroughQueue( queue, job );
    QVERIFY( outcome.finished );
    // On failure this prints the details too, which hold the Python traceback if the script raised
    // an exception.
    QVERIFY2( !outcome.failed, qPrintable( outcome.message + QLatin1Char( '\n' ) + outcome.details ) );

    // Out-of-range values (1.5, -0.1, NaN) are dropped; 0 and 1 pass.
    QCOMPARE( outcome.progress, ( QList< qreal > { 0.25, 0.0, 1.0 } ) );

    const QVariantMap fromPython = gs->value( QStringLiteral( "fromPython" ) ).toMap();
    // The type is checked apart from the value, since toBool() would also turn the number 1 into
    // true.
    QCOMPARE( fromPython.value( QStringLiteral( "bool" ) ).userType(), int( QMetaType::Bool ) );
    QCOMPARE( fromPython.value( QStringLiteral( "bool" ) ).toBool(), true );
    QCOMPARE( fromPython.value( QStringLiteral( "false" ) ).userType(), int( QMetaType::Bool ) );
    QCOMPARE( fromPython.value( QStringLiteral( "false" ) ).toBool(), false );
    QCOMPARE( fromPython.value( QStringLiteral( "int" ) ).userType(), int( QMetaType::Int ) );
    QCOMPARE( fromPython.value( QStringLiteral( "int" ) ).toInt(), 7 );
    QCOMPARE( fromPython.value( QStringLiteral( "float" ) ).userType(), int( QMetaType::Double ) );
    QCOMPARE( fromPython.value( QStringLiteral( "float" ) ).toDouble(), 2.5 );
    // QVariantMap::value() gives an invalid QVariant for a missing key as well. Only together with
    // contains() does this show that None was stored.
    QVERIFY( fromPython.contains( QStringLiteral( "none" ) ) );
    QVERIFY( !fromPython.value( QStringLiteral( "none" ) ).isValid() );
    // This is 2 to the power of 70, beyond any 64-bit integer. Such a number arrives as its
    // decimal text instead of being cut off.
    QCOMPARE( fromPython.value( QStringLiteral( "huge" ) ), QVariant( QStringLiteral( "1180591620717411303424" ) ) );
    QCOMPARE( fromPython.value( QStringLiteral( "text" ) ).toString(), QStringLiteral( u"Ünïcødé 😀" ) );
    // A tuple arrives as a list, because QVariant has no separate type for it.
    QCOMPARE( fromPython.value( QStringLiteral( "tuple" ) ), QVariant( QVariantList { 1, QStringLiteral( "two" ) } ) );
    QCOMPARE( fromPython.value( QStringLiteral( "nested" ) ),
              QVariant( QVariantMap { { QStringLiteral( "list" ),
                                        QVariantList { true, QVariantMap { { QStringLiteral( "deep" ), 1 } } } } } ) );
    // An object without a matching QVariant type is stored as the text that Python gives for it.
    QCOMPARE( fromPython.value( QStringLiteral( "object" ) ).toString(), QStringLiteral( "<class 'object'>" ) );

    const QVariantMap roundTrip = gs->value( QStringLiteral( "roundTrip" ) ).toMap();
    // Compares the whole map at once. The two checks after it look at the types, since comparing
    // QVariants can convert between them.
    QCOMPARE( roundTrip, fromCpp );
    QCOMPARE( roundTrip.value( QStringLiteral( "flag" ) ).userType(), int( QMetaType::Bool ) );
    QCOMPARE( roundTrip.value( QStringLiteral( "zero" ) ).userType(), int( QMetaType::Int ) );

    // obscure() undoes itself when applied twice, so no second function is needed to get the text
    // back.
    QCOMPARE( SelvaneUtils::obscure( gs->value( QStringLiteral( "scrambled" ) ).toString() ), s_secret );
    QVERIFY( !gs->contains( QStringLiteral( "toRemove" ) ) );

    const QList< QStringList > mounts = target.fakeCalls( QStringLiteral( "mount" ) );
    // Exactly one call, although the script also tries an empty device: that attempt ends with the
    // warning announced above and never reaches the mount program.
    QCOMPARE( mounts.count(), 1 );
    QCOMPARE( mounts.first(),
              ( QStringList { QStringLiteral( "/dev/fake-device" ),
                              mountPoint,
                              QStringLiteral( "-t" ),
                              QStringLiteral( "ext4" ),
                              QStringLiteral( "-o" ),
                              QStringLiteral( "ro" ) } ) );
}

void
tst_PythonJob::testFailures_data()
{
    QTest::addColumn< QString >( "script" );
    QTest::addColumn< QString >( "message" );
    // Parts that must each occur somewhere in the details, so paths and the rest of a traceback
    // need not be spelled out. An empty list is stricter: it demands empty details.
    QTest::addColumn< QStringList >( "details" );

    // The script cannot even be compiled, yet the details still name the file and the line and
    // quote the source.
    QTest::newRow( "syntax error" )
        << "syntaxerror.py"
        << "Python error in job Run script failures/syntaxerror.py: SyntaxError: invalid syntax"
        << QStringList { QStringLiteral( "syntaxerror.py\", line 6" ), QStringLiteral( "def run(:" ) };
    QTest::newRow( "exception" ) << "raises.py"
                                 << "Python error in job Run script failures/raises.py: ValueError: broken on purpose"
                                 << QStringList { QStringLiteral( "Traceback (most recent call last)" ),
                                                  QStringLiteral( "in helper" ),
                                                  QStringLiteral( "ValueError: broken on purpose" ) };
    // Raised while the script's top level runs, before run() could be called. It is reported in
    // the same form as an exception from run().
    QTest::newRow( "exception at import" ) << "raisesatimport.py"
                                           << "Python error in job Run script failures/raisesatimport.py: "
                                              "RuntimeError: at import time"
                                           << QStringList { QStringLiteral( "raisesatimport.py\", line 4" ) };
    QTest::newRow( "no run()" ) << "norun.py"
                                << "Bad main script file"
                                << QStringList { QStringLiteral( "norun.py" ),
                                                 QStringLiteral( "has no function run()" ) };
    // A name "run" that exists but cannot be called is treated like a missing function, with the
    // same text as in the row above.
    QTest::newRow( "run not callable" ) << "runnotcallable.py"
                                        << "Bad main script file"
                                        << QStringList { QStringLiteral( "has no function run()" ) };
    QTest::newRow( "missing script" ) << "missing.py"
                                      << "Bad main script file"
                                      << QStringList { QStringLiteral( "missing.py" ),
                                                       QStringLiteral( "is not readable" ) };
    // A failure that the script returns is passed on in its own words, without the "Python error
    // in job" prefix that exceptions get.
    QTest::newRow( "failure returned" ) << "returnsfailure.py"
                                        << "Custom failure" << QStringList { QStringLiteral( "custom details" ) };
    QTest::newRow( "message returned" ) << "returnsmessage.py"
                                        << "Only a message" << QStringList {};
    // SystemExit must not end the whole process. It is caught like any other exception and makes
    // the job fail.
    QTest::newRow( "sys.exit()" ) << "systemexit.py"
                                  << "Python error in job Run script failures/systemexit.py: SystemExit: 3"
                                  << QStringList { QStringLiteral( "Traceback" ) };
    // The exception's name carries its module here, while built-in ones such as ValueError appear
    // without it. The command's arguments are joined with blanks in the text.
    QTest::newRow( "uncaught failed command" )
        << "uncaughtcheck.py"
        << "Python error in job Run script failures/uncaughtcheck.py: subprocess.CalledProcessError: Command "
           "'/bin/sh -c echo oops; exit 4' returned non-zero exit status 4."
        << QStringList { QStringLiteral( "uncaughtcheck.py\", line 8, in run" ) };
}

void
tst_PythonJob::testFailures()
{
    QFETCH( QString, script );
    QFETCH( QString, message );
    QFETCH( QStringList, details );

    JobQueue queue;
    // Commands run on the host: only the harmless one of uncaughtcheck.py.
    SelvaneUtils::System system( false );
    job_ptr job( new PythonJob( script, s_fixtures + QStringLiteral( "/failures" ), QVariantMap() ) );
    const Outcome outcome = runThroughQueue( queue, job );
    // The queue emits finished after a failed job too, so this only rules out a timeout.
    QVERIFY( outcome.finished );
    QVERIFY( outcome.failed );
    QCOMPARE( outcome.message, message );
    for ( const QString& part : details )
    {
        QVERIFY2( outcome.details.contains( part ), qPrintable( outcome.details ) );
    }
    // Without this, the loop above would accept any details for a row that lists no parts.
    if ( details.isEmpty() )
    {
        QCOMPARE( outcome.details, QString() );
    }
}

void
tst_PythonJob::testBadWorkingPath()
{
    // exec() is called directly, without a queue. The failure must concern the directory and not
    // the script, which would give "Bad main script file".
    PythonJob job( QStringLiteral( "main.py" ), QStringLiteral( "/nonexistent/selvane-module" ), QVariantMap() );
    const JobResult result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "Bad working directory path" ) );
    QVERIFY( result.details().contains( QStringLiteral( "/nonexistent/selvane-module" ) ) );
}

void
tst_PythonJob::testRunsAgainOnAnyThread()
{
    JobQueue queue;
    // The script derives "languages" from this entry: LANG set to "C" gives a list with the one
    // element "C".
    queue.globalStorage()->insert( QStringLiteral( "localeConf" ),
                                   QVariantMap { { QStringLiteral( "LANG" ), QStringLiteral( "C" ) } } );
    job_ptr job(
        new PythonJob( QStringLiteral( "main.py" ), s_fixtures + QStringLiteral( "/helpers" ), QVariantMap() ) );

    // First on the queue's worker thread ...
    const Outcome outcome = runThroughQueue( queue, job );
    QVERIFY( outcome.finished );
    QVERIFY2( !outcome.failed, qPrintable( outcome.message + QLatin1Char( '\n' ) + outcome.details ) );
    // Exactly one report is expected, from the run in the queue. The second run is no longer
    // connected to this Outcome.
    QCOMPARE( outcome.progress, QList< qreal > { 0.5 } );
    QCOMPARE( queue.globalStorage()->value( QStringLiteral( "languages" ) ).toStringList(),
              QStringList { QStringLiteral( "C" ) } );

    // ... then the same job again on this thread: the interpreter is shared,
    // the script starts afresh.
    queue.globalStorage()->remove( QStringLiteral( "languages" ) );
    // Runs on the main thread, outside the queue's control; the queue is still alive, so the
    // script finds the same global storage.
    const JobResult again = job->exec();
    QVERIFY2( again, qPrintable( again.message() + QLatin1Char( '\n' ) + again.details() ) );
    // The key was removed before this run, so finding it again proves that the script's code was
    // executed anew and not just remembered.
    QCOMPARE( queue.globalStorage()->value( QStringLiteral( "languages" ) ).toStringList(),
              QStringList { QStringLiteral( "C" ) } );
}

void
tst_PythonJob::testWithoutQueue()
{
    // Holds because the queues of the earlier tests were local and are destroyed by now. With one
    // alive, the script would write to that queue's store.
    QVERIFY( !JobQueue::instance() );
    PythonJob job( QStringLiteral( "main.py" ), s_fixtures + QStringLiteral( "/helpers" ), QVariantMap() );
    const JobResult result = job.exec();
    QVERIFY2( result, qPrintable( result.message() + QLatin1Char( '\n' ) + result.details() ) );

    // The script wrote into the fallback store, which has no "localeConf".
    GlobalStorage* fallback = SelvanePython::GlobalStoragePythonWrapper::globalStorageInstance();
    // The wrapper created for the script has set up this store, as there was no queue to supply
    // one.
    QVERIFY( fallback );
    QVERIFY( fallback->contains( QStringLiteral( "languages" ) ) );
    // With no "localeConf" to read, the result is an empty list, which is still stored and is not
    // the same as a missing key.
    QCOMPARE( fallback->value( QStringLiteral( "languages" ) ), QVariant( QVariantList() ) );
    QVERIFY( fallback->contains( QStringLiteral( "gettextPath" ) ) );
    // The script stored None: the key exists, but its value is an invalid QVariant.
    QVERIFY( !fallback->value( QStringLiteral( "gettextPath" ) ).isValid() );
}

void
tst_PythonJob::testHelpersStayWithTheirModule()
{
    // Both modules import a helper module "shared" and a package "sharedpkg"
    // from their own directories; each run must get its own.
    JobQueue queue;
    GlobalStorage* gs = queue.globalStorage();
    // "first" comes twice. The second pass fails if helpers of "first" are still loaded, the third
    // if those of "second" are.
    for ( const QString& module : { QStringLiteral( "first" ), QStringLiteral( "second" ), QStringLiteral( "first" ) } )
    {
        PythonJob job(
            QStringLiteral( "main.py" ), s_fixtures + QStringLiteral( "/isolation/" ) + module, QVariantMap() );
        const JobResult result = job.exec();
        QVERIFY2( result, qPrintable( result.message() + QLatin1Char( '\n' ) + result.details() ) );
        // The helper module and the package are checked separately, as either could be left over
        // from the module before.
        QCOMPARE( gs->value( QStringLiteral( "helperOf" ) ).toString(), module );
        QCOMPARE( gs->value( QStringLiteral( "packageOf" ) ).toString(), module );
    }

    // What came from elsewhere stays imported.
    SelvanePython::Interpreter::Lock lock;
    // sys.modules is Python's cache of imports: a name found there is reused without searching the
    // directories again. A leftover "shared" would therefore be handed to the next module that
    // imports that name.
    const boost::python::object modules = boost::python::import( "sys" ).attr( "modules" );
    QVERIFY( PyMapping_HasKeyString( modules.ptr(), "libselvane" ) );
    QVERIFY( !PyMapping_HasKeyString( modules.ptr(), "shared" ) );
    // Python lists submodules under their full dotted names, so removing just the package's own
    // entry would leave this one behind.
    QVERIFY( !PyMapping_HasKeyString( modules.ptr(), "sharedpkg.part" ) );
}

void
tst_PythonJob::testSignalHandlingKept()
{
    // Earlier scripts imported subprocess, which imports signal; that must
    // not have taken SIGINT over.
    QVERIFY( SelvanePython::Interpreter::isRunning() );
    struct sigaction now;
    // With a null pointer for the new action, sigaction() only reports the current one and changes
    // nothing.
    QCOMPARE( sigaction( SIGINT, nullptr, &now ), 0 );
    // initTestCase() installed the default, so any other value means that the handler was replaced
    // after Python started.
    QVERIFY( now.sa_handler == SIG_DFL );
}

QTEST_GUILESS_MAIN( tst_PythonJob )

#include "tst_pythonjob.moc"
