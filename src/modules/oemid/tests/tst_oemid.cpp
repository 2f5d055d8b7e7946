/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "oemviewstep.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "settings.h"
#include "testsupport/escapefixture.h"
#include "utils/yaml.h"

#include <QApplication>
#include <QDate>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

// Runs the page step and the job it creates against temporary target directories, and compares the
// written file byte for byte. initTestCase() has to come first, since it creates the settings that
// tell the job to install into a target. The tests hand their root to the job through the global
// storage of m_queue; it outlives the single test, so each one that runs a job first sets or
// removes the root itself. Other cases cover the date marker, the page's text across visits, links
// that lead out of the target, and a root that is the running system.
class TestOEMid : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void testSubstitute_data();
    void testSubstitute();
    void testVisits();
    void testJob_data();
    void testJob();
    void testJobWithoutRoot();
    void testEscapes_data();
    void testEscapes();
    void testRunningSystemRefused();
    void screenshot();

private:
    QTemporaryDir m_dir;
    // Kept as a member because the job asks Settings::instance() during later tests, long after
    // initTestCase() has returned.
    std::unique_ptr< Selvane::Settings > m_settings;
    Selvane::JobQueue m_queue;
};

void
TestOEMid::initTestCase()
{
    QVERIFY( m_dir.isValid() );
    // The job asks the settings whether it installs into a target.
    const QString path = m_dir.filePath( QStringLiteral( "settings.conf" ) );
    QFile settings( path );
    QVERIFY( settings.open( QIODevice::WriteOnly ) );
    settings.write( "sequence:\n  - show: [ oemid ]\nbranding: default\ndontChroot: false\n" );
    // Closed before the settings read the file, so that the buffered text has reached it.
    settings.close();
    m_settings = std::make_unique< Selvane::Settings >( path, false );
    // "dontChroot: false" has to arrive as doChroot() being true; otherwise the job would choose
    // "/" as its root. A failure in initTestCase() keeps the other tests from running.
    QVERIFY( Selvane::Settings::instance() && Selvane::Settings::instance()->doChroot() );
}

void
TestOEMid::testSubstitute_data()
{
    QTest::addColumn< QString >( "text" );
    QTest::addColumn< QString >( "expected" );
    const QString today = QDate::currentDate().toString( Qt::ISODate );
    QTest::newRow( "none" ) << "batch"
                            << "batch";
    QTest::newRow( "one" ) << "pre-@@DATE@@-post" << QStringLiteral( "pre-%1-post" ).arg( today );
    // Every marker is replaced, not just the first; a single arg() likewise fills both "%1" of the
    // expected text.
    QTest::newRow( "two" ) << "@@DATE@@/@@DATE@@" << QStringLiteral( "%1/%1" ).arg( today );
    QTest::newRow( "lower case left alone" ) << "@@date@@"
                                             << "@@date@@";
}

void
TestOEMid::testSubstitute()
{
    QFETCH( QString, text );
    QFETCH( QString, expected );
    QCOMPARE( substitute( text ), expected );
    // The expected texts come from the same ISODate call as the result, so the form of the date,
    // year first with two-digit month and day, is checked on its own.
    QVERIFY(
        QDate::fromString( QDate::currentDate().toString( Qt::ISODate ), QStringLiteral( "yyyy-MM-dd" ) ).isValid() );
}

void
TestOEMid::testVisits()
{
    OEMViewStep step;
    bool ok = false;
    step.setConfigurationMap( SelvaneUtils::loadYamlData( "batch-identifier: \"b-@@DATE@@\"\n", "oemid.conf", &ok ) );
    QVERIFY( ok );
    step.onActivate();
    // The field is found by its object name in the form, so renaming it there breaks this lookup.
    auto* edit = step.widget()->findChild< QLineEdit* >( QStringLiteral( "batchIdentifier" ) );
    QVERIFY( edit );
    QCOMPARE( edit->text(), QStringLiteral( "b-" ) + QDate::currentDate().toString( Qt::ISODate ) );

    // The user's edit survives going back; the summary shows it as text, not markup.
    edit->setText( QStringLiteral( "<b>lot 7</b>" ) );
    // Leaving stores the edit, and the second activation must not put the configured proposal
    // back.
    step.onLeave();
    step.onActivate();
    QCOMPARE( edit->text(), QStringLiteral( "<b>lot 7</b>" ) );
    step.onLeave();
    QCOMPARE( step.prettyStatus(),
              QStringLiteral( "Set the OEM Batch Identifier to <code>&lt;b&gt;lot 7&lt;/b&gt;</code>." ) );

    // An emptied field is a valid answer: the step does not return to the proposal, and it still
    // creates its one job.
    edit->clear();
    step.onLeave();
    QCOMPARE( step.prettyStatus(), QStringLiteral( "Set the OEM Batch Identifier to <code></code>." ) );
    QCOMPARE( step.jobs().size(), 1 );
}

