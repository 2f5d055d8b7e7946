/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "luksbootkeyfilejob.h"

#include "globalstorage.h"
#include "tests/loopdevice.h"
#include "testsupport/chrootfixture.h"
#include "testsupport/jobfixture.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QTest>

#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

namespace
{
// Every log line of the run, to show that no passphrase ever reaches one.
QMutex s_linesMutex;
// Guarded by s_linesMutex, since Qt calls the message handler on whichever thread logs.
QStringList s_lines;
// The handler that was active before collect() was installed; collect() forwards to it and
// cleanupTestCase() puts it back.
QtMessageHandler s_previous = nullptr;

// Records a log line and passes it on, so that normal test output and QTest::ignoreMessage() still
// see it.
void
collect( QtMsgType type, const QMessageLogContext& context, const QString& message )
{
    {
        QMutexLocker lock( &s_linesMutex );
        s_lines << message;
    }
    // Called after the lock is released: the mutex is not recursive, so a message logged from
    // inside the previous handler would otherwise deadlock here.
    s_previous( type, context, message );
}

// Builds one item of the "partitions" list as the job reads it. With luks false both LUKS keys are
// left out and the passphrase argument is ignored, so LuksDevice sees a plain partition.
QVariantMap
entry(
    const QString& device, const QString& mountPoint, const QString& fs, const QString& passphrase, bool luks = true )
{
    QVariantMap m { { QStringLiteral( "device" ), device },
                    { QStringLiteral( "mountPoint" ), mountPoint },
                    { QStringLiteral( "fs" ), fs } };
    if ( luks )
    {
        // The name comes from the last part of the device path: "/dev/sda1" gives "luks-sda1".
        // LuksDevice checks only that the key is present.
        m.insert( QStringLiteral( "luksMapperName" ),
                  QString( QStringLiteral( "luks-" ) + device.section( QLatin1Char( '/' ), -1 ) ) );
        m.insert( QStringLiteral( "luksPassphrase" ), passphrase );
    }
    return m;
}

// Passphrases of the two volumes: one far from ASCII, to show it reaches cryptsetup as UTF-8.
const QString rootPassphrase = QStringLiteral( "pässwörd ключ 鍵" );
// Differs from the root passphrase, so enrolling both volumes succeeds only if each device is
// given its own.
const QString swapPassphrase = QStringLiteral( "swap-secret" );
}  // namespace

// Tests the job at three levels: loading it as a plugin, parsing partition lists, and running
// exec() against a small chroot target. initTestCase() builds that target once and the tests share
// it, while init() and cleanup() give each test or data row a new JobFixture and remove the key
// file. Only testKeyFileOnTwoVolumes() runs cryptsetup on real volumes; the other exec() tests end
// before a key file is made.
class tst_LuksBootKeyFileJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testFactory();
    void testDeviceList_data();
    void testDeviceList();
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void testNothingToDo_data();
    void testNothingToDo();
    void testKeyFileOnTwoVolumes();
    void testRunningSystemRefused();

private:
    bool addNode( const QString& node );
    bool formatLuks( const QString& node, const QString& passphrase );
    // The host's path to the file that the job's commands know as /crypto_keyfile.bin.
    QString keyFilePath() const { return m_target->path( QStringLiteral( "crypto_keyfile.bin" ) ); }

    // Declared before m_run, which is constructed from it, so that m_run is destroyed first.
    std::unique_ptr< SelvaneTest::ChrootFixture > m_target;
    std::unique_ptr< SelvaneTest::JobFixture > m_run;
};

void
tst_LuksBootKeyFileJob::testFactory()
{
    QPluginLoader loader( QStringLiteral( SELVANE_PLUGIN_FILE ) );
    // The cast gives null both when the plugin does not load and when its instance is no
    // PluginFactory; errorString() then helps to tell which.
    auto* factory = qobject_cast< Selvane::PluginFactory* >( loader.instance() );
    QVERIFY2( factory, qPrintable( loader.errorString() ) );
    std::unique_ptr< Selvane::CppJob > job( factory->create< Selvane::CppJob >() );
    QVERIFY( job );
    QCOMPARE( job->metaObject()->className(), "LuksBootKeyFileJob" );
    // Without a parent, the unique_ptr is the job's only owner.
    QVERIFY( !job->parent() );
}

