/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_USERS_SETHOSTNAMEJOB_H
#define SELVANE_USERS_SETHOSTNAMEJOB_H

#include "job.h"

/** @brief Writes the target's /etc/hostname and a fresh /etc/hosts.
 *
 * Both files are written directly below the root mount point (no command
 * runs) and replace what they held; a missing etc directory is not created.
 */
class SetHostNameJob : public Selvane::Job
{
    Q_OBJECT
public:
    explicit SetHostNameJob( const QString& hostname );

    QString prettyName() const override;
    QString prettyDescription() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

    QString hostname() const { return m_hostname; }

private:
    QString m_hostname;
};

#endif
