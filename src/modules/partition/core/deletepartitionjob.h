/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_DELETEPARTITIONJOB_H
#define SELVANE_PARTITION_CORE_DELETEPARTITIONJOB_H

#include "jobs/partitionjob.h"

class Device;

/** @brief Removes a partition from its table; its sectors become free space.
 *
 * updatePreview() takes the partition out of the in-memory table (the
 * partition object itself stays alive for exec()).
 */
class SELVANEPARTITION_EXPORT DeletePartitionJob : public PartitionJob
{
    Q_OBJECT
public:
    DeletePartitionJob( Device* device, Partition* partition );

    QString prettyName() const override;
    QString prettyDescription() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

    void updatePreview();

    Device* device() const { return m_device; }

private:
    Device* m_device;
};

#endif
