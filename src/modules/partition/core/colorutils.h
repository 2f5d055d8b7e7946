/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_COLORUTILS_H
#define SELVANE_PARTITION_CORE_COLORUTILS_H

#include "selvanepartitionexport.h"

#include <QColor>

class Partition;

/** @brief Colours of partitions in the partition views.
 *
 * A partition keeps its colour for the whole run, even when its neighbours
 * change, so the bars and labels agree with one another.
 */
namespace ColorUtils
{

SELVANEPARTITION_EXPORT QColor freeSpaceColor();
SELVANEPARTITION_EXPORT QColor unknownDisklabelColor();
SELVANEPARTITION_EXPORT QColor colorForPartition( Partition* partition );
/// @brief The colour a partition gets when it is planned in free space (new partitions).
SELVANEPARTITION_EXPORT QColor colorForPartitionInFreeSpace( Partition* partition );

}  // namespace ColorUtils

#endif
