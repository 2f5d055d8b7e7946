/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "finishedfixture.h"
#include "finishedpage.h"
#include "finishedviewstep.h"

#include "jobqueue.h"
#include "utils/yaml.h"

#include <QApplication>
#include <QCheckBox>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using Mode = RestartMode;
// Checks the finished step: its place in the sequence, the mode names, the reading of its
// configuration and the desktop notification. initTestCase() starts a private D-Bus daemon and
// points the session bus at it before anything connects; FakeNotifications listens there on a
// second connection and records what the step sends. init() gives each test a new job queue, a
// registered service name and an empty warning list, and cleanup() undoes this. The case without a
// bus runs in a child process, which main() hands to runNotifyChild(). The metatype declared here
// lets the data tables carry a RestartMode.
Q_DECLARE_METATYPE( RestartMode )

namespace
{
const QString s_service = QStringLiteral( "org.freedesktop.Notifications" );
const QString s_path = QStringLiteral( "/org/freedesktop/Notifications" );

// Filled by captureWarnings() and emptied by init(). The tests compare it with the exact warnings
// they expect, so an unrelated warning makes them fail too.
QStringList s_warnings;
QtMessageHandler s_previousHandler = nullptr;

// Takes the place of Qt's message handler while a test runs. A warning is both recorded and passed
// on, so it still appears in the test's output; debug messages are dropped.
void
captureWarnings( QtMsgType type, const QMessageLogContext& context, const QString& message )
{
    if ( type == QtWarningMsg )
    {
        s_warnings << message;
    }
    if ( type != QtDebugMsg && s_previousHandler )
    {
        s_previousHandler( type, context, message );
    }
}

// YAML that cannot be read gives an empty map, which configures the step like "{}".
QVariantMap
config( const QByteArray& yaml )
{
    bool ok = false;
    const QVariantMap map = SelvaneUtils::loadYamlData( yaml, "test configuration", &ok );
    return ok ? map : QVariantMap();
}
}  // namespace

/// A desktop notification service that records each call; it answers at once or, when asked, later.
class FakeNotifications : public QObject, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO( "D-Bus Interface", "org.freedesktop.Notifications" )
public:
    // Both lists grow by one entry per call, so the same index in each speaks of the same call.
    QList< QVariantList > calls;
    QStringList signatures;
    bool answerLater = false;

public Q_SLOTS:
    // Qt D-Bus finds the slot by name and argument types. These types make up the signature
    // "susssasa{sv}i"; with another type here, the step's call would get an error and never be
    // recorded.
    uint Notify( const QString& appName,
                 uint replacesId,
                 const QString& icon,
                 const QString& summary,
                 const QString& body,
                 const QStringList& actions,
                 const QVariantMap& hints,
                 int timeout )
    {
        // The arguments keep their order, so testNotification() can pick them by position: 3 is
        // the summary, 4 the body.
        calls << QVariantList { appName, replacesId, icon, summary, body, actions, hints, timeout };
        // This is the signature as sent by the caller. message() is valid only while a call from
        // the bus is being handled.
        signatures << message().signature();
        if ( answerLater )
        {
            // From here on Qt sends no answer by itself, and the value returned below is ignored.
            setDelayedReply( true );
            // The reply is built now because message() is out of reach when the timer fires; the
            // connection is copied for the same reason.
            const QDBusMessage reply = message().createReply( QVariantList { uint( 7 ) } );
            QDBusConnection conn = connection();
            // With this object as the context, the timer is dropped if the fake is deleted first.
            QTimer::singleShot( 200, this, [ conn, reply ]() mutable { conn.send( reply ); } );
        }
        return 7;
    }
};

class tst_FinishedViewStep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // QTest calls init() and cleanup() around each data row too, not just around each test
    // function.
    void init();
    void cleanup();

    void testStep();
    void testModeNames_data();
    void testModeNames();
    void testConfiguration_data();
    void testConfiguration();
    void testNotification_data();
    void testNotification();
    void testNoNotification_data();
    void testNoNotification();
    void testNotificationDoesNotBlock();
    void testNoService();
    void testNoBus();

