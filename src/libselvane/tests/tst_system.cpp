/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "globalstorage.h"
#include "globalstoragekeys.h"

#include "jobqueue.h"
#include "settings.h"
#include "testsupport/chrootfixture.h"
#include "testsupport/jobfixture.h"
#include "utils/logger.h"
#include "utils/system.h"
#include "utils/umask.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <signal.h>
#include <sys/stat.h>

using SelvaneUtils::ProcessResult;
using SelvaneUtils::RunLocation;
using SelvaneUtils::System;

namespace
{

/// Whether @p pid names a live process (a zombie waiting for its reaper is dead).
bool
isRunning( qint64 pid )
{
    // Signal 0 delivers nothing and only checks whether the process can be signalled.
    if ( ::kill( pid_t( pid ), 0 ) != 0 )
    {
        return false;
    }
    const QByteArray stat = SelvaneTest::readFile( QStringLiteral( "/proc/%1/stat" ).arg( pid ) );
    // The line has the form "123 (sh) Z 1 ...". The program name may itself contain spaces and
    // parentheses, so the last ")" is the one that ends it.
    const int close = stat.lastIndexOf( ')' );
    // The state letter follows the parenthesis and one space: in "123 (sh) Z" the ")" is at 7 and
    // the "Z" at 9. Without a ")" the state is unknown and the process counts as running.
    return close < 0 || stat.mid( close + 2, 1 ) != "Z";
}
}  // namespace

// Runs real programs on the host and in a small target tree, then checks exit codes, output, paths
// and the log. The target and the log file are set up once and shared, so files made by one test
// remain for later ones. The job queue is new for each run of a test. Tests that look at their own
// log lines remember the file's size first and read from there.
class tst_System : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void testBogusInstance();
    void testRootMountPointWithoutChroot();
    void testRun_data();
    void testRun();
    void testBadParameters_data();
    void testBadParameters();
    void testStringForm();
    void testTimeoutEndsProcessGroup();
    void testNoTimeLimit();
    void testPasswordsMasked();
    void testLogLines_data();
    void testLogLines();
    void testTargetPath_data();
    void testTargetPath();
    void testCreateTargetFile();
    void testMount();
    void testQueries();
    void testUMask();

private:
    // Holds the log file, so it has to outlive the tests that read it.
    QTemporaryDir m_cache;
    // Shared by all tests and rows. Whatever a test leaves in the tree must be removed or
    // tolerated by the next one.
    std::unique_ptr< SelvaneTest::ChrootFixture > m_target;
    std::unique_ptr< Selvane::JobQueue > m_queue;
};

void
tst_System::initTestCase()
{
    QVERIFY( m_cache.isValid() );
    // Has to be set before the log file is opened, so that the log goes to the temporary directory
    // and not to the user's cache.
    qputenv( "XDG_CACHE_HOME", QFile::encodeName( m_cache.path() ) );
    Logger::setupLogfile();
    QVERIFY( !Logger::logFile().isEmpty() );

    m_target = std::make_unique< SelvaneTest::ChrootFixture >();
    QVERIFY2( m_target->isValid(), qPrintable( m_target->errorString() ) );
    QVERIFY2( m_target->addProgram( QStringLiteral( "ls" ) ), qPrintable( m_target->errorString() ) );
    // A marker that exists in the target but not on the host. The run tests use it to tell where a
    // program ran, and testBadParameters uses it as a path that is not a directory.
    QVERIFY( m_target->writeFile( QStringLiteral( "only-in-target" ), "yes\n" ) );
}

void
tst_System::cleanupTestCase()
{
    m_target.reset();
}

// Qt Test calls this before every test function and every data row. A row may therefore remove or
// overwrite the root mount point without affecting the next one.
void
tst_System::init()
{
    m_queue = std::make_unique< Selvane::JobQueue >();
    m_queue->globalStorage()->insert( Selvane::GSKeys::rootMountPoint(), m_target->root() );
}

void
tst_System::cleanup()
{
    // The old queue is gone before init creates the next, so two queues never exist at the same
    // time.
    m_queue.reset();
}