void
tst_LuksBootKeyFileJob::testDeviceList_data()
{
    QTest::addColumn< QVariant >( "partitions" );
    QTest::addColumn< bool >( "valid" );
    QTest::addColumn< QStringList >( "devices" );
    QTest::addColumn< QList< bool > >( "roots" );

    QTest::newRow( "string" ) << QVariant( QStringLiteral( "/dev/sda1" ) ) << false << QStringList() << QList< bool >();
    // A real list with nothing encrypted in it is valid and yields no devices, unlike the string
    // above.
    QTest::newRow( "only plain" ) << QVariant( QVariantList { entry( QStringLiteral( "/dev/sda1" ),
                                                                     QStringLiteral( "/" ),
                                                                     QStringLiteral( "ext4" ),
                                                                     QStringLiteral( "" ),
                                                                     false ) } )
                                  << true << QStringList() << QList< bool >();
    // sda1 is kept as swap, sda2 is dropped although it has a mapper name because it is neither
    // mounted nor swap, 42 is skipped as no map, and sda3 is the root. The result keeps the input
    // order, sda1 before sda3: putting the root first is left to exec().
    QTest::newRow( "swap counts, other unmounted does not" ) << QVariant( QVariantList {
        entry(
            QStringLiteral( "/dev/sda1" ), QStringLiteral( "" ), QStringLiteral( "linuxswap" ), QStringLiteral( "s" ) ),
        entry( QStringLiteral( "/dev/sda2" ), QStringLiteral( "" ), QStringLiteral( "ext4" ), QStringLiteral( "x" ) ),
        QVariant( 42 ),
        entry(
            QStringLiteral( "/dev/sda3" ), QStringLiteral( "/" ), QStringLiteral( "ext4" ), QStringLiteral( "r" ) ) } )
                                                             << true
                                                             << QStringList { QStringLiteral( "/dev/sda1" ),
                                                                              QStringLiteral( "/dev/sda3" ) }
                                                             << QList< bool > { false, true };
}

void
tst_LuksBootKeyFileJob::testDeviceList()
{
    QFETCH( QVariant, partitions );
    QFETCH( QStringList, devices );
    QFETCH( QList< bool >, roots );
    const LuksDeviceList list( partitions );
    QTEST( list.isValid, "valid" );
    // Compared before the loop: a mismatch ends the test here, which keeps at( i ) within both
    // lists.
    QCOMPARE( list.devices.count(), devices.count() );
    for ( int i = 0; i < devices.count(); ++i )
    {
        QCOMPARE( list.devices.at( i ).device, devices.at( i ) );
        QCOMPARE( list.devices.at( i ).isRoot, roots.at( i ) );
    }
}

void
tst_LuksBootKeyFileJob::initTestCase()
{
    // Installed before the fixture is built, so lines logged during the setup pass through
    // collect() too; init() clears them before each test.
    s_previous = qInstallMessageHandler( collect );
    // The three programs added to the target are the ones the job runs there: dd and ls in
    // createKeyFile(), cryptsetup in addKeyFile().
    m_target = std::make_unique< SelvaneTest::ChrootFixture >();
    QVERIFY2( m_target->isValid(), qPrintable( m_target->errorString() ) );
    QVERIFY2(
        m_target->addPrograms( { QStringLiteral( "dd" ), QStringLiteral( "ls" ), QStringLiteral( "cryptsetup" ) } ),
        qPrintable( m_target->errorString() ) );
    // cryptsetup loads libgcc_s itself (for its threads), so ldd does not list it.
    const QString libgcc = QStringLiteral( "/lib/x86_64-linux-gnu/libgcc_s.so.1" );
    // Where this path does not exist, as on another architecture, the library is simply not added.
    if ( QFileInfo::exists( libgcc ) )
    {
        QVERIFY( m_target->addLibrary( libgcc ) );
    }
    // The file serves only to create its directory, where cryptsetup keeps its lock files for
    // LUKS2 devices.
    QVERIFY( m_target->writeFile( QStringLiteral( "run/cryptsetup/.keep" ), QByteArray() ) );
    // The source that dd reads the key from inside the target.
    QVERIFY( addNode( QStringLiteral( "/dev/urandom" ) ) );
    QVERIFY( addNode( QStringLiteral( "/dev/random" ) ) );
    QVERIFY( addNode( QStringLiteral( "/dev/null" ) ) );
}

void
tst_LuksBootKeyFileJob::cleanupTestCase()
{
    qInstallMessageHandler( s_previous );
}

void
tst_LuksBootKeyFileJob::init()
{
    // A new fixture for each test or data row keeps the global storage of one from reaching the
    // next.
    m_run = std::make_unique< SelvaneTest::JobFixture >( *m_target );
    QVERIFY( m_run->isValid() );
    // Limits the passphrase check at the end of testKeyFileOnTwoVolumes() to lines logged from
    // here on.
    QMutexLocker lock( &s_linesMutex );
    s_lines.clear();
}

