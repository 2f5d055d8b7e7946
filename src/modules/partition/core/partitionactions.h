/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_PARTITIONACTIONS_H
#define SELVANE_PARTITION_CORE_PARTITIONACTIONS_H

#include "selvanepartitionexport.h"

#include "utils/namedenum.h"

#include <QString>

class Device;
class Partition;
class PartitionCoreModule;

/** @brief The automatic partitioning actions and their swap policy.
 *
 * The actions queue operations in the partition core; nothing touches a
 * disk until the core's jobs run.
 */
namespace PartitionActions
{
namespace Choices
{
enum SwapChoice
{
    SwapNone = 0,
    SwapReuse = 1,
    SwapSmall = 2,
    SwapSuspend = 3,
    SwapFile = 4
};

/// @brief The configuration names of the swap choices.
SELVANEPARTITION_EXPORT const SelvaneUtils::NamedEnumTable< SwapChoice >& nameTable();
/// @brief The choice named @p name (any letter case); SwapNone with @p ok false for an unknown name.
SELVANEPARTITION_EXPORT SwapChoice nameToChoice( QString name, bool& ok );
SELVANEPARTITION_EXPORT QString choiceToName( SwapChoice choice );

struct SELVANEPARTITION_EXPORT ReplacePartitionOptions
{
    QString fsTypeName;
    QString encryptionPassphrase;  ///< empty: no encryption

    ReplacePartitionOptions( const QString& fsType, const QString& passphrase )
        : fsTypeName( fsType )
        , encryptionPassphrase( passphrase )
    {
    }
};

struct SELVANEPARTITION_EXPORT AutoPartitionOptions : public ReplacePartitionOptions
{
    QString espMountPoint;
    qint64 requiredSpaceBytes;
    SwapChoice swapChoice;

    AutoPartitionOptions( const QString& fsType,
                          const QString& passphrase,
                          const QString& espMountPoint_,
                          qint64 requiredBytes,
                          SwapChoice swap )
        : ReplacePartitionOptions( fsType, passphrase )
        , espMountPoint( espMountPoint_ )
        , requiredSpaceBytes( requiredBytes )
        , swapChoice( swap )
    {
    }
};
}  // namespace Choices

/** @brief Bytes of swap to create for @p swap with @p availableSpaceB bytes to share.
 *
 * Only SwapSmall and SwapSuspend make swap: twice the RAM up to 4 GiB of
 * RAM, 8 GiB up to 8 GiB, the RAM above; SwapSmall caps that at 8 GiB and
 * at a tenth of the space.
 */
SELVANEPARTITION_EXPORT qint64 swapSuggestion( const qint64 availableSpaceB, Choices::SwapChoice swap );
/** @brief The same for a machine with @p ramB bytes of memory, all sizes multiplied by @p overestimationFactor.
 *
 * The overload above takes both from SelvaneUtils::System::getTotalMemoryB().
 */
SELVANEPARTITION_EXPORT qint64 swapSuggestion( qint64 availableSpaceB,
                                               Choices::SwapChoice swap,
                                               qint64 ramB,
                                               double overestimationFactor );

/** @brief Queues an erase-disk layout on @p dev.
 *
 * A new table (GPT with an EFI system partition on EFI machines, MS-DOS
 * otherwise), the configured partition layout and, when the disk is large
 * enough, a swap partition at its end that starts on a MiB boundary.
 */
SELVANEPARTITION_EXPORT void doAutopartition( PartitionCoreModule* core,
                                              Device* dev,
                                              Choices::AutoPartitionOptions options );

/// @brief Queues the deletion of @p partition and the configured layout over its sectors.
SELVANEPARTITION_EXPORT void doReplacePartition( PartitionCoreModule* core,
                                                 Device* dev,
                                                 Partition* partition,
                                                 Choices::ReplacePartitionOptions options );

/// @brief The EFI system partition size in bytes for a disk of @p deviceBytes (configured or 300 MiB).
SELVANEPARTITION_EXPORT qint64 efiSystemPartitionSize( qint64 deviceBytes );
}  // namespace PartitionActions

#endif
