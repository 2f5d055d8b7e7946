/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "viewmanager.h"

#include "branding.h"
#include "viewpages/blankviewstep.h"

#include "job.h"
#include "jobqueue.h"
#include "settings.h"
#include "utils/processresult.h"
#include "utils/system.h"

#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

namespace
{

/// The failure dialog that is up, if any.
QDialog*
failureDialog()
{
    // The dialog is looked up by object name among the top-level widgets, so the tests need no
    // pointer from the view manager. A null result means that no failure dialog exists, and
    // testExitStatus() uses it that way to tell a successful run from a failed one.
    for ( QWidget* w : QApplication::topLevelWidgets() )
    {
        if ( w->objectName() == QStringLiteral( "failureDialog" ) )
        {
            return qobject_cast< QDialog* >( w );
        }
    }
    return nullptr;
}

/// What the steps of one test were asked to do, in order.
QStringList s_log;

/// A page with @p pages inner pages.
class FakeStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    // The margins of 5 are there to be removed: testWalk() checks that they are zero once the
    // manager has taken the page. A page left at zero here would make that check pass without
    // proving anything.
    FakeStep( const QString& name, int pages = 1 )
        : m_name( name )
        , m_pages( pages )
        , m_widget( new QWidget )
    {
        auto* layout = new QVBoxLayout( m_widget );
        layout->setContentsMargins( 5, 5, 5, 5 );
    }
    ~FakeStep() override
    {
        // The page widget is deleted here only while it has no parent. With a parent it is that
        // parent's to delete, and m_widget turns null when that happens, so a step may be
        // destroyed after the window that showed its page.
        if ( m_widget && !m_widget->parent() )
        {
            delete m_widget;
        }
    }

    QString prettyName() const override { return m_name; }
    QWidget* widget() override { return m_widget; }
    // There is no upper bound on the page. The step relies on the manager to ask isAtEnd() first,
    // and the log entry shows the tests whether a move stayed inside the step.
    void next() override
    {
        s_log << m_name + QStringLiteral( ":next" );
        ++m_page;
    }
    void back() override
    {
        s_log << m_name + QStringLiteral( ":back" );
        --m_page;
    }
    bool isNextEnabled() const override { return m_nextEnabled; }
    bool isBackEnabled() const override { return true; }
    bool isAtBeginning() const override { return m_page == 0; }
    // Pages count from zero. With two pages, page 0 is the beginning and page 1 the end; with one
    // page, page 0 is both, so the first next() already leaves the step.
    bool isAtEnd() const override { return m_page == m_pages - 1; }
    void onActivate() override { s_log << m_name + QStringLiteral( ":activate" ); }
    void onLeave() override { s_log << m_name + QStringLiteral( ":leave" ); }
    Selvane::JobList jobs() const override { return {}; }

    // The value is stored before the signal goes out, so a slot that asks isNextEnabled() gets the
    // new state. The signal is sent even when the value did not change.
    void setNextEnabled( bool e )
    {
        m_nextEnabled = e;
        Q_EMIT nextStatusChanged( e );
    }

    int page() const { return m_page; }
    QWidget* pageWidget() const { return m_widget; }

private:
    QString m_name;
    int m_pages;
    int m_page = 0;
    bool m_nextEnabled = true;
    // A QPointer, because the page may be deleted by its parent widget while the step lives on;
    // the destructor depends on it reading null then.
    QPointer< QWidget > m_widget;
};

// A job without side effects whose result is fixed when it is made. The message and details matter
// only when ok is false.
class TestJob : public Selvane::Job
{
    Q_OBJECT
public:
    TestJob( bool ok, const QString& message = QString(), const QString& details = QString() )
        : m_ok( ok )
        , m_message( message )
        , m_details( details )
    {
    }
    QString prettyName() const override { return QStringLiteral( "test job" ); }
    Selvane::JobResult exec() override
    {
        return m_ok ? Selvane::JobResult::ok() : Selvane::JobResult::error( m_message, m_details );
    }

private:
    bool m_ok;
    QString m_message;
    QString m_details;
};

/// Runs a command that would take long, and notes how it ended.
class CommandJob : public Selvane::Job
{
    Q_OBJECT
public:
    // The default command starts one sleep in the background and waits for a second one. Left
    // alone it would end with status 0 after a minute, so any other exit code shows that it was
    // cut short.
    explicit CommandJob( const QString& name,
                         bool emergency = false,
                         const QString& command = QStringLiteral( "sleep 60 & sleep 60; exit 0" ) )
        : m_name( name )
        , m_command( command )
    {
        setEmergency( emergency );
    }
    QString prettyName() const override { return m_name; }
    Selvane::JobResult exec() override
    {
        s_ran << m_name;
        // Set before the command starts, so a test can wait until the queue has entered this job
        // while exec() is still blocked in runCommand().
        started = true;
        const auto r = SelvaneUtils::System::runCommand(
            SelvaneUtils::RunLocation::Host, { QStringLiteral( "/bin/sh" ), QStringLiteral( "-c" ), m_command } );
        // Stays at its initial 1 until the command has returned. Both this and the flag above are
        // atomic, since the test reads them while the queue runs the job.
        exitCode = r.getExitCode();
        return r.explainProcess( QStringLiteral( "sleep" ), 0 );
    }

    // Shared by all command jobs, so it records the order in which they ran across a whole queue.
    // A test has to clear it before it starts its own jobs, as nothing else does.
    static QStringList s_ran;
    std::atomic< bool > started { false };
    std::atomic< int > exitCode { 1 };

private:
    QString m_name;
    QString m_command;
};
QStringList CommandJob::s_ran;

/// Clicks the button with the given text on the next modal message box.
class BoxAnswerer : public QObject
{
    Q_OBJECT
public:
    // Must be created before the call that opens the box. Such a call blocks in the box's own
    // event loop, and it is this timer, firing in that loop every 10 ms, that gets the call to
    // return. The button text has to match exactly, including the "&" of the mnemonic.
    explicit BoxAnswerer( const QString& button )
        : m_button( button )
    {
        connect( &m_timer, &QTimer::timeout, this, &BoxAnswerer::look );
        m_timer.start( 10 );
    }

