/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LOCALE_SETTIMEZONEJOB_H
#define SELVANE_LOCALE_SETTIMEZONEJOB_H

#include "job.h"

/** @brief Sets the chosen time zone: the target's /etc/localtime and /etc/timezone.
 *
 * Installing into a target root, /etc/localtime inside it becomes a link to
 * /usr/share/zoneinfo/<region>/<zone> and /etc/timezone names the zone.
 * Configuring the running system, `timedatectl set-timezone` is tried first
 * and the same file method follows only when it fails.
 */
class SetTimezoneJob : public Selvane::Job
{
    Q_OBJECT
public:
    SetTimezoneJob( const QString& region, const QString& zone );

    QString prettyName() const override;
    Selvane::JobResult exec() override;

    QString region() const { return m_region; }
    QString zone() const { return m_zone; }

private:
    QString m_region;
    QString m_zone;
};

#endif
