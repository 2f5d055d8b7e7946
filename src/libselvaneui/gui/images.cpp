/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "images.h"

#include "imageregistry.h"

#include <QColor>
#include <QPainter>
#include <QPen>

#include <array>

namespace
{
// In the order of SelvaneUtils::ImageType.
const std::array< const char*, 19 > s_imagePaths = {
    ":/data/images/yes.svgz",
    ":/data/images/no.svgz",
    ":/data/images/information.svgz",
    ":/data/images/fail.svgz",
    ":/data/images/bugs.svg",
    ":/data/images/help.svg",
    ":/data/images/release.svg",
    ":/data/images/partition-disk.svg",
    ":/data/images/partition-partition.svg",
    ":/data/images/partition-alongside.svg",
    ":/data/images/partition-erase-auto.svg",
    ":/data/images/partition-manual.svg",
    ":/data/images/partition-replace-os.svg",
    ":/data/images/partition-table.svg",
    ":/data/images/boot-environment.svg",
    ":/data/images/emblem.svg",
    ":/data/images/state-ok.svg",
    ":/data/images/state-warning.svg",
    ":/data/images/state-error.svg",
};
}  // namespace

namespace SelvaneUtils
{

QPixmap
defaultPixmap( ImageType type, ImageMode mode, const QSize& size )
{
    Q_UNUSED( mode )
    const int index = static_cast< int >( type );
    // A cast can put any int into an ImageType, so the index is checked before the lookup; 19
    // paths admit 0 to 18.
    if ( index < 0 || index >= int( s_imagePaths.size() ) )
    {
        return QPixmap();
    }
    // The registry renders only paths ending in ".svg" at the requested size; the ".svgz" entries
    // are loaded as plain images and then scaled.
    return ImageRegistry::instance()->pixmap(
        QString::fromLatin1( s_imagePaths[ size_t( index ) ] ), size, ImageMode::Plain, 1.0f, QColor( 0, 0, 0, 0 ) );
}

QPixmap
createRoundedImage( const QPixmap& pixmap, const QSize& size, float frame )
{
    // One zero side already makes the size empty, so both sides then come from the pixmap. For 0 ×
    // 64, a 200 × 100 pixmap is rounded at 200 × 100, and the registry afterwards scales it to 128
    // × 64.
    const int width = size.isEmpty() ? pixmap.width() : size.width();
    const int height = size.isEmpty() ? pixmap.height() : size.height();
    if ( width == 0 || height == 0 )
    {
        return QPixmap();
    }

    const QPixmap scaled = pixmap.scaled( width, height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation );
    if ( frame == 0.0f )
    {
        return scaled;
    }

    QPixmap rounded( width, height );
    rounded.fill( Qt::transparent );

    QPainter painter( &rounded );
    painter.setRenderHint( QPainter::Antialiasing );
    // The image becomes the fill of the rectangle, so pixels outside the rounded corners stay
    // transparent.
    painter.setBrush( QBrush( scaled ) );
    // The painter's default pen would draw a black outline around the image.
    QPen pen( Qt::transparent );
    pen.setJoinStyle( Qt::RoundJoin );
    painter.setPen( pen );
    // Qt::RelativeSize takes percentages of half each side: a frame of 0.2 gives 20, which on 200
    // × 100 means radii of 20 and 10 pixels.
    const qreal radius = qreal( frame ) * 100;
    painter.drawRoundedRect( QRectF( 0, 0, width, height ), radius, radius, Qt::RelativeSize );
    painter.end();

    return rounded;
}

}  // namespace SelvaneUtils
