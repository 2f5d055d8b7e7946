/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "windowsizing.h"

#include <QtGlobal>

namespace SelvaneUtils
{

// Pure arithmetic turns the branding's wishes, the font height and the desktop space into window
// sizes, and places a window that has to grow. windowSizing() converts both wishes through
// windowDimensionToPixels(), where 0 stands for no usable wish, and bounds them by the minimum it
// has just computed. enlargedGeometry() works apart from that, on a window already placed. Nothing
// is stored between calls.
int
windowDimensionToPixels( const Selvane::Branding::WindowDimension& dimension, int fontHeight )
{
    using Unit = Selvane::Branding::WindowDimensionUnit;
    if ( !dimension.isValid() )
    {
        return 0;
    }
    switch ( dimension.unit() )
    {
    case Unit::Pixels:
        return dimension.value();
    case Unit::FontHeights:
        return dimension.value() * fontHeight;
    case Unit::None:
        break;
    }
    return 0;
}

WindowSizing
windowSizing( const QSize& available,
              const Selvane::Branding::WindowDimension& width,
              const Selvane::Branding::WindowDimension& height,
              int fontHeight )
{
    WindowSizing sizing;
    // The minimum follows the desktop between the two constants: 900 pixels of width give 900,
    // 1920 give 1024.
    sizing.minimum = QSize( qBound( windowMinimumWidth, available.width(), windowPreferredWidth ),
                            qBound( windowMinimumHeight, available.height(), windowPreferredHeight ) );

    sizing.proposed = QSize(
        qBound( sizing.minimum.width(), windowDimensionToPixels( width, fontHeight ), available.width() ),
        qBound( sizing.minimum.height(), windowDimensionToPixels( height, fontHeight ), available.height() ) );

    // A narrow window keeps a narrow sidebar, so that the pages keep their room.
    const int widest = sizing.proposed.width() >= windowPreferredWidth ? 190 : 100;
    sizing.sidebarWidth = qBound( 100, 12 * fontHeight, widest );
    return sizing;
}

QRect
enlargedGeometry( const QRect& geometry, const QMargins& frame, const QRect& available, int extraHeight )
{
    const int frameHeight = frame.top() + frame.bottom();
    const int height = qBound( 0, geometry.height() + extraHeight, qMax( 0, available.height() - frameHeight ) );

    int frameTop = geometry.top() - frame.top();
    // This is top plus height because QRect::bottom() lies one pixel higher.
    const int lowest = available.top() + available.height() - ( height + frameHeight );
    // The upper edge is applied last, so it wins when both cannot be kept.
    frameTop = qMax( available.top(), qMin( frameTop, lowest ) );
    return QRect( geometry.left(), frameTop + frame.top(), geometry.width(), height );
}

}  // namespace SelvaneUtils
