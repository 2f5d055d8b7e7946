/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANEUI_WIDGETS_WAITINGSPINNERWIDGET_H
#define SELVANEUI_WIDGETS_WAITINGSPINNERWIDGET_H

#include "selvaneuiexport.h"

#include <QColor>
#include <QWidget>

class QTimer;

/** @brief An animated busy indicator: a circle of lines whose brightest line turns.
 *
 * The spinner is hidden until start() and hidden again by stop(). By default
 * it keeps itself centred on its parent and disables the parent while it
 * spins:
 * @code
 * auto* spinner = new WaitingSpinnerWidget( page );
 * spinner->start();
 * // ... later, when the data are there
 * spinner->stop();
 * @endcode
 */
class SELVANEUI_EXPORT WaitingSpinnerWidget : public QWidget
{
    Q_OBJECT
public:
    /// @brief A spinner that is an ordinary child of @p parent.
    explicit WaitingSpinnerWidget( QWidget* parent = nullptr,
                                   bool centerOnParent = true,
                                   bool disableParentWhenSpinning = true );
    /// @brief A spinner in a frameless, translucent dialog window of the given @p modality.
    explicit WaitingSpinnerWidget( Qt::WindowModality modality,
                                   QWidget* parent = nullptr,
                                   bool centerOnParent = true,
                                   bool disableParentWhenSpinning = true );

    void setColor( QColor color );
    /// @brief Corner roundness of each line in percent, kept within 0 to 100.
    void setRoundness( qreal roundness );
    /// @brief Opacity in percent below which a trailing line never fades.
    void setMinimumTrailOpacity( qreal minimumTrailOpacity );
    /// @brief Share of the lines, in percent, over which the trail fades.
    void setTrailFadePercentage( qreal trail );
    void setRevolutionsPerSecond( qreal revolutionsPerSecond );
    void setNumberOfLines( int lines );
    void setLineLength( int length );
    void setLineWidth( int width );
    void setInnerRadius( int radius );

    QColor color() const;
    qreal roundness() const;
    qreal minimumTrailOpacity() const;
    qreal trailFadePercentage() const;
    qreal revolutionsPersSecond() const;
    int numberOfLines() const;
    int lineLength() const;
    int lineWidth() const;
    int innerRadius() const;

    bool isSpinning() const;

public Q_SLOTS:
    void start();
    void stop();

protected:
    void paintEvent( QPaintEvent* event ) override;

private Q_SLOTS:
    void rotate();

private:
    void initialize();
    void updateSize();
    void updateTimer();
    void updatePosition();

    QColor m_color;
    qreal m_roundness;
    qreal m_minimumTrailOpacity;
    qreal m_trailFadePercentage;
    qreal m_revolutionsPerSecond;
    int m_numberOfLines;
    int m_lineLength;
    int m_lineWidth;
    int m_innerRadius;

    QTimer* m_timer = nullptr;
    bool m_centerOnParent;
    bool m_disableParentWhenSpinning;
    int m_currentCounter = 0;
    bool m_isSpinning = false;
};

#endif
