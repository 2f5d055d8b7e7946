/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANEUI_GUI_IMAGEREGISTRY_H
#define SELVANEUI_GUI_IMAGEREGISTRY_H

#include "gui/images.h"
#include "selvaneuiexport.h"

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

/** @brief Renders images from files and resources, and keeps what it rendered.
 *
 * Drawings (".svg", in any letter case) are rendered at the requested size,
 * opacity and tint; every other file is loaded as a plain image and scaled.
 * Each result is cached for the life of the process, keyed on the path, the
 * mode and the exact size, opacity and tint, so asking again is cheap:
 * @code
 * const QPixmap p = ImageRegistry::instance()->pixmap(
 *     QStringLiteral( ":/data/images/emblem.svg" ), QSize( 0, 64 ),
 *     SelvaneUtils::ImageMode::Plain, 1.0f, Qt::transparent );
 * @endcode
 * Use it from the GUI thread only.
 */
class SELVANEUI_EXPORT ImageRegistry
{
public:
    /// @brief The one registry, created on first use.
    static ImageRegistry* instance();

    /** @brief The image at @p path prepared in @p mode.
     *
     * A width or height of 0 keeps the aspect ratio (0 × 0 keeps the natural
     * size); a negative one gives a null pixmap. @p opacity and @p tint apply
     * to drawings only; a tint with alpha 0 leaves the image as drawn, any
     * other tint is laid on in "screen" mode and keeps the drawing's
     * transparency. A file that cannot be loaded gives a null pixmap, which
     * is not cached.
     */
    QPixmap pixmap( const QString& path, const QSize& size, SelvaneUtils::ImageMode mode, float opacity, QColor tint );

    /// @brief The image at @p path, at SelvaneUtils::defaultIconSize(), untinted, as an icon.
    QIcon icon( const QString& path, SelvaneUtils::ImageMode mode );

private:
    ImageRegistry() = default;
    Q_DISABLE_COPY( ImageRegistry )
};

#endif
