/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_USERS_CHECKPWQUALITY_H
#define SELVANE_USERS_CHECKPWQUALITY_H

#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QVector>

#include <functional>

/** @brief One test that a password must pass, and the text shown when it does not.
 *
 * @code
 * PasswordCheck tooShort( QStringLiteral( "Too short" ), []( const QString& s ) { return s.length() >= 8; } );
 * tooShort.filter( "abc" );       // "Too short"
 * tooShort.filter( "abcdefgh" );  // empty
 * @endcode
 */
class PasswordCheck
{
public:
    using MessageFunc = std::function< QString() >;
    using AcceptFunc = std::function< bool( const QString& ) >;

    /// @brief A check that every password passes.
    PasswordCheck();
    /// @brief A check whose failure text is always @p message.
    PasswordCheck( const QString& message, AcceptFunc test );
    /// @brief A check whose failure text is made when it is needed (translated at that moment).
    PasswordCheck( MessageFunc failureText, AcceptFunc test );

    /// @brief Empty when @p password passes, else the failure text.
    QString filter( const QString& password ) const { return m_test( password ) ? QString() : m_failureText(); }
    /// @brief The verdict alone, whatever the failure text says.
    bool accepts( const QString& password ) const { return m_test( password ); }

private:
    MessageFunc m_failureText;
    AcceptFunc m_test;
};

using PasswordCheckList = QVector< PasswordCheck >;

/// @brief Appends a minimum-length check when @p value is a positive number.
void add_check_minLength( PasswordCheckList& checks, const QVariant& value );
/// @brief Appends a maximum-length check when @p value is a positive number.
void add_check_maxLength( PasswordCheckList& checks, const QVariant& value );
/** @brief Appends a libpwquality check configured by the name=value options in the list @p value.
 *
 * Nothing is appended when not one option is accepted: libpwquality's
 * defaults alone never become a check.
 */
void add_check_libpwquality( PasswordCheckList& checks, const QVariant& value );

struct pwquality_settings;
typedef struct pwquality_settings pwquality_settings_t;

/** @brief One libpwquality settings object and the outcome of its last check.
 *
 * The failure text of a quality check explains the result that its test
 * stored here, so both share one holder.
 */
class PWSettingsHolder
{
public:
    PWSettingsHolder();
    ~PWSettingsHolder();

    PWSettingsHolder( const PWSettingsHolder& ) = delete;
    PWSettingsHolder& operator=( const PWSettingsHolder& ) = delete;

    /// @brief Sets one option "name=value"; 0 when libpwquality accepts it.
    int set( const QString& option );
    /// @brief Checks @p password (no old password, no user name): a score 0..100 or a negative error code.
    int check( const QString& password );
    /// @brief The message for the last result; empty for a score of 40 or more.
    QString explanation();

    int lastResult() const { return m_lastResult; }

    /// @brief For tests: pretends that the last check gave @p result with the auxiliary value @p auxInfo.
    void setLastResult( int result, void* auxInfo )
    {
        m_lastResult = result;
        m_auxInfo = auxInfo;
    }

private:
    pwquality_settings_t* m_settings = nullptr;
    int m_lastResult = 0;
    void* m_auxInfo = nullptr;
};

#endif
