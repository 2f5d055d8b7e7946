/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "fixedaspectratiolabel.h"

FixedAspectRatioLabel::FixedAspectRatioLabel( QWidget* parent )
    : QLabel( parent )
{
}

FixedAspectRatioLabel::~FixedAspectRatioLabel() = default;

void
FixedAspectRatioLabel::setPixmap( const QPixmap& pixmap )
{
    m_pixmap = pixmap;
    showScaled();
}

void
FixedAspectRatioLabel::resizeEvent( QResizeEvent* event )
{
    QLabel::resizeEvent( event );
    // A label that never got a pixmap keeps whatever else it shows.
    if ( !m_pixmap.isNull() )
    {
        showScaled();
    }
}

void
FixedAspectRatioLabel::showScaled()
{
    QLabel::setPixmap( m_pixmap.isNull()
                           ? m_pixmap
                           : m_pixmap.scaled( contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation ) );
}
