/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "globalstorage.h"
#include "initramfsjob.h"

#include "testsupport/chrootfixture.h"
#include "testsupport/jobfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTest>

#include <memory>

using SelvaneTest::configurationMap;
using SelvaneTest::modeOf;
using SelvaneTest::readFile;

namespace
{
/* The minimal target has no initramfs-tools: a stand-in update-initramfs
 * records its arguments and writes an image with the mode initramfs-tools
 * would give it without the drop-in (a hook's chmod stands in for that).
 */
const QByteArray fakeUpdateInitramfs = "#!/bin/sh\n"
                                       "echo \"$@\" > /tmp/update-initramfs.args\n"
                                       "umask > /tmp/update-initramfs.umask\n"
                                       ": > /boot/initrd.img-6.1.0-test\n"
                                       "chmod 644 /boot/initrd.img-6.1.0-test\n"
                                       "exit 0\n";

// Checks how the job treats an existing, missing or unplaceable drop-in, using a script in place
// of update-initramfs that records its arguments and mask and leaves a 0644 image. The target is
// built once, and init() empties the drop-in directory and /boot before each test or data row, so
// results do not carry over. The path below has no leading slash because it is joined to the
// target's root by path() and writeFile(). It is spelled out here rather than taken from
// dropInPath(), so a changed location in the job makes these tests fail.
const QString dropIn = QStringLiteral( "etc/initramfs-tools/conf.d/selvane-safe-initramfs.conf" );
}  // namespace

class tst_InitramfsJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testFactory();
    void testConfiguration();
    void initTestCase();
    void init();
    void cleanup();

    void testDropIn_data();
    void testDropIn();
    void testUnsafe();
    void testNoDropInDirectory();
    void testRunningSystemRefused();

private:
    // Has to outlive m_run, which is built from it; the reverse order of destruction sees to that
    // as long as this member comes first.
    std::unique_ptr< SelvaneTest::ChrootFixture > m_target;
    std::unique_ptr< SelvaneTest::JobFixture > m_run;
};

void
tst_InitramfsJob::testFactory()
{
    QPluginLoader loader( QStringLiteral( SELVANE_PLUGIN_FILE ) );
    auto* factory = qobject_cast< Selvane::PluginFactory* >( loader.instance() );
    QVERIFY2( factory, qPrintable( loader.errorString() ) );
    std::unique_ptr< Selvane::CppJob > job( factory->create< Selvane::CppJob >() );
    QVERIFY( job );
    QCOMPARE( job->metaObject()->className(), "InitramfsJob" );
}

void
tst_InitramfsJob::testConfiguration()
{
    // The rest of the reading is shared with initcpio and tested there.
    InitramfsJob job;
    // An expected message that never appears fails the test, so this also checks that the module
    // name reaches the log line. The asterisks are escaped because they are part of that name.
    QTest::ignoreMessage( QtDebugMsg, QRegularExpression( QStringLiteral( "\\*initramfs\\* using running kernel" ) ) );
    job.setConfigurationMap( configurationMap( "kernel: $uname\nbe_unsafe: true\n" ) );
    QCOMPARE( job.kernel(), QSysInfo::kernelVersion() );
    QVERIFY( job.isUnsafe() );
}

void
tst_InitramfsJob::initTestCase()
{
    m_target = std::make_unique< SelvaneTest::ChrootFixture >();
    QVERIFY2( m_target->isValid(), qPrintable( m_target->errorString() ) );
    // The script needs it to give its image mode 0644; its other commands are shell built-ins.
    QVERIFY( m_target->addProgram( QStringLiteral( "chmod" ) ) );
    QVERIFY( m_target->writeFile( QStringLiteral( "usr/sbin/update-initramfs" ), fakeUpdateInitramfs, true ) );
    // The script redirects its records into /tmp, so that directory has to exist before the first
    // run.
    QVERIFY( m_target->writeFile( QStringLiteral( "tmp/.keep" ), QByteArray() ) );
}

void
tst_InitramfsJob::init()
{
    m_run = std::make_unique< SelvaneTest::JobFixture >( *m_target );
    QVERIFY( m_run->isValid() );
    // Takes the drop-in of the previous row with it; otherwise the "new" row and testUnsafe()
    // could find a file they expect to be absent.
    QVERIFY( QDir( m_target->path( QStringLiteral( "etc/initramfs-tools" ) ) ).removeRecursively() );
    QVERIFY( QDir( m_target->path( QStringLiteral( "boot" ) ) ).removeRecursively() );
    // The directory is put back empty so that the job can create its file there;
    // testNoDropInDirectory() removes it again to get the opposite case.
    QVERIFY( QDir().mkpath( m_target->path( QStringLiteral( "etc/initramfs-tools/conf.d" ) ) ) );
    QVERIFY( QDir().mkpath( m_target->path( QStringLiteral( "boot" ) ) ) );
}

void
tst_InitramfsJob::cleanup()
{
    m_run.reset();
}