    bool seen = false;
    QString title;
    QString text;
    QStringList buttons;

private:
    void look()
    {
        // Any other modal widget, or none, leaves the timer running, so the search goes on until a
        // message box is up or the answerer is destroyed.
        auto* box = qobject_cast< QMessageBox* >( QApplication::activeModalWidget() );
        if ( !box )
        {
            return;
        }
        // Each answerer deals with one box only. Stopping before the click keeps a later tick from
        // answering a second box that the click may bring up.
        m_timer.stop();
        seen = true;
        title = box->windowTitle();
        text = box->text();
        // Title, text and button labels are copied before any button is clicked, because the box
        // may be gone once it is answered.
        for ( QAbstractButton* b : box->buttons() )
        {
            buttons << b->text();
        }
        for ( QAbstractButton* b : box->buttons() )
        {
            if ( b->text() == m_button )
            {
                b->click();
                return;
            }
        }
        box->reject();  // no such button: fail the test instead of hanging
    }

    QString m_button;
    QTimer m_timer;
};

}  // namespace

namespace Selvane
{
namespace
{
/// Stands in for the real execution page, which the view manager knows by its class name.
class ExecutionViewStep : public FakeStep
{
    Q_OBJECT
public:
    // Qt's meta-object class name includes the named namespace around a class, which is why this
    // one is declared inside Selvane. Renaming or moving it would change the name that the manager
    // sees.
    ExecutionViewStep( const QString& name, const Selvane::JobList& jobs = {} )
        : FakeStep( name )
        , m_jobs( jobs )
    {
    }
    // Next and Back both stay off on this page. The user can't leave it; the step changes only
    // when next() is called on the manager from code.
    bool isNextEnabled() const override { return false; }
    bool isBackEnabled() const override { return false; }
    // The activation is logged before the queue starts, so it comes ahead of anything the jobs
    // cause. Without jobs the queue is left alone and the page stays until the test itself calls
    // next(), as testCancelSwitches() does.
    void onActivate() override
    {
        FakeStep::onActivate();
        if ( !m_jobs.isEmpty() )
        {
            Selvane::JobQueue::instance()->enqueue( m_jobs );
            Selvane::JobQueue::instance()->start();
        }
    }

private:
    Selvane::JobList m_jobs;
};
}  // namespace
}  // namespace Selvane

class tst_ViewManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs initTestCase() once, and cleanup() after each test function and each data row,
    // also when a check failed and the test returned early. State shared between rows therefore
    // has to be reset in cleanup(), not at the end of a test.
    void initTestCase();
    void cleanup();

    void testWalk();
    void testNextStatus();
    void testCancelSwitches_data();
    void testCancelSwitches();
    void testPrompt_data();
    void testPrompt();
    void testRun_data();
    void testRun();
    void testInitFailed();
    void testCancelDuringRun();
    void testExitStatus_data();
    void testExitStatus();
    void testPromptOnce();
    void testLongDetails();
    void testDisabledMnemonic();

private:
    // Call this before makeManager() in each test, so that the manager is built while the wanted
    // settings exist.
    void makeSettings( bool prompt, bool disableCancel, bool disableCancelDuringExec, bool setupMode );
    /// @brief Runs the application's event loop, does @p action in it, and gives the exit status it ends with.
    static int runUntilExit( const std::function< void() >& action );
    Selvane::ViewManager* makeManager( const QList< FakeStep* >& steps );
    QPushButton* button( const char* name ) const;

    QTemporaryDir m_dir;
    // Members are destroyed in reverse order of declaration, so the manager goes first, then
    // settings, branding and the queue. Keep m_manager below the objects that it works with.
    std::unique_ptr< Selvane::JobQueue > m_queue;
    std::unique_ptr< Selvane::Branding > m_branding;
    std::unique_ptr< Selvane::Settings > m_settings;
    std::unique_ptr< Selvane::ViewManager > m_manager;
    // Plain pointers that this class owns. makeManager() fills the list and cleanup() deletes the
    // steps.
    QList< FakeStep* > m_steps;
};

void
tst_ViewManager::initTestCase()
{
    // One queue and one branding serve all tests, while settings and manager are made anew for
    // each. The queue has to exist before any execution page with jobs is activated, because that
    // page reaches it through JobQueue::instance().
    m_queue = std::make_unique< Selvane::JobQueue >();
    // As in the application: closing a message box must not end the event loop.
    QApplication::setQuitOnLastWindowClosed( false );
    m_branding = std::make_unique< Selvane::Branding >(
        QStringLiteral( SELVANE_DATA_SOURCE "/branding/default/branding.desc" ) );
    QVERIFY( m_branding->isValid() );
}

void
tst_ViewManager::cleanup()
{
    // Any failure box still up must not outlive its test.
    for ( QWidget* w : QApplication::topLevelWidgets() )
    {
        if ( qobject_cast< QMessageBox* >( w ) || w->objectName() == QStringLiteral( "failureDialog" ) )
        {
            delete w;
        }
    }
    // The manager goes before the steps that were added to it, so it never holds pointers to
    // deleted steps. Page widgets that went with its window are already null in their steps, and
    // the step destructor then leaves them alone. The reset does nothing if a test has dropped the
    // manager itself.
    m_manager.reset();
    qDeleteAll( m_steps );
    m_steps.clear();
    m_settings.reset();
    s_log.clear();
}

void
tst_ViewManager::makeSettings( bool prompt, bool disableCancel, bool disableCancelDuringExec, bool setupMode )
{
    // The counter lasts for the whole process, so each call writes a new file: settings1.conf,
    // settings2.conf and so on. Data rows of one test never share a file.
    static int count = 0;
    const QString path = m_dir.filePath( QStringLiteral( "settings%1.conf" ).arg( ++count ) );
    QFile f( path );
    QVERIFY( f.open( QIODevice::WriteOnly ) );
    auto b = []( bool v ) { return v ? QByteArray( "true" ) : QByteArray( "false" ); };
    // The sequence is only there to give a complete configuration. The pages under test do not
    // come from it; makeManager() adds them by hand.
    f.write( "sequence:\n  - show:\n    - welcome\nbranding: default\n" );
    f.write( "promptBeforeExecution: " + b( prompt ) + "\n" );
    f.write( "disableCancel: " + b( disableCancel ) + "\n" );
    f.write( "disableCancelDuringExec: " + b( disableCancelDuringExec ) + "\n" );
    f.write( "setupMode: " + b( setupMode ) + "\n" );
    // Closing flushes the buffered text to disk. Settings opens the file by its path and could
    // otherwise read it empty or cut off.
    f.close();
    m_settings = std::make_unique< Selvane::Settings >( path, false );
    QVERIFY( m_settings->isValid() );
}

