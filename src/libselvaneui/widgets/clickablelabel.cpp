/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "clickablelabel.h"

#include <QApplication>

ClickableLabel::ClickableLabel( QWidget* parent )
    : QLabel( parent )
{
}

ClickableLabel::ClickableLabel( const QString& text, QWidget* parent )
    : QLabel( text, parent )
{
}

ClickableLabel::~ClickableLabel() = default;

void
ClickableLabel::mousePressEvent( QMouseEvent* event )
{
    QLabel::mousePressEvent( event );
    m_time.start();
}

void
ClickableLabel::mouseReleaseEvent( QMouseEvent* event )
{
    QLabel::mouseReleaseEvent( event );
    // A release without a press of our own (the press went to another widget) is no click.
    if ( m_time.isValid() && m_time.elapsed() < QApplication::doubleClickInterval() )
    {
        Q_EMIT clicked();
    }
}
