/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "encryptwidget.h"

#include "gui/images.h"

#include <QEvent>

// Turns a check box and two passphrase fields into one of three states. Edits and check box
// changes both end in updateState(), which works out the state from the controls and emits
// stateChanged() only when it differs from m_state. passphrase() relies on that stored state, so
// each change to the fields made in code must be followed by updateState() as well.
EncryptWidget::EncryptWidget( QWidget* parent )
    : QWidget( parent )
{
    qRegisterMetaType< EncryptWidget::State >();
    setupUi( this );
    m_iconLabel->setFixedWidth( m_iconLabel->height() );
    m_passphraseLineEdit->hide();
    m_confirmLineEdit->hide();
    m_iconLabel->hide();

    connect( m_encryptCheckBox, &QCheckBox::stateChanged, this, &EncryptWidget::onCheckBoxStateChanged );
    connect( m_passphraseLineEdit, &QLineEdit::textEdited, this, &EncryptWidget::onPassphraseEdited );
    connect( m_confirmLineEdit, &QLineEdit::textEdited, this, &EncryptWidget::onPassphraseEdited );

    setFixedHeight( m_passphraseLineEdit->height() );
    updateState();
}

void
EncryptWidget::reset()
{
    // Cleared explicitly because setChecked( false ) emits nothing when the box is already
    // unchecked, and the slot that clears the fields would not run.
    m_passphraseLineEdit->clear();
    m_confirmLineEdit->clear();
    m_encryptCheckBox->setChecked( false );
}

void
EncryptWidget::setText( const QString& text )
{
    m_encryptCheckBox->setText( text );
}

QString
EncryptWidget::passphrase() const
{
    if ( m_state == EncryptionConfirmed )
    {
        return m_passphraseLineEdit->text();
    }
    return QString();
}

void
EncryptWidget::setPassphrase( const QString& passphrase )
{
    reset();
    if ( passphrase.isEmpty() )
    {
        return;
    }
    // Must come before the texts are set: checking the box runs onCheckBoxStateChanged(), which
    // clears both fields.
    m_encryptCheckBox->setChecked( true );
    m_passphraseLineEdit->setText( passphrase );
    m_confirmLineEdit->setText( passphrase );
    // setText() does not emit textEdited(), so the slot is called by hand. Listeners see
    // EncryptionUnconfirmed from the check box first, then EncryptionConfirmed.
    onPassphraseEdited();
}

void
EncryptWidget::changeEvent( QEvent* event )
{
    QWidget::changeEvent( event );
    if ( event->type() == QEvent::LanguageChange )
    {
        retranslateUi( this );
        // The form's empty text for the label does not drop a picture by itself.
        m_iconLabel->clear();
    }
}

void
EncryptWidget::onCheckBoxStateChanged( int checkState )
{
    const bool visible = checkState != Qt::Unchecked;
    m_passphraseLineEdit->setVisible( visible );
    m_confirmLineEdit->setVisible( visible );
    m_iconLabel->setVisible( visible );
    // clear() does not emit textEdited() either, so the icon and the state are brought up to date
    // below.
    m_passphraseLineEdit->clear();
    m_confirmLineEdit->clear();
    m_iconLabel->clear();
    updateState();
}

void
EncryptWidget::onPassphraseEdited()
{
    if ( !m_iconLabel->isVisible() )
    {
        m_iconLabel->show();
    }
    // Drops the hint of an earlier mismatch, which would otherwise stay once the entries agree.
    m_iconLabel->setToolTip( QString() );

    const QString passphrase = m_passphraseLineEdit->text();
    const QString confirmation = m_confirmLineEdit->text();
    if ( passphrase.isEmpty() && confirmation.isEmpty() )
    {
        m_iconLabel->clear();
    }
    else
    {
        const bool same = passphrase == confirmation;
        m_iconLabel->setFixedWidth( m_iconLabel->height() );
        m_iconLabel->setPixmap(
            SelvaneUtils::defaultPixmap( same ? SelvaneUtils::ImageType::Yes : SelvaneUtils::ImageType::No,
                                         SelvaneUtils::ImageMode::Plain,
                                         m_iconLabel->size() ) );
        if ( !same )
        {
            m_iconLabel->setToolTip( tr( "Please enter the same passphrase in both boxes." ) );
        }
    }
    updateState();
}

void
EncryptWidget::updateState()
{
    State newState = EncryptionDisabled;
    if ( m_encryptCheckBox->isChecked() )
    {
        const QString passphrase = m_passphraseLineEdit->text();
        // Two empty fields are equal but do not count as confirmed.
        newState = ( !passphrase.isEmpty() && passphrase == m_confirmLineEdit->text() ) ? EncryptionConfirmed
                                                                                        : EncryptionUnconfirmed;
    }
    if ( newState != m_state )
    {
        // Stored before the signal, so a slot that calls state() or passphrase() gets the new
        // value.
        m_state = newState;
        Q_EMIT stateChanged( m_state );
    }
}
