/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PRESERVEFILES_PERMISSIONS_H
#define SELVANE_PRESERVEFILES_PERMISSIONS_H

#include <QString>

/** @brief Owner, group and mode for a preserved file, read from "user:group:mode".
 *
 * The mode is in octal digits:
 * @code
 * Permissions p( "root:adm:0640" );  // p.username() "root", p.group() "adm", p.octal() "640"
 * Permissions bad( "root:0640" );     // bad.isValid() is false
 * @endcode
 * A name that begins with '-' is not accepted: chown would take it for an option.
 */
class Permissions
{
public:
    Permissions();
    explicit Permissions( const QString& text );

    bool isValid() const { return m_valid; }
    QString username() const { return m_username; }
    QString group() const { return m_group; }
    int value() const { return m_value; }
    /// @brief The mode in octal digits without a leading zero (0400 gives "400").
    QString octal() const { return QString::number( m_value, 8 ); }

private:
    QString m_username;
    QString m_group;
    bool m_valid = false;
    int m_value = 0;
};

#endif