int
tst_ViewManager::runUntilExit( const std::function< void() >& action )
{
    // The action is queued with a zero timeout so that it runs inside the loop started below.
    // QCoreApplication::exit() has no effect before exec() is running, so calling the action
    // directly could lose the exit and leave the loop going.
    QTimer::singleShot( 0, qApp, action );
    QTimer guard;
    // If nothing ends the loop within 60000 ms, it returns -100. The caller then gets a value to
    // compare instead of a test that hangs. The timer is local and dies with this call, so it
    // can't end a later loop.
    guard.setSingleShot( true );
    QObject::connect( &guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit( -100 ); } );
    guard.start( 60000 );
    return QCoreApplication::exec();
}

Selvane::ViewManager*
tst_ViewManager::makeManager( const QList< FakeStep* >& steps )
{
    // cleanup() has emptied m_manager after the previous test, so no older manager is deleted at
    // this point.
    m_manager.reset( Selvane::ViewManager::instance( nullptr ) );
    // Recorded before the steps are added, so that cleanup() deletes them whatever happens next.
    // The caller hands over ownership and must not delete them.
    m_steps = steps;
    for ( FakeStep* s : steps )
    {
        m_manager->addViewStep( s );
    }
    if ( !steps.isEmpty() )
    {
        steps.first()->onActivate();  // the application's job once loading is done
    }
    // Drops the "activate" entry of the first step, so each test starts with an empty log and can
    // compare it in full.
    s_log.clear();
    return m_manager.get();
}

QPushButton*
tst_ViewManager::button( const char* name ) const
{
    // Searches all levels below the central widget by object name. The result is null for an
    // unknown name, and makeManager() must have run first.
    return m_manager->centralWidget()->findChild< QPushButton* >( QString::fromLatin1( name ) );
}

void
tst_ViewManager::testWalk()
{
    makeSettings( false, false, false, false );
    // A and C have two inner pages and B has one, which covers moves within a step, moves between
    // steps and a step that is at its beginning and its end at once.
    auto* a = new FakeStep( QStringLiteral( "A" ), 2 );
    auto* b = new FakeStep( QStringLiteral( "B" ) );
    auto* c = new FakeStep( QStringLiteral( "C" ), 2 );
    auto* vm = makeManager( { a, b, c } );
    auto* stack = vm->centralWidget()->findChild< QStackedWidget* >();
    QPushButton* next = button( "view-button-next" );
    QPushButton* back = button( "view-button-back" );
    QPushButton* cancel = button( "view-button-cancel" );
    // Created after the manager has its steps, so the counts below cover only the moves that this
    // test makes.
    QSignalSpy changed( vm, &Selvane::ViewManager::currentStepChanged );

    QCOMPARE( stack->count(), 3 );
    QCOMPARE( a->widget()->layout()->contentsMargins(), QMargins() );
    QVERIFY( next->isEnabled() );
    QVERIFY( !back->isEnabled() );
    QCOMPARE( next->text(), QStringLiteral( "&Next" ) );
    QCOMPARE( cancel->text(), QStringLiteral( "&Cancel" ) );
    QVERIFY( !next->icon().isNull() );

    // Inside A: no change of step.
    vm->next();
    QCOMPARE( s_log, QStringList { QStringLiteral( "A:next" ) } );
    QCOMPARE( changed.count(), 0 );
    QVERIFY( back->isEnabled() );

    // Leaving A: A is left before B is entered, and the change is signalled once.
    vm->next();
    QCOMPARE(
        s_log,
        ( QStringList { QStringLiteral( "A:next" ), QStringLiteral( "A:leave" ), QStringLiteral( "B:activate" ) } ) );
    QCOMPARE( changed.count(), 1 );
    QCOMPARE( vm->currentStepIndex(), 1 );
    QCOMPARE( vm->currentStep(), b );
    QCOMPARE( stack->currentIndex(), 1 );

    s_log.clear();
    // B is on its only page, so back() leaves it. A is entered again on page 1, where it was left,
    // since activating a step does not reset its page.
    vm->back();
    QCOMPARE( s_log, ( QStringList { QStringLiteral( "B:leave" ), QStringLiteral( "A:activate" ) } ) );
    QCOMPARE( changed.count(), 2 );
    vm->back();  // A is at its end: moves inside A
    QCOMPARE( s_log.last(), QStringLiteral( "A:back" ) );
    QCOMPARE( a->page(), 0 );
    QVERIFY( !back->isEnabled() );
    vm->back();  // first page at its beginning: nothing
    QCOMPARE( a->page(), 0 );
    QCOMPARE( changed.count(), 2 );

    // From A's page 0 the three calls go to A's page 1, then to B, then to C. C is then on page 0
    // of two, so the run is not yet at its very end.
    vm->next();
    vm->next();
    vm->next();
    QCOMPARE( vm->currentStep(), c );
    QVERIFY( !vm->isAtVeryEnd() );
    vm->next();  // C's last inner page: the run is at its very end
    QVERIFY( vm->isAtVeryEnd() );
    QCOMPARE( cancel->text(), QStringLiteral( "&Done" ) );
    QCOMPARE( cancel->toolTip(), QStringLiteral( "The installation is complete. Close the installer." ) );
    QVERIFY( cancel->isEnabled() );
    // No BoxAnswerer is running here, so a question would block the test. At the very end the
    // manager has to agree without asking.
    QVERIFY( vm->confirmCancelInstallation() );

    s_log.clear();
    vm->next();  // past the last page
    QCOMPARE( s_log, QStringList { QStringLiteral( "C:leave" ) } );
    // With three steps, index 3 is one past the last. There is no current step then, so
    // currentStep() is null and both buttons are off. The calls further down check that next() and
    // back() do not move from there.
    QCOMPARE( vm->currentStepIndex(), 3 );
    QCOMPARE( vm->currentStep(), nullptr );
    QVERIFY( !next->isEnabled() );
    QVERIFY( !back->isEnabled() );
    QCOMPARE( cancel->text(), QStringLiteral( "&Done" ) );
    vm->next();
    vm->back();
    QCOMPARE( vm->currentStepIndex(), 3 );
}

