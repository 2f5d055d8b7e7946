/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_JOBS_CREATEVOLUMEGROUPJOB_H
#define SELVANE_PARTITION_JOBS_CREATEVOLUMEGROUPJOB_H

#include "job.h"
#include "selvanepartitionexport.h"

#include <QString>
#include <QVector>

class Partition;

/** @brief Creates an LVM volume group on a set of physical-volume partitions.
 *
 * While the job waits in the queue its volumes are claimed in kpmcore's
 * list of dirty physical volumes (updatePreview(); undoPreview() frees them).
 */
class SELVANEPARTITION_EXPORT CreateVolumeGroupJob : public Selvane::Job
{
    Q_OBJECT
public:
    CreateVolumeGroupJob( const QString& vgName, const QVector< const Partition* >& pvList, qint32 peSize );

    QString prettyName() const override;
    QString prettyDescription() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

    void updatePreview();
    void undoPreview();

private:
    QString m_vgName;
    QVector< const Partition* > m_pvList;
    qint32 m_peSize;
};

#endif
