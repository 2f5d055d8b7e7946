/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "waitingspinnerwidget.h"

#include <QPainter>
#include <QTimer>

#include <cmath>

namespace
{
// Paints a ring of lines that fade behind one leading line, and turns it by moving the lead with a
// timer. start() shows the widget and runs the timer; each timeout calls rotate(), which advances
// m_currentCounter and requests a repaint, and paintEvent() works out every line's colour from its
// distance to that counter. Setters that change the ring's dimensions go through updateSize(),
// those that change line count or speed through updateTimer(). The colour, roundness and fade
// setters only store their value, which shows at the next repaint.
int
lineCountDistanceFromPrimary( int current, int primary, int totalNrOfLines )
{
    int distance = primary - current;
    if ( distance < 0 )
    {
        distance += totalNrOfLines;
    }
    return distance;
}

// The lead keeps the full colour, the lines up to the threshold lose alpha in equal steps, and
// those beyond it get the minimum opacity. Only the alpha of the by-value colour changes.
QColor
currentLineColor( int countDistance, int totalNrOfLines, qreal trailFadePerc, qreal minOpacity, QColor color )
{
    if ( countDistance == 0 )
    {
        return color;
    }
    const qreal minAlphaF = minOpacity / 100.0;
    // With 20 lines and a trail of 80 percent this is ceil( 19 * 0.8 ) = 16: distances 1 to 16
    // fade, 17 to 19 sit at the minimum.
    const int distanceThreshold = int( std::ceil( ( totalNrOfLines - 1 ) * trailFadePerc / 100.0 ) );
    if ( countDistance > distanceThreshold )
    {
        color.setAlphaF( minAlphaF );
    }
    else
    {
        const qreal alphaDiff = color.alphaF() - minAlphaF;
        // The extra 1 keeps the last fading line above the minimum and the divisor above zero for
        // a threshold of 0. For opaque black, a minimum of 0.031 and a threshold of 16, each step
        // is about 0.057, so distance 16 still has an alpha of about 0.088.
        const qreal gradient = alphaDiff / qreal( distanceThreshold + 1 );
        const qreal resultAlpha = color.alphaF() - gradient * countDistance;
        color.setAlphaF( qBound( 0.0, resultAlpha, 1.0 ) );
    }
    return color;
}
}  // namespace

WaitingSpinnerWidget::WaitingSpinnerWidget( QWidget* parent, bool centerOnParent, bool disableParentWhenSpinning )
    : QWidget( parent )
    , m_centerOnParent( centerOnParent )
    , m_disableParentWhenSpinning( disableParentWhenSpinning )
{
    initialize();
}

WaitingSpinnerWidget::WaitingSpinnerWidget( Qt::WindowModality modality,
                                            QWidget* parent,
                                            bool centerOnParent,
                                            bool disableParentWhenSpinning )
    : QWidget( parent, Qt::Dialog | Qt::FramelessWindowHint )
    , m_centerOnParent( centerOnParent )
    , m_disableParentWhenSpinning( disableParentWhenSpinning )
{
    setWindowModality( modality );
    setAttribute( Qt::WA_TranslucentBackground );
    initialize();
}

// Shared by both constructors. The fields must be set before updateSize() and updateTimer() read
// them, and the timer must exist before updateTimer() sets its interval.
void
WaitingSpinnerWidget::initialize()
{
    m_color = Qt::black;
    m_roundness = 100.0;
    m_minimumTrailOpacity = M_PI;
    m_trailFadePercentage = 80.0;
    m_revolutionsPerSecond = M_PI_2;
    m_numberOfLines = 20;
    m_lineLength = 10;
    m_lineWidth = 2;
    m_innerRadius = 10;
    m_currentCounter = 0;
    m_isSpinning = false;

    m_timer = new QTimer( this );
    connect( m_timer, &QTimer::timeout, this, &WaitingSpinnerWidget::rotate );
    updateSize();
    updateTimer();
    // An explicit hide() keeps the spinner from appearing along with its parent when the parent is
    // shown; only start() brings it up.
    hide();
}

void
WaitingSpinnerWidget::paintEvent( QPaintEvent* )
{
    // Nothing here listens for the parent's resizes, so centring again at each repaint is what
    // lets the spinner follow them while it turns.
    updatePosition();
    QPainter painter( this );
    painter.fillRect( rect(), Qt::transparent );
    painter.setRenderHint( QPainter::Antialiasing, true );

    if ( m_currentCounter >= m_numberOfLines )
    {
        m_currentCounter = 0;
    }

    painter.setPen( Qt::NoPen );
    // Half the side that updateSize() sets, so the ring just fills the widget; the two formulas
    // must change together.
    const int centre = m_innerRadius + m_lineLength;
    for ( int i = 0; i < m_numberOfLines; ++i )
    {
        painter.save();
        painter.translate( centre, centre );
        const qreal rotateAngle = qreal( 360 * i ) / qreal( m_numberOfLines );
        painter.rotate( rotateAngle );
        painter.translate( m_innerRadius, 0 );
        const int distance = lineCountDistanceFromPrimary( i, m_currentCounter, m_numberOfLines );
        const QColor color = currentLineColor(
            distance, m_numberOfLines, m_trailFadePercentage, m_minimumTrailOpacity, m_color );
        painter.setBrush( color );
        painter.drawRoundedRect(
            QRect( 0, -( m_lineWidth / 2 ), m_lineLength, m_lineWidth ), m_roundness, m_roundness, Qt::RelativeSize );
        painter.restore();
    }
}

