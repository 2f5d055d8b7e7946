/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "jobqueue.h"

#include "globalstorage.h"
#include "utils/logger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>

#include <atomic>

#include <cmath>

namespace Selvane
{

// Runs a list of jobs one after another on a worker thread and reports progress and outcome
// through the queue's signals. start() moves the queued jobs into the JobThread, whose run() takes
// them and works through them in order. After a failure or a cancel, only emergency jobs still
// run. The two classes share the queue's running, cancel and stop flags, which cancel() sets from
// outside while run() reads them between jobs. Signals raised by run() are emitted on the worker
// thread.
class JobThread : public QThread
{
public:
    explicit JobThread( JobQueue* queue )
        : QThread( queue )
        , m_queue( queue )
    {
    }

    void setJobs( JobList&& jobs )
    {
        QMutexLocker lock( &m_mutex );
        m_jobs = std::move( jobs );
    }

protected:
    void run() override;

private:
    void reportProgress( int index, int count, qreal jobFraction, const QString& message );

    JobQueue* m_queue;
    QMutex m_mutex;
    JobList m_jobs;
};

void
JobThread::reportProgress( int index, int count, qreal jobFraction, const QString& message )
{
    // NaN compares false with everything, so qBound() cannot be relied on to clamp it.
    if ( std::isnan( jobFraction ) )
    {
        jobFraction = 0.0;
    }
    jobFraction = qBound( 0.0, jobFraction, 1.0 );
    // Each job has an equal share of the whole: half of the second of four jobs gives ( 1 + 0.5 )
    // / 4 = 0.375. With no jobs the whole is 1.
    const qreal whole = qBound( 0.0, count > 0 ? ( index + jobFraction ) / count : 1.0, 1.0 );
    // Remembered so that cancel() can show its message without moving the progress.
    m_queue->m_lastPercent = whole;
    Q_EMIT m_queue->progress( whole, message );
}

void
JobThread::run()
{
    JobList jobs;
    {
        // The local list keeps the jobs alive for the whole run, and the lock is not held while
        // they execute.
        QMutexLocker lock( &m_mutex );
        jobs = m_jobs;
        m_jobs.clear();
    }

    const int count = jobs.count();
    bool anyFailed = false;
    QString failureMessage;
    QString failureDetails;

    for ( int index = 0; index < count; ++index )
    {
        const job_ptr& job = jobs.at( index );
        // Read once per job, so that the skip decision and the log texts agree even if a cancel
        // arrives meanwhile.
        const bool cancelled = m_queue->m_cancelled;
        if ( ( anyFailed || cancelled ) && !job->isEmergency() )
        {
            cDebug() << "Skipping non-emergency job" << job->prettyName() << ( cancelled ? "after the cancel" : "" );
            continue;
        }
        // A cancel stops the job that runs when it comes, not the emergency jobs after it.
        m_queue->m_stopCurrent = false;

        const QString status = job->prettyStatusMessage();
        cDebug() << "Starting" << ( anyFailed || cancelled ? "EMERGENCY JOB" : "job" ) << job->prettyName() << '('
                 << ( index + 1 ) << '/' << count << ')';
        reportProgress( index, count, 0.0, status );

        // The direct connection runs the lambda at once in the emitting thread; a queued one would
        // wait for the event loop of the job's thread and could report late.
        auto connection = QObject::connect(
            job.data(),
            &Job::progress,
            job.data(),
            [ this, index, count, status ]( qreal fraction ) { reportProgress( index, count, fraction, status ); },
            Qt::DirectConnection );
        QElapsedTimer clock;
        clock.start();
        const JobResult result = job->exec();
        // The lambda refers to this thread object, and a job may outlive it through another shared
        // pointer.
        QObject::disconnect( connection );
        // The time of each job, so that a slow installation can be traced to the job that made it slow.
        cDebug() << Logger::SubEntry << "Job" << job->prettyName() << "took" << clock.elapsed() << "ms";

        // Tested before the ordinary failure case: a job that fails because it was stopped must
        // not set anyFailed, or a cancelled run would end with failed().
        if ( !result && !anyFailed && m_queue->m_cancelled )
        {
            cWarning() << "Job" << job->prettyName() << "ended after the cancel:" << result.message();
            if ( !result.details().isEmpty() )
            {
                cDebug() << Logger::SubEntry << result.details();
            }
        }
        else if ( !result && !anyFailed )
        {
            // Only the first failure is kept for failed(); later ones come from emergency jobs and
            // are just logged.
            anyFailed = true;
            failureMessage = result.message();
            failureDetails = result.details();
            cError() << "Job" << job->prettyName() << "failed:" << failureMessage;
            if ( !failureDetails.isEmpty() )
            {
                cDebug() << Logger::SubEntry << failureDetails;
            }
        }
        else if ( !result )
        {
            cWarning() << "Emergency job" << job->prettyName() << "failed too:" << result.message();
        }
        else
        {
            reportProgress( index, count, 1.0, status );
        }
    }

    m_queue->m_stopCurrent = false;
    if ( anyFailed )
    {
        // Emitted after the remaining emergency jobs have run, and before finished(). A failure
        // that came before a cancel is still reported.
        Q_EMIT m_queue->failed( failureMessage, failureDetails );
    }
    else if ( m_queue->m_cancelled )
    {
        cDebug() << "The job queue stopped after the cancel.";
    }
    else
    {
        // An index equal to count gives exactly 1, also for an empty run.
        reportProgress( count, count, 0.0, QString() );
    }
    // Cleared before the signal, so that a receiver of finished() sees isRunning() as false and
    // can start the next run.
    m_queue->m_running = false;
    Q_EMIT m_queue->finished();
}

JobQueue* JobQueue::s_instance = nullptr;

// The thread is a child of the queue, but the storage has no parent and is deleted in the
// destructor.
JobQueue::JobQueue( QObject* parent )
    : QObject( parent )
    , m_storage( new GlobalStorage() )
    , m_thread( new JobThread( this ) )
{
    if ( s_instance )
    {
        cWarning() << "A second job queue was created; the first one stays in use.";
    }
    else
    {
        s_instance = this;
    }
}

JobQueue::~JobQueue()
{
    if ( m_thread->isRunning() )
    {
        // A job cannot be interrupted safely; waiting is the only way not to
        // leave it running against freed objects.
        cWarning() << "Job queue destroyed while jobs run; waiting for the current job.";
        m_thread->wait();
    }
    if ( s_instance == this )
    {
        s_instance = nullptr;
    }
    // Freed only after the wait above, since a running job may still use the storage.
    delete m_storage;
}

JobQueue*
JobQueue::instance()
{
    return s_instance;
}

GlobalStorage*
JobQueue::globalStorage() const
{
    return m_storage;
}

void
JobQueue::enqueue( const job_ptr& job )
{
    if ( job )
    {
        // Null pointers are dropped here because run() dereferences each job unchecked.
        m_queue.append( job );
    }
}

void
JobQueue::enqueue( const JobList& jobs )
{
    for ( const auto& job : jobs )
    {
        enqueue( job );
    }
}

void
JobQueue::start()
{
    if ( m_running )
    {
        cWarning() << "The job queue is already running.";
        return;
    }
    // The previous run has emitted finished() and is only leaving its thread.
    m_thread->wait();
    // The flags are set before the thread starts, so run() never sees a cancel left from the
    // previous run.
    m_running = true;
    m_cancelled = false;
    m_stopCurrent = false;
    m_thread->setJobs( std::move( m_queue ) );
    // A moved-from list has no guaranteed content; this makes the queue empty for jobs enqueued
    // during the run.
    m_queue = JobList();
    m_thread->start();
}

bool
JobQueue::isRunning() const
{
    return m_running;
}

int
JobQueue::queuedJobCount() const
{
    return m_queue.count();
}

void
JobQueue::cancel()
{
    // A cancel without a run, or a repeated one, has no effect.
    if ( !m_running || m_cancelled )
    {
        return;
    }
    cWarning() << "The installation is cancelled by the user; only emergency jobs run from now on.";
    m_cancelled = true;
    m_stopCurrent = true;
    Q_EMIT progress( m_lastPercent, QCoreApplication::translate( "JobQueue", "Stopping the installation…" ) );
}

bool
JobQueue::isCancelled() const
{
    return m_cancelled;
}

bool
JobQueue::isStopRequested()
{
    const JobQueue* queue = s_instance;
    // The thread check makes this true only for code on the worker thread, so the same helper
    // called from elsewhere is not stopped.
    return queue && queue->m_stopCurrent && QThread::currentThread() == queue->m_thread;
}

}  // namespace Selvane
