/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_JOBS_FORMATPARTITIONJOB_H
#define SELVANE_PARTITION_JOBS_FORMATPARTITIONJOB_H

#include "jobs/partitionjob.h"

class Device;

/// @brief Creates the partition's file system (of the type the partition already has) on disk.
class SELVANEPARTITION_EXPORT FormatPartitionJob : public PartitionJob
{
    Q_OBJECT
public:
    FormatPartitionJob( Device* device, Partition* partition );

    QString prettyName() const override;
    QString prettyDescription() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

private:
    Device* m_device;
};

#endif
