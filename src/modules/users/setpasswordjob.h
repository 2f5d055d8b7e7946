/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_USERS_SETPASSWORDJOB_H
#define SELVANE_USERS_SETPASSWORDJOB_H

#include "job.h"

/** @brief Sets the password of one account in the target, or disables root.
 *
 * The password is hashed here with SHA-512 crypt and a fresh salt; only the
 * hash reaches the target. It goes to `chpasswd -e` on standard input when
 * the target has chpasswd, so that it never stands in an argument list that
 * every local user can read, and to `usermod -p` otherwise. "root" with an
 * empty password is deleted and locked with `passwd -dl root` instead.
 */
class SetPasswordJob : public Selvane::Job
{
    Q_OBJECT
public:
    SetPasswordJob( const QString& userName, const QString& newPassword );

    QString prettyName() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

    QString userName() const { return m_userName; }
    /// @brief The clear-text password (for tests: the job never shows it).
    QString password() const { return m_newPassword; }

    /// @brief A new SHA-512 crypt salt: "$6$", @p length characters of the crypt alphabet, "$".
    static QString make_salt( int length );

    /** @brief The SHA-512 crypt hash of @p password with @p salt; empty when crypt fails.
     *
     * Uses the re-entrant crypt_rn(), since jobs run on a worker thread.
     */
    static QString hashPassword( const QString& password, const QString& salt );

private:
    QString m_userName;
    QString m_newPassword;
};

#endif
