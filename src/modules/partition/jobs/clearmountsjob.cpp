/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "clearmountsjob.h"

#include "core/kpmhelpers.h"
#include "jobs/operationrun.h"

#include "utils/logger.h"

#include <kpmcore/core/device.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <algorithm>
#include <memory>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace
{
int s_commandTimeoutMs = 30000;

struct CommandOutput
{
    int exitCode = -1;
    QByteArray output;  // standard output only
};

/* Each command gets a process of its own: one that hangs and survives the
 * kill (stuck in the kernel, say on a dead network mount) is left behind
 * instead of keeping every later command of the run from starting.
 */
CommandOutput
run( const QString& program, const QStringList& args )
{
    auto process = std::make_unique< QProcess >();
    process->setProgram( program );
    process->setArguments( args );
    process->setProcessChannelMode( QProcess::SeparateChannels );
    process->start( QIODevice::ReadWrite );
    CommandOutput result;
    if ( !process->waitForStarted( s_commandTimeoutMs ) )
    {
        return result;
    }
    process->closeWriteChannel();
    if ( !process->waitForFinished( s_commandTimeoutMs ) )
    {
        cWarning() << "Command" << program << args << "did not finish in time; it is stopped.";
        process->kill();
        if ( !process->waitForFinished( 5000 ) )
        {
            // Its destructor would wait for it again: let it go.
            cWarning() << "Command" << program << "outlived the kill and is left behind.";
            process.release();
        }
        return result;
    }
    result.output = process->readAllStandardOutput();
    if ( process->exitStatus() == QProcess::NormalExit )
    {
        result.exitCode = process->exitCode();
    }
    return result;
}

const QString SYS_BLOCK = QStringLiteral( "/sys/class/block/" );

QString
withSlash( const QString& dir )
{
    return dir.endsWith( QLatin1Char( '/' ) ) ? dir : dir + QLatin1Char( '/' );
}

QString
readSysFile( const QString& path )
{
    QFile f( path );
    if ( !f.open( QIODevice::ReadOnly ) )
    {
        return QString();
    }
    return QString::fromUtf8( f.readAll() ).trimmed();
}

/// Kernel names of the disk's partitions, in partition-number order.
QStringList
partitionsOf( const QString& disk, const QString& sysBlock = SYS_BLOCK )
{
    QStringList names;
    const QDir dir( sysBlock + disk );
    for ( const auto& entry : dir.entryList( QDir::Dirs | QDir::NoDotAndDotDot ) )
    {
        if ( QFileInfo::exists( dir.filePath( entry ) + QStringLiteral( "/partition" ) ) )
        {
            names << entry;
        }
    }
    // By number (loop1p2 before loop1p10); a collator's numeric mode does
    // not work in every locale the installer runs in.
    auto number = [ &dir ]( const QString& name )
    {
        bool ok = false;
        const int n = readSysFile( dir.filePath( name ) + QStringLiteral( "/partition" ) ).toInt( &ok );
        if ( ok )
        {
            return n;
        }
        int digits = 0;
        while ( digits < name.length() && name.at( name.length() - 1 - digits ).isDigit() )
        {
            ++digits;
        }
        return name.right( digits ).toInt();
    };
    std::stable_sort( names.begin(),
                      names.end(),
                      [ &number ]( const QString& a, const QString& b ) { return number( a ) < number( b ); } );
    return names;
}

/// Kernel names of everything stacked on @p names (device-mapper holders), outermost last.
QStringList
holdersOf( const QStringList& names, const QString& sysBlock = SYS_BLOCK )
{
    QStringList holders;
    QStringList queue = names;
    while ( !queue.isEmpty() )
    {
        const QString name = queue.takeFirst();
        const QDir dir( sysBlock + name + QStringLiteral( "/holders" ) );
        for ( const auto& holder : dir.entryList( QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System ) )
        {
            if ( !holders.contains( holder ) )
            {
                holders << holder;
                queue << holder;
            }
        }
    }
    return holders;
}

// The kernel's name of a block device node (dm-3 for /dev/mapper/vg-root), found
// through its device number: without udev the nodes under /dev/mapper are
// real nodes, not links, so their names say nothing.
QString
kernelName( const QString& path )
{
    struct stat st;
    if ( ::stat( QFile::encodeName( path ).constData(), &st ) == 0 && S_ISBLK( st.st_mode ) )
    {
        const QString sys
            = QStringLiteral( "/sys/dev/block/%1:%2" ).arg( major( st.st_rdev ) ).arg( minor( st.st_rdev ) );
        const QString canonical = QFileInfo( sys ).canonicalFilePath();
        if ( !canonical.isEmpty() )
        {
            return QFileInfo( canonical ).fileName();
        }
    }
    const QString canonical = QFileInfo( path ).canonicalFilePath();
    return QFileInfo( canonical.isEmpty() ? path : canonical ).fileName();
}

/// Every kernel block-device name that belongs to @p disk: the disk, its partitions, what is stacked on them.
QSet< QString >
blockTreeOf( const QString& disk )
{
    QStringList names { disk };
    names << partitionsOf( disk );
    names << holdersOf( names );
    return QSet< QString >( names.begin(), names.end() );
}

QStringList
activeSwaps()
{
    QStringList swaps;
    QFile f( QStringLiteral( "/proc/swaps" ) );
    if ( !f.open( QIODevice::ReadOnly | QIODevice::Text ) )
    {
        return swaps;
    }
    // A /proc file's size reads as 0: read to the end, not by size. The first line is a heading.
    const QStringList lines = QString::fromLocal8Bit( f.readAll() ).split( QLatin1Char( '\n' ) ).mid( 1 );
    for ( const QString& raw : lines )
    {
        const QString line = raw.simplified();
        const QString path = line.section( QLatin1Char( ' ' ), 0, 0 );
        if ( path.startsWith( QLatin1Char( '/' ) ) )
        {
            swaps << path;
        }
    }
    return swaps;
}
/// The mount points of everything in @p tree, deepest first (a mount inside another keeps that one busy).
QStringList
mountPointsOf( const QSet< QString >& tree )
{
    QStringList mountPoints;
    QFile f( QStringLiteral( "/proc/self/mountinfo" ) );
    if ( !f.open( QIODevice::ReadOnly | QIODevice::Text ) )
    {
        return mountPoints;
    }
    // id parent major:minor root mount-point options [optional...] - type source super-options
    for ( const QString& line : QString::fromLocal8Bit( f.readAll() ).split( QLatin1Char( '\n' ), Qt::SkipEmptyParts ) )
    {
        const QStringList fields = line.split( QLatin1Char( ' ' ) );
        const int separator = fields.indexOf( QStringLiteral( "-" ) );
        if ( fields.count() < 5 || separator < 0 || separator + 2 >= fields.count() )
        {
            continue;
        }
        // A btrfs mount shows an anonymous device number: its source names the device.
        const QString byNumber
            = QFileInfo( QFileInfo( QStringLiteral( "/sys/dev/block/" ) + fields.at( 2 ) ).canonicalFilePath() )
                  .fileName();
        const QString source = PartitionJobs::unescapeMountField( fields.at( separator + 2 ) );
        if ( tree.contains( byNumber )
             || ( source.startsWith( QLatin1Char( '/' ) ) && tree.contains( kernelName( source ) ) ) )
        {
            mountPoints << PartitionJobs::unescapeMountField( fields.at( 4 ) );
        }
    }
    // Later mounts first (one may sit on top of another at the same place), then deepest first.
    std::reverse( mountPoints.begin(), mountPoints.end() );
    std::stable_sort( mountPoints.begin(),
                      mountPoints.end(),
                      []( const QString& a, const QString& b ) {
                          return QDir::cleanPath( a ).count( QLatin1Char( '/' ) )
                              > QDir::cleanPath( b ).count( QLatin1Char( '/' ) );
                      } );
    return mountPoints;
}
}  // namespace