private:
    /// Activates a configured step that does notify, and waits for its call: every call sent before it has arrived.
    void syncWithService();

    std::unique_ptr< FinishedFixture > m_fixture;
    QProcess m_bus;
    QString m_busAddress;
    std::unique_ptr< FakeNotifications > m_fake;
    std::unique_ptr< Selvane::JobQueue > m_queue;
};

void
tst_FinishedViewStep::initTestCase()
{
    m_fixture = std::make_unique< FinishedFixture >();
    QVERIFY( m_fixture->isValid() );

    // A session bus of the test's own: no service of the machine is reached
    // or started, and the fake below is the only notification service.
    const QString conf = m_fixture->filePath( QStringLiteral( "session.conf" ) );
    // The socket lies in the fixture's temporary directory and goes away with it.
    const QString socket = m_fixture->filePath( QStringLiteral( "bus" ) );
    // The daemon refuses what no rule allows. Without the "own" rule the fake could not take the
    // notification name in init(); without the "send_destination" rule no call would reach it.
    QVERIFY( FinishedFixture::writeFile(
        conf,
        QStringLiteral( "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration "
                        "1.0//EN\" \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                        "<busconfig>\n"
                        "  <type>session</type>\n"
                        "  <listen>unix:path=%1</listen>\n"
                        "  <auth>EXTERNAL</auth>\n"
                        "  <policy context=\"default\">\n"
                        "    <allow send_destination=\"*\" eavesdrop=\"true\"/>\n"
                        "    <allow eavesdrop=\"true\"/>\n"
                        "    <allow own=\"*\"/>\n"
                        "  </policy>\n"
                        "</busconfig>\n" )
            .arg( socket )
            .toUtf8() ) );
    // Kept in the foreground, the daemon stays this QProcess's child, so kill() in
    // cleanupTestCase() really ends it. The address goes to standard output, where it is read
    // below.
    m_bus.start( QStringLiteral( "dbus-daemon" ),
                 { QStringLiteral( "--config-file=" ) + conf,
                   QStringLiteral( "--nofork" ),
                   QStringLiteral( "--print-address=1" ) } );
    QVERIFY2( m_bus.waitForStarted( 10000 ), qPrintable( m_bus.errorString() ) );
    // A whole line must have arrived before readLine(). The wait also covers the daemon's start,
    // since it has an address to print only once its socket is set up.
    QTRY_VERIFY_WITH_TIMEOUT( m_bus.canReadLine(), 10000 );
    m_busAddress = QString::fromUtf8( m_bus.readLine() ).trimmed();
    QVERIFY( !m_busAddress.isEmpty() );
    // Qt opens the session bus once per process and keeps that connection, so the address must be
    // in place before the first sessionBus() call, which is the next line.
    qputenv( "DBUS_SESSION_BUS_ADDRESS", m_busAddress.toUtf8() );
    QVERIFY( QDBusConnection::sessionBus().isConnected() );

    // The fake answers on a connection of its own, so calls really cross the bus.
    QDBusConnection serviceBus = QDBusConnection::connectToBus( m_busAddress, QStringLiteral( "fake-service" ) );
    QVERIFY( serviceBus.isConnected() );
    m_fake = std::make_unique< FakeNotifications >();
    // This exports the object alone. The service name is claimed anew for each test by init(), so
    // that testNoService() can take it away.
    QVERIFY( serviceBus.registerObject( s_path, m_fake.get(), QDBusConnection::ExportAllSlots ) );
}

void
tst_FinishedViewStep::cleanupTestCase()
{
    // The connection is dropped before the object it exports is deleted, and the daemon ends after
    // both.
    QDBusConnection::disconnectFromBus( QStringLiteral( "fake-service" ) );
    m_fake.reset();
    m_bus.kill();
    // The daemon must be gone before its socket directory is removed with the fixture and before
    // m_bus is destroyed.
    m_bus.waitForFinished( 5000 );
    m_fixture.reset();
}

void
tst_FinishedViewStep::init()
{
    // The queue comes before the steps of the test, which are not handed it and still have to hear
    // its failed().
    m_queue = std::make_unique< Selvane::JobQueue >();
    m_fake->calls.clear();
    m_fake->signatures.clear();
    m_fake->answerLater = false;
    QDBusConnection serviceBus( QStringLiteral( "fake-service" ) );
    QVERIFY( serviceBus.registerService( s_service ) );
    // Asked over the session bus, not over the fake's own connection, so the test starts only when
    // a client can find the service.
    QTRY_VERIFY( QDBusConnection::sessionBus().interface()->isServiceRegistered( s_service ) );
    // Capturing starts last, so messages from the preparation above are not counted.
    s_warnings.clear();
    s_previousHandler = qInstallMessageHandler( captureWarnings );
}

