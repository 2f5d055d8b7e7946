/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "selvanewindow.h"

#include "debugwindow.h"
#include "progresstree/progresstreeview.h"
#include "windowsizing.h"

#include "branding.h"
#include "gui/guihelpers.h"
#include "settings.h"
#include "utils/logger.h"
#include "utils/retranslator.h"
#include "viewmanager.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QDesktopWidget>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

namespace
{
// A widget without a screen falls back to the primary one. With no screen at all the result is an
// invalid QSize, not a zero one.
QSize
availableSize( const QWidget* widget )
{
    const QScreen* screen = widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry().size() : QSize();
}

// Without branding, or with a style string that is not a colour, the result is an invalid QColor.
QColor
brandingColor( Selvane::Branding::StyleEntry entry )
{
    const Selvane::Branding* branding = Selvane::Branding::instance();
    return branding ? QColor( branding->styleString( entry ) ) : QColor();
}
}  // namespace

SelvaneWindow::SelvaneWindow( QWidget* parent )
    : QWidget( parent )
    , m_viewManager( nullptr )
{
    const Selvane::Settings* settings = Selvane::Settings::instance();
    const Selvane::Branding* branding = Selvane::Branding::instance();

    // Closing the window asks the same question as cancelling, so the title bar loses its close
    // button when cancelling is disabled.
    if ( settings && settings->disableCancel() )
    {
        setWindowFlag( Qt::WindowCloseButtonHint, false );
    }

    // The title is built in a callback so that it can be set again when the language changes. The
    // branding is looked up on each call, but the settings pointer is captured and must stay valid
    // as long as the window.
    SelvaneUtils::Retranslator::attachRetranslator(
        this,
        [ this, settings ]
        {
            const QString product = Selvane::Branding::instance()
                ? Selvane::Branding::instance()->string( Selvane::Branding::ProductName )
                : QString();
            setWindowTitle( ( settings && settings->isSetupMode() ) ? tr( "%1 Setup Program" ).arg( product )
                                                                    : tr( "%1 Installer" ).arg( product ) );
        } );

    setObjectName( QStringLiteral( "mainApp" ) );

    const QSize available = availableSize( this );
    Selvane::Branding::WindowDimension brandingWidth, brandingHeight;
    if ( branding )
    {
        brandingWidth = branding->windowSize().first;
        brandingHeight = branding->windowSize().second;
    }
    const SelvaneUtils::WindowSizing sizing = SelvaneUtils::windowSizing(
        available, brandingWidth, brandingHeight, SelvaneUtils::defaultFontHeight() );
    // Set before resize(), which keeps the new size within the minimum.
    setMinimumSize( sizing.minimum );
    cDebug() << "Available desktop" << available << "minimum size" << sizing.minimum;
    cDebug() << Logger::SubEntry << "Proposed window size:" << sizing.proposed.width() << sizing.proposed.height();
    resize( sizing.proposed );

    QBoxLayout* mainLayout = new QHBoxLayout;
    setLayout( mainLayout );

    QWidget* sideBox = new QWidget( this );
    sideBox->setObjectName( QStringLiteral( "sidebarApp" ) );
    mainLayout->addWidget( sideBox );

    QBoxLayout* sideLayout = new QVBoxLayout;
    sideBox->setLayout( sideLayout );
    // Fixes the width whatever the size policy below says, so extra window width goes to the
    // pages. The height still follows the window.
    sideBox->setFixedWidth( sizing.sidebarWidth );
    sideBox->setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Expanding );

    QHBoxLayout* logoLayout = new QHBoxLayout;
    sideLayout->addLayout( logoLayout );
    logoLayout->addStretch();
    QLabel* logoLabel = new QLabel( sideBox );
    logoLabel->setObjectName( QStringLiteral( "logoApp" ) );
    {
        QPalette plt = sideBox->palette();
        // A plain child widget does not paint its palette's background unless this is on, so the
        // sidebar colour would not show.
        sideBox->setAutoFillBackground( true );
        plt.setColor( sideBox->backgroundRole(), brandingColor( Selvane::Branding::SidebarBackground ) );
        plt.setColor( sideBox->foregroundRole(), brandingColor( Selvane::Branding::SidebarText ) );
        sideBox->setPalette( plt );
        logoLabel->setPalette( plt );
    }
    logoLabel->setAlignment( Qt::AlignCenter );
    // Comes before the pixmap is requested, because the label's size is what the branding is asked
    // to fit the logo to: 80 by 80.
    logoLabel->setFixedSize( 80, 80 );
    if ( branding )
    {
        logoLabel->setPixmap( branding->image( Selvane::Branding::SidebarLogo, logoLabel->size() ) );
    }
    logoLayout->addWidget( logoLabel );
    logoLayout->addStretch();

    // Has no model yet: SelvaneApplication::populateProgressTree() gives it one after the modules
    // are loaded.
    ProgressTreeView* tv = new ProgressTreeView( sideBox );
    sideLayout->addWidget( tv );
    // The tree only shows progress, so the Tab key passes over it.
    tv->setFocusPolicy( Qt::NoFocus );

    // Outside debug mode m_debugButton stays null, so code that uses it later has to check.
    if ( settings && settings->debugMode() )
    {
        m_debugButton = new QPushButton( sideBox );
        m_debugButton->setObjectName( QStringLiteral( "debugButton" ) );
        m_debugButton->setFlat( true );
        m_debugButton->setCheckable( true );
        // Leaves about one average character free on each side of the text: a sidebar of 190
        // pixels and a character width of 8 give 190 - 16 = 174.
        const int room = sizing.sidebarWidth - 2 * m_debugButton->fontMetrics().averageCharWidth();
        SelvaneUtils::Retranslator::attachRetranslator(
            m_debugButton,
            [ this, room ]
            {
                // A narrow sidebar shows the start of the text.
                const QString text = tr( "Show debug information" );
                m_debugButton->setText( m_debugButton->fontMetrics().elidedText( text, Qt::ElideRight, room ) );
                // The tool tip holds the full text, which the button itself may have cut short.
                m_debugButton->setToolTip( text );
            } );
        sideLayout->addWidget( m_debugButton );
        // Uses toggled and not clicked, so that setChecked( false ) from the debug window's closed
        // handler also arrives at toggleDebugWindow().
        connect( m_debugButton, &QPushButton::toggled, this, &SelvaneWindow::toggleDebugWindow );
    }

    SelvaneUtils::unmarginLayout( sideLayout );
    SelvaneUtils::unmarginLayout( mainLayout );

    // This call passes the window in. Later callers use instance() without an argument, so the
    // window must be built before them.
    m_viewManager = Selvane::ViewManager::instance( this );
    // Only branding that lets the window expand has it follow the pages' requests; otherwise the
    // signal has no effect on its size.
    if ( branding && branding->windowExpands() )
    {
        connect( m_viewManager, &Selvane::ViewManager::enlarge, this, &SelvaneWindow::enlarge );
    }

    mainLayout->addWidget( m_viewManager->centralWidget() );
    setStyleSheet( branding ? branding->stylesheet() : QString() );
}