void
tst_InitramfsJob::testDropIn_data()
{
    QTest::addColumn< QByteArray >( "existing" );  // empty: none
    QTest::addColumn< QByteArray >( "after" );

    QTest::newRow( "new" ) << QByteArray() << QByteArray( "UMASK=0077\n" );
    // The comment line has to survive, which shows that a file with a good mask is left alone and
    // not replaced by an equivalent one.
    QTest::newRow( "safe one kept" ) << QByteArray( "# local\nUMASK=0077\n" ) << QByteArray( "# local\nUMASK=0077\n" );
    // Only the bits for group and others count: 0277 & 077 is 077, so the extra owner bit does no
    // harm.
    QTest::newRow( "stricter one kept" ) << QByteArray( "UMASK=0277\n" ) << QByteArray( "UMASK=0277\n" );
    // 0022 & 077 is 022, which leaves group and others the right to read, so the file is replaced.
    QTest::newRow( "weak one rewritten" ) << QByteArray( "UMASK=0022\n" ) << QByteArray( "UMASK=0077\n" );
    // The last assignment decides, and its quotes are not part of the value: 0002 & 077 is 2, so
    // the good first line does not help.
    QTest::newRow( "weakened later" ) << QByteArray( "UMASK=0077\nUMASK=\"0002\"\n" ) << QByteArray( "UMASK=0077\n" );
    // The commented-out assignment does not match, because only blanks and "export" may stand
    // before UMASK. The rewrite replaces the whole file, so the COMPRESS line is lost as well.
    QTest::newRow( "no mask at all" ) << QByteArray( "# UMASK=0077\nCOMPRESS=zstd\n" ) << QByteArray( "UMASK=0077\n" );
}

void
tst_InitramfsJob::testDropIn()
{
    QFETCH( QByteArray, existing );
    QFETCH( QByteArray, after );
    // An empty column means no file at all, not an empty one, so the job takes the path that
    // creates the drop-in.
    if ( !existing.isEmpty() )
    {
        QVERIFY( m_target->writeFile( dropIn, existing ) );
    }

    InitramfsJob job;
    job.setConfigurationMap( configurationMap( "{}\n" ) );
    const auto result = job.exec();
    QVERIFY2( result, qPrintable( result.details() ) );

    QCOMPARE( readFile( m_target->path( dropIn ) ), after );
    // Checked only for a file the job creates, which the 077 mask limits to 0600. A rewrite
    // truncates the existing file in place and keeps the mode it had.
    if ( existing.isEmpty() )
    {
        QCOMPARE( modeOf( m_target->path( dropIn ) ), 0600 );
    }
    QCOMPARE( readFile( m_target->path( QStringLiteral( "tmp/update-initramfs.args" ) ) ),
              QByteArray( "-k all -c -t\n" ) );
    QCOMPARE( readFile( m_target->path( QStringLiteral( "tmp/update-initramfs.umask" ) ) ), QByteArray( "0077\n" ) );
    // The script sets 0644 itself, whatever the mask or the drop-in say, so 0600 proves that the
    // images were restricted after the command.
    QCOMPARE( modeOf( m_target->path( QStringLiteral( "boot/initrd.img-6.1.0-test" ) ) ), 0600 );
}

void
tst_InitramfsJob::testUnsafe()
{
    InitramfsJob job;
    job.setConfigurationMap( configurationMap( "kernel: 6.1.0-test\nbe_unsafe: true\n" ) );
    QVERIFY( job.exec() );
    // init() left the directory empty and ready for use, so a missing file means the job did not
    // try to place one.
    QVERIFY( !QFileInfo::exists( m_target->path( dropIn ) ) );
    QCOMPARE( readFile( m_target->path( QStringLiteral( "tmp/update-initramfs.args" ) ) ),
              QByteArray( "-k 6.1.0-test -c -t\n" ) );
    // be_unsafe leaves the process mask in force; it turns off the drop-in and the mode change,
    // which is why the image below stays at 0644.
    QCOMPARE( readFile( m_target->path( QStringLiteral( "tmp/update-initramfs.umask" ) ) ), QByteArray( "0077\n" ) );
    QCOMPARE( modeOf( m_target->path( QStringLiteral( "boot/initrd.img-6.1.0-test" ) ) ), 0644 );
}

void
tst_InitramfsJob::testNoDropInDirectory()
{
    // The drop-in cannot be placed: a warning, the rebuild still runs, the images still end up private.
    QVERIFY( QDir( m_target->path( QStringLiteral( "etc/initramfs-tools" ) ) ).removeRecursively() );
    InitramfsJob job;
    job.setConfigurationMap( configurationMap( "{}\n" ) );
    // Opening the drop-in fails with ENOENT, so the job goes on to create it, and that fails for
    // want of the directory. This warning comes from the attempt, the next one from exec().
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Could not create the file" ) ) );
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "Could not configure safe UMASK for initramfs." ) ) );
    // A drop-in that cannot be placed does not enter the job's result, which depends on the
    // command alone once the target is accepted.
    QVERIFY( job.exec() );
    QCOMPARE( modeOf( m_target->path( QStringLiteral( "boot/initrd.img-6.1.0-test" ) ) ), 0600 );
}

void
tst_InitramfsJob::testRunningSystemRefused()
{
    // An installation into a target whose root is the running system: nothing runs.
    SelvaneTest::ChrootStandIn standIn;
    QVERIFY( standIn.isValid() );
    // Overrides the root that the fixture stored, so that checkTarget() sees the running system's
    // own root.
    m_run->globalStorage()->insert( QStringLiteral( "rootMountPoint" ), QStringLiteral( "/" ) );
    InitramfsJob job;
    // Leaves the command as the one thing the job would do beyond logging and setting its mask, so
    // wasRun() is enough to show that the refusal came first.
    job.setConfigurationMap( configurationMap( "be_unsafe: true\n" ) );
    const Selvane::JobResult result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "The target system is the running system." ) );
    QVERIFY( !standIn.wasRun() );
}

QTEST_GUILESS_MAIN( tst_InitramfsJob )

#include "tst_initramfsjob.moc"
