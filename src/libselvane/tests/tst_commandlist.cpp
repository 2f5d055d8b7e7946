/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "globalstorage.h"
#include "globalstoragekeys.h"

#include "jobqueue.h"
#include "testsupport/chrootfixture.h"
#include "testsupport/jobfixture.h"
#include "utils/commandlist.h"
#include "utils/system.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <memory>

using SelvaneUtils::CommandLine;
using SelvaneUtils::CommandList;

// Lets QtTest keep these lists in a data column. It must stand at global scope and before the
// first addColumn or QFETCH that uses the type.
Q_DECLARE_METATYPE( QList< CommandLine > )

namespace
{

// Ends the details of a failed command that printed nothing, so the expected texts below are put
// together with it.
const QString s_none = QStringLiteral( "\nThere was no output from the command." );
}  // namespace

class tst_CommandList : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void testBuild_data();
    void testBuild();
    void testRunInOrder_data();
    void testRunInOrder();
    void testSubstitution_data();
    void testSubstitution();
    void testRefusedSubstitution_data();
    void testRefusedSubstitution();
    void testTimeouts();
    void testWithoutJobQueue();

private:
    // Members are destroyed in reverse order: the system first, then the queue, then the target
    // directory that both refer to.
    std::unique_ptr< SelvaneTest::ChrootFixture > m_target;
    std::unique_ptr< Selvane::JobQueue > m_queue;
    std::unique_ptr< SelvaneUtils::System > m_system;
};

// One target serves all tests, so files a test leaves in it stay for the next one unless somebody
// removes them. If this function fails, QtTest runs none of the tests.
void
tst_CommandList::initTestCase()
{
    m_target = std::make_unique< SelvaneTest::ChrootFixture >();
    QVERIFY2( m_target->isValid(), qPrintable( m_target->errorString() ) );
    // Only testTimeouts needs it. The other commands run in the target use echo and exit, which
    // the shell has built in.
    QVERIFY2( m_target->addProgram( QStringLiteral( "sleep" ) ), qPrintable( m_target->errorString() ) );
}

// Runs before each data row, so a row that removes or replaces a key in the global storage leaves
// no trace for the next.
void
tst_CommandList::init()
{
    m_queue = std::make_unique< Selvane::JobQueue >();
    m_queue->globalStorage()->insert( Selvane::GSKeys::rootMountPoint(), m_target->root() );
    m_queue->globalStorage()->insert( Selvane::GSKeys::username(), QStringLiteral( "alice" ) );
    // Created after the queue whose storage holds the target's root, and in the mode that uses a
    // target.
    m_system = std::make_unique< SelvaneUtils::System >( true );
    // The commands append to the log, so lines of an earlier test would spoil the comparison. The
    // result is ignored because the file is often not there.
    QFile::remove( m_target->path( QStringLiteral( "log" ) ) );
}

void
tst_CommandList::cleanup()
{
    // The reverse of the order in init. Both pointers are already null after testWithoutJobQueue,
    // and a reset does nothing then.
    m_system.reset();
    m_queue.reset();
}

void
tst_CommandList::testBuild_data()
{
    QTest::addColumn< QVariant >( "value" );
    QTest::addColumn< QList< CommandLine > >( "lines" );

    const QVariantMap withTimeout { { QStringLiteral( "command" ), QStringLiteral( "ls" ) },
                                    { QStringLiteral( "timeout" ), 5 } };
    const QVariantMap noCommand { { QStringLiteral( "timeout" ), 5 } };
    // A lone string takes the list's default of 10 at once. Strings inside a list hold -1 instead,
    // which stands for no limit of their own, and the default is applied when they run.
    QTest::newRow( "string" ) << QVariant( QStringLiteral( "echo hi" ) )
                              << QList< CommandLine > { { QStringLiteral( "echo hi" ), 10 } };
    // The map's own 5 is kept, while the plain string beside it shows -1 and not 10.
    QTest::newRow( "string and map" ) << QVariant( QVariantList { QStringLiteral( "echo hi" ), withTimeout } )
                                      << QList< CommandLine > { { QStringLiteral( "echo hi" ), -1 },
                                                                { QStringLiteral( "ls" ), 5 } };
    QTest::newRow( "map" ) << QVariant( withTimeout ) << QList< CommandLine > { { QStringLiteral( "ls" ), 5 } };
    QTest::newRow( "map without command" ) << QVariant( noCommand ) << QList< CommandLine > {};
    // Only the element that is neither text nor a map is dropped. Of "a", 3, "b" the two strings
    // remain, in their order.
    QTest::newRow( "list with a number" )
        << QVariant( QVariantList { QStringLiteral( "a" ), 3, QStringLiteral( "b" ) } )
        << QList< CommandLine > { { QStringLiteral( "a" ), -1 }, { QStringLiteral( "b" ), -1 } };
    // A map without a command is dropped in the same way, and the entry after it survives.
    QTest::newRow( "list with a bad map" ) << QVariant( QVariantList { noCommand, QStringLiteral( "b" ) } )
                                           << QList< CommandLine > { { QStringLiteral( "b" ), -1 } };
    QTest::newRow( "empty list" ) << QVariant( QVariantList {} ) << QList< CommandLine > {};
    QTest::newRow( "boolean" ) << QVariant( true ) << QList< CommandLine > {};
}

