/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "resizevolumegroupjob.h"

#include "core/kpmhelpers.h"
#include "jobs/operationrun.h"

#include <kpmcore/core/lvmdevice.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/ops/resizevolumegroupoperation.h>

namespace
{
// Gives the device nodes in list order, so that "/dev/sda2" and "/dev/sdb1" become "/dev/sda2,
// /dev/sdb1". An empty list gives an empty string.
QString
joinNodes( const QVector< const Partition* >& partitions )
{
    QStringList nodes;
    for ( const Partition* p : partitions )
    {
        nodes << p->deviceNode();
    }
    return nodes.join( QStringLiteral( ", " ) );
}
}  // namespace

// Copies the list but not the partitions: the device and each listed partition must outlive the
// job.
ResizeVolumeGroupJob::ResizeVolumeGroupJob( LvmDevice* device, const QVector< const Partition* >& partitionList )
    : m_device( device )
    , m_partitionList( partitionList )
{
}

QString
ResizeVolumeGroupJob::prettyName() const
{
    // One arg() call fills the three markers in a single pass, so a percent sign in a volume
    // group's name is not taken for a marker.
    return tr( "Resize volume group named %1 from %2 to %3." )
        .arg( m_device->name(), currentPartitions(), targetPartitions() );
}

QString
ResizeVolumeGroupJob::prettyDescription() const
{
    return tr( "Resize volume group named <strong>%1</strong> from <strong>%2</strong> to <strong>%3</strong>." )
        .arg( m_device->name(), currentPartitions(), targetPartitions() );
}

QString
ResizeVolumeGroupJob::prettyStatusMessage() const
{
    return prettyName();
}

Selvane::JobResult
ResizeVolumeGroupJob::exec()
{
    // Checked before the operation is built, so that a refused job changes no volume.
    const QString refused = refusedDevice();
    if ( !refused.isEmpty() )
    {
        return PartitionJobs::refuseDevice( refused );
    }
    ResizeVolumeGroupOperation op( *m_device, m_partitionList );
    return PartitionJobs::runOperation(
        op, tr( "The installer failed to resize a volume group named '%1'." ).arg( m_device->name() ) );
}

QString
ResizeVolumeGroupJob::refusedDevice() const
{
    // Without an allow-list there is no restriction, and even a group with unknown volumes may be
    // resized.
    if ( KPMHelpers::allowedDevices().isEmpty() )
    {
        return QString();
    }
    // Both the volumes that leave and those that join are changed. kpmcore's
    // list can be empty for a group it did not scan: its volumes are unknown.
    const auto present = qAsConst( m_device )->physicalVolumes();
    if ( present.isEmpty() )
    {
        return m_device->deviceNode();
    }
    // With "/dev/sdb" alone allowed, a group on /dev/sda2 that is to move to /dev/sdb1 gives
    // "/dev/sda", because the volume that leaves is checked first.
    for ( const Partition* pv : present + m_partitionList )
    {
        if ( !KPMHelpers::isDeviceAllowed( pv->devicePath() ) )
        {
            return pv->devicePath();
        }
    }
    return QString();
}

QString
ResizeVolumeGroupJob::currentPartitions() const
{
    return joinNodes( qAsConst( m_device )->physicalVolumes() );
}

QString
ResizeVolumeGroupJob::targetPartitions() const
{
    return joinNodes( m_partitionList );
}
