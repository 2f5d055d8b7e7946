/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_PARTUTILS_H
#define SELVANE_PARTITION_CORE_PARTUTILS_H

#include "fstabentry.h"
#include "osproberentry.h"
#include "selvanepartitionexport.h"

#include <kpmcore/fs/filesystem.h>

#include <QString>
#include <QStringList>

#include <optional>

class Partition;
class PartitionCoreModule;

/** @brief Checks and probes of the partitioning module that belong to no one page.
 *
 * Whether a partition may be replaced or shrunk for the new system, which
 * other systems are installed (os-prober, and the fstab of each), whether
 * the machine boots through EFI, and how a configured file-system name maps
 * onto kpmcore's types.
 */
namespace PartUtils
{

/// @brief A name for log lines: mount point, partition path, device path or device node.
SELVANEPARTITION_EXPORT QString convenienceName( const Partition* partition );

/// @brief The global-storage "requiredStorageGiB"; @p ok is false when it is absent or not a number.
SELVANEPARTITION_EXPORT double getRequiredStorageGiB( bool& ok );

/// @brief Whether @p partition is unmounted and larger than the required storage plus 0.5 GiB.
SELVANEPARTITION_EXPORT bool canBeReplaced( Partition* partition );

/** @brief Whether @p partition can be shrunk to make room for the new system.
 *
 * Its file system must grow and shrink, it must be a real unmounted
 * partition with room for a new primary one beside it, and its unused space
 * must exceed the required storage plus 2.5 GiB.
 */
SELVANEPARTITION_EXPORT bool canBeResized( Partition* partition );
/// @brief canBeResized() of the partition at @p partitionPath on the core's disks.
SELVANEPARTITION_EXPORT bool canBeResized( PartitionCoreModule* core, const QString& partitionPath );

/** @brief The options for mounting a file system of blkid type @p fsType read-only to probe it.
 *
 * "ro" and, for a file system that keeps a journal or log, the option that
 * keeps the mount from replaying it (a replay writes to the disk):
 * @code
 * probeMountOptions( "ext4" );      // { "ro", "noload" }
 * probeMountOptions( "vfat" );      // { "ro" }
 * probeMountOptions( "reiserfs" );  // std::nullopt: never mounted for probing
 * @endcode
 * std::nullopt for a journalled type that has no such option and for any
 * type not known here: those are not mounted for probing at all.
 */
SELVANEPARTITION_EXPORT std::optional< QStringList > probeMountOptions( const QString& fsType );

/** @brief The valid lines of the /etc/fstab on @p partitionPath.
 *
 * Mounts the partition read-only (replaying no journal, see
 * probeMountOptions()) on a fresh directory under /tmp/selvane-, reads the
 * file and unmounts again; the directory is removed once it is unmounted.
 * Every command has a time limit. A partition whose type blkid cannot tell
 * or that cannot be mounted without a replay, and with an allow-list
 * (SELVANE_TEST_DEVICES) one outside it, is not probed: the list is empty.
 */
SELVANEPARTITION_EXPORT FstabEntryList lookForFstabEntries( const QString& partitionPath );

/** @brief The path that fstab device @p spec names, before /dev/disk links are resolved.
 *
 * A /dev path as it stands; LABEL=, UUID=, PARTLABEL= and PARTUUID= forms
 * as their /dev/disk/by-* links (UUIDs in lower case, blanks written as udev
 * writes them); empty for any other form.
 */
SELVANEPARTITION_EXPORT QString fstabDevicePath( const QString& spec );

/// @brief The device path behind the first fstab entry for @p mountPoint; empty when unknown.
SELVANEPARTITION_EXPORT QString findPartitionPathForMountPoint( const FstabEntryList& fstab,
                                                                const QString& mountPoint );

/** @brief Runs os-prober and probes the fstab of every system it finds.
 *
 * Writes the kept lines to the global-storage "osproberLines". The entries'
 * UUIDs are left empty: the core fills them from its scanned disks. With an
 * allow-list (SELVANE_TEST_DEVICES), what os-prober reports on any other
 * disk is dropped before anything probes or reports it.
 */
SELVANEPARTITION_EXPORT OsproberEntryList runOsprober( PartitionCoreModule* core );

/// @brief Whether the machine booted through EFI (/sys/firmware/efi/efivars exists).
SELVANEPARTITION_EXPORT bool isEfiSystem();

/** @brief Makes isEfiSystem() give @p efi instead of asking the firmware.
 *
 * For tests and benchmarks that lay out a disk for the other kind of
 * machine; std::nullopt asks the firmware again.
 */
SELVANEPARTITION_EXPORT void overrideEfiSystem( std::optional< bool > efi );

/// @brief Whether @p partition can start an EFI system: esp flag, or boot flag on GPT.
SELVANEPARTITION_EXPORT bool isEfiBootable( const Partition* partition );

/** @brief The canonical (untranslated kpmcore) name for file-system @p name.
 *
 * Case does not matter; an empty name means ext4, an unknown one gives
 * "ext4" with type Unknown. @p type (may be null) receives the kpmcore type.
 */
SELVANEPARTITION_EXPORT QString findFS( QString name, FileSystem::Type* type );

}  // namespace PartUtils

#endif