void
tst_FinishedViewStep::cleanup()
{
    qInstallMessageHandler( s_previousHandler );
    // After testNoService() the name is already free; the call then returns false, which does not
    // matter.
    QDBusConnection( QStringLiteral( "fake-service" ) ).unregisterService( s_service );
    m_queue.reset();
}

void
tst_FinishedViewStep::syncWithService()
{
    // Counted relative to what has arrived so far. If the step under test sent a call that is
    // still on its way, it comes in before the marker's, and the caller's exact count shows it.
    const int before = m_fake->calls.count();
    // A new step has not heard of earlier failures, so it notifies even after the test's own step
    // was told of one.
    FinishedViewStep marker;
    marker.setConfigurationMap( { { QStringLiteral( "notifyOnFinished" ), true } } );
    marker.onActivate();
    QTRY_COMPARE( m_fake->calls.count(), before + 1 );
}

void
tst_FinishedViewStep::testStep()
{
    FinishedViewStep step;
    QCOMPARE( step.prettyName(), QStringLiteral( "Finish" ) );
    QVERIFY( !step.isNextEnabled() && !step.isBackEnabled() );
    QVERIFY( step.isAtBeginning() && step.isAtEnd() );
    QVERIFY( step.jobs().isEmpty() );
    QVERIFY( qobject_cast< FinishedPage* >( step.widget() ) );
    // The page is created without a parent; whoever shows it puts it into a window.
    QVERIFY( !step.widget()->parent() );
    QVERIFY( !step.installFailed() );
    QVERIFY( !step.notifyOnFinished() );
}

void
tst_FinishedViewStep::testModeNames_data()
{
    QTest::addColumn< QString >( "name" );
    QTest::addColumn< bool >( "known" );
    QTest::addColumn< Mode >( "mode" );

    QTest::newRow( "never" ) << "never" << true << Mode::Never;
    QTest::newRow( "user-unchecked" ) << "user-unchecked" << true << Mode::UserUnchecked;
    QTest::newRow( "user-checked mixed case" ) << "User-Checked" << true << Mode::UserChecked;
    QTest::newRow( "always in capitals" ) << "ALWAYS" << true << Mode::Always;
    QTest::newRow( "unknown" ) << "sometimes" << false << Mode::Never;
    QTest::newRow( "empty" ) << "" << false << Mode::Never;
}

void
tst_FinishedViewStep::testModeNames()
{
    QFETCH( QString, name );
    QFETCH( bool, known );
    QFETCH( Mode, mode );

    // Starts as the opposite of what is expected, so the check below fails if find() leaves the
    // flag untouched.
    bool ok = !known;
    QCOMPARE( modeNames().find( name, ok ), mode );
    QCOMPARE( ok, known );
    if ( known )
    {
        // Lookup ignores case, but the table gives back its own spelling: "User-Checked" finds
        // UserChecked, whose name is "user-checked".
        QCOMPARE( modeName( mode ), name.toLower() );
    }
    // The enum's underlying type is int, so 7 is a valid value of it without being one of the four
    // modes.
    QCOMPARE( modeName( Mode( 7 ) ), QString() );
    // Equal addresses show that both calls return the same table and not a copy.
    QCOMPARE( &modeNames(), &modeNames() );
}

