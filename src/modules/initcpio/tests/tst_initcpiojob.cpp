/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "globalstorage.h"
#include "initcpiojob.h"

#include "testsupport/chrootfixture.h"
#include "testsupport/jobfixture.h"

#include <QDir>
#include <QFile>
#include <QPluginLoader>
#include <QSysInfo>
#include <QTest>

#include <memory>

#include <sys/stat.h>

using SelvaneTest::configurationMap;
using SelvaneTest::modeOf;
using SelvaneTest::readFile;

namespace
{
/* A stand-in mkinitcpio: records its arguments and its file-creation mask,
 * writes a world-readable image as a careless hook might, and exits with
 * the code in /tmp/exit-code.
 */
const QByteArray fakeMkinitcpio
    = "#!/bin/sh\n"
      "echo \"$@\" > /tmp/mkinitcpio.args\n"
      "umask > /tmp/mkinitcpio.umask\n"
      "if [ -d /boot ]; then : > /boot/initramfs-hook.img; chmod 644 /boot/initramfs-hook.img; fi\n"
      "read code < /tmp/exit-code\n"
      "exit $code\n";
}  // namespace

// Runs the job against a small target tree in which a shell script takes the place of mkinitcpio,
// then reads back what the script recorded and which modes the images ended up with. The target is
// built once in initTestCase() and shared by the tests, while init() gives each test or data row a
// new JobFixture, no /boot and exit code 0. Tests that need images therefore add them themselves
// before exec(). Configuration and plugin loading are checked without running the job.
class tst_InitcpioJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testFactory();
    void testConfiguration_data();
    void testConfiguration();
    // Qt Test calls this before the first test wherever it is declared, and calls init() and
    // cleanup() around each data row as well as each plain test.
    void initTestCase();
    void init();
    void cleanup();

    void testRebuild_data();
    void testRebuild();
    void testNoBoot();
    void testFailure();
    void testRunningSystemRefused();

private:
    // The script reads this file with the shell's "read", which reports failure on a line without
    // an end, hence the line feed.
    bool setExitCode( int code )
    {
        return m_target->writeFile( QStringLiteral( "tmp/exit-code" ), QByteArray::number( code ) + '\n' );
    }
    // The mode is set explicitly because the one a new file gets depends on the mask of the test
    // process. Starting at 0644 makes a later 0600 attributable to the job.
    bool addImage( const QString& name )
    {
        return m_target->writeFile( QStringLiteral( "boot/" ) + name, "image" )
            && ::chmod( QFile::encodeName( m_target->path( QStringLiteral( "boot/" ) + name ) ).constData(), 0644 )
            == 0;
    }

    // Declared before m_run, which is built from it: members are destroyed in reverse order, so
    // the target outlives the fixture.
    std::unique_ptr< SelvaneTest::ChrootFixture > m_target;
    std::unique_ptr< SelvaneTest::JobFixture > m_run;
};

void
tst_InitcpioJob::testFactory()
{
    QPluginLoader loader( QStringLiteral( SELVANE_PLUGIN_FILE ) );
    auto* factory = qobject_cast< Selvane::PluginFactory* >( loader.instance() );
    QVERIFY2( factory, qPrintable( loader.errorString() ) );
    std::unique_ptr< Selvane::CppJob > job( factory->create< Selvane::CppJob >() );
    QVERIFY( job );
    // The factory hands the job out as its base class, so the meta-object's name is what shows
    // which class was really built.
    QCOMPARE( job->metaObject()->className(), "InitcpioJob" );
}

void
tst_InitcpioJob::testConfiguration_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< QString >( "kernel" );
    QTest::addColumn< bool >( "unsafe" );

    // A missing key and an empty string have to end up the same, as both read as an empty kernel
    // name.
    QTest::newRow( "nothing" ) << QByteArray( "{}\n" ) << "all" << false;
    QTest::newRow( "empty" ) << QByteArray( "kernel: \"\"\n" ) << "all" << false;
    QTest::newRow( "preset" ) << QByteArray( "kernel: linux-lts\nbe_unsafe: true\n" ) << "linux-lts" << true;
    // uname -r gives the same release as the kernel's own uname(2), without its line feed.
    QTest::newRow( "running kernel" ) << QByteArray( "kernel: $uname\n" ) << QSysInfo::kernelVersion() << false;
}

void
tst_InitcpioJob::testConfiguration()
{
    QFETCH( QByteArray, yaml );
    InitcpioJob job;
    job.setConfigurationMap( configurationMap( yaml ) );
    // QTEST compares with the column of that name in the current row.
    QTEST( job.kernel(), "kernel" );
    QTEST( job.isUnsafe(), "unsafe" );
}

void
tst_InitcpioJob::initTestCase()
{
    m_target = std::make_unique< SelvaneTest::ChrootFixture >();
    QVERIFY2( m_target->isValid(), qPrintable( m_target->errorString() ) );
    // The script's one external program; echo, umask, read and the rest are built into the shell.
    QVERIFY( m_target->addProgram( QStringLiteral( "chmod" ) ) );
    QVERIFY( m_target->writeFile( QStringLiteral( "usr/bin/mkinitcpio" ), fakeMkinitcpio, true ) );
}

