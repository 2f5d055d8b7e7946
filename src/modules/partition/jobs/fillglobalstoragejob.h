/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_JOBS_FILLGLOBALSTORAGEJOB_H
#define SELVANE_PARTITION_JOBS_FILLGLOBALSTORAGEJOB_H

#include "job.h"
#include "selvanepartitionexport.h"

#include <QList>
#include <QString>
#include <QVariant>

class Device;

/** @brief Records the finished disk layout in the global storage.
 *
 * Writes "partitions" (one map per partition of each device: "device",
 * "mountPoint", "fsName", "fs", "uuid" and, for LUKS, "luksMapperName",
 * "luksUuid", "luksPassphrase") and "bootLoader" ({"installPath": path} or
 * an empty variant). Runs after every job that changes a disk.
 *
 * The passphrase only ever goes into the global storage, never into a log line.
 */
class SELVANEPARTITION_EXPORT FillGlobalStorageJob : public Selvane::Job
{
    Q_OBJECT
public:
    /** @param bootLoaderPath a device path, a mount point, or empty for no boot loader.
     *  @param shortProductName the branding's short product name, for the description.
     */
    FillGlobalStorageJob( const QList< Device* >& devices,
                          const QString& bootLoaderPath,
                          const QString& shortProductName = QString() );

    QString prettyName() const override;
    QString prettyDescription() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

    /// @brief The "partitions" value: reads the UUIDs from the disks.
    QVariant createPartitionList() const;
    /// @brief The "bootLoader" value.
    QVariant createBootLoaderMap() const;

private:
    /// With @p readIds false no command runs and "uuid"/"luksUuid" stay empty.
    QVariant createPartitionList( bool readIds ) const;

    QList< Device* > m_devices;
    QString m_bootLoaderPath;
    QString m_shortProductName;
};

#endif
