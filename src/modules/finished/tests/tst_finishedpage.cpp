/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "finishedfixture.h"
#include "finishedpage.h"
#include "finishedviewstep.h"
#include "testsupport/labeltext.h"

#include "jobqueue.h"

#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <memory>

using Mode = RestartMode;
// Checks the finished page's check box, its texts and the restart command that runs at quit. Tests
// of the first two build a page or a step in this process and look up its widgets by object name,
// with product name and mode taken from the shared m_fixture. testRestartAtQuit() instead starts
// this same executable with --restart-child; main() sends that to runRestartChild() before QTest
// is involved, and the parent counts the lines the command left in a file. The metatype declared
// here lets the data tables carry a RestartMode.
Q_DECLARE_METATYPE( RestartMode )

namespace
{
QCheckBox*
checkBox( QWidget* page )
{
    // The object name ties the tests to the page: after a rename there this gives null, and the
    // callers use the result unchecked.
    return page->findChild< QCheckBox* >( QStringLiteral( "restartCheckBox" ) );
}

QLabel*
mainText( QWidget* page )
{
    return page->findChild< QLabel* >( QStringLiteral( "mainText" ) );
}

/* The restart at quit can only be seen in a process that really quits:
 * the test runs itself as such a child. Its restart command appends a
 * line to a file, so that every run of it is counted.
 */
int
runRestartChild( int argc, char** argv )
{
    // main() has checked that argc is 6, so argv[ 2 ] to argv[ 5 ] exist: mode, number of
    // activations, action and output file, in the order testRestartAtQuit() passes them.
    QApplication app( argc, argv );
    const QString mode = QString::fromLocal8Bit( argv[ 2 ] );
    const int activations = QString::fromLocal8Bit( argv[ 3 ] ).toInt();
    const QString action = QString::fromLocal8Bit( argv[ 4 ] );
    const QString file = QString::fromLocal8Bit( argv[ 5 ] );

    // Made before the step. Nothing here connects the two, yet the "fail" action counts on
    // failed() reaching the step.
    Selvane::JobQueue queue;
    FinishedViewStep step;
    // The redirection works only if the command goes through a shell; the single quotes keep a
    // path with spaces in one piece.
    step.setConfigurationMap(
        { { QStringLiteral( "restartNowMode" ), mode },
          { QStringLiteral( "restartNowCommand" ), QStringLiteral( "echo restart >> '%1'" ).arg( file ) } } );
    // Declared after the step, so it is destroyed first and takes the page, by then its child,
    // with it. The step must cope with its page being gone.
    QWidget window;
    auto* layout = new QVBoxLayout( &window );
    layout->addWidget( step.widget() );
    window.show();

    // Zero rounds leave the page configured but never reached; three rounds show whether repeated
    // visits add up to more than one restart.
    for ( int i = 0; i < activations; ++i )
    {
        step.onActivate();
    }
    QCheckBox* box = checkBox( step.widget() );
    if ( action == QStringLiteral( "click" ) )
    {
        // click() toggles the box as a user would: "user-checked" ends up unchecked and
        // "user-unchecked" ends up checked.
        box->click();
    }
    else if ( action == QStringLiteral( "check" ) )
    {
        // Used with "never", where the box is hidden: a checked state alone must not bring about a
        // restart.
        box->setChecked( true );
    }
    else if ( action == QStringLiteral( "hide" ) )
    {
        // Hiding the window makes the box invisible too, so a restart that asked for isVisible()
        // at quit would be lost here.
        window.hide();
    }
    else if ( action == QStringLiteral( "fail" ) )
    {
        Q_EMIT queue.failed( QStringLiteral( "boom" ), QStringLiteral( "details" ) );
    }
    // quit() has no effect before the event loop runs, so it is queued for the first pass of
    // exec().
    QTimer::singleShot( 0, &app, &QCoreApplication::quit );
    return app.exec();
}
}  // namespace

class tst_FinishedPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void testSetRestart_data();
    void testSetRestart();
    void testTexts_data();
    void testTexts();
    void testFailureWithdrawsOffer();
    void testProductNameIsText();
    void testRestartAtQuit_data();
    void testRestartAtQuit();

private:
    void useSettings( bool setupMode );

    std::unique_ptr< FinishedFixture > m_fixture;
};

