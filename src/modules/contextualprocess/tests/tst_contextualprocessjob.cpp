/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "contextualprocessbinding.h"
#include "contextualprocessjob.h"

#include "globalstorage.h"
#include "testsupport/chrootfixture.h"
#include "testsupport/jobfixture.h"
#include "utils/commandlist.h"
#include "utils/variant.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using SelvaneTest::readFile;

namespace
{
// Feeds YAML text to ContextualProcessJob and checks the bindings it builds, the timeouts they
// carry, and which commands run for a given global-storage value, in what order and with what
// result. Each test turns YAML into a map, passes it to setConfigurationMap(), then either
// inspects the bindings or stores values and calls exec(). One chroot target is built once and
// shared, while a new JobFixture on top of it supplies global storage and scratch files. Shell
// commands append to a log in the scratch area, so selection and order are read back as file
// contents. Expected warnings are registered before the call that emits them.
QVariantMap
config( const QString& yaml )
{
    return SelvaneTest::configurationMap( yaml.toUtf8() );
}
}  // namespace

// Qt Test runs the private slots, with initTestCase() once at the start and init() and cleanup()
// around each data row. A slot whose name ends in _data fills the table for the slot without that
// ending.
class tst_ContextualProcessJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void testConfiguration_data();
    void testConfiguration();
    void testUnusableCommandsNamed();
    void testTimeout_data();
    void testTimeout();
    void testSelection_data();
    void testSelection();
    void testOrderAndFailure_data();
    void testOrderAndFailure();
    void testRealTimeout();
    void testRunInTarget();

private:
    // Dereferences m_run, so it is usable only between init() and cleanup(). The commands append
    // with >>, so the exact comparisons hold only if each row starts with a log of its own.
    QString log() const { return m_run->scratchFile( QStringLiteral( "log" ) ); }

    // Declared before m_run because members are destroyed in reverse order and m_run is built on
    // *m_target.
    std::unique_ptr< SelvaneTest::ChrootFixture > m_target;
    std::unique_ptr< SelvaneTest::JobFixture > m_run;
};

void
tst_ContextualProcessJob::initTestCase()
{
    m_target = std::make_unique< SelvaneTest::ChrootFixture >();
    // After a failure here Qt Test runs none of the test functions, so init() can dereference
    // m_target without a check.
    QVERIFY2( m_target->isValid(), qPrintable( m_target->errorString() ) );
}

void
tst_ContextualProcessJob::init()
{
    m_run = std::make_unique< SelvaneTest::JobFixture >( *m_target );
    QVERIFY( m_run->isValid() );
}

void
tst_ContextualProcessJob::cleanup()
{
    // Without this reset, the assignment in init() would construct the next fixture while the
    // previous one still existed.
    m_run.reset();
}

