/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "plannotice.h"

#include "utils/units.h"

#include <QCoreApplication>

namespace
{
// Turns one notice of the automatic layout into a translated rich-text sentence and compares
// notices by value. The kind selects the sentence; text taken from the configuration is
// HTML-escaped before it goes in, and byte counts are converted to MiB. Equality covers all the
// fields, so a caller that merges two lists can drop a notice it already holds.
QString
tr( const char* text )
{
    return QCoreApplication::translate( "PlanNotice", text );
}

QString
mountPointName( const QString& mountPoint )
{
    return mountPoint.isEmpty() ? tr( "(no mount point)" ) : mountPoint.toHtmlEscaped();
}
}  // namespace

QString
PlanNotice::text() const
{
    switch ( kind )
    {
    case Kind::Unusable:
        if ( configured.isEmpty() )
        {
            return tr( "The configured partition for <strong>%1</strong> cannot be used and is left out." )
                .arg( mountPointName( mountPoint ) );
        }
        // Both values go into one arg() call, which replaces %1 and %2 in a single pass: a "%2"
        // inside a mount point stays as text.
        return tr( "The configured partition for <strong>%1</strong> (size %2) cannot be used and is left out." )
            .arg( mountPointName( mountPoint ), configured.toHtmlEscaped() );
    case Kind::NoSpace:
        return tr( "There is no room left for the partition for <strong>%1</strong>; it is left out." )
            .arg( mountPointName( mountPoint ) );
    case Kind::Cut:
        return tr( "The partition for <strong>%1</strong> gets only %2 MiB of the %3 MiB configured." )
            .arg( mountPointName( mountPoint ) )
            .arg( SelvaneUtils::BytesToMiB( givenBytes ) )
            .arg( SelvaneUtils::BytesToMiB( wantedBytes ) );
    case Kind::NoHibernationSwap:
        return tr( "The disk is too small for a swap partition that allows hibernation (%1 MiB): no swap "
                   "partition will be created, and the installed system cannot hibernate." )
            .arg( SelvaneUtils::BytesToMiB( wantedBytes ) );
    }
    // Reached only by a value outside the enum.
    return QString();
}

bool
PlanNotice::operator==( const PlanNotice& other ) const
{
    return kind == other.kind && mountPoint == other.mountPoint && configured == other.configured
        && wantedBytes == other.wantedBytes && givenBytes == other.givenBytes;
}
