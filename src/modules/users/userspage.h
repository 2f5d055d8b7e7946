/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_USERS_USERSPAGE_H
#define SELVANE_USERS_USERSPAGE_H

#include "checkpwquality.h"

#include "job.h"

#include <QRegExp>
#include <QStringList>
#include <QWidget>

class QLabel;

namespace Ui
{
class Page_UserSetup;
}

/** @brief The users page: full name, login name, host name, the passwords, auto-login.
 *
 * Every field is checked while it is typed and marked valid or invalid.
 * Until the user types a login name or host name, both are suggested from
 * the full name. checkReady() tells the step whether Next may be pressed;
 * createJobs() builds the module's jobs and writes the choices into the
 * global storage.
 */
class UsersPage : public QWidget
{
    Q_OBJECT
public:
    explicit UsersPage( QWidget* parent = nullptr );
    ~UsersPage() override;

    /// @brief Whether every field is complete and valid.
    bool isReady() const;

    /** @brief The jobs: user creation, user password, root password, host name.
     *
     * Writes "reuseRootPassword", "hostname", "autologinUser", "username" and
     * "password" (scrambled) into the global storage. Empty, writing nothing,
     * when the page is not ready.
     */
    Selvane::JobList createJobs( const QStringList& defaultGroups );

    void onActivate();

    void setWriteRootPassword( bool write );
    void setAutologinDefault( bool checked );
    void setReusePasswordDefault( bool checked );

    /// @brief Adds the password check named @p key ("minLength", "maxLength", "libpwquality").
    void addPasswordCheck( const QString& key, const QVariant& value );

    /** @brief Login names refused as already used by the system.
     *
     * The system's own accounts and groups from the start; the step adds the
     * groups of its configuration.
     */
    void setReservedLoginNames( const QStringList& names );

Q_SIGNALS:
    void checkReady( bool ready );

public Q_SLOTS:
    void onFullNameTextEdited( const QString& text );
    void onUsernameTextEdited( const QString& text );
    void onHostnameTextEdited( const QString& text );
    void onPasswordTextChanged( const QString& text );
    void onRootPasswordTextChanged( const QString& text );

private:
    void fillSuggestions();
    void validateUsernameText( const QString& text );
    void validateHostnameText( const QString& text );
    /// @brief Checks a password pair; true when it is valid.
    bool checkPasswordPair( const QString& first, const QString& second, QLabel* image, QLabel* message );
    void retranslate();

    Ui::Page_UserSetup* ui;

    PasswordCheckList m_passwordChecks;
    QStringList m_reservedLoginNames;

    const QRegExp m_loginNamePattern;
    const QRegExp m_hostNamePattern;
    const int m_maxLoginNameLength = 31;
    const int m_minHostNameLength = 2;
    const int m_maxHostNameLength = 63;

    bool m_fullNameOk = false;
    bool m_loginNameOk = false;
    bool m_loginNameEdited = false;
    bool m_hostNameOk = false;
    bool m_hostNameEdited = false;
    bool m_passwordOk = false;
    bool m_rootPasswordOk = false;
    bool m_writeRootPassword = true;
};

#endif