void
TestOEMid::testJob_data()
{
    QTest::addColumn< QString >( "identifier" );
    QTest::addColumn< QByteArray >( "contents" );
    QTest::newRow( "identifier" ) << "lot-2020-03-03" << QByteArray( "lot-2020-03-03\n" );
    // Without an identifier the file is still written and holds just the line feed.
    QTest::newRow( "empty" ) << QString() << QByteArray( "\n" );
    // The literal is split before the "e" because a hex escape takes in all hex digits that
    // follow: "\x9fe" would be read as one number. The five characters make seven bytes, which is
    // why the job has to count bytes.
    QTest::newRow( "UTF-8" ) << "Größe"
                             << QByteArray( "Gr\xc3\xb6\xc3\x9f"
                                            "e\n" );
}

void
TestOEMid::testJob()
{
    QFETCH( QString, identifier );
    QFETCH( QByteArray, contents );

    QTemporaryDir target;
    QVERIFY( target.isValid() );
    // The target starts empty, so the job also has to create var/log/installer.
    m_queue.globalStorage()->insert( Selvane::GSKeys::rootMountPoint(), target.path() );

    OEMViewStep step;
    step.setConfigurationMap( { { QStringLiteral( "batch-identifier" ), identifier } } );
    // Visiting the page sends the identifier through the text field, the way it goes in use,
    // before jobs() picks it up.
    step.onActivate();
    step.onLeave();
    const Selvane::JobList jobs = step.jobs();
    QCOMPARE( jobs.size(), 1 );
    QCOMPARE( jobs.first()->prettyName(), QStringLiteral( "OEM Batch Identifier" ) );
    QVERIFY( jobs.first()->exec() );

    QFile file( target.filePath( QStringLiteral( "var/log/installer/oem-id" ) ) );
    QVERIFY( file.open( QIODevice::ReadOnly ) );
    QCOMPARE( file.readAll(), contents );
    file.close();

    // A second run replaces a longer identifier left from before, with a
    // warning: nothing of the old one remains after the new one.
    QVERIFY( file.open( QIODevice::WriteOnly | QIODevice::Truncate ) );
    QVERIFY( file.write( "an-older-and-much-longer-batch-identifier\n" ) > 0 );
    file.close();
    // Besides hiding the warning, this demands it: Qt Test fails the test if the announced message
    // does not appear.
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "Existing OEM Batch ID .* overwritten." ) ) );
    // The same job object runs twice; exec() works out its root anew each time.
    QVERIFY( jobs.first()->exec() );
    QVERIFY( file.open( QIODevice::ReadOnly ) );
    QCOMPARE( file.readAll(), contents );
}

void
TestOEMid::testJobWithoutRoot()
{
    // Earlier tests leave their root in the shared storage, so it has to go before the job can
    // find none.
    m_queue.globalStorage()->remove( Selvane::GSKeys::rootMountPoint() );
    OEMViewStep step;
    const Selvane::JobResult result = step.jobs().first()->exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "OEM Batch Identifier" ) );
    QCOMPARE( result.details(),
              QStringLiteral( "No rootMountPoint is set, but a chroot is required. Is there a module before oemid that "
                              "sets up the partitions?" ) );
}

void
TestOEMid::testEscapes_data()
{
    // The two places where an escape is put: the file that the job writes and the directory that
    // holds it.
    SelvaneTest::addEscapeRows(
        { QStringLiteral( "var/log/installer/oem-id" ), QStringLiteral( "var/log/installer/" ) } );
}