void
tst_CommandList::testBuild()
{
    QFETCH( QVariant, value );
    QFETCH( QList< CommandLine >, lines );

    CommandList list( value, false, 10 );
    // The conversion gives both sides the same type, as QCOMPARE requires, and compares text and
    // limit of each line in order.
    QCOMPARE( QList< CommandLine >( list ), lines );
    QCOMPARE( list.doChroot(), false );
    QCOMPARE( list.timeout(), 10 );
    // Lists that lost every element still run, to success.
    if ( lines.isEmpty() )
    {
        QVERIFY( bool( list.run() ) );
    }
}

void
tst_CommandList::testRunInOrder_data()
{
    QTest::addColumn< bool >( "chroot" );
    QTest::addColumn< QStringList >( "commands" );
    QTest::addColumn< bool >( "ok" );
    QTest::addColumn< QString >( "details" );
    QTest::addColumn< QByteArray >( "log" );

    // Each case is added once for the host and once for the target, since order, the dash mark and
    // the error texts must not depend on where the commands run.
    for ( bool chroot : { false, true } )
    {
        const char* where = chroot ? "target" : "host";
        // In the target @@ROOT@@ is "/", on the host the target's directory.
        QTest::addRow( "%s: in order", where ) << chroot
                                               << QStringList { QStringLiteral( "echo one >> @@ROOT@@/log" ),
                                                                QStringLiteral( "echo two >> @@ROOT@@/log" ) }
                                               << true << QString() << QByteArray( "one\ntwo\n" );
        // The dash is taken off before the shell sees the line: "exit 1" runs and fails, the
        // failure is passed over, and the next command still writes "after".
        QTest::addRow( "%s: ignored failure", where )
            << chroot << QStringList { QStringLiteral( "-exit 1" ), QStringLiteral( "echo after >> @@ROOT@@/log" ) }
            << true << QString() << QByteArray( "after\n" );
        // The log shows how far the list got: "before" was written, then exit 1 ended the run, so
        // "after" is missing. The exit prints nothing, hence the note about missing output.
        QTest::addRow( "%s: stops at a failure", where )
            << chroot
            << QStringList { QStringLiteral( "echo before >> @@ROOT@@/log" ),
                             QStringLiteral( "exit 1" ),
                             QStringLiteral( "echo after >> @@ROOT@@/log" ) }
            << false << QStringLiteral( "Command <i>exit 1</i> finished with exit code 1." ) + s_none
            << QByteArray( "before\n" );
        // The mark counts only as the very first character. With a blank before it the shell
        // receives the dash too, looks for a program called "-exit" and reports 127, command not
        // found. As the failure is not ignored, nothing is logged.
        QTest::addRow( "%s: blank before dash is no mark", where )
            << chroot << QStringList { QStringLiteral( " -exit 4" ), QStringLiteral( "echo after >> @@ROOT@@/log" ) }
            << false << "Command <i> -exit 4</i> finished with exit code 127.\nOutput:\n"
            << QByteArray();
    }
}

