/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "welcomepage.h"

#include "ui_welcomepage.h"

#include "checkercontainer.h"
#include "localetwocolumndelegate.h"

#include "branding.h"
#include "gui/guihelpers.h"
#include "gui/images.h"
#include "locale/labelmodel.h"
#include "modulesystem/modulemanager.h"
#include "selvaneversion.h"
#include "utils/logger.h"
#include "utils/retranslator.h"
#include "utils/translation.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFocusEvent>
#include <QGridLayout>
#include <QMessageBox>
#include <QUrl>

using SelvaneUtils::brandingString;
using SelvaneUtils::isSetupMode;

namespace
{
// Builds the page that greets the user, lists the requirement results and lets the language be
// chosen. The constructor connects the module manager's signals to the checker widget, fills the
// language list and attaches a retranslator that rewrites the greeting when the language changes.
// The combo box is the one place where a language is switched after construction: a pick by the
// user and a call to externallySelectedLanguage() both end in its index handler. setUpLinks()
// comes later, once the configuration is known, and readies or hides the link buttons.
QString
brandingTranslations()
{
    const auto* branding = Selvane::Branding::instance();
    return branding ? branding->translationsDirectory() : QString();
}

// Icons scale with the font: a font height of 16 gives icons of 32 by 32.
QSize
buttonIconSize()
{
    const int side = SelvaneUtils::defaultFontHeight() * 2;
    return QSize( side, side );
}

const QString s_programName = QStringLiteral( "Selvane" );
}  // namespace

WelcomePage::WelcomePage( QWidget* parent )
    : QWidget( parent )
    , ui( new Ui::WelcomePage )
    , m_checkingWidget( new CheckerContainer( this ) )
{
    // The checker widget exists already, from the initialiser list, so results can be received
    // before the rest of the page is built. Without a module manager nothing is connected and no
    // results arrive.
    if ( auto* manager = Selvane::ModuleManager::instance() )
    {
        connect( manager,
                 &Selvane::ModuleManager::requirementsResult,
                 m_checkingWidget,
                 &CheckerContainer::requirementsChecked );
        connect( manager,
                 &Selvane::ModuleManager::requirementsComplete,
                 m_checkingWidget,
                 &CheckerContainer::requirementsComplete );
        connect( manager,
                 &Selvane::ModuleManager::requirementsProgress,
                 m_checkingWidget,
                 &CheckerContainer::requirementsProgress );
    }

    // This creates the widgets behind ui, so code that uses them, initLanguages() included, has to
    // come after it.
    ui->setupUi( this );
    ui->verticalLayout->insertSpacing( 1, SelvaneUtils::defaultFontHeight() * 2 );
    initLanguages();

    ui->mainText->setAlignment( Qt::AlignCenter );
    ui->mainText->setWordWrap( true );
    ui->mainText->setTextFormat( Qt::RichText );
    ui->mainText->setOpenExternalLinks( true );

    const auto* branding = Selvane::Branding::instance();
    cDebug() << "Welcome string" << ( branding && branding->welcomeStyleSelvane() )
             << brandingString( Selvane::Branding::VersionedName );

    // The texts are built inside the lambda because tr() gives the language of the moment; a
    // string made once outside would stay in the first language.
    SelvaneUtils::Retranslator::attachRetranslator(
        this,
        [ this ]
        {
            const auto* b = Selvane::Branding::instance();
            const bool namesProgram = b && b->welcomeStyleSelvane();
            // The product name comes from the branding; it is text, not markup.
            const QString name = brandingString( Selvane::Branding::VersionedName ).toHtmlEscaped();
            QString message;
            // The mode picks setup or installer, and the branding picks whether the program is
            // named as well. In installer mode without the program name, the version name "Selvane
            // Linux 2026.1 LTS" gives "Welcome to the Selvane Linux 2026.1 LTS installer."
            if ( isSetupMode() )
            {
                message = namesProgram ? tr( "<h1>Welcome to the Selvane setup program for %1.</h1>" )
                                       : tr( "<h1>Welcome to %1 setup.</h1>" );
            }
            else
            {
                message = namesProgram ? tr( "<h1>Welcome to the Selvane installer for %1.</h1>" )
                                       : tr( "<h1>Welcome to the %1 installer.</h1>" );
            }
            ui->mainText->setText( message.arg( name ) );
            ui->retranslateUi( this );
        } );

    ui->aboutButton->setIcon( SelvaneUtils::defaultPixmap(
        SelvaneUtils::ImageType::Information, SelvaneUtils::ImageMode::Plain, buttonIconSize() ) );
    connect( ui->aboutButton, &QPushButton::clicked, this, &WelcomePage::showAboutBox );

    // Position 3 counts the spacer inserted at position 1 above, so changing that spacer or the
    // form's layout also moves the results.
    ui->verticalLayout->insertWidget( 3, m_checkingWidget );
}

