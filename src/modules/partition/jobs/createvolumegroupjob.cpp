/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "createvolumegroupjob.h"

#include "core/kpmhelpers.h"
#include "jobs/operationrun.h"

#include <kpmcore/core/lvmdevice.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/ops/createvolumegroupoperation.h>

// Queues the creation of an LVM volume group and runs it through kpmcore. The texts, the preview
// and exec() all work from the name and volume list stored at construction. updatePreview() marks
// the volumes as taken in a static list that outlives the job, so undoPreview() has to be called
// when the job is dropped, or they stay marked.
CreateVolumeGroupJob::CreateVolumeGroupJob( const QString& vgName,
                                            const QVector< const Partition* >& pvList,
                                            qint32 peSize )
    : m_vgName( vgName )
    , m_pvList( pvList )
    , m_peSize( peSize )
{
}

QString
CreateVolumeGroupJob::prettyName() const
{
    return tr( "Create new volume group named %1." ).arg( m_vgName );
}

QString
CreateVolumeGroupJob::prettyDescription() const
{
    return tr( "Create new volume group named <strong>%1</strong>." ).arg( m_vgName );
}

QString
CreateVolumeGroupJob::prettyStatusMessage() const
{
    return tr( "Creating new volume group named %1." ).arg( m_vgName );
}

Selvane::JobResult
CreateVolumeGroupJob::exec()
{
    for ( const Partition* pv : qAsConst( m_pvList ) )
    {
        // The whole list is checked before the operation is built, so one refused volume leaves
        // all of them untouched.
        if ( !KPMHelpers::isDeviceAllowed( pv->devicePath() ) )
        {
            return PartitionJobs::refuseDevice( pv->devicePath() );
        }
    }
    CreateVolumeGroupOperation op( m_vgName, m_pvList, m_peSize );
    return PartitionJobs::runOperation(
        op, tr( "The installer failed to create a volume group named '%1'." ).arg( m_vgName ) );
}

void
CreateVolumeGroupJob::updatePreview()
{
    LvmDevice::s_DirtyPVs << m_pvList;
}

void
CreateVolumeGroupJob::undoPreview()
{
    for ( const Partition* p : qAsConst( m_pvList ) )
    {
        // removeAll() matches by pointer and takes out each copy, so a volume entered twice is
        // freed too.
        LvmDevice::s_DirtyPVs.removeAll( p );
    }
}
