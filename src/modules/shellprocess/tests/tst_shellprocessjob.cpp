/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "shellprocessjob.h"

#include "testsupport/chrootfixture.h"
#include "testsupport/jobfixture.h"
#include "utils/variant.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using SelvaneTest::configurationMap;
using SelvaneTest::readFile;

// Tests the job with real shell commands, on the host and in a target root. The target is made
// once for all tests, while the job environment and its scratch directory are renewed for each
// test function and each data row. Files written into the target therefore outlast a test; files
// in the scratch directory are not shared between rows.
class tst_ShellProcessJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void testConfiguration_data();
    void testConfiguration();
    void testNothingToRun_data();
    void testNothingToRun();
    void testUnusableScriptNamed_data();
    void testUnusableScriptNamed();
    void testRunOnHost_data();
    void testRunOnHost();
    void testTimeout();
    void testRunInTarget();
    void testReplacedScript();

private:
    std::unique_ptr< SelvaneTest::ChrootFixture > m_target;
    // Built on *m_target, so it must go first; being declared after it, it is also destroyed
    // before it.
    std::unique_ptr< SelvaneTest::JobFixture > m_run;
};

// If this check fails, Qt Test runs none of the test functions, so they can use m_target without
// looking.
void
tst_ShellProcessJob::initTestCase()
{
    m_target = std::make_unique< SelvaneTest::ChrootFixture >();
    QVERIFY2( m_target->isValid(), qPrintable( m_target->errorString() ) );
}

// Qt Test calls this before each data row too, so a row finds no "log" file from the row before
// it.
void
tst_ShellProcessJob::init()
{
    m_run = std::make_unique< SelvaneTest::JobFixture >( *m_target );
    QVERIFY( m_run->isValid() );
}

// Also runs after a failed test, so the next init() never builds a second environment while the
// old one is alive.
void
tst_ShellProcessJob::cleanup()
{
    m_run.reset();
}

// Covers the forms "script" can take and the two places a timeout can stand: the module's own, and
// one on a single command.
void
tst_ShellProcessJob::testConfiguration_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< bool >( "inTarget" );
    QTest::addColumn< int >( "defaultTimeout" );
    QTest::addColumn< QStringList >( "commands" );
    QTest::addColumn< QList< int > >( "timeouts" );  // as the lines carry them; -1 is the list's default

    // A script that is a single string carries the default of 10 itself, whereas strings inside a
    // list carry -1 and leave the limit to the list.
    QTest::newRow( "one string" ) << QByteArray( "script: \"echo one\"\n" ) << true << 10
                                  << QStringList { QStringLiteral( "echo one" ) } << QList< int > { 10 };
    // Only "echo b" has a limit of its own. The other two keep -1 and so run under the module's 5
    // seconds.
    QTest::newRow( "list and maps" ) << QByteArray( "timeout: 5\n"
                                                    "script:\n"
                                                    "  - \"echo a\"\n"
                                                    "  - command: \"echo b\"\n"
                                                    "    timeout: 3\n"
                                                    "  - command: \"echo c\"\n" )
                                     << true << 5
                                     << QStringList { QStringLiteral( "echo a" ),
                                                      QStringLiteral( "echo b" ),
                                                      QStringLiteral( "echo c" ) }
                                     << QList< int > { -1, 3, -1 };
    // A 0 given on a command is kept as it is; only the module's own timeout is replaced by 10
    // when it is not positive.
    QTest::newRow( "one map" ) << QByteArray( "script:\n  command: \"echo m\"\n  timeout: 0\n" ) << true << 10
                               << QStringList { QStringLiteral( "echo m" ) } << QList< int > { 0 };
    // The 0 belongs to the module here, so the list gets 10 and the command still holds -1.
    QTest::newRow( "timeout 0" ) << QByteArray( "timeout: 0\nscript: [ \"true\" ]\n" ) << true << 10
                                 << QStringList { QStringLiteral( "true" ) } << QList< int > { -1 };
    QTest::newRow( "negative timeout" ) << QByteArray( "timeout: -7\nscript: [ \"true\" ]\n" ) << true << 10
                                        << QStringList { QStringLiteral( "true" ) } << QList< int > { -1 };
    QTest::newRow( "on the host" ) << QByteArray( "dontChroot: true\nscript: [ \"true\" ]\n" ) << false << 10
                                   << QStringList { QStringLiteral( "true" ) } << QList< int > { -1 };
    QTest::newRow( "in the target" ) << QByteArray( "dontChroot: false\nscript: [ \"true\" ]\n" ) << true << 10
                                     << QStringList { QStringLiteral( "true" ) } << QList< int > { -1 };
}

