/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "keyboardpage.h"
#include "keyboardviewstep.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "utils/yaml.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

// Checks how configuration and the choice on the keyboard page become a job and a summary.
// Configuration goes in as a map parsed from YAML and is read back through the step's getters. A
// choice is made on the page, picked up by onLeave(), and then seen through jobs() and
// prettyStatus(). Two tests drive a page without a step, so they call init() and finalize()
// themselves. The job that is run here writes into a temporary root taken from global storage.
class TestKeyboardViewStep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testConfiguration_data();
    void testConfiguration();
    void testJobsFollowTheLastLeave();
    void testPageChoice();
    void testSummaryEscapes();
    void screenshot();
};

void
TestKeyboardViewStep::testConfiguration_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< QString >( "fileName" );
    QTest::addColumn< QString >( "keymapPath" );
    QTest::addColumn< bool >( "writeDefault" );

    // An empty map sets the baseline: the rows with unusable values below expect these same three
    // results.
    QTest::newRow( "none" ) << QByteArray( "{}" ) << "00-keyboard.conf" << QString() << true;
    QTest::newRow( "all" ) << QByteArray( "xOrgConfFileName: 90-kbd.conf\nconvertedKeymapPath: /usr/share/kbd\n"
                                          "writeEtcDefaultKeyboard: false\n" )
                           << "90-kbd.conf"
                           << "/usr/share/kbd" << false;
    // An empty name counts as no name, so the default file name stays.
    QTest::newRow( "empty name" ) << QByteArray( "xOrgConfFileName: \"\"\n" ) << "00-keyboard.conf" << QString()
                                  << true;
    // Values of the wrong type are dropped, not converted: 42 does not become the file name "42",
    // and the list does not become a path.
    QTest::newRow( "number for a name" ) << QByteArray( "xOrgConfFileName: 42\nconvertedKeymapPath: [ a ]\n" )
                                         << "00-keyboard.conf" << QString() << true;
    // The project's boolean reader takes the words for what they say.
    QTest::newRow( "boolean as a word" ) << QByteArray( "writeEtcDefaultKeyboard: \"no\"\n" ) << "00-keyboard.conf"
                                         << QString() << false;
    QTest::newRow( "boolean of no kind" )
        << QByteArray( "writeEtcDefaultKeyboard: 7\n" ) << "00-keyboard.conf" << QString() << true;
}

void
TestKeyboardViewStep::testConfiguration()
{
    QFETCH( QByteArray, yaml );
    QFETCH( QString, fileName );
    QFETCH( QString, keymapPath );
    QFETCH( bool, writeDefault );

    bool ok = false;
    const QVariantMap map = SelvaneUtils::loadYamlData( yaml, "keyboard.conf", &ok );
    // A parse failure must stop the test here, since an empty map would yield the defaults and let
    // several rows pass.
    QVERIFY( ok );
    KeyboardViewStep step;
    step.setConfigurationMap( map );
    QCOMPARE( step.xOrgConfFileName(), fileName );
    QCOMPARE( step.convertedKeymapPath(), keymapPath );
    QCOMPARE( step.writeEtcDefaultKeyboard(), writeDefault );
    QVERIFY( step.isNextEnabled() );
    // The step has a single page, so it is at its beginning and its end at once, and this holds
    // before widget() is ever called.
    QVERIFY( step.isAtBeginning() && step.isAtEnd() && step.isBackEnabled() );
}

void
TestKeyboardViewStep::testJobsFollowTheLastLeave()
{
    Selvane::JobQueue queue;
    QTemporaryDir root;
    QVERIFY( root.isValid() );
    // The job looks up its root here when it runs, so this must be set before exec() for the files
    // to land in the temporary directory.
    queue.globalStorage()->insert( Selvane::GSKeys::rootMountPoint(), root.path() );

    KeyboardViewStep step;
    step.setConfigurationMap( {} );
    // Until the page has been left once there is no choice to act on, hence neither a job nor a
    // summary.
    QVERIFY( step.jobs().isEmpty() );
    QVERIFY( step.prettyStatus().isEmpty() );

    auto* page = qobject_cast< KeyboardPage* >( step.widget() );
    QVERIFY( page );
    QVERIFY( page->selectLayout( QStringLiteral( "fr" ) ) );
    step.onLeave();
    QVERIFY( page->selectLayout( QStringLiteral( "de" ), QStringLiteral( "nodeadkeys" ) ) );
    // Leaving a second time, as after going back, must replace the first choice: "fr" then "de"
    // gives one job for "de", not two jobs.
    step.onLeave();

    const Selvane::JobList jobs = step.jobs();
    QCOMPARE( jobs.size(), 1 );
    // The model was not touched, so it is the default pc105; layout and variant are joined by a
    // hyphen.
    QCOMPARE( jobs.first()->prettyName(), QStringLiteral( "Set keyboard model to pc105, layout to de-nodeadkeys" ) );
    QVERIFY( step.prettyStatus().contains( QStringLiteral( "German (no dead keys)" ) ) );

    QVERIFY( jobs.first()->exec() );
    // The empty configuration map gave the default name 00-keyboard.conf, so finding the file here
    // shows that the step hands its setting on to the job.
    QFile x11( root.filePath( QStringLiteral( "etc/X11/xorg.conf.d/00-keyboard.conf" ) ) );
    QVERIFY( x11.open( QIODevice::ReadOnly ) );
    QVERIFY( x11.readAll().contains( "Option \"XkbVariant\" \"nodeadkeys\"" ) );
}

