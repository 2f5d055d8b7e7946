/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "settimezonejob.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "settings.h"
#include "testsupport/chrootfixture.h"
#include "testsupport/escapefixture.h"
#include "testsupport/jobfixture.h"
#include "utils/system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{
// Settings whose only point is the chroot switch.
std::unique_ptr< Selvane::Settings >
makeSettings( const QTemporaryDir& dir, bool doChroot )
{
    // The name is the same on each call, so a test that switches the chroot mode overwrites the
    // file that init() wrote.
    const QString path = dir.filePath( QStringLiteral( "settings.conf" ) );
    QFile f( path );
    if ( !f.open( QIODevice::WriteOnly | QIODevice::Truncate ) )
    {
        // Callers test the pointer before they use it, so an unwritable directory shows up as a
        // failed check and not as a crash.
        return nullptr;
    }
    // The key is the negation of the parameter: doChroot true writes "dontChroot: false", and
    // false writes "dontChroot: true".
    f.write( QByteArray( "branding: default\nsequence:\n  - exec: [ locale ]\ndontChroot: " )
             + ( doChroot ? "false\n" : "true\n" ) );
    // QFile buffers its writes, so the file is closed before its path goes to Settings.
    f.close();
    return std::make_unique< Selvane::Settings >( path, false );
}
}  // namespace

// Runs SetTimezoneJob in three settings: in a scratch target reached by chroot, on a "running
// system" made of fake programs, and with roots or paths it has to refuse. The target is built
// once and shared, while the job fixture and the settings are new for each test. Qt Test runs the
// slots in declaration order, and some tests expect that no fake timedatectl, rm or ln call has
// been recorded yet, so the tests that do call them must stay after those.
class tst_SetTimezoneJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    // Qt Test calls init() and cleanup() around each test function and again for each data row, so
    // rows do not share a job fixture.
    void init();
    void cleanup();
    void testTarget();
    void testMissingZone();
    void testLinkFails();
    void testTimezoneFileFails();
    void testRunningSystemTimedatectl();
    void testRunningSystemFallback();
    void testEscapes_data();
    void testEscapes();
    void testNoTargetRefused_data();
    void testNoTargetRefused();

private:
    // Files put in here outlive the test that wrote them. Each test therefore sets up the
    // etc/timezone and etc/localtime it relies on.
    std::unique_ptr< SelvaneTest::ChrootFixture > m_target;
    // Declared after m_target, which it is built from, so that it is destroyed first.
    std::unique_ptr< SelvaneTest::JobFixture > m_run;
    std::unique_ptr< Selvane::Settings > m_settings;
    // Holds settings.conf for makeSettings().
    QTemporaryDir m_dir;
};

void
tst_SetTimezoneJob::initTestCase()
{
    m_target = std::make_unique< SelvaneTest::ChrootFixture >();
    QVERIFY2( m_target->isValid(), qPrintable( m_target->errorString() ) );
    // testTarget() checks a real symbolic link afterwards, so the target needs an rm and ln that
    // work and not fakes.
    QVERIFY( m_target->addPrograms( { QStringLiteral( "rm" ), QStringLiteral( "ln" ) } ) );
    // The job refuses a zone whose path is absent from the target, so the one zone used in the
    // successful runs has to be there.
    QVERIFY( m_target->addFile( QStringLiteral( "/usr/share/zoneinfo/Europe/Berlin" ) ) );
    // Never the machine's own: every test sees this one first on PATH.
    QVERIFY( m_target->addFakeProgram( QStringLiteral( "timedatectl" ), 1 ) );
    QVERIFY( m_dir.isValid() );
}

void
tst_SetTimezoneJob::init()
{
    // A new fixture brings new global storage, so the root that testNoTargetRefused() overwrites
    // does not reach the next row or test.
    m_run = std::make_unique< SelvaneTest::JobFixture >( *m_target );
    QVERIFY( m_run->isValid() );
    // Chroot mode is the default here. The two running-system tests replace these settings with
    // their own.
    m_settings = makeSettings( m_dir, true );
    QVERIFY( m_settings && m_settings->doChroot() );
}