// Reads the parsed list back through commands(); nothing is executed.
void
tst_ShellProcessJob::testConfiguration()
{
    QFETCH( QByteArray, yaml );
    QFETCH( bool, inTarget );
    QFETCH( int, defaultTimeout );
    QFETCH( QStringList, commands );
    QFETCH( QList< int >, timeouts );

    ShellProcessJob job;
    job.setConfigurationMap( configurationMap( yaml ) );
    // commands() is null without a "script", so this has to hold before the list is dereferenced
    // below.
    QVERIFY( job.commands() );
    QCOMPARE( job.commands()->doChroot(), inTarget );
    QCOMPARE( job.commands()->timeout(), defaultTimeout );
    QStringList gotCommands;
    QList< int > gotTimeouts;
    for ( const auto& line : *job.commands() )
    {
        gotCommands << line.command();
        gotTimeouts << line.timeout();
    }
    QCOMPARE( gotCommands, commands );
    QCOMPARE( gotTimeouts, timeouts );
    QCOMPARE( job.prettyName(), QStringLiteral( "Shell Processes Job" ) );
}

// "hasList" separates the two states that exec() treats alike: no list at all when the key is
// missing, and a list with no commands when the key is there but yields nothing.
void
tst_ShellProcessJob::testNothingToRun_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< QString >( "loadWarning" );
    QTest::addColumn< bool >( "hasList" );

    QTest::newRow( "no script" ) << QByteArray( "dontChroot: true\n" )
                                 << QStringLiteral( "WARNING: No script given for ShellProcessJob shellprocess@test" )
                                 << false;
    QTest::newRow( "empty list" ) << QByteArray( "script: []\n" ) << QStringLiteral( "WARNING: Empty CommandList" )
                                  << true;
    QTest::newRow( "no command in the map" )
        << QByteArray( "script:\n  timeout: 3\n" ) << QStringLiteral( "WARNING: Bad CommandLine element" ) << true;
}

// Checks the warning at load time and the one at run time, and that the job still succeeds.
void
tst_ShellProcessJob::testNothingToRun()
{
    QFETCH( QByteArray, yaml );
    QFETCH( QString, loadWarning );
    QFETCH( bool, hasList );

    ShellProcessJob job;
    // The key is part of the logged text, so it has to be set before the configuration is read.
    job.setModuleInstanceKey( QStringLiteral( "shellprocess@test" ) );
    // The text is escaped to be matched literally and tied to the start of the message; whatever
    // follows it is left open.
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QLatin1Char( '^' ) + QRegularExpression::escape( loadWarning ) ) );
    job.setConfigurationMap( configurationMap( yaml ) );
    QCOMPARE( bool( job.commands() ), hasList );
    if ( hasList )
    {
        QVERIFY( job.commands()->isEmpty() );
    }

    // A plain string, unlike a pattern, has to equal the whole message.
    QTest::ignoreMessage( QtWarningMsg, "WARNING: No commands to execute shellprocess@test" );
    QVERIFY( job.exec() );
}

// "shown" is the part of the faulty value that the warning must repeat, so that the user can
// recognise it in the configuration.
void
tst_ShellProcessJob::testUnusableScriptNamed_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< QString >( "shown" );

    QTest::newRow( "a number" ) << QByteArray( "script: 5\n" ) << QStringLiteral( "5" );
    QTest::newRow( "a map without command" ) << QByteArray( "script:\n  timeout: 3\n" ) << QStringLiteral( "timeout" );
    // The list is not empty, but neither a nested list nor a map without "command" gives a
    // command, so it is reported like the other two and not taken for a deliberate "script: []".
    QTest::newRow( "only bad elements" ) << QByteArray( "script: [ [ a ], { timeout: 1 } ]\n" ) << QString();
}