void
TestOEMid::testEscapes()
{
    QFETCH( SelvaneTest::Escape, escape );
    QFETCH( QString, pathInTarget );
    QTemporaryDir target;
    QVERIFY( target.isValid() );
    m_queue.globalStorage()->insert( Selvane::GSKeys::rootMountPoint(), target.path() );
    // Set up before the job runs, so that the job meets the prepared path in the target.
    SelvaneTest::EscapeFixture escaping( escape, target.path(), pathInTarget );
    QVERIFY2( escaping.isValid(), qPrintable( escaping.errorString() ) );

    OEMViewStep step;
    step.setConfigurationMap( { { QStringLiteral( "batch-identifier" ), QStringLiteral( "lot-7" ) } } );
    step.onActivate();
    step.onLeave();
    // The pattern is kept short to match both errors of the job, "Could not create directories"
    // and "Could not write to", as either step may be the one that fails.
    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "Could not" ) ) );
    const Selvane::JobResult result = step.jobs().first()->exec();
    // Comes before the check of the result, so that a change outside the target is reported with
    // its details.
    QVERIFY2( escaping.outsideChanges().isEmpty(), qPrintable( escaping.outsideChanges() ) );
    // Inside the target the link leads nowhere.
    QVERIFY( !result );
}

void
TestOEMid::testRunningSystemRefused()
{
    // A job that took "/" for the target would write the machine's own
    // /var/log: run this case in a mount namespace with a private /var/log.
    const char* inNamespace = "SELVANE_OEMID_PRIVATE_VAR_LOG";
    // The variable marks the child process. Without it the child would take this branch as well
    // and start another child in turn.
    if ( !qEnvironmentVariableIsSet( inNamespace ) )
    {
        if ( ::geteuid() != 0 )
        {
            QSKIP( "A mount namespace needs root." );
        }
        QProcess child;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert( QString::fromLatin1( inNamespace ), QStringLiteral( "1" ) );
        child.setProcessEnvironment( env );
        child.setProcessChannelMode( QProcess::ForwardedChannels );
        // Private propagation keeps the tmpfs from appearing in the machine's own mounts. The
        // program's path follows the script and so becomes "$0" in it; exec replaces the shell, so
        // the exit code is that of the test.
        child.start( QStringLiteral( "unshare" ),
                     { QStringLiteral( "--mount" ),
                       QStringLiteral( "--propagation" ),
                       QStringLiteral( "private" ),
                       QStringLiteral( "sh" ),
                       QStringLiteral( "-c" ),
                       QStringLiteral( "mount -t tmpfs selvane-test /var/log && exec \"$0\" testRunningSystemRefused" ),
                       QCoreApplication::applicationFilePath() } );
        QVERIFY( child.waitForFinished( 60000 ) );
        // Checked first because an exit code means something only after a normal exit.
        QCOMPARE( child.exitStatus(), QProcess::NormalExit );
        QCOMPARE( child.exitCode(), 0 );
        // The parent's part ends with the child's result; what follows runs only inside the
        // namespace.
        return;
    }

    // The new tmpfs is empty. This makes the same check after each attempt meaningful: a directory
    // found there would have come from the job.
    QVERIFY( !QFile::exists( QStringLiteral( "/var/log/installer" ) ) );
    // "/tmp/.." is another spelling of "/", so comparing the text with "/" would not be enough to
    // refuse it.
    for ( const QString& root : { QStringLiteral( "/" ), QStringLiteral( "/tmp/.." ) } )
    {
        m_queue.globalStorage()->insert( Selvane::GSKeys::rootMountPoint(), root );
        OEMViewStep step;
        QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "running system" ) ) );
        const Selvane::JobResult result = step.jobs().first()->exec();
        QVERIFY( !result );
        QCOMPARE( result.message(), QStringLiteral( "The target system is the running system." ) );
        QVERIFY( !QFile::exists( QStringLiteral( "/var/log/installer" ) ) );
    }
}

void
TestOEMid::screenshot()
{
    const QString shots = qEnvironmentVariable( "SELVANE_TEST_SCREENSHOT_DIR" );
    // Without a directory to write to, the test is skipped rather than failed.
    if ( shots.isEmpty() )
    {
        QSKIP( "Screenshots only when SELVANE_TEST_SCREENSHOT_DIR is set." );
    }
    OEMViewStep step;
    step.setConfigurationMap( { { QStringLiteral( "batch-identifier" ), QStringLiteral( "batch-@@DATE@@" ) } } );
    step.onActivate();
    step.widget()->resize( 700, 400 );
    step.widget()->show();
    // The page is grabbed only after the window system has shown it.
    QVERIFY( QTest::qWaitForWindowExposed( step.widget() ) );
    QVERIFY( step.widget()->grab().save( shots + QStringLiteral( "/oemid-page.png" ) ) );
}

// Supplies main() with the application object that the page's widgets need. The moc output below
// belongs to the Q_OBJECT class defined in this source file.
QTEST_MAIN( TestOEMid )

#include "tst_oemid.moc"
