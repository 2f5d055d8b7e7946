/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "viewmanager.h"

#include "branding.h"
#include "viewpages/blankviewstep.h"

#include "gui/guihelpers.h"
#include "jobqueue.h"
#include "settings.h"
#include "utils/logger.h"
#include "utils/retranslator.h"
#include "utils/string.h"

#include <QApplication>
#include <QBoxLayout>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QStyle>
#include <QTextBrowser>

#include <algorithm>

using SelvaneUtils::brandingString;
using SelvaneUtils::isSetupMode;

namespace
{
// Runs a wizard: it keeps the pages, moves between them with Back and Next, and ends the program
// with a status. The step list and the stacked widget share their indices, and m_currentStep is
// the position in the list. next() and back() first let a page move within itself, change pages at
// its edges, and then refresh the buttons and labels. The job queue reports back by signals: a
// failure sets m_installationFailed and opens a dialog, while the end of a run moves on or
// completes a cancellation. The settings helpers answer false while there is no Settings object.
bool
disableCancel()
{
    const auto* s = Selvane::Settings::instance();
    return s && s->disableCancel();
}

bool
disableCancelDuringExec()
{
    const auto* s = Selvane::Settings::instance();
    return s && s->disableCancelDuringExec();
}

bool
showPromptBeforeExecution()
{
    const auto* s = Selvane::Settings::instance();
    return s && s->showPromptBeforeExecution();
}

/** @brief Swallows the mnemonic of a navigation button that cannot be pressed.
 *
 * Qt ignores the shortcut of a disabled or hidden button, so Alt+N on a page
 * whose Next is still closed reached the focused widget as a plain key: a
 * language list then jumped to the first language beginning with N.
 */
class DisabledMnemonicFilter : public QObject
{
public:
    DisabledMnemonicFilter( QObject* parent, QList< QPushButton* > buttons )
        : QObject( parent )
    {
        for ( QPushButton* button : buttons )
        {
            m_buttons.append( button );
        }
    }

protected:
    bool eventFilter( QObject* watched, QEvent* event ) override
    {
        // The filter sits on the application and so sees its events of every type; false passes an
        // event on unchanged.
        if ( event->type() != QEvent::KeyPress )
        {
            return false;
        }
        const auto* key = static_cast< QKeyEvent* >( event );
        // The keypad flag is dropped so that it does not spoil the comparison with Alt; Alt+Shift
        // and other combinations still pass through.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        // Key presses also reach QWindow objects, for which the cast gives null. They pass, and
        // the filter sees the press again at the widget.
        auto* widget = qobject_cast< QWidget* >( watched );
        if ( modifiers != Qt::AltModifier || !widget )
        {
            return false;
        }
        const QKeySequence pressed( int( modifiers ) | key->key() );
        for ( const QPointer< QPushButton >& button : m_buttons )
        {
            // An enabled, visible button is left to Qt's own shortcut handling. The window test
            // keeps dialogs usable: with Next disabled, Alt+N is swallowed in the main window but
            // still reaches a message box. A button labelled "&Next" has the mnemonic Alt+N.
            if ( button && ( !button->isEnabled() || !button->isVisible() ) && button->window() == widget->window()
                 && QKeySequence::mnemonic( button->text() ).matches( pressed ) == QKeySequence::ExactMatch )
            {
                return true;
            }
        }
        return false;
    }

private:
    // The entries become null when their button is destroyed, hence the check in eventFilter().
    QList< QPointer< QPushButton > > m_buttons;
};
}  // namespace