void
tst_FinishedPage::initTestCase()
{
    m_fixture = std::make_unique< FinishedFixture >();
    QVERIFY( m_fixture->isValid() );
}

void
tst_FinishedPage::cleanupTestCase()
{
    m_fixture.reset();
}

void
tst_FinishedPage::useSettings( bool setupMode )
{
    // A failed check returns from this helper only; the calling test goes on, already marked as
    // failed.
    QVERIFY( m_fixture->useSettings( setupMode ) );
    QCOMPARE( m_fixture->settings()->isSetupMode(), setupMode );
}

void
tst_FinishedPage::testSetRestart_data()
{
    QTest::addColumn< Mode >( "mode" );
    QTest::addColumn< bool >( "visible" );
    QTest::addColumn< bool >( "enabled" );
    QTest::addColumn< bool >( "checked" );

    // With "never" the box is hidden but stays enabled; only "always" disables it.
    QTest::newRow( "never" ) << Mode::Never << false << true << false;
    QTest::newRow( "user-unchecked" ) << Mode::UserUnchecked << true << true << false;
    QTest::newRow( "user-checked" ) << Mode::UserChecked << true << true << true;
    QTest::newRow( "always" ) << Mode::Always << true << false << true;
}

void
tst_FinishedPage::testSetRestart()
{
    QFETCH( Mode, mode );
    QFETCH( bool, visible );
    QFETCH( bool, enabled );
    QFETCH( bool, checked );

    FinishedPage page;
    // A new page offers an unchecked restart and has no command until it is told otherwise.
    QCOMPARE( page.restartMode(), Mode::UserUnchecked );
    QVERIFY( page.restartNowCommand().isEmpty() );
    // From the opposite state, so that every property really changes where it should.
    page.setRestart( mode == Mode::Never ? Mode::Always : Mode::Never );
    // For "never" the page passes through "always" first: the box must go from disabled to
    // enabled, from checked to unchecked and from shown to hidden. The other modes start from
    // "never", with the box hidden.
    page.setRestart( mode );
    // isVisible() is false for a child of a window that is not shown, so without this the
    // "visible" column could not be met.
    page.show();
    QVERIFY( QTest::qWaitForWindowExposed( &page ) );
    QCOMPARE( page.restartMode(), mode );
    QCOMPARE( checkBox( &page )->isVisible(), visible );
    QCOMPARE( checkBox( &page )->isEnabled(), enabled );
    QCOMPARE( checkBox( &page )->isChecked(), checked );
    QCOMPARE( checkBox( &page )->text(), QStringLiteral( "&Restart now" ) );
}

void
tst_FinishedPage::testTexts_data()
{
    QTest::addColumn< bool >( "setupMode" );
    QTest::addColumn< bool >( "failed" );
    QTest::addColumn< QString >( "text" );
    QTest::addColumn< QString >( "toolTip" );

    // The tool tip follows the mode and not the outcome: the failure rows below expect the same
    // two texts as the successes.
    const QString installerTip = QStringLiteral(
        "<html><head/><body><p>When this box is checked, your system will restart immediately when you click on "
        "<span style=\"font-style:italic;\">Done</span> or close the installer.</p></body></html>" );
    const QString setupTip = QStringLiteral(
        "<html><head/><body><p>When this box is checked, your system will restart immediately when you click on "
        "<span style=\"font-style:italic;\">Done</span> or close the setup program.</p></body></html>" );

    // The first sentence takes the versioned name, "Selvane Linux 2026.1 LTS", while the live
    // environment goes by the plain product name, "Selvane Linux".
    QTest::newRow( "installed" ) << false << false
                                 << QStringLiteral(
                                        "<h1>All done.</h1><br/>Selvane Linux 2026.1 LTS has been installed "
                                        "on your computer.<br/>You may now restart into your new system, "
                                        "or continue using the Selvane Linux Live environment." )
                                 << installerTip;
    QTest::newRow( "set up" ) << true << false
                              << QStringLiteral( "<h1>All done.</h1><br/>Selvane Linux 2026.1 LTS has been set up on "
                                                 "your computer.<br/>You may now start using your new system." )
                              << setupTip;
    // The message handed over is "disk on fire" without a stop; the page adds the one expected
    // here.
    QTest::newRow( "installation failed" )
        << false << true
        << QStringLiteral( "<h1>Installation Failed</h1><br/>Selvane Linux 2026.1 LTS has not been installed on your "
                           "computer.<br/>The error message was: disk on fire." )
        << installerTip;
    QTest::newRow( "setup failed" )
        << true << true
        << QStringLiteral( "<h1>Setup Failed</h1><br/>Selvane Linux 2026.1 LTS has not been set up on your "
                           "computer.<br/>The error message was: disk on fire." )
        << setupTip;
    // One full stop, not "errors..".
    QTest::newRow( "failed, message with its full stop" )
        << false << true
        << QStringLiteral( "<h1>Installation Failed</h1><br/>Selvane Linux 2026.1 LTS has not been installed on your "
                           "computer.<br/>The error message was: External command finished with errors." )
        << installerTip;
}

