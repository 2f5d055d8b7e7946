/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "waitingwidget.h"

#include "gui/guihelpers.h"
#include "widgets/waitingspinnerwidget.h"

#include <QBoxLayout>
#include <QLabel>

// Centres a running spinner and a message between stretches. The order of construction matters:
// the row is already part of this widget's layout when the spinner is added, so the spinner gets
// this widget as its parent before start() disables that parent.
WaitingWidget::WaitingWidget( const QString& text, QWidget* parent )
    : QWidget( parent )
{
    QBoxLayout* waitingLayout = new QVBoxLayout;
    setLayout( waitingLayout );
    waitingLayout->addStretch();

    QBoxLayout* pbLayout = new QHBoxLayout;
    waitingLayout->addLayout( pbLayout );
    pbLayout->addStretch();

    WaitingSpinnerWidget* spinner = new WaitingSpinnerWidget();
    pbLayout->addWidget( spinner );
    pbLayout->addStretch();

    m_waitingLabel = new QLabel( text );

    // A font height of 16 gives 64, hence an inner radius and line length of 32 each and a line
    // width of 8; the spinner's own updateSize() then makes it ( 32 + 32 ) * 2 = 128 wide.
    const int spnrSize = m_waitingLabel->fontMetrics().height() * 4;
    spinner->setFixedSize( spnrSize, spnrSize );
    spinner->setInnerRadius( spnrSize / 2 );
    spinner->setLineLength( spnrSize / 2 );
    spinner->setLineWidth( spnrSize / 8 );
    spinner->start();

    m_waitingLabel->setAlignment( Qt::AlignCenter );
    waitingLayout->addSpacing( spnrSize / 2 );
    waitingLayout->addWidget( m_waitingLabel );
    waitingLayout->addStretch();

    SelvaneUtils::unmarginLayout( waitingLayout );
}

void
WaitingWidget::setText( const QString& text )
{
    m_waitingLabel->setText( text );
}
