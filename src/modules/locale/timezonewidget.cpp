/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "timezonewidget.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QtConcurrent/QtConcurrentRun>

#include <cmath>
#include <cstdlib>

namespace
{
// The map picture is shifted against a plain equirectangular projection;
// the generator of the pictures draws through the same numbers.
constexpr double MAP_X_OFFSET = -0.037;
// Both offsets are fractions of the map's size: at 780 by 340 they shift a point 28.86 pixels to
// the left and 42.5 down.
constexpr double MAP_Y_OFFSET = 0.125;
constexpr double MATH_PI = 3.14159265;

// The overlay index has exactly one byte for each pixel of this size, so lookups in it must use
// this size and not the widget's.
constexpr int mapWidth = 780;
constexpr int mapHeight = 340;

QImage
loadScaled( const QString& name )
{
    // A picture that already has this size comes back as it is, in its own format. One that failed
    // to load stays null, and callers can test for that.
    return QImage( name ).scaled( mapWidth, mapHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation );
}

QString
overlayName( const QString& offset )
{
    return QStringLiteral( ":/images/timezone_" ) + offset + QStringLiteral( ".png" );
}

/** @brief For each map pixel, 1 + the index of the first overlay whose pixel there is not 0.
 *
 * Decoding all the overlays takes some 80 ms and 10 MiB; done one at a
 * time on a worker, the window goes on and only this table stays.
 */
QByteArray
readZoneIndex()
{
    // Zero means that no overlay covers the pixel, which is why the marks start at 1.
    QByteArray index( mapWidth * mapHeight, '\0' );
    const QStringList offsets = TimeZoneWidget::offsetNames();
    for ( int i = 0; i < offsets.size(); ++i )
    {
        QImage overlay = loadScaled( overlayName( offsets.at( i ) ) );
        if ( overlay.isNull() )
        {
            // A missing picture only leaves its own area unmarked. The counter still advances, so
            // the others keep their numbers.
            continue;
        }
        const char mark = char( i + 1 );
        if ( overlay.format() == QImage::Format_Indexed8 )
        {
            // Indexed pixels hold positions in the colour table, so a pixel counts as covered when
            // its table entry is not 0.
            const QVector< QRgb > colours = overlay.colorTable();
            for ( int y = 0; y < mapHeight; ++y )
            {
                const uchar* line = overlay.constScanLine( y );
                // Scan lines of an image may be padded, while the index is packed. The input
                // therefore goes through constScanLine() and the output through y * mapWidth.
                char* out = index.data() + y * mapWidth;
                for ( int x = 0; x < mapWidth; ++x )
                {
                    // The first overlay to claim a pixel keeps it. The size check stops a pixel
                    // value beyond the colour table from being looked up.
                    if ( !out[ x ] && line[ x ] < colours.size() && colours.at( line[ x ] ) != 0 )
                    {
                        out[ x ] = mark;
                    }
                }
            }
        }
        else
        {
            // What pixel() gives for these formats is the stored word itself.
            overlay = overlay.convertToFormat( QImage::Format_ARGB32 );
            for ( int y = 0; y < mapHeight; ++y )
            {
                const auto* line = reinterpret_cast< const QRgb* >( overlay.constScanLine( y ) );
                char* out = index.data() + y * mapWidth;
                for ( int x = 0; x < mapWidth; ++x )
                {
                    if ( !out[ x ] && line[ x ] != 0 )
                    {
                        out[ x ] = mark;
                    }
                }
            }
        }
    }
    return index;
}

/// Read once per process, the first map's construction starting it.
QFuture< QByteArray >
zoneIndexFuture()
{
    // A static local is initialised once, even with several callers. The copies returned share the
    // one result, so later maps do not read the pictures again.
    static const QFuture< QByteArray > future = QtConcurrent::run( &readZoneIndex );
    return future;
}
}  // namespace

