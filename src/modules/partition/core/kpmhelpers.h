/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_KPMHELPERS_H
#define SELVANE_PARTITION_CORE_KPMHELPERS_H

#include "selvanepartitionexport.h"

#include <kpmcore/core/partitiontable.h>
#include <kpmcore/fs/filesystem.h>

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class Device;
class Partition;
class PartitionNode;
class PartitionRole;

/** @brief The partitioning module's thin layer over kpmcore. */
namespace KPMHelpers
{

/** @brief Loads kpmcore's back-end once per process.
 *
 * The back-end is named by KPMCORE_BACKEND, else kpmcore's default. After
 * loading, the file-system support is initialised (without it kpmcore
 * believes it can create no file system). Returns false, and tries again on
 * the next call, when the back-end does not load.
 */
SELVANEPARTITION_EXPORT bool initKPMcore();

SELVANEPARTITION_EXPORT bool isPartitionFreeSpace( const Partition* partition );
SELVANEPARTITION_EXPORT bool isPartitionNew( const Partition* partition );

/// @brief The first partition whose installer mount point is @p mountPoint, or null.
SELVANEPARTITION_EXPORT Partition* findPartitionByMountPoint( const QList< Device* >& devices,
                                                              const QString& mountPoint );
/// @brief The first partition whose path is @p path (blanks around it ignored), or null.
SELVANEPARTITION_EXPORT Partition* findPartitionByPath( const QList< Device* >& devices, const QString& path );
SELVANEPARTITION_EXPORT QList< Partition* > findPartitions( const QList< Device* >& devices,
                                                            std::function< bool( Partition* ) > criterion );

/// @brief A new partition with a new file system of @p fsType; the caller owns it. Null when kpmcore knows no such type.
SELVANEPARTITION_EXPORT Partition* createNewPartition( PartitionNode* parent,
                                                       const Device& device,
                                                       const PartitionRole& role,
                                                       FileSystem::Type fsType,
                                                       qint64 firstSector,
                                                       qint64 lastSector,
                                                       PartitionTable::Flags flags );

/** @brief A new LUKS partition holding a new file system of @p fsType.
 *
 * Null when the LUKS file system cannot be built. The caller owns the result.
 */
SELVANEPARTITION_EXPORT Partition* createNewEncryptedPartition( PartitionNode* parent,
                                                                const Device& device,
                                                                const PartitionRole& role,
                                                                FileSystem::Type fsType,
                                                                qint64 firstSector,
                                                                qint64 lastSector,
                                                                const QString& passphrase,
                                                                PartitionTable::Flags flags );

/// @brief A scratch copy of @p partition for editing its size (no label, UUID or mount point); null when its type cannot be made.
SELVANEPARTITION_EXPORT Partition* clonePartition( Device* device, Partition* partition );

SELVANEPARTITION_EXPORT QString prettyNameForFileSystemType( FileSystem::Type type );

/// @brief Whether @p type is one of kpmcore's LUKS containers (LUKS1 or LUKS2).
SELVANEPARTITION_EXPORT bool isLuksType( FileSystem::Type type );

/** @brief The device allow-list, from SELVANE_TEST_DEVICES (SelvaneUtils::Partition::allowedDevices()).
 *
 * When it is set, only those devices are scanned and every job that changes
 * a disk refuses any other. Empty means no restriction.
 */
SELVANEPARTITION_EXPORT QStringList allowedDevices();

/// @brief Whether jobs may change the disk @p deviceNode (always true without an allow-list).
SELVANEPARTITION_EXPORT bool isDeviceAllowed( const QString& deviceNode );

/** @brief The disks to offer.
 *
 * With an allow-list, each listed device is scanned on its own; otherwise
 * kpmcore scans the machine, leaving out read-only devices. Loads the
 * back-end first; empty when it does not load. The caller owns the devices.
 */
SELVANEPARTITION_EXPORT QList< Device* > scanDevices();

/** @brief Whether some partition of @p devices is an LVM physical volume.
 *
 * With an allow-list, volume groups are looked for only then: looking
 * makes LVM read every disk of the machine.
 */
SELVANEPARTITION_EXPORT bool holdsPhysicalVolume( const QList< Device* >& devices );

/// @brief The disk node that block device @p path lives on (/dev/sda for /dev/sda1); @p path for a disk.
SELVANEPARTITION_EXPORT QString diskOfBlockDevice( const QString& path );

}  // namespace KPMHelpers

#endif