namespace Selvane
{

ViewManager* ViewManager::s_instance = nullptr;

ViewManager*
ViewManager::instance()
{
    return s_instance;
}

ViewManager*
ViewManager::instance( QObject* parent )
{
    // On a second call the parent argument has no effect; the existing manager keeps the one it
    // has.
    if ( s_instance )
    {
        cWarning() << "The view manager exists already; it is not made again.";
        return s_instance;
    }
    s_instance = new ViewManager( parent );
    return s_instance;
}

// Builds the window and connects the buttons and the job queue. The central widget has no parent,
// so the destructor has to dispose of it.
ViewManager::ViewManager( QObject* parent )
    : QObject( parent )
    , m_widget( new QWidget() )
{
    auto* mainLayout = new QVBoxLayout( m_widget );
    m_widget->setObjectName( QStringLiteral( "viewManager" ) );

    m_stack = new QStackedWidget( m_widget );
    m_stack->setContentsMargins( 0, 0, 0, 0 );
    mainLayout->addWidget( m_stack );

    m_back = new QPushButton( m_widget );
    m_back->setObjectName( QStringLiteral( "view-button-back" ) );
    setButtonIcon( m_back, QStringLiteral( "go-previous" ) );
    m_next = new QPushButton( m_widget );
    m_next->setObjectName( QStringLiteral( "view-button-next" ) );
    setButtonIcon( m_next, QStringLiteral( "go-next" ) );
    m_quit = new QPushButton( m_widget );
    m_quit->setObjectName( QStringLiteral( "view-button-cancel" ) );
    setButtonIcon( m_quit, QStringLiteral( "dialog-cancel" ) );

    // The retranslator lives on the central widget, which outlives this
    // object briefly (it is deleted later).
    QPointer< ViewManager > self( this );
    SelvaneUtils::Retranslator::attachRetranslator( m_widget,
                                                    [ self ]
                                                    {
                                                        if ( self )
                                                        {
                                                            self->updateButtonLabels();
                                                        }
                                                    } );

    auto* buttonLayout = new QHBoxLayout;
    mainLayout->addLayout( buttonLayout );
    buttonLayout->addStretch();
    buttonLayout->addWidget( m_back );
    buttonLayout->addWidget( m_next );
    buttonLayout->addSpacing( 12 );
    buttonLayout->addWidget( m_quit );

    connect( m_next, &QPushButton::clicked, this, &ViewManager::next );
    connect( m_back, &QPushButton::clicked, this, &ViewManager::back );
    if ( qApp )
    {
        // As a child of the manager the filter is destroyed with it, and Qt then drops it from the
        // application.
        qApp->installEventFilter( new DisabledMnemonicFilter( this, { m_back, m_next, m_quit } ) );
    }
    m_back->setEnabled( false );
    connect( m_quit,
             &QPushButton::clicked,
             this,
             [ this ]
             {
                 if ( confirmCancelInstallation() )
                 {
                     quit();
                 }
             } );

    // Looked up just here, so the queue has to exist before the manager is made.
    if ( auto* queue = JobQueue::instance() )
    {
        connect( queue, &JobQueue::failed, this, &ViewManager::onInstallationFailed );
        connect( queue, &JobQueue::finished, this, &ViewManager::onQueueFinished );
    }
    else
    {
        cWarning() << "The view manager was made before the job queue; installation results will not reach it.";
    }

    if ( disableCancel() )
    {
        // updateButtonLabels() shows the button again at the very end, where it closes the program
        // instead of cancelling.
        m_quit->hide();
    }
}

ViewManager::~ViewManager()
{
    m_widget->deleteLater();
    if ( s_instance == this )
    {
        // Without this, instance() would go on handing out a dangling pointer; with it, a new
        // manager can be made.
        s_instance = nullptr;
    }
}

// Works through two levels of memory. The button's property holds the name last set, so the
// repeated calls from updateButtonLabels() cost nothing, and m_buttonIcons keeps the loaded icons
// by name. A name for which no image was found is stored as an empty icon and is not looked up
// again.
void
ViewManager::setButtonIcon( QPushButton* button, const QString& name )
{
    static const char iconNameProperty[] = "selvaneIconName";
    if ( button->property( iconNameProperty ).toString() == name )
    {
        return;
    }
    auto icon = m_buttonIcons.constFind( name );
    if ( icon == m_buttonIcons.constEnd() )
    {
        const auto* b = Branding::instance();
        const QPixmap pixmap = b ? b->image( name, QSize( 22, 22 ) ) : QPixmap();
        icon = m_buttonIcons.insert( name, pixmap.isNull() ? QIcon() : QIcon( pixmap ) );
    }
    button->setIcon( icon.value() );
    button->setProperty( iconNameProperty, name );
}

void
ViewManager::addViewStep( ViewStep* step )
{
    insertViewStep( m_steps.count(), step );
    if ( m_steps.count() == 1 && step )
    {
        // No navigation has happened yet that would set Next, so the first page's own state is
        // taken here.
        m_next->setEnabled( step->isNextEnabled() );
    }
}

void
ViewManager::insertViewStep( int before, ViewStep* step )
{
    if ( !step )
    {
        cWarning() << "A null view step cannot be added.";
        return;
    }
    // With three pages, -1 becomes 0 and 9 becomes 3, which appends.
    before = qBound( 0, before, int( m_steps.count() ) );

    QWidget* w = step->widget();
    if ( !w )
    {
        // Keep the pages and the stacked widget in step, so indices agree.
        cWarning() << "View step" << step->prettyName() << "has no widget; it shows an empty page.";
        w = new QWidget();
    }
    // Both containers get the page at the same index; m_stack is later switched by the index into
    // m_steps.
    m_steps.insert( before, step );
    m_stack->insertWidget( before, w );
    if ( w->layout() )
    {
        w->layout()->setContentsMargins( 0, 0, 0, 0 );
    }

    connect( step, &ViewStep::enlarge, this, &ViewManager::enlarge );
    connect( step,
             &ViewStep::nextStatusChanged,
             this,
             [ this, step ]( bool status )
             {
                 // A page that is not shown may report changes too, and they must not touch Next.
                 // On an execution page the signal is ignored, so that Next stays closed while
                 // jobs run.
                 if ( step == currentStep() && !stepIsExecute( m_currentStep ) )
                 {
                     m_next->setEnabled( status );
                 }
             } );

    // Shows the first page without changing m_currentStep, so pages have to be added before the
    // user moves on.
    m_stack->setCurrentIndex( 0 );
    w->setFocus();
    // The labels depend on the pages: without this, the first page would
    // read "Done" (the state of an empty manager) until the first move.
    updateButtonLabels();
}

ViewStep*
ViewManager::currentStep() const
{
    // Null for an empty manager and also after next() has gone past the last page, so callers have
    // to check.
    return ( m_currentStep >= 0 && m_currentStep < m_steps.count() ) ? m_steps.at( m_currentStep ) : nullptr;
}

// An index out of range gives false, so callers may ask about the page before or after the current
// one without a check of their own.
bool
ViewManager::stepIsExecute( int index ) const
{
    // Tested by class name: the execution page is made by the module
    // manager, above this library's view pages.
    return index >= 0 && index < m_steps.count() && m_steps.at( index )->inherits( "Selvane::ExecutionViewStep" );
}

// Decides whether Back is open on a page. With an execution page at 1, page 2 refuses Back at its
// beginning, but allows it once the user is further inside the page.
bool
ViewManager::backAllowed( int index ) const
{
    const ViewStep* step = ( index >= 0 && index < m_steps.count() ) ? m_steps.at( index ) : nullptr;
    if ( !step || !step->isBackEnabled() )
    {
        return false;
    }
    if ( step->isAtBeginning() )
    {
        // Leaving the page backwards: never onto (and so never past) an execution page.
        return index > 0 && !stepIsExecute( index - 1 );
    }
    return true;
}

bool
ViewManager::isAtVeryEnd() const
{
    // True past the last page, and on the last page once that has nothing more to show. The first
    // test also covers a manager without pages and keeps last() from being called on an empty
    // list.
    return m_currentStep >= m_steps.count() || ( m_currentStep == m_steps.count() - 1 && m_steps.last()->isAtEnd() );
}

// Sets Back and Next from the current page, with both closed during execution. Without a current
// page nothing changes; next() closes the buttons itself in that case.
void
ViewManager::updateNavigationButtons( bool executing )
{
    const ViewStep* step = currentStep();
    if ( !step )
    {
        return;
    }
    m_next->setEnabled( !executing && step->isNextEnabled() );
    m_back->setEnabled( !executing && backAllowed( m_currentStep ) );
}

// Handles the Next button and also the end of a job run, through onQueueFinished(). A page that is
// not at its end moves on internally; otherwise the next page is chosen, confirmed if needed, and
// entered.
void
ViewManager::next()
{
    ViewStep* step = currentStep();
    if ( !step )
    {
        return;
    }

    bool executing = false;
    if ( step->isAtEnd() )
    {
        int target = m_currentStep + 1;
        if ( m_installationFailed )
        {
            // The run has failed: what an execution page would do next
            // builds on work that did not happen.
            while ( stepIsExecute( target ) )
            {
                // With execution pages at 2 and 3 and a summary at 4, a failure on 2 leads
                // straight to 4. The loop ends by itself past the last page, where stepIsExecute()
                // is false.
                cDebug() << "Skipping execution page" << target << "after the failed installation.";
                ++target;
            }
        }

        // Asked once, before the first execution page: the ones after it go on with work already begun.
        if ( showPromptBeforeExecution() && stepIsExecute( target ) && !m_executionEntered )
        {
            const bool setup = isSetupMode();
            const QString title = setup ? tr( "Continue with setup?" ) : tr( "Continue with installation?" );
            const QString question = setup
                ? tr(
                    "The %1 setup program is about to make changes to your disk in order to set up %2.<br/><strong>You "
                    "will not be able to undo these changes.</strong>" )
                : tr( "The %1 installer is about to make changes to your disk in order to install %2.<br/><strong>You "
                      "will not be able to undo these changes.</strong>" );
            QMessageBox box( QMessageBox::Question,
                             title,
                             question.arg( brandingString( Branding::ShortProductName ),
                                           brandingString( Branding::ShortVersionedName ) ),
                             QMessageBox::NoButton,
                             m_widget );
            QPushButton* go = box.addButton( setup ? tr( "&Set up now" ) : tr( "&Install now" ),
                                             QMessageBox::AcceptRole );
            QPushButton* goBack = box.addButton( tr( "Go &back" ), QMessageBox::RejectRole );
            box.setDefaultButton( go );
            box.setEscapeButton( goBack );
            box.exec();
            // Escape counts as "Go back". Nothing has been changed so far, so returning leaves the
            // user on the same page, and the question comes again at the next attempt.
            if ( box.clickedButton() != go )
            {
                return;
            }
        }

        // The index changes before the pages are told. A status signal sent from onLeave() or
        // onActivate() is then compared with the new page, and one from the page being left is
        // ignored.
        m_currentStep = target;
        m_stack->setCurrentIndex( target );
        step->onLeave();
        if ( ViewStep* entered = currentStep() )
        {
            executing = stepIsExecute( m_currentStep );
            // Once set it stays set here, so that later execution pages do not ask again.
            m_executionEntered = m_executionEntered || executing;
            entered->onActivate();
            Q_EMIT currentStepChanged();
        }
        else
        {
            // Past the last page updateNavigationButtons() returns early, so the buttons are
            // closed here.
            m_next->setEnabled( false );
            m_back->setEnabled( false );
        }
        updateCancelEnabled( !disableCancel() && !( executing && disableCancelDuringExec() ) );
    }
    else
    {
        step->next();
    }

    updateNavigationButtons( executing );
    updateButtonLabels();
}

void
ViewManager::back()
{
    ViewStep* step = currentStep();
    // Back does nothing on an execution page, whatever state the button is in.
    if ( !step || stepIsExecute( m_currentStep ) )
    {
        // Nothing to go back to from a running installation either.
        return;
    }
    // At the page's beginning this goes to the previous page, further in it goes back inside the
    // page, and at the start of the first page it returns with nothing changed.
    if ( step->isAtBeginning() && m_currentStep > 0 )
    {
        if ( stepIsExecute( m_currentStep - 1 ) )
        {
            // Entering it again would run its jobs a second time.
            return;
        }
        --m_currentStep;
        m_stack->setCurrentIndex( m_currentStep );
        step->onLeave();
        m_steps.at( m_currentStep )->onActivate();
        Q_EMIT currentStepChanged();
    }
    else if ( !step->isAtBeginning() )
    {
        step->back();
    }
    else
    {
        return;
    }

    // False is right in each case: the current page was no execution page, and stepping back onto
    // one was refused above.
    updateNavigationButtons( false );
    updateButtonLabels();
}

// Works out the texts, icons and state of the three buttons anew from the current position and
// flags. It must therefore run after each change to m_currentStep, m_stopping or the list of
// pages.
void
ViewManager::updateButtonLabels()
{
    const bool setup = isSetupMode();

    // Looks one page ahead, so the button announces the installation on the page before it starts.
    // After a failure next() skips execution pages, so the plain label applies.
    if ( stepIsExecute( m_currentStep + 1 ) && !m_installationFailed )
    {
        m_next->setText( setup ? tr( "&Set up" ) : tr( "&Install" ) );
        setButtonIcon( m_next, QStringLiteral( "run-install" ) );
    }
    else
    {
        m_next->setText( tr( "&Next" ) );
        setButtonIcon( m_next, QStringLiteral( "go-next" ) );
    }

    m_back->setText( tr( "&Back" ) );

    if ( m_stopping )
    {
        m_quit->setText( setup ? tr( "Stopping setup…" ) : tr( "Stopping installation…" ) );
        // While the queue is stopping this state overrides the rest, and the early return keeps
        // the button from being opened again below.
        updateCancelEnabled( false );
        return;
    }
    if ( isAtVeryEnd() )
    {
        if ( m_installationFailed )
        {
            m_quit->setText( tr( "&Close" ) );
            m_quit->setToolTip( setup ? tr( "Setup failed. Close the setup program." )
                                      : tr( "The installation failed. Close the installer." ) );
            setButtonIcon( m_quit, QStringLiteral( "dialog-cancel" ) );
        }
        else
        {
            m_quit->setText( tr( "&Done" ) );
            m_quit->setToolTip( setup ? tr( "Setup is complete. Close the setup program." )
                                      : tr( "The installation is complete. Close the installer." ) );
            setButtonIcon( m_quit, QStringLiteral( "dialog-ok-apply" ) );
        }
        // Shown and enabled here even where cancelling is disabled by the settings, since at the
        // end the button just closes the program.
        m_quit->setVisible( true );
        updateCancelEnabled( true );
    }
    else
    {
        m_quit->setVisible( !disableCancel() );
        // disableCancel() hides the button throughout, while disableCancelDuringExec() merely
        // greys it out on execution pages.
        updateCancelEnabled( !disableCancel() && !( stepIsExecute( m_currentStep ) && disableCancelDuringExec() ) );
        m_quit->setText( tr( "&Cancel" ) );
        m_quit->setToolTip( setup ? tr( "Cancel setup without changing the system." )
                                  : tr( "Cancel installation without changing the system." ) );
        setButtonIcon( m_quit, QStringLiteral( "dialog-cancel" ) );
    }
}

// The button and the signal change together, so listeners get the same state that the button
// shows.
void
ViewManager::updateCancelEnabled( bool enabled )
{
    m_quit->setEnabled( enabled );
    Q_EMIT cancelEnabled( enabled );
}

bool
ViewManager::confirmCancelInstallation()
{
    if ( m_stopping )
    {
        return false;
    }
    // Tested before the settings, so that a finished or failed run can be closed without a
    // question even where cancelling is disabled.
    if ( isAtVeryEnd() )
    {
        return true;
    }
    if ( disableCancel() )
    {
        return false;
    }
    if ( disableCancelDuringExec() && stepIsExecute( m_currentStep ) )
    {
        return false;
    }

    const bool setup = isSetupMode();
    QMessageBox box( QMessageBox::Question,
                     setup ? tr( "Cancel setup?" ) : tr( "Cancel installation?" ),
                     setup ? tr( "Do you really want to cancel the current setup process?\nThe setup program will quit "
                                 "and all changes will be lost." )
                           : tr( "Do you really want to cancel the current install process?\nThe installer will quit "
                                 "and all changes will be lost." ),
                     QMessageBox::Yes | QMessageBox::No,
                     m_widget );
    // Pressing Enter by mistake keeps the installation going.
    box.setDefaultButton( QMessageBox::No );
    box.button( QMessageBox::Yes )->setText( tr( "&Yes" ) );
    box.button( QMessageBox::No )->setText( tr( "&No" ) );
    return box.exec() == QMessageBox::Yes;
}

// Failure takes precedence over cancellation. Finished needs the very end to be reached with
// neither; leaving on any earlier page counts as cancelled.
ViewManager::ExitStatus
ViewManager::exitStatus() const
{
    if ( m_installationFailed )
    {
        return Failed;
    }
    if ( m_cancelled || !isAtVeryEnd() )
    {
        return Cancelled;
    }
    return Finished;
}

void
ViewManager::exitWith( ExitStatus status )
{
    cDebug() << "Selvane quits with exit status" << int( status );
    // The enum value becomes the exit code of the process. The call returns at once, and the
    // program ends when control is back in the event loop.
    QCoreApplication::exit( int( status ) );
}

// Ends the program at once, unless a cancelled run is still going. Then the queue is told to stop,
// and onQueueFinished() does the exit. Further calls while it is stopping do nothing.
void
ViewManager::quit()
{
    JobQueue* queue = JobQueue::instance();
    if ( !isAtVeryEnd() )
    {
        m_cancelled = true;
    }
    if ( queue && queue->isRunning() && m_cancelled )
    {
        if ( !m_stopping )
        {
            // Set before cancel(), because onQueueFinished() uses it to tell a stopped run from
            // one that ended by itself.
            m_stopping = true;
            updateButtonLabels();
            queue->cancel();
        }
        // The application quits when the queue has stopped (onQueueFinished()).
        return;
    }
    if ( m_cancelled )
    {
        cWarning() << ( isSetupMode() ? "Setup was cancelled by the user."
                                      : "The installation was cancelled by the user." );
    }
    exitWith( exitStatus() );
}

void
ViewManager::onQueueFinished()
{
    if ( m_stopping )
    {
        m_stopping = false;
        cWarning() << ( isSetupMode() ? "Setup was cancelled by the user."
                                      : "The installation was cancelled by the user." );
        exitWith( Cancelled );
        return;
    }
    // Kept from before the move: next() activates another page, after which the flag is read
    // again. The success message needs both to be false.
    const bool failed = m_installationFailed;
    next();
    if ( !failed && !m_installationFailed && !stepIsExecute( m_currentStep ) )
    {
        bool moreToRun = false;
        for ( int i = m_currentStep + 1; i < m_steps.count(); ++i )
        {
            // With execution pages at 3 and 5, the end of page 3 leads to page 4 and stays silent
            // because 5 is still to come; the message follows after page 5.
            moreToRun = moreToRun || stepIsExecute( i );
        }
        if ( !moreToRun )
        {
            cDebug() << ( isSetupMode() ? "Setup finished." : "The installation finished." );
        }
    }
}

namespace
{
/// What the failure dialog shows of long details at most: their end, where the error usually is.
constexpr int s_detailsShownChars = 20000;
// Applies together with the character limit; whichever leaves less text decides.
constexpr int s_detailsShownLines = 200;

/** The details as the failure dialog shows them: rich text (job results
 * escape the values they put in), with line breaks kept and, when long,
 * bounded to their first line and their last part.
 */
QString
detailsForDialog( const QString& details )
{
    QString shown = details;
    const int firstBreak = details.indexOf( QLatin1Char( '\n' ) );
    // Index of the first character to show, so 0 means that everything fits. Details of 25000
    // characters give 5000.
    int cut = std::max( 0, int( details.size() ) - s_detailsShownChars );
    int lines = 0;
    for ( int i = details.size() - 1; i > cut; --i )
    {
        if ( details.at( i ) == QLatin1Char( '\n' ) && ++lines >= s_detailsShownLines )
        {
            cut = i + 1;
            break;
        }
    }
    if ( cut > 0 && cut > firstBreak )
    {
        // Never start inside a tag or an entity of the rich text.
        const int lt = details.lastIndexOf( QLatin1Char( '<' ), cut - 1 );
        // The last "<" before the cut has no ">" after it, so the cut is inside a tag and moves to
        // just after the tag's end.
        if ( lt >= 0 && lt > details.lastIndexOf( QLatin1Char( '>' ), cut - 1 ) )
        {
            cut = details.indexOf( QLatin1Char( '>' ), cut ) + 1;
        }
        const int amp = details.lastIndexOf( QLatin1Char( '&' ), cut - 1 );
        // A cut between "&a" and "mp;" moves past the semicolon. The limit of 10 characters keeps
        // an earlier "&" from being taken for the start of an entity at the cut.
        if ( amp >= 0 && cut - amp < 10 && details.indexOf( QLatin1Char( ';' ), amp ) >= cut )
        {
            cut = details.indexOf( QLatin1Char( ';' ), amp ) + 1;
        }
        // The first line is kept as a heading for the excerpt, unless it is empty or has 1000
        // characters or more.
        const QString head = firstBreak > 0 && firstBreak < 1000 ? details.left( firstBreak ) : QString();
        const QString log = Logger::logFile();
        const QString note = log.isEmpty()
            ? ViewManager::tr( "Only the last part is shown here; the whole text is in the installer's log." )
            : ViewManager::tr( "Only the last part is shown here; the whole text is in the log file %1." )
                  .arg( SelvaneUtils::escapeForRichText( log ) );
        shown = ( head.isEmpty() ? QString() : head + QLatin1Char( '\n' ) ) + QStringLiteral( "<i>" ) + note
            + QStringLiteral( "</i>\n…" ) + details.mid( std::max( 0, cut ) );
    }
    // Done last, because the limits above count "\n" characters.
    return shown.replace( QLatin1Char( '\n' ), QStringLiteral( "<br/>" ) );
}
}  // namespace

void
ViewManager::onInstallationFailed( const QString& message, const QString& details )
{
    // Set first: from here on the labels, next() and exitStatus() treat the run as failed.
    m_installationFailed = true;
    const bool setup = isSetupMode();

    cError() << "Installation failed:";
    // The details (command output, often long) are in the log once, from the job queue.
    cDebug() << "- message:" << message;

    auto* box = new QDialog();
    box->setObjectName( QStringLiteral( "failureDialog" ) );
    // The dialog has no parent, so closing it is what frees it.
    box->setAttribute( Qt::WA_DeleteOnClose );
    box->setWindowTitle( tr( "Error" ) );
    auto* layout = new QVBoxLayout( box );

    auto* top = new QHBoxLayout;
    auto* icon = new QLabel( box );
    const int iconSize = box->style()->pixelMetric( QStyle::PM_MessageBoxIconSize, nullptr, box );
    icon->setPixmap(
        box->style()->standardIcon( QStyle::SP_MessageBoxCritical, nullptr, box ).pixmap( iconSize, iconSize ) );
    icon->setAlignment( Qt::AlignTop );
    top->addWidget( icon );
    auto* texts = new QVBoxLayout;
    auto* title = new QLabel( QStringLiteral( "<strong>" )
                                  + ( setup ? tr( "Setup Failed" ) : tr( "Installation Failed" ) )
                                  + QStringLiteral( "</strong>" ),
                              box );
    title->setObjectName( QStringLiteral( "failureTitle" ) );
    texts->addWidget( title );
    // The message is a job's plain text (file names, command names).
    auto* messageLabel = new QLabel( message, box );
    messageLabel->setObjectName( QStringLiteral( "failureMessage" ) );
    // Keeps a "<" in a file name from being read as markup; the details below, in contrast, are
    // rich text.
    messageLabel->setTextFormat( Qt::PlainText );
    messageLabel->setWordWrap( true );
    messageLabel->setTextInteractionFlags( Qt::TextSelectableByMouse );
    texts->addWidget( messageLabel );
    top->addLayout( texts, 1 );
    layout->addLayout( top );

    if ( !details.isEmpty() )
    {
        // Scrolls, however long the output: the dialog fits the screen.
        auto* detailsView = new QTextBrowser( box );
        detailsView->setObjectName( QStringLiteral( "failureDetails" ) );
        // A click on a link in the output neither replaces the shown text nor starts a browser.
        detailsView->setOpenLinks( false );
        detailsView->setOpenExternalLinks( false );
        detailsView->setHtml( detailsForDialog( details ) );
        layout->addWidget( detailsView, 1 );
    }

    auto* buttons = new QDialogButtonBox( QDialogButtonBox::Close, box );
    buttons->button( QDialogButtonBox::Close )->setText( tr( "&Close" ) );
    // The Close button has the reject role, so rejected() is the signal it sends.
    connect( buttons, &QDialogButtonBox::rejected, box, &QDialog::reject );
    layout->addWidget( buttons );

    const QScreen* screen = m_widget && m_widget->screen() ? m_widget->screen() : QGuiApplication::primaryScreen();
    const QSize available = screen ? screen->availableGeometry().size() : QSize( 800, 600 );
    box->setMaximumSize( available );
    // On a 640 × 480 screen the bound is 576 × 432; on 800 × 600 it is 720 × 540, and the full 640
    // × 480 fits.
    box->resize( QSize( 640, details.isEmpty() ? 200 : 480 ).boundedTo( available * 0.9 ) );

    // finished() comes from the Close button, Escape and the window's own close button alike, so
    // each way out ends the program as failed.
    connect( box, &QDialog::finished, this, [ this ] { exitWith( Failed ); } );
    cDebug() << "Selvane will quit when the dialog closes.";
    // Does not block: the caller goes on while the dialog is open, and the page behind it may
    // still change.
    box->show();
}

void
ViewManager::onInitFailed( const QStringList& modules )
{
    const QString title = tr( "Selvane Initialization Failed" );
    QString description = tr( "%1 can not be installed. Selvane was unable to load all of the configured modules. "
                              "This is a problem with the way Selvane is being used by the distribution." );
    QString details;
    if ( !modules.isEmpty() )
    {
        description += tr( "<br/>The following modules could not be loaded:" );
        details = QStringLiteral( "<ul>" );
        for ( const QString& m : modules )
        {
            // Names are escaped since the list is HTML. They go into the details and not into the
            // description, so a "%1" in a name is not replaced below.
            details += QStringLiteral( "<li>" ) + m.toHtmlEscaped() + QStringLiteral( "</li>" );
        }
        details += QStringLiteral( "</ul>" );
    }
    description = description.arg( brandingString( Branding::ProductName ) );

    // Becomes page 0, and insertViewStep() brings it to the front.
    insertViewStep( 0, new BlankViewStep( title, description, details, this ) );
    if ( m_currentStep == 0 )
    {
        // The page now shown offers no way on; the buttons must not claim otherwise.
        updateNavigationButtons( false );
    }
}

}  // namespace Selvane
