/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_OEMID_IDJOB_H
#define SELVANE_OEMID_IDJOB_H

#include "job.h"

/// Writes the OEM batch identifier into the target's /var/log/installer/oem-id.
class IDJob : public Selvane::Job
{
    Q_OBJECT
public:
    IDJob( const QString& id, QObject* parent );

    QString prettyName() const override;
    Selvane::JobResult exec() override;

private:
    Selvane::JobResult writeId( const QString& dirs, const QString& filename, const QString& contents );

    QString m_batchIdentifier;
    /// The root that writeId()'s directories lie below, while exec() runs.
    QString m_root;
};

#endif
