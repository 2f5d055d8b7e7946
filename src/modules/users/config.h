/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_USERS_CONFIG_H
#define SELVANE_USERS_CONFIG_H

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

/** @brief The users module's configuration (users.conf), as read.
 *
 * @code
 * defaultGroups: [ users, audio, video ]
 * autologinGroup: autologin
 * sudoersGroup: sudo
 * setRootPassword: true
 * doAutologin: false
 * doReusePassword: true
 * passwordRequirements: { minLength: 8, libpwquality: [ minlen=8 ] }
 * userShell: /bin/bash
 * @endcode
 * A key counts only when it has the stated type; otherwise it is as if
 * absent. Only a missing or malformed "defaultGroups" is logged, and falls
 * back to fallbackGroups().
 */
class Config
{
public:
    Config();

    /// @brief Reads @p map; @p instanceKey names the instance in warnings.
    void setConfigurationMap( const QVariantMap& map, const QString& instanceKey = QString() );

    QStringList defaultGroups() const { return m_defaultGroups; }

    /// @brief Whether "autologinGroup" was given as a string.
    bool hasAutologinGroup() const { return m_hasAutologinGroup; }
    QString autologinGroup() const { return m_autologinGroup; }
    /// @brief Whether "sudoersGroup" was given as a string.
    bool hasSudoersGroup() const { return m_hasSudoersGroup; }
    QString sudoersGroup() const { return m_sudoersGroup; }

    /// @brief Whether "setRootPassword" was given as a boolean.
    bool hasSetRootPassword() const { return m_hasSetRootPassword; }
    bool setRootPassword() const { return m_setRootPassword; }
    bool hasDoAutologin() const { return m_hasDoAutologin; }
    bool doAutologin() const { return m_doAutologin; }
    bool hasDoReusePassword() const { return m_hasDoReusePassword; }
    bool doReusePassword() const { return m_doReusePassword; }

    /// @brief The password checks asked for, in ascending key order.
    QList< QPair< QString, QVariant > > passwordRequirements() const { return m_passwordRequirements; }

    /// @brief The login shell: "/bin/bash" unless configured (possibly empty).
    QString userShell() const { return m_userShell; }

    /** @brief Login names that the new account may not take.
     *
     * The system's own accounts and groups (systemLoginNames()) and the
     * groups this configuration names: `useradd -U` makes a group of the
     * user's name, and a name already taken fails only at install time.
     */
    QStringList reservedLoginNames() const;

    /// @brief "lp", "video", "network", "storage", "wheel", "audio".
    static QStringList fallbackGroups();
    /// @brief Accounts and groups that every Debian-like base system has.
    static QStringList systemLoginNames();

private:
    QStringList m_defaultGroups;
    QString m_autologinGroup;
    QString m_sudoersGroup;
    bool m_hasAutologinGroup = false;
    bool m_hasSudoersGroup = false;
    bool m_hasSetRootPassword = false;
    bool m_setRootPassword = true;
    bool m_hasDoAutologin = false;
    bool m_doAutologin = false;
    bool m_hasDoReusePassword = false;
    bool m_doReusePassword = true;
    QList< QPair< QString, QVariant > > m_passwordRequirements;
    QString m_userShell;
};

#endif
