/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_TESTS_VIEWSFIXTURE_H
#define SELVANE_PARTITION_GUI_TESTS_VIEWSFIXTURE_H

// Disks of realistic sizes for the view tests, in memory.

#include "memorydisk.h"

#include "core/osproberentry.h"
#include "core/partitioninfo.h"

#include <QImage>
#include <QString>
#include <QWidget>

constexpr qint64 MiB = 2048;  // sectors of 512 bytes
constexpr qint64 GiB = 1024 * MiB;

/// @brief A disk of about @p gib GiB (whole cylinders of 255 heads and 63 sectors), with a table of @p type.
inline std::unique_ptr< DiskDevice >
makeDisk( qint64 gib, PartitionTable::TableType type, const QString& node = QStringLiteral( "/dev/sda" ) )
{
    const qint64 cylinders = gib * 1024 * 1024 * 1024 / ( 255 * 63 * 512 );
    auto disk = std::make_unique< DiskDevice >( QStringLiteral( "ATA Disk" ), node, 255, 63, cylinders, 512 );
    if ( type != PartitionTable::unknownTableType )
    {
        disk->setPartitionTable( new PartitionTable( type,
                                                     PartitionTable::defaultFirstUsable( *disk, type ),
                                                     PartitionTable::defaultLastUsable( *disk, type ) ) );
    }
    return disk;
}

/** @brief A 256 GiB GPT laptop disk with Windows on it and a new system planned in its free space.
 *
 * sda1 EFI (FAT32, 512 MiB), sda2 Windows (NTFS, 120 GiB), a 1 MiB gap,
 * sda3 data (ext4, 60 GiB), then a new root (ext4, 40 GiB) and a new swap
 * (8 GiB), and the rest free. @p osprober receives the entry of Windows.
 */
inline std::unique_ptr< DiskDevice >
makeLaptopDisk( OsproberEntryList* osprober = nullptr )
{
    auto disk = makeDisk( 256, PartitionTable::gpt );
    PartitionTable* table = disk->partitionTable();
    Partition* efi = addPartition(
        *disk, table, PartitionRole::Primary, FileSystem::Fat32, MiB, 513 * MiB - 1, QStringLiteral( "/dev/sda1" ) );
    PartitionInfo::setMountPoint( efi, QStringLiteral( "/boot/efi" ) );
    Partition* windows = addPartition( *disk,
                                       table,
                                       PartitionRole::Primary,
                                       FileSystem::Ntfs,
                                       513 * MiB,
                                       513 * MiB + 120 * GiB - 1,
                                       QStringLiteral( "/dev/sda2" ) );
    windows->fileSystem().setUUID( QStringLiteral( "4A5C3E2B5C3E1445" ) );
    const qint64 dataStart = 514 * MiB + 120 * GiB;
    addPartition( *disk,
                  table,
                  PartitionRole::Primary,
                  FileSystem::Ext4,
                  dataStart,
                  dataStart + 60 * GiB - 1,
                  QStringLiteral( "/dev/sda3" ) );
    const qint64 rootStart = dataStart + 60 * GiB;
    Partition* root = addPartition(
        *disk, table, PartitionRole::Primary, FileSystem::Ext4, rootStart, rootStart + 40 * GiB - 1, QString() );
    PartitionInfo::setMountPoint( root, QStringLiteral( "/" ) );
    addPartition( *disk,
                  table,
                  PartitionRole::Primary,
                  FileSystem::LinuxSwap,
                  rootStart + 40 * GiB,
                  rootStart + 48 * GiB - 1,
                  QString() );
    table->updateUnallocated( *disk );

    if ( osprober )
    {
        OsproberEntry entry;
        entry.displayName = QStringLiteral( "Windows 11" );
        entry.probedPath = QStringLiteral( "/dev/sda2" );
        entry.probedUuid = QStringLiteral( "4A5C3E2B5C3E1445" );
        entry.resizable = true;
        *osprober = { entry };
    }
    return disk;
}

/** @brief A 100 GiB MS-DOS disk with an extended partition.
 *
 * sdb1 (NTFS, 50 GiB), sdb2 extended (40 GiB: sdb5 ext4 30 GiB, sdb6 swap
 * 4 GiB, free space after them), sdb3 (ext4, 1 GiB), the rest free.
 */
inline std::unique_ptr< DiskDevice >
makeExtendedDisk()
{
    auto disk = makeDisk( 100, PartitionTable::msdos, QStringLiteral( "/dev/sdb" ) );
    PartitionTable* table = disk->partitionTable();
    addPartition(
        *disk, table, PartitionRole::Primary, FileSystem::Ntfs, MiB, 50 * GiB - 1, QStringLiteral( "/dev/sdb1" ) );
    Partition* extended = addPartition( *disk,
                                        table,
                                        PartitionRole::Extended,
                                        FileSystem::Extended,
                                        50 * GiB,
                                        90 * GiB - 1,
                                        QStringLiteral( "/dev/sdb2" ) );
    addPartition( *disk,
                  extended,
                  PartitionRole::Logical,
                  FileSystem::Ext4,
                  50 * GiB + MiB,
                  80 * GiB - 1,
                  QStringLiteral( "/dev/sdb5" ) );
    addPartition( *disk,
                  extended,
                  PartitionRole::Logical,
                  FileSystem::LinuxSwap,
                  80 * GiB + MiB,
                  84 * GiB - 1,
                  QStringLiteral( "/dev/sdb6" ) );
    addPartition(
        *disk, table, PartitionRole::Primary, FileSystem::Ext4, 90 * GiB, 91 * GiB - 1, QStringLiteral( "/dev/sdb3" ) );
    table->updateUnallocated( *disk );
    return disk;
}

/// @brief Saves a picture of @p widget as @p name.png when SELVANE_TEST_SCREENSHOT_DIR is set.
inline void
saveScreenshot( QWidget* widget, const QString& name )
{
    const QString shots = qEnvironmentVariable( "SELVANE_TEST_SCREENSHOT_DIR" );
    if ( !shots.isEmpty() )
    {
        widget->grab().save( shots + QLatin1Char( '/' ) + name + QStringLiteral( ".png" ) );
    }
}

#endif