void
tst_System::testBogusInstance()
{
    // The log is shared by all tests. Its size now is the offset from which this test's own lines
    // are read.
    const int logStart = SelvaneTest::readFile( Logger::logFile() ).size();
    System* first = System::instance();
    QVERIFY( first );
    QVERIFY( first->doChroot() );
    QCOMPARE( System::instance(), first );
    const QByteArray log = SelvaneTest::readFile( Logger::logFile() ).mid( logStart );
    // instance() was called twice, but the message appears once: the second call found the object
    // that the first had made.
    QCOMPARE( log.count( "ERROR: No Selvane system-object has been created." ), 1 );
    QCOMPARE( log.count( "using a bogus instance instead." ), 1 );
    // The fallback object belongs to nobody else, so the test has to delete it.
    delete first;

    // A destroyed runner is not handed out again.
    System* next = System::instance();
    // Only non-null is checked. The allocator may reuse the freed address, so a comparison with
    // `first` would prove nothing.
    QVERIFY( next != nullptr );
    delete next;
}

void
tst_System::testRootMountPointWithoutChroot()
{
    auto* gs = m_queue->globalStorage();
    // init has set the key; without it, the effect of each constructor becomes visible.
    gs->remove( Selvane::GSKeys::rootMountPoint() );
    {
        // The block ends this object's life before the next System is created, so that `host` can
        // become the current instance.
        System chrooting( true );
        QVERIFY( !gs->contains( Selvane::GSKeys::rootMountPoint() ) );
    }
    System host( false );
    // Without chroot the target is the running system itself, so the constructor fills in "/".
    QCOMPARE( gs->value( Selvane::GSKeys::rootMountPoint() ).toString(), QStringLiteral( "/" ) );
    QCOMPARE( System::instance(), &host );
}

void
tst_System::testRun_data()
{
    // The location travels as an int and is cast back to RunLocation in testRun.
    QTest::addColumn< int >( "location" );
    QTest::addColumn< QString >( "script" );
    QTest::addColumn< QString >( "input" );
    QTest::addColumn< int >( "code" );
    QTest::addColumn< QString >( "output" );

    // The shared cases run once on the host and once in the target, as both must treat input,
    // output and exit codes alike.
    for ( int location : { int( RunLocation::Host ), int( RunLocation::Target ) } )
    {
        const char* where = location == int( RunLocation::Host ) ? "host" : "target";
        QTest::addRow( "%s: success", where ) << location << "exit 0"
                                              << "" << 0 << "";
        // Standard output and standard error arrive as one text, "  out\nerr  ". Only its two ends
        // are trimmed, so the newline in the middle stays.
        QTest::addRow( "%s: merged and trimmed", where ) << location << "printf '  out\\n'; printf 'err  ' >&2; exit 3"
                                                         << "" << 3 << "out\nerr";
        QTest::addRow( "%s: UTF-8 input", where )
            << location << "read line; echo \"got $line\"" << QString::fromUtf8( "Zoë 東京\n" ) << 0
            << QString::fromUtf8( "got Zoë 東京" );
        // With no input, `read` must meet the end of its input at once and return 1. If the input
        // stayed open, it would wait until the time limit.
        QTest::addRow( "%s: empty input is closed", where ) << location << "read line; echo \"done $?\""
                                                            << "" << 0 << "done 1";
    }
    // The second half shows that the target has no /proc of its own, so the program cannot see the
    // host's either.
    QTest::newRow( "target only sees the target" )
        << int( RunLocation::Target ) << "test -e /only-in-target && test ! -e /proc/self"
        << "" << 0 << "";
    QTest::newRow( "host does not see the target" ) << int( RunLocation::Host ) << "test -e /only-in-target"
                                                    << "" << 1 << "";
}

void
tst_System::testRun()
{
    QFETCH( int, location );
    QFETCH( QString, script );
    QFETCH( QString, input );
    QFETCH( int, code );
    QFETCH( QString, output );

    const auto r = System::runCommand( RunLocation( location ),
                                       { QStringLiteral( "/bin/sh" ), QStringLiteral( "-c" ), script },
                                       QString(),
                                       input,
                                       10 );
    QCOMPARE( r.getExitCode(), code );
    QCOMPARE( r.getOutput(), output );
}

