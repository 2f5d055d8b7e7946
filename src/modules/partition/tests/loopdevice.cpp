/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "loopdevice.h"

#include "core/kpmhelpers.h"

#include <kpmcore/backend/corebackend.h>
#include <kpmcore/backend/corebackendmanager.h>
#include <kpmcore/core/device.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

// Every failure path sets m_error and returns with m_node still empty. That is what isValid()
// tests, and it also makes release() return at once for a device that was never attached.
LoopDevice::LoopDevice( int sizeMiB )
{
    if ( !m_dir.isValid() )
    {
        m_error = QStringLiteral( "no temporary directory" );
        return;
    }
    // The name ends in .img: the test rig sweeps such images when a test crashed.
    const QString image = m_dir.filePath( QStringLiteral( "disk.img" ) );
    QFile file( image );
    // Resizing an empty file allocates no blocks, so the image stays sparse. The cast comes before
    // the multiplication because 2048 MiB is already 2147483648 bytes, one more than a 32-bit int
    // holds.
    if ( !file.open( QIODevice::WriteOnly ) || !file.resize( qint64( sizeMiB ) * 1024 * 1024 ) )
    {
        m_error = QStringLiteral( "cannot create image %1" ).arg( image );
        return;
    }
    file.close();
    int code = -1;
    // --show prints the node that --find picked, and --partscan has the kernel create nodes for
    // the partitions. The output ends in a newline, hence the trim.
    const QString node = TestRig::run( { QStringLiteral( "losetup" ),
                                         QStringLiteral( "--find" ),
                                         QStringLiteral( "--show" ),
                                         QStringLiteral( "--partscan" ),
                                         image },
                                       &code )
                             .trimmed();
    if ( code != 0 || !node.startsWith( QStringLiteral( "/dev/loop" ) ) )
    {
        m_error = QStringLiteral( "losetup failed" );
        return;
    }
    m_node = node;
}

namespace
{
// A file that cannot be opened reads as empty, so callers can probe attributes that only some
// devices have.
QString
readSys( const QString& path )
{
    QFile f( path );
    return f.open( QIODevice::ReadOnly ) ? QString::fromUtf8( f.readAll() ).trimmed() : QString();
}

// Kernel names of the loop device, its partitions and what is stacked on them, nearest first.
QStringList
treeOf( const QString& disk )
{
    QStringList names { disk };
    const QDir dir( QStringLiteral( "/sys/class/block/" ) + disk );
    for ( const auto& e : dir.entryList( QDir::Dirs | QDir::NoDotAndDotDot ) )
    {
        // Only a partition's directory holds a "partition" attribute; siblings such as "queue" or
        // "holders" do not.
        if ( QFileInfo::exists( dir.filePath( e ) + QStringLiteral( "/partition" ) ) )
        {
            names << e;
        }
    }
    // The list grows while it is walked, so the loop uses an index and asks for the count each
    // time. With LUKS on the first partition and a logical volume inside, loop0, loop0p1 leads to
    // dm-0, and dm-0 in turn to dm-1.
    for ( int i = 0; i < names.count(); ++i )
    {
        const QDir holders( QStringLiteral( "/sys/class/block/" ) + names.at( i ) + QStringLiteral( "/holders" ) );
        for ( const auto& h : holders.entryList( QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System ) )
        {
            // A volume group spanning two partitions shows the same holder under both.
            if ( !names.contains( h ) )
            {
                names << h;
            }
        }
    }
    return names;
}

// Gives different paths to one device the same name, so /dev/mapper entries can be compared with
// the names from treeOf(). Sources that are no block device, such as "proc", give an empty string,
// which is never in the tree.
QString
kernelNameOf( const QString& path )
{
    struct stat st;
    if ( ::stat( QFile::encodeName( path ).constData(), &st ) != 0 || !S_ISBLK( st.st_mode ) )
    {
        return QString();
    }
    // The major:minor entry is a symlink to the device's own directory, whose last component is
    // the kernel name: 7:0 resolves to a path ending in loop0.
    return QFileInfo(
               QFileInfo(
                   QStringLiteral( "/sys/dev/block/%1:%2" ).arg( major( st.st_rdev ) ).arg( minor( st.st_rdev ) ) )
                   .canonicalFilePath() )
        .fileName();
}
}  // namespace