void
tst_ContextualProcessJob::testConfiguration_data()
{
    QTest::addColumn< QString >( "yaml" );
    QTest::addColumn< QStringList >( "warnings" );
    QTest::addColumn< QStringList >( "variables" );  // in the order they run
    QTest::addColumn< QStringList >( "asked" );
    // Paired with "asked" by index. -1 means that no binding has that name, while 0 means a
    // binding without any checks.
    QTest::addColumn< QList< int > >( "counts" );

    // The job's own settings are not variables: both give -1, just like "other", which the YAML
    // never mentions.
    QTest::newRow( "only settings" ) << QStringLiteral( "dontChroot: true\ntimeout: 5\n" ) << QStringList()
                                     << QStringList()
                                     << QStringList { QStringLiteral( "dontChroot" ),
                                                      QStringLiteral( "timeout" ),
                                                      QStringLiteral( "other" ) }
                                     << QList< int > { -1, -1, -1 };
    // The wildcard counts as a check, so efi, bios and "*" make 3. Variable names are
    // case-sensitive, hence -1 for the lower-case spelling.
    QTest::newRow( "values and wildcard" )
        << QStringLiteral( "firmwareType:\n  efi: \"echo efi\"\n  bios: [ \"echo bios\" ]\n  \"*\": \"echo other\"\n" )
        << QStringList() << QStringList { QStringLiteral( "firmwareType" ) }
        << QStringList { QStringLiteral( "firmwareType" ), QStringLiteral( "firmwaretype" ) } << QList< int > { 3, -1 };
    // A variable needs a map of values. The list and the string each draw a warning with their
    // name and get no binding, and the valid entry beside them is still taken.
    QTest::newRow( "not maps" )
        << QStringLiteral( "alist: [ \"echo a\" ]\nastring: \"echo b\"\ngood:\n  x: \"echo c\"\n" )
        << QStringList { QStringLiteral( "WARNING: ctx@test bad configuration values for alist" ),
                         QStringLiteral( "WARNING: ctx@test bad configuration values for astring" ) }
        << QStringList { QStringLiteral( "good" ) }
        << QStringList { QStringLiteral( "alist" ), QStringLiteral( "astring" ), QStringLiteral( "good" ) }
        << QList< int > { -1, -1, 1 };
    // The binding exists although it has nothing to check, so the count is 0 and not -1.
    QTest::newRow( "empty inner map" ) << QStringLiteral( "nothing: {}\n" ) << QStringList()
                                       << QStringList { QStringLiteral( "nothing" ) }
                                       << QStringList { QStringLiteral( "nothing" ) } << QList< int > { 0 };
    // The empty key is dropped with a warning and the other value survives, so the count is 1 and
    // not 2.
    QTest::newRow( "empty value key" ) << QStringLiteral( "var:\n  \"\": \"echo never\"\n  one: \"echo one\"\n" )
                                       << QStringList { QStringLiteral(
                                              "WARNING: ctx@test variable var unrecognized value" ) }
                                       << QStringList { QStringLiteral( "var" ) }
                                       << QStringList { QStringLiteral( "var" ) } << QList< int > { 1 };
    // The list draws a warning, yet its value stays registered. It can then match and run nothing,
    // which the "empty list entry" row of testSelection() relies on.
    QTest::newRow( "empty command list kept" )
        << QStringLiteral( "var:\n  none: []\n" ) << QStringList { QStringLiteral( "WARNING: Empty CommandList" ) }
        << QStringList { QStringLiteral( "var" ) } << QStringList { QStringLiteral( "var" ) } << QList< int > { 1 };
    // Names sort by character code, so the capital B comes before the lower-case a, and the order
    // in the YAML plays no part. Nothing is asked here, so the count loop is not entered.
    QTest::newRow( "name order" )
        << QStringLiteral( "zeta:\n  a: \"true\"\nBeta:\n  a: \"true\"\nalpha:\n  a: \"true\"\n" ) << QStringList()
        << QStringList { QStringLiteral( "Beta" ), QStringLiteral( "alpha" ), QStringLiteral( "zeta" ) }
        << QStringList() << QList< int >();
}

void
tst_ContextualProcessJob::testConfiguration()
{
    QFETCH( QString, yaml );
    QFETCH( QStringList, warnings );
    QFETCH( QStringList, variables );
    QFETCH( QStringList, asked );
    QFETCH( QList< int >, counts );

    ContextualProcessJob job;
    // Set before the configuration is loaded, because the warnings raised during loading quote
    // this key.
    job.setModuleInstanceKey( QStringLiteral( "ctx@test" ) );
    for ( const QString& w : warnings )
    {
        // Qt Test fails the test if a registered message never arrives, so these are expectations
        // and not just a way to keep the output quiet.
        QTest::ignoreMessage( QtWarningMsg, qPrintable( w ) );
    }
    job.setConfigurationMap( config( yaml ) );

    QCOMPARE( job.count(), variables.count() );
    QStringList got;
    // Collects the names as a list, so that the comparison covers their order as well as their
    // presence.
    for ( const auto* b : job.bindings() )
    {
        got << b->variable();
    }
    QCOMPARE( got, variables );
    for ( int i = 0; i < asked.count(); ++i )
    {
        // The row must supply as many counts as names, since at() does not accept an index past
        // the end.
        QCOMPARE( job.count( asked.at( i ) ), counts.at( i ) );
    }
    QCOMPARE( job.prettyName(), QStringLiteral( "Contextual Processes Job" ) );

    // A second configuration replaces the bindings of the first.
    job.setConfigurationMap( config( QStringLiteral( "only:\n  x: \"true\"\n" ) ) );
    // After the "name order" row, for example, the job held 3 bindings. Adding instead of
    // replacing would give 4 here.
    QCOMPARE( job.count(), 1 );
}