// Each row is a call that must be refused before anything is started. An empty root keeps the one
// set by init.
void
tst_System::testBadParameters_data()
{
    QTest::addColumn< int >( "location" );
    QTest::addColumn< QStringList >( "args" );
    QTest::addColumn< QString >( "root" );  // "-" removes the key
    QTest::addColumn< QString >( "workingPath" );

    // Leaves a file behind if it runs, so that a target row can show that it never started.
    const QStringList script { QStringLiteral( "/bin/sh" ),
                               QStringLiteral( "-c" ),
                               QStringLiteral( "echo ran > /tmp/ran" ) };
    const int target = int( RunLocation::Target );
    const int host = int( RunLocation::Host );
    QTest::newRow( "no rootMountPoint" ) << target << script << "-"
                                         << "";
    QTest::newRow( "root does not exist" ) << target << script << "/nonexistent/selvane-root"
                                           << "";
    QTest::newRow( "relative root" ) << target << script << "relative-root"
                                     << "";
    QTest::newRow( "bad working directory" ) << host << script << ""
                                             << "/nonexistent/selvane-dir";
    QTest::newRow( "working path is a file" ) << target << script << ""
                                              << "/only-in-target";
    QTest::newRow( "empty argument list" ) << host << QStringList() << ""
                                           << "";
    // `env` reads a leading word with "=" as a variable assignment and would run the next word,
    // /bin/sh, as the program.
    QTest::newRow( "assignment for env" )
        << host << QStringList { QStringLiteral( "FOO=1" ), QStringLiteral( "/bin/sh" ) } << QStringLiteral( "" ) << "";
    // `env -S` splits its argument into a command line, so this would run a shell instead of a
    // program of that name.
    QTest::newRow( "option for env" ) << host
                                      << QStringList { QStringLiteral( "-S" ), QStringLiteral( "/bin/sh -c true" ) }
                                      << QStringLiteral( "" ) << "";
    // `chroot` would take this as its own option and run the shell as another user.
    QTest::newRow( "option for chroot" ) << target
                                         << QStringList { QStringLiteral( "--userspec=nobody" ),
                                                          QStringLiteral( "/bin/sh" ) }
                                         << QStringLiteral( "" ) << "";
}

void
tst_System::testBadParameters()
{
    QFETCH( int, location );
    QFETCH( QStringList, args );
    QFETCH( QString, root );
    QFETCH( QString, workingPath );

    auto* gs = m_queue->globalStorage();
    if ( root == QStringLiteral( "-" ) )
    {
        gs->remove( Selvane::GSKeys::rootMountPoint() );
    }
    else if ( !root.isEmpty() )
    {
        gs->insert( Selvane::GSKeys::rootMountPoint(), root );
    }
    // The fixture's directory is known only at run time, so the table holds a short form, which is
    // replaced here by the full path as seen from the host.
    if ( workingPath.startsWith( QStringLiteral( "/only" ) ) )
    {
        workingPath = m_target->path( workingPath );
    }

    // A relative root that does exist, seen from the working directory.
    const QString savedCwd = QDir::currentPath();
    QVERIFY( QDir( m_target->root() ).mkpath( QStringLiteral( "relative-root" ) ) );
    // Makes "relative-root" a directory that can be found. That row is then refused because the
    // path is relative and not because it is missing.
    QDir::setCurrent( m_target->root() );

    // The target is shared between rows, so a file from an earlier run would look like a program
    // started by this one.
    QFile::remove( m_target->path( QStringLiteral( "tmp/ran" ) ) );
    const auto r = System::runCommand( RunLocation( location ), args, workingPath, QString(), 5 );
    // Restored before the checks, since a failing QCOMPARE returns from the function at once.
    QDir::setCurrent( savedCwd );
    QCOMPARE( r.getExitCode(), int( ProcessResult::Code::BadParameters ) );
    QVERIFY( r.getOutput().isEmpty() );
    QVERIFY( !QFile::exists( m_target->path( QStringLiteral( "tmp/ran" ) ) ) );
}