void
tst_FinishedViewStep::testConfiguration_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< Mode >( "mode" );
    QTest::addColumn< QString >( "command" );
    QTest::addColumn< bool >( "notify" );
    QTest::addColumn< QStringList >( "warnings" );

    const QString deprecated = QStringLiteral(
        "WARNING: Configuring the finished module with deprecated restartNowEnabled settings" );
    // Expected wherever a restart is possible and the configuration names no command, or an empty
    // one.
    const QString shutdown = QStringLiteral( "shutdown -r now" );

    QTest::newRow( "nothing" ) << QByteArray( "{}" ) << Mode::Never << QString() << false << QStringList();
    QTest::newRow( "always in capitals" )
        << QByteArray( "restartNowMode: ALWAYS\n" ) << Mode::Always << shutdown << false << QStringList();
    QTest::newRow( "user-checked with command" )
        << QByteArray( "restartNowMode: User-Checked\nrestartNowCommand: \"systemctl -i reboot\"\n" )
        << Mode::UserChecked << QStringLiteral( "systemctl -i reboot" ) << false << QStringList();
    QTest::newRow( "empty command" ) << QByteArray( "restartNowMode: user-checked\nrestartNowCommand: \"\"\n" )
                                     << Mode::UserChecked << shutdown << false << QStringList();
    // Under "never" a configured command is not kept, so the page has nothing to run.
    QTest::newRow( "never keeps no command" ) << QByteArray( "restartNowMode: never\nrestartNowCommand: \"reboot\"\n" )
                                              << Mode::Never << QString() << false << QStringList();
    // An unknown mode ends like "never", command dropped, but with a warning that quotes the bad
    // value.
    QTest::newRow( "bad mode" ) << QByteArray( "restartNowMode: sometimes\nrestartNowCommand: \"reboot\"\n" )
                                << Mode::Never << QString() << false
                                << QStringList { QStringLiteral(
                                       "WARNING: Configuring the finished module with bad restartNowMode sometimes" ) };
    // Once restartNowMode is present the old keys are not consulted: no warning, and the box stays
    // unchecked although restartNowChecked is true.
    QTest::newRow( "mode wins over deprecated keys" )
        << QByteArray( "restartNowMode: user-unchecked\nrestartNowEnabled: true\nrestartNowChecked: true\n" )
        << Mode::UserUnchecked << shutdown << false << QStringList();
    // The old keys map to a mode: enabled alone gives UserUnchecked, enabled and checked give
    // UserChecked.
    QTest::newRow( "deprecated enabled" ) << QByteArray( "restartNowEnabled: true\n" ) << Mode::UserUnchecked
                                          << shutdown << false << QStringList { deprecated };
    QTest::newRow( "deprecated enabled and checked" )
        << QByteArray( "restartNowEnabled: true\nrestartNowChecked: true\nrestartNowCommand: \"reboot\"\n" )
        << Mode::UserChecked << QStringLiteral( "reboot" ) << false << QStringList { deprecated };
    // restartNowChecked does nothing by itself; restartNowEnabled decides whether the old keys
    // count, and the warning depends on it too.
    QTest::newRow( "deprecated checked alone" )
        << QByteArray( "restartNowChecked: true\n" ) << Mode::Never << QString() << false << QStringList();
    // The warning follows from the key being present, not from its value: false still warns and
    // gives Never.
    QTest::newRow( "deprecated disabled" ) << QByteArray( "restartNowEnabled: false\nrestartNowChecked: true\n" )
                                           << Mode::Never << QString() << false << QStringList { deprecated };
    QTest::newRow( "notify" ) << QByteArray( "notifyOnFinished: true\n" ) << Mode::Never << QString() << true
                              << QStringList();
}

void
tst_FinishedViewStep::testConfiguration()
{
    QFETCH( QByteArray, yaml );
    QFETCH( Mode, mode );
    QFETCH( QString, command );
    QFETCH( bool, notify );
    QFETCH( QStringList, warnings );

    FinishedViewStep step;
    // The step is configured but never activated, so no restart command, "shutdown -r now"
    // included, is due when the test process quits.
    step.setConfigurationMap( config( yaml ) );
    QCOMPARE( s_warnings, warnings );

    auto* page = qobject_cast< FinishedPage* >( step.widget() );
    QCOMPARE( page->restartMode(), mode );
    QCOMPARE( page->restartNowCommand(), command );
    QCOMPARE( step.notifyOnFinished(), notify );
    auto* box = page->findChild< QCheckBox* >( QStringLiteral( "restartCheckBox" ) );
    // The page is not shown here, so the box's own state is asked with isVisibleTo().
    QCOMPARE( box->isVisibleTo( page ), mode != Mode::Never );
}

