/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "moduletestfixture.h"

#include "branding.h"
#include "modulesystem/module.h"
#include "modulesystem/modulemanager.h"
#include "viewmanager.h"
#include "viewpages/executionviewstep.h"

#include "jobqueue.h"

#include <QLabel>
#include <QMutex>
#include <QPointer>
#include <QProgressBar>
#include <QQuickItem>
#include <QQuickWidget>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTranslator>

#include <cmath>
#include <limits>
#include <memory>

using namespace Selvane;

namespace
{
// Filled in initTestCase(), when Qt Test's own handler is already in place. noteMessage() calls it
// for every message, so ignoreMessage() goes on working.
QtMessageHandler s_previousHandler = nullptr;
QMutex s_messagesMutex;  // jobs log from the queue's thread
// Emptied by init() before each test function and data row, so messageSeen() answers for the
// current row and not for an earlier one.
QStringList s_messages;

/// @brief Notes every message, then hands it on to Qt Test (which checks ignoreMessage()).
void
noteMessage( QtMsgType type, const QMessageLogContext& context, const QString& message )
{
    {
        // The inner scope ends the lock before the message is handed on. The mutex is not
        // recursive, so the previous handler must not run while it is held.
        QMutexLocker lock( &s_messagesMutex );
        s_messages << message;
    }
    s_previousHandler( type, context, message );
}

// Finds part anywhere inside a noted message, since the logged text can carry more, such as the
// "ERROR: " in front. Tests poll it with QTRY_VERIFY to wait for events that they have no signal
// for.
bool
messageSeen( const QString& part )
{
    QMutexLocker lock( &s_messagesMutex );
    for ( const QString& m : qAsConst( s_messages ) )
    {
        if ( m.contains( part ) )
        {
            return true;
        }
    }
    return false;
}

// Counts the calls instead of setting a flag, so that a second activation shows up as 2. There is
// no onLeave() here, which is why testSlideshow() expects the debug message about a missing one.
const QString counterShow = QStringLiteral( "import QtQuick 2.0\n"
                                            "Rectangle {\n"
                                            "    property int activations: 0\n"
                                            "    function onActivate() { activations += 1 }\n"
                                            "}\n" );

// The command lands inside a double-quoted YAML string, so it must not contain a double quote or a
// stray backslash. The three-argument arg() replaces all markers in one pass, so a "%3" within the
// command would be left as it is.
QString
processDescriptor( const QString& name, const QString& command, bool emergency = false )
{
    return QStringLiteral( "name: %1\ntype: job\ninterface: process\ncommand: \"%2\"\nemergency: %3\n" )
        .arg( name, command, emergency ? QStringLiteral( "true" ) : QStringLiteral( "false" ) );
}

// Returns the n-th execution page, counted from 0, or null if there are too few. Other steps do
// not count: with the steps view, exec, exec, n = 0 gives the second step and n = 1 the third.
ExecutionViewStep*
executionStep( ViewManager* manager, int n = 0 )
{
    for ( ViewStep* step : manager->viewSteps() )
    {
        if ( auto* e = qobject_cast< ExecutionViewStep* >( step ) )
        {
            // Compared first, then decreased: with n = 1 the first match sees 1 and leaves 0, and
            // the second match is returned.
            if ( n-- == 0 )
            {
                return e;
            }
        }
    }
    return nullptr;
}
}  // namespace

// Tests the execution page both inside a complete run and on its own. For complete runs, a
// ModuleTestFixture gets its modules and configuration files first, then start() and load(), and
// only then is the page activated and the queue's signals awaited. The progress, slideshow and
// teardown tests need just a JobQueue, created before the page, and drive the page by calling
// onActivate() and onLeave() or by emitting the queue's signal.
class tst_ExecutionViewStep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void testPage();
    void testRunsInOrder();
    void testEmergency();
    void testMissingInstance();
    void testProgress_data();
    void testProgress();
    void testSlideshow_data();
    void testSlideshow();
    void testSlideshowEnteredEarly();
    void testSlideshowRetranslated();
    void testTeardown_data();
    void testTeardown();

private:
    /// @brief A branding component in @p fixture with @p qml as its slideshow (none when empty).
    std::unique_ptr< Branding > branding( ModuleTestFixture& fixture, const QString& qml, int api );
};

