/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "licensewidget.h"

#include "utils/logger.h"

#include <QBoxLayout>
#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QToolButton>

namespace
{
// Gives an empty string for an address that is not local or a file that cannot be opened. A file
// that opens gives its text as UTF-8 after one line break, so "abc" becomes "\nabc" and an empty
// file still gives "\n".
QString
loadLocalFile( const QUrl& url )
{
    if ( !url.isLocalFile() )
    {
        return QString();
    }
    // QFile wants the plain file name, so escapes such as "%20" have to become the characters they
    // stand for.
    const QString path = url.path( QUrl::FullyDecoded );
    QFile file( path );
    if ( !file.open( QIODevice::ReadOnly | QIODevice::Text ) )
    {
        cWarning() << "Could not load license file" << path;
        return QString();
    }
    return QLatin1Char( '\n' ) + QString::fromUtf8( file.readAll() );
}
}  // namespace

// Builds one row of title, view text and arrow button. A local entry gets a column with the row on
// top and the hidden text below; for any other entry m_fullText stays null, which the other
// methods test for.
LicenseWidget::LicenseWidget( LicenseEntry entry, QWidget* parent )
    : QWidget( parent )
    , m_entry( std::move( entry ) )
    , m_label( new QLabel( this ) )
    , m_viewLicenseLabel( new QLabel( this ) )
    , m_expandLicenseButton( new QToolButton( this ) )
{
    QPalette pal( palette() );
    // A background 8 percent lighter than the window sets the entry apart from the page; it is
    // painted because autoFillBackground is on.
    pal.setColor( QPalette::Window, pal.color( QPalette::Window ).lighter( 108 ) );
    setObjectName( QStringLiteral( "licenseItem" ) );
    setAutoFillBackground( true );
    setPalette( pal );
    setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Minimum );
    setContentsMargins( 4, 4, 4, 4 );

    auto* row = new QHBoxLayout;
    m_label->setWordWrap( true );
    m_label->setSizePolicy( QSizePolicy::Preferred, QSizePolicy::Minimum );
    row->addWidget( m_label );
    m_viewLicenseLabel->setSizePolicy( QSizePolicy::Preferred, QSizePolicy::Preferred );
    m_viewLicenseLabel->setAlignment( Qt::AlignRight | Qt::AlignVCenter );
    row->addWidget( m_viewLicenseLabel );
    row->addWidget( m_expandLicenseButton );

    if ( m_entry.isLocal() )
    {
        // The arrow is the sole record of the fold state, so it has to be up, in step with the
        // hidden text, before retranslateUi() reads it through isFolded().
        m_expandLicenseButton->setArrowType( Qt::UpArrow );
        connect( m_expandLicenseButton, &QAbstractButton::clicked, this, &LicenseWidget::expandClicked );

        auto* column = new QVBoxLayout;
        column->addLayout( row );
        m_fullText = new QLabel( this );
        m_fullText->setText( loadLocalFile( m_entry.url ) );
        m_fullText->hide();
        m_fullText->setStyleSheet(
            QStringLiteral( "border-top: 1px solid black; margin-top: 1em; padding-top: 1em;" ) );
        m_fullText->setObjectName( QStringLiteral( "licenseItemFullText" ) );
        column->addWidget( m_fullText );
        setLayout( column );
    }
    else
    {
        m_expandLicenseButton->setArrowType( Qt::RightArrow );
        connect( m_expandLicenseButton, &QAbstractButton::clicked, this, &LicenseWidget::viewClicked );
        // The view text holds a link in this case, so it opens the address just as the button
        // does. In the local case the text is plain and the button alone reacts.
        connect( m_viewLicenseLabel, &QLabel::linkActivated, this, &LicenseWidget::viewClicked );
        setLayout( row );
    }

    // Comes last because it needs the arrow set above to choose between the show and hide texts.
    retranslateUi();
}

LicenseWidget::~LicenseWidget() = default;

void
LicenseWidget::retranslateUi()
{
    QString title;
    // There is no default case: a new Type value needs its own case here, or title stays empty and
    // the label shows nothing.
    switch ( m_entry.type )
    {
    case LicenseEntry::Software:
        title = tr( "<strong>%1</strong><br/><font color=\"Grey\">by %2</font>" );
        break;
    case LicenseEntry::Driver:
        title = tr( "<strong>%1 driver</strong><br/>by %2" );
        break;
    case LicenseEntry::GpuDriver:
        title = tr( "<strong>%1 graphics driver</strong><br/><font color=\"Grey\">by %2</font>" );
        break;
    case LicenseEntry::BrowserPlugin:
        title = tr( "<strong>%1 browser plugin</strong><br/><font color=\"Grey\">by %2</font>" );
        break;
    case LicenseEntry::Codec:
        title = tr( "<strong>%1 codec</strong><br/><font color=\"Grey\">by %2</font>" );
        break;
    case LicenseEntry::Package:
        title = tr( "<strong>%1 package</strong><br/><font color=\"Grey\">by %2</font>" );
        break;
    }
    // One arg() for both, so that a "%2" in the name stays text; the values
    // are escaped, so that only the message's own markup is markup.
    m_label->setText( title.arg( m_entry.prettyName.toHtmlEscaped(), m_entry.prettyVendor.toHtmlEscaped() ) );
    updateExpandToolTip();
}

bool
LicenseWidget::isFolded() const
{
    return m_expandLicenseButton->arrowType() == Qt::UpArrow;
}

QString
LicenseWidget::titleText() const
{
    return m_label->text();
}

QString
LicenseWidget::viewText() const
{
    return m_viewLicenseLabel->text();
}

// Returns the text whether it is folded or not. It is also empty for a local file that could not
// be opened.
QString
LicenseWidget::fullText() const
{
    return m_fullText ? m_fullText->text() : QString();
}

// Flips the arrow first and derives the rest from it.
void
LicenseWidget::expandClicked()
{
    // isFolded() is evaluated before the arrow changes, so up turns into down and down into up.
    m_expandLicenseButton->setArrowType( isFolded() ? Qt::DownArrow : Qt::UpArrow );
    if ( m_fullText )
    {
        // Here isFolded() already reports the new state: after a first click the arrow is down,
        // the result is false and the text is shown.
        m_fullText->setHidden( isFolded() );
    }
    updateExpandToolTip();
}

void
LicenseWidget::viewClicked()
{
    QDesktopServices::openUrl( m_entry.url );
}

// Sets both the tool tip and the text beside the button. It runs after a fold as well as after a
// language change, as both alter the wording.
void
LicenseWidget::updateExpandToolTip()
{
    if ( m_entry.isLocal() )
    {
        const bool folded = isFolded();
        m_expandLicenseButton->setToolTip( folded ? tr( "Shows the complete license text" )
                                                  : tr( "Hide license text" ) );
        m_viewLicenseLabel->setText( folded ? tr( "Show license agreement" ) : tr( "Hide license agreement" ) );
    }
    else
    {
        m_expandLicenseButton->setToolTip( tr( "Opens the license agreement in a browser window." ) );
        m_viewLicenseLabel->setText( tr( "<a href=\"%1\">View license agreement</a>" ).arg( m_entry.url.toString() ) );
    }
}
