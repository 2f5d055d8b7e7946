/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "prettyradiobutton.h"

#include "widgets/clickablelabel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QRadioButton>

// Sets a radio button and a separate label side by side in a grid and forwards label clicks to the
// button, so that both ways of choosing end in the button's toggled signal. That signal drives
// toggleOptions(), which has an effect only once addOptionsComboBox() has created the options row.
PrettyRadioButton::PrettyRadioButton( QWidget* parent )
    : QWidget( parent )
    , m_label( new ClickableLabel )
    , m_radio( new QRadioButton )
    , m_mainLayout( new QGridLayout )
{
    setLayout( m_mainLayout );

    m_label->setBuddy( m_radio );
    m_label->setWordWrap( true );
    m_label->setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Preferred );

    m_mainLayout->addWidget( m_radio, 0, 0 );
    m_mainLayout->addWidget( m_label, 0, 1 );
    m_mainLayout->setContentsMargins( 0, 0, 0, 0 );

    connect( m_label, &ClickableLabel::clicked, m_radio, &QRadioButton::click );
    connect( m_radio, &QRadioButton::toggled, this, &PrettyRadioButton::toggleOptions );
}

PrettyRadioButton::~PrettyRadioButton() = default;

void
PrettyRadioButton::setText( const QString& text )
{
    m_label->setText( text );
}

void
PrettyRadioButton::setIconSize( const QSize& size )
{
    m_radio->setIconSize( size );
}

QSize
PrettyRadioButton::iconSize() const
{
    return m_radio->iconSize();
}

void
PrettyRadioButton::setIcon( const QIcon& icon )
{
    m_radio->setIcon( icon );
}

QAbstractButton*
PrettyRadioButton::buttonWidget() const
{
    return m_radio;
}

void
PrettyRadioButton::addOptionsComboBox( QComboBox* box )
{
    if ( !box )
    {
        return;
    }

    if ( !m_optionsLayout )
    {
        QWidget* options = new QWidget;
        m_optionsLayout = new QHBoxLayout;
        options->setLayout( m_optionsLayout );
        m_optionsLayout->setAlignment( Qt::AlignmentFlag::AlignLeft );
        m_optionsLayout->addStretch( 1 );

        m_mainLayout->addWidget( options, 1, 1 );
        // The button may already be checked when the first box arrives, and no toggled signal will
        // follow for that, so the row takes its visibility from the current state.
        toggleOptions( m_radio->isChecked() );
    }

    // The stretch stays the last item and keeps the boxes to the left: with the stretch alone
    // count() is 1 and the first box goes to index 0, the second to index 1.
    m_optionsLayout->insertWidget( m_optionsLayout->count() - 1, box );
}

void
PrettyRadioButton::toggleOptions( bool checked )
{
    if ( m_optionsLayout )
    {
        m_optionsLayout->parentWidget()->setVisible( checked );
    }
}
