/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "globalstorage.h"
#include "globalstoragekeys.h"

#include "jobqueue.h"
#include "testsupport/chrootfixture.h"
#include "testsupport/jobfixture.h"
#include "utils/system.h"

#include <QFile>
#include <QTest>

using SelvaneUtils::System;

/* The fixture is what later tests build on: it must give a target in which
 * the real account and file tools work, and fakes that record faithfully.
 */
class tst_ChrootFixture : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testAccountToolsInTarget();
    void testFakes();
    void testPathRestored();
};

void
tst_ChrootFixture::testAccountToolsInTarget()
{
    SelvaneTest::ChrootFixture target;
    // The QVERIFY macros return from the function on failure, so nothing below runs against a
    // half-built target, and the fixture's own error text is what gets reported.
    QVERIFY2( target.isValid(), qPrintable( target.errorString() ) );
    QVERIFY2( target.addPrograms( { QStringLiteral( "useradd" ),
                                    QStringLiteral( "usermod" ),
                                    QStringLiteral( "chpasswd" ),
                                    QStringLiteral( "ln" ),
                                    QStringLiteral( "rm" ) } ),
              qPrintable( target.errorString() ) );
    QVERIFY2( target.addUserDatabase(), qPrintable( target.errorString() ) );
    QVERIFY2( target.addPamSupport(), qPrintable( target.errorString() ) );
    QVERIFY( target.writeFile( QStringLiteral( "usr/share/zoneinfo/Europe/Berlin" ), "TZif" ) );

    Selvane::JobQueue queue;
    // This entry is what tells System where the target is; the tests hand it the root in no other
    // way. It has to be in place before the first command for the target.
    queue.globalStorage()->insert( Selvane::GSKeys::rootMountPoint(), target.root() );
    // Declared after the queue, so it is destroyed before the queue.
    System system( true );

    // Success needs the audio group to exist in the target already, because useradd refuses an
    // unknown group after -G. The group comes from the user database added above.
    QCOMPARE( system.targetEnvCall( { QStringLiteral( "useradd" ),
                                      QStringLiteral( "-m" ),
                                      QStringLiteral( "-s" ),
                                      QStringLiteral( "/bin/sh" ),
                                      QStringLiteral( "-G" ),
                                      QStringLiteral( "audio" ),
                                      QStringLiteral( "alice" ) } ),
              0 );
    // chpasswd reads name:password lines from its standard input, which is the third argument. The
    // second is left empty.
    QCOMPARE( system.targetEnvCall( { QStringLiteral( "chpasswd" ) }, QString(), QStringLiteral( "alice:s3cret\n" ) ),
              0 );
    QCOMPARE( system.targetEnvCall( { QStringLiteral( "ln" ),
                                      QStringLiteral( "-s" ),
                                      QStringLiteral( "/usr/share/zoneinfo/Europe/Berlin" ),
                                      QStringLiteral( "/etc/localtime" ) } ),
              0 );

    // The x in the second field means that the password hash is kept in the shadow file, which is
    // why that file is checked as well.
    QVERIFY( SelvaneTest::readFile( target.path( QStringLiteral( "etc/passwd" ) ) )
                 .contains( "alice:x:1000:1000::/home/alice:/bin/sh" ) );
    QVERIFY( SelvaneTest::readFile( target.path( QStringLiteral( "etc/group" ) ) ).contains( "audio:x:29:alice" ) );
    const QByteArray shadow = SelvaneTest::readFile( target.path( QStringLiteral( "etc/shadow" ) ) );
    // A crypt hash starts with a dollar sign, while an account without a password set has an
    // exclamation mark there, so this proves that chpasswd did its work.
    QVERIFY2( shadow.contains( "alice:$" ), shadow.constData() );
    // Reads the text of the link from outside the target. It must be the path as given to ln,
    // without the target's directory in front.
    QCOMPARE( QFile::symLinkTarget( target.path( QStringLiteral( "etc/localtime" ) ) ),
              QStringLiteral( "/usr/share/zoneinfo/Europe/Berlin" ) );
    QCOMPARE(
        system.targetEnvCall( { QStringLiteral( "rm" ), QStringLiteral( "-f" ), QStringLiteral( "/etc/localtime" ) } ),
        0 );
    QVERIFY( !QFile::exists( target.path( QStringLiteral( "etc/localtime" ) ) ) );
}

void
tst_ChrootFixture::testFakes()
{
    SelvaneTest::ChrootFixture target;
    QVERIFY2( target.isValid(), qPrintable( target.errorString() ) );
    // Both fakes share one name but differ in exit code and output (3 and "host fake", 0 and "it's
    // the target"), so each result shows which of them ran.
    QVERIFY( target.addFakeProgram( QStringLiteral( "usermod" ), 3, "host fake\n" ) );
    // The apostrophe has to come out of the fake unchanged, which would fail if it ended a quoted
    // string in a shell script.
    QVERIFY( target.addFakeProgramInTarget(
        QStringLiteral( "usermod" ), 0, "it's the target\n", QStringLiteral( "/usr/sbin/usermod" ) ) );

    Selvane::JobQueue queue;
    queue.globalStorage()->insert( Selvane::GSKeys::rootMountPoint(), target.root() );

    // An argument with blanks and an empty one are the hard cases for a recorder: the first must
    // not be split and the second must not vanish.
    const auto onHost = System::runCommand( System::RunLocation::Host,
                                            { QStringLiteral( "usermod" ),
                                              QStringLiteral( "-c" ),
                                              QStringLiteral( "Alice A. Example" ),
                                              QStringLiteral( "" ) } );
    QCOMPARE( onHost.getExitCode(), 3 );
    // The fake prints a newline at the end, but the output is expected without it.
    QCOMPARE( onHost.getOutput(), QStringLiteral( "host fake" ) );
    const auto inTarget = System::runCommand(
        System::RunLocation::Target,
        { QStringLiteral( "usermod" ), QStringLiteral( "-aG" ), QStringLiteral( "sudo" ), QStringLiteral( "alice" ) } );
    QCOMPARE( inTarget.getExitCode(), 0 );
    QCOMPARE( inTarget.getOutput(), QStringLiteral( "it's the target" ) );

    // One inner list per call, without the program's name. The single entry also shows that the
    // call in the target was not recorded on the host's side.
    QCOMPARE( target.fakeCalls( QStringLiteral( "usermod" ) ),
              ( QList< QStringList > {
                  { QStringLiteral( "-c" ), QStringLiteral( "Alice A. Example" ), QStringLiteral( "" ) } } ) );
    QCOMPARE(
        target.fakeCallsInTarget( QStringLiteral( "usermod" ) ),
        ( QList< QStringList > { { QStringLiteral( "-aG" ), QStringLiteral( "sudo" ), QStringLiteral( "alice" ) } } ) );
}

void
tst_ChrootFixture::testPathRestored()
{
    // Taken before the fixture exists, because the fixture changes PATH of this very process.
    const QByteArray before = qgetenv( "PATH" );
    {
        // The inner block ends the fixture's life, so its destructor has run by the time PATH is
        // compared again.
        SelvaneTest::ChrootFixture target;
        QVERIFY( target.addFakeProgram( QStringLiteral( "mount" ) ) );
        // The fakes' directory must come first, or the lookup would find the real mount before the
        // fake.
        QVERIFY( qgetenv( "PATH" ).startsWith( QFile::encodeName( target.fakeBinDir() ) + ':' ) );
    }
    QCOMPARE( qgetenv( "PATH" ), before );
}

QTEST_GUILESS_MAIN( tst_ChrootFixture )

#include "tst_chrootfixture.moc"
