/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "lclocaledialog.h"

#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

// Builds the chooser: an explanation naming the current locale, a single-selection list of the
// given lines, and OK and Cancel. The first line containing the current locale is preselected, so
// "de_DE.UTF-8" finds "de_DE.UTF-8 UTF-8". After exec() the caller reads the choice with
// selectedLCLocale().
LCLocaleDialog::LCLocaleDialog( const QString& guessedLCLocale, const QStringList& localeGenLines, QWidget* parent )
    : QDialog( parent )
{
    setModal( true );
    setWindowTitle( tr( "System locale setting" ) );

    auto* mainLayout = new QVBoxLayout( this );

    auto* upperText = new QLabel( this );
    upperText->setWordWrap( true );
    upperText->setTextFormat( Qt::RichText );
    // The label shows rich text, so the locale name is escaped to keep it from being read as
    // markup.
    upperText->setText( tr( "The system locale setting affects the language and character set for some command line "
                            "user interface elements.<br/>The current setting is <strong>%1</strong>." )
                            .arg( guessedLCLocale.toHtmlEscaped() ) );
    mainLayout->addWidget( upperText );
    // Scales with the font: a height of 16 gives at least 384 pixels.
    setMinimumWidth( upperText->fontMetrics().height() * 24 );

    m_localesWidget = new QListWidget( this );
    m_localesWidget->addItems( localeGenLines );
    m_localesWidget->setSelectionMode( QAbstractItemView::SingleSelection );
    mainLayout->addWidget( m_localesWidget );

    int selected = -1;
    for ( int i = 0; i < localeGenLines.size(); ++i )
    {
        if ( localeGenLines.at( i ).contains( guessedLCLocale ) )
        {
            selected = i;
            break;
        }
    }

    auto* dbb = new QDialogButtonBox( QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this );
    dbb->button( QDialogButtonBox::Cancel )->setText( tr( "&Cancel" ) );
    m_okButton = dbb->button( QDialogButtonBox::Ok );
    m_okButton->setText( tr( "&OK" ) );
    mainLayout->addWidget( dbb );

    connect( dbb->button( QDialogButtonBox::Ok ), &QPushButton::clicked, this, &QDialog::accept );
    connect( dbb->button( QDialogButtonBox::Cancel ), &QPushButton::clicked, this, &QDialog::reject );
    connect( m_localesWidget, &QListWidget::itemDoubleClicked, this, &QDialog::accept );
    // Uses m_okButton, which must be set before a selection change can arrive.
    connect( m_localesWidget,
             &QListWidget::itemSelectionChanged,
             this,
             [ this ] { m_okButton->setEnabled( !m_localesWidget->selectedItems().isEmpty() ); } );

    if ( selected > -1 )
    {
        // Done after connecting, so that this selection also runs the handler that updates OK.
        m_localesWidget->setCurrentRow( selected );
    }
}

QString
LCLocaleDialog::selectedLCLocale()
{
    // Single selection means the list holds one item at most.
    const auto items = m_localesWidget->selectedItems();
    return items.isEmpty() ? QString() : items.first()->text();
}