void
tst_SetTimezoneJob::cleanup()
{
    // Released in the reverse order of init(). Tests that already dropped m_run are no problem, as
    // resetting an empty unique_ptr does nothing.
    m_settings.reset();
    m_run.reset();
}

void
tst_SetTimezoneJob::testTarget()
{
    // Two lines, so that a job which replaced only the first one would leave "more" behind and
    // fail the comparison below.
    QVERIFY( m_target->writeFile( QStringLiteral( "etc/timezone" ), "Old/Zone\nmore\n" ) );
    // QFile::link() does not overwrite an existing name, so any earlier link goes first. The
    // result is ignored because there may be none.
    QFile::remove( m_target->path( QStringLiteral( "etc/localtime" ) ) );
    // The old link points at a zone this test never creates. The job must replace it even when
    // following it leads nowhere.
    QVERIFY( QFile::link( QStringLiteral( "/usr/share/zoneinfo/Old/Zone" ),
                          m_target->path( QStringLiteral( "etc/localtime" ) ) ) );

    SetTimezoneJob job( QStringLiteral( "Europe" ), QStringLiteral( "Berlin" ) );
    QCOMPARE( job.prettyName(), QStringLiteral( "Set timezone to Europe/Berlin" ) );
    const auto result = job.exec();
    // The result converts to bool, and its message and details are printed if the job fails.
    QVERIFY2( result, qPrintable( result.message() + QLatin1Char( ' ' ) + result.details() ) );

    const QFileInfo link( m_target->path( QStringLiteral( "etc/localtime" ) ) );
    QVERIFY( link.isSymLink() );
    // The link is read from outside the chroot, yet its target must be the path as seen from
    // inside, with no scratch directory in front of it.
    QCOMPARE( link.symLinkTarget(), QStringLiteral( "/usr/share/zoneinfo/Europe/Berlin" ) );
    QCOMPARE( SelvaneTest::readFile( m_target->path( QStringLiteral( "etc/timezone" ) ) ),
              QByteArray( "Europe/Berlin\n" ) );
    // With a separate target the host's timedatectl must not be asked, as it would change the
    // host's own zone.
    QVERIFY( m_target->fakeCalls( QStringLiteral( "timedatectl" ) ).isEmpty() );
}

void
tst_SetTimezoneJob::testMissingZone()
{
    // Known contents, so that the check after the failed run can tell an untouched file from a
    // rewritten one.
    QVERIFY( m_target->writeFile( QStringLiteral( "etc/timezone" ), "Europe/Berlin\n" ) );

    SetTimezoneJob job( QStringLiteral( "Asia" ), QStringLiteral( "Tokyo" ) );
    const auto result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "Cannot access selected timezone path." ) );
    // The path named is that of the region: with no Asia directory in the target, the job reports
    // "Asia" and does not get as far as "Tokyo".
    QCOMPARE( result.details(),
              QStringLiteral( "Bad path: " ) + m_target->path( QStringLiteral( "usr/share/zoneinfo/Asia" ) ) );
    // Nothing ran: the old files stay.
    QCOMPARE( SelvaneTest::readFile( m_target->path( QStringLiteral( "etc/timezone" ) ) ),
              QByteArray( "Europe/Berlin\n" ) );
    QVERIFY( m_target->fakeCalls( QStringLiteral( "timedatectl" ) ).isEmpty() );
}