// The form object is not a QObject and has no parent to delete it; the widgets it points to are
// children of the page and go with it.
WelcomePage::~WelcomePage()
{
    delete ui;
}

// Looks for a translation in three steps, each tried only when the one before found nothing:
// language and country, language alone, then US English. With a system locale of de_CH and no such
// row, a row for German in another country is taken.
void
WelcomePage::initLanguages()
{
    ui->languageWidget->clear();
    ui->languageWidget->setInsertPolicy( QComboBox::InsertAtBottom );

    m_languages = SelvaneUtils::Locale::availableTranslations();
    ui->languageWidget->setModel( m_languages );
    ui->languageWidget->setItemDelegate( new LocaleTwoColumnDelegate( ui->languageWidget ) );

    // Going through the name turns the special system locale into an ordinary one with just its
    // language and country.
    const QLocale defaultLocale( QLocale::system().name() );
    cDebug() << "Matching locale" << defaultLocale;

    int matchedIndex = m_languages->find(
        [ & ]( const QLocale& x )
        { return x.language() == defaultLocale.language() && x.country() == defaultLocale.country(); } );

    if ( matchedIndex < 0 )
    {
        cDebug() << Logger::SubEntry << "Matching approximate locale" << defaultLocale.language();
        matchedIndex = m_languages->find( [ & ]( const QLocale& x )
                                          { return x.language() == defaultLocale.language(); } );
    }

    if ( matchedIndex < 0 )
    {
        const QLocale englishUS( QLocale::English, QLocale::UnitedStates );
        cDebug() << Logger::SubEntry << "Matching English (US)";
        matchedIndex = m_languages->find( englishUS );
        // Only this fallback leaves the system's language, so the default locale is moved along
        // with the translation.
        if ( matchedIndex >= 0 )
        {
            QLocale::setDefault( m_languages->locale( matchedIndex ).locale() );
        }
    }

    // The index handler is connected further down, so selecting the row does not install the
    // translation; that has to be done here by hand.
    if ( matchedIndex >= 0 )
    {
        const QString name = m_languages->locale( matchedIndex ).name();
        cDebug() << Logger::SubEntry << "Matched with index" << matchedIndex << name;
        SelvaneUtils::installTranslator( QLocale( name ), brandingTranslations(), QCoreApplication::instance() );
        ui->languageWidget->setCurrentIndex( matchedIndex );
    }
    else
    {
        cWarning() << "No available translation matched" << defaultLocale;
    }

    // Connected after the first selection, so the handler runs for later changes only. The default
    // locale is set before the translator is installed, so code that reacts to the language change
    // already sees the new locale.
    connect( ui->languageWidget,
             QOverload< int >::of( &QComboBox::currentIndexChanged ),
             this,
             [ this ]( int row )
             {
                 const QLocale selectedLocale = m_languages->locale( row ).locale();
                 cDebug() << "Selected locale" << selectedLocale;
                 QLocale::setDefault( selectedLocale );
                 SelvaneUtils::installTranslator(
                     selectedLocale, brandingTranslations(), QCoreApplication::instance() );
             } );
}