void
tst_ViewManager::testNextStatus()
{
    makeSettings( false, false, false, false );
    auto* a = new FakeStep( QStringLiteral( "A" ) );
    auto* b = new FakeStep( QStringLiteral( "B" ) );
    // Done before the manager knows the step, so nobody receives the signal. The button can be
    // right only if the manager asks isNextEnabled() when it takes the step.
    a->setNextEnabled( false );
    auto* vm = makeManager( { a, b } );
    QPushButton* next = button( "view-button-next" );
    QVERIFY( !next->isEnabled() );  // the first step's state, at once

    a->setNextEnabled( true );
    QVERIFY( next->isEnabled() );
    // The button must ignore this signal while A is current, but B keeps the value. It shows up as
    // a disabled button as soon as B is entered.
    b->setNextEnabled( false );  // not the current step
    QVERIFY( next->isEnabled() );

    vm->next();
    QVERIFY( !next->isEnabled() );  // B's own state
    // The opposite case: A turns itself off while B is current. The button follows B alone and
    // ends up enabled.
    a->setNextEnabled( false );
    b->setNextEnabled( true );
    QVERIFY( next->isEnabled() );

    // A page's wish to grow reaches the main window through the manager.
    QSignalSpy enlarge( vm, &Selvane::ViewManager::enlarge );
    // A is no longer the current step at this point, so the request is passed on whichever page is
    // showing.
    Q_EMIT a->enlarge( QSize( 0, 200 ) );
    QCOMPARE( enlarge.count(), 1 );
    QCOMPARE( enlarge.first().at( 0 ).toSize(), QSize( 0, 200 ) );
}

void
tst_ViewManager::testCancelSwitches_data()
{
    QTest::addColumn< bool >( "disableCancel" );
    QTest::addColumn< bool >( "duringExec" );
    // "visible" applies before the end of the run and "enabledOnExec" to the execution page. Once
    // the run is complete the test expects a visible, enabled button in every row, because it then
    // closes the program instead of cancelling.
    QTest::addColumn< bool >( "visible" );
    QTest::addColumn< bool >( "enabledOnExec" );
    QTest::addColumn< bool >( "setup" );

    QTest::newRow( "allowed" ) << false << false << true << true << false;
    QTest::newRow( "allowed, setup" ) << false << false << true << true << true;
    QTest::newRow( "never" ) << true << false << false << false << false;
    // The one row that separates hidden from disabled: the button stays visible on the execution
    // page but can't be used there.
    QTest::newRow( "not while installing" ) << false << true << true << false << false;
    QTest::newRow( "both" ) << true << true << false << false << false;
}

void
tst_ViewManager::testCancelSwitches()
{
    QFETCH( bool, disableCancel );
    QFETCH( bool, duringExec );
    QFETCH( bool, visible );
    QFETCH( bool, enabledOnExec );
    QFETCH( bool, setup );

    makeSettings( false, disableCancel, duringExec, setup );
    auto* a = new FakeStep( QStringLiteral( "A" ) );
    auto* exec = new Selvane::ExecutionViewStep( QStringLiteral( "X" ) );
    auto* done = new FakeStep( QStringLiteral( "F" ) );
    auto* vm = makeManager( { a, exec, done } );
    // isVisible() is false for any child of a hidden window, so the visibility checks mean
    // something only after this.
    vm->centralWidget()->show();
    QPushButton* cancel = button( "view-button-cancel" );
    QPushButton* next = button( "view-button-next" );
    QPushButton* back = button( "view-button-back" );

    vm->updateButtonLabels();
    QCOMPARE( cancel->isVisible(), visible );
    QCOMPARE( cancel->isEnabled(), !disableCancel );
    // With cancelling disabled the manager has to refuse without a question. No answerer is set up
    // in this branch, so a box would block.
    if ( disableCancel )
    {
        QVERIFY( !vm->confirmCancelInstallation() );
    }
    else
    {
        BoxAnswerer answer( QStringLiteral( "&No" ) );
        QVERIFY( !vm->confirmCancelInstallation() );
        QVERIFY( answer.seen );
        QCOMPARE( answer.title, setup ? QStringLiteral( "Cancel setup?" ) : QStringLiteral( "Cancel installation?" ) );
        QCOMPARE( cancel->toolTip(),
                  setup ? QStringLiteral( "Cancel setup without changing the system." )
                        : QStringLiteral( "Cancel installation without changing the system." ) );
        QCOMPARE( answer.buttons.count(), 2 );
        // The first answerer stopped its timer when it handled its box, so only this one can reply
        // to the second question.
        BoxAnswerer yes( QStringLiteral( "&Yes" ) );
        QVERIFY( vm->confirmCancelInstallation() );
    }

    // Connected before the move, so it catches what entering the execution page emits. Only the
    // last value is checked, so repeated signals do no harm.
    QSignalSpy cancelSpy( vm, &Selvane::ViewManager::cancelEnabled );
    vm->next();
    QCOMPARE( vm->currentStep(), exec );
    QVERIFY( !next->isEnabled() );
    QVERIFY( !back->isEnabled() );
    QCOMPARE( cancel->isVisible(), visible );
    QCOMPARE( cancel->isEnabled(), enabledOnExec );
    QVERIFY( !cancelSpy.isEmpty() );
    QCOMPARE( cancelSpy.last().at( 0 ).toBool(), enabledOnExec );
    if ( !enabledOnExec )
    {
        QVERIFY( !vm->confirmCancelInstallation() );
    }
    // The execution page reports that Back is not allowed, so the call must leave the step as it
    // is.
    vm->back();
    QCOMPARE( vm->currentStep(), exec );

    vm->next();  // as the job queue's finished() does
    QVERIFY( vm->isAtVeryEnd() );
    QVERIFY( cancel->isVisible() );
    QVERIFY( cancel->isEnabled() );
    QCOMPARE( cancel->text(), QStringLiteral( "&Done" ) );
    QCOMPARE( cancel->toolTip(),
              setup ? QStringLiteral( "Setup is complete. Close the setup program." )
                    : QStringLiteral( "The installation is complete. Close the installer." ) );
    QVERIFY( vm->confirmCancelInstallation() );
}