// Writes the descriptor and builds a Branding from it, which the caller owns and keeps for the
// length of the test. With an empty qml the slideshow key is left out altogether, so the component
// has no slideshow rather than one whose file is absent.
std::unique_ptr< Branding >
tst_ExecutionViewStep::branding( ModuleTestFixture& fixture, const QString& qml, int api )
{
    QString desc
        = QStringLiteral( "componentName: test\nstrings: { productName: Test }\nslideshowAPI: %1\n" ).arg( api );
    if ( !qml.isEmpty() )
    {
        // Written ahead of the descriptor, so the file it names exists by the time Branding reads
        // it.
        fixture.writeFile( QStringLiteral( "branding/test/show.qml" ), qml );
        desc += QStringLiteral( "slideshow: show.qml\n" );
    }
    return std::make_unique< Branding >( fixture.writeFile( QStringLiteral( "branding/test/branding.desc" ), desc ) );
}

void
tst_ExecutionViewStep::initTestCase()
{
    s_previousHandler = qInstallMessageHandler( noteMessage );
}

void
tst_ExecutionViewStep::init()
{
    QMutexLocker lock( &s_messagesMutex );
    s_messages.clear();
}

// A page that was never activated and has no job keys. Next and Back are both disabled, yet it is
// at its beginning and its end at once, so there are no inner pages to step through.
void
tst_ExecutionViewStep::testPage()
{
    JobQueue queue;
    ExecutionViewStep step;
    QCOMPARE( step.prettyName(), QStringLiteral( "Install" ) );
    QVERIFY( !step.isNextEnabled() );
    QVERIFY( !step.isBackEnabled() );
    QVERIFY( step.isAtBeginning() );
    QVERIFY( step.isAtEnd() );
    QVERIFY( step.jobs().isEmpty() );
    QVERIFY( step.widget() );
    // The fine scale lets a fraction show in steps of a hundredth of a percent: 0.5 becomes 5000.
    QCOMPARE( step.widget()->findChild< QProgressBar* >()->maximum(), 10000 );
    // Compares the name in the meta object, namespace included, which a C++ cast would not check.
    QVERIFY( step.inherits( "Selvane::ExecutionViewStep" ) );
}

// Plugin, process, Python and view jobs all append to the same output file, so the order of its
// lines is the order in which the jobs ran.
void
tst_ExecutionViewStep::testRunsInOrder()
{
    ModuleTestFixture fixture;
    const QString out = fixture.outputFile();
    fixture.addModule( QStringLiteral( "view" ),
                       QStringLiteral( "name: view\ntype: view\ninterface: qtplugin\n" ),
                       QStringLiteral( TEST_VIEW_PLUGIN ) );
    fixture.addModule( QStringLiteral( "job" ),
                       QStringLiteral( "name: job\ntype: job\ninterface: qtplugin\n" ),
                       QStringLiteral( TEST_JOB_PLUGIN ) );
    // The command must append with ">>"; a single ">" would wipe out the lines of the jobs before
    // it.
    fixture.addModule( QStringLiteral( "a" ),
                       processDescriptor( QStringLiteral( "a" ), QStringLiteral( "echo a >> " ) + out ) );
    fixture.addModule( QStringLiteral( "b" ),
                       processDescriptor( QStringLiteral( "b" ), QStringLiteral( "echo b >> " ) + out ) );
    fixture.addModule( QStringLiteral( "py" ),
                       QStringLiteral( "name: py\ntype: job\ninterface: python\nscript: py.py\n" ) );
    fixture.writeFile( QStringLiteral( "modules/py/py.py" ),
                       QStringLiteral( "import libselvane\n"
                                       "def run():\n"
                                       "    with open(libselvane.job.configuration['output'], 'a') as f:\n"
                                       "        f.write('py\\n')\n" ) );
    fixture.writeFile( QStringLiteral( "modules/py.conf" ), QStringLiteral( "output: " ) + out + QLatin1Char( '\n' ) );
    fixture.writeFile( QStringLiteral( "modules/view.conf" ),
                       QStringLiteral( "output: " ) + out + QLatin1Char( '\n' ) );
    fixture.writeFile( QStringLiteral( "modules/job.conf" ), QStringLiteral( "output: %1\nline: job\n" ).arg( out ) );
    // The view module stands in both lists: "show" gives it a page, while its place in "exec"
    // decides when its jobs run, here between py and b. Module a is in both execution phases, so
    // its line has to come twice.
    QVERIFY(
        fixture.start( QStringLiteral( "modulesSearch: [ modules ]\nbranding: default\nsequence:\n"
                                       "  - show: [ view ]\n  - exec: [ a, job, py, view, b ]\n  - exec: [ a ]\n" ) ) );
    QVERIFY( fixture.load() );

    ViewManager* manager = fixture.viewManager();
    ExecutionViewStep* step = executionStep( manager );
    QVERIFY( step );
    // A spy records only what is emitted after its creation, so both must exist before the run
    // starts.
    QSignalSpy finished( fixture.queue(), &JobQueue::finished );
    QSignalSpy failed( fixture.queue(), &JobQueue::failed );
    manager->next();  // the view page's inner page
    QVERIFY( finished.isEmpty() );
    manager->next();  // onto the execution page
    QCOMPARE( manager->currentStep(), step );

    // The first phase's finish moves on to the second execution page, which runs its own
    // jobs, and its finish past the last page.
    QTRY_COMPARE( finished.count(), 2 );
    QVERIFY( failed.isEmpty() );
    // Seeing the second signal does not prove that the view manager has already acted on it, so
    // this is polled as well.
    QTRY_VERIFY( manager->isAtVeryEnd() );
    QCOMPARE( fixture.outputLines(),
              QStringList( { QStringLiteral( "a" ),
                             QStringLiteral( "job" ),
                             QStringLiteral( "py" ),
                             QStringLiteral( "view@view" ),
                             QStringLiteral( "b" ),
                             QStringLiteral( "a" ) } ) );

    // The queue's progress showed on the page.
    QCOMPARE( step->widget()->findChild< QProgressBar* >()->value(), 10000 );
}

