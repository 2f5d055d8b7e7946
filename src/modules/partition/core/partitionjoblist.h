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

/** @brief The partition core's job list, in the order the user queued the changes.
 *
 * The core adds the jobs it queued, each with the devices it changes; jobs()
 * then gives: one ClearTempMountsJob; one ClearMountsJob for every disk that
 * any queued job touches, in the order the disks were first touched (a
 * volume group stands for the disks under its physical volumes); the queued
 * jobs in the order they were added, whatever disk they change, so that an
 * operation that depends on one on another disk (removing a volume group
 * before deleting its physical volumes) keeps its place; last the
 * FillGlobalStorageJob over all devices.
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

    /// @brief Queues @p job, which changes @p device (a disk or a volume group).
    void append( Device* device, const Selvane::job_ptr& job );
    /// @brief Queues @p job, which changes all of @p devices.
    void append( const QList< Device* >& devices, const Selvane::job_ptr& job );

    Selvane::JobList jobs() const;

    /** @brief The disks whose mounts must be cleared before @p device changes.
     *
     * A disk is itself; a volume group gives the disks (among @p devices)
     * that hold its physical volumes.
     */
    static QList< Device* > disksUnder( Device* device, const QList< Device* >& devices );

private:
    QList< Device* > m_devices;
    QString m_bootLoaderPath;
    QString m_shortProductName;
    QList< QPair< QList< Device* >, Selvane::job_ptr > > m_queue;
};

#endif