void
tst_ContextualProcessJob::testUnusableCommandsNamed()
{
    // The value would pass without running anything: the file, the variable and the value are named.
    ContextualProcessJob job;
    job.setModuleInstanceKey( QStringLiteral( "contextualprocess@test" ) );
    // The path is handed to neither the job nor the map. It reaches the warnings only through this
    // object, which therefore stays in scope during the load below.
    SelvaneUtils::ConfigurationSource source( QStringLiteral( "/etc/selvane/modules/contextualprocess.conf" ) );
    const QString prefix = QStringLiteral(
        "Configuration /etc/selvane/modules/contextualprocess.conf key locationRegion value %1 of "
        "contextualprocess@test holds no command that can run: " );
    // The prefix is escaped because its dots would otherwise match any character. The "$" pins the
    // unusable value 5 to the end of the message.
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QRegularExpression::escape( prefix.arg( QStringLiteral( "Europe" ) ) )
                                              + QStringLiteral( "5$" ) ) );
    // A map with a timeout but no command is just as unusable. Only the word "timeout" is required
    // after the prefix, leaving the rest of the wording free.
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QRegularExpression::escape( prefix.arg( QStringLiteral( "America" ) ) )
                                              + QStringLiteral( ".*timeout" ) ) );
    job.setConfigurationMap( SelvaneTest::configurationMap( "locationRegion:\n"
                                                            "    Europe: 5\n"
                                                            "    America: { timeout: 3 }\n"
                                                            "    Asia: []\n" ) );
    // Values without a usable command are reported but kept, so all three still count as known
    // values of the variable.
    QCOMPARE( job.count( QStringLiteral( "locationRegion" ) ), 3 );
}

void
tst_ContextualProcessJob::testTimeout_data()
{
    QTest::addColumn< QString >( "setting" );
    QTest::addColumn< bool >( "inTarget" );
    QTest::addColumn< int >( "timeout" );

    // Without settings, commands run in the target with a limit of 10 seconds.
    QTest::newRow( "absent" ) << QString() << true << 10;
    // Zero and negative numbers do not mean "no limit"; both fall back to the default of 10.
    QTest::newRow( "zero" ) << QStringLiteral( "timeout: 0\n" ) << true << 10;
    QTest::newRow( "negative" ) << QStringLiteral( "timeout: -4\n" ) << true << 10;
    QTest::newRow( "seven" ) << QStringLiteral( "timeout: 7\n" ) << true << 7;
    // The only row that leaves the target, which shows that dontChroot and timeout are both passed
    // on when given together.
    QTest::newRow( "host" ) << QStringLiteral( "dontChroot: true\ntimeout: 2\n" ) << false << 2;
}

void
tst_ContextualProcessJob::testTimeout()
{
    QFETCH( QString, setting );
    QFETCH( bool, inTarget );
    QFETCH( int, timeout );

    ContextualProcessJob job;
    // One value is written as a string and the other as a list, so both notations must receive the
    // job-wide settings. For the "absent" row the setting is a null string and adds nothing.
    job.setConfigurationMap( config( setting + QStringLiteral( "var:\n  a: \"true\"\n  b: [ \"true\" ]\n" ) ) );
    // Also guards the first() below, which needs a binding to exist.
    QCOMPARE( job.count(), 1 );
    const auto& checks = job.bindings().first()->checks();
    QCOMPARE( checks.count(), 2 );
    for ( const auto& check : checks )
    {
        QCOMPARE( check.commands()->doChroot(), inTarget );
        QCOMPARE( check.commands()->timeout(), timeout );
    }
}

void
tst_ContextualProcessJob::testSelection_data()
{
    QTest::addColumn< bool >( "withWildcard" );
    QTest::addColumn< QVariant >( "value" );
    QTest::addColumn< QByteArray >( "ran" );

    QTest::newRow( "text" ) << true << QVariant( QStringLiteral( "text" ) ) << QByteArray( "text\n" );
    // The stored value is compared as text: the boolean true becomes "true" and, in the next row,
    // the integer 3 becomes "3".
    QTest::newRow( "boolean true" ) << true << QVariant( true ) << QByteArray( "bool\n" );
    QTest::newRow( "integer 3" ) << true << QVariant( 3 ) << QByteArray( "three\n" );
    QTest::newRow( "case matters" ) << true << QVariant( QStringLiteral( "Text" ) ) << QByteArray( "wild\n" );
    QTest::newRow( "no trimming" ) << true << QVariant( QStringLiteral( " text" ) ) << QByteArray( "wild\n" );
    // A match with an empty command list is still a match, so the wildcard must not step in and
    // the log stays empty.
    QTest::newRow( "empty list entry" ) << true << QVariant( QStringLiteral( "empty" ) ) << QByteArray();
    QTest::newRow( "star itself" ) << true << QVariant( QStringLiteral( "*" ) ) << QByteArray( "wild\n" );
    // QVariant has no string form for a list, so none of the named values fits and the wildcard
    // runs.
    QTest::newRow( "list value" ) << true << QVariant( QVariantList { 1, 2 } ) << QByteArray( "wild\n" );
    // Finding neither a match nor a wildcard is no error: exec() must succeed with nothing run.
    QTest::newRow( "no match, no wildcard" ) << false << QVariant( QStringLiteral( "other" ) ) << QByteArray();
    QTest::newRow( "match, no wildcard" ) << false << QVariant( 3 ) << QByteArray( "three\n" );
}

