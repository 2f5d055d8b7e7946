/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "resultwidget.h"

#include "gui/guihelpers.h"
#include "gui/images.h"

#include <QBoxLayout>
#include <QLabel>

namespace
{
// Lays a state icon beside a word-wrapped text. The constructor picks the icon once: ok when
// satisfied, otherwise an error for a mandatory requirement and a warning for an optional one.
// setText() replaces the text later and leaves the icon alone.
void
setCondition( QLabel* label, SelvaneUtils::ImageType type )
{
    const int side = label->height();
    label->setPixmap( SelvaneUtils::defaultPixmap( type, SelvaneUtils::ImageMode::Plain, QSize( side, side ) ) );
}
}  // namespace

ResultWidget::ResultWidget( bool satisfied, bool mandatory, QWidget* parent )
    : QWidget( parent )
    , m_textLabel( new QLabel( this ) )
    , m_iconLabel( new QLabel( this ) )
{
    auto* layout = new QHBoxLayout;
    setLayout( layout );

    // Must come before setCondition(), which takes the pixmap size from the label's height: a
    // label fixed at 24 by 24 asks for a 24 by 24 pixmap.
    m_iconLabel->setFixedSize( SelvaneUtils::defaultIconSize() );
    layout->addWidget( m_iconLabel );
    layout->addWidget( m_textLabel );
    m_textLabel->setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Preferred );
    m_textLabel->setWordWrap( true );

    if ( satisfied )
    {
        setCondition( m_iconLabel, SelvaneUtils::ImageType::StateOk );
    }
    else if ( mandatory )
    {
        setCondition( m_iconLabel, SelvaneUtils::ImageType::StateError );
    }
    else
    {
        setCondition( m_iconLabel, SelvaneUtils::ImageType::StateWarning );
    }
}

void
ResultWidget::setText( const QString& text )
{
    m_textLabel->setText( text );
}
