/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "fstabentry.h"

#include <QStringList>

// Splits an fstab line into its six fields: "UUID=ab12 / ext4 defaults 0 1" gives pass 1.
// Whitespace is simplified first, so tabs separate fields and an indented "#" still marks a
// comment; a blank line yields no fields and so an invalid entry.
FstabEntry
FstabEntry::fromEtcFstab( const QString& rawLine )
{
    const QString line = rawLine.simplified();
    if ( line.startsWith( QLatin1Char( '#' ) ) )
    {
        return FstabEntry();
    }
    const QStringList fields = line.split( QLatin1Char( ' ' ), Qt::SkipEmptyParts );
    if ( fields.count() != 6 )
    {
        return FstabEntry();
    }
    FstabEntry entry;
    entry.deviceSpec = fields.at( 0 );
    entry.mountDir = fields.at( 1 );
    entry.fsTypeText = fields.at( 2 );
    entry.mountOptions = fields.at( 3 );
    entry.dumpField = fields.at( 4 ).toInt( nullptr, 10 );
    entry.passField = fields.at( 5 ).toInt( nullptr, 10 );
    return entry;
}

bool
FstabEntry::isValid() const
{
    return !deviceSpec.isEmpty() && !mountDir.isEmpty() && !fsTypeText.isEmpty();
}
