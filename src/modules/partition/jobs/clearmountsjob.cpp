/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "clearmountsjob.h"

#include "core/kpmhelpers.h"
#include "jobs/operationrun.h"

#include "utils/logger.h"

#include <kpmcore/core/device.h>

#include <QCollator>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSet>

#include <algorithm>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace
{
constexpr int COMMAND_TIMEOUT_MS = 30000;

struct CommandOutput
{
    int exitCode = -1;
    QByteArray output;  // standard output only
};

CommandOutput
run( QProcess& process, const QString& program, const QStringList& args )
{
    process.setProgram( program );
    process.setArguments( args );
    process.setProcessChannelMode( QProcess::SeparateChannels );
    process.start( QIODevice::ReadWrite );
    CommandOutput result;
    if ( !process.waitForStarted( COMMAND_TIMEOUT_MS ) )
    {
        return result;
    }
    process.closeWriteChannel();
    if ( !process.waitForFinished( COMMAND_TIMEOUT_MS ) )
    {
        process.kill();
        process.waitForFinished( 1000 );
        return result;
    }
    result.output = process.readAllStandardOutput();
    if ( process.exitStatus() == QProcess::NormalExit )
    {
        result.exitCode = process.exitCode();
    }
    return result;
}

const QString SYS_BLOCK = QStringLiteral( "/sys/class/block/" );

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
partitionsOf( const QString& disk )
{
    QStringList names;
    const QDir dir( SYS_BLOCK + disk );
    for ( const auto& entry : dir.entryList( QDir::Dirs | QDir::NoDotAndDotDot ) )
    {
        if ( QFileInfo::exists( dir.filePath( entry ) + QStringLiteral( "/partition" ) ) )
        {
            names << entry;
        }
    }
    QCollator collator;
    collator.setNumericMode( true );
    std::sort( names.begin(), names.end(), collator );
    return names;
}

/// Kernel names of everything stacked on @p names (device-mapper holders), outermost last.
QStringList
holdersOf( const QStringList& names )
{
    QStringList holders;
    QStringList queue = names;
    while ( !queue.isEmpty() )
    {
        const QString name = queue.takeFirst();
        const QDir dir( SYS_BLOCK + name + QStringLiteral( "/holders" ) );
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
        const QString sys = QStringLiteral( "/sys/dev/block/%1:%2" ).arg( major( st.st_rdev ) ).arg( minor( st.st_rdev ) );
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
    const QStringList lines = QString::fromLocal8Bit( f.readAll() ).split( '\n' ).mid( 1 );
    for ( const QString& raw : lines )
    {
        const QString line = raw.simplified();
        const QString path = line.section( ' ', 0, 0 );
        if ( path.startsWith( '/' ) )
        {
            swaps << path;
        }
    }
    return swaps;
}
}  // namespace

ClearMountsJob::DiskTree
ClearMountsJob::resolveDisk( const QString& node )
{
    DiskTree tree;
    const QString name = node.trimmed().isEmpty() ? QString() : kernelName( node );
    if ( name.isEmpty() || name == QStringLiteral( "." ) || name == QStringLiteral( ".." )
         || name.contains( QLatin1Char( '/' ) ) || !QFileInfo( SYS_BLOCK + name ).isDir() )
    {
        cWarning() << "Refusing to clear mounts on" << node << "- it names no block device of the kernel.";
        return tree;
    }
    tree.disk = name;
    tree.partitions = partitionsOf( name );
    tree.holders = holdersOf( QStringList { name } + tree.partitions );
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

    QProcess process;
    m_process = &process;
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

    for ( const auto& mapper : getCryptoDevices() )
    {
        tryUmount( mapper );
        add( tryCryptoClose( mapper ) );
    }

    const auto lvscan = run( process, QStringLiteral( "lvscan" ), { QStringLiteral( "-a" ) } );
    if ( lvscan.exitCode != 0 )
    {
        cWarning() << "this system does not seem to have LVM2 tools.";
    }
    else
    {
        for ( const auto& line : QString::fromLocal8Bit( lvscan.output ).split( '\n' ) )
        {
            QString lv = line.simplified().section( ' ', 1, 1 );
            lv.remove( '\'' );
            // lvscan lists the logical volumes of every disk; only those stacked on this one are ours.
            if ( !lv.isEmpty() && tree.contains( kernelName( lv ) ) && QFileInfo::exists( lv ) )
            {
                add( tryUmount( lv ) );
            }
        }
    }

    const auto pvdisplay
        = run( process, QStringLiteral( "pvdisplay" ), { QStringLiteral( "-C" ), QStringLiteral( "--noheadings" ) } );
    if ( pvdisplay.exitCode != 0 )
    {
        cWarning() << "this system does not seem to have LVM2 tools.";
    }
    else if ( !QString::fromUtf8( pvdisplay.output ).simplified().isEmpty() )
    {
        QStringList groups;
        for ( const auto& line : QString::fromUtf8( pvdisplay.output ).split( '\n' ) )
        {
            const QString simple = line.simplified();
            const QString pv = simple.section( ' ', 0, 0 );
            const QString vg = simple.section( ' ', 1, 1 );
            // The physical volume must be this disk, one of its partitions or a mapping on them:
            // matching by name (loop1 in loop10p1) would take another disk's group down.
            if ( !pv.isEmpty() && !vg.isEmpty() && tree.contains( kernelName( pv ) ) && !groups.contains( vg ) )
            {
                groups << vg;
            }
        }
        for ( const auto& vg : qAsConst( groups ) )
        {
            if ( run( process, QStringLiteral( "vgchange" ), { QStringLiteral( "-an" ), vg } ).exitCode == 0 )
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

    m_process = nullptr;
    const QString details = report.join( '\n' );
    cDebug() << "ClearMountsJob finished. Here's what was done:\n" << details;
    auto result = Selvane::JobResult::ok();
    result.setMessage( tr( "Cleared all mounts for %1" ).arg( node ) );
    result.setDetails( details );
    return result;
}

QString
ClearMountsJob::tryUmount( const QString& path )
{
    if ( run( *m_process, QStringLiteral( "umount" ), { path } ).exitCode == 0 )
    {
        return QStringLiteral( "Successfully unmounted %1." ).arg( path );
    }
    if ( run( *m_process, QStringLiteral( "swapoff" ), { path } ).exitCode == 0 )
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
    if ( run( *m_process, QStringLiteral( "swapoff" ), { path } ).exitCode == 0 )
    {
        return QStringLiteral( "Successfully disabled swap %1." ).arg( path );
    }
    return QString();
}

QString
ClearMountsJob::tryCryptoClose( const QString& mapperPath )
{
    if ( run( *m_process, QStringLiteral( "cryptsetup" ), { QStringLiteral( "close" ), mapperPath } ).exitCode == 0 )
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