void
tst_FinishedViewStep::testNotification_data()
{
    QTest::addColumn< bool >( "setupMode" );
    QTest::addColumn< QString >( "summary" );
    QTest::addColumn< QString >( "body" );

    QTest::newRow( "installer" ) << false << QStringLiteral( "Installation Complete" )
                                 << QStringLiteral( "The installation of Selvane Linux 2026.1 LTS is complete." );
    QTest::newRow( "setup" ) << true << QStringLiteral( "Setup Complete" )
                             << QStringLiteral( "The setup of Selvane Linux 2026.1 LTS is complete." );
}

void
tst_FinishedViewStep::testNotification()
{
    QFETCH( bool, setupMode );
    QFETCH( QString, summary );
    QFETCH( QString, body );

    // The mode decides between "installation" and "setup" in the notification, so the settings are
    // loaded before the step is activated.
    QVERIFY( m_fixture->useSettings( setupMode ) );
    FinishedViewStep step;
    step.setConfigurationMap( { { QStringLiteral( "notifyOnFinished" ), true } } );
    step.onActivate();
    // The call crosses the bus and is delivered by the event loop, so it has to be waited for.
    QTRY_COMPARE( m_fake->calls.count(), 1 );

    const QVariantList args = m_fake->calls.first();
    // Letter by letter: s name, u replaced id, s icon, s summary, s body, as actions, a{sv} hints,
    // i time-out. The second must be unsigned: a plain int would send "i" there, and the signature
    // would not match.
    QCOMPARE( m_fake->signatures.first(), QStringLiteral( "susssasa{sv}i" ) );
    QCOMPARE( args.at( 0 ).toString(), QStringLiteral( "Selvane" ) );
    QCOMPARE( args.at( 1 ).toUInt(), 0u );
    QCOMPARE( args.at( 2 ).toString(), QStringLiteral( "selvane" ) );
    QCOMPARE( args.at( 3 ).toString(), summary );
    QCOMPARE( args.at( 4 ).toString(), body );
    QVERIFY( args.at( 5 ).toStringList().isEmpty() );
    QVERIFY( args.at( 6 ).toMap().isEmpty() );
    QCOMPARE( args.at( 7 ).toInt(), 0 );

    // The answer is taken without complaint.
    QTRY_VERIFY( step.findChildren< QDBusPendingCallWatcher* >().isEmpty() );
    // The step's pending call watchers have gone by now, so the answer has been dealt with and a
    // complaint about it would be in the list.
    QCOMPARE( s_warnings, QStringList() );
    // Leaves the tests that follow without settings, whichever row ran last.
    m_fixture->dropSettings();
}

void
tst_FinishedViewStep::testNoNotification_data()
{
    QTest::addColumn< bool >( "notify" );
    QTest::addColumn< bool >( "failBefore" );  // the failure comes before the page's construction is done with

    QTest::newRow( "not asked for" ) << false << false;
    QTest::newRow( "installation failed" ) << true << true;
}

void
tst_FinishedViewStep::testNoNotification()
{
    QFETCH( bool, notify );
    QFETCH( bool, failBefore );

    FinishedViewStep step;
    step.setConfigurationMap( { { QStringLiteral( "notifyOnFinished" ), notify } } );
    if ( failBefore )
    {
        // The failure arrives between configuration and activation. The step takes it during the
        // emit, so the flag can be checked on the next line.
        Q_EMIT m_queue->failed( QStringLiteral( "boom" ), QStringLiteral( "details" ) );
        QVERIFY( step.installFailed() );
    }
    // Two activations: coming back to the page must not bring a notification either.
    step.onActivate();
    step.onActivate();

    // Calls arrive in the order sent: the marker's call is the only one.
    syncWithService();
    // One call in all is the marker's. A call from the step under test would make it 2 or 3.
    QCOMPARE( m_fake->calls.count(), 1 );
    QCOMPARE( s_warnings, QStringList() );
}