void
tst_LuksBootKeyFileJob::cleanup()
{
    m_run.reset();
    // The target outlives the test, and a key file left in it would break the check in
    // testNothingToDo() that none exists. When there is none, remove() just returns false, which
    // is ignored.
    QFile::remove( keyFilePath() );
}

// Recreates a device node of the host under the same path in the target, with the same type and
// device numbers, so that both names reach the same device. Returns false when the host has no
// such node or the new one cannot be made.
bool
tst_LuksBootKeyFileJob::addNode( const QString& node )
{
    // The installer bind-mounts /dev into the target; the test target gets only the nodes it needs.
    struct stat st;
    if ( ::stat( QFile::encodeName( node ).constData(), &st ) != 0 )
    {
        return false;
    }
    const QString path = m_target->path( node );
    // Writing a placeholder creates the directories above the node. It has to go again before
    // mknod(), which fails when the name exists.
    if ( !m_target->writeFile( node, QByteArray() ) || !QFile::remove( path ) )
    {
        return false;
    }
    // st_mode carries the device type as well as the permissions, and st_rdev the device numbers.
    // Creating device nodes needs root privileges.
    return ::mknod( QFile::encodeName( path ).constData(), st.st_mode, st.st_rdev ) == 0;
}

// Makes a LUKS2 volume whose passphrase is the UTF-8 bytes of the string, read from standard input
// through "--key-file -". No newline is added, since with that option it would become part of the
// passphrase and the one sent by the job would no longer match.
bool
tst_LuksBootKeyFileJob::formatLuks( const QString& node, const QString& passphrase )
{
    // Starts as a failure, so the volume counts as formatted only when an exit code of 0 has been
    // stored.
    int code = -1;
    // Fast key derivation: a test needs no protection against guessing.
    TestRig::run( { QStringLiteral( "cryptsetup" ),
                    QStringLiteral( "luksFormat" ),
                    QStringLiteral( "--batch-mode" ),
                    QStringLiteral( "--type" ),
                    QStringLiteral( "luks2" ),
                    QStringLiteral( "--pbkdf" ),
                    QStringLiteral( "pbkdf2" ),
                    QStringLiteral( "--pbkdf-force-iterations" ),
                    QStringLiteral( "1000" ),
                    QStringLiteral( "--key-file" ),
                    QStringLiteral( "-" ),
                    node },
                  &code,
                  passphrase.toUtf8() );
    return code == 0;
}

// The message and details columns are compared only for rows that expect a failure.
void
tst_LuksBootKeyFileJob::testNothingToDo_data()
{
    QTest::addColumn< QVariant >( "partitions" );
    QTest::addColumn< bool >( "success" );
    QTest::addColumn< QString >( "message" );
    QTest::addColumn< QString >( "details" );

    // An invalid QVariant tells the test to leave the "partitions" key out altogether.
    QTest::newRow( "no partitions" ) << QVariant() << false << "LukeBootKeyFile"
                                     << "No partitions are defined.";
    QTest::newRow( "string" ) << QVariant( QStringLiteral( "/dev/sda1" ) ) << false << "LukeBootKeyFile"
                              << "No partitions are defined.";
    QTest::newRow( "only plain" ) << QVariant( QVariantList { entry( QStringLiteral( "/dev/sda1" ),
                                                                     QStringLiteral( "/" ),
                                                                     QStringLiteral( "ext4" ),
                                                                     QStringLiteral( "" ),
                                                                     false ) } )
                                  << true << ""
                                  << "";
    // /home and swap are both encrypted, but neither is the root, so exec() returns success
    // without making a key file.
    QTest::newRow( "plain root" ) << QVariant( QVariantList {
        entry( QStringLiteral( "/dev/sda1" ),
               QStringLiteral( "/" ),
               QStringLiteral( "ext4" ),
               QStringLiteral( "" ),
               false ),
        entry(
            QStringLiteral( "/dev/sda2" ), QStringLiteral( "/home" ), QStringLiteral( "ext4" ), QStringLiteral( "h" ) ),
        entry( QStringLiteral( "/dev/sda3" ),
               QStringLiteral( "" ),
               QStringLiteral( "linuxswap" ),
               QStringLiteral( "s" ) ) } )
                                  << true << ""
                                  << "";
    // The root is listed second on purpose. Unless exec() moved it to the front, /home would be
    // taken as the first device and the job would end in success with "No root partition" instead
    // of this error.
    QTest::newRow( "root without passphrase" ) << QVariant( QVariantList {
        entry(
            QStringLiteral( "/dev/sda2" ), QStringLiteral( "/home" ), QStringLiteral( "ext4" ), QStringLiteral( "h" ) ),
        entry(
            QStringLiteral( "/dev/sda1" ), QStringLiteral( "/" ), QStringLiteral( "ext4" ), QStringLiteral( "" ) ) } )
                                               << false << "Encrypted rootfs setup error"
                                               << "Root partition /dev/sda1 is LUKS but no passphrase has been set.";
}