// Works from the top down: mounts and swap keep the mappings busy, and the mappings keep the loop
// device busy. Exit codes are not looked at, so a failed step does not stop the later ones.
void
LoopDevice::release()
{
    if ( m_node.isEmpty() )
    {
        return;
    }
    // Taken before anything is torn down, because the holder links vanish along with the mappings.
    const QStringList tree = treeOf( QFileInfo( m_node ).fileName() );

    // Whatever a test left mounted or switched on, on this device only.
    QFile mounts( QStringLiteral( "/proc/self/mounts" ) );
    QStringList mountPoints;
    if ( mounts.open( QIODevice::ReadOnly ) )
    {
        for ( const auto& line : QString::fromLocal8Bit( mounts.readAll() ).split( QLatin1Char( '\n' ) ) )
        {
            const QStringList f = line.split( QLatin1Char( ' ' ) );
            if ( f.count() > 1 && tree.contains( kernelNameOf( f.at( 0 ) ) ) )
            {
                // Prepending reverses the mount order, so /mnt/boot is unmounted before the /mnt
                // it sits on.
                mountPoints.prepend( f.at( 1 ) );
            }
        }
    }
    for ( const auto& mp : qAsConst( mountPoints ) )
    {
        TestRig::run( { QStringLiteral( "umount" ), QStringLiteral( "-l" ), mp } );
    }
    QFile swaps( QStringLiteral( "/proc/swaps" ) );
    if ( swaps.open( QIODevice::ReadOnly ) )
    {
        // The first line of /proc/swaps holds the column headings.
        for ( const auto& line : QString::fromLocal8Bit( swaps.readAll() ).split( QLatin1Char( '\n' ) ).mid( 1 ) )
        {
            const QString path = line.section( QLatin1Char( ' ' ), 0, 0 );
            if ( !path.isEmpty() && tree.contains( kernelNameOf( path ) ) )
            {
                TestRig::run( { QStringLiteral( "swapoff" ), path } );
            }
        }
    }
    // Device-mapper devices (LUKS mappings, logical volumes) stacked on it, farthest first.
    for ( int i = tree.count() - 1; i >= 0; --i )
    {
        // dmsetup wants the mapping's name, not dm-0. The loop device and its partitions have no
        // such attribute and are skipped.
        const QString name = readSys( QStringLiteral( "/sys/class/block/" ) + tree.at( i )
                                      + QStringLiteral( "/dm/name" ) );
        if ( !name.isEmpty() )
        {
            TestRig::run(
                { QStringLiteral( "dmsetup" ), QStringLiteral( "remove" ), QStringLiteral( "--retry" ), name } );
        }
    }
    // Without partx -d the kernel keeps the partitions registered after detaching.
    TestRig::run( { QStringLiteral( "partx" ), QStringLiteral( "-d" ), m_node } );
    TestRig::run( { QStringLiteral( "losetup" ), QStringLiteral( "-d" ), m_node } );
    // Makes a second call, such as the destructor's after an explicit release(), do nothing.
    m_node.clear();
}

LoopDevice::~LoopDevice()
{
    // Runs before the members are destroyed, so the device is detached before m_dir deletes the
    // image under it.
    release();
}

// The name is only composed; nothing checks that the partition exists.
QString
LoopDevice::partitionNode( int number ) const
{
    return m_node + QStringLiteral( "p" ) + QString::number( number );
}

