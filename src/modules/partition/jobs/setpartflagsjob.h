/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_JOBS_SETPARTFLAGSJOB_H
#define SELVANE_PARTITION_JOBS_SETPARTFLAGSJOB_H

#include "jobs/partitionjob.h"

#include <kpmcore/core/partitiontable.h>

class Device;

/// @brief Gives a partition exactly the flag set @p flags (an empty set clears them all).
class SELVANEPARTITION_EXPORT SetPartFlagsJob : public PartitionJob
{
    Q_OBJECT
public:
    SetPartFlagsJob( Device* device, Partition* partition, PartitionTable::Flags flags );

    QString prettyName() const override;
    QString prettyDescription() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

private:
    Device* m_device;
    PartitionTable::Flags m_flags;
};

#endif