void
tst_ShellProcessJob::testUnusableScriptNamed()
{
    QFETCH( QByteArray, yaml );
    QFETCH( QString, shown );

    // The job would succeed without running anything: the file and the key are named.
    ShellProcessJob job;
    job.setModuleInstanceKey( QStringLiteral( "shellprocess@test" ) );
    // Makes this path the current configuration source, which the job reads for its warning. The
    // object has to stay alive until setConfigurationMap() has returned.
    SelvaneUtils::ConfigurationSource source( QStringLiteral( "/etc/selvane/modules/shellprocess.conf" ) );
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "Configuration /etc/selvane/modules/shellprocess.conf "
                                                              "key script of shellprocess@test holds no command "
                                                              "that can run: .*" )
                                              + QRegularExpression::escape( shown ) ) );
    job.setConfigurationMap( configurationMap( yaml ) );
    // The list exists but is empty, which is why exec() would succeed.
    QVERIFY( job.commands() && job.commands()->isEmpty() );
}

// The commands append to one log file, so its content shows which of them ran and in what order.
// @@DIR@@ is this test's own placeholder for the scratch directory.
void
tst_ShellProcessJob::testRunOnHost_data()
{
    QTest::addColumn< QStringList >( "script" );
    QTest::addColumn< bool >( "success" );
    QTest::addColumn< QByteArray >( "log" );
    QTest::addColumn< QString >( "message" );
    QTest::addColumn< QString >( "details" );

    QTest::newRow( "in order" ) << QStringList { QStringLiteral( "echo 1 >> @@DIR@@/log" ),
                                                 QStringLiteral( "echo 2 >> @@DIR@@/log" ),
                                                 QStringLiteral( "echo 3 >> @@DIR@@/log" ) }
                                << true << QByteArray( "1\n2\n3\n" ) << QString() << QString();
    // The second command writes its line before it exits with 3, so the log holds 1 and 2 but not
    // 3. The details show the command escaped for HTML, with ">>" as "&gt;&gt;".
    QTest::newRow( "second fails" ) << QStringList { QStringLiteral( "echo 1 >> @@DIR@@/log" ),
                                                     QStringLiteral( "echo 2 >> @@DIR@@/log; exit 3" ),
                                                     QStringLiteral( "echo 3 >> @@DIR@@/log" ) }
                                    << false << QByteArray( "1\n2\n" )
                                    << QStringLiteral( "External command finished with errors." )
                                    << QStringLiteral(
                                           "Command <i>echo 2 &gt;&gt; @@DIR@@/log; exit 3</i> finished with "
                                           "exit code 3.\nThere was no output from the command." );
    // The same break in the middle, but the leading '-' makes the list go on to the third command.
    // The dash belongs to the whole line, whose exit code is that of "false".
    QTest::newRow( "ignored failure" ) << QStringList { QStringLiteral( "echo 1 >> @@DIR@@/log" ),
                                                        QStringLiteral( "-echo 2 >> @@DIR@@/log; false" ),
                                                        QStringLiteral( "echo 3 >> @@DIR@@/log" ) }
                                       << true << QByteArray( "1\n2\n3\n" ) << QString() << QString();
    // What the failed command printed appears in the details. The second command never runs, so no
    // log is written and the expected content is empty.
    QTest::newRow( "failure with output" )
        << QStringList { QStringLiteral( "echo oops; exit 1" ), QStringLiteral( "echo 3 >> @@DIR@@/log" ) } << false
        << QByteArray() << QStringLiteral( "External command finished with errors." )
        << QStringLiteral( "Command <i>echo oops; exit 1</i> finished with exit code "
                           "1.\nOutput:\noops" );
}

void
tst_ShellProcessJob::testRunOnHost()
{
    QFETCH( QStringList, script );
    QFETCH( bool, success );
    QFETCH( QByteArray, log );
    QFETCH( QString, message );
    QFETCH( QString, details );

    QVariantList commands;
    // Taken by value because replace() changes the string in place.
    for ( QString line : script )
    {
        commands << line.replace( QStringLiteral( "@@DIR@@" ), m_run->scratchPath() );
    }
    ShellProcessJob job;
    // The map is built directly and not from YAML, so the commands need no quoting. It sets no
    // timeout, which leaves the default of 10 seconds.
    job.setConfigurationMap( { { QStringLiteral( "dontChroot" ), true }, { QStringLiteral( "script" ), commands } } );
    const auto result = job.exec();
    QCOMPARE( bool( result ), success );
    QCOMPARE( result.message(), message );
    // The path has to be filled in here as well, since the error text quotes the command as it was
    // run.
    QCOMPARE( result.details(), QString( details ).replace( QStringLiteral( "@@DIR@@" ), m_run->scratchPath() ) );
    QCOMPARE( readFile( m_run->scratchFile( QStringLiteral( "log" ) ) ), log );
}