void
tst_System::testStringForm()
{
    System system( false );
    QCOMPARE( system.targetEnvCall( QStringLiteral( "true" ) ), 0 );
    QCOMPARE( system.targetEnvCall( QStringLiteral( "true" ) ), 0 );
    // One program name: never split into words, never given to a shell.
    QCOMPARE( system.targetEnvCall( QStringLiteral( "true false" ) ), 127 );
    // 127 is the usual code for a command that was not found. A shell would have run `true` and
    // then `false` and returned 1, and splitting "true false" into words would have returned 0.
    QCOMPARE( system.targetEnvCall( QStringLiteral( "true;false" ) ), 127 );
}

// When the time limit is reached, the children of the started program have to end too, not just
// the program itself.
void
tst_System::testTimeoutEndsProcessGroup()
{
    QTemporaryDir dir;
    const QString pidFile = dir.filePath( QStringLiteral( "pid" ) );
    QElapsedTimer timer;
    timer.start();
    // The shell starts `sleep` in the background, writes its process id to the file and waits.
    // Ending only the shell would leave `sleep` running for 30 seconds.
    const auto r = System::runCommand( RunLocation::Host,
                                       { QStringLiteral( "/bin/sh" ),
                                         QStringLiteral( "-c" ),
                                         QStringLiteral( "sleep 30 & echo $! > %1; wait" ).arg( pidFile ) },
                                       QString(),
                                       QString(),
                                       1 );
    QCOMPARE( r.getExitCode(), int( ProcessResult::Code::TimedOut ) );
    QVERIFY( r.getOutput().isEmpty() );
    // The limit is one second, which leaves 800 ms for ending the group. Waiting for `sleep` to
    // finish or to close its output would take far longer.
    QVERIFY2( timer.elapsed() < 1800, qPrintable( QString::number( timer.elapsed() ) ) );

    bool ok = false;
    const qint64 pid = SelvaneTest::readFile( pidFile ).trimmed().toLongLong( &ok );
    QVERIFY( ok && pid > 0 );
    // The killed `sleep` has lost its parent and is reaped by another process, which can take a
    // moment. The check is therefore repeated for up to two seconds.
    QTRY_VERIFY_WITH_TIMEOUT( !isRunning( pid ), 2000 );
}

void
tst_System::testNoTimeLimit()
{
    // Leaving out the last argument means no limit. The script outlasts the one second used in the
    // timeout test, and "late" proves that it ran to its end.
    const auto r = System::runCommand(
        RunLocation::Host,
        { QStringLiteral( "/bin/sh" ), QStringLiteral( "-c" ), QStringLiteral( "sleep 1.2; echo late" ) } );
    QCOMPARE( r.getExitCode(), 0 );
    QCOMPARE( r.getOutput(), QStringLiteral( "late" ) );
}