void
tst_ViewManager::testPrompt_data()
{
    QTest::addColumn< bool >( "prompt" );
    QTest::addColumn< bool >( "setup" );
    QTest::addColumn< QString >( "answer" );
    QTest::addColumn< bool >( "moves" );

    // An empty answer stands for a run in which no question may appear. The other answers are full
    // button labels with their "&", since BoxAnswerer compares the exact text.
    QTest::newRow( "no prompt" ) << false << false << QString() << true;
    QTest::newRow( "go back" ) << true << false << "Go &back" << false;
    QTest::newRow( "install now" ) << true << false << "&Install now" << true;
    QTest::newRow( "set up now" ) << true << true << "&Set up now" << true;
}

void
tst_ViewManager::testPrompt()
{
    QFETCH( bool, prompt );
    QFETCH( bool, setup );
    QFETCH( QString, answer );
    QFETCH( bool, moves );

    makeSettings( prompt, false, false, setup );
    auto* a = new FakeStep( QStringLiteral( "A" ) );
    auto* exec = new Selvane::ExecutionViewStep( QStringLiteral( "X" ) );
    auto* vm = makeManager( { a, exec } );
    QPushButton* next = button( "view-button-next" );
    // The button is named after what pressing it will do: the next step is an execution page, so
    // it no longer reads "Next" while A is still current.
    QCOMPARE( next->text(), setup ? QStringLiteral( "&Set up" ) : QStringLiteral( "&Install" ) );

    // "none" matches no button. If a box came up against expectation it would be rejected and
    // marked as seen, and the comparison below would fail instead of the test hanging.
    BoxAnswerer answerer( answer.isEmpty() ? QStringLiteral( "none" ) : answer );
    // With a prompt, this call returns only after the answerer has clicked, so the results can be
    // checked right away.
    vm->next();
    QCOMPARE( answerer.seen, prompt );
    if ( prompt )
    {
        QCOMPARE( answerer.title,
                  setup ? QStringLiteral( "Continue with setup?" ) : QStringLiteral( "Continue with installation?" ) );
        QVERIFY( answerer.text.contains(
            setup ? QStringLiteral(
                "The Selvane setup program is about to make changes to your disk in order to set up Selvane 2026.1." )
                  : QStringLiteral( "The Selvane installer is about to make changes to your disk in order to install "
                                    "Selvane 2026.1." ) ) );
        QCOMPARE( answerer.buttons.count(), 2 );
    }
    // Accepting leaves A and enters the execution page. Refusing must leave the log empty, which
    // shows that the question comes before A's onLeave() and not after it.
    if ( moves )
    {
        QCOMPARE( vm->currentStep(), exec );
        QCOMPARE( s_log, ( QStringList { QStringLiteral( "A:leave" ), QStringLiteral( "X:activate" ) } ) );
        QVERIFY( !next->isEnabled() );
    }
    else
    {
        QCOMPARE( vm->currentStep(), a );
        QVERIFY( s_log.isEmpty() );
        QVERIFY( next->isEnabled() );
        QCOMPARE( next->text(), QStringLiteral( "&Install" ) );
    }
}

void
tst_ViewManager::testRun_data()
{
    QTest::addColumn< bool >( "ok" );
    QTest::addColumn< QString >( "message" );
    QTest::addColumn< QString >( "details" );
    QTest::addColumn< QString >( "shown" );  // the details as the dialog shows them, as plain text

    QTest::newRow( "success" ) << true << QString() << QString() << QString();
    // The message is plain text; the details are rich text whose values the job escaped.
    QTest::newRow( "failure" )
        << false << "Could not mount <b>/dev/sdz1</b>."
        << "Command <i>mount /dev/sdz1 &amp; more</i> failed.\nmount: /mnt &lt;busy&gt;\nline three"
        << "Command mount /dev/sdz1 & more failed.\nmount: /mnt <busy>\nline three";
    QTest::newRow( "failure without details" ) << false << "Boom." << QString() << QString();
}