// The first command sleeps 2 seconds under its own limit of 4 and finishes. The second has no
// limit, falls under the module's 1 second and fails the job, so the third is not reached.
void
tst_ShellProcessJob::testTimeout()
{
    // The script's own limit wins over the module's default of 1 second.
    ShellProcessJob job;
    job.setConfigurationMap( configurationMap( QStringLiteral( "dontChroot: true\n"
                                                               "timeout: 1\n"
                                                               "script:\n"
                                                               "  - command: \"sleep 2; echo slow > %1/log\"\n"
                                                               "    timeout: 4\n"
                                                               "  - \"sleep 30; echo never >> %1/log\"\n"
                                                               "  - \"echo after >> %1/log\"\n" )
                                                   .arg( m_run->scratchPath() )
                                                   .toUtf8() ) );
    const auto result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "External command failed to finish." ) );
    QVERIFY2( result.details().contains( QStringLiteral( "failed to finish in 1 seconds." ) ),
              qPrintable( result.details() ) );
    // "slow" proves that the first command outlived the default limit; the missing "after" proves
    // that the list ended at the timeout.
    QCOMPARE( readFile( m_run->scratchFile( QStringLiteral( "log" ) ) ), QByteArray( "slow\n" ) );
}

// Runs two jobs on the same file in the target: the first stops at its second command, and the
// next one adds to what was left behind.
void
tst_ShellProcessJob::testRunInTarget()
{
    // Without dontChroot the commands see the target as "/": the file lands
    // inside the target root, and the host's directory stays untouched.
    const QString hostFile = m_run->scratchFile( QStringLiteral( "written" ) );
    // The first command creates the file, the second fails and the third is never run. That is why
    // the file holds "inside" alone and no line for @@ROOT@@.
    ShellProcessJob job;
    job.setConfigurationMap( configurationMap( QStringLiteral( "script:\n"
                                                               "  - \"echo inside > /tmp/written\"\n"
                                                               "  - \"echo inside > %1\"\n"
                                                               "  - \"echo @@ROOT@@ >> /tmp/written\"\n" )
                                                   .arg( hostFile )
                                                   .toUtf8() ) );
    const auto result = job.exec();
    // The second command's directory does not exist inside the target.
    QVERIFY( !result );
    QCOMPARE( readFile( m_target->path( QStringLiteral( "tmp/written" ) ) ), QByteArray( "inside\n" ) );
    QVERIFY( !QFile::exists( hostFile ) );

    // Runs the command that was not reached before. In the target @@ROOT@@ stands for "/", and
    // ">>" appends it to the line that the first job wrote.
    ShellProcessJob good;
    good.setConfigurationMap( configurationMap( "script: [ \"echo @@ROOT@@ >> /tmp/written\" ]\n" ) );
    QVERIFY( good.exec() );
    QCOMPARE( readFile( m_target->path( QStringLiteral( "tmp/written" ) ) ), QByteArray( "inside\n/\n" ) );
}

// Configures one job twice. The first script fails; if it were kept and the second one added to
// it, the job would fail again before it reached "touch".
void
tst_ShellProcessJob::testReplacedScript()
{
    ShellProcessJob job;
    job.setConfigurationMap( configurationMap( "dontChroot: true\nscript: [ \"exit 1\" ]\n" ) );
    QVERIFY( !job.exec() );
    job.setConfigurationMap( configurationMap(
        QStringLiteral( "dontChroot: true\nscript: [ \"touch %1/again\" ]\n" ).arg( m_run->scratchPath() ).toUtf8() ) );
    QVERIFY( job.exec() );
    QVERIFY( QFile::exists( m_run->scratchFile( QStringLiteral( "again" ) ) ) );
}

QTEST_GUILESS_MAIN( tst_ShellProcessJob )

#include "tst_shellprocessjob.moc"