void
tst_FinishedPage::testTexts()
{
    QFETCH( bool, setupMode );
    QFETCH( bool, failed );
    QFETCH( QString, text );
    QFETCH( QString, toolTip );

    // The settings come before the page, since its texts depend on the mode.
    useSettings( setupMode );
    FinishedPage page;
    QVERIFY( mainText( &page )->wordWrap() );
    QCOMPARE( mainText( &page )->alignment(), Qt::AlignCenter );
    QVERIFY( mainText( &page )->openExternalLinks() );
    if ( failed )
    {
        // The row's name picks the message: a row with "full stop" in its tag gets the one that
        // already ends in a stop. Renaming that row changes what is tested.
        const bool withStop = QByteArray( QTest::currentDataTag() ).contains( "full stop" );
        // The details differ from the message, so the exact comparison below fails if they leak
        // into the page.
        page.onInstallationFailed( withStop ? QStringLiteral( "External command finished with errors." )
                                            : QStringLiteral( "disk on fire" ),
                                   QStringLiteral( "secret details" ) );
    }
    QCOMPARE( mainText( &page )->text(), text );
    QCOMPARE( checkBox( &page )->toolTip(), toolTip );

    // A change of language keeps what the page says, failure included.
    QEvent change( QEvent::LanguageChange );
    // sendEvent() delivers at once and leaves the event on the stack to its owner, so the texts
    // can be compared on the next line.
    QCoreApplication::sendEvent( &page, &change );
    QCOMPARE( mainText( &page )->text(), text );
    QCOMPARE( checkBox( &page )->toolTip(), toolTip );
}

void
tst_FinishedPage::testProductNameIsText()
{
    // What the user reads is the branding's name as it stands, markup and ampersand included.
    m_fixture.reset();
    // The old fixture was released first; a plain assignment would build the new branding while
    // the old one still existed.
    m_fixture = std::make_unique< FinishedFixture >( QByteArrayLiteral( "Fish & <b>Chips</b> 1.0" ) );
    QVERIFY( m_fixture->isValid() );
    useSettings( false );
    {
        // The inner block ends the page's life before the branding behind its texts is replaced.
        FinishedPage page;
        // The comparison is with what a reader sees; in the raw rich text the ampersand and the
        // angle brackets have to be escaped.
        const QString shown = SelvaneTest::shownText( mainText( &page ) );
        QVERIFY2( shown.contains( QStringLiteral( "Fish & <b>Chips</b> 1.0 has been installed" ) ),
                  qPrintable( shown ) );
        page.onInstallationFailed( QStringLiteral( "disk on fire" ), QString() );
        const QString failed = SelvaneTest::shownText( mainText( &page ) );
        QVERIFY2( failed.contains( QStringLiteral( "Fish & <b>Chips</b> 1.0 has not been installed" ) ),
                  qPrintable( failed ) );
    }
    m_fixture.reset();
    // testRestartAtQuit() runs after this and takes its file path from m_fixture, so a usable
    // fixture has to be put back.
    m_fixture = std::make_unique< FinishedFixture >();
    QVERIFY( m_fixture->isValid() );
}

