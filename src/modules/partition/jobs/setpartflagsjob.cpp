/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "setpartflagsjob.h"

#include "core/kpmhelpers.h"
#include "jobs/operationrun.h"

#include "utils/logger.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/fs/filesystem.h>
#include <kpmcore/ops/setpartflagsoperation.h>

namespace
{
qint64
toMiB( qint64 bytes )
{
    return bytes / ( 1024 * 1024 );
}
}  // namespace

SetPartFlagsJob::SetPartFlagsJob( Device* device, Partition* partition, PartitionTable::Flags flags )
    : PartitionJob( partition )
    , m_device( device )
    , m_flags( flags )
{
}

QString
SetPartFlagsJob::prettyName() const
{
    if ( !m_partition->partitionPath().isEmpty() )
    {
        return tr( "Set flags on partition %1." ).arg( m_partition->partitionPath() );
    }
    const QString fsName = m_partition->fileSystem().name();
    if ( !fsName.isEmpty() )
    {
        return tr( "Set flags on %1MiB %2 partition." ).arg( toMiB( m_partition->capacity() ) ).arg( fsName );
    }
    return tr( "Set flags on new partition." );
}

QString
SetPartFlagsJob::prettyDescription() const
{
    const QString flags = PartitionTable::flagNames( m_flags ).join( QStringLiteral( ", " ) );
    const QString path = m_partition->partitionPath();
    const QString fsName = m_partition->fileSystem().name();
    const qint64 mib = toMiB( m_partition->capacity() );
    if ( m_flags == PartitionTable::Flags() || flags.isEmpty() )
    {
        if ( !path.isEmpty() )
        {
            return tr( "Clear flags on partition <strong>%1</strong>." ).arg( path );
        }
        if ( !fsName.isEmpty() )
        {
            return tr( "Clear flags on %1MiB <strong>%2</strong> partition." ).arg( mib ).arg( fsName );
        }
        return tr( "Clear flags on new partition." );
    }
    if ( !path.isEmpty() )
    {
        return tr( "Flag partition <strong>%1</strong> as <strong>%2</strong>." ).arg( path, flags );
    }
    if ( !fsName.isEmpty() )
    {
        return tr( "Flag %1MiB <strong>%2</strong> partition as <strong>%3</strong>." ).arg( mib ).arg( fsName, flags );
    }
    return tr( "Flag new partition as <strong>%1</strong>." ).arg( flags );
}

QString
SetPartFlagsJob::prettyStatusMessage() const
{
    const QString flags = PartitionTable::flagNames( m_flags ).join( QStringLiteral( ", " ) );
    const QString path = m_partition->partitionPath();
    const QString fsName = m_partition->fileSystem().name();
    const qint64 mib = toMiB( m_partition->capacity() );
    if ( m_flags == PartitionTable::Flags() || flags.isEmpty() )
    {
        if ( !path.isEmpty() )
        {
            return tr( "Clearing flags on partition <strong>%1</strong>." ).arg( path );
        }
        if ( !fsName.isEmpty() )
        {
            return tr( "Clearing flags on %1MiB <strong>%2</strong> partition." ).arg( mib ).arg( fsName );
        }
        return tr( "Clearing flags on new partition." );
    }
    if ( !path.isEmpty() )
    {
        return tr( "Setting flags <strong>%2</strong> on partition <strong>%1</strong>." ).arg( path, flags );
    }
    if ( !fsName.isEmpty() )
    {
        return tr( "Setting flags <strong>%3</strong> on %1MiB <strong>%2</strong> partition." )
            .arg( mib )
            .arg( fsName, flags );
    }
    return tr( "Setting flags <strong>%1</strong> on new partition." ).arg( flags );
}

Selvane::JobResult
SetPartFlagsJob::exec()
{
    if ( !KPMHelpers::isDeviceAllowed( m_device->deviceNode() ) )
    {
        return PartitionJobs::refuseDevice( m_device->deviceNode() );
    }
    cDebug() << "Setting flags on" << m_device->deviceNode() << "partition" << m_partition->deviceNode() << "to"
             << PartitionTable::flagNames( m_flags );
    SetPartFlagsOperation op( *m_device, *m_partition, m_flags );
    connect( &op, &Operation::progress, this, &PartitionJob::iprogress );
    return PartitionJobs::runOperation(
        op, tr( "The installer failed to set flags on partition %1." ).arg( m_partition->partitionPath() ) );
}