// The first job fails, so the ordinary job after it must be skipped, while the emergency job at
// the end of the list must still run. The output therefore holds the single line "rescue".
void
tst_ExecutionViewStep::testEmergency()
{
    ModuleTestFixture fixture;
    const QString out = fixture.outputFile();
    fixture.addModule( QStringLiteral( "job" ),
                       QStringLiteral( "name: job\ntype: job\ninterface: qtplugin\n" ),
                       QStringLiteral( TEST_JOB_PLUGIN ) );
    fixture.addModule(
        QStringLiteral( "rescue" ),
        processDescriptor( QStringLiteral( "rescue" ), QStringLiteral( "echo rescue >> " ) + out, true ) );
    fixture.addModule( QStringLiteral( "later" ),
                       processDescriptor( QStringLiteral( "later" ), QStringLiteral( "echo later >> " ) + out ) );
    fixture.writeFile( QStringLiteral( "modules/fail.conf" ), QStringLiteral( "fail: true\n" ) );
    // The instances entry gives module job the id "fail" and its own configuration file, so the
    // sequence and the messages call it job@fail.
    QVERIFY( fixture.start( QStringLiteral( "modulesSearch: [ modules ]\nbranding: default\n"
                                            "instances: [ { module: job, id: fail, config: fail.conf } ]\n"
                                            "sequence:\n  - exec: [ job@fail, later, rescue ]\n" ) ) );
    QVERIFY( fixture.load() );

    ModuleManager* modules = fixture.moduleManager();
    ExecutionViewStep* step = executionStep( fixture.viewManager() );
    QSignalSpy finished( fixture.queue(), &JobQueue::finished );
    QSignalSpy failed( fixture.queue(), &JobQueue::failed );
    // Expected messages are registered before activation, and Qt Test fails the test if one of
    // them never comes. The plain string must match the whole message, the regular expression just
    // a part of it.
    QTest::ignoreMessage( QtCriticalMsg, "ERROR: Job Line of job@fail failed: job@fail failed" );
    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "Installation failed" ) ) );
    step->onActivate();

    const job_ptr rescue = modules->moduleInstance( QStringLiteral( "rescue@rescue" ) )->jobs().first();
    const job_ptr later = modules->moduleInstance( QStringLiteral( "later@later" ) )->jobs().first();
    QVERIFY( rescue->isEmergency() );
    QVERIFY( !later->isEmergency() );

    QTRY_COMPARE( finished.count(), 1 );
    // The signal and the box need not come at the same moment. Waiting here keeps the fixture
    // alive until the message that ignoreMessage() demands has been logged.
    QTRY_VERIFY( messageSeen( QStringLiteral( "Installation failed" ) ) );  // the view manager's box
    // One failure is reported once, although the run went on to the emergency job. The first
    // signal argument is the text from the failed job.
    QCOMPARE( failed.count(), 1 );
    QCOMPARE( failed.first().first().toString(), QStringLiteral( "job@fail failed" ) );
    QCOMPARE( fixture.outputLines(), QStringList { QStringLiteral( "rescue" ) } );
}

