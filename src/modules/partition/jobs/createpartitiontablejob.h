/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_JOBS_CREATEPARTITIONTABLEJOB_H
#define SELVANE_PARTITION_JOBS_CREATEPARTITIONTABLEJOB_H

#include "job.h"
#include "selvanepartitionexport.h"

#include <kpmcore/core/partitiontable.h>

class Device;

/** @brief Replaces everything on a device with a new, empty partition table.
 *
 * updatePreview() puts the new table into the in-memory device at once (and
 * deletes the old table with every partition in it); exec() writes it.
 */
class SELVANEPARTITION_EXPORT CreatePartitionTableJob : public Selvane::Job
{
    Q_OBJECT
public:
    CreatePartitionTableJob( Device* device, PartitionTable::TableType type );

    QString prettyName() const override;
    QString prettyDescription() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

    void updatePreview();
    /// @brief A new, empty table of the job's type spanning the device's default usable sectors.
    PartitionTable* createTable();

    Device* device() const { return m_device; }

private:
    Device* m_device;
    PartitionTable::TableType m_type;
};

#endif
