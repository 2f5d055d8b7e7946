/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "cppjob.h"

#include "failjob.h"
#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "goodjob.h"
#include "jobqueue.h"
#include "processjob.h"
#include "testsupport/chrootfixture.h"
#include "testsupport/jobfixture.h"
#include "utils/system.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{

// Keeps the map handed to setConfigurationMap() where testCppJob() can read it back. exec() does
// no work and succeeds, so storing the map is the only effect an instance has.
class ConfiguredJob : public Selvane::CppJob
{
public:
    QString prettyName() const override { return QStringLiteral( "configured" ); }
    Selvane::JobResult exec() override { return Selvane::JobResult::ok(); }
    void setConfigurationMap( const QVariantMap& map ) override { m_map = map; }
    QVariantMap m_map;
};
}  // namespace

// Runs commands on the host or in a target tree and judges them by what they leave behind: "hello"
// in the target root, or "out" in the module directory. The target tree is set up once, but init()
// deletes both files before each test function and data row, so evidence found afterwards comes
// from the current run. The queue is new each time too.
class tst_ProcessJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void testExec_data();
    void testExec();
    void testTexts_data();
    void testTexts();
    void testInQueue();
    void testCppJob();
    void testExampleJobs();

private:
    // Built once in initTestCase() and shared by all tests. The script placed in it stays; the
    // "hello" file that script writes is what init() clears.
    std::unique_ptr< SelvaneTest::ChrootFixture > m_target;
    // Lives from init() to cleanup(), which Qt Test calls around each data row and not just around
    // each function.
    std::unique_ptr< Selvane::JobQueue > m_queue;
    // Working directory for the rows that say "@". The relative name "out" in the host commands
    // resolves to a file in here.
    QTemporaryDir m_moduleDir;
};

void
tst_ProcessJob::initTestCase()
{
    m_target = std::make_unique< SelvaneTest::ChrootFixture >();
    QVERIFY2( m_target->isValid(), qPrintable( m_target->errorString() ) );
    // A program that exists only in the target and proves where it ran.
    QVERIFY(
        m_target->writeFile( QStringLiteral( "usr/bin/selvane-hello" ), "#!/bin/sh\necho hello > /hello\n", true ) );
    QVERIFY( m_moduleDir.isValid() );
}

void
tst_ProcessJob::init()
{
    // A new queue brings new global storage. That matters because the row without chroot ends up
    // with "/" as root mount point, which must not reach the next row.
    m_queue = std::make_unique< Selvane::JobQueue >();
    m_queue->globalStorage()->insert( Selvane::GSKeys::rootMountPoint(), m_target->root() );
    // The result is ignored on purpose of the first run: QFile::remove() returns false when there
    // is no such file, which is a normal state here.
    QFile::remove( m_target->path( QStringLiteral( "hello" ) ) );
    QFile::remove( m_moduleDir.filePath( QStringLiteral( "out" ) ) );
}

void
tst_ProcessJob::cleanup()
{
    // Without this reset, std::make_unique in the next init() would construct the new queue while
    // the old one was still alive.
    m_queue.reset();
}

void
tst_ProcessJob::testExec_data()
{
    QTest::addColumn< bool >( "systemChroot" );
    QTest::addColumn< QString >( "command" );
    QTest::addColumn< QString >( "workingPath" );  // "@" is the module directory
    QTest::addColumn< bool >( "inTarget" );
    QTest::addColumn< int >( "timeout" );
    QTest::addColumn< QString >( "message" );  // empty: success

    // Passes only if a shell reads the line, since the redirection is shell syntax, and if the
    // working path is honoured, since "out" is relative.
    QTest::newRow( "host: shell line" ) << true << "echo a b > out"
                                        << "@" << false << 10 << "";
    // Zero means no limit. The file is written after 1.2 seconds, so a limit of zero or one second
    // taken literally would stop the command before "out" exists.
    QTest::newRow( "host: no time limit" ) << true << "sleep 1.2; echo late > out"
                                           << "@" << false << 0 << "";
    QTest::newRow( "host: exit code" ) << true << "exit 3"
                                       << "@" << false << 10 << "External command finished with errors.";
    // The command alone would succeed, so the expected message can only come from the missing
    // working directory.
    QTest::newRow( "host: bad working path" )
        << true << "echo x > out"
        << "/nonexistent/module" << false << 10 << "Internal error when starting command.";
    // Five seconds of sleep against a limit of one second: the job has to give up long before the
    // command would end by itself.
    QTest::newRow( "host: timeout" ) << true << "sleep 5"
                                     << "@" << false << 1 << "External command failed to finish.";
    QTest::newRow( "target: program" ) << true << "selvane-hello"
                                       << "@" << true << 10 << "";
    // For the target, the text is not split at blanks: the whole of "selvane-hello now" is looked
    // up as one program name and is not found, although "selvane-hello" works in the row above.
    QTest::newRow( "target: line is one name" ) << true << "selvane-hello now"
                                                << "@" << true << 10 << "External command finished with errors.";
    // The job asks for the target, but the System made without chroot sends the command to the
    // host, where the script is not installed.
    QTest::newRow( "target without chroot: host" ) << false << "selvane-hello"
                                                   << "@" << true << 10 << "External command finished with errors.";
}

