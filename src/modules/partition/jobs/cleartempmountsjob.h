/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_JOBS_CLEARTEMPMOUNTSJOB_H
#define SELVANE_PARTITION_JOBS_CLEARTEMPMOUNTSJOB_H

#include "job.h"
#include "selvanepartitionexport.h"

#include <QString>

/** @brief Lazily unmounts what the installer itself mounted below /tmp/selvane-.
 *
 * Under a device allow-list (KPMHelpers::allowedDevices()) only mounts of
 * allowed disks and their partitions are unmounted.
 */
class SELVANEPARTITION_EXPORT ClearTempMountsJob : public Selvane::Job
{
    Q_OBJECT
public:
    /// @p mountTable is the mount table to read; the system's unless a test gives another.
    explicit ClearTempMountsJob( const QString& mountTable = QStringLiteral( "/etc/mtab" ) );

    QString prettyName() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

private:
    QString m_mountTable;
};

#endif
