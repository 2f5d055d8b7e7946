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
    return entrySize.isValid() && !( entryMinSize.isValid() && entryMaxSize.isValid() && entryMinSize > entryMaxSize );
}

PartitionLayout::PartitionLayout()
    : m_defaultFsType( getDefaultFileSystemType() )
{
}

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
    if ( entry.entryFsType == FileSystem::Type::Unknown )
    {
        entry.entryFsType = m_defaultFsType;
    }
    m_layoutEntries.append( entry );
    return true;
}

QList< Partition* >
PartitionLayout::execute( Device* dev,
                          qint64 firstSector,
                          qint64 lastSector,
                          QString luksPassphrase,
                          PartitionNode* parent,
                          const PartitionRole& role )
{
    QList< Partition* > partitions;
    const qint64 total = lastSector - firstSector + 1;
    const qint64 sectorSize = dev->logicalSize();
    qint64 available = total;
    qint64 current = firstSector;

    for ( const auto& entry : qAsConst( m_layoutEntries ) )
    {
        if ( !entry.entrySize.isValid() )
        {
            cWarning() << "Partition" << entry.entryMountPoint << "size (" << -1 << "sectors) is invalid, skipping...";
            continue;
        }
        qint64 size = entry.entrySize.toSectors( total, sectorSize );
        const qint64 minSize = entry.entryMinSize.isValid() ? entry.entryMinSize.toSectors( total, sectorSize ) : 0;
        qint64 maxSize = entry.entryMaxSize.isValid() ? entry.entryMaxSize.toSectors( total, sectorSize ) : available;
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
        if ( size > available )
        {
            size = available;
        }
        // A partition of no sectors (or of a negative count) cannot be made.
        if ( size <= 0 )
        {
            cWarning() << "Partition" << entry.entryMountPoint << "gets no sectors, skipping...";
            continue;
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
        if ( !partition )
        {
            cError() << "Partition" << entry.entryMountPoint << "could not be made, skipping...";
            continue;
        }
        PartitionInfo::setFormat( partition, true );
        PartitionInfo::setMountPoint( partition, entry.entryMountPoint );
        if ( !entry.entryLabel.isEmpty() )
        {
            partition->fileSystem().setLabel( entry.entryLabel );
        }
        partitions.append( partition );
        current += size;
        available -= size;
    }
    return partitions;
}