void
tst_System::testPasswordsMasked()
{
    // The fake gets the real arguments; only the log is masked.
    QVERIFY( m_target->addFakeProgram( QStringLiteral( "usermod" ), 1 ) );
    // Three forms have to be recognised: a hash that is an argument by itself, a hash inside a
    // longer script text, and plain text that only the option before it marks as a password.
    const QString sha = QStringLiteral( "$6$saltsalt$SHAhashSHAhashSHAhash" );
    const QString yescrypt = QStringLiteral( "$y$j9T$YESsalt$YEShashYEShash" );
    const QString plain = QStringLiteral( "PlainSecret42" );

    auto r = System::runCommand(
        RunLocation::Host, { QStringLiteral( "usermod" ), QStringLiteral( "-p" ), sha, QStringLiteral( "alice" ) } );
    QCOMPARE( r.getExitCode(), 1 );
    // The single quotes keep the shell from expanding the "$" parts of the hash. The exit code is
    // 2 from the script's own `exit`, although the inner usermod returns 1.
    r = System::runCommand( RunLocation::Host,
                            { QStringLiteral( "/bin/sh" ),
                              QStringLiteral( "-c" ),
                              QStringLiteral( "usermod -p '%1' bob; exit 2" ).arg( yescrypt ) } );
    QCOMPARE( r.getExitCode(), 2 );
    r = System::runCommand(
        RunLocation::Host,
        { QStringLiteral( "usermod" ), QStringLiteral( "--password" ), plain, QStringLiteral( "carol" ) } );
    QCOMPARE( r.getExitCode(), 1 );

    const auto calls = m_target->fakeCalls( QStringLiteral( "usermod" ) );
    QCOMPARE( calls.count(), 3 );
    QCOMPARE( calls.at( 0 ), QStringList( { QStringLiteral( "-p" ), sha, QStringLiteral( "alice" ) } ) );
    QCOMPARE( calls.at( 1 ), QStringList( { QStringLiteral( "-p" ), yescrypt, QStringLiteral( "bob" ) } ) );

    const QString log = QString::fromUtf8( SelvaneTest::readFile( Logger::logFile() ) );
    // These two checks show that the commands were logged at all. Without them, the checks for
    // missing secrets would also pass on an empty log.
    QVERIFY( log.contains( QStringLiteral( "Running" ) ) );
    QVERIFY( log.contains( QStringLiteral( "Target cmd:" ) ) );
    // A "$6$" argument has its own marker; the hash inside a text and the plain password the general one.
    QVERIFY2( log.contains( QStringLiteral( "usermod, -p, <password>, alice" ) ), qPrintable( log ) );
    QVERIFY2( log.contains( QStringLiteral( "usermod -p <masked> bob" ) ), qPrintable( log ) );
    QVERIFY2( log.contains( QStringLiteral( "usermod, --password, <masked>, carol" ) ), qPrintable( log ) );
    // The whole log is searched, not only the new part. The hash bodies repeat a recognisable
    // word, so a partly masked hash is noticed too.
    QVERIFY2( !log.contains( QStringLiteral( "SHAhash" ) ), qPrintable( log ) );
    QVERIFY2( !log.contains( QStringLiteral( "YEShash" ) ), qPrintable( log ) );
    QVERIFY2( !log.contains( plain ), qPrintable( log ) );
    QVERIFY( log.contains( QStringLiteral( "alice" ) ) );
}

void
tst_System::testLogLines_data()
{
    QTest::addColumn< bool >( "haveSettings" );
    QTest::addColumn< bool >( "debug" );
    QTest::addColumn< int >( "exitCode" );
    // A failure, debug settings or the absence of settings each turn the details on. Only a
    // success with ordinary settings stays short.
    QTest::addColumn< bool >( "details" );  // "Target cmd:" and "Target output:" are logged

    QTest::newRow( "success, settings" ) << true << false << 0 << false;
    QTest::newRow( "success, debug settings" ) << true << true << 0 << true;
    QTest::newRow( "success, no settings" ) << false << false << 0 << true;
    QTest::newRow( "failure, settings" ) << true << false << 4 << true;
}