void
tst_ContextualProcessJob::testSelection()
{
    QFETCH( bool, withWildcard );
    QFETCH( QVariant, value );
    QFETCH( QByteArray, ran );

    // The log is a host path, so the commands must run outside the target. A single arg() call
    // suffices later, as it replaces every occurrence of %1.
    QString yaml = QStringLiteral( "dontChroot: true\n"
                                   "choice:\n"
                                   "  \"true\": \"echo bool >> %1\"\n"
                                   "  \"3\": \"echo three >> %1\"\n"
                                   "  text: [ \"echo text >> %1\" ]\n"
                                   "  empty: []\n" );
    if ( withWildcard )
    {
        // Uses the map notation with its own timeout, so the string, list and map forms of a
        // command all occur in this test.
        yaml += QStringLiteral( "  \"*\": { command: \"echo wild >> %1\", timeout: 5 }\n" );
    }
    // Needed in each row, because the "empty" value is part of the YAML with and without the
    // wildcard.
    QTest::ignoreMessage( QtWarningMsg, "WARNING: Empty CommandList" );
    ContextualProcessJob job;
    job.setConfigurationMap( config( yaml.arg( log() ) ) );
    // Four named values, "true", "3", "text" and "empty", plus the wildcard when present.
    QCOMPARE( job.count( QStringLiteral( "choice" ) ), withWildcard ? 5 : 4 );
    QCOMPARE( job.bindings().first()->wildcard() != nullptr, withWildcard );

    // Stored only after the job is configured: the variable is looked up when exec() runs.
    m_run->globalStorage()->insert( QStringLiteral( "choice" ), value );
    QVERIFY( job.exec() );
    // Comparing the whole log also shows that no second check ran, such as the wildcard after a
    // named match.
    QCOMPARE( readFile( log() ), ran );
}

void
tst_ContextualProcessJob::testOrderAndFailure_data()
{
    QTest::addColumn< QVariantMap >( "storage" );
    QTest::addColumn< QStringList >( "warnings" );
    QTest::addColumn< bool >( "success" );
    QTest::addColumn< QByteArray >( "ran" );

    const QVariantMap both { { QStringLiteral( "beta" ), QStringLiteral( "go" ) },
                             { QStringLiteral( "alpha" ), QStringLiteral( "go" ) },
                             { QStringLiteral( "mid" ), QStringLiteral( "go" ) } };
    QTest::newRow( "all in name order" ) << both << QStringList() << true << QByteArray( "alpha\nbeta\nmid\n" );
    // The failing command writes its line before it exits, so "alpha" is logged. Nothing from beta
    // or mid may follow, as the first failure ends the job.
    QTest::newRow( "first fails" ) << QVariantMap { { QStringLiteral( "alpha" ), QStringLiteral( "fail" ) },
                                                    { QStringLiteral( "beta" ), QStringLiteral( "go" ) },
                                                    { QStringLiteral( "mid" ), QStringLiteral( "go" ) } }
                                   << QStringList() << false << QByteArray( "alpha\n" );
    // The "soft" command starts with "-", which makes its exit code 4 count as success, so the
    // later variables still run.
    QTest::newRow( "ignored failure" ) << QVariantMap { { QStringLiteral( "alpha" ), QStringLiteral( "soft" ) },
                                                        { QStringLiteral( "beta" ), QStringLiteral( "go" ) },
                                                        { QStringLiteral( "mid" ), QStringLiteral( "go" ) } }
                                       << QStringList() << true << QByteArray( "alpha\nbeta\nmid\n" );
    // A variable missing from global storage is skipped with a warning and does not fail the job.
    QTest::newRow( "absent variable" ) << QVariantMap { { QStringLiteral( "alpha" ), QStringLiteral( "go" ) },
                                                        { QStringLiteral( "mid" ), QStringLiteral( "go" ) } }
                                       << QStringList { QStringLiteral(
                                              "WARNING: ContextualProcess checks for unknown variable beta" ) }
                                       << true << QByteArray( "alpha\nmid\n" );
    // "timeout" is both a setting in the YAML and a key in the storage here. It must stay a
    // setting and cause neither a command nor a warning.
    QTest::newRow( "own settings not looked up" )
        << QVariantMap { { QStringLiteral( "alpha" ), QStringLiteral( "go" ) },
                         { QStringLiteral( "beta" ), QStringLiteral( "go" ) },
                         { QStringLiteral( "mid" ), QStringLiteral( "go" ) },
                         { QStringLiteral( "timeout" ), QStringLiteral( "go" ) } }
        << QStringList() << true << QByteArray( "alpha\nbeta\nmid\n" );
}

