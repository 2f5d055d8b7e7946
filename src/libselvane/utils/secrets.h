/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef UTILS_SECRETS_H
#define UTILS_SECRETS_H

#include "selvaneexport.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

/** @brief The one masking rule for everything that is logged or shown.
 *
 * A secret is
 *  - the value of a key whose name contains "password" or "passphrase", in
 *    any case ("password", "rootPassword", "luksPassphrase", "Password");
 *  - a crypt(5) hash ("$6$...", "$y$...", ...), wherever it stands in a text;
 *  - the argument after -p or --password (and the value of --password=),
 *    in an argument list and inside a shell command text.
 *
 * Every secret is replaced by maskMarker(). The logger's DebugMap, DebugList
 * and toString(), the command logging of SelvaneUtils::System, the debug
 * window and the failure dialog all go through these functions; anything
 * else that logs or shows a map, a list or a command line should as well.
 * @code
 * cDebug() << "Configuration" << SelvaneUtils::maskedMap( configurationMap );
 * label->setText( SelvaneUtils::maskedText( commandText ) );
 * @endcode
 */
namespace SelvaneUtils
{
/// @brief The text that stands in for a masked secret: "<masked>".
SELVANE_EXPORT QString maskMarker();

/** @brief The text that stands in for a SHA-512 crypt hash ("$6$...") given as a command argument: "<password>".
 *
 * That is how usermod and chpasswd receive the user's password, so the log
 * says what was there; every other secret is maskMarker().
 */
SELVANE_EXPORT QString passwordMarker();

/// @brief Whether the value of @p key is a secret (its name contains "password" or "passphrase", any case).
SELVANE_EXPORT bool isSecretKey( const QString& key );

/// @brief Whether @p text holds a crypt(5) hash anywhere.
SELVANE_EXPORT bool containsCryptHash( const QString& text );

/// @brief @p text with crypt hashes and the values of -p / --password options masked.
SELVANE_EXPORT QString maskedText( const QString& text );

/// @brief An argument list with the argument after -p / --password, --password= values and hashes masked.
/// An argument that begins with "$6$" becomes passwordMarker(), wherever it stands.
SELVANE_EXPORT QStringList maskedCommandLine( const QStringList& args );

/** @brief @p value with its secrets masked, at any depth.
 *
 * Maps (and hashes) mask the values of secret keys; lists of strings are
 * treated as command lines; strings go through maskedText().
 */
SELVANE_EXPORT QVariant maskedVariant( const QVariant& value );

/// @brief maskedVariant() of a map.
SELVANE_EXPORT QVariantMap maskedMap( const QVariantMap& map );
}  // namespace SelvaneUtils

#endif