QStringList
TimeZoneWidget::offsetNames()
{
    // The position in this list is the number stored in the overlay index and returned by
    // currentZoneIndex(), and the text is part of the picture's resource name. A new entry needs a
    // picture of the same spelling, and the marks, kept in one byte each, allow at most 255
    // entries.
    return QStringLiteral( "0.0 1.0 2.0 3.0 3.5 4.0 4.5 5.0 5.5 5.75 6.0 6.5 7.0 8.0 9.0 9.5 10.0 10.5 11.0 11.5 12.0 "
                           "12.75 13.0 -1.0 -2.0 -3.0 -3.5 -4.0 -4.5 -5.0 -5.5 -6.0 -7.0 -8.0 -9.0 -9.5 -10.0 -11.0" )
        .split( QLatin1Char( ' ' ), Qt::SkipEmptyParts );
}

TimeZoneWidget::TimeZoneWidget( QWidget* parent )
    : QWidget( parent )
{
    m_labelFont.setPointSize( 12 );
    m_labelFont.setBold( false );

    // The pictures are read when the map is first painted (it is built at
    // start-up, usually long before it is shown).
    const QFuture< QByteArray > future = zoneIndexFuture();
    // When the index is already there it is taken directly, so a later map can highlight at once
    // without passing through the event loop.
    if ( future.isFinished() )
    {
        m_zoneIndex = future.result();
    }
    else
    {
        // Connected before setFuture(), so that a worker which ends in between is not missed. The
        // slot runs in the widget's thread and is dropped with the widget.
        connect( &m_zoneIndexWatcher,
                 &QFutureWatcher< QByteArray >::finished,
                 this,
                 [ this ]
                 {
                     m_zoneIndex = m_zoneIndexWatcher.result();
                     // Set when a location arrived before the index did; its highlight is made up
                     // for here.
                     if ( m_zonePending )
                     {
                         m_zonePending = false;
                         updateZoneImage();
                         update();
                     }
                 } );
        m_zoneIndexWatcher.setFuture( future );
    }

    // Full size where there is room; on a small screen the map shrinks with
    // its page, so that the controls below it stay in the window.
    QSizePolicy policy( QSizePolicy::Preferred, QSizePolicy::Preferred );
    policy.setHeightForWidth( true );
    setSizePolicy( policy );
    // Down to half size the map still follows its layout; below that it no longer shrinks.
    setMinimumSize( mapWidth / 2, mapHeight / 2 );
    setMaximumSize( mapWidth, mapHeight );
    resize( mapWidth, mapHeight );
    setMouseTracking( false );
    setCursor( Qt::PointingHandCursor );
}

QSize
TimeZoneWidget::sizeHint() const
{
    return QSize( mapWidth, mapHeight );
}

int
TimeZoneWidget::heightForWidth( int width ) const
{
    // Multiplied before dividing, as mapHeight / mapWidth alone is 0 in whole numbers. A width of
    // 390 gives 170.
    return width * mapHeight / mapWidth;
}

QRect
TimeZoneWidget::mapRect() const
{
    // The smaller ratio keeps the picture's proportions, and 1.0 stops it from growing. A widget
    // of 600 by 340 has the scale 0.769, so the map is 600 by 262 and starts 39 pixels down.
    const double scale = qMin( 1.0, qMin( double( width() ) / mapWidth, double( height() ) / mapHeight ) );
    const QSize size( qRound( mapWidth * scale ), qRound( mapHeight * scale ) );
    return QRect( QPoint( ( width() - size.width() ) / 2, ( height() - size.height() ) / 2 ), size );
}

void
TimeZoneWidget::setCurrentLocation( QString region, QString zone )
{
    // A local copy, so the iterator stays valid for the whole search.
    const auto locations = LocaleGlobal::getLocations();
    const auto it = locations.constFind( region );
    if ( it == locations.constEnd() )
    {
        // An unknown region, like an unknown zone below, leaves the location and its highlight as
        // they were.
        return;
    }
    for ( const auto& location : it.value() )
    {
        if ( location.zone == zone )
        {
            setCurrentLocation( location );
            return;
        }
    }
}

void
TimeZoneWidget::setCurrentLocation( LocaleGlobal::Location location )
{
    m_currentLocation = location;
    if ( zonesReady() )
    {
        updateZoneImage();
    }
    else
    {
        // The slot connected in the constructor sees this flag and catches up when the index
        // arrives.
        m_zonePending = true;
    }
    repaint();
}