void
tst_ViewManager::testRun()
{
    QFETCH( bool, ok );
    QFETCH( QString, message );
    QFETCH( QString, details );
    QFETCH( QString, shown );

    makeSettings( false, false, false, false );
    auto* a = new FakeStep( QStringLiteral( "A" ) );
    // Only the first execution page gets the job under test. The second always succeeds, so
    // whether it was entered depends on the first result alone.
    auto* first = new Selvane::ExecutionViewStep( QStringLiteral( "X1" ),
                                                  { Selvane::job_ptr( new TestJob( ok, message, details ) ) } );
    auto* second = new Selvane::ExecutionViewStep( QStringLiteral( "X2" ),
                                                   { Selvane::job_ptr( new TestJob( true ) ) } );
    auto* finish = new FakeStep( QStringLiteral( "F" ) );
    auto* vm = makeManager( { a, first, second, finish } );
    QPushButton* cancel = button( "view-button-cancel" );
    QPushButton* back = button( "view-button-back" );

    if ( !ok )
    {
        // Qt Test fails a test if an announced message does not arrive, so these lines also check
        // that the failure is logged. They must come before the run starts. The pattern matches
        // part of a message, the plain string a whole one.
        QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "Job test job failed" ) ) );
        QTest::ignoreMessage( QtCriticalMsg, "ERROR: Installation failed:" );
    }
    vm->next();
    // Waits until the first page has been left and the queue is idle. After a success the second
    // page may still have its jobs ahead of it, which is why that branch waits once more for the
    // finish page.
    QTRY_VERIFY( !m_queue->isRunning() && vm->currentStep() != first );
    if ( ok )
    {
        QTRY_COMPARE( vm->currentStep(), finish );
        QCOMPARE( s_log,
                  ( QStringList { QStringLiteral( "A:leave" ),
                                  QStringLiteral( "X1:activate" ),
                                  QStringLiteral( "X1:leave" ),
                                  QStringLiteral( "X2:activate" ),
                                  QStringLiteral( "X2:leave" ),
                                  QStringLiteral( "F:activate" ) } ) );
        QCOMPARE( cancel->text(), QStringLiteral( "&Done" ) );
    }
    else
    {
        // The second execution page is never entered; the finish page reports the failure.
        QCOMPARE( vm->currentStep(), finish );
        QCOMPARE( s_log,
                  ( QStringList { QStringLiteral( "A:leave" ),
                                  QStringLiteral( "X1:activate" ),
                                  QStringLiteral( "X1:leave" ),
                                  QStringLiteral( "F:activate" ) } ) );
        QVERIFY( vm->isAtVeryEnd() );
        // The button may not claim success: after a failure it reads "Close" instead of "Done",
        // and the tooltip about a complete installation must not be used.
        QCOMPARE( cancel->text(), QStringLiteral( "&Close" ) );
        QVERIFY( cancel->toolTip() != QStringLiteral( "The installation is complete. Close the installer." ) );

        QDialog* box = failureDialog();
        QVERIFY( box );
        QVERIFY( box->isVisible() );  // shown, and next() went on: it did not block
        QCOMPARE( box->windowTitle(), QStringLiteral( "Error" ) );
        QCOMPARE( box->findChild< QLabel* >( QStringLiteral( "failureTitle" ) )->text(),
                  QStringLiteral( "<strong>Installation Failed</strong>" ) );
        auto* messageLabel = box->findChild< QLabel* >( QStringLiteral( "failureMessage" ) );
        QCOMPARE( messageLabel->text(), message );
        QCOMPARE( messageLabel->textFormat(), Qt::PlainText );
        auto* detailsView = box->findChild< QTextBrowser* >( QStringLiteral( "failureDetails" ) );
        // Without details the view does not exist at all, so the lookup gives null instead of an
        // empty browser.
        QCOMPARE( bool( detailsView ), !details.isEmpty() );
        if ( detailsView )
        {
            // Markup shown as markup (no "<i>" as text), values as text, lines kept.
            QCOMPARE( detailsView->toPlainText().replace( QChar::LineSeparator, QLatin1Char( '\n' ) ), shown );
            // The italic style is present only if the "<i>" in the details was parsed as markup.
            QVERIFY( detailsView->document()->toHtml().contains( QStringLiteral( "font-style:italic" ) ) );
        }
        const auto buttons = box->findChild< QDialogButtonBox* >()->buttons();
        QCOMPARE( buttons.count(), 1 );
        QCOMPARE( buttons.first()->text(), QStringLiteral( "&Close" ) );
    }

    // Back never returns onto an execution page.
    QVERIFY( !back->isEnabled() );
    s_log.clear();
    // Calls the method itself, as a disabled button alone would not prove that other callers are
    // held back too.
    vm->back();
    QCOMPARE( vm->currentStep(), finish );
    QVERIFY( s_log.isEmpty() );
}

void
tst_ViewManager::testCancelDuringRun()
{
    makeSettings( false, false, false, false );
    // Lives until the end of the test, while CommandJob::exec() runs its command through
    // SelvaneUtils::System.
    SelvaneUtils::System system( true );
    CommandJob::s_ran.clear();
    auto* running = new CommandJob( QStringLiteral( "long" ) );
    // This second reference keeps the job alive after the queue has let go of it, so its exit code
    // can still be read through the plain pointer at the end.
    Selvane::job_ptr runningJob( running );
    auto* a = new FakeStep( QStringLiteral( "A" ) );
    // Three jobs for three outcomes of a cancel: the first is interrupted, the second must never
    // start, and the third must run anyway because it is an emergency job.
    auto* exec = new Selvane::ExecutionViewStep(
        QStringLiteral( "X" ),
        { runningJob,
          Selvane::job_ptr( new CommandJob( QStringLiteral( "later" ) ) ),
          Selvane::job_ptr( new CommandJob( QStringLiteral( "emergency" ), true, QStringLiteral( "exit 0" ) ) ) } );
    auto* finish = new FakeStep( QStringLiteral( "F" ) );
    auto* vm = makeManager( { a, exec, finish } );
    QPushButton* cancel = button( "view-button-cancel" );

    vm->next();
    // Cancelling earlier could reach the queue before the first job has begun, and there would be
    // no command to interrupt.
    QTRY_VERIFY( running->started );
    QTRY_VERIFY( m_queue->isRunning() );

    bool stoppingShown = false;
    const int status = runUntilExit(
        [ & ]
        {
            BoxAnswerer answerer( QStringLiteral( "&Yes" ) );
            // click() blocks while the question is open and returns once the answerer has pressed
            // "Yes". The state read straight after it is therefore the one between the user's
            // consent and the end of the jobs.
            cancel->click();
            // The window answers and says that it stops.
            stoppingShown = answerer.seen && vm->isStopping() && !cancel->isEnabled()
                && cancel->text() == QStringLiteral( "Stopping installation…" );
        } );
    QVERIFY( stoppingShown );
    QCOMPARE( status, int( Selvane::ViewManager::Cancelled ) );
    // The event loop may end only after the queue has stopped, so the emergency job has run by the
    // time the exit status arrives.
    QVERIFY( !m_queue->isRunning() );
    QVERIFY( !vm->isStopping() );

    // The command reports that it was cancelled, not its own status 0, so it was stopped and not
    // waited for.
    QCOMPARE( int( running->exitCode ), int( SelvaneUtils::ProcessResult::Code::Cancelled ) );
    QCOMPARE( CommandJob::s_ran, ( QStringList { QStringLiteral( "long" ), QStringLiteral( "emergency" ) } ) );
    QCOMPARE( vm->exitStatus(), Selvane::ViewManager::Cancelled );
    QCOMPARE( vm->currentStep(), exec );  // no later page is entered after the cancel
}

void
tst_ViewManager::testExitStatus_data()
{
    QTest::addColumn< bool >( "ok" );
    QTest::addColumn< int >( "status" );

    QTest::newRow( "finished" ) << true << int( Selvane::ViewManager::Finished );
    QTest::newRow( "failed" ) << false << int( Selvane::ViewManager::Failed );
}