// A button stays only when it is asked for and the branding has an address for it. Call this once
// per page: a second call would connect the buttons again, and a button hidden earlier is not
// shown again.
void
WelcomePage::setUpLinks( bool showSupportUrl, bool showKnownIssuesUrl, bool showReleaseNotesUrl )
{
    using Selvane::Branding;

    const QString supportUrl = brandingString( Branding::SupportUrl );
    if ( showSupportUrl && !supportUrl.isEmpty() )
    {
        // The label contains the product name, so it is put together here and needs a retranslator
        // of its own.
        SelvaneUtils::Retranslator::attachRetranslator(
            this,
            [ this ]
            { ui->supportButton->setText( tr( "%1 support" ).arg( brandingString( Branding::ShortProductName ) ) ); } );
        ui->supportButton->setIcon( SelvaneUtils::defaultPixmap(
            SelvaneUtils::ImageType::Help, SelvaneUtils::ImageMode::Plain, buttonIconSize() ) );
        // The address is captured by value, because the local string is gone by the time the
        // button is clicked.
        connect( ui->supportButton,
                 &QPushButton::clicked,
                 this,
                 [ supportUrl ] { QDesktopServices::openUrl( QUrl( supportUrl, QUrl::TolerantMode ) ); } );
    }
    else
    {
        ui->supportButton->hide();
    }

    const QString knownIssuesUrl = brandingString( Branding::KnownIssuesUrl );
    if ( showKnownIssuesUrl && !knownIssuesUrl.isEmpty() )
    {
        ui->knownIssuesButton->setIcon( SelvaneUtils::defaultPixmap(
            SelvaneUtils::ImageType::Bugs, SelvaneUtils::ImageMode::Plain, buttonIconSize() ) );
        connect( ui->knownIssuesButton,
                 &QPushButton::clicked,
                 this,
                 [ knownIssuesUrl ] { QDesktopServices::openUrl( QUrl( knownIssuesUrl, QUrl::TolerantMode ) ); } );
    }
    else
    {
        ui->knownIssuesButton->hide();
    }

    // The test branding has no release notes address, for example, so there this button is hidden
    // even when the configuration asks for it.
    const QString releaseNotesUrl = brandingString( Branding::ReleaseNotesUrl );
    if ( showReleaseNotesUrl && !releaseNotesUrl.isEmpty() )
    {
        ui->releaseNotesButton->setIcon( SelvaneUtils::defaultPixmap(
            SelvaneUtils::ImageType::Release, SelvaneUtils::ImageMode::Plain, buttonIconSize() ) );
        connect( ui->releaseNotesButton,
                 &QPushButton::clicked,
                 this,
                 [ releaseNotesUrl ] { QDesktopServices::openUrl( QUrl( releaseNotesUrl, QUrl::TolerantMode ) ); } );
    }
    else
    {
        ui->releaseNotesButton->hide();
    }
}

bool
WelcomePage::verdict() const
{
    return m_checkingWidget->verdict();
}

// The check keeps out -1, which would clear the selection. A new row runs the index handler and so
// installs the translation; the row already selected changes nothing.
void
WelcomePage::externallySelectedLanguage( int row )
{
    if ( row >= 0 && row < ui->languageWidget->count() )
    {
        ui->languageWidget->setCurrentIndex( row );
    }
}

void
WelcomePage::setLanguageIcon( const QPixmap& icon )
{
    ui->languageIcon->setPixmap( icon );
}

// The page has nothing to type into itself, so focus goes on to the language list and the arrow
// keys work there at once.
void
WelcomePage::focusInEvent( QFocusEvent* event )
{
    if ( ui->languageWidget )
    {
        ui->languageWidget->setFocus();
    }
    event->accept();
}

void
WelcomePage::showAboutBox()
{
    const QString title = isSetupMode() ? tr( "About %1 setup" ).arg( s_programName )
                                        : tr( "About %1 installer" ).arg( s_programName );
    // The three values are filled in by a single arg() call, so a "%1" inside a product name is
    // not replaced in turn. The product name is escaped because the text is shown as markup.
    const QString text = tr( "<h1>%1</h1><br/><strong>%2<br/>for %3</strong><br/><br/>"
                             "Made by the Selvane team.<br/><br/>"
                             "Thanks to everyone who contributed code, testing and translations to Selvane." )
                             .arg( s_programName,
                                   QStringLiteral( SELVANE_VERSION ),
                                   brandingString( Selvane::Branding::VersionedName ).toHtmlEscaped() );

    QMessageBox box(
        QMessageBox::Information, title, text, QMessageBox::Ok, this, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint );
    box.setObjectName( QStringLiteral( "aboutBox" ) );
    const int side = SelvaneUtils::defaultFontHeight() * 6;
    box.setIconPixmap( SelvaneUtils::defaultPixmap(
        SelvaneUtils::ImageType::Emblem, SelvaneUtils::ImageMode::Plain, QSize( side, side ) ) );
    // The width is set through the box's inner grid, and the cast guards against another kind of
    // layout. A font height of 16 makes column 2 at least 384 wide.
    if ( auto* grid = qobject_cast< QGridLayout* >( box.layout() ) )
    {
        grid->setColumnMinimumWidth( 2, SelvaneUtils::defaultFontHeight() * 24 );
    }
    // Blocks in an event loop of its own until the box is closed, which is why the box can live on
    // the stack.
    box.exec();
}
