/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_JOBS_RESIZEPARTITIONJOB_H
#define SELVANE_PARTITION_JOBS_RESIZEPARTITIONJOB_H

#include "jobs/partitionjob.h"

class Device;

/** @brief Moves or resizes a partition together with its file system.
 *
 * Build the job before the partition is changed: the constructor records its
 * geometry as the one to start from.
 */
class SELVANEPARTITION_EXPORT ResizePartitionJob : public PartitionJob
{
    Q_OBJECT
public:
    ResizePartitionJob( Device* device, Partition* partition, qint64 firstSector, qint64 lastSector );

    QString prettyName() const override;
    QString prettyDescription() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

    /// @brief Shows the new geometry in the in-memory table.
    void updatePreview();

    Device* device() const { return m_device; }

private:
    Device* m_device;
    qint64 m_oldFirstSector;
    qint64 m_oldLastSector;
    qint64 m_newFirstSector;
    qint64 m_newLastSector;
};

#endif