void
tst_ViewManager::testExitStatus()
{
    QFETCH( bool, ok );
    QFETCH( int, status );

    makeSettings( false, false, false, false );
    auto* a = new FakeStep( QStringLiteral( "A" ) );
    auto* exec = new Selvane::ExecutionViewStep( QStringLiteral( "X" ),
                                                 { Selvane::job_ptr( new TestJob( ok, QStringLiteral( "Boom." ) ) ) } );
    auto* finish = new FakeStep( QStringLiteral( "F" ) );
    auto* vm = makeManager( { a, exec, finish } );
    // Cancelled before anything ran is a cancel too.
    QCOMPARE( vm->exitStatus(), Selvane::ViewManager::Cancelled );

    if ( ok )
    {
        // Announced before the run for the same reason as the failure messages: the test fails if
        // the line is not logged.
        QTest::ignoreMessage( QtDebugMsg, "The installation finished." );
    }
    else
    {
        QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "Job test job failed" ) ) );
        QTest::ignoreMessage( QtCriticalMsg, "ERROR: Installation failed:" );
    }
    vm->next();
    QTRY_COMPARE( vm->currentStep(), finish );
    QCOMPARE( int( vm->exitStatus() ), status );
    QDialog* box = failureDialog();
    // The failure dialog has to exist exactly when the job failed. The action below relies on this
    // to choose which button to click.
    QCOMPARE( bool( box ), !ok );
    // Each click is expected to end the application, so it has to happen inside the running loop.
    // The loop's return value must then equal what exitStatus() reported beforehand.
    const int exitCode = runUntilExit(
        [ & ]
        {
            if ( box )
            {
                box->findChild< QDialogButtonBox* >()->buttons().first()->click();  // "Close" of the failure
            }
            else
            {
                button( "view-button-cancel" )->click();  // "Done"
            }
        } );
    QCOMPARE( exitCode, status );
}

void
tst_ViewManager::testPromptOnce()
{
    makeSettings( true, false, false, false );
    auto* a = new FakeStep( QStringLiteral( "A" ) );
    auto* first = new Selvane::ExecutionViewStep( QStringLiteral( "X1" ), { Selvane::job_ptr( new TestJob( true ) ) } );
    auto* second = new Selvane::ExecutionViewStep( QStringLiteral( "X2" ),
                                                   { Selvane::job_ptr( new TestJob( true ) ) } );
    auto* finish = new FakeStep( QStringLiteral( "F" ) );
    auto* vm = makeManager( { a, first, second, finish } );

    BoxAnswerer install( QStringLiteral( "&Install now" ) );
    vm->next();
    QVERIFY( install.seen );
    // The second execution page follows without a question (a "Go back" would strand the user).
    BoxAnswerer later( QStringLiteral( "Go &back" ) );
    QTRY_COMPARE( vm->currentStep(), finish );
    QVERIFY( !later.seen );
    QCOMPARE( s_log,
              ( QStringList { QStringLiteral( "A:leave" ),
                              QStringLiteral( "X1:activate" ),
                              QStringLiteral( "X1:leave" ),
                              QStringLiteral( "X2:activate" ),
                              QStringLiteral( "X2:leave" ),
                              QStringLiteral( "F:activate" ) } ) );
}

namespace
{
// collectMessages() passes each message on to this handler. Without that, Qt Test would not see
// the messages announced with ignoreMessage() and would fail the test for their absence.
QtMessageHandler s_previousHandler = nullptr;
QStringList s_logged;

void
collectMessages( QtMsgType type, const QMessageLogContext& context, const QString& text )
{
    s_logged << text;
    s_previousHandler( type, context, text );
}
}  // namespace

void
tst_ViewManager::testLongDetails()
{
    // 2 MB of output, as a failed command gives it: its last part is shown,
    // in a dialog that fits the screen, and the whole is logged once.
    QString output;
    for ( int i = 0; i < 40000; ++i )
    {
        output += QStringLiteral( "output line %1 of a very chatty command, padded to fifty\n" )
                      .arg( i, 5, 10, QLatin1Char( '0' ) );
    }
    // Has no line break at its end and contains a "&", so the check at the end of the shown text
    // covers both the cut and the escaping.
    output += QStringLiteral( "the last line & the error" );
    const Selvane::JobResult explained
        = SelvaneUtils::ProcessResult( 1, output ).explainProcess( QStringLiteral( "chatty --loud" ), 0 );

    makeSettings( false, false, false, false );
    auto* a = new FakeStep( QStringLiteral( "A" ) );
    auto* exec = new Selvane::ExecutionViewStep(
        QStringLiteral( "X" ), { Selvane::job_ptr( new TestJob( false, explained.message(), explained.details() ) ) } );
    auto* finish = new FakeStep( QStringLiteral( "F" ) );
    auto* vm = makeManager( { a, exec, finish } );

    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "Job test job failed" ) ) );
    QTest::ignoreMessage( QtCriticalMsg, "ERROR: Installation failed:" );
    s_logged.clear();
    // Installed just for the run and taken out once the dialog is up, so s_logged holds only what
    // the failure itself logged.
    s_previousHandler = qInstallMessageHandler( collectMessages );
    vm->next();
    QTRY_VERIFY( failureDialog() );
    qInstallMessageHandler( s_previousHandler );

    int loggedTimes = 0;
    for ( const QString& line : qAsConst( s_logged ) )
    {
        // Counts the first output line over all collected messages. As it occurs once in the
        // output, the sum tells how many times the whole text was logged.
        loggedTimes += line.count( QStringLiteral( "output line 00000 " ) );
    }
    QCOMPARE( loggedTimes, 1 );

    QDialog* box = failureDialog();
    // The window's frame has its real size only once the window is on screen, so the geometry is
    // read after this wait.
    QVERIFY( QTest::qWaitForWindowExposed( box ) );
    const QRect screen = box->screen()->availableGeometry();
    QVERIFY2(
        box->frameGeometry().height() <= screen.height() && box->frameGeometry().width() <= screen.width(),
        qPrintable(
            QStringLiteral( "%1x%2" ).arg( box->frameGeometry().width() ).arg( box->frameGeometry().height() ) ) );
    auto* close = box->findChild< QDialogButtonBox* >()->buttons().first();
    QVERIFY( close->isVisible() );
    // The button's rectangle is translated into the dialog's coordinates and must lie fully
    // inside. This catches long text pushing the button out of reach.
    QVERIFY( box->rect().contains( QRect( close->mapTo( box, QPoint( 0, 0 ) ), close->size() ) ) );

    auto* detailsView = box->findChild< QTextBrowser* >( QStringLiteral( "failureDetails" ) );
    const QString shown = detailsView->toPlainText().replace( QChar::LineSeparator, QLatin1Char( '\n' ) );
    QVERIFY2( shown.startsWith( QStringLiteral( "Command chatty --loud finished with exit code 1." ) ),
              qPrintable( shown.left( 300 ) ) );
    QVERIFY( shown.contains( QStringLiteral( "Only the last part is shown here; the whole text is in " ) ) );
    QVERIFY2( shown.endsWith( QStringLiteral( "output line 39999 of a very chatty command, padded to fifty\n"
                                              "the last line & the error" ) ),
              qPrintable( shown.right( 300 ) ) );
    // The first output line must be gone while the last ones are kept. At 60 characters a line,
    // the limit of 30000 leaves room for fewer than 500 of the 40000 lines.
    QVERIFY( !shown.contains( QStringLiteral( "output line 00000 " ) ) );
    QVERIFY( shown.size() < 30000 );
    // A maximum above zero means that the text is taller than its view, so it scrolls instead of
    // stretching the dialog.
    QVERIFY( detailsView->verticalScrollBar()->maximum() > 0 );
    // Only the presence of the variable counts, not its value. Without it the test writes no
    // picture.
    if ( qEnvironmentVariableIsSet( "SELVANE_SCREENSHOT" ) )
    {
        box->grab().save( QStringLiteral( "/tmp/selvane-failure-dialog.png" ) );
    }
}