void
tst_SetTimezoneJob::testLinkFails()
{
    // A target of its own, because ln has to fail here while the shared target keeps the working
    // one for the other tests.
    SelvaneTest::ChrootFixture target;
    QVERIFY2( target.isValid(), qPrintable( target.errorString() ) );
    QVERIFY( target.addProgram( QStringLiteral( "rm" ) ) );
    // The fake ln records its arguments and ends with status 1, which the job must report as a
    // failed link.
    QVERIFY( target.addFakeProgramInTarget( QStringLiteral( "ln" ), 1 ) );
    QVERIFY( target.writeFile( QStringLiteral( "usr/share/zoneinfo/Europe/Berlin" ), "TZif" ) );
    // The fixture from init() is dropped first, so that only one JobFixture exists at a time.
    m_run.reset();
    SelvaneTest::JobFixture run( target );

    SetTimezoneJob job( QStringLiteral( "Europe" ), QStringLiteral( "Berlin" ) );
    const auto result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "Cannot set timezone." ) );
    QCOMPARE( result.details(),
              QStringLiteral(
                  "Link creation failed, target: /usr/share/zoneinfo/Europe/Berlin; link name: /etc/localtime" ) );
    // Exactly one call is expected, with no retry. There is no -f among the arguments: clearing
    // the old link is the job of the separate rm call.
    QCOMPARE( target.fakeCallsInTarget( QStringLiteral( "ln" ) ),
              QList< QStringList >( { { QStringLiteral( "-s" ),
                                        QStringLiteral( "/usr/share/zoneinfo/Europe/Berlin" ),
                                        QStringLiteral( "/etc/localtime" ) } } ) );
    // The link comes before the text file, so a failed ln must end the job with etc/timezone still
    // unwritten.
    QVERIFY( !QFile::exists( target.path( QStringLiteral( "etc/timezone" ) ) ) );
}

void
tst_SetTimezoneJob::testTimezoneFileFails()
{
    // A directory where the file should be: it cannot be opened for writing.
    QFile::remove( m_target->path( QStringLiteral( "etc/timezone" ) ) );
    // mkpath() would fail on an existing regular file, hence the removal just before.
    QVERIFY( QDir().mkpath( m_target->path( QStringLiteral( "etc/timezone" ) ) ) );

    SetTimezoneJob job( QStringLiteral( "Europe" ), QStringLiteral( "Berlin" ) );
    const auto result = job.exec();
    // The directory is removed before the result is checked. A failing QVERIFY returns from the
    // function at once and would leave it in the shared target for later tests.
    QVERIFY( QDir().rmdir( m_target->path( QStringLiteral( "etc/timezone" ) ) ) );
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "Cannot set timezone," ) );
    QCOMPARE( result.details(), QStringLiteral( "Cannot open /etc/timezone for writing" ) );
    // The link was made before the write failed and it stays: the job does not roll back its first
    // step.
    QCOMPARE( QFileInfo( m_target->path( QStringLiteral( "etc/localtime" ) ) ).symLinkTarget(),
              QStringLiteral( "/usr/share/zoneinfo/Europe/Berlin" ) );
}