void
WaitingSpinnerWidget::start()
{
    updatePosition();
    m_isSpinning = true;
    show();

    if ( parentWidget() && m_disableParentWhenSpinning )
    {
        parentWidget()->setEnabled( false );
    }

    // Calling start() on a running spinner leaves the counter alone, so the animation does not
    // jump back.
    if ( !m_timer->isActive() )
    {
        m_timer->start();
        m_currentCounter = 0;
    }
}

void
WaitingSpinnerWidget::stop()
{
    m_isSpinning = false;
    hide();

    if ( parentWidget() && m_disableParentWhenSpinning )
    {
        parentWidget()->setEnabled( true );
    }

    if ( m_timer->isActive() )
    {
        m_timer->stop();
        m_currentCounter = 0;
    }
}

void
WaitingSpinnerWidget::setNumberOfLines( int lines )
{
    m_numberOfLines = lines;
    // The old lead could lie beyond a smaller count. The interval changes as well, since one
    // revolution now takes a different number of timeouts.
    m_currentCounter = 0;
    updateTimer();
}

void
WaitingSpinnerWidget::setLineLength( int length )
{
    m_lineLength = length;
    updateSize();
}

void
WaitingSpinnerWidget::setLineWidth( int width )
{
    m_lineWidth = width;
    updateSize();
}

void
WaitingSpinnerWidget::setInnerRadius( int radius )
{
    m_innerRadius = radius;
    updateSize();
}

QColor
WaitingSpinnerWidget::color() const
{
    return m_color;
}

qreal
WaitingSpinnerWidget::roundness() const
{
    return m_roundness;
}

qreal
WaitingSpinnerWidget::minimumTrailOpacity() const
{
    return m_minimumTrailOpacity;
}

qreal
WaitingSpinnerWidget::trailFadePercentage() const
{
    return m_trailFadePercentage;
}

qreal
WaitingSpinnerWidget::revolutionsPersSecond() const
{
    return m_revolutionsPerSecond;
}

int
WaitingSpinnerWidget::numberOfLines() const
{
    return m_numberOfLines;
}

int
WaitingSpinnerWidget::lineLength() const
{
    return m_lineLength;
}

int
WaitingSpinnerWidget::lineWidth() const
{
    return m_lineWidth;
}

int
WaitingSpinnerWidget::innerRadius() const
{
    return m_innerRadius;
}

bool
WaitingSpinnerWidget::isSpinning() const
{
    return m_isSpinning;
}

void
WaitingSpinnerWidget::setRoundness( qreal roundness )
{
    m_roundness = qBound( 0.0, roundness, 100.0 );
}

void
WaitingSpinnerWidget::setColor( QColor color )
{
    m_color = color;
}

void
WaitingSpinnerWidget::setRevolutionsPerSecond( qreal revolutionsPerSecond )
{
    m_revolutionsPerSecond = revolutionsPerSecond;
    updateTimer();
}

void
WaitingSpinnerWidget::setTrailFadePercentage( qreal trail )
{
    m_trailFadePercentage = trail;
}

void
WaitingSpinnerWidget::setMinimumTrailOpacity( qreal minimumTrailOpacity )
{
    m_minimumTrailOpacity = minimumTrailOpacity;
}

void
WaitingSpinnerWidget::rotate()
{
    ++m_currentCounter;
    if ( m_currentCounter >= m_numberOfLines )
    {
        m_currentCounter = 0;
    }
    update();
}

void
WaitingSpinnerWidget::updateSize()
{
    // The diameter of the ring: an inner radius of 10 and a line length of 10 give a square of 40.
    const int size = ( m_innerRadius + m_lineLength ) * 2;
    setFixedSize( size, size );
}

void
WaitingSpinnerWidget::updateTimer()
{
    const qreal perSecond = m_numberOfLines * m_revolutionsPerSecond;
    // No lines or no speed: nothing turns, and the interval would be infinite.
    if ( perSecond > 0 )
    {
        // One timeout moves the lead by one line, so a revolution takes m_numberOfLines timeouts.
        // The defaults give 20 * 1.57 = 31.4 steps per second, and 1000 / 31.4 is cut to 31 ms.
        m_timer->setInterval( int( 1000 / perSecond ) );
    }
}

void
WaitingSpinnerWidget::updatePosition()
{
    if ( parentWidget() && m_centerOnParent )
    {
        move( parentWidget()->width() / 2 - width() / 2, parentWidget()->height() / 2 - height() / 2 );
    }
}
