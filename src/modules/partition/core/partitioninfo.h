/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_PARTITIONINFO_H
#define SELVANE_PARTITION_CORE_PARTITIONINFO_H

#include "selvanepartitionexport.h"

#include <kpmcore/core/partitiontable.h>

#include <QString>

class Partition;

/** @brief Installer properties kept beside kpmcore's Partition.
 *
 * They live in the partition object itself (as dynamic properties), so they
 * go away with it and never dangle.
 */
namespace PartitionInfo
{

/// @brief Where the installed system mounts @p partition; empty when nowhere.
SELVANEPARTITION_EXPORT QString mountPoint( const Partition* partition );
SELVANEPARTITION_EXPORT void setMountPoint( Partition* partition, const QString& mountPoint );

/// @brief Whether @p partition is to be formatted.
SELVANEPARTITION_EXPORT bool format( const Partition* partition );
SELVANEPARTITION_EXPORT void setFormat( Partition* partition, bool format );

/// @brief The flags the installer means @p partition to carry (its active flags unless set).
SELVANEPARTITION_EXPORT PartitionTable::Flags flags( const Partition* partition );
SELVANEPARTITION_EXPORT void setFlags( Partition* partition, PartitionTable::Flags flags );

/// @brief Forgets every installer property of @p partition.
SELVANEPARTITION_EXPORT void reset( Partition* partition );

/// @brief Whether any installer property of @p partition is set.
SELVANEPARTITION_EXPORT bool isDirty( const Partition* partition );

}  // namespace PartitionInfo

#endif