void
TimeZoneWidget::updateZoneImage()
{
    // The overlays are looked up at the pictures' own size, whatever the map is shown at.
    const QPoint pos = positionOnMap(
        QSize( mapWidth, mapHeight ), m_currentLocation.longitude, m_currentLocation.latitude );
    // Besides points off the picture, this rejects an index that has not been read, whose size is
    // 0.
    if ( pos.x() < 0 || pos.x() >= mapWidth || pos.y() < 0 || pos.y() >= mapHeight
         || m_zoneIndex.size() != mapWidth * mapHeight )
    {
        return;
    }
    // Read through uchar so that marks above 127 would not turn negative. Taking off 1 turns the
    // mark back into a list position, and 0 into -1 for "no overlay".
    const int found = int( uchar( m_zoneIndex.at( pos.y() * mapWidth + pos.x() ) ) ) - 1;
    // On a pixel that no overlay covers, the previous highlight stays. For an unchanged overlay
    // the picture need not be decoded again.
    if ( found < 0 || found == m_currentZoneIndex )
    {
        return;
    }
    m_currentZoneImage = loadScaled( overlayName( offsetNames().value( found ) ) );
    // Changed together with the image: paintEvent() compares only this number to see whether its
    // scaled copy is out of date.
    m_currentZoneIndex = found;
}

QPoint
TimeZoneWidget::getLocationPosition( double longitude, double latitude ) const
{
    const QRect map = mapRect();
    // The result is in widget coordinates, including the margin around a centred map, so it can be
    // compared with mouse positions directly.
    return map.topLeft() + positionOnMap( map.size(), longitude, latitude );
}

QPoint
TimeZoneWidget::positionOnMap( const QSize& size, double longitude, double latitude )
{
    const double w = size.width();
    const double h = size.height();

    // Longitude and latitude are first spread evenly over the size, then shifted. At full size,
    // longitude 13.37 and latitude 52.5 give (390.1, 113.3), and the step for 49 degrees below
    // makes that (390, 112).
    double x = ( w / 2.0 + ( w / 2.0 ) * longitude / 180.0 ) + MAP_X_OFFSET * w;
    double y = ( h / 2.0 - ( h / 2.0 ) * latitude / 90.0 ) + MAP_Y_OFFSET * h;

    // The picture's rows are not evenly spaced in latitude: these corrections fit them.
    if ( latitude > 70.0 )
    {
        // The conditions here are separate, so their effects add up: at 80 degrees this term lifts
        // the point by about 18 pixels of 340, and each later northern step still applies.
        y -= MAP_Y_OFFSET * std::sin( MATH_PI * ( latitude - 70.0 ) / 56.0 ) * h * 0.8;
    }
    if ( latitude > 74.0 )
    {
        y += 4;
    }
    if ( latitude > 69.0 )
    {
        y -= 2;
    }
    if ( latitude > 59.0 )
    {
        // Grows by 4 pixels for every 5 degrees: 4 from just above 59, 8 from 64, 12 from 69.
        // Unlike the sine term, these steps are fixed pixel counts and do not scale with h.
        y -= 4 * int( ( latitude - 54.0 ) / 5.0 );
    }
    if ( latitude > 54.0 )
    {
        y -= 2;
    }
    if ( latitude > 49.0 )
    {
        y -= int( ( latitude - 44.0 ) / 5.0 );
    }
    if ( latitude < 0.0 )
    {
        // One pixel down for each full 5 degrees south, so 6 at -33.
        y += int( ( -latitude ) / 5.0 );
    }
    if ( latitude < -60.0 )
    {
        // Replaces all that was added up before, as the picture ends here.
        y = h - 1;
    }

    if ( x < 0 )
    {
        // The shift to the left pushes the far west off the map, and it comes back in at the right
        // edge.
        x += w;
    }
    if ( x >= w )
    {
        x -= w;
    }
    if ( y < 0 )
    {
        y += h;
    }
    if ( y >= h )
    {
        y -= h;
    }

    return QPoint( int( x ), int( y ) );
}

