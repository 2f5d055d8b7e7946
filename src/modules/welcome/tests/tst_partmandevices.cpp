/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "loopdevice.h"
#include "partman_devices.h"

#include "partition/libpartedlock.h"
#include "utils/units.h"

#include <QScopeGuard>

#include <QFile>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <cstring>
#include <vector>

using SelvaneUtils::operator""_GiB;

namespace
{
/* A device list as libparted keeps it, built by the test: the walk follows
 * the records' next pointers through ped_device_get_next() and reads their
 * fields; no device node is opened.
 */
class DeviceList
{
public:
    struct Spec
    {
        QByteArray path;
        qint64 bytes;
        bool readOnly;
    };

    explicit DeviceList( const QList< Spec >& specs )
        : m_paths( specs.count() )
        , m_devices( specs.count() )
    {
        for ( int i = 0; i < specs.count(); ++i )
        {
            m_paths[ i ] = specs[ i ].path;
            PedDevice& d = m_devices[ i ];
            std::memset( &d, 0, sizeof( d ) );
            d.path = m_paths[ i ].data();
            d.sector_size = 512;
            d.length = specs[ i ].bytes / 512;
            d.read_only = specs[ i ].readOnly ? 1 : 0;
            d.next = ( i + 1 < specs.count() ) ? &m_devices[ i + 1 ] : nullptr;
        }
    }

    PedDevice* first() { return m_devices.empty() ? nullptr : &m_devices.front(); }

private:
    std::vector< QByteArray > m_paths;
    std::vector< PedDevice > m_devices;
};

// The records' optical drives, named by path.
int
fakeOptical( const char* path )
{
    return std::strstr( path, "/dev/sr" ) != nullptr ? 1 : 0;
}
}  // namespace

Q_DECLARE_METATYPE( QList< DeviceList::Spec > )

class tst_PartmanDevices : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testWalk_data();
    void testWalk();
    void testSectorSize();
    void testCapabilityTest();
    void testRealProbe();
    void testAllowList();
};

void
tst_PartmanDevices::testWalk_data()
{
    QTest::addColumn< QList< DeviceList::Spec > >( "devices" );
    QTest::addColumn< qint64 >( "required" );
    QTest::addColumn< int >( "found" );

    using Specs = QList< DeviceList::Spec >;
    QTest::newRow( "second disk big enough" )
        << Specs { { "/dev/sda", 4_GiB, false }, { "/dev/sdb", 16_GiB, false } } << 8_GiB << 1;
    QTest::newRow( "all too small" ) << Specs { { "/dev/sda", 4_GiB, false }, { "/dev/sdb", 6_GiB, false } } << 8_GiB
                                     << 0;
    QTest::newRow( "exactly the size" ) << Specs { { "/dev/vda", 8_GiB, false } } << 8_GiB << 1;
    QTest::newRow( "read-only" ) << Specs { { "/dev/sda", 32_GiB, true } } << 8_GiB << 0;
    QTest::newRow( "zram skipped" ) << Specs { { "/dev/zram0", 64_GiB, false } } << 8_GiB << 0;
    QTest::newRow( "ram disk counts" ) << Specs { { "/dev/zram0", 64_GiB, false }, { "/dev/ram0", 64_GiB, false } }
                                       << 8_GiB << 1;
    QTest::newRow( "ramzswap skipped" ) << Specs { { "/dev/ramzswap0", 64_GiB, false } } << 8_GiB << 0;
    QTest::newRow( "floppies skipped" ) << Specs { { "/dev/fd0", 64_GiB, false }, { "/dev/floppy/0", 64_GiB, false } }
                                        << 8_GiB << 0;
    QTest::newRow( "optical drive skipped" ) << Specs { { "/dev/sr0", 64_GiB, false } } << 8_GiB << 0;
    QTest::newRow( "skipped, then a disk" )
        << Specs { { "/dev/sr0", 64_GiB, false }, { "/dev/zram1", 64_GiB, false }, { "/dev/nvme0n1", 64_GiB, false } }
        << 8_GiB << 1;
    QTest::newRow( "no devices" ) << Specs {} << 8_GiB << 0;
    QTest::newRow( "nothing required, a disk" ) << Specs { { "/dev/sda", 0, false } } << qint64( 0 ) << 1;
    // Unconfigured, the requirement is -1 GiB: a skipped device must not meet it through its -1.
    QTest::newRow( "negative requirement, only skipped" )
        << Specs { { "/dev/sda", 32_GiB, true }, { "/dev/zram0", 1_GiB, false } } << qint64( -1_GiB ) << 0;
    QTest::newRow( "negative requirement, a disk" ) << Specs { { "/dev/sda", 1_GiB, false } } << qint64( -1_GiB ) << 1;
}

