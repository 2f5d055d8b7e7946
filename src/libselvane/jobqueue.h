/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_JOBQUEUE_H
#define SELVANE_JOBQUEUE_H

#include "job.h"
#include "selvaneexport.h"

#include <QObject>

#include <atomic>

namespace Selvane
{

class GlobalStorage;
class JobThread;

/** @brief The run's one queue of jobs, and the owner of its global storage.
 *
 * Jobs run on a worker thread in the order they were enqueued. start()
 * returns at once; the outcome arrives through progress(), failed() and
 * finished(). After a failure only jobs marked as emergency jobs still run;
 * failed() is emitted once they are done, and finished() always follows.
 *
 * cancel() stops a run as a failure would: no later job starts except the
 * emergency jobs, and the command that the running job has started through
 * SelvaneUtils::System is ended (its whole process group). failed() is not
 * emitted for a cancelled run; finished() is.
 */
class SELVANE_EXPORT JobQueue : public QObject
{
    Q_OBJECT
public:
    explicit JobQueue( QObject* parent = nullptr );
    ~JobQueue() override;

    /// @brief The queue, or nullptr when none exists.
    static JobQueue* instance();

    GlobalStorage* globalStorage() const;

    void enqueue( const job_ptr& job );
    void enqueue( const JobList& jobs );

    /// @brief Runs the queued jobs on the worker thread; returns at once.
    void start();
    bool isRunning() const;

    /// @brief Jobs enqueued and not yet started (mainly for tests and the debug window).
    int queuedJobCount() const;

    /** @brief Stops the run: see the class description. Returns at once.
     *
     * Also emits progress() with a text saying that the installation stops.
     */
    void cancel();
    /// @brief Whether cancel() was called for the current (or last) run.
    bool isCancelled() const;

    /** @brief Whether the command being run on the calling thread should end now.
     *
     * True only on the queue's worker thread, after cancel(), while the job
     * that was running at the time still runs. The process runner polls it.
     */
    static bool isStopRequested();

Q_SIGNALS:
    /// @brief @p percent is the fraction (0..1) of the whole queue done.
    void progress( qreal percent, const QString& message );
    void failed( const QString& message, const QString& details );
    void finished();

private:
    friend class JobThread;

    static JobQueue* s_instance;
    GlobalStorage* m_storage;
    JobThread* m_thread;
    JobList m_queue;
    std::atomic< bool > m_running { false };
    std::atomic< bool > m_cancelled { false };
    std::atomic< bool > m_stopCurrent { false };
    std::atomic< qreal > m_lastPercent { 0.0 };
};

}  // namespace Selvane

#endif