// A key that names no loaded instance costs an error message and nothing more: the other jobs run
// and the queue finishes as usual.
void
tst_ExecutionViewStep::testMissingInstance()
{
    ModuleTestFixture fixture;
    fixture.addModule(
        QStringLiteral( "a" ),
        processDescriptor( QStringLiteral( "a" ), QStringLiteral( "echo a >> " ) + fixture.outputFile() ) );
    QVERIFY( fixture.start(
        QStringLiteral( "modulesSearch: [ modules ]\nbranding: default\nsequence:\n  - exec: [ a ]\n" ) ) );
    QVERIFY( fixture.load() );

    ExecutionViewStep step;
    // The unknown key goes first, so the line from a@a proves that the page carries on past it.
    step.appendJobModuleInstanceKey( QStringLiteral( "ghost@ghost" ) );
    step.appendJobModuleInstanceKey( QStringLiteral( "a@a" ) );
    QSignalSpy finished( fixture.queue(), &JobQueue::finished );
    QTest::ignoreMessage( QtCriticalMsg, "ERROR: Module instance ghost@ghost is not loaded; its jobs are skipped." );
    step.onActivate();
    QTRY_COMPARE( finished.count(), 1 );
    QCOMPARE( fixture.outputLines(), QStringList { QStringLiteral( "a" ) } );
}

void
tst_ExecutionViewStep::testProgress_data()
{
    QTest::addColumn< qreal >( "percent" );
    QTest::addColumn< int >( "value" );

    QTest::newRow( "half" ) << qreal( 0.5 ) << 5000;
    QTest::newRow( "all" ) << qreal( 1.0 ) << 10000;
    QTest::newRow( "third" ) << qreal( 0.33333 ) << 3333;
    QTest::newRow( "none" ) << qreal( 0 ) << 0;
    QTest::newRow( "below" ) << qreal( -0.25 ) << 0;
    QTest::newRow( "above" ) << qreal( 1.5 ) << 10000;
    // NaN compares false with every bound, so clamping by comparison can let it through, and
    // converting it to int is undefined. The page has to end up at 0 instead.
    QTest::newRow( "NaN" ) << std::numeric_limits< qreal >::quiet_NaN() << 0;
    QTest::newRow( "infinite" ) << std::numeric_limits< qreal >::infinity() << 10000;
}

void
tst_ExecutionViewStep::testProgress()
{
    QFETCH( qreal, percent );
    QFETCH( int, value );

    // The page is not handed a queue and has to find this one by itself, so the queue is
    // constructed first. Being declared first, it also outlives the page.
    JobQueue queue;
    ExecutionViewStep step;
    auto* bar = step.widget()->findChild< QProgressBar* >();
    // No row expects 1234, so a bar that is never updated fails everywhere. QProgressBar ignores
    // setValue() outside its range, so an unclamped -2500 would leave 1234 standing too.
    bar->setValue( 1234 );
    // Through the queue's own signal, as the jobs report it.
    Q_EMIT queue.progress( percent, QStringLiteral( "Copying files" ) );
    // Read straight after the emit: the page must have updated by the time Q_EMIT returns, without
    // a turn of the event loop.
    QCOMPARE( bar->value(), value );
    QCOMPARE( step.widget()->findChild< QLabel* >()->text(), QStringLiteral( "Copying files" ) );
}

void
tst_ExecutionViewStep::testSlideshow_data()
{
    QTest::addColumn< int >( "api" );
    QTest::addColumn< QString >( "qml" );
    QTest::addColumn< bool >( "rootItem" );  // a root item exists while the page is shown
    QTest::addColumn< int >( "activations" );
    QTest::addColumn< QString >( "warning" );

    // The same QML serves both API rows. Under API 1 the page never calls its onActivate(), so the
    // count stays 0; under API 2 the one call makes it 1.
    QTest::newRow( "api 1" ) << 1 << counterShow << true << 0 << QString();
    QTest::newRow( "api 2" ) << 2 << counterShow << true << 1 << QString();
    QTest::newRow( "no slideshow" ) << 2 << QString() << false << 0 << QString();
    QTest::newRow( "api 1, no slideshow" ) << 1 << QString() << false << 0 << QString();
    // The closing brace is missing, so this source fails to compile.
    QTest::newRow( "broken" ) << 2 << "import QtQuick 2.0\nRectangle {\n" << false << 0 << "could not be loaded";
    // This source compiles, but a QtObject is no QQuickItem and cannot be shown in the view. That
    // is a separate failure with a warning of its own.
    QTest::newRow( "not an item" ) << 2 << "import QtQml 2.0\nQtObject { }\n"
                                   << false << 0 << "has no visual root item";
}