void
tst_LuksBootKeyFileJob::testNothingToDo()
{
    QFETCH( QVariant, partitions );
    QFETCH( bool, success );
    if ( partitions.isValid() )
    {
        m_run->globalStorage()->insert( QStringLiteral( "partitions" ), partitions );
    }
    // Expected messages have to be announced before exec() runs, and QTest fails the test if one
    // does not arrive. The row without a root passphrase logs no error line, so it announces
    // nothing.
    if ( !success && partitions.isValid() && partitions.type() == QVariant::String )
    {
        QTest::ignoreMessage( QtCriticalMsg, "ERROR: GS[partitions] is invalid" );
    }
    else if ( !partitions.isValid() )
    {
        QTest::ignoreMessage( QtCriticalMsg, "ERROR: No GS[partitions] key." );
    }

    LuksBootKeyFileJob job;
    const auto result = job.exec();
    QCOMPARE( bool( result ), success );
    if ( !success )
    {
        QTEST( result.message(), "message" );
        QTEST( result.details(), "details" );
    }
    // None of these makes a key file.
    QVERIFY( !QFileInfo::exists( keyFilePath() ) );
}

void
tst_LuksBootKeyFileJob::testKeyFileOnTwoVolumes()
{
    // Loop devices can be set up only by root and only where the kernel offers their control node;
    // elsewhere the test is skipped, not failed.
    if ( ::geteuid() != 0 || !QFileInfo::exists( QStringLiteral( "/dev/loop-control" ) ) )
    {
        QSKIP( "needs root and loop devices" );
    }
    LoopDevice rootDisk( 32 );
    LoopDevice swapDisk( 32 );
    QVERIFY2( rootDisk.isValid(), qPrintable( rootDisk.errorString() ) );
    QVERIFY2( swapDisk.isValid(), qPrintable( swapDisk.errorString() ) );
    // The volumes need their LUKS headers first, because luksAddKey adds a key to an existing
    // volume.
    QVERIFY( formatLuks( rootDisk.node(), rootPassphrase ) );
    QVERIFY( formatLuks( swapDisk.node(), swapPassphrase ) );
    // The job runs cryptsetup inside the target with the device path of the entry, so the loop
    // nodes have to exist there under the same names.
    QVERIFY( addNode( rootDisk.node() ) );
    QVERIFY( addNode( swapDisk.node() ) );

    // An earlier key file, readable by all and a link out of the target: it is replaced, its target left alone.
    const QString hostFile = m_run->scratchFile( QStringLiteral( "not-a-key" ) );
    {
        // The inner scope closes the file, so its 5 bytes, "host" and a newline, are on disk
        // before the job runs.
        QFile f( hostFile );
        QVERIFY( f.open( QIODevice::WriteOnly ) && f.write( "host\n" ) == 5 );
    }
    QVERIFY( QFile::link( hostFile, keyFilePath() ) );

    // Swap listed first: the root still gets the key first.
    m_run->globalStorage()->insert(
        QStringLiteral( "partitions" ),
        QVariantList { entry( swapDisk.node(), QStringLiteral( "" ), QStringLiteral( "linuxswap" ), swapPassphrase ),
                       entry( rootDisk.node(), QStringLiteral( "/" ), QStringLiteral( "ext4" ), rootPassphrase ) } );
    LuksBootKeyFileJob job;
    const auto result = job.exec();
    QVERIFY2( result, qPrintable( result.message() + QLatin1Char( '\n' ) + result.details() ) );

    // Had dd written through the link, this file would now hold 2048 random bytes.
    QCOMPARE( SelvaneTest::readFile( hostFile ), QByteArray( "host\n" ) );
    const QFileInfo key( keyFilePath() );
    QVERIFY( key.isFile() && !key.isSymLink() );
    // The size of dd's output, 4 blocks of 512 bytes.
    QCOMPARE( key.size(), 2048 );
    QCOMPARE( SelvaneTest::modeOf( keyFilePath() ), 0600 );
    // Checks from the host that the key file alone unlocks each volume. With --test-passphrase
    // cryptsetup only tries the key and sets up no mapping, so nothing has to be closed
    // afterwards.
    for ( const QString& node : { rootDisk.node(), swapDisk.node() } )
    {
        int code = -1;
        TestRig::run( { QStringLiteral( "cryptsetup" ),
                        QStringLiteral( "open" ),
                        QStringLiteral( "--test-passphrase" ),
                        QStringLiteral( "--key-file" ),
                        keyFilePath(),
                        node },
                      &code );
        QVERIFY2( code == 0, qPrintable( node ) );
    }

    // A second run replaces the key file; a wrong passphrase on the second volume fails naming it.
    const QByteArray firstKey = SelvaneTest::readFile( keyFilePath() );
    // Loosens the mode on purpose: finding 0600 after the second run then shows that the file was
    // made anew and not overwritten in place.
    QVERIFY( ::chmod( QFile::encodeName( keyFilePath() ).constData(), 0644 ) == 0 );
    // The root keeps its right passphrase and only the swap gets a wrong one, so the second run
    // enrols the root and fails after that.
    m_run->globalStorage()->insert(
        QStringLiteral( "partitions" ),
        QVariantList {
            entry( rootDisk.node(), QStringLiteral( "/" ), QStringLiteral( "ext4" ), rootPassphrase ),
            entry(
                swapDisk.node(), QStringLiteral( "" ), QStringLiteral( "linuxswap" ), QStringLiteral( "wrong" ) ) } );
    // A pattern is used because the rest of the line holds cryptsetup's output and exit code.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression( QString( QStringLiteral( "Could not configure LUKS keyfile on " ) + swapDisk.node() ) ) );
    // The same job object can run again because it keeps no state of its own; exec() reads the new
    // list from global storage.
    const auto failed = job.exec();
    QVERIFY( !failed );
    QCOMPARE( failed.details(),
              QStringLiteral( "Could not configure LUKS key file on partition %1." ).arg( swapDisk.node() ) );
    // The failed run leaves its key file in the target, so mode and content can still be examined.
    QCOMPARE( SelvaneTest::modeOf( keyFilePath() ), 0600 );
    QVERIFY( SelvaneTest::readFile( keyFilePath() ) != firstKey );
    int code = -1;
    TestRig::run( { QStringLiteral( "cryptsetup" ),
                    QStringLiteral( "open" ),
                    QStringLiteral( "--test-passphrase" ),
                    QStringLiteral( "--key-file" ),
                    keyFilePath(),
                    rootDisk.node() },
                  &code );
    // The root volume opens with the second key, which shows that it was enrolled before the swap
    // failed.
    QCOMPARE( code, 0 );

    // Declared last, so it is released before the loop devices are destroyed; a line logged by
    // their clean-up would otherwise wait for this mutex in collect() forever.
    QMutexLocker lock( &s_linesMutex );
    for ( const QString& line : qAsConst( s_lines ) )
    {
        // Covers the lines of both runs, the successful one and the failed one.
        QVERIFY2( !line.contains( rootPassphrase ) && !line.contains( swapPassphrase ), qPrintable( line ) );
    }
}

