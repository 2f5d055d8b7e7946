/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "resultslistwidget.h"

#include "resultwidget.h"

#include "branding.h"
#include "gui/guihelpers.h"
#include "utils/retranslator.h"
#include "widgets/fixedaspectratiolabel.h"

#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>

using SelvaneUtils::brandingString;
using SelvaneUtils::isSetupMode;

namespace
{
// Turns requirement results into either a list of failures under an explanation, or a welcome text
// with an optional image. The constructor nests the layouts, and init() fills them in one pass
// over the entries, noting whether anything failed and whether a mandatory entry did. Those two
// flags choose the text and the lower part of the page. After a mandatory failure the link in the
// text leads to showDetailsDialog(), which gets a copy of the same list. Translated texts are
// mostly set in retranslator callbacks, so a language change builds them anew.
void
paintWhite( QWidget* widget )
{
    // A plain child widget does not fill its own background, so without this the white Window
    // colour would not show.
    widget->setAutoFillBackground( true );
    QPalette p = widget->palette();
    p.setColor( QPalette::Window, Qt::white );
    widget->setPalette( p );
}
}  // namespace

// The side padding is four font heights, held between 32 and 128: a height of 20 gives 80, 6 gives
// 32 rather than 24, and 40 gives 128 rather than 160. Both layouts start without a parent; the
// widget takes over m_mainLayout through setLayout(), and m_entriesLayout follows when it is added
// to the spacer row.
ResultsListWidget::ResultsListWidget( QWidget* parent )
    : QWidget( parent )
    , m_mainLayout( new QVBoxLayout )
    , m_entriesLayout( new QVBoxLayout )
    , m_paddingSize( qBound( 32, SelvaneUtils::defaultFontHeight() * 4, 128 ) )
{
    setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Expanding );
    setLayout( m_mainLayout );

    auto* spacerLayout = new QHBoxLayout;
    m_mainLayout->addLayout( spacerLayout );
    spacerLayout->addSpacing( m_paddingSize );
    spacerLayout->addLayout( m_entriesLayout );
    spacerLayout->addSpacing( m_paddingSize );
    SelvaneUtils::unmarginLayout( spacerLayout );
}

