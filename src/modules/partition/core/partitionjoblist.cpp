/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionjoblist.h"

#include "jobs/clearmountsjob.h"
#include "jobs/cleartempmountsjob.h"
#include "jobs/fillglobalstoragejob.h"

#include "utils/logger.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/lvmdevice.h>
#include <kpmcore/core/partition.h>

// Collects queued jobs with the devices they change and turns them into one runnable list.
// append() only records; jobs() first resolves the devices to physical disks through disksUnder(),
// then puts the clearing jobs in front of the queued ones and the storage hand-over behind them.
// The device list given here serves both to find the disks under volume groups and to fill that
// last job.
PartitionJobList::PartitionJobList( const QList< Device* >& devices,
                                    const QString& bootLoaderPath,
                                    const QString& shortProductName )
    : m_devices( devices )
    , m_bootLoaderPath( bootLoaderPath )
    , m_shortProductName( shortProductName )
{
}

void
PartitionJobList::append( Device* device, const Selvane::job_ptr& job )
{
    append( QList< Device* > { device }, job );
}

void
PartitionJobList::append( const QList< Device* >& devices, const Selvane::job_ptr& job )
{
    m_queue.append( qMakePair( devices, job ) );
}

QList< Device* >
PartitionJobList::disksUnder( Device* device, const QList< Device* >& devices )
{
    if ( !device )
    {
        return {};
    }
    // Only a volume group needs resolving; any other device stands for itself, whether or not it
    // is in the list.
    auto* lvm = dynamic_cast< LvmDevice* >( device );
    if ( !lvm )
    {
        return { device };
    }
    QList< Device* > disks;
    for ( const Partition* pv : lvm->physicalVolumes() )
    {
        // A physical volume knows its disk only by path, so the disk is found by comparing device
        // nodes. Volume groups are passed over, leaving disks as the only possible answers.
        const auto it = std::find_if( devices.cbegin(),
                                      devices.cend(),
                                      [ pv ]( const Device* d ) {
                                          return d->type() != Device::Type::LVM_Device
                                              && d->deviceNode() == pv->devicePath();
                                      } );
        if ( it == devices.cend() )
        {
            cWarning() << "Volume group" << lvm->name() << "has physical volume" << pv->partitionPath()
                       << "on a disk that was not scanned; its mounts are not cleared.";
        }
        else if ( !disks.contains( *it ) )
        {
            // Two physical volumes on one disk give that disk once.
            disks.append( *it );
        }
    }
    return disks;
}

Selvane::JobList
PartitionJobList::jobs() const
{
    // Disks are gathered over the whole queue before any job is listed, so all clearing comes
    // before the first change. Jobs on a disk and on a volume group lying on it lead to a single
    // ClearMountsJob.
    QList< Device* > disks;
    for ( const auto& entry : m_queue )
    {
        for ( Device* device : entry.first )
        {
            for ( Device* disk : disksUnder( device, m_devices ) )
            {
                if ( !disks.contains( disk ) )
                {
                    disks.append( disk );
                }
            }
        }
    }

    Selvane::JobList list;
    list.append( Selvane::job_ptr( new ClearTempMountsJob() ) );
    for ( Device* disk : qAsConst( disks ) )
    {
        list.append( Selvane::job_ptr( new ClearMountsJob( disk ) ) );
    }
    // The queued jobs are passed on as the same shared objects, while the clearing and hand-over
    // jobs are made anew at each call.
    for ( const auto& entry : m_queue )
    {
        list.append( entry.second );
    }
    list.append( Selvane::job_ptr( new FillGlobalStorageJob( m_devices, m_bootLoaderPath, m_shortProductName ) ) );
    return list;
}