void
tst_LuksBootKeyFileJob::testRunningSystemRefused()
{
    // An installation into a target whose root is the running system: no
    // key file is made and no volume gets one.
    SelvaneTest::ChrootStandIn standIn;
    QVERIFY( standIn.isValid() );
    // With "/" as the mount point the target would be the host itself, which is what
    // checkTargetRoot() has to refuse.
    m_run->globalStorage()->insert( QStringLiteral( "rootMountPoint" ), QStringLiteral( "/" ) );
    // The entry is an encrypted root with a passphrase, so the job cannot end early with nothing
    // to do or for want of a passphrase. The device name is a made-up one.
    m_run->globalStorage()->insert( QStringLiteral( "partitions" ),
                                    QVariantList { entry( QStringLiteral( "/dev/selvane-test-none" ),
                                                          QStringLiteral( "/" ),
                                                          QStringLiteral( "ext4" ),
                                                          QStringLiteral( "passphrase" ) ) } );
    LuksBootKeyFileJob job;
    const Selvane::JobResult result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "The target system is the running system." ) );
    // Shows that exec() returned before it tried any command in the target.
    QVERIFY( !standIn.wasRun() );
}

// Runs the tests with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN( tst_LuksBootKeyFileJob )

#include "tst_luksbootkeyfilejob.moc"
