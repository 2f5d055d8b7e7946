/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitioninfo.h"

#include <kpmcore/core/partition.h>

#include <QVariant>

namespace
{
// Stores three installer values as dynamic properties of the partition under fixed keys. A missing
// property is what counts as unset: the getters then answer with an empty string, false or the
// partition's own active flags, and reset() brings that state back.
const char MOUNT_POINT_PROPERTY[] = "_selvane_mountPoint";
const char FORMAT_PROPERTY[] = "_selvane_format";
const char FLAGS_PROPERTY[] = "_selvane_flags";
}  // namespace

namespace PartitionInfo
{

QString
mountPoint( const Partition* partition )
{
    return partition ? partition->property( MOUNT_POINT_PROPERTY ).toString() : QString();
}

void
setMountPoint( Partition* partition, const QString& value )
{
    partition->setProperty( MOUNT_POINT_PROPERTY, value );
}

bool
format( const Partition* partition )
{
    return partition && partition->property( FORMAT_PROPERTY ).toBool();
}

void
setFormat( Partition* partition, bool value )
{
    partition->setProperty( FORMAT_PROPERTY, value );
}

PartitionTable::Flags
flags( const Partition* partition )
{
    if ( !partition )
    {
        return PartitionTable::Flags();
    }
    const QVariant v = partition->property( FLAGS_PROPERTY );
    // A stored 0 is still a valid variant, so setFlags() with no flags yields none here instead of
    // falling back to the active ones.
    if ( !v.isValid() )
    {
        return partition->activeFlags();
    }
    return PartitionTable::Flags( v.toUInt() );
}

void
setFlags( Partition* partition, PartitionTable::Flags value )
{
    partition->setProperty( FLAGS_PROPERTY, static_cast< uint >( value ) );
}

void
reset( Partition* partition )
{
    // Setting a dynamic property to an invalid QVariant removes it, which the validity tests in
    // flags() and isDirty() rely on.
    partition->setProperty( MOUNT_POINT_PROPERTY, QVariant() );
    partition->setProperty( FORMAT_PROPERTY, QVariant() );
    partition->setProperty( FLAGS_PROPERTY, QVariant() );
}

bool
isDirty( const Partition* partition )
{
    // An empty mount point or a false format mark does not count as dirty, but stored flags do,
    // even when they are 0.
    return !mountPoint( partition ).isEmpty() || format( partition ) || partition->property( FLAGS_PROPERTY ).isValid();
}

}  // namespace PartitionInfo