void
tst_SetTimezoneJob::testRunningSystemTimedatectl()
{
    // The running system, with a timedatectl that works: nothing else happens.
    m_run.reset();
    // Overwrites the chroot settings from init() for this test only.
    m_settings = makeSettings( m_dir, false );
    QVERIFY( m_settings && !m_settings->doChroot() );
    // With the JobFixture gone, the test provides the queue and the System object itself. The
    // false given to System matches the settings: commands run on the host.
    Selvane::JobQueue queue;
    SelvaneUtils::System system( false );
    // Status 0 takes the place of the failing timedatectl from initTestCase().
    QVERIFY( m_target->addFakeProgram( QStringLiteral( "timedatectl" ), 0 ) );
    // rm and ln are faked although they should not be called: a job that took the file route by
    // mistake would otherwise act on the host's /etc/localtime.
    QVERIFY( m_target->addFakeProgram( QStringLiteral( "rm" ), 0 ) );
    QVERIFY( m_target->addFakeProgram( QStringLiteral( "ln" ), 0 ) );
    for ( const QString& program : { QStringLiteral( "timedatectl" ), QStringLiteral( "rm" ), QStringLiteral( "ln" ) } )
    {
        // Checked before the job runs: if PATH gave a real program first, QCOMPARE would return
        // here and nothing on the host would be touched.
        QCOMPARE( QFileInfo( QStandardPaths::findExecutable( program ) ).absolutePath(), m_target->fakeBinDir() );
    }
    // The shared target may hold calls from earlier tests, so only the increase counts.
    const int before = m_target->fakeCalls( QStringLiteral( "timedatectl" ) ).size();

    SetTimezoneJob job( QStringLiteral( "Europe" ), QStringLiteral( "Berlin" ) );
    QVERIFY( job.exec() );
    const auto calls = m_target->fakeCalls( QStringLiteral( "timedatectl" ) );
    QCOMPARE( calls.size(), before + 1 );
    // Region and zone are joined by a slash into one argument.
    QCOMPARE( calls.last(), QStringList( { QStringLiteral( "set-timezone" ), QStringLiteral( "Europe/Berlin" ) } ) );
    QVERIFY( m_target->fakeCalls( QStringLiteral( "rm" ) ).isEmpty() );
    QVERIFY( m_target->fakeCalls( QStringLiteral( "ln" ) ).isEmpty() );
}

void
tst_SetTimezoneJob::testRunningSystemFallback()
{
    // timedatectl fails: the file method follows. rm and ln are fakes on the
    // host's PATH, and the "running system" is a scratch directory.
    m_run.reset();
    m_settings = makeSettings( m_dir, false );
    Selvane::JobQueue queue;
    SelvaneUtils::System system( false );
    QTemporaryDir root;
    QVERIFY( root.isValid() );
    QVERIFY( QDir().mkpath( root.filePath( QStringLiteral( "usr/share/zoneinfo/Europe" ) ) ) );
    QVERIFY( QDir().mkpath( root.filePath( QStringLiteral( "etc" ) ) ) );
    QFile zone( root.filePath( QStringLiteral( "usr/share/zoneinfo/Europe/Berlin" ) ) );
    QVERIFY( zone.open( QIODevice::WriteOnly ) );
    zone.close();
    // The job looks for the zone file and writes etc/timezone below this root, but gives rm and ln
    // the plain /etc/localtime path.
    queue.globalStorage()->insert( Selvane::GSKeys::rootMountPoint(), root.path() );

    QVERIFY( m_target->addFakeProgram( QStringLiteral( "timedatectl" ), 1 ) );
    QVERIFY( m_target->addFakeProgram( QStringLiteral( "rm" ), 0 ) );
    QVERIFY( m_target->addFakeProgram( QStringLiteral( "ln" ), 0 ) );
    // The job runs rm on the host here: it must be the fake.
    for ( const QString& program : { QStringLiteral( "timedatectl" ), QStringLiteral( "rm" ), QStringLiteral( "ln" ) } )
    {
        QCOMPARE( QFileInfo( QStandardPaths::findExecutable( program ) ).absolutePath(), m_target->fakeBinDir() );
    }
    // Taken before the run so that mid() can cut off older calls: with 2 recorded before, mid( 2 )
    // leaves just those of this job.
    const int rmBefore = m_target->fakeCalls( QStringLiteral( "rm" ) ).size();
    const int lnBefore = m_target->fakeCalls( QStringLiteral( "ln" ) ).size();

    SetTimezoneJob job( QStringLiteral( "Europe" ), QStringLiteral( "Berlin" ) );
    QVERIFY( job.exec() );
    // This is the host's real path, which is why the test insists on fakes first.
    QCOMPARE( m_target->fakeCalls( QStringLiteral( "rm" ) ).mid( rmBefore ),
              QList< QStringList >( { { QStringLiteral( "-f" ), QStringLiteral( "/etc/localtime" ) } } ) );
    QCOMPARE( m_target->fakeCalls( QStringLiteral( "ln" ) ).mid( lnBefore ),
              QList< QStringList >( { { QStringLiteral( "-s" ),
                                        QStringLiteral( "/usr/share/zoneinfo/Europe/Berlin" ),
                                        QStringLiteral( "/etc/localtime" ) } } ) );
    // The fakes create no link, so this file is the only visible trace the job leaves in the
    // scratch root.
    QCOMPARE( SelvaneTest::readFile( root.filePath( QStringLiteral( "etc/timezone" ) ) ),
              QByteArray( "Europe/Berlin\n" ) );
}

