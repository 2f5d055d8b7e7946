/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_USERS_CREATEUSERJOB_H
#define SELVANE_USERS_CREATEUSERJOB_H

#include "job.h"

#include <QStringList>

/** @brief Creates the installed system's user account.
 *
 * In this order: the sudoers drop-in etc/sudoers.d/10-installer for the
 * global storage's "sudoersGroup" (mode 0440 from the start), the default
 * groups that the target lacks, the auto-login group, a backup of the
 * dot-files of a reused home directory ("reuseHome"), then `useradd`,
 * `usermod -aG` and `chown` in the target. It sets no password.
 */
class CreateUserJob : public Selvane::Job
{
    Q_OBJECT
public:
    CreateUserJob( const QString& userName, const QString& fullName, bool autologin, const QStringList& defaultGroups );

    QString prettyName() const override;
    QString prettyDescription() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

    QString userName() const { return m_userName; }
    QString fullName() const { return m_fullName; }
    bool autologin() const { return m_autologin; }
    QStringList defaultGroups() const { return m_defaultGroups; }

    /** @brief Whether @p group can stand in a sudoers rule as "%group".
     *
     * Blanks, control characters and the characters that sudoers reads as
     * syntax would turn the one rule into another.
     */
    static bool isValidSudoersGroup( const QString& group );

private:
    QString m_userName;
    QString m_fullName;
    bool m_autologin;
    QStringList m_defaultGroups;
};

#endif
