/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionlayout.h"

#include "core/kpmhelpers.h"
#include "core/mountpoint.h"
#include "core/partitioninfo.h"
#include "core/partutils.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/logger.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitionrole.h>
#include <kpmcore/fs/filesystem.h>

using SelvaneUtils::Partition::PartitionSize;

namespace
{
// Holds an ordered list of wanted partitions and lays it over a sector range. The addEntry()
// overloads check sizes and mount points before an entry joins the list; execute() then turns
// sizes into sectors, fits them to limits, free space and alignment, and creates the partitions
// one after another. Entries that name no usable file system get the default read here, ext4
// unless global storage names another known one. Shortfalls are reported through the optional
// notices and do not stop the run.
FileSystem::Type
getDefaultFileSystemType()
{
    FileSystem::Type type = FileSystem::Type::Ext4;
    auto* queue = Selvane::JobQueue::instance();
    if ( queue && queue->globalStorage()->contains( QStringLiteral( "defaultFileSystemType" ) ) )
    {
        PartUtils::findFS( queue->globalStorage()->value( QStringLiteral( "defaultFileSystemType" ) ).toString(),
                           &type );
        if ( type == FileSystem::Type::Unknown )
        {
            type = FileSystem::Type::Ext4;
        }
    }
    return type;
}
}  // namespace

PartitionLayout::PartitionEntry::PartitionEntry( const QString& size, const QString& minSize, const QString& maxSize )
    : entrySize( size )
    , entryMinSize( minSize )
    , entryMaxSize( maxSize )
{
}

bool
PartitionLayout::PartitionEntry::isValid() const
{
    // A minimum above the maximum is only an error when both are given; either may be missing.
    return entrySize.isValid() && !( entryMinSize.isValid() && entryMaxSize.isValid() && entryMinSize > entryMaxSize );
}

PartitionLayout::PartitionLayout()
    : m_defaultFsType( getDefaultFileSystemType() )
{
}

// The entry is taken without the checks of addEntry(), which is one reason execute() tests the
// size again.
PartitionLayout::PartitionLayout( const PartitionEntry& entry )
    : PartitionLayout()
{
    m_layoutEntries.append( entry );
}

namespace
{
// Two partitions on one mount point would mount one over the other.
bool
isMountPointInLayout( const QList< PartitionLayout::PartitionEntry >& entries, const QString& mountPoint )
{
    QStringList used;
    for ( const auto& e : entries )
    {
        used << e.entryMountPoint;
    }
    if ( MountPoint::isTaken( mountPoint, used ) )
    {
        cError() << "Partition mount point" << mountPoint << "is already in the layout";
        return true;
    }
    return false;
}

// The mount point comes as its own argument because the callers fill it into the entry only after
// this check has passed.
bool
checkEntry( const PartitionLayout::PartitionEntry& entry,
            const QString& mountPoint,
            const QString& size,
            const QString& minSize,
            const QString& maxSize,
            const QList< PartitionLayout::PartitionEntry >& entries )
{
    if ( !entry.isValid() )
    {
        cError() << "Partition size" << size << "is invalid or" << minSize << ">" << maxSize;
        return false;
    }
    if ( !MountPoint::isValid( mountPoint ) )
    {
        cError() << "Partition mount point" << mountPoint << "is invalid";
        return false;
    }
    return !isMountPointInLayout( entries, mountPoint );
}
}  // namespace

bool
PartitionLayout::addEntry( const PartitionEntry& entry )
{
    if ( !entry.isValid() )
    {
        cError() << "Partition size is invalid or has min size > max size";
        return false;
    }
    // An entry without a mount point passes this test; any other needs a valid one.
    if ( !entry.entryMountPoint.isEmpty() && !MountPoint::isValid( entry.entryMountPoint ) )
    {
        cError() << "Partition mount point" << entry.entryMountPoint << "is invalid";
        return false;
    }
    if ( isMountPointInLayout( m_layoutEntries, entry.entryMountPoint ) )
    {
        return false;
    }
    m_layoutEntries.append( entry );
    return true;
}

