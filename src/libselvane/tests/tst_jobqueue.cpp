/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "globalstorage.h"
#include "job.h"
#include "jobqueue.h"

#include <QMutex>
#include <QSignalSpy>
#include <QStringList>
#include <QTest>
#include <QThread>

using namespace Selvane;

namespace
{
/// Records its name into a shared list when it runs, and fails on request.
class RecordingJob : public Job
{
public:
    // The list and the mutex are borrowed, not owned, so both must stay alive until the job has
    // run. Jobs of one queue share the same pair, which makes the list a record of the order in
    // which they ran.
    RecordingJob( const QString& name, QStringList* log, QMutex* mutex, bool fail = false )
        : m_name( name )
        , m_log( log )
        , m_mutex( mutex )
        , m_fail( fail )
    {
    }

    QString prettyName() const override { return m_name; }
    QString prettyStatusMessage() const override { return QStringLiteral( "Running " ) + m_name; }

    JobResult exec() override
    {
        {
            // The lock guards the list because exec() runs outside the thread that called start().
            // The inner scope drops it before progress() is emitted, so no slot is called with the
            // mutex held.
            QMutexLocker lock( m_mutex );
            m_log->append( m_name );
        }
        Q_EMIT progress( 0.5 );
        Q_EMIT progress( 7.0 );  // out of range: must be clamped by the queue
        if ( m_fail )
        {
            // The name is logged before this point, so a failing job still counts as run.
            // testRun() relies on both texts: job "b" must surface as "b failed" with details
            // starting "details of ".
            return JobResult::error( m_name + QStringLiteral( " failed" ), QStringLiteral( "details of " ) + m_name );
        }
        return JobResult::ok();
    }

private:
    QString m_name;
    QStringList* m_log;
    QMutex* m_mutex;
    bool m_fail;
};

/// Blocks until released, to show that start() does not wait.
class BlockingJob : public Job
{
public:
    QString prettyName() const override { return QStringLiteral( "blocking" ); }
    // Polls in 5 ms naps until m_release is non-zero. If nobody sets the flag the job never ends,
    // so a test must release it before waiting for finished().
    JobResult exec() override
    {
        while ( !m_release.loadAcquire() )
        {
            QThread::msleep( 5 );
        }
        return JobResult::ok();
    }
    // Public so that the test can set it from its own thread. The storeRelease() there pairs with
    // the loadAcquire() in exec().
    QAtomicInt m_release { 0 };
};
}  // namespace

// Drives a JobQueue with small jobs of known behaviour and checks what comes out: the run order,
// the signals, the progress values and the state left behind. testRun() is table driven, while the
// other tests each set up one fixed situation.
class tst_JobQueue : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testInstance();
    void testResults();
    void testRun_data();
    void testRun();
    void testStartReturnsAtOnce();
};

void
tst_JobQueue::testInstance()
{
    // Holds only while no queue exists, so the tests keep their queues as locals that are gone
    // when the test returns.
    QVERIFY( !JobQueue::instance() );
    {
        JobQueue q;
        QCOMPARE( JobQueue::instance(), &q );
        QVERIFY( q.globalStorage() );
        // Asking twice must give the same storage, not a fresh one per call.
        QCOMPARE( q.globalStorage(), q.globalStorage() );
    }
    QVERIFY( !JobQueue::instance() );
}

void
tst_JobQueue::testResults()
{
    QVERIFY( bool( JobResult::ok() ) );
    auto e = JobResult::error( QStringLiteral( "m" ), QStringLiteral( "d" ) );
    QVERIFY( !e );
    QCOMPARE( e.message(), QStringLiteral( "m" ) );
    QCOMPARE( e.details(), QStringLiteral( "d" ) );
    auto i = JobResult::internalError( QStringLiteral( "m" ), QStringLiteral( "d" ), 2 );
    QVERIFY( !i );
    QCOMPARE( i.errorCode(), 2 );
    // A code of 0 must not turn a failure into a success.
    QVERIFY( !JobResult::internalError( QStringLiteral( "m" ), QStringLiteral( "d" ), 0 ) );

    auto ok = JobResult::ok();
    ok.setMessage( QStringLiteral( "summary" ) );
    ok.setDetails( QStringLiteral( "a\nb" ) );
    // Message and details are free text on a success as well; setting them must not turn the
    // result into a failure.
    QVERIFY( bool( ok ) );
    QCOMPARE( ok.message(), QStringLiteral( "summary" ) );
}

void
tst_JobQueue::testRun_data()
{
    QTest::addColumn< QString >( "spec" );  // name, '!' suffix fails, '*' prefix is an emergency job
    QTest::addColumn< QStringList >( "expectedRun" );
    QTest::addColumn< QString >( "expectedFailure" );

    QTest::newRow( "all succeed" ) << "a b c"
                                   << QStringList { QStringLiteral( "a" ),
                                                    QStringLiteral( "b" ),
                                                    QStringLiteral( "c" ) }
                                   << QString();
    QTest::newRow( "empty queue" ) << "" << QStringList {} << QString();
    // "b" logs itself and then fails, so it is in the expected list, while "c" and "d" are never
    // started.
    QTest::newRow( "failure stops the rest" )
        << "a b! c d" << QStringList { QStringLiteral( "a" ), QStringLiteral( "b" ) } << QStringLiteral( "b failed" );
    // After "a" fails, the plain jobs "b" and "d" are skipped but the emergency jobs "c" and "e"
    // still run, in queue order.
    QTest::newRow( "emergency runs after failure" )
        << "a! b *c d *e" << QStringList { QStringLiteral( "a" ), QStringLiteral( "c" ), QStringLiteral( "e" ) }
        << QStringLiteral( "a failed" );
    // Three jobs fail here, yet failed() must come once and carry the text of "a".
    QTest::newRow( "emergency failing too keeps first failure" )
        << "a! *b! *c" << QStringList { QStringLiteral( "a" ), QStringLiteral( "b" ), QStringLiteral( "c" ) }
        << QStringLiteral( "a failed" );
    QTest::newRow( "last fails" ) << "a b c!"
                                  << QStringList { QStringLiteral( "a" ), QStringLiteral( "b" ), QStringLiteral( "c" ) }
                                  << QStringLiteral( "c failed" );
}

