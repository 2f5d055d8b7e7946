/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANEUI_GUI_IMAGES_H
#define SELVANEUI_GUI_IMAGES_H

#include "selvaneuiexport.h"

#include <QPixmap>
#include <QSize>

namespace SelvaneUtils
{
/// @brief How an image is prepared before it is handed out.
enum class ImageMode : int
{
    Plain = 0,  ///< the image as loaded
    RoundedCorners = 4  ///< clipped to a rectangle with rounded corners (radius 20 % of each side)
};

/** @brief The images built into the user-interface library.
 *
 * Each lies in the library's resources below ":/data/images/".
 */
enum class ImageType : int
{
    Yes = 0,
    No,
    Information,
    Fail,
    Bugs,
    Help,
    Release,
    PartitionDisk,
    PartitionPartition,
    PartitionAlongside,
    PartitionEraseAuto,
    PartitionManual,
    PartitionReplaceOs,
    PartitionTable,
    BootEnvironment,
    Emblem,
    StateOk,
    StateWarning,
    StateError
};

/** @brief One of the built-in images, rendered at @p size.
 *
 * The image comes from the ImageRegistry (and so from its cache), as drawn:
 * @p mode does not change it. A @p type outside the table yields a null pixmap.
 * @code
 * label->setPixmap( SelvaneUtils::defaultPixmap( SelvaneUtils::ImageType::Yes,
 *                                                SelvaneUtils::ImageMode::Plain,
 *                                                SelvaneUtils::defaultIconSize() ) );
 * @endcode
 */
SELVANEUI_EXPORT QPixmap defaultPixmap( ImageType type, ImageMode mode, const QSize& size );

/** @brief @p pixmap scaled to @p size (its own size when @p size is empty), corners rounded.
 *
 * The corner radii are @p frame × 100 percent of half the width and half the
 * height; a @p frame of 0 only scales. A size with no area gives a null pixmap.
 */
SELVANEUI_EXPORT QPixmap createRoundedImage( const QPixmap& pixmap, const QSize& size, float frame );

}  // namespace SelvaneUtils

#endif