void
tst_FinishedViewStep::testNotificationDoesNotBlock()
{
    // The service answers only from the event loop, after a while: a call
    // that waited for it on the main thread would hang until the D-Bus time-out.
    m_fake->answerLater = true;
    FinishedViewStep step;
    step.setConfigurationMap( { { QStringLiteral( "notifyOnFinished" ), true } } );
    QElapsedTimer timer;
    timer.start();
    step.onActivate();
    // The fake lives on this same thread, so a blocking call would keep it from ever answering.
    // The limit of two seconds is generous for a slow machine, yet far below the D-Bus time-out.
    QVERIFY2( timer.elapsed() < 2000, qPrintable( QString::number( timer.elapsed() ) ) );
    // The event loop has not run since the activation, so the call cannot have been delivered yet;
    // the next line runs the loop and sees it arrive.
    QCOMPARE( m_fake->calls.count(), 0 );
    QTRY_COMPARE( m_fake->calls.count(), 1 );

    // The late answer is taken without a warning.
    QTRY_VERIFY( step.findChildren< QDBusPendingCallWatcher* >().isEmpty() );
    // The answer leaves the fake 200 ms after the call. The wait above lasts until the step has
    // let go of its watcher, so the list is complete here.
    QCOMPARE( s_warnings, QStringList() );
}

void
tst_FinishedViewStep::testNoService()
{
    // Undoes what init() registered. The daemon's configuration names no service directory either,
    // so it cannot start a replacement and answers with an error.
    QDBusConnection( QStringLiteral( "fake-service" ) ).unregisterService( s_service );
    QTRY_VERIFY( !QDBusConnection::sessionBus().interface()->isServiceRegistered( s_service ) );

    FinishedViewStep step;
    step.setConfigurationMap( { { QStringLiteral( "notifyOnFinished" ), true } } );
    step.onActivate();
    // The error comes back through the event loop, after onActivate() has returned.
    QTRY_COMPARE( s_warnings.count(), 1 );
    // Only the beginning is compared: the rest is the bus daemon's own wording of the error.
    QVERIFY2( s_warnings.first().startsWith( QStringLiteral(
                  "WARNING: Could not call org.freedesktop.Notifications.Notify at end of installation. "
                  "org.freedesktop.DBus.Error.ServiceUnknown" ) ),
              qPrintable( s_warnings.first() ) );
    QCOMPARE( m_fake->calls.count(), 0 );
    // The page goes on as before.
    QVERIFY( !step.installFailed() );
}

void
tst_FinishedViewStep::testNoBus()
{
    // The session bus is set up once a process: a child finds none at all.
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert( QStringLiteral( "QT_QPA_PLATFORM" ), QStringLiteral( "offscreen" ) );
    // Replaces the address that initTestCase() put into the environment, which the child would
    // otherwise inherit. Nothing listens on this path.
    env.insert( QStringLiteral( "DBUS_SESSION_BUS_ADDRESS" ),
                QStringLiteral( "unix:path=" ) + m_fixture->filePath( QStringLiteral( "no-bus-here" ) ) );
    child.setProcessEnvironment( env );
    child.start( QCoreApplication::applicationFilePath(), { QStringLiteral( "--notify-child" ) } );
    QVERIFY( child.waitForFinished( 30000 ) );
    QCOMPARE( child.exitStatus(), QProcess::NormalExit );
    // A missing bus must not keep the step from being activated, nor the child from ending
    // normally.
    QCOMPARE( child.exitCode(), 0 );
    // captureWarnings() is not installed in the child, so its warning is looked for in its
    // standard error. Other messages may stand around it, hence contains().
    const QString errors = QString::fromLocal8Bit( child.readAllStandardError() );
    QVERIFY2( errors.contains(
                  QStringLiteral( "WARNING: Could not get dbus interface for notifications at end of installation." ) ),
              qPrintable( errors ) );
}

namespace
{
/// Reaches the page with notifications on, and quits once the event loop has run.
int
runNotifyChild( int argc, char** argv )
{
    QApplication app( argc, argv );
    Selvane::JobQueue queue;
    FinishedViewStep step;
    step.setConfigurationMap( { { QStringLiteral( "notifyOnFinished" ), true } } );
    step.onActivate();
    // Queued, because quit() has no effect until exec() runs the event loop.
    QTimer::singleShot( 0, &app, &QCoreApplication::quit );
    return app.exec();
}
}  // namespace

int
main( int argc, char** argv )
{
    // The child must branch off before qExec(), which does not know this flag and would also run
    // the whole test again.
    if ( argc == 2 && qstrcmp( argv[ 1 ], "--notify-child" ) == 0 )
    {
        return runNotifyChild( argc, argv );
    }
    QApplication app( argc, argv );
    tst_FinishedViewStep test;
    return QTest::qExec( &test, argc, argv );
}

#include "tst_finishedviewstep.moc"
