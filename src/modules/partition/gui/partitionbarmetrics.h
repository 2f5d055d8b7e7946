/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_PARTITIONBARMETRICS_H
#define SELVANE_PARTITION_GUI_PARTITIONBARMETRICS_H

/** @brief The measures of a partition bar.
 *
 * PartitionBarsView and PartitionSplitterWidget draw the same bar, so they
 * take its height, rounding and the inset of an extended partition from here.
 */
namespace PartitionBar
{
/** @brief The height of the bar.
 *
 * Fixed once, from the default font, on the first call (a font can only be
 * measured once the application exists).
 */
int height();

/// @brief How far the logical partitions are inset inside an extended one.
int extendedPartitionMargin();

constexpr int CORNER_RADIUS = 3;
}  // namespace PartitionBar

#endif