// Follows the view through three states: before the page is shown, while it is shown and after it
// is left. Under API 2 a good slideshow has its root item before activation and loses it on
// leaving. Under API 1 the root appears with activation and stays after leaving.
void
tst_ExecutionViewStep::testSlideshow()
{
    QFETCH( int, api );
    QFETCH( QString, qml );
    QFETCH( bool, rootItem );
    QFETCH( int, activations );
    QFETCH( QString, warning );

    ModuleTestFixture fixture;
    JobQueue queue;
    auto b = branding( fixture, qml, api );
    if ( !warning.isEmpty() )
    {
        // Registered before the page is constructed, because the slideshow is compiled without
        // waiting for onActivate() and the warning can come ahead of it.
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( warning ) );
    }
    ExecutionViewStep step;
    auto* view = step.widget()->findChild< QQuickWidget* >();
    QVERIFY( view );
    const QUrl url = QUrl::fromLocalFile( b->slideshowPath() );

    if ( api == 2 && rootItem )
    {
        // Compiled before the page is shown.
        QTRY_VERIFY( view->rootObject() );
        // Loading ahead of time must not count as being shown.
        QCOMPARE( view->rootObject()->property( "activations" ).toInt(), 0 );
    }
    else if ( !warning.isEmpty() )
    {
        QTRY_VERIFY( messageSeen( warning ) );  // the compilation has ended
        QVERIFY( !view->rootObject() );
    }
    else
    {
        QTest::qWait( 50 );  // give a (wrong) early load its chance to show
        QVERIFY( !view->rootObject() );
    }

    // Without a module manager no job runs; the slideshow still does.
    QTest::ignoreMessage( QtCriticalMsg,
                          QRegularExpression( QStringLiteral( "needs the job queue and the module manager" ) ) );
    step.onActivate();
    if ( rootItem )
    {
        QTRY_VERIFY( view->rootObject() );
        QCOMPARE( view->rootObject()->property( "activations" ).toInt(), activations );
    }
    else
    {
        QVERIFY( !view->rootObject() );
    }
    // A slideshow without a usable root item leaves the source empty, just like no slideshow at
    // all.
    QCOMPARE( view->source(), rootItem ? url : QUrl() );

    // A QPointer becomes null when its object is deleted, so the root can still be asked about
    // after onLeave().
    QPointer< QQuickItem > root = view->rootObject();
    if ( api == 2 && rootItem )
    {
        QTest::ignoreMessage( QtDebugMsg, "QML onLeave() is missing." );
    }
    step.onLeave();
    if ( api == 2 )
    {
        // Checked without running the event loop, so the root has to be gone by the time onLeave()
        // returns.
        QVERIFY( !root );  // deleted on leaving
    }
    else
    {
        // Under API 1 leaving changes nothing: the root is still there if there was one, and null
        // if there was none.
        QCOMPARE( bool( root ), rootItem );
    }
}

namespace
{
// Translates a single word without a translation file. isEmpty() has to return false, because
// QCoreApplication sends no LanguageChange event when an empty translator is installed, and the
// slideshow would never hear of it.
class GermanHello : public QTranslator
{
public:
    bool isEmpty() const override { return false; }
    QString translate( const char*, const char* source, const char* = nullptr, int = -1 ) const override
    {
        // A null string means "no translation here", so Qt falls back to the source text.
        return QByteArray( source ) == "Hello" ? QStringLiteral( "Hallo" ) : QString();
    }
};
}  // namespace

