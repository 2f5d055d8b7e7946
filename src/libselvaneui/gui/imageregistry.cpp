/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "imageregistry.h"

#include "gui/guihelpers.h"

#include <QCoreApplication>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <map>
#include <tuple>

namespace
{
/* The whole of each parameter is in the key: a key folded into one number
 * would let, say, 20 × 10 and 10 × 110, or a red and a green tint, share an
 * entry and hand out the wrong image.
 */
struct CacheKey
{
    int width;
    int height;
    float opacity;
    QRgb tint;  ///< 0 for "no tint", whatever the colour channels of the transparent tint were

    bool operator<( const CacheKey& other ) const
    {
        return std::tie( width, height, opacity, tint )
            < std::tie( other.width, other.height, other.opacity, other.tint );
    }
};

using ModeCache = std::map< CacheKey, QPixmap >;
using PathCache = QHash< int, ModeCache >;
using ImageCache = QHash< QString, PathCache >;

ImageCache&
imageCache()
{
    static ImageCache cache;
    return cache;
}

bool s_cleanupRegistered = false;

// Pixmaps must not outlive the application object, so the cache empties
// when the application goes away (and fills again if another one starts).
void
clearImageCache()
{
    imageCache().clear();
    s_cleanupRegistered = false;
}

bool
hasTint( const QColor& tint )
{
    return tint.isValid() && tint.alpha() > 0;
}

QPixmap
tinted( const QPixmap& pixmap, const QColor& tint )
{
    QImage image( pixmap.size(), QImage::Format_ARGB32_Premultiplied );
    image.fill( Qt::transparent );
    {
        QPainter painter( &image );
        painter.drawPixmap( 0, 0, pixmap );
        painter.setCompositionMode( QPainter::CompositionMode_Screen );
        painter.fillRect( image.rect(), tint );
    }

    // Screening also colours the transparent background; give every pixel
    // back the alpha of the drawing as rendered.
    image = image.convertToFormat( QImage::Format_ARGB32 );
    const QImage alpha = pixmap.toImage().convertToFormat( QImage::Format_ARGB32 );
    for ( int y = 0; y < image.height(); ++y )
    {
        QRgb* line = reinterpret_cast< QRgb* >( image.scanLine( y ) );
        const QRgb* alphaLine = reinterpret_cast< const QRgb* >( alpha.constScanLine( y ) );
        for ( int x = 0; x < image.width(); ++x )
        {
            line[ x ] = qRgba( qRed( line[ x ] ), qGreen( line[ x ] ), qBlue( line[ x ] ), qAlpha( alphaLine[ x ] ) );
        }
    }
    return QPixmap::fromImage( image );
}

QPixmap
renderDrawing( const QString& path, const QSize& size, float opacity, const QColor& tint )
{
    QSvgRenderer renderer( path );
    if ( !renderer.isValid() )
    {
        return QPixmap();
    }

    const QSize renderSize = ( size.isNull() || size.width() == 0 || size.height() == 0 ) ? renderer.defaultSize()
                                                                                          : size;
    if ( renderSize.isEmpty() )
    {
        return QPixmap();
    }

    QPixmap pixmap( renderSize );
    pixmap.fill( Qt::transparent );
    {
        QPainter painter( &pixmap );
        painter.setOpacity( qreal( opacity ) );
        renderer.render( &painter );
    }

    return hasTint( tint ) ? tinted( pixmap, tint ) : pixmap;
}

QPixmap
scaledTo( const QPixmap& pixmap, const QSize& size )
{
    if ( size.isNull() || size == pixmap.size() )
    {
        return pixmap;
    }
    if ( size.width() == 0 )
    {
        return pixmap.scaledToHeight( size.height(), Qt::SmoothTransformation );
    }
    if ( size.height() == 0 )
    {
        return pixmap.scaledToWidth( size.width(), Qt::SmoothTransformation );
    }
    return pixmap.scaled( size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation );
}

}  // namespace

ImageRegistry*
ImageRegistry::instance()
{
    static ImageRegistry* s_instance = new ImageRegistry;
    return s_instance;
}

QPixmap
ImageRegistry::pixmap(
    const QString& path, const QSize& size, SelvaneUtils::ImageMode mode, float opacity, QColor tint )
{
    if ( size.width() < 0 || size.height() < 0 )
    {
        return QPixmap();
    }

    // The painter clamps the opacity the same way, so clamped values that
    // are equal also render equally; the clamp also keeps NaN out of the key.
    opacity = qBound( 0.0f, opacity, 1.0f );
    const CacheKey key { size.width(), size.height(), opacity, hasTint( tint ) ? tint.rgba() : 0 };

    ImageCache& cache = imageCache();
    const auto pathIt = cache.constFind( path );
    if ( pathIt != cache.constEnd() )
    {
        const auto modeIt = pathIt->constFind( int( mode ) );
        if ( modeIt != pathIt->constEnd() )
        {
            const auto it = modeIt->find( key );
            if ( it != modeIt->end() )
            {
                return it->second;
            }
        }
    }

    QPixmap pixmap = path.endsWith( QLatin1String( ".svg" ), Qt::CaseInsensitive )
        ? renderDrawing( path, size, opacity, tint )
        : QPixmap( path );
    if ( pixmap.isNull() )
    {
        return pixmap;
    }

    if ( mode == SelvaneUtils::ImageMode::RoundedCorners )
    {
        pixmap = SelvaneUtils::createRoundedImage( pixmap, size, 0.2f );
    }
    pixmap = scaledTo( pixmap, size );

    if ( !s_cleanupRegistered && QCoreApplication::instance() )
    {
        qAddPostRoutine( clearImageCache );
        s_cleanupRegistered = true;
    }
    cache[ path ][ int( mode ) ][ key ] = pixmap;
    return pixmap;
}

QIcon
ImageRegistry::icon( const QString& path, SelvaneUtils::ImageMode mode )
{
    return QIcon( pixmap( path, SelvaneUtils::defaultIconSize(), mode, 1.0f, QColor( 0, 0, 0, 0 ) ) );
}