void
tst_ViewManager::testInitFailed()
{
    makeSettings( false, false, false, false );
    auto* a = new FakeStep( QStringLiteral( "A" ) );
    auto* vm = makeManager( { a } );
    auto* stack = vm->centralWidget()->findChild< QStackedWidget* >();

    // The second name contains markup on purpose: it has to appear in the list as text, with its
    // angle brackets escaped.
    vm->onInitFailed( { QStringLiteral( "users" ), QStringLiteral( "<b>odd</b>" ) } );
    // One ordinary step plus the failure page makes two. The new page is put in front of A and
    // becomes the current one, so the index stays 0 although the step has changed.
    QCOMPARE( vm->viewSteps().count(), 2 );
    auto* blank = qobject_cast< Selvane::BlankViewStep* >( vm->viewSteps().first() );
    QVERIFY( blank );
    // The failure page belongs to the manager and goes with it.
    QCOMPARE( blank->parent(), static_cast< QObject* >( vm ) );
    QCOMPARE( vm->currentStep(), blank );
    QCOMPARE( stack->currentIndex(), 0 );
    QCOMPARE( stack->currentWidget(), blank->widget() );
    QVERIFY( !button( "view-button-next" )->isEnabled() );
    QVERIFY( !button( "view-button-back" )->isEnabled() );

    QStringList texts;
    for ( QLabel* l : blank->widget()->findChildren< QLabel* >() )
    {
        texts << l->text();
    }
    // Title, description and details, in this order. The list of module names is the third label.
    QCOMPARE( texts.count(), 3 );
    QCOMPARE( texts.at( 0 ), QStringLiteral( "Selvane Initialization Failed" ) );
    QVERIFY( texts.at( 1 ).startsWith( QStringLiteral( "Selvane Linux can not be installed." ) ) );
    QVERIFY( texts.at( 1 ).endsWith( QStringLiteral( "<br/>The following modules could not be loaded:" ) ) );
    QCOMPARE( texts.at( 2 ), QStringLiteral( "<ul><li>users</li><li>&lt;b&gt;odd&lt;/b&gt;</li></ul>" ) );

    // Without names, no details label at all.
    Selvane::BlankViewStep plain( QStringLiteral( "t" ), QStringLiteral( "d" ) );
    QCOMPARE( plain.widget()->findChildren< QLabel* >().count(), 2 );

    QPointer< Selvane::BlankViewStep > guard( blank );
    // Dropping the manager early shows that the failure page goes with it, as its child. Step A is
    // not affected; it is still in m_steps and cleanup() deletes it.
    m_manager.reset();
    QVERIFY( !guard );
}

void
tst_ViewManager::testDisabledMnemonic()
{
    makeSettings( false, false, false, false );
    auto* a = new FakeStep( QStringLiteral( "A" ) );
    auto* b = new FakeStep( QStringLiteral( "B" ) );
    a->setNextEnabled( false );
    // A list that searches as keys are typed, as the welcome page's language list does.
    auto* languages = new QComboBox( a->pageWidget() );
    languages->addItems( { QStringLiteral( "English" ), QStringLiteral( "Nederlands" ), QStringLiteral( "Norsk" ) } );
    a->pageWidget()->layout()->addWidget( languages );
    auto* vm = makeManager( { a, b } );
    QWidget* window = vm->centralWidget();
    // Keyboard focus and mnemonics work only in a window that is shown, hence the two waits before
    // the first key.
    window->show();
    QVERIFY( QTest::qWaitForWindowExposed( window ) );
    languages->setFocus();
    QTRY_VERIFY( languages->hasFocus() );

    // Next is closed: its key does nothing, neither on the button nor on the list.
    QTest::keyClick( languages, Qt::Key_N, Qt::AltModifier );
    QTest::keyClick( languages, Qt::Key_B, Qt::AltModifier );
    QCOMPARE( languages->currentIndex(), 0 );
    QCOMPARE( vm->currentStepIndex(), 0 );
    // Typing without Alt still searches the list.
    QTest::keyClick( languages, Qt::Key_N );
    QCOMPARE( languages->currentIndex(), 1 );

    a->setNextEnabled( true );
    // With Next enabled the same key goes to the button. The step change is waited for, as a
    // mnemonic may click the button with a short delay. The list must stay at 1; moving on to
    // "Norsk" at 2 would mean that it got the key as well.
    QTest::keyClick( languages, Qt::Key_N, Qt::AltModifier );
    QTRY_COMPARE( vm->currentStepIndex(), 1 );
    QCOMPARE( languages->currentIndex(), 1 );
    window->hide();
}

// Creates the application object before the test object and runs its slots. The moc output has to
// be included below, because the Q_OBJECT classes are declared in this source file and not in a
// header.
QTEST_MAIN( tst_ViewManager )

#include "tst_viewmanager.moc"
