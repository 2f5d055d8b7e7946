/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_ENCRYPTWIDGET_H
#define SELVANE_PARTITION_GUI_ENCRYPTWIDGET_H

#include "ui_encryptwidget.h"

#include <QWidget>

/** @brief An encryption check box with a passphrase and its confirmation.
 *
 * It holds no encryption logic: it tells whether encryption is wanted and
 * whether both entries agree, and hands out the passphrase only when they
 * do. Unchecking the box (or reset()) clears both entries, so a passphrase
 * never outlives the choice to encrypt.
 * @code
 * connect( encryptWidget, &EncryptWidget::stateChanged, this, &Page::updateNext );
 * if ( encryptWidget->state() == EncryptWidget::EncryptionConfirmed )
 *     passphrase = encryptWidget->passphrase();
 * @endcode
 */
class EncryptWidget : public QWidget, private Ui::EncryptWidget
{
    Q_OBJECT
public:
    enum State : unsigned short
    {
        EncryptionDisabled = 0,
        EncryptionUnconfirmed,
        EncryptionConfirmed
    };
    Q_ENUM( State )

    explicit EncryptWidget( QWidget* parent = nullptr );

    /// @brief Clears both entries and unchecks the box.
    void reset();
    State state() const { return m_state; }
    /// @brief Replaces the check box's text.
    void setText( const QString& text );
    /// @brief The passphrase when it is confirmed; otherwise empty.
    QString passphrase() const;
    /// @brief Checks the box with @p passphrase in both entries, as confirmed (empty: reset()).
    void setPassphrase( const QString& passphrase );

Q_SIGNALS:
    void stateChanged( EncryptWidget::State state );

protected:
    void changeEvent( QEvent* event ) override;

private Q_SLOTS:
    void onCheckBoxStateChanged( int checkState );
    void onPassphraseEdited();

private:
    void updateState();

    State m_state = EncryptionDisabled;
};

#endif