bool
PartitionLayout::addEntry( const QString& mountPoint,
                           const QString& size,
                           const QString& minSize,
                           const QString& maxSize )
{
    PartitionEntry entry( size, minSize, maxSize );
    if ( !checkEntry( entry, mountPoint, size, minSize, maxSize, m_layoutEntries ) )
    {
        return false;
    }
    entry.entryMountPoint = mountPoint;
    entry.entryFsType = m_defaultFsType;
    m_layoutEntries.append( entry );
    return true;
}

bool
PartitionLayout::addEntry( const QString& label,
                           const QString& mountPoint,
                           const QString& fs,
                           const QString& size,
                           const QString& minSize,
                           const QString& maxSize )
{
    PartitionEntry entry( size, minSize, maxSize );
    if ( !checkEntry( entry, mountPoint, size, minSize, maxSize, m_layoutEntries ) )
    {
        return false;
    }
    entry.entryLabel = label;
    entry.entryMountPoint = mountPoint;
    // findFS() reads an empty name as ext4; an entry naming none gets the default.
    if ( !fs.isEmpty() )
    {
        PartUtils::findFS( fs, &entry.entryFsType );
    }
    // This catches a type still unknown after the lookup, so the entry joins the list with a file
    // system that can be created.
    if ( entry.entryFsType == FileSystem::Type::Unknown )
    {
        entry.entryFsType = m_defaultFsType;
    }
    m_layoutEntries.append( entry );
    return true;
}