void
tst_InitcpioJob::init()
{
    m_run = std::make_unique< SelvaneTest::JobFixture >( *m_target );
    QVERIFY( m_run->isValid() );
    // Clears images, links and modes left by the previous row. Removing a directory that does not
    // exist also counts as success, so this holds before the first test too.
    QVERIFY( QDir( m_target->path( QStringLiteral( "boot" ) ) ).removeRecursively() );
    QVERIFY( setExitCode( 0 ) );
}

void
tst_InitcpioJob::cleanup()
{
    m_run.reset();
}

void
tst_InitcpioJob::testRebuild_data()
{
    QTest::addColumn< bool >( "unsafe" );
    QTest::newRow( "safe" ) << false;
    QTest::newRow( "unsafe" ) << true;
}

void
tst_InitcpioJob::testRebuild()
{
    QFETCH( bool, unsafe );
    QVERIFY( addImage( QStringLiteral( "initramfs-linux.img" ) ) );
    QVERIFY( addImage( QStringLiteral( "initramfs-linux-fallback.img" ) ) );
    // Matches no image pattern, so it has to keep 0644 in both rows and shows that the job does
    // not restrict everything in /boot.
    QVERIFY( addImage( QStringLiteral( "vmlinuz-linux" ) ) );
    // A link named like an image, out of the target: neither it nor what it names changes.
    const QString hostFile = m_run->scratchFile( QStringLiteral( "host.img" ) );
    {
        QFile f( hostFile );
        QVERIFY( f.open( QIODevice::WriteOnly ) );
    }
    QVERIFY( ::chmod( QFile::encodeName( hostFile ).constData(), 0644 ) == 0 );
    QVERIFY( QFile::link( hostFile, m_target->path( QStringLiteral( "boot/initramfs-link.img" ) ) ) );

    InitcpioJob job;
    job.setConfigurationMap( configurationMap( unsafe ? "be_unsafe: true\n" : "{}\n" ) );
    QVERIFY( job.exec() );

    QCOMPARE( readFile( m_target->path( QStringLiteral( "tmp/mkinitcpio.args" ) ) ), QByteArray( "-p all\n" ) );
    // The same in both rows, because exec() sets the mask whether or not be_unsafe is given.
    QCOMPARE( readFile( m_target->path( QStringLiteral( "tmp/mkinitcpio.umask" ) ) ), QByteArray( "0077\n" ) );
    const int imageMode = unsafe ? 0644 : 0600;
    QCOMPARE( modeOf( m_target->path( QStringLiteral( "boot/initramfs-linux.img" ) ) ), imageMode );
    QCOMPARE( modeOf( m_target->path( QStringLiteral( "boot/initramfs-linux-fallback.img" ) ) ), imageMode );
    // The script creates this image and sets it to 0644 during the run, after the first pass, so
    // 0600 here can come only from the second one.
    QCOMPARE( modeOf( m_target->path( QStringLiteral( "boot/initramfs-hook.img" ) ) ), imageMode );
    QCOMPARE( modeOf( m_target->path( QStringLiteral( "boot/vmlinuz-linux" ) ) ), 0644 );
    QCOMPARE( modeOf( hostFile ), 0644 );
}

void
tst_InitcpioJob::testNoBoot()
{
    InitcpioJob job;
    job.setConfigurationMap( configurationMap( "kernel: linux\n" ) );
    // init() has removed /boot and nothing puts it back: both passes return early, the script
    // skips its image, and the job still succeeds.
    QVERIFY( job.exec() );
    QCOMPARE( readFile( m_target->path( QStringLiteral( "tmp/mkinitcpio.args" ) ) ), QByteArray( "-p linux\n" ) );
}

void
tst_InitcpioJob::testFailure()
{
    QVERIFY( setExitCode( 1 ) );
    InitcpioJob job;
    job.setConfigurationMap( configurationMap( "{}\n" ) );
    // The exit code travels from the file through the script and targetEnvCommand() to
    // explainProcess(), which makes the error text compared below.
    const auto result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "External command finished with errors." ) );
    QVERIFY2( result.details().startsWith( QStringLiteral( "Command <i>mkinitcpio</i> finished with exit code 1." ) ),
              qPrintable( result.details() ) );
}

void
tst_InitcpioJob::testRunningSystemRefused()
{
    // An installation into a target whose root is the running system: nothing runs.
    SelvaneTest::ChrootStandIn standIn;
    QVERIFY( standIn.isValid() );
    // Replaces the root mount point for this test only, since init() builds a new fixture for the
    // next one.
    m_run->globalStorage()->insert( QStringLiteral( "rootMountPoint" ), QStringLiteral( "/" ) );
    InitcpioJob job;
    // With be_unsafe the passes over /boot are off, so the command is what the refusal has to hold
    // back, and wasRun() tells whether it did.
    job.setConfigurationMap( SelvaneTest::configurationMap( "be_unsafe: true\n" ) );
    const Selvane::JobResult result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "The target system is the running system." ) );
    QVERIFY( !standIn.wasRun() );
}

QTEST_GUILESS_MAIN( tst_InitcpioJob )

#include "tst_initcpiojob.moc"
