/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "deletepartitionjob.h"

#include "core/kpmhelpers.h"
#include "jobs/operationrun.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/ops/deleteoperation.h>

// Deletes one partition, first in the in-memory table through updatePreview() and then on disk
// through exec(). Both work on the same device and partition objects, which the job only points
// to, so they must outlive it. exec() refuses a device that is not allowed before it builds the
// kpmcore operation.
DeletePartitionJob::DeletePartitionJob( Device* device, Partition* partition )
    : PartitionJob( partition )
    , m_device( device )
{
}

QString
DeletePartitionJob::prettyName() const
{
    return tr( "Delete partition %1." ).arg( m_partition->partitionPath() );
}

QString
DeletePartitionJob::prettyDescription() const
{
    return tr( "Delete partition <strong>%1</strong>." ).arg( m_partition->partitionPath() );
}

QString
DeletePartitionJob::prettyStatusMessage() const
{
    return tr( "Deleting partition %1." ).arg( m_partition->partitionPath() );
}

Selvane::JobResult
DeletePartitionJob::exec()
{
    if ( !KPMHelpers::isDeviceAllowed( m_device->deviceNode() ) )
    {
        return PartitionJobs::refuseDevice( m_device->deviceNode() );
    }
    DeleteOperation op( *m_device, m_partition );
    connect( &op, &Operation::progress, this, &PartitionJob::reportOperationProgress );
    const auto result = PartitionJobs::runOperation(
        op, tr( "The installer failed to delete partition %1." ).arg( m_partition->partitionPath() ) );
    // A finished DeleteOperation deletes its partition; that object belongs to the partition core.
    op.setStatus( Operation::StatusNone );
    // The result was taken before the status was reset, so the reset does not change what the
    // caller sees.
    return result;
}

void
DeletePartitionJob::updatePreview()
{
    // Old free-space entries go first, so that the last call can merge the freed sectors with the
    // gaps beside them into fresh entries.
    m_device->partitionTable()->removeUnallocated();
    m_partition->parent()->remove( m_partition );
    m_device->partitionTable()->updateUnallocated( *m_device );
}