void
tst_ContextualProcessJob::testOrderAndFailure()
{
    QFETCH( QVariantMap, storage );
    QFETCH( QStringList, warnings );
    QFETCH( bool, success );
    QFETCH( QByteArray, ran );

    // The file lists the variables against their name order.
    const QString yaml = QStringLiteral( "dontChroot: true\n"
                                         "timeout: 5\n"
                                         "mid:\n  go: \"echo mid >> %1\"\n"
                                         "beta:\n  go: \"echo beta >> %1\"\n"
                                         "alpha:\n"
                                         "  go: \"echo alpha >> %1\"\n"
                                         "  fail: \"echo alpha >> %1; exit 4\"\n"
                                         "  soft: \"-echo alpha >> %1; exit 4\"\n" )
                             .arg( log() );
    ContextualProcessJob job;
    job.setConfigurationMap( config( yaml ) );
    for ( auto it = storage.cbegin(); it != storage.cend(); ++it )
    {
        m_run->globalStorage()->insert( it.key(), it.value() );
    }
    for ( const QString& w : warnings )
    {
        QTest::ignoreMessage( QtWarningMsg, qPrintable( w ) );
    }
    const auto result = job.exec();
    QCOMPARE( bool( result ), success );
    if ( !success )
    {
        QCOMPARE( result.message(), QStringLiteral( "External command finished with errors." ) );
        // The details are HTML, so the ">>" of the command appears as "&gt;&gt;". The text can be
        // fixed because "first fails" is the only row that expects failure.
        QCOMPARE( result.details(),
                  QStringLiteral( "Command <i>echo alpha &gt;&gt; %1; exit 4</i> finished with exit code 4.\n"
                                  "There was no output from the command." )
                      .arg( log() ) );
    }
    QCOMPARE( readFile( log() ), ran );
}

void
tst_ContextualProcessJob::testRealTimeout()
{
    ContextualProcessJob job;
    // The command has no timeout of its own, so the job's 1 second applies. Sleeping for 20 keeps
    // the outcome clear even on a slow machine.
    job.setConfigurationMap( config( QStringLiteral( "dontChroot: true\ntimeout: 1\nvar:\n  x: \"sleep 20\"\n" ) ) );
    m_run->globalStorage()->insert( QStringLiteral( "var" ), QStringLiteral( "x" ) );
    const auto result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "External command failed to finish." ) );
    QCOMPARE( result.details(),
              QStringLiteral( "Command <i>sleep 20</i> failed to finish in 1 seconds.\n"
                              "There was no output from the command." ) );
}

void
tst_ContextualProcessJob::testRunInTarget()
{
    ContextualProcessJob job;
    // No dontChroot here, so /tmp/ctx lies inside the target, and the root placeholder must expand
    // to "/" as seen from there.
    job.setConfigurationMap( config( QStringLiteral( "var:\n  x: [ \"echo @@ROOT@@ > /tmp/ctx\" ]\n" ) ) );
    m_run->globalStorage()->insert( QStringLiteral( "var" ), QStringLiteral( "x" ) );
    // The target outlives a single test, so a file left there could make the final comparison pass
    // without the command having written anything.
    QFile::remove( m_target->path( QStringLiteral( "tmp/ctx" ) ) );
    QVERIFY( job.exec() );
    // Read from the host through the target's path, which shows that the command really ran inside
    // it. The newline comes from echo.
    QCOMPARE( readFile( m_target->path( QStringLiteral( "tmp/ctx" ) ) ), QByteArray( "/\n" ) );
}

// Runs on a QCoreApplication, so no display is needed. The .moc include below is required because
// a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN( tst_ContextualProcessJob )

#include "tst_contextualprocessjob.moc"