void
ResultsListWidget::init( const Selvane::RequirementsList& checkEntries )
{
    // Both flags start true, so an empty list counts as everything met and ends in the welcome.
    bool allChecked = true;
    bool requirementsSatisfied = true;

    for ( const auto& entry : checkEntries )
    {
        if ( entry.isSatisfied )
        {
            continue;
        }
        // Only failed entries get this far, hence the fixed false; the mandatory flag then decides
        // between the error and the warning icon.
        auto* row = new ResultWidget( false, entry.isMandatory, this );
        // The entry is captured by value because the callback runs again on later language
        // changes, when the loop variable is gone.
        SelvaneUtils::Retranslator::attachRetranslator( row,
                                                        [ row, entry ] { row->setText( entry.failureTextString() ); } );
        m_entriesLayout->addWidget( row );
        row->setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Preferred );
        paintWhite( row );

        allChecked = false;
        if ( entry.isMandatory )
        {
            requirementsSatisfied = false;
        }
    }

    auto* textLabel = new QLabel( this );
    // The texts below hold escaped values: the label must not guess.
    textLabel->setTextFormat( Qt::RichText );
    textLabel->setObjectName( QStringLiteral( "resultsExplanation" ) );
    textLabel->setWordWrap( true );
    textLabel->setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Preferred );
    // The label is created after the loop but belongs above the rows, so it is inserted at index 0
    // instead of being appended.
    m_entriesLayout->insertWidget( 0, textLabel );

    if ( !allChecked )
    {
        // Index 1 puts the gap between the explanation and the first failed row.
        m_entriesLayout->insertSpacing( 1, SelvaneUtils::defaultFontHeight() / 2 );

        if ( !requirementsSatisfied )
        {
            SelvaneUtils::Retranslator::attachRetranslator(
                textLabel,
                [ textLabel ]
                {
                    const QString name = brandingString( Selvane::Branding::ShortVersionedName ).toHtmlEscaped();
                    textLabel->setText(
                        isSetupMode()
                            ? tr( "This computer does not satisfy the minimum requirements for setting up "
                                  "%1.<br/>Setup cannot continue. <a href=\"#details\">Details...</a>" )
                                  .arg( name )
                            : tr( "This computer does not satisfy the minimum requirements for installing "
                                  "%1.<br/>Installation cannot continue. <a href=\"#details\">Details...</a>" )
                                  .arg( name ) );
                } );
            // QLabel emits linkActivated only while it does not open links itself, and "#details"
            // is a marker for the handler below, not an address to open.
            textLabel->setOpenExternalLinks( false );
            // The handler keeps its own copy of the list, since a click comes after init() has
            // returned and the caller's list may no longer exist.
            connect( textLabel,
                     &QLabel::linkActivated,
                     this,
                     [ this, checkEntries ]( const QString& link )
                     {
                         if ( link == QLatin1String( "#details" ) )
                         {
                             showDetailsDialog( checkEntries );
                         }
                     } );
        }
        else
        {
            SelvaneUtils::Retranslator::attachRetranslator(
                textLabel,
                [ textLabel ]
                {
                    const QString name = brandingString( Selvane::Branding::ShortVersionedName ).toHtmlEscaped();
                    textLabel->setText( isSetupMode()
                                            ? tr( "This computer does not satisfy some of the recommended requirements "
                                                  "for setting up %1.<br/>Setup can continue, but some features might "
                                                  "be disabled." )
                                                  .arg( name )
                                            : tr( "This computer does not satisfy some of the recommended requirements "
                                                  "for installing %1.<br/>Installation can continue, but some features "
                                                  "might be disabled." )
                                                  .arg( name ) );
                } );
        }
    }

    if ( allChecked )
    {
        const auto* branding = Selvane::Branding::instance();
        const QString imagePath = branding ? branding->imagePath( Selvane::Branding::WelcomeImage ) : QString();
        const QPixmap image = imagePath.isEmpty() ? QPixmap() : QPixmap( imagePath );
        // A null pixmap covers three cases: no branding instance, an empty image path, and a file
        // that could not be loaded. The welcome then consists of the text alone.
        if ( !image.isNull() )
        {
            QLabel* imageLabel = nullptr;
            // The branding pointer needs no further check here: without an instance the path is
            // empty and the image null.
            if ( branding->welcomeExpandingLogo() )
            {
                auto* expanding = new FixedAspectRatioLabel( this );
                expanding->setPixmap( image );
                imageLabel = expanding;
            }
            else
            {
                imageLabel = new QLabel( this );
                imageLabel->setPixmap( image );
            }
            imageLabel->setObjectName( QStringLiteral( "welcomeImage" ) );
            // The top margin grows with the font, so a font height of 20 gives 15 pixels, while
            // the other sides stay at 4.
            imageLabel->setContentsMargins( 4, SelvaneUtils::defaultFontHeight() * 3 / 4, 4, 4 );
            m_mainLayout->addWidget( imageLabel );
            imageLabel->setAlignment( Qt::AlignCenter );
            imageLabel->setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Expanding );
        }
        SelvaneUtils::Retranslator::attachRetranslator(
            textLabel,
            [ textLabel ]
            {
                // QString::arg() replaces the lowest-numbered marker present, so a single argument
                // fills %2 although there is no %1.
                textLabel->setText( tr( "This program will ask you some questions and set up %2 on your computer." )
                                        .arg( brandingString( Selvane::Branding::ProductName ).toHtmlEscaped() ) );
            } );
        textLabel->setAlignment( Qt::AlignCenter );
    }
    else
    {
        // The stretch takes up the spare height and keeps the explanation and the rows together at
        // the top.
        m_mainLayout->addStretch();
    }
}

// Builds a new dialog on each call and returns only once it has been closed. Unlike init(), it
// shows satisfied entries too, and uses the check text of an entry instead of its failure text.
void
ResultsListWidget::showDetailsDialog( const Selvane::RequirementsList& checkEntries )
{
    auto* dialog = new QDialog( this );
    dialog->setObjectName( QStringLiteral( "requirementsDetails" ) );
    auto* layout = new QVBoxLayout;
    dialog->setLayout( layout );

    auto* textLabel = new QLabel( dialog );
    layout->addWidget( textLabel );
    // The callbacks in this method are attached to the dialog, so they end with it and do not
    // reach for its labels afterwards.
    SelvaneUtils::Retranslator::attachRetranslator(
        dialog, [ textLabel ] { textLabel->setText( tr( "For best results, please ensure that this computer:" ) ); } );

    auto* entriesLayout = new QVBoxLayout;
    SelvaneUtils::unmarginLayout( entriesLayout );
    layout->addLayout( entriesLayout );

    for ( const auto& entry : checkEntries )
    {
        if ( !entry.hasDetails() )
        {
            continue;
        }
        auto* row = new ResultWidget( entry.isSatisfied, entry.isMandatory, dialog );
        SelvaneUtils::Retranslator::attachRetranslator( dialog,
                                                        [ row, entry ] { row->setText( entry.checkTextString() ); } );
        entriesLayout->addWidget( row );
        row->setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Preferred );
        paintWhite( row );
    }

    auto* buttonBox = new QDialogButtonBox( QDialogButtonBox::Close, Qt::Horizontal, dialog );
    layout->addWidget( buttonBox );
    connect( buttonBox, &QDialogButtonBox::clicked, dialog, &QDialog::close );

    dialog->setModal( true );
    dialog->setWindowTitle( tr( "System requirements" ) );
    // exec() runs a nested event loop until the dialog closes.
    dialog->exec();
    // The dialog is a child of this widget, so without this every opened dialog would stay in
    // memory until the widget itself is destroyed.
    dialog->deleteLater();
}
