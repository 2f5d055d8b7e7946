/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_JOBS_REMOVEVOLUMEGROUPJOB_H
#define SELVANE_PARTITION_JOBS_REMOVEVOLUMEGROUPJOB_H

#include "job.h"
#include "selvanepartitionexport.h"

class LvmDevice;

/// @brief Removes an LVM volume group (its physical volumes stay).
class SELVANEPARTITION_EXPORT RemoveVolumeGroupJob : public Selvane::Job
{
    Q_OBJECT
public:
    explicit RemoveVolumeGroupJob( LvmDevice* device );

    QString prettyName() const override;
    QString prettyDescription() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

private:
    LvmDevice* m_device;
};

#endif