void
tst_JobQueue::testRun()
{
    QFETCH( QString, spec );
    QFETCH( QStringList, expectedRun );
    QFETCH( QString, expectedFailure );

    JobQueue q;
    QStringList log;
    QMutex mutex;
    // SkipEmptyParts turns an empty spec into no jobs at all; without it the split would give one
    // job with an empty name.
    const QStringList names = spec.split( QLatin1Char( ' ' ), Qt::SkipEmptyParts );
    for ( QString n : names )
    {
        const bool emergency = n.startsWith( QLatin1Char( '*' ) );
        const bool fail = n.endsWith( QLatin1Char( '!' ) );
        // The marks are read before they are stripped. The loop variable is a copy, so names keeps
        // its entries.
        n.remove( QLatin1Char( '*' ) ).remove( QLatin1Char( '!' ) );
        job_ptr j( new RecordingJob( n, &log, &mutex, fail ) );
        j->setEmergency( emergency );
        q.enqueue( j );
    }

    // The spies and the handlers below are attached before start(), so that not even the first
    // signal is missed.
    QSignalSpy progress( &q, &JobQueue::progress );
    QSignalSpy failed( &q, &JobQueue::failed );
    QSignalSpy finished( &q, &JobQueue::finished );
    // Each spy sees one signal only. This shared list shows their relative order: failed() has to
    // come before finished().
    QStringList order;
    connect( &q, &JobQueue::failed, this, [ & ] { order << QStringLiteral( "failed" ); } );
    connect( &q, &JobQueue::finished, this, [ & ] { order << QStringLiteral( "finished" ); } );

    q.start();
    // Spins the event loop until finished() has arrived or the wait times out. No job appends
    // after that, so the log is then read without the mutex.
    QTRY_COMPARE( finished.count(), 1 );
    QCOMPARE( log, expectedRun );

    if ( expectedFailure.isEmpty() )
    {
        QCOMPARE( failed.count(), 0 );
        QCOMPARE( order, QStringList { QStringLiteral( "finished" ) } );
    }
    else
    {
        QCOMPARE( failed.count(), 1 );
        QCOMPARE( failed.first().at( 0 ).toString(), expectedFailure );
        QVERIFY( failed.first().at( 1 ).toString().startsWith( QStringLiteral( "details of " ) ) );
        QCOMPARE( order, ( QStringList { QStringLiteral( "failed" ), QStringLiteral( "finished" ) } ) );
    }

    // Progress is a fraction of the whole queue, never decreasing, within 0..1.
    qreal last = -1;
    // Starting from -1 lets a first value of 0 pass. RecordingJob also reports 7.0, which would
    // break the upper bound if it came through unchanged.
    for ( const auto& args : progress )
    {
        const qreal p = args.at( 0 ).toReal();
        QVERIFY2( p >= 0.0 && p <= 1.0, qPrintable( QString::number( p ) ) );
        QVERIFY( p >= last );
        last = p;
    }
    // An empty queue has no first job to name and would make the division below one by zero.
    if ( !names.isEmpty() )
    {
        QCOMPARE( progress.first().at( 1 ).toString(), QStringLiteral( "Running " ) + expectedRun.first() );
        // First job half done in a queue of n: 0.5 / n
        QVERIFY( std::any_of( progress.cbegin(),
                              progress.cend(),
                              [ & ]( const QList< QVariant >& a )
                              { return qFuzzyCompare( a.at( 0 ).toReal(), 0.5 / names.count() ); } ) );
    }
    // After a success the last value must be exactly 1. This includes the empty queue: last would
    // still be -1 if no progress had been reported.
    if ( expectedFailure.isEmpty() )
    {
        QCOMPARE( last, 1.0 );
    }
    QCOMPARE( q.queuedJobCount(), 0 );
    QVERIFY( !q.isRunning() );
}

void
tst_JobQueue::testStartReturnsAtOnce()
{
    JobQueue q;
    // The raw pointer stays at hand to release the job after the queue has been given its job_ptr.
    auto* blocking = new BlockingJob;
    q.enqueue( job_ptr( blocking ) );
    QSignalSpy finished( &q, &JobQueue::finished );
    q.start();
    // This cannot race with the end of the job, because m_release is still 0 and exec() cannot
    // return. Releasing the job before these two checks would make them depend on timing.
    QVERIFY( q.isRunning() );
    QCOMPARE( finished.count(), 0 );
    blocking->m_release.storeRelease( 1 );
    QTRY_COMPARE( finished.count(), 1 );

    // A second phase can start right from the finished() handler.
    QStringList log;
    QMutex mutex;
    q.enqueue( job_ptr( new RecordingJob( QStringLiteral( "second" ), &log, &mutex ) ) );
    q.start();
    // The spy keeps counting across both phases, so the second finish brings the count to 2.
    QTRY_COMPARE( finished.count(), 2 );
    QCOMPARE( log, QStringList { QStringLiteral( "second" ) } );
}

QTEST_GUILESS_MAIN( tst_JobQueue )

#include "tst_jobqueue.moc"