void
tst_System::testLogLines()
{
    QFETCH( bool, haveSettings );
    QFETCH( bool, debug );
    QFETCH( int, exitCode );
    QFETCH( bool, details );

    // Declared outside the block because Settings must still exist while the commands run. The
    // temporary directory ends with the block, so the file is needed only during construction.
    std::unique_ptr< Selvane::Settings > settings;
    if ( haveSettings )
    {
        QTemporaryDir dir;
        QFile conf( dir.filePath( QStringLiteral( "settings.conf" ) ) );
        QVERIFY( conf.open( QIODevice::WriteOnly ) );
        conf.write( "sequence:\n  - show:\n    - welcome\n" );
        conf.close();
        settings = std::make_unique< Selvane::Settings >( conf.fileName(), debug );
    }
    // Also makes sure that no Settings object is left over from an earlier row or test, as that
    // would change what is logged.
    QCOMPARE( Selvane::Settings::instance() != nullptr, haveSettings );

    const int logStart = SelvaneTest::readFile( Logger::logFile() ).size();
    const QString script = QStringLiteral( "echo marker-output; exit %1" ).arg( exitCode );
    const auto r = System::runCommand( RunLocation::Host,
                                       { QStringLiteral( "/bin/sh" ), QStringLiteral( "-c" ), script } );
    QCOMPARE( r.getExitCode(), exitCode );

    const QByteArray log = SelvaneTest::readFile( Logger::logFile() ).mid( logStart );
    // The exit code is logged in every row, with or without details.
    QVERIFY( log.contains( "Finished. Exit code: " + QByteArray::number( exitCode ) ) );
    QCOMPARE( log.contains( "Target cmd:" ), details );
    QCOMPARE( log.contains( "Target output:\nmarker-output" ), details );

    // A long failed output: only its end here, as the job's failure carries it whole.
    if ( exitCode != 0 )
    {
        const int longStart = SelvaneTest::readFile( Logger::logFile() ).size();
        const auto longRun = System::runCommand( RunLocation::Host,
                                                 { QStringLiteral( "/bin/sh" ),
                                                   QStringLiteral( "-c" ),
                                                   QStringLiteral( "seq -f 'line-%g' 1 500; exit 3" ) } );
        QCOMPARE( longRun.getExitCode(), 3 );
        // The shortening concerns the log only. The caller still receives the output from its
        // first line on.
        QVERIFY( longRun.getOutput().contains( QStringLiteral( "line-1\n" ) ) );
        const QByteArray longLog = SelvaneTest::readFile( Logger::logFile() ).mid( longStart );
        // The last 10 of 500 lines begin at 500 - 10 + 1 = 491, so "line-490" is the last one left
        // out.
        QVERIFY( longLog.contains( "Target output (last 10 of 500 lines):\nline-491\n" ) );
        QVERIFY( longLog.contains( "line-500" ) );
        QVERIFY( !longLog.contains( "line-490\n" ) );
    }
}

void
tst_System::testTargetPath_data()
{
    QTest::addColumn< bool >( "chroot" );
    QTest::addColumn< QString >( "root" );  // "@" is the fixture's root, "-" removes the key
    QTest::addColumn< QString >( "path" );
    QTest::addColumn< QString >( "expected" );  // "@" is replaced by the fixture's root

    QTest::newRow( "chroot: relative" ) << true << "@"
                                        << "etc/x"
                                        << "@/etc/x";
    // The path is appended to the root and a slash as it stands, hence the double slash, which the
    // system treats like a single one.
    QTest::newRow( "chroot: absolute" ) << true << "@"
                                        << "/etc/x"
                                        << "@//etc/x";
    // Directories that do not exist are no error: targetPath only computes a name and leaves
    // creation to the caller.
    QTest::newRow( "chroot: missing directories" ) << true << "@"
                                                   << "new/dir/x"
                                                   << "@/new/dir/x";
    QTest::newRow( "chroot: no rootMountPoint" ) << true << "-"
                                                 << "etc/x"
                                                 << "";
    QTest::newRow( "chroot: relative root" ) << true << "relative"
                                             << "etc/x"
                                             << "";
    QTest::newRow( "chroot: dot-dot" ) << true << "@"
                                       << "../x"
                                       << "";
    // "etc/.." cancels out and leaves "../x", which lies above the root. Looking only at the start
    // of the path would miss this.
    QTest::newRow( "chroot: inner dot-dot" ) << true << "@"
                                             << "etc/../../x"
                                             << "";
    // "escape" is a link to "/", so this path looks local but means the host's /etc/x. An empty
    // result is the refusal.
    QTest::newRow( "chroot: link out of the target" ) << true << "@"
                                                      << "escape/etc/x"
                                                      << "";
    QTest::newRow( "chroot: link out, deeper" ) << true << "@"
                                                << "escape/tmp/new/x"
                                                << "";
    // "inner" is a link to "etc" and stays within the target. The returned path keeps the link's
    // name and is not resolved.
    QTest::newRow( "chroot: link inside the target" ) << true << "@"
                                                      << "inner/x"
                                                      << "@/inner/x";
    QTest::newRow( "host: relative" ) << false << "-"
                                      << "etc/x"
                                      << "/etc/x";
    QTest::newRow( "host: dot-dot" ) << false << "-"
                                     << "../etc/x"
                                     << "";
}

