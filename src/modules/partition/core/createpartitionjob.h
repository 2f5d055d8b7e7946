/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_CREATEPARTITIONJOB_H
#define SELVANE_PARTITION_CORE_CREATEPARTITIONJOB_H

#include "jobs/partitionjob.h"

class Device;

/** @brief Creates a new partition, with its file system, on disk.
 *
 * updatePreview() puts the partition into the in-memory table, so that
 * partitions planned afterwards see it and partition numbers are settled.
 * kpmcore writes no partition flags while it creates a partition: queue a
 * SetPartFlagsJob after this job for the flags the partition is to carry.
 */
class SELVANEPARTITION_EXPORT CreatePartitionJob : public PartitionJob
{
    Q_OBJECT
public:
    CreatePartitionJob( Device* device, Partition* partition );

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