void
ClearMountsJob::setCommandTimeout( int milliseconds )
{
    s_commandTimeoutMs = milliseconds > 0 ? milliseconds : 30000;
}

ClearMountsJob::DiskTree
ClearMountsJob::resolveDisk( const QString& node, const QString& sysBlock )
{
    DiskTree tree;
    const QString root = withSlash( sysBlock );
    const QString name = node.trimmed().isEmpty() ? QString() : kernelName( node );
    if ( name.isEmpty() || name == QStringLiteral( "." ) || name == QStringLiteral( ".." )
         || name.contains( QLatin1Char( '/' ) ) || !QFileInfo( root + name ).isDir() )
    {
        cWarning() << "Refusing to clear mounts on" << node << "- it names no block device of the kernel.";
        return tree;
    }
    tree.disk = name;
    tree.partitions = partitionsOf( name, root );
    tree.holders = holdersOf( QStringList { name } + tree.partitions, root );
    return tree;
}

ClearMountsJob::ClearMountsJob( Device* device )
    : m_device( device )
{
}

QString
ClearMountsJob::prettyName() const
{
    return tr( "Clear mounts for partitioning operations on %1" ).arg( m_device->deviceNode() );
}

QString
ClearMountsJob::prettyStatusMessage() const
{
    return tr( "Clearing mounts for partitioning operations on %1." ).arg( m_device->deviceNode() );
}

