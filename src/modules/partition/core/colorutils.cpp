/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "colorutils.h"

#include "kpmhelpers.h"

#include <kpmcore/core/partition.h>
#include <kpmcore/fs/filesystem.h>

#include <QHash>
#include <QMutex>
#include <QMutexLocker>

namespace
{
// Picks display colours for partitions from fixed palettes. Free space and extended partitions
// have one colour each; other partitions get a running index from indexFor(), reduced modulo the
// size of the palette for existing or for new partitions. The mutex guards the key table and the
// counter, which both palettes share.
const QColor PARTITION_COLORS[] = {
    QColor( "#2980b9" ), QColor( "#27ae60" ), QColor( "#8e44ad" ), QColor( "#d35400" ),
    QColor( "#16a085" ), QColor( "#c0392b" ), QColor( "#f39c12" ), QColor( "#2c3e50" ),
};
const QColor NEW_PARTITION_COLORS[] = {
    QColor( "#5dade2" ),
    QColor( "#58d68d" ),
    QColor( "#af7ac5" ),
    QColor( "#eb984e" ),
};
const QColor EXTENDED_COLOR( "#aaaaaa" );
const QColor FREE_SPACE_COLOR( "#ffffff" );
const QColor UNKNOWN_DISKLABEL_COLOR( "#787878" );

constexpr int PARTITION_COLOR_COUNT = sizeof( PARTITION_COLORS ) / sizeof( PARTITION_COLORS[ 0 ] );
constexpr int NEW_COLOR_COUNT = sizeof( NEW_PARTITION_COLORS ) / sizeof( NEW_PARTITION_COLORS[ 0 ] );

// Colours are handed out in order of first request and then kept per
// partition path (or per object for partitions not on disk yet).
QMutex s_mutex;
QHash< QString, int > s_colorByKey;
int s_nextColor = 0;

QString
keyFor( const Partition* p )
{
    // The "@" keeps an address key from ever equalling a device path.
    return p->partitionPath().isEmpty() ? QStringLiteral( "@%1" ).arg( quintptr( p ), 0, 16 ) : p->partitionPath();
}

int
indexFor( const Partition* p )
{
    QMutexLocker lock( &s_mutex );
    const QString key = keyFor( p );
    auto it = s_colorByKey.constFind( key );
    if ( it != s_colorByKey.constEnd() )
    {
        return it.value();
    }
    // The counter is never reset and runs past the palette: the ninth key gets index 8, and 8 % 8
    // = 0 gives the first colour again.
    const int index = s_nextColor++;
    s_colorByKey.insert( key, index );
    return index;
}
}  // namespace

namespace ColorUtils
{

QColor
freeSpaceColor()
{
    return FREE_SPACE_COLOR;
}

QColor
unknownDisklabelColor()
{
    return UNKNOWN_DISKLABEL_COLOR;
}

QColor
colorForPartition( Partition* partition )
{
    if ( !partition || KPMHelpers::isPartitionFreeSpace( partition ) )
    {
        return FREE_SPACE_COLOR;
    }
    // This comes before the test for new partitions, so a new extended partition is grey too and
    // uses up no index.
    if ( partition->roles().has( PartitionRole::Extended ) )
    {
        return EXTENDED_COLOR;
    }
    if ( KPMHelpers::isPartitionNew( partition ) )
    {
        return colorForPartitionInFreeSpace( partition );
    }
    return PARTITION_COLORS[ indexFor( partition ) % PARTITION_COLOR_COUNT ];
}

QColor
colorForPartitionInFreeSpace( Partition* partition )
{
    if ( !partition )
    {
        return FREE_SPACE_COLOR;
    }
    // Indexes are shared with existing partitions, so new ones may skip colours: index 5 gives 5 %
    // 4 = 1, the second entry.
    return NEW_PARTITION_COLORS[ indexFor( partition ) % NEW_COLOR_COUNT ];
}

}  // namespace ColorUtils
