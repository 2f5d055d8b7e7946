/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionjob.h"

#include <QtGlobal>

// Stores the partition for derived jobs and translates an operation's percentage into the job's
// progress signal.
PartitionJob::PartitionJob( Partition* partition )
    : Selvane::Job( nullptr )
    , m_partition( partition )
{
}

void
PartitionJob::reportOperationProgress( int percent )
{
    // Dividing by 100.0 keeps the fraction: 42 gives 0.42, and 150 is first cut to 100.
    Q_EMIT progress( qBound( 0, percent, 100 ) / 100.0 );
}