Selvane::JobResult
ClearMountsJob::exec()
{
    const QString node = m_device->deviceNode();
    if ( !KPMHelpers::isDeviceAllowed( node ) )
    {
        return PartitionJobs::refuseDevice( node );
    }

    // Before any command: an unresolved node would stand for every disk of the machine.
    const DiskTree resolved = resolveDisk( node );
    if ( !resolved.isValid() )
    {
        return Selvane::JobResult::error( tr( "Cannot clear mounts on %1." ).arg( node ),
                                          tr( "%1 names no block device of the running system." ).arg( node ) );
    }

    QStringList report;
    auto add = [ &report ]( const QString& line )
    {
        if ( !line.isEmpty() )
        {
            report << line;
        }
    };

    const QString disk = resolved.disk;
    const QStringList partitions = resolved.partitions;
    const QSet< QString > tree = blockTreeOf( disk );

    // Swap in use anywhere on this disk, on a partition or on a mapping above one.
    QStringList swaps;
    for ( const auto& swap : activeSwaps() )
    {
        if ( tree.contains( kernelName( swap ) ) )
        {
            swaps << swap;
        }
    }

    // Every mount of the disk's partitions and of what stands on them, deepest
    // first: a mount inside another one keeps that one busy.
    for ( const auto& mountPoint : mountPointsOf( tree ) )
    {
        if ( run( QStringLiteral( "umount" ), { mountPoint } ).exitCode == 0 )
        {
            report << QStringLiteral( "Successfully unmounted %1." ).arg( mountPoint );
        }
    }

    for ( const auto& mapper : getCryptoDevices() )
    {
        tryUmount( mapper );
        add( tryCryptoClose( mapper ) );
    }

    const auto lvscan = run( QStringLiteral( "lvscan" ), { QStringLiteral( "-a" ) } );
    if ( lvscan.exitCode != 0 )
    {
        cWarning() << "this system does not seem to have LVM2 tools.";
    }
    else
    {
        for ( const auto& line : QString::fromLocal8Bit( lvscan.output ).split( QLatin1Char( '\n' ) ) )
        {
            QString lv = line.simplified().section( QLatin1Char( ' ' ), 1, 1 );
            lv.remove( QLatin1Char( '\'' ) );
            // lvscan lists the logical volumes of every disk; only those stacked on this one are ours.
            if ( !lv.isEmpty() && tree.contains( kernelName( lv ) ) && QFileInfo::exists( lv ) )
            {
                add( tryUmount( lv ) );
            }
        }
    }

    const auto pvdisplay = run( QStringLiteral( "pvdisplay" ),
                                { QStringLiteral( "-C" ), QStringLiteral( "--noheadings" ) } );
    if ( pvdisplay.exitCode != 0 )
    {
        cWarning() << "this system does not seem to have LVM2 tools.";
    }
    else if ( !QString::fromUtf8( pvdisplay.output ).simplified().isEmpty() )
    {
        QStringList groups;
        for ( const auto& line : QString::fromUtf8( pvdisplay.output ).split( QLatin1Char( '\n' ) ) )
        {
            const QString simple = line.simplified();
            const QString pv = simple.section( QLatin1Char( ' ' ), 0, 0 );
            const QString vg = simple.section( QLatin1Char( ' ' ), 1, 1 );
            // The physical volume must be this disk, one of its partitions or a mapping on them:
            // matching by name (loop1 in loop10p1) would take another disk's group down.
            if ( !pv.isEmpty() && !vg.isEmpty() && tree.contains( kernelName( pv ) ) && !groups.contains( vg ) )
            {
                groups << vg;
            }
        }
        for ( const auto& vg : qAsConst( groups ) )
        {
            if ( run( QStringLiteral( "vgchange" ), { QStringLiteral( "-an" ), vg } ).exitCode == 0 )
            {
                report << QStringLiteral( "Successfully disabled volume group %1." ).arg( vg );
            }
        }
    }

    for ( const auto& mapper : getCryptoDevices() )
    {
        tryUmount( mapper );
        add( tryCryptoClose( mapper ) );
    }

    for ( const auto& name : partitions )
    {
        add( tryUmount( QStringLiteral( "/dev/%1" ).arg( name ) ) );
    }

    for ( const auto& swap : qAsConst( swaps ) )
    {
        add( tryClearSwap( swap ) );
    }

    const QString details = report.join( QLatin1Char( '\n' ) );
    cDebug() << "ClearMountsJob finished. Here's what was done:\n" << details;

    // Partitioning a disk that is still in use would fail late, or worse.
    QStringList left;
    for ( const auto& mountPoint : mountPointsOf( tree ) )
    {
        left << tr( "Something of %1 is still mounted on %2." ).arg( node, mountPoint );
    }
    for ( const auto& swap : activeSwaps() )
    {
        if ( tree.contains( kernelName( swap ) ) )
        {
            left << tr( "Swap %1 is still in use." ).arg( swap );
        }
    }
    const QStringList holders = holdersOf( QStringList { disk } + partitions );
    if ( !holders.isEmpty() )
    {
        left << tr( "%1 is still in use by %2." ).arg( node, holders.join( QStringLiteral( ", " ) ) );
    }
    if ( !left.isEmpty() )
    {
        cWarning() << "Could not clear" << node << ":" << left;
        return Selvane::JobResult::error( tr( "Cannot clear mounts on %1." ).arg( node ),
                                          ( left + report ).join( QLatin1Char( '\n' ) ) );
    }

    auto result = Selvane::JobResult::ok();
    result.setMessage( tr( "Cleared all mounts for %1" ).arg( node ) );
    result.setDetails( details );
    return result;
}

