/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "removevolumegroupjob.h"

#include "core/kpmhelpers.h"
#include "jobs/operationrun.h"

#include <kpmcore/core/lvmdevice.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/ops/removevolumegroupoperation.h>

// Takes down an LVM volume group through one kpmcore operation. With no allow-list set, exec()
// goes straight to the operation; with one, it first checks the physical volumes under the group
// rather than the group's own node. The device is held as a plain pointer and read again for each
// text, so it has to stay valid until the job has run.
RemoveVolumeGroupJob::RemoveVolumeGroupJob( LvmDevice* device )
    : m_device( device )
{
}

QString
RemoveVolumeGroupJob::prettyName() const
{
    return tr( "Remove Volume Group named %1." ).arg( m_device->name() );
}

QString
RemoveVolumeGroupJob::prettyDescription() const
{
    return tr( "Remove Volume Group named <strong>%1</strong>." ).arg( m_device->name() );
}

QString
RemoveVolumeGroupJob::prettyStatusMessage() const
{
    return prettyName();
}

Selvane::JobResult
RemoveVolumeGroupJob::exec()
{
    if ( !KPMHelpers::allowedDevices().isEmpty() )
    {
        // Under an allow-list a group may only go when every volume it is known to use is allowed.
        const auto& pvs = qAsConst( m_device )->physicalVolumes();
        // With no known volumes the loop below would pass without checking anything, so an empty
        // list is refused.
        if ( pvs.isEmpty() )
        {
            return PartitionJobs::refuseDevice( m_device->deviceNode() );
        }
        for ( const Partition* pv : pvs )
        {
            if ( !KPMHelpers::isDeviceAllowed( pv->devicePath() ) )
            {
                return PartitionJobs::refuseDevice( pv->devicePath() );
            }
        }
    }
    RemoveVolumeGroupOperation op( *m_device );
    return PartitionJobs::runOperation(
        op, tr( "The installer failed to remove a volume group named '%1'." ).arg( m_device->name() ) );
}
