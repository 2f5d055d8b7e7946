/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "permissions.h"

#include <QStringList>

// Parses "user:group:mode" and stores the fields only after every check has passed, so a default
// or rejected object has empty names, mode 0 and is not valid.
Permissions::Permissions() = default;

Permissions::Permissions( const QString& text )
{
    const QStringList parts = text.split( QLatin1Char( ':' ) );
    if ( parts.count() != 3 )
    {
        return;
    }
    const QString& user = parts.at( 0 );
    const QString& group = parts.at( 1 );
    if ( user.isEmpty() || group.isEmpty() || user.startsWith( QLatin1Char( '-' ) )
         || group.startsWith( QLatin1Char( '-' ) ) )
    {
        return;
    }
    bool ok = false;
    const int mode = parts.at( 2 ).toInt( &ok, 8 );
    // toInt() takes a leading plus, hence the extra test. "7777" (4095) is the highest mode
    // accepted, "10000" is too large.
    if ( !ok || mode < 0 || mode > 07777 || parts.at( 2 ).startsWith( QLatin1Char( '+' ) ) )
    {
        return;
    }
    m_username = user;
    m_group = group;
    m_value = mode;
    m_valid = true;
}
