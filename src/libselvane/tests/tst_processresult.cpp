/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "utils/processresult.h"

#include <QTest>

using SelvaneUtils::ProcessResult;

// Checks the texts made from an exit code and an output, without starting any process. Zero is
// success, positive codes are exit codes of the command, and -1 to -4 are the ways in which a
// command did not run to a normal end. testExplain() goes through these codes with a table;
// testListForm() covers the command given as a list, placeholders, escaping and a result built
// from a code alone.
class tst_ProcessResult : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testExplain_data();
    void testExplain();
    void testListForm();
};

void
tst_ProcessResult::testExplain_data()
{
    QTest::addColumn< int >( "code" );
    QTest::addColumn< QString >( "output" );
    QTest::addColumn< bool >( "ok" );
    QTest::addColumn< QString >( "message" );
    QTest::addColumn< QString >( "details" );

    // Begins with a line break because it is appended directly to the sentence about the command.
    // Used in the rows whose output is empty and whose details mention that.
    const QString none = QStringLiteral( "\nThere was no output from the command." );
    // For a successful row, testExplain() compares neither message nor details; the two empty
    // strings only fill the columns.
    QTest::newRow( "success" ) << 0 << "ignored" << true << QString() << QString();
    QTest::newRow( "crashed" ) << -1 << "" << false << "External command crashed."
                               << QStringLiteral( "Command <i>cmd</i> crashed." ) + none;
    // An output is supplied here, yet the expected details leave it out: a command that did not
    // start has none to report.
    QTest::newRow( "failed to start" ) << -2 << "some output" << false << "External command failed to start."
                                       << "Command <i>cmd</i> failed to start.";
    QTest::newRow( "bad parameters ignore command and output" )
        << -3 << "some output" << false << "Internal error when starting command."
        << "Bad parameters for process job call.";
    // The 7 in the text is the timeout that testExplain() passes for all rows. The other rows pass
    // it as well, but their texts do not show it.
    QTest::newRow( "timed out" ) << -4 << "partial" << false << "External command failed to finish."
                                 << "Command <i>cmd</i> failed to finish in 7 seconds.\nOutput:\npartial";
    QTest::newRow( "exit 5 without output" )
        << 5 << "" << false << "External command finished with errors."
        << QStringLiteral( "Command <i>cmd</i> finished with exit code 5." ) + none;
    QTest::newRow( "exit 1 with output" ) << 1 << "boom" << false << "External command finished with errors."
                                          << "Command <i>cmd</i> finished with exit code 1.\nOutput:\nboom";
}

void
tst_ProcessResult::testExplain()
{
    QFETCH( int, code );
    QFETCH( QString, output );
    QFETCH( bool, ok );
    QFETCH( QString, message );
    QFETCH( QString, details );

    // explainProcess() gets the command and the limit from the caller, as the result itself holds
    // just a code and an output.
    const auto r = ProcessResult( code, output ).explainProcess( QStringLiteral( "cmd" ), 7 );
    QCOMPARE( bool( r ), ok );
    if ( !ok )
    {
        QCOMPARE( r.message(), message );
        QCOMPARE( r.details(), details );
    }
}

void
tst_ProcessResult::testListForm()
{
    // A null output is explained in the same way as an empty one.
    const ProcessResult r( 2, QString() );
    // The list is joined with single blanks, so "ls", "-l" and "/" read as "ls -l /".
    QCOMPARE(
        r.explainProcess( QStringList { QStringLiteral( "ls" ), QStringLiteral( "-l" ), QStringLiteral( "/" ) }, 0 )
            .details(),
        QStringLiteral( "Command <i>ls -l /</i> finished with exit code 2.\nThere was no output from the command." ) );

    // A command text holding a placeholder must not swallow the exit code.
    QCOMPARE( r.explainProcess( QStringLiteral( "printf %2" ), 0 ).details(),
              QStringLiteral(
                  "Command <i>printf %2</i> finished with exit code 2.\nThere was no output from the command." ) );

    // The details are rich text: the command and the output are escaped in
    // them, the explanation's own markup and the output's lines are kept.
    const ProcessResult odd( 1, QStringLiteral( "x < y & \"z\"\n<b>second</b>" ) );
    // Only the angle brackets and the ampersand are replaced. The double quotes stay, unlike with
    // QString::toHtmlEscaped(), which replaces them too.
    QCOMPARE( odd.explainProcess( QStringLiteral( "sh -c 'a > b && c'" ), 0 ).details(),
              QStringLiteral( "Command <i>sh -c 'a &gt; b &amp;&amp; c'</i> finished with exit code 1.\nOutput:\n"
                              "x &lt; y &amp; \"z\"\n&lt;b&gt;second&lt;/b&gt;" ) );

    // Built from the enum value alone: getExitCode() returns its number, the same -4 as in the
    // "timed out" row, and the output is empty.
    const ProcessResult timedOut( ProcessResult::Code::TimedOut );
    QCOMPARE( timedOut.getExitCode(), -4 );
    QVERIFY( timedOut.getOutput().isEmpty() );
}

QTEST_GUILESS_MAIN( tst_ProcessResult )

#include "tst_processresult.moc"
