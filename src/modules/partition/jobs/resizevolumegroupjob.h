/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_JOBS_RESIZEVOLUMEGROUPJOB_H
#define SELVANE_PARTITION_JOBS_RESIZEVOLUMEGROUPJOB_H

#include "job.h"
#include "selvanepartitionexport.h"

#include <QString>
#include <QVector>

class LvmDevice;
class Partition;

/// @brief Gives an existing volume group exactly the physical volumes @p partitionList.
class SELVANEPARTITION_EXPORT ResizeVolumeGroupJob : public Selvane::Job
{
    Q_OBJECT
public:
    ResizeVolumeGroupJob( LvmDevice* device, const QVector< const Partition* >& partitionList );

    QString prettyName() const override;
    QString prettyDescription() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

    /** @brief The first volume that the allow-list (SELVANE_TEST_DEVICES) keeps this job from changing.
     *
     * Every volume of the group and every one added is checked; a group
     * whose volumes are unknown gives its own node. Empty when the job may run.
     */
    QString refusedDevice() const;

    /// @brief The group's present volumes, as "node, node".
    QString currentPartitions() const;
    /// @brief The volumes the group is to have, as "node, node".
    QString targetPartitions() const;

private:
    LvmDevice* m_device;
    QVector< const Partition* > m_partitionList;
};

#endif
