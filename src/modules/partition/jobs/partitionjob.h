/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_JOBS_PARTITIONJOB_H
#define SELVANE_PARTITION_JOBS_PARTITIONJOB_H

#include "job.h"
#include "selvanepartitionexport.h"

class Partition;

/** @brief Base of the jobs that act on one kpmcore partition.
 *
 * The partition belongs to the partition core, which keeps it alive until
 * the job queue has run.
 */
class SELVANEPARTITION_EXPORT PartitionJob : public Selvane::Job
{
    Q_OBJECT
public:
    explicit PartitionJob( Partition* partition );

    Partition* partition() const { return m_partition; }

public Q_SLOTS:
    /// @brief Passes on a kpmcore operation's progress, in percent, as the job's fraction (clamped to 0..1).
    void reportOperationProgress( int percent );

protected:
    Partition* m_partition;
};

#endif