void
tst_ProcessJob::testExec()
{
    QFETCH( bool, systemChroot );
    QFETCH( QString, command );
    QFETCH( QString, workingPath );
    QFETCH( bool, inTarget );
    QFETCH( int, timeout );
    QFETCH( QString, message );

    // Has to exist before the job runs. Constructing it without chroot also changes global
    // storage: init() stored the target's root, and the check below expects "/" in its place.
    SelvaneUtils::System system( systemChroot );
    if ( !systemChroot )
    {
        // Without chroot the runner names the running system as the target.
        QCOMPARE( m_queue->globalStorage()->value( Selvane::GSKeys::rootMountPoint() ).toString(),
                  QStringLiteral( "/" ) );
    }
    if ( workingPath == QStringLiteral( "@" ) )
    {
        workingPath = m_moduleDir.path();
    }
    Selvane::ProcessJob job( command, workingPath, inTarget, timeout );
    const auto r = job.exec();
    QCOMPARE( r.message(), message );
    // Success and an empty message must go together, so a failure without any text would be caught
    // here as well.
    QCOMPARE( bool( r ), message.isEmpty() );
    if ( !message.isEmpty() )
    {
        // "selvane-hello now" would leave this file if the line were split into a program and an
        // argument, so its absence is part of the proof.
        QVERIFY( !QFile::exists( m_target->path( QStringLiteral( "hello" ) ) ) );
        return;
    }
    if ( inTarget )
    {
        // The script writes to the absolute path /hello. That turns up below the target's root
        // only if the root was really changed for the command.
        QCOMPARE( SelvaneTest::readFile( m_target->path( QStringLiteral( "hello" ) ) ), QByteArray( "hello\n" ) );
    }
    else
    {
        // Checks for some content only, because the host rows write different texts, such as "a b"
        // and "late".
        QVERIFY( !SelvaneTest::readFile( m_moduleDir.filePath( QStringLiteral( "out" ) ) ).isEmpty() );
    }
}

void
tst_ProcessJob::testTexts_data()
{
    QTest::addColumn< bool >( "inTarget" );
    QTest::addColumn< QString >( "name" );
    QTest::addColumn< QString >( "status" );

    // The texts are compared exactly, blanks included.
    QTest::newRow( "host" ) << false << " Run command 'ls /'."
                            << "Running command ls /  .";
    QTest::newRow( "target" ) << true << "Run command 'ls /' in target system."
                              << "Running command ls / in chroot.";
}

void
tst_ProcessJob::testTexts()
{
    QFETCH( bool, inTarget );
    QFETCH( QString, name );
    QFETCH( QString, status );

    // The job is only asked for its texts and never executed, so it needs neither a working path
    // nor a System.
    Selvane::ProcessJob job( QStringLiteral( "ls /" ), QString(), inTarget, 30 );
    QCOMPARE( job.prettyName(), name );
    QCOMPARE( job.prettyStatusMessage(), status );
}

void
tst_ProcessJob::testInQueue()
{
    SelvaneUtils::System system( true );
    // Both spies are attached before start(), so no signal can be missed.
    QSignalSpy finished( m_queue.get(), &Selvane::JobQueue::finished );
    QSignalSpy failed( m_queue.get(), &Selvane::JobQueue::failed );
    m_queue->enqueue(
        Selvane::job_ptr( new Selvane::ProcessJob( QStringLiteral( "selvane-hello" ), QString(), true, 10 ) ) );
    m_queue->start();
    // Runs the event loop while waiting, for up to ten seconds, so that signals coming from the
    // queue's worker thread can be delivered.
    QTRY_COMPARE_WITH_TIMEOUT( finished.count(), 1, 10000 );
    // finished does not imply success, as it is emitted for failing jobs too; the count of failed
    // has to be checked separately.
    QCOMPARE( failed.count(), 0 );
    QCOMPARE( SelvaneTest::readFile( m_target->path( QStringLiteral( "hello" ) ) ), QByteArray( "hello\n" ) );
}

void
tst_ProcessJob::testCppJob()
{
    ConfiguredJob configured;
    // The calls go through the base class pointer, so the map reaches m_map only by virtual
    // dispatch.
    Selvane::CppJob* job = &configured;
    QVERIFY( job->moduleInstanceKey().isEmpty() );
    job->setModuleInstanceKey( QStringLiteral( "shellprocess@before" ) );
    job->setConfigurationMap( { { QStringLiteral( "dontChroot" ), true } } );
    QCOMPARE( job->moduleInstanceKey(), QStringLiteral( "shellprocess@before" ) );
    QCOMPARE( configured.m_map.value( QStringLiteral( "dontChroot" ) ), QVariant( true ) );
}

void
tst_ProcessJob::testExampleJobs()
{
    Selvane::GoodJob good( QStringLiteral( "x" ) );
    QCOMPARE( good.prettyName(), QStringLiteral( "Example job (x)" ) );
    QVERIFY( bool( good.exec() ) );

    // The constructor's text appears in the message, while the details are a fixed sentence.
    Selvane::FailJob bad( QStringLiteral( "x" ) );
    const auto r = bad.exec();
    QVERIFY( !r );
    QCOMPARE( r.message(), QStringLiteral( "Job failed (x)" ) );
    QCOMPARE( r.details(), QStringLiteral( "Programmed job failure was explicitly requested." ) );
}

// Provides a QCoreApplication without a GUI; testInQueue() needs its event loop.
QTEST_GUILESS_MAIN( tst_ProcessJob )

#include "tst_processjob.moc"