SelvaneWindow::~SelvaneWindow()
{
    // The debug window is made without a parent, so nothing else deletes it along with this
    // window. If it has already gone, the QPointer is null and deleting null does nothing.
    delete m_debugWindow.data();
}

Selvane::DebugWindow*
SelvaneWindow::debugWindow() const
{
    return m_debugWindow.data();
}

// Works from two sides. The button switches the window on or off, and a debug window closed by the
// user unchecks the button, which calls this again with false. That second call schedules the
// deletion once more, which Qt allows, and clears the pointer.
void
SelvaneWindow::toggleDebugWindow( bool show )
{
    if ( show )
    {
        // At most one debug window exists at a time; asking for it again while it is open keeps
        // the present one.
        if ( m_debugWindow )
        {
            return;
        }
        m_debugWindow = new Selvane::DebugWindow();
        m_debugWindow->show();
        connect( m_debugWindow.data(),
                 &Selvane::DebugWindow::closed,
                 this,
                 [ this ]
                 {
                     if ( m_debugWindow )
                     {
                         // Deleted later and not at once, because the window is still emitting the
                         // signal that led here.
                         m_debugWindow->deleteLater();
                     }
                     // Brings the button back in step with the closed window, so the next click
                     // opens it again instead of only unchecking.
                     if ( m_debugButton )
                     {
                         m_debugButton->setChecked( false );
                     }
                 } );
    }
    else if ( m_debugWindow )
    {
        m_debugWindow->deleteLater();
        // Forget it now, so that toggling on again at once makes a new one.
        m_debugWindow = nullptr;
    }
}

void
SelvaneWindow::enlarge( QSize enlarge )
{
    // A maximized or full-screen window already fills its space, and setting a geometry would work
    // against that state.
    if ( isMaximized() || isFullScreen() )
    {
        return;
    }
    const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if ( !screen )
    {
        return;
    }
    const QRect frame = frameGeometry();
    const QRect inner = geometry();
    // The frame's thickness on each side, so that the title bar and borders can be kept on the
    // desktop too. With the frame's top at 100 and the inner top at 130, the top margin is 30.
    const QMargins margins( inner.left() - frame.left(),
                            inner.top() - frame.top(),
                            frame.right() - inner.right(),
                            frame.bottom() - inner.bottom() );
    // Only the height of the request is used; its width is ignored.
    const QRect target = SelvaneUtils::enlargedGeometry(
        inner, margins, screen->availableGeometry(), enlarge.height() );
    cDebug() << "Enlarge by" << enlarge << "to" << target;
    // setGeometry() takes the area without the frame, which matches the inner rectangle passed in
    // above.
    setGeometry( target );
}

// An accepted event closes the window, an ignored one keeps it open. Declining the question leaves
// everything as it was.
void
SelvaneWindow::closeEvent( QCloseEvent* event )
{
    if ( !m_viewManager )
    {
        event->accept();
        // Needed because the application does not quit when its last window closes. In the other
        // branch the view manager's quit() takes care of it.
        qApp->quit();
    }
    else if ( m_viewManager->confirmCancelInstallation() )
    {
        m_viewManager->quit();
        // While the installation stops the window stays, saying so.
        if ( m_viewManager->isStopping() )
        {
            // isStopping() is asked after quit(), since quit() is what may begin the stopping.
            event->ignore();
        }
        else
        {
            event->accept();
        }
    }
    else
    {
        event->ignore();
    }
}