void
tst_SetTimezoneJob::testEscapes_data()
{
    // One path that the job writes and one that it only looks up, so both directions are tried.
    SelvaneTest::addEscapeRows(
        { QStringLiteral( "etc/timezone" ), QStringLiteral( "usr/share/zoneinfo/Europe/Berlin" ) } );
}

void
tst_SetTimezoneJob::testEscapes()
{
    QFETCH( SelvaneTest::Escape, escape );
    QFETCH( QString, pathInTarget );
    // Written before EscapeFixture changes the tree, so that the zone-file rows have known
    // contents to compare with.
    QVERIFY( m_target->writeFile( QStringLiteral( "etc/timezone" ), "Old/Zone\n" ) );
    // Lives until the end of the function, so the altered path is in place while the job runs and
    // while the results are read.
    SelvaneTest::EscapeFixture escaping( escape, m_target->root(), pathInTarget );
    QVERIFY2( escaping.isValid(), qPrintable( escaping.errorString() ) );

    SetTimezoneJob job( QStringLiteral( "Europe" ), QStringLiteral( "Berlin" ) );
    const auto result = job.exec();
    // Checked ahead of the result, so that a change outside the target is reported even if the job
    // also returned the wrong status.
    QVERIFY2( escaping.outsideChanges().isEmpty(), qPrintable( escaping.outsideChanges() ) );
    QVERIFY( !result );
    // The other rows alter etc/timezone itself, so for them only the failure and the unchanged
    // outside are required.
    if ( pathInTarget.contains( QStringLiteral( "zoneinfo" ) ) )
    {
        // The host's zone file is none of the target's: nothing ran.
        QCOMPARE( result.message(), QStringLiteral( "Cannot access selected timezone path." ) );
        QCOMPARE( SelvaneTest::readFile( m_target->path( QStringLiteral( "etc/timezone" ) ) ),
                  QByteArray( "Old/Zone\n" ) );
    }
}

void
tst_SetTimezoneJob::testNoTargetRefused_data()
{
    QTest::addColumn< QString >( "root" );
    QTest::addColumn< QString >( "message" );
    QTest::newRow( "/" ) << "/"
                         << "The target system is the running system.";
    // "/tmp/.." resolves to "/", so the job has to compare the resolved directory and not the text
    // of the path.
    QTest::newRow( "/ by another name" ) << "/tmp/.."
                                         << "The target system is the running system.";
    // No root at all is a different case from a wrong one and has its own message.
    QTest::newRow( "empty" ) << QString() << "Internal Error";
}

void
tst_SetTimezoneJob::testNoTargetRefused()
{
    QFETCH( QString, root );
    QFETCH( QString, message );
    // Replaces the root that the fixture had set. It lasts for this row only, as init() builds a
    // new fixture for the next.
    m_run->globalStorage()->insert( Selvane::GSKeys::rootMountPoint(), root );
    // A zone that no system has: should the root pass, the job stops before any command.
    SetTimezoneJob job( QStringLiteral( "Selvane" ), QStringLiteral( "Nowhere" ) );
    // Must be announced before exec(). Besides hiding the message, Qt Test fails the row if no
    // critical message matching the pattern arrives.
    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "rootMountPoint" ) ) );
    const auto result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), message );
}

// The job needs no window, so the test runs on a QCoreApplication and works without a display.
QTEST_GUILESS_MAIN( tst_SetTimezoneJob )

#include "tst_settimezonejob.moc"
