/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_PARTITIONJOBLIST_H
#define SELVANE_PARTITION_CORE_PARTITIONJOBLIST_H

#include "selvanepartitionexport.h"

#include "job.h"

#include <QList>
#include <QString>

class Device;

/** @brief The partition core's job list, in the order the disks need it.
 *
 * The core adds the jobs it queued, each with the device it changes; jobs()
 * then gives: one ClearTempMountsJob; for each changed disk, in the order the
 * disks were first changed, its ClearMountsJob and then that disk's jobs in
 * the order they were added; last the FillGlobalStorageJob over all devices.
 * Volume groups (LVM devices) get no ClearMountsJob of their own: the
 * clearing of the disks that hold them releases them.
 * @code
 * PartitionJobList list( devices, bootLoaderPath, branding->shortProductName() );
 * list.append( device, job );
 * return list.jobs();
 * @endcode
 */
class SELVANEPARTITION_EXPORT PartitionJobList
{
public:
    PartitionJobList( const QList< Device* >& devices,
                      const QString& bootLoaderPath,
                      const QString& shortProductName = QString() );

    /// @brief Queues @p job, which changes @p device.
    void append( Device* device, const Selvane::job_ptr& job );

    Selvane::JobList jobs() const;

private:
    QList< Device* > m_devices;
    QString m_bootLoaderPath;
    QString m_shortProductName;
    QList< QPair< Device*, Selvane::JobList > > m_perDevice;
};

#endif
