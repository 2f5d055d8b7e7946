/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionbarmetrics.h"

#include "gui/guihelpers.h"

#include <algorithm>

namespace PartitionBar
{

// Derives the bar's measures from the default font height: 16 gives max( 24, 31 ), so 31.
int
height()
{
    static const int height = std::max( SelvaneUtils::defaultFontHeight() + 8,
                                        int( SelvaneUtils::defaultFontHeight() * 0.6 ) + 22 );
    return height;
}

int
extendedPartitionMargin()
{
    // A height of 31 gives 5; the margin never drops below 4.
    return std::max( height() / 6, 4 );
}

}  // namespace PartitionBar