namespace TestRig
{

QString
skipReason()
{
    // Never the machine's own bus (and with it the machine's kpmcore helper):
    // only the rig's marker and a bus whose socket lies inside the rig will do.
    const QString rig = qEnvironmentVariable( "SELVANE_TEST_RIG" );
    // Resolves symlinks, so the prefix test on the socket below compares real paths; a path that
    // does not exist gives an empty string.
    const QString rigDir = rig.isEmpty() ? QString() : QFileInfo( rig ).canonicalFilePath();
    if ( rigDir.isEmpty() || !QFileInfo( rigDir + QStringLiteral( "/selvane-test-rig" ) ).isFile() )
    {
        return QStringLiteral(
            "needs the test rig (run through scripts/test-rig.sh): no rig marker in SELVANE_TEST_RIG" );
    }
    const QString bus = qEnvironmentVariable( "DBUS_SYSTEM_BUS_ADDRESS" );
    const QString prefix = QStringLiteral( "unix:path=" );
    // In a D-Bus address a comma starts another key and a semicolon another address. Both are
    // refused, so what follows the prefix is one plain path.
    const QString socket = bus.startsWith( prefix ) && !bus.contains( QLatin1Char( ',' ) )
            && !bus.contains( QLatin1Char( ';' ) )
        ? QFileInfo( bus.mid( prefix.length() ) ).canonicalFilePath()
        : QString();
    // The added slash keeps a sibling out: with the rig in /tmp/rig, a socket in /tmp/rig2 does
    // not match.
    if ( socket.isEmpty() || !socket.startsWith( rigDir + QLatin1Char( '/' ) ) )
    {
        return QStringLiteral(
                   "needs the test rig's private system bus: DBUS_SYSTEM_BUS_ADDRESS \"%1\" is not inside the rig %2" )
            .arg( bus, rigDir );
    }
    if ( geteuid() != 0 )
    {
        return QStringLiteral( "needs root" );
    }
    if ( !QFileInfo::exists( QStringLiteral( "/dev/loop-control" ) ) )
    {
        return QStringLiteral( "needs loop devices" );
    }
    return QString();
}

bool
initKpmcore()
{
    return KPMHelpers::initKPMcore();
}

Device*
scan( const QString& node )
{
    // The back-end must be loaded before the manager can be asked for it.
    if ( !initKpmcore() )
    {
        return nullptr;
    }
    return CoreBackendManager::self()->backend()->scanDevice( node );
}

QString
blkid( const QString& tag, const QString& node )
{
    // The exit code is not requested, so a failed probe and a missing tag both come back empty.
    return run( { QStringLiteral( "blkid" ),
                  QStringLiteral( "-p" ),
                  QStringLiteral( "-s" ),
                  tag,
                  QStringLiteral( "-o" ),
                  QStringLiteral( "value" ),
                  node } )
        .trimmed();
}

void
removeVolumeGroup( const QString& name, const QStringList& pvs )
{
    // The group goes first, as its volumes are in use until then.
    run( { QStringLiteral( "vgremove" ), QStringLiteral( "-q" ), QStringLiteral( "-f" ), name } );
    run( QStringList {
             QStringLiteral( "pvremove" ), QStringLiteral( "-q" ), QStringLiteral( "-ff" ), QStringLiteral( "-y" ) }
         + pvs );
}

QString
run( const QStringList& args, int* exitCode, const QByteArray& input )
{
    QProcess process;
    // Keeps warnings out of the returned text, which callers parse, for example as a device node.
    process.setProcessChannelMode( QProcess::SeparateChannels );
    process.start( args.first(), args.mid( 1 ) );
    if ( !process.waitForStarted( 10000 ) )
    {
        if ( exitCode )
        {
            *exitCode = -1;
        }
        return QString();
    }
    if ( !input.isEmpty() )
    {
        process.write( input );
    }
    // Sends end of file, without which a program that reads its standard input to the end would
    // keep waiting.
    process.closeWriteChannel();
    process.waitForFinished( 120000 );
    if ( exitCode )
    {
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    return QString::fromLocal8Bit( process.readAllStandardOutput() );
}

void
allowDevices( const QStringList& nodes )
{
    // Replaces the previous list for the whole process instead of adding to it.
    qputenv( "SELVANE_TEST_DEVICES", nodes.join( QLatin1Char( ' ' ) ).toLocal8Bit() );
}

}  // namespace TestRig
