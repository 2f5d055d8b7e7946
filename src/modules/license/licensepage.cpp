/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "licensepage.h"

#include "licensewidget.h"
#include "ui_licensepage.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "gui/guihelpers.h"
#include "jobqueue.h"
#include "utils/logger.h"
#include "utils/retranslator.h"

#include <algorithm>

namespace
{
// Frame style for the state in which Next is blocked; checkAcceptance() picks it. The
// "#acceptFrame" selector keeps the border off the check box inside the frame. The string is built
// once and handed out by reference.
const QString&
redFrameStyle()
{
    static const QString style = QStringLiteral(
        "#acceptFrame { border: 1px solid red;background-color: #fff8f8;border-radius: 4px;padding: 2px; }" );
    return style;
}
}  // namespace

LicensePage::LicensePage( QWidget* parent )
    : QWidget( parent )
    , ui( std::make_unique< Ui_LicensePage >() )
{
    // Must come first: the lines below use the widgets and the layout that setupUi() creates.
    ui->setupUi( this );

    const int fh = SelvaneUtils::defaultFontHeight();
    ui->verticalLayout->insertSpacing( 1, fh );
    ui->mainText->setAlignment( Qt::AlignCenter );
    ui->mainText->setWordWrap( true );
    ui->mainText->setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Minimum );
    ui->additionalText->setWordWrap( true );
    // Index 4 counts the spacer inserted above at index 1, so this one lands before the item that
    // setupUi() had put at index 3. Swapping the two calls would move it.
    ui->verticalLayout->insertSpacing( 4, fh / 2 );
    ui->verticalLayout->setContentsMargins( fh, fh * 3, fh, fh );
    // The licence texts get the free height, and on a small screen the
    // spacers give theirs up before the texts shrink below a few lines.
    ui->verticalLayout->setStretchFactor( ui->scrollArea, 1 );
    // With a font height of 16 the list keeps at least 128 pixels.
    ui->scrollArea->setMinimumHeight( 8 * fh );

    ui->acceptFrame->setFrameStyle( QFrame::NoFrame | QFrame::Plain );
    ui->acceptFrame->setStyleSheet( QStringLiteral(
        "#acceptFrame { border: 1px solid red;background-color: #fff6f6;border-radius: 4px;padding: 2px; }" ) );
    ui->acceptFrame->layout()->setContentsMargins( fh / 2, fh / 2, fh / 2, fh / 2 );

    // Written before any click, because toggled() fires only when the box changes, and an
    // untouched box would otherwise leave no answer recorded.
    updateGlobalStorage( false );

    connect( ui->acceptCheckBox, &QCheckBox::toggled, this, &LicensePage::checkAcceptance );

    SelvaneUtils::Retranslator::attachRetranslator(
        this, [ this ] { ui->acceptCheckBox->setText( tr( "I accept the terms and conditions above." ) ); } );
}

// Defined here, where ui_licensepage.h is included: the unique_ptr needs the complete
// Ui_LicensePage to delete it, and the header only declares that class.
LicensePage::~LicensePage() = default;

void
LicensePage::setEntries( const QList< LicenseEntry >& entries )
{
    // m_entries holds plain pointers to the widgets in this layout, so both are emptied together;
    // the language callback below and entryWidgets() would otherwise reach old widgets.
    SelvaneUtils::clearLayout( ui->licenseEntriesLayout );
    m_entries.clear();

    const bool mustAccept = std::any_of(
        entries.cbegin(), entries.cend(), []( const LicenseEntry& e ) { return e.required; } );
    // An empty list counts as optional, so a page without agreements does not hold the user back.
    m_allLicensesOptional = entries.isEmpty() || !mustAccept;

    // Runs after m_allLicensesOptional is set, since the Next state is computed from it. With one
    // required entry this gives false and the red frame; with none it gives true.
    checkAcceptance( false );

    // mustAccept is captured by value because the callback outlives this call. m_entries is read
    // through this on each run, so the widgets added further down are covered as well.
    SelvaneUtils::Retranslator::attachRetranslator(
        this,
        [ this, mustAccept ]
        {
            if ( mustAccept )
            {
                ui->mainText->setText(
                    tr( "<h1>License Agreement</h1>This setup procedure will install proprietary software that is "
                        "subject to licensing terms." ) );
                ui->additionalText->setText(
                    tr( "Please review the End User License Agreements (EULAs) above.<br/>If you do not agree with "
                        "the terms, the setup procedure cannot continue." ) );
            }
            else
            {
                ui->mainText->setText(
                    tr( "<h1>License Agreement</h1>This setup procedure can install proprietary software that is "
                        "subject to licensing terms in order to provide additional features and enhance the user "
                        "experience." ) );
                ui->additionalText->setText(
                    tr( "Please review the End User License Agreements (EULAs) above.<br/>If you do not agree with "
                        "the terms, proprietary software will not be installed, and open source alternatives will "
                        "be used instead." ) );
            }
            ui->retranslateUi( this );
            // The entry widgets set their texts once when built and do not follow a language
            // change themselves, so the page passes it on.
            for ( auto* w : qAsConst( m_entries ) )
            {
                w->retranslateUi();
            }
        } );

    for ( const auto& entry : entries )
    {
        // Built without a parent; adding it to the layout of the page gives it one, and with that
        // an owner.
        auto* w = new LicenseWidget( entry );
        ui->licenseEntriesLayout->addWidget( w );
        m_entries.append( w );
    }
    // Takes the spare height below the last entry, so that a short list stays at the top.
    ui->licenseEntriesLayout->addStretch();
}

void
LicensePage::updateGlobalStorage( bool v ) const
{
    // Pages are built after the job queue; a page shown on its own (a preview) has nothing to record into.
    if ( auto* queue = Selvane::JobQueue::instance() )
    {
        queue->globalStorage()->insert( Selvane::GSKeys::licenseAgree(), v );
    }
}

// Stores the answer itself, not the Next state: with optional entries and an unticked box,
// "licenseAgree" is false while Next is enabled. The storage and the member are updated before the
// signal, so a receiver that asks isNextEnabled() sees the new value.
void
LicensePage::checkAcceptance( bool accepted )
{
    updateGlobalStorage( accepted );
    m_isNextEnabled = accepted || m_allLicensesOptional;
    ui->acceptFrame->setStyleSheet( m_isNextEnabled ? QStringLiteral( "#acceptFrame { padding: 3px }" )
                                                    : redFrameStyle() );
    Q_EMIT nextStatusChanged( m_isNextEnabled );
}
