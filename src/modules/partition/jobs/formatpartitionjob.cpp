/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "formatpartitionjob.h"

#include "core/kpmhelpers.h"
#include "jobs/operationrun.h"

#include "utils/units.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/fs/filesystem.h>
#include <kpmcore/ops/createfilesystemoperation.h>

// Writes a new file system onto a partition by way of kpmcore. The file system object already
// attached to the partition decides the type, so it has to be set before exec() runs. exec() first
// asks whether the device may be changed, then hands a single operation to the shared runner.
// Device and partition are held as plain pointers and read again for each text, so both must
// outlive the job.
FormatPartitionJob::FormatPartitionJob( Device* device, Partition* partition )
    : PartitionJob( partition )
    , m_device( device )
{
}

QString
FormatPartitionJob::prettyName() const
{
    return tr( "Format partition %1 (file system: %2, size: %3 MiB) on %4." )
        .arg( m_partition->partitionPath() )
        .arg( m_partition->fileSystem().name() )
        .arg( SelvaneUtils::BytesToMiB( m_partition->capacity() ) )
        .arg( m_device->name() );
}

QString
FormatPartitionJob::prettyDescription() const
{
    // Placeholders are numbered by argument, so %3, the size, can come first in the sentence.
    return tr( "Format <strong>%3MiB</strong> partition <strong>%1</strong> with file system <strong>%2</strong>." )
        .arg( m_partition->partitionPath() )
        .arg( m_partition->fileSystem().name() )
        .arg( SelvaneUtils::BytesToMiB( m_partition->capacity() ) );
}

QString
FormatPartitionJob::prettyStatusMessage() const
{
    return tr( "Formatting partition %1 with file system %2." )
        .arg( m_partition->partitionPath() )
        .arg( m_partition->fileSystem().name() );
}

Selvane::JobResult
FormatPartitionJob::exec()
{
    if ( !KPMHelpers::isDeviceAllowed( m_device->deviceNode() ) )
    {
        return PartitionJobs::refuseDevice( m_device->deviceNode() );
    }
    // Can live on the stack, as runOperation() returns only after execute() has finished.
    CreateFileSystemOperation op( *m_device, *m_partition, m_partition->fileSystem().type() );
    return PartitionJobs::runOperation( op,
                                        tr( "The installer failed to format partition %1 on disk '%2'." )
                                            .arg( m_partition->partitionPath(), m_device->name() ) );
}