void
tst_FinishedPage::testFailureWithdrawsOffer()
{
    useSettings( false );
    Selvane::JobQueue queue;
    FinishedViewStep step;
    // The step is configured but never activated, so no restart is due when the test process
    // itself quits.
    step.setConfigurationMap( { { QStringLiteral( "restartNowMode" ), QStringLiteral( "always" ) } } );
    auto* page = qobject_cast< FinishedPage* >( step.widget() );
    QVERIFY( page );
    QCOMPARE( page->restartMode(), Mode::Always );

    Q_EMIT queue.failed( QStringLiteral( "no space left" ), QStringLiteral( "details" ) );
    QCOMPARE( page->restartMode(), Mode::Never );
    // The page is not shown in this test, so isVisible() would be false in any case; isVisibleTo()
    // tells whether the box itself was hidden.
    QVERIFY( !checkBox( page )->isVisibleTo( page ) );
    QVERIFY( !checkBox( page )->isChecked() );
    QVERIFY( mainText( page )->text().contains( QStringLiteral( "no space left" ) ) );
    QVERIFY( !mainText( page )->text().contains( QStringLiteral( "details" ) ) );
    QVERIFY( step.installFailed() );

    // Job messages are text, not markup.
    Q_EMIT queue.failed( QStringLiteral( "cannot write <b>/mnt</b> & more" ), QString() );
    // A second failure replaces the message of the first.
    QVERIFY( mainText( page )->text().contains( QStringLiteral( "cannot write &lt;b&gt;/mnt&lt;/b&gt; &amp; more" ) ) );
}

void
tst_FinishedPage::testRestartAtQuit_data()
{
    QTest::addColumn< QString >( "mode" );
    QTest::addColumn< int >( "activations" );
    QTest::addColumn< QString >( "action" );
    QTest::addColumn< int >( "runs" );

    // Each row is one child process; "runs" is how many restart lines it must leave behind.
    QTest::newRow( "always" ) << "always" << 1 << "none" << 1;
    QTest::newRow( "always, shown three times" ) << "always" << 3 << "none" << 1;
    QTest::newRow( "user-checked, unchecked by the user" ) << "user-checked" << 1 << "click" << 0;
    QTest::newRow( "user-unchecked, checked by the user" ) << "user-unchecked" << 1 << "click" << 1;
    QTest::newRow( "user-unchecked, left alone" ) << "user-unchecked" << 1 << "none" << 0;
    QTest::newRow( "never, box checked" ) << "never" << 1 << "check" << 0;
    QTest::newRow( "user-checked, window hidden" ) << "user-checked" << 1 << "hide" << 1;
    // The failure comes after the activation, so a restart already due has to be called off.
    QTest::newRow( "always, then a failure" ) << "always" << 1 << "fail" << 0;
    QTest::newRow( "never activated" ) << "always" << 0 << "none" << 0;
}

void
tst_FinishedPage::testRestartAtQuit()
{
    QFETCH( QString, mode );
    QFETCH( int, activations );
    QFETCH( QString, action );
    QFETCH( int, runs );

    const QString file = m_fixture->filePath( QStringLiteral( "restarts" ) );
    // The rows share one file and the command appends to it: without this, the second row would
    // count 2 instead of 1.
    QFile::remove( file );

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The child needs no display this way.
    env.insert( QStringLiteral( "QT_QPA_PLATFORM" ), QStringLiteral( "offscreen" ) );
    child.setProcessEnvironment( env );
    // The child's warnings appear in the test's own error output, which helps when a row fails.
    child.setProcessChannelMode( QProcess::ForwardedErrorChannel );
    child.start( QCoreApplication::applicationFilePath(),
                 { QStringLiteral( "--restart-child" ), mode, QString::number( activations ), action, file } );
    // The file is read as soon as the child has ended, so the restart command must be done by
    // then.
    QVERIFY( child.waitForFinished( 30000 ) );
    // An exit code means something only after a normal exit, so the status comes first.
    QCOMPARE( child.exitStatus(), QProcess::NormalExit );
    QCOMPARE( child.exitCode(), 0 );

    QFile f( file );
    // A file that does not exist is the normal result of a row with 0 runs and reads as empty.
    const QByteArray contents = f.open( QIODevice::ReadOnly ) ? f.readAll() : QByteArray();
    QCOMPARE( contents.count( "restart\n" ), runs );
}

int
main( int argc, char** argv )
{
    // Six arguments are the program, the flag and the child's four values. This comes before
    // qExec(), which would reject the flag as an unknown option.
    if ( argc == 6 && qstrcmp( argv[ 1 ], "--restart-child" ) == 0 )
    {
        return runRestartChild( argc, argv );
    }
    QApplication app( argc, argv );
    tst_FinishedPage test;
    return QTest::qExec( &test, argc, argv );
}

#include "tst_finishedpage.moc"