void
tst_CommandList::testRunInOrder()
{
    QFETCH( bool, chroot );
    QFETCH( QStringList, commands );
    QFETCH( bool, ok );
    QFETCH( QString, details );
    QFETCH( QByteArray, log );

    CommandList list( commands, chroot, 10 );
    QCOMPARE( list.count(), commands.count() );
    const auto r = list.run();
    QCOMPARE( bool( r ), ok );
    if ( !ok )
    {
        QCOMPARE( r.message(), QStringLiteral( "External command finished with errors." ) );
        // Only the beginning is compared, because the row with code 127 goes on with the shell's
        // own error message, whose wording differs between shells.
        QVERIFY2( r.details().startsWith( details ), qPrintable( r.details() ) );
    }
    // One path serves both modes. In the target the command writes to "//log", which is the same
    // file as the target directory's log seen from outside.
    QCOMPARE( SelvaneTest::readFile( m_target->path( QStringLiteral( "log" ) ) ), log );
}

void
tst_CommandList::testSubstitution_data()
{
    QTest::addColumn< bool >( "chroot" );
    QTest::addColumn< QString >( "user" );

    QTest::newRow( "host" ) << false << "alice";
    QTest::newRow( "target" ) << true << "alice";
    // A dollar sign at the end of a name must pass the check on user names and also reach the
    // output as it is; the shell leaves it alone because a blank follows.
    QTest::newRow( "target, machine account" ) << true << "build_01$";
}

void
tst_CommandList::testSubstitution()
{
    QFETCH( bool, chroot );
    QFETCH( QString, user );

    m_queue->globalStorage()->insert( Selvane::GSKeys::username(), user );
    // @@ROOT@@ occurs twice, so replacing only the first occurrence would send the output to the
    // wrong file. For alice in the target the line becomes "echo alice / >> //log".
    CommandList list( QStringLiteral( "echo @@USER@@ @@ROOT@@ >> @@ROOT@@/log" ), chroot, 10 );
    QVERIFY( bool( list.run() ) );
    const QString root = chroot ? QStringLiteral( "/" ) : m_target->root();
    QCOMPARE( QString::fromUtf8( SelvaneTest::readFile( m_target->path( QStringLiteral( "log" ) ) ) ),
              user + QLatin1Char( ' ' ) + root + QLatin1Char( '\n' ) );
}

void
tst_CommandList::testRefusedSubstitution_data()
{
    QTest::addColumn< bool >( "chroot" );
    QTest::addColumn< QString >( "command" );
    QTest::addColumn< QString >( "key" );
    QTest::addColumn< QVariant >( "value" );  // invalid: the key is removed
    QTest::addColumn< QString >( "details" );

    const QString noRoot = QStringLiteral(
        "The command runs in the host environment and needs to know the root path, but no rootMountPoint is defined." );
    const QString noUser = QStringLiteral( "The command needs to know the user's name, but no username is defined." );
    const QString badUser = QStringLiteral(
        "The user's name holds characters that cannot be used safely in a shell command." );
    const QString badRoot = QStringLiteral(
        "The root path holds characters that cannot be used safely in a shell command." );

    // The missing and the unfit value have different details, so each row also proves which of the
    // checks refused the command.
    QTest::newRow( "no username" ) << true << "echo @@USER@@ > /log"
                                   << "username" << QVariant() << noUser;
    QTest::newRow( "no rootMountPoint on host" ) << false << "echo x > @@ROOT@@/log"
                                                 << "rootMountPoint" << QVariant() << noRoot;
    // Pasted in unchecked, the name would end the echo at the semicolon and start a second
    // command.
    QTest::newRow( "user with command" ) << true << "echo @@USER@@ > /log"
                                         << "username" << QVariant( QStringLiteral( "x; touch /pwned" ) ) << badUser;
    QTest::newRow( "user with expansion" ) << true << "echo @@USER@@ > /log"
                                           << "username" << QVariant( QStringLiteral( "$(touch /pwned)" ) ) << badUser;
    // Nothing here is special to the shell, but a program that gets a name starting with a dash
    // would read it as options.
    QTest::newRow( "user with option" ) << true << "echo @@USER@@ > /log"
                                        << "username" << QVariant( QStringLiteral( "-rf" ) ) << badUser;
    QTest::newRow( "root with command" ) << false << "echo x > @@ROOT@@/log"
                                         << "rootMountPoint" << QVariant( QStringLiteral( "/tmp/x;touch /pwned" ) )
                                         << badRoot;
    // Unquoted, the path would split at the blank: the output would go to /tmp/a, and "b/log"
    // would become another word to echo.
    QTest::newRow( "root with blank" ) << false << "echo x > @@ROOT@@/log"
                                       << "rootMountPoint" << QVariant( QStringLiteral( "/tmp/a b" ) ) << badRoot;
}