void
tst_ExecutionViewStep::testSlideshowRetranslated()
{
    ModuleTestFixture fixture;
    JobQueue queue;
    auto b = branding(
        fixture,
        QStringLiteral( "import QtQuick 2.0\nRectangle { property string greeting: qsTr( \"Hello\" ) }\n" ),
        2 );
    ExecutionViewStep step;
    auto* view = step.widget()->findChild< QQuickWidget* >();
    QVERIFY( view );
    // The slideshow is first loaded in the source language, so the later change has to reach an
    // item that already exists.
    QTRY_VERIFY( view->rootObject() );
    QCOMPARE( view->rootObject()->property( "greeting" ).toString(), QStringLiteral( "Hello" ) );

    // A language chosen later reaches the slideshow.
    GermanHello translator;
    QCoreApplication::installTranslator( &translator );
    QTRY_COMPARE( view->rootObject()->property( "greeting" ).toString(), QStringLiteral( "Hallo" ) );
    // Keeps the translator from affecting later tests. If the check above fails and returns early,
    // QTranslator's destructor removes it instead.
    QCoreApplication::removeTranslator( &translator );
}

// Enters the page straight after its construction, when the slideshow may still be compiling.
// Whichever comes first, the root item must get exactly one onActivate() call.
void
tst_ExecutionViewStep::testSlideshowEnteredEarly()
{
    ModuleTestFixture fixture;
    JobQueue queue;
    std::unique_ptr< ViewManager > manager( ViewManager::instance( nullptr ) );
    // Something heavier to compile than the file-system round trip of a one-liner.
    QString qml = QStringLiteral( "import QtQuick 2.0\nRectangle {\n"
                                  "    property int activations: 0\n"
                                  "    function onActivate() { activations += 1 }\n"
                                  "    function onLeave() { return \"left\" }\n" );
    for ( int i = 0; i < 200; ++i )
    {
        qml += QStringLiteral( "    Rectangle { x: %1; width: 2; height: 2 }\n" ).arg( i );
    }
    qml += QStringLiteral( "}\n" );
    auto b = branding( fixture, qml, 2 );

    auto* step = new ExecutionViewStep( manager.get() );
    manager->addViewStep( step );
    QCOMPARE( manager->currentStep(), step );
    auto* view = step->widget()->findChild< QQuickWidget* >();

    QTest::ignoreMessage( QtCriticalMsg,
                          QRegularExpression( QStringLiteral( "needs the job queue and the module manager" ) ) );
    step->onActivate();  // whether or not the slideshow is ready, it is told once
    QTRY_VERIFY( view->rootObject() );
    QTRY_COMPARE( view->rootObject()->property( "activations" ).toInt(), 1 );
    // A count of 1 cannot rule out a second call still on its way, for instance one made when the
    // compilation ends. The pause gives it time to show up as 2.
    QTest::qWait( 50 );
    QCOMPARE( view->rootObject()->property( "activations" ).toInt(), 1 );

    // This slideshow does have an onLeave(), and its return value turns up in the debug message,
    // which proves that the function was called.
    QTest::ignoreMessage( QtDebugMsg, "QML onLeave() returned left" );
    step->onLeave();
    QVERIFY( !view->rootObject() );
}

void
tst_ExecutionViewStep::testTeardown_data()
{
    QTest::addColumn< bool >( "stepFirst" );
    QTest::newRow( "page, then its widget's parent" ) << true;
    QTest::newRow( "widget's parent, then the page" ) << false;
}

// Deletes the page and the parent of its widget in either order, with a loaded slideshow. Neither
// order may delete the widget twice or leave the slideshow's root item behind.
void
tst_ExecutionViewStep::testTeardown()
{
    QFETCH( bool, stepFirst );

    // The view manager's stack owns the page's widget; either may go first at the end of a run.
    ModuleTestFixture fixture;
    JobQueue queue;
    auto b = branding( fixture, counterShow, 2 );
    auto* step = new ExecutionViewStep;
    auto* parent = new QWidget;
    // From here on the parent deletes the widget, so in the second row the page outlives its own
    // widget and must cope with that in its destructor.
    step->widget()->setParent( parent );
    auto* view = step->widget()->findChild< QQuickWidget* >();
    // The root must exist before the teardown, or the final check would pass without testing
    // anything.
    QTRY_VERIFY( view->rootObject() );
    QPointer< QQuickItem > root = view->rootObject();
    if ( stepFirst )
    {
        delete step;
        delete parent;
    }
    else
    {
        delete parent;
        delete step;
    }
    QVERIFY( !root );
}

QTEST_MAIN( tst_ExecutionViewStep )

#include "tst_executionviewstep.moc"