QString
ClearMountsJob::tryUmount( const QString& path )
{
    if ( run( QStringLiteral( "umount" ), { path } ).exitCode == 0 )
    {
        return QStringLiteral( "Successfully unmounted %1." ).arg( path );
    }
    if ( run( QStringLiteral( "swapoff" ), { path } ).exitCode == 0 )
    {
        return QStringLiteral( "Successfully disabled swap %1." ).arg( path );
    }
    return QString();
}

QString
ClearMountsJob::tryClearSwap( const QString& path )
{
    // Only turned off: rewriting the signature (mkswap) would destroy a
    // hibernation image that another system keeps in this swap.
    if ( run( QStringLiteral( "swapoff" ), { path } ).exitCode == 0 )
    {
        return QStringLiteral( "Successfully disabled swap %1." ).arg( path );
    }
    return QString();
}

QString
ClearMountsJob::tryCryptoClose( const QString& mapperPath )
{
    if ( run( QStringLiteral( "cryptsetup" ), { QStringLiteral( "close" ), mapperPath } ).exitCode == 0 )
    {
        return QStringLiteral( "Successfully closed mapper device %1." ).arg( mapperPath );
    }
    return QString();
}

QStringList
ClearMountsJob::getCryptoDevices() const
{
    const DiskTree resolved = resolveDisk( m_device->deviceNode() );
    if ( !resolved.isValid() )
    {
        return QStringList();
    }
    QStringList holders = resolved.holders;
    // Mappings farthest from the disk first: one cannot close while another stands on it.
    std::reverse( holders.begin(), holders.end() );

    QStringList mappers;
    for ( const auto& holder : qAsConst( holders ) )
    {
        const QString dm = SYS_BLOCK + holder + QStringLiteral( "/dm/" );
        // Only LUKS (and plain dm-crypt) mappings: cryptsetup must not be pointed at an LVM volume.
        if ( !readSysFile( dm + QStringLiteral( "uuid" ) ).startsWith( QStringLiteral( "CRYPT-" ) ) )
        {
            continue;
        }
        const QString name = readSysFile( dm + QStringLiteral( "name" ) );
        if ( name.isEmpty() || name == QStringLiteral( "control" ) || name.startsWith( QStringLiteral( "live-" ) ) )
        {
            continue;
        }
        mappers << QStringLiteral( "/dev/mapper/" ) + name;
    }
    return mappers;
}