void
tst_CommandList::testRefusedSubstitution()
{
    QFETCH( bool, chroot );
    QFETCH( QString, command );
    QFETCH( QString, key );
    QFETCH( QVariant, value );
    QFETCH( QString, details );

    // An invalid QVariant is the table's sign for a missing key, which is a different case from a
    // key with an empty value.
    if ( value.isValid() )
    {
        m_queue->globalStorage()->insert( key, value );
    }
    else
    {
        m_queue->globalStorage()->remove( key );
    }
    // The first line would run if the list got as far as running anything.
    CommandList list( QVariantList { QStringLiteral( "echo ran >> @@ROOT@@/ran" ), command }, chroot, 10 );
    // init clears only the log, so a file from an earlier run is removed here before its absence
    // can mean anything.
    QFile::remove( m_target->path( QStringLiteral( "ran" ) ) );
    const auto r = list.run();
    QVERIFY( !r );
    QCOMPARE( r.message(), QStringLiteral( "Could not run command." ) );
    QCOMPARE( r.details(), details );
    // In the rows with a bad user name the first line could be run by itself. That it was not
    // shows that all lines are substituted and checked before any is started.
    QVERIFY( !QFile::exists( m_target->path( QStringLiteral( "ran" ) ) ) );
    QVERIFY( !QFile::exists( m_target->path( QStringLiteral( "pwned" ) ) ) );
    QVERIFY( !QFile::exists( m_target->path( QStringLiteral( "log" ) ) ) );
}

void
tst_CommandList::testTimeouts()
{
    // Own limit 0: no limit, even though the list's default would end it.
    CommandList unlimited(
        QVariantList { QVariantMap { { QStringLiteral( "command" ), QStringLiteral( "sleep 1.2; echo done >> /log" ) },
                                     { QStringLiteral( "timeout" ), 0 } } },
        true,
        1 );
    // The command sleeps 1.2 seconds, longer than the default of 1, so it can only finish and
    // write its line if 0 really lifts the limit.
    QVERIFY( bool( unlimited.run() ) );
    QCOMPARE( SelvaneTest::readFile( m_target->path( QStringLiteral( "log" ) ) ), QByteArray( "done\n" ) );

    // No own limit: the default applies.
    CommandList limited( QVariantList { QStringLiteral( "sleep 5" ) }, true, 1 );
    const auto r = limited.run();
    QVERIFY( !r );
    // A timeout has its own message, distinct from the one for a command that ended with a
    // non-zero exit code.
    QCOMPARE( r.message(), QStringLiteral( "External command failed to finish." ) );
    // The "1 seconds" in the details is the list's default, which shows that the line had no limit
    // of its own.
    QCOMPARE( r.details(), QStringLiteral( "Command <i>sleep 5</i> failed to finish in 1 seconds." ) + s_none );
}

void
tst_CommandList::testWithoutJobQueue()
{
    // Takes away what init built, system first, so that the rest runs without any global storage.
    // The local System then takes the place of the old one, in host mode.
    m_system.reset();
    m_queue.reset();
    SelvaneUtils::System host( false );

    // Nothing to substitute, so the missing storage does not matter and the command runs.
    CommandList plain( QStringLiteral( "true" ), false, 10 );
    QVERIFY( bool( plain.run() ) );

    CommandList needsRoot( QStringLiteral( "ls @@ROOT@@" ), false, 10 );
    // With no storage to ask, the root counts as undefined: the list returns an error as it does
    // for a missing key.
    QCOMPARE( needsRoot.run().message(), QStringLiteral( "Could not run command." ) );
    QVERIFY( SelvaneUtils::findInCommands( needsRoot, QStringLiteral( "@@ROOT@@" ) ) );
    // The search respects case, so a lower-case spelling is not taken for the variable.
    QVERIFY( !SelvaneUtils::findInCommands( needsRoot, QStringLiteral( "@@root@@" ) ) );
}

QTEST_GUILESS_MAIN( tst_CommandList )

#include "tst_commandlist.moc"
