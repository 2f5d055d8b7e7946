/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionjoblist.h"

#include "jobs/clearmountsjob.h"
#include "jobs/cleartempmountsjob.h"
#include "jobs/fillglobalstoragejob.h"

#include <kpmcore/core/device.h>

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
    for ( auto& entry : m_perDevice )
    {
        if ( entry.first == device )
        {
            entry.second.append( job );
            return;
        }
    }
    m_perDevice.append( qMakePair( device, Selvane::JobList { job } ) );
}

Selvane::JobList
PartitionJobList::jobs() const
{
    Selvane::JobList list;
    list.append( Selvane::job_ptr( new ClearTempMountsJob() ) );
    for ( const auto& entry : m_perDevice )
    {
        if ( entry.first && entry.first->type() != Device::Type::LVM_Device )
        {
            list.append( Selvane::job_ptr( new ClearMountsJob( entry.first ) ) );
        }
        list.append( entry.second );
    }
    list.append( Selvane::job_ptr( new FillGlobalStorageJob( m_devices, m_bootLoaderPath, m_shortProductName ) ) );
    return list;
}