// Entries are placed in list order, each starting where the one before ended. The result can be
// shorter than the layout, since entries that are unusable, get no space or fail to be created are
// skipped.
QList< Partition* >
PartitionLayout::execute( Device* dev,
                          qint64 firstSector,
                          qint64 lastSector,
                          QString luksPassphrase,
                          PartitionNode* parent,
                          const PartitionRole& role,
                          PlanNotices* notices )
{
    QList< Partition* > partitions;
    // Both ends belong to the range, hence the 1. Percentages are taken of this total, not of what
    // earlier entries left over.
    const qint64 total = lastSector - firstSector + 1;
    const qint64 sectorSize = dev->logicalSize();
    // Every partition starts on a MiB boundary of the disk (4K sectors and
    // SSD erase blocks line up with it); each end but the range's last is
    // moved down to the next one's start, so no size changes by a MiB or more.
    const qint64 alignment = qMax( qint64( 1 ), qint64( 1024 * 1024 ) / sectorSize );
    // Rounds up: with an alignment of 2048, sector 34 becomes 2048, while 2048 stays as it is.
    qint64 current = ( firstSector + alignment - 1 ) / alignment * alignment;
    auto note = [ notices ]( PlanNotice::Kind kind, const PartitionEntry& entry, qint64 wanted, qint64 given )
    {
        if ( notices )
        {
            PlanNotice n;
            n.kind = kind;
            n.mountPoint = entry.entryMountPoint;
            n.wantedBytes = wanted;
            n.givenBytes = given;
            notices->append( n );
        }
    };

    for ( const auto& entry : qAsConst( m_layoutEntries ) )
    {
        // Rounding up, or an earlier entry that took the rest, can put the start past the last
        // sector; the count is then 0 rather than negative.
        const qint64 available = qMax( qint64( 0 ), lastSector - current + 1 );
        if ( !entry.entrySize.isValid() )
        {
            cWarning() << "Partition" << entry.entryMountPoint << "size (" << -1 << "sectors) is invalid, skipping...";
            if ( notices )
            {
                PlanNotice n;
                n.kind = PlanNotice::Kind::Unusable;
                n.mountPoint = entry.entryMountPoint;
                notices->append( n );
            }
            continue;
        }
        const qint64 wanted = entry.entrySize.toSectors( total, sectorSize );
        qint64 size = wanted;
        const qint64 minSize = entry.entryMinSize.isValid() ? entry.entryMinSize.toSectors( total, sectorSize ) : 0;
        // Without a configured maximum the remaining space is the cap, so a size of 100 % takes
        // just what is left.
        qint64 maxSize = entry.entryMaxSize.isValid() ? entry.entryMaxSize.toSectors( total, sectorSize ) : available;
        // This also happens without a configured maximum when less is left than the minimum. With
        // 1000 sectors left and a minimum of 5000, the cap rises to 5000 here, and the size is cut
        // to 1000 further down.
        if ( maxSize < minSize )
        {
            cWarning() << "Partition" << entry.entryMountPoint << "max size (" << maxSize << "sectors) is < min size ("
                       << minSize << "sectors), using min size";
            maxSize = minSize;
        }
        if ( size < minSize )
        {
            size = minSize;
        }
        if ( size > maxSize )
        {
            size = maxSize;
        }
        // What the entry asks for at least: its minimum, else its size
        // unless that is the whole range (100 % is how a layout says "the rest").
        const bool fillsRest = entry.entrySize.unit() == SelvaneUtils::Partition::SizeUnit::Percent
            && entry.entrySize.value() == 100;
        // Kept apart from maxSize, which may merely reflect the space left; using that one would
        // hide a shortage from the notice.
        const qint64 configuredMax = entry.entryMaxSize.isValid() ? entry.entryMaxSize.toSectors( total, sectorSize )
                                                                  : wanted;
        // A size of 100 % without a minimum needs nothing in particular, so getting less than the
        // whole range is not reported as a cut.
        const qint64 needed = minSize > 0 ? minSize : ( fillsRest ? 0 : qMin( wanted, configuredMax ) );
        // Comes after the limits because the free space wins even over the minimum.
        if ( size > available )
        {
            size = available;
        }
        // A partition of no sectors (or of a negative count) cannot be made.
        if ( size <= 0 )
        {
            cWarning() << "Partition" << entry.entryMountPoint << "gets no sectors, skipping...";
            // The start does not move for a skipped entry, so the next one is tried at the same
            // place.
            note( PlanNotice::Kind::NoSpace, entry, qMax( needed, wanted ) * sectorSize, 0 );
            continue;
        }
        qint64 end = current + size;  // one past the partition
        // Only a partition that leaves at least one sector free is aligned at its end; one that
        // fills the range keeps the exact last sector.
        if ( end <= lastSector )
        {
            const qint64 aligned = end / alignment * alignment;
            // With an alignment of 2048 and a start of 2048, a size of 5000 ends at 7048, is moved
            // down to 6144 and becomes 4096. A size of 1000 would round down to nothing, so it
            // grows to one full step instead, or to the end of the range if that is nearer.
            end = aligned > current ? aligned : qMin( current + alignment, lastSector + 1 );
            size = end - current;
        }
        // Rounding the end down loses less than one alignment step, so a smaller difference is not
        // worth a notice. In the case of 1000 sectors given for a needed 5000, the gap of 4000
        // exceeds 2048 and is noted.
        if ( needed - size >= alignment )
        {
            note( PlanNotice::Kind::Cut, entry, needed * sectorSize, size * sectorSize );
        }

        Partition* partition = nullptr;
        if ( luksPassphrase.isEmpty() )
        {
            partition = KPMHelpers::createNewPartition(
                parent, *dev, role, entry.entryFsType, current, current + size - 1, PartitionTable::Flag::None );
        }
        else
        {
            partition = KPMHelpers::createNewEncryptedPartition( parent,
                                                                 *dev,
                                                                 role,
                                                                 entry.entryFsType,
                                                                 current,
                                                                 current + size - 1,
                                                                 luksPassphrase,
                                                                 PartitionTable::Flag::None );
        }
        // The sectors stay free for the next entry, because the start only advances after a
        // success.
        if ( !partition )
        {
            cError() << "Partition" << entry.entryMountPoint << "could not be made, skipping...";
            note( PlanNotice::Kind::NoSpace, entry, size * sectorSize, 0 );
            continue;
        }
        PartitionInfo::setFormat( partition, true );
        PartitionInfo::setMountPoint( partition, entry.entryMountPoint );
        if ( !entry.entryLabel.isEmpty() )
        {
            partition->fileSystem().setLabel( entry.entryLabel );
        }
        partitions.append( partition );
        // Leaves the start on a boundary again, or one past the range after a partition that
        // filled it, in which case later entries find no space.
        current += size;
    }
    return partitions;
}