void
tst_System::testTargetPath()
{
    QFETCH( bool, chroot );
    QFETCH( QString, root );
    QFETCH( QString, path );
    QFETCH( QString, expected );

    // The target is shared, so from the second row on both links already exist and these calls
    // fail without harm. That is why their results are not checked.
    QFile::link( QStringLiteral( "/" ), m_target->path( QStringLiteral( "escape" ) ) );
    QFile::link( QStringLiteral( "etc" ), m_target->path( QStringLiteral( "inner" ) ) );

    auto* gs = m_queue->globalStorage();
    if ( root == QStringLiteral( "-" ) )
    {
        gs->remove( Selvane::GSKeys::rootMountPoint() );
    }
    else if ( root != QStringLiteral( "@" ) )
    {
        gs->insert( Selvane::GSKeys::rootMountPoint(), root );
    }
    // Created after the key has been changed. Without chroot the constructor stores "/" itself,
    // which is what the host rows with "-" rely on.
    System system( chroot );
    expected.replace( QLatin1Char( '@' ), m_target->root() );
    QCOMPARE( system.targetPath( path ), expected );
}

void
tst_System::testCreateTargetFile()
{
    System system( true );
    const QString created = system.createTargetFile( QStringLiteral( "etc/new.conf" ), "contents\n" );
    // The returned path has its links resolved, so the expected one has to be made canonical as
    // well before the two are compared.
    QCOMPARE( created, QFileInfo( m_target->path( QStringLiteral( "etc/new.conf" ) ) ).canonicalFilePath() );
    QCOMPARE( SelvaneTest::readFile( created ), QByteArray( "contents\n" ) );

    // Never replaces, not even with the same name written differently.
    QVERIFY( system.createTargetFile( QStringLiteral( "/etc/new.conf" ), "other" ).isEmpty() );
    QCOMPARE( SelvaneTest::readFile( created ), QByteArray( "contents\n" ) );

    // Creates no directories.
    QVERIFY( system.createTargetFile( QStringLiteral( "no/such/dir/file" ), "x" ).isEmpty() );
    QVERIFY( !QFileInfo::exists( m_target->path( QStringLiteral( "no" ) ) ) );

    // A dangling link in the target must not let the file land outside it.
    QTemporaryDir outside;
    // Only the name is reserved and the file is not created, so the link to it dangles. If the
    // file exists afterwards, the write has followed the link out of the target.
    const QString victim = outside.filePath( QStringLiteral( "victim" ) );
    QVERIFY( QFile::link( victim, m_target->path( QStringLiteral( "etc/dangling" ) ) ) );
    QVERIFY( system.createTargetFile( QStringLiteral( "etc/dangling" ), "x" ).isEmpty() );
    QVERIFY( !QFileInfo::exists( victim ) );

    // Nor a directory link pointing out of the target.
    QVERIFY( QFile::link( outside.path(), m_target->path( QStringLiteral( "outlink" ) ) ) );
    QVERIFY( system.createTargetFile( QStringLiteral( "outlink/victim" ), "x" ).isEmpty() );
    QVERIFY( !QFileInfo::exists( victim ) );

    // An absolute link names the target's own directory, as it does once the
    // target runs: here one that means the outside directory on the host.
    QVERIFY( QDir().mkpath( m_target->path( outside.path() ) ) );
    // The same absolute path now exists twice, on the host and below the target's root. For a link
    // to /tmp/abc, the file must land in tmp/abc under the root.
    QVERIFY( QFile::link( outside.path(), m_target->path( QStringLiteral( "etc/alias" ) ) ) );
    QVERIFY( !system.createTargetFile( QStringLiteral( "etc/alias/victim" ), "inside" ).isEmpty() );
    QVERIFY( !QFileInfo::exists( victim ) );
    // Read through the target's copy of the directory, which confirms that the file was written
    // there.
    QCOMPARE( SelvaneTest::readFile( m_target->path( outside.path() + QStringLiteral( "/victim" ) ) ),
              QByteArray( "inside" ) );
}

