/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_TESTS_MEMORYDISK_H
#define SELVANE_PARTITION_TESTS_MEMORYDISK_H

// An in-memory kpmcore disk for tests that need no real device.

#include <kpmcore/core/diskdevice.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitionrole.h>
#include <kpmcore/core/partitiontable.h>
#include <kpmcore/fs/filesystemfactory.h>

#include <memory>

/// 1 GiB of 512-byte sectors named /dev/sdz, with a table of @p type.
inline std::unique_ptr< DiskDevice >
makeMemoryDisk( PartitionTable::TableType type, const QString& node = QStringLiteral( "/dev/sdz" ) )
{
    // 255 heads, 63 sectors, 130 cylinders: 2088450 sectors, about 1 GiB.
    auto disk = std::make_unique< DiskDevice >( QStringLiteral( "Memory disk" ), node, 255, 63, 130, 512 );
    disk->setPartitionTable( new PartitionTable(
        type, PartitionTable::defaultFirstUsable( *disk, type ), PartitionTable::defaultLastUsable( *disk, type ) ) );
    return disk;
}

/// An existing partition with path @p path (empty for a planned one) under @p parent, inserted there.
inline Partition*
addPartition( Device& disk,
              PartitionNode* parent,
              PartitionRole::Roles roles,
              FileSystem::Type type,
              qint64 first,
              qint64 last,
              const QString& path )
{
    FileSystem* fs = FileSystemFactory::create( type, first, last, disk.logicalSize() );
    auto* p = new Partition( parent,
                             disk,
                             PartitionRole( roles ),
                             fs,
                             first,
                             last,
                             path,
                             PartitionTable::Flag::None,
                             QString(),
                             false,
                             PartitionTable::Flag::None,
                             path.isEmpty() ? Partition::State::New : Partition::State::None );
    parent->insert( p );
    return p;
}

#endif
