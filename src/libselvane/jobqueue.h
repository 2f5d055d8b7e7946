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
};

}  // namespace Selvane

#endif