void
tst_PartmanDevices::testWalk()
{
    QFETCH( QList< DeviceList::Spec >, devices );
    QFETCH( qint64, required );
    QFETCH( int, found );

    DeviceList list( devices );
    QCOMPARE( PartmanDevices::walkDevices( list.first(), required, fakeOptical ), found );
}

void
tst_PartmanDevices::testSectorSize()
{
    // The size is length x logical sector size, not length x 512.
    DeviceList list( { { "/dev/sda", 0, false } } );
    list.first()->length = 1024 * 1024;
    list.first()->sector_size = 4096;
    QCOMPARE( PartmanDevices::deviceSize( list.first(), fakeOptical ), 4_GiB );
    QCOMPARE( PartmanDevices::walkDevices( list.first(), 4_GiB, fakeOptical ), 1 );
    QCOMPARE( PartmanDevices::walkDevices( list.first(), 4_GiB + 1, fakeOptical ), 0 );
}

void
tst_PartmanDevices::testCapabilityTest()
{
    // The real optical test on paths of the test's own: a plain file answers
    // no capability ioctl, and a path that cannot be opened is no drive.
    QTemporaryDir dir;
    QVERIFY( dir.isValid() );
    QVERIFY( QDir( dir.path() ).mkpath( QStringLiteral( "dev" ) ) );
    const QString file = dir.filePath( QStringLiteral( "dev/sdz" ) );
    {
        QFile f( file );
        QVERIFY( f.open( QIODevice::WriteOnly ) );
    }
    const QByteArray missing = dir.filePath( QStringLiteral( "dev/missing" ) ).toLocal8Bit();
    DeviceList list( { { file.toLocal8Bit(), 8_GiB, false }, { missing, 8_GiB, false } } );
    QCOMPARE( PartmanDevices::deviceSize( list.first(), nullptr ), 8_GiB );
    QCOMPARE( PartmanDevices::deviceSize( list.first()->next, nullptr ), 8_GiB );

    // The name tests see the path's parts wherever they stand.
    DeviceList zram( { { dir.filePath( QStringLiteral( "dev/zram0" ) ).toLocal8Bit(), 8_GiB, false } } );
    QCOMPARE( PartmanDevices::deviceSize( zram.first(), nullptr ), qint64( -1 ) );
}

void
tst_PartmanDevices::testRealProbe()
{
    // One run of the real probe over this machine's devices: it only reads,
    // and only its answer is checked, not what the machine has.
    const int answer = check_big_enough( 1 );
    QVERIFY( answer == 0 || answer == 1 );

    // The probe waits for whoever holds libparted's lock.
    QMutex& lock = SelvaneUtils::Partition::libpartedMutex();
    lock.lock();
    auto probe = QtConcurrent::run( [] { return check_big_enough( 1 ); } );
    QTest::qWait( 200 );
    const bool finishedWhileLocked = probe.isFinished();
    lock.unlock();
    probe.waitForFinished();
    QVERIFY( !finishedWhileLocked );
    QCOMPARE( probe.result(), answer );
}

void
tst_PartmanDevices::testAllowList()
{
    // Under an allow-list only its devices count: a disk of the machine big
    // enough must not pass, and an allowed one that is must.
    REQUIRE_TEST_RIG();
    LoopDevice loop( 64 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    auto restore = qScopeGuard( [] { qunsetenv( "SELVANE_TEST_DEVICES" ); } );

    qputenv( "SELVANE_TEST_DEVICES", loop.node().toLocal8Bit() );
    QCOMPARE( check_big_enough( 64 * 1024 * 1024 ), 1 );
    QCOMPARE( check_big_enough( 64 * 1024 * 1024 + 1 ), 0 );

    // A listed device that does not exist counts for nothing.
    qputenv( "SELVANE_TEST_DEVICES", "/dev/selvane-test-none," + loop.node().toLocal8Bit() );
    QCOMPARE( check_big_enough( 1 ), 1 );
    qputenv( "SELVANE_TEST_DEVICES", "/dev/selvane-test-none" );
    QCOMPARE( check_big_enough( 0 ), 0 );
}

QTEST_GUILESS_MAIN( tst_PartmanDevices )

#include "tst_partmandevices.moc"
