/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LOCALE_LCLOCALEDIALOG_H
#define SELVANE_LOCALE_LCLOCALEDIALOG_H

#include <QDialog>

class QListWidget;
class QPushButton;

/** @brief The modal chooser of the system language or of the formats locale.
 *
 * @code
 * auto* dlg = new LCLocaleDialog( current, availableLocales, this );
 * if ( dlg->exec() == QDialog::Accepted && !dlg->selectedLCLocale().isEmpty() ) { ... }
 * dlg->deleteLater();
 * @endcode
 */
class LCLocaleDialog : public QDialog
{
    Q_OBJECT
public:
    LCLocaleDialog( const QString& guessedLCLocale, const QStringList& localeGenLines, QWidget* parent = nullptr );

    /// @brief The selected entry; empty when nothing is selected.
    QString selectedLCLocale();

    QListWidget* localeList() const { return m_localesWidget; }
    QPushButton* okButton() const { return m_okButton; }

private:
    QListWidget* m_localesWidget;
    QPushButton* m_okButton;
};

#endif