void
TestKeyboardViewStep::testPageChoice()
{
    KeyboardPage page;
    page.init();
    // The defaults, and the choices a user makes.
    QCOMPARE( page.layout(), QStringLiteral( "us" ) );
    QCOMPARE( page.model(), QStringLiteral( "pc105" ) );
    QVERIFY( page.selectModel( QStringLiteral( "pc104" ) ) );
    QVERIFY( page.selectLayout( QStringLiteral( "de" ), QStringLiteral( "nodeadkeys" ) ) );
    // finalize() must keep what was selected and not fall back to the defaults checked above.
    page.finalize();
    QCOMPARE( page.model(), QStringLiteral( "pc104" ) );
    QCOMPARE( page.variant(), QStringLiteral( "nodeadkeys" ) );
    // An unknown layout is refused and the former selection survives, so the layout is still "de"
    // afterwards.
    QVERIFY( !page.selectLayout( QStringLiteral( "no-such-layout" ) ) );
    QCOMPARE( page.layout(), QStringLiteral( "de" ) );
}

void
TestKeyboardViewStep::testSummaryEscapes()
{
    // The summary is rich text; the descriptions come from the system's
    // data, and each of the three keeps its markup characters as text.
    // As the rules list gives them: each layout with its default first.
    KeyboardGlobal::LayoutTable layouts;
    layouts.insert( QStringLiteral( "us" ),
                    { QStringLiteral( "English (US)" ), { { QStringLiteral( "Default" ), {} } } } );
    // The variant's description already holds "&lt;". It is plain text too, so its ampersand has
    // to be escaped again, giving "&amp;lt;".
    layouts.insert( QStringLiteral( "xx" ),
                    { QStringLiteral( "<b>Bold</b> & \"Co\"" ),
                      { { QStringLiteral( "Default" ), {} },
                        { QStringLiteral( "with &lt; key <br/>" ), QStringLiteral( "lt" ) } } } );
    KeyboardPage page;
    // Passing models and layouts to init() makes the test independent of the keyboard data
    // installed on the host.
    page.init( { { QStringLiteral( "Model <i>105</i> & more" ), QStringLiteral( "pc105" ) } }, layouts );
    QVERIFY( page.selectLayout( QStringLiteral( "xx" ), QStringLiteral( "lt" ) ) );
    page.finalize();
    // The only markup left is the line break between the two sentences; the "<br/>" inside the
    // variant's description comes out as "&lt;br/&gt;".
    QCOMPARE( page.prettyStatus(),
              QStringLiteral( "Set keyboard model to Model &lt;i&gt;105&lt;/i&gt; &amp; more.<br/>"
                              "Set keyboard layout to &lt;b&gt;Bold&lt;/b&gt; &amp; &quot;Co&quot;/"
                              "with &amp;lt; key &lt;br/&gt;." ) );
}

void
TestKeyboardViewStep::screenshot()
{
    const QString shots = qEnvironmentVariable( "SELVANE_TEST_SCREENSHOT_DIR" );
    if ( shots.isEmpty() )
    {
        QSKIP( "Screenshots only when SELVANE_TEST_SCREENSHOT_DIR is set." );
    }
    KeyboardViewStep step;
    QWidget* page = step.widget();
    page->resize( 800, 560 );
    page->show();
    // Grabbing before the window is exposed could catch a page that is not laid out yet.
    QVERIFY( QTest::qWaitForWindowExposed( page ) );
    auto* keyboard = qobject_cast< KeyboardPage* >( page );
    QVERIFY( keyboard->selectLayout( QStringLiteral( "de" ) ) );
    page->findChild< QLineEdit* >()->setText( QStringLiteral( "Grüße" ) );
    // Runs the event loop for a moment so that the new layout and text are painted before the
    // grab.
    QTest::qWait( 50 );
    // QPixmap::save() creates no directories, so the one named in the environment has to exist
    // already.
    QVERIFY( page->grab().save( shots + QStringLiteral( "/keyboard-page.png" ) ) );
}

// The tests create widgets, so they need the full application object and a platform plugin.
QTEST_MAIN( TestKeyboardViewStep )

#include "tst_keyboardviewstep.moc"