void
tst_System::testMount()
{
    System system( true );
    // An empty device or mount point is refused with -3.
    QCOMPARE( system.mount( QString(), QString() ), -3 );
    QCOMPARE( system.mount( QStringLiteral( "/dev/selvane-fake0" ), QString() ), -3 );

    QVERIFY( m_target->addFakeProgram( QStringLiteral( "mount" ) ) );
    QTemporaryDir dir;
    // None of these directories exists yet. The fake mount program creates nothing, so mount()
    // itself has to make the whole path.
    const QString mountPoint = dir.filePath( QStringLiteral( "a/b/mnt" ) );
    QCOMPARE( system.mount( QStringLiteral( "/dev/selvane-fake0" ),
                            mountPoint,
                            QStringLiteral( "ext4" ),
                            QStringLiteral( "ro,noatime" ) ),
              0 );
    QVERIFY( QFileInfo( mountPoint ).isDir() );
    // Without a file system and options, "-t" and "-o" must be left out entirely. Passing them
    // with empty values would make a real mount fail.
    QCOMPARE( system.mount( QStringLiteral( "/dev/selvane-fake1" ), mountPoint ), 0 );

    const auto calls = m_target->fakeCalls( QStringLiteral( "mount" ) );
    QCOMPARE( calls.count(), 2 );
    // The mount point reaches the program as given, without the target's root in front, although
    // this System uses chroot.
    QCOMPARE( calls.at( 0 ),
              QStringList( { QStringLiteral( "/dev/selvane-fake0" ),
                             mountPoint,
                             QStringLiteral( "-t" ),
                             QStringLiteral( "ext4" ),
                             QStringLiteral( "-o" ),
                             QStringLiteral( "ro,noatime" ) } ) );
    QCOMPARE( calls.at( 1 ), QStringList( { QStringLiteral( "/dev/selvane-fake1" ), mountPoint } ) );

    // Replaces the fake with one that fails, to show that the program's own exit code is passed on
    // unchanged.
    QVERIFY( m_target->addFakeProgram( QStringLiteral( "mount" ), 32 ) );
    QCOMPARE( system.mount( QStringLiteral( "/dev/selvane-fake2" ), mountPoint ), 32 );
}

void
tst_System::testQueries()
{
    System system( true );
    const auto memory = system.getTotalMemoryB();
    QVERIFY( memory.first > 16 * 1024 * 1024 );
    QCOMPARE( memory.second, 1.1f );
    QCOMPARE( system.getTotalDiskB(), quint64( 0 ) );

    const QString cpu = system.getCpuDescription();
    // Not every architecture lists a "model name" in /proc/cpuinfo, so the description is checked
    // only where there is one.
    if ( SelvaneTest::readFile( QStringLiteral( "/proc/cpuinfo" ) ).contains( "model name" ) )
    {
        QVERIFY( !cpu.isEmpty() );
        // The file has lines of the form "model name : text". A colon left in the result would
        // mean that the label was not cut off.
        QVERIFY( !cpu.contains( QLatin1Char( ':' ) ) );
        QCOMPARE( cpu, cpu.simplified() );
    }
}

void
tst_System::testUMask()
{
    QTemporaryDir dir;
    // Starts from a known mask and keeps the old one. setUMask returns the mask that was in force
    // before the call.
    const mode_t before = SelvaneUtils::setUMask( 022 );
    {
        SelvaneUtils::UMask guard( SelvaneUtils::UMask::Safe );
        QFile f( dir.filePath( QStringLiteral( "private" ) ) );
        // New files are requested with mode 0666. With the mask 022 this one would get 0644, so
        // 0600 shows that the guard is in effect.
        QVERIFY( f.open( QIODevice::WriteOnly ) );
        f.close();
        struct stat st;
        QCOMPARE( ::stat( QFile::encodeName( f.fileName() ).constData(), &st ), 0 );
        QCOMPARE( st.st_mode & 0777, mode_t( 0600 ) );
    }
    // Puts the original mask back and checks, through the returned value, that the guard restored
    // 022 at the end of its block.
    QCOMPARE( SelvaneUtils::setUMask( before ), mode_t( 022 ) );
}

QTEST_GUILESS_MAIN( tst_System )

#include "tst_system.moc"