void
TimeZoneWidget::paintEvent( QPaintEvent* )
{
    QPainter painter( this );
    painter.setRenderHint( QPainter::Antialiasing );
    painter.setFont( m_labelFont );

    if ( m_background.isNull() )
    {
        // Loaded at the first paint and kept at full size. Smaller copies are always made from
        // this one, so repeated resizing does not blur the map.
        m_background = loadScaled( QStringLiteral( ":/images/bg.png" ) );
        m_pin = QImage( QStringLiteral( ":/images/pin.png" ) );
    }
    const QRect map = mapRect();
    if ( map.size() != m_shownBackground.size() )
    {
        m_shownBackground = m_background.scaled( map.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation );
        // -2 is neither an overlay's position nor the -1 for none, so the next condition is sure
        // to scale the highlight to the new size as well.
        m_shownZoneIndex = -2;
    }
    if ( m_shownZoneIndex != m_currentZoneIndex )
    {
        m_shownZoneImage = m_currentZoneImage.isNull()
            ? QImage()
            : m_currentZoneImage.scaled( map.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation );
        m_shownZoneIndex = m_currentZoneIndex;
    }
    painter.drawImage( map.topLeft(), m_shownBackground );
    if ( !m_shownZoneImage.isNull() )
    {
        painter.drawImage( map.topLeft(), m_shownZoneImage );
    }

    const QPoint point = getLocationPosition( m_currentLocation.longitude, m_currentLocation.latitude );
    // The middle of the pin, not its tip or corner, sits on the location.
    painter.drawImage( point.x() - m_pin.width() / 2, point.y() - m_pin.height() / 2, m_pin );

    const QString text = LocaleGlobal::Location::pretty( m_currentLocation.zone );
    const QFontMetrics fm( m_labelFont );
    const int textWidth = fm.horizontalAdvance( text );
    const int textHeight = fm.height();

    // Five pixels of padding on each side of the text, and 10 free rows between the box and the
    // point.
    QRect rect( point.x() - textWidth / 2 - 5, point.y() - textHeight - 8, textWidth + 10, textHeight - 2 );
    if ( rect.x() <= 5 )
    {
        rect.moveLeft( 5 );
    }
    // Comes after the left-hand check, so for a label wider than the map the right edge is the one
    // that is kept.
    if ( rect.right() >= width() - 5 )
    {
        rect.moveRight( width() - 5 );
    }
    if ( rect.y() <= 5 )
    {
        // Near the top the box slides down and may cover the pin, but the name stays readable.
        rect.moveTop( 5 );
    }
    if ( rect.bottom() >= height() - 5 )
    {
        rect.moveBottom( height() - 5 );
    }

    painter.setPen( QPen() );
    painter.setBrush( QColor( 40, 40, 40 ) );
    painter.drawRoundedRect( rect, 3, 3 );
    painter.setPen( Qt::white );
    painter.drawText( rect.x() + 5, rect.bottom() - 4, text );
    painter.end();
}

void
TimeZoneWidget::mousePressEvent( QMouseEvent* event )
{
    if ( event->button() != Qt::LeftButton )
    {
        return;
    }

    const int mx = event->pos().x();
    const int my = event->pos().y();
    // Farther away than any real position, so the first location in the table replaces it.
    QPoint best( 999999, 999999 );

    const auto locations = LocaleGlobal::getLocations();
    for ( auto it = locations.constBegin(); it != locations.constEnd(); ++it )
    {
        for ( const auto& location : it.value() )
        {
            const QPoint point = getLocationPosition( location.longitude, location.latitude );
            // Distance is the sum of the horizontal and vertical gaps, so 3 across and 4 down
            // count as 7. The comparison is strict: of several zones on one pixel, the first in
            // the table wins.
            if ( std::abs( mx - point.x() ) + std::abs( my - point.y() )
                 < std::abs( mx - best.x() ) + std::abs( my - best.y() ) )
            {
                // Written straight to the member, so that with an empty table the old location
                // simply remains.
                m_currentLocation = location;
                best = point;
            }
        }
    }

    // Called for its side effects, the new highlight and the repaint, and before the signal, so
    // that slots find the widget up to date.
    setCurrentLocation( m_currentLocation );
    // Only clicks send this, even when the location is the same as before. Setting a location from
    // code does not, so a slot may call setCurrentLocation() without starting a loop.
    Q_EMIT locationChanged( m_currentLocation );
}
