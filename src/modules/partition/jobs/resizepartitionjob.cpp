/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "resizepartitionjob.h"

#include "core/kpmhelpers.h"
#include "jobs/operationrun.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/ops/resizeoperation.h>

namespace
{
// Moves or resizes a partition, first in the in-memory table and later on disk. The constructor
// saves the partition's present sectors as the old geometry, so it must run before updatePreview()
// overwrites them. exec() checks the device and the new range, puts the old sectors back and lets
// kpmcore carry out the change. The sizes in the texts come from the saved sectors, so they read
// the same before and after the preview.
qint64
sectorsToMiB( qint64 sectors, qint64 sectorSize )
{
    // Rounds down to whole MiB: 2048 sectors of 512 bytes give 1, and 4095 give 1 as well.
    return sectors * sectorSize / ( 1024 * 1024 );
}
}  // namespace

ResizePartitionJob::ResizePartitionJob( Device* device, Partition* partition, qint64 firstSector, qint64 lastSector )
    : PartitionJob( partition )
    , m_device( device )
    , m_oldFirstSector( partition->firstSector() )
    , m_oldLastSector( partition->lastSector() )
    , m_newFirstSector( firstSector )
    , m_newLastSector( lastSector )
{
}

QString
ResizePartitionJob::prettyName() const
{
    return tr( "Resize partition %1." ).arg( m_partition->partitionPath() );
}

QString
ResizePartitionJob::prettyDescription() const
{
    const qint64 sectorSize = m_partition->sectorSize();
    // Sector ranges include both ends, hence the + 1: 2048 to 4095 is 2048 sectors, or 1 MiB at
    // 512 bytes each.
    return tr( "Resize <strong>%2MiB</strong> partition <strong>%1</strong> to <strong>%3MiB</strong>." )
        .arg( m_partition->partitionPath() )
        .arg( sectorsToMiB( m_oldLastSector - m_oldFirstSector + 1, sectorSize ) )
        .arg( sectorsToMiB( m_newLastSector - m_newFirstSector + 1, sectorSize ) );
}

QString
ResizePartitionJob::prettyStatusMessage() const
{
    const qint64 sectorSize = m_partition->sectorSize();
    return tr( "Resizing %2MiB partition %1 to %3MiB." )
        .arg( m_partition->partitionPath() )
        .arg( sectorsToMiB( m_oldLastSector - m_oldFirstSector + 1, sectorSize ) )
        .arg( sectorsToMiB( m_newLastSector - m_newFirstSector + 1, sectorSize ) );
}

Selvane::JobResult
ResizePartitionJob::exec()
{
    if ( !KPMHelpers::isDeviceAllowed( m_device->deviceNode() ) )
    {
        return PartitionJobs::refuseDevice( m_device->deviceNode() );
    }
    const QString failure = tr( "The installer failed to resize partition %1 on disk '%2'." )
                                .arg( m_partition->partitionPath(), m_device->name() );
    QString why;
    if ( !PartitionJobs::isInsideUsableSectors( m_partition, m_newFirstSector, m_newLastSector, &why ) )
    {
        return Selvane::JobResult::error( failure, why );
    }

    // The preview left the partition at its new geometry; the operation must start from the old one.
    m_partition->setFirstSector( m_oldFirstSector );
    m_partition->setLastSector( m_oldLastSector );
    ResizeOperation op( *m_device, *m_partition, m_newFirstSector, m_newLastSector );
    // Connected before the run, because runOperation() blocks until the operation is over.
    connect( &op, &Operation::progress, this, &PartitionJob::reportOperationProgress );
    return PartitionJobs::runOperation( op, failure );
}

void
ResizePartitionJob::updatePreview()
{
    // The unallocated entries describe the old layout, so they go first and are rebuilt from the
    // new one at the end.
    m_device->partitionTable()->removeUnallocated();
    // Taken out before its sectors change and inserted again afterwards, so that the parent places
    // it by its new position.
    m_partition->parent()->remove( m_partition );
    m_partition->setFirstSector( m_newFirstSector );
    m_partition->setLastSector( m_newLastSector );
    m_partition->parent()->insert( m_partition );
    m_device->partitionTable()->updateUnallocated( *m_device );
}
