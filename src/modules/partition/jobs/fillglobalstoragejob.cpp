/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "fillglobalstoragejob.h"

#include "core/kpmhelpers.h"
#include "core/partitioninfo.h"
#include "core/partitioniterator.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "utils/logger.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitionrole.h>
#include <kpmcore/fs/filesystem.h>
#include <kpmcore/fs/luks.h>

#include <QHash>
#include <QProcess>

namespace
{
// Turns the in-memory devices into the data that later jobs read from the global storage, and into
// the summary text. Both go through createPartitionList( bool ): exec() has the UUIDs read from
// the disks first and then builds one map per partition, while prettyDescription() builds the maps
// without running a command. The boot loader location is resolved separately, from a device path
// or a mount point. Since UUIDs are read by partition path, exec() has to run once the partitions
// exist on disk.
constexpr int COMMAND_TIMEOUT_MS = 30000;

/// Standard output of @p program with @p args (no shell), trimmed; empty when it fails.
QString
commandOutput( const QString& program, const QStringList& args )
{
    QProcess process;
    process.start( program, args, QIODevice::ReadWrite );
    // Closing standard input gives the command end-of-file, so one that tries to read it does not
    // sit waiting until the timeout.
    process.closeWriteChannel();
    // Also false when the program could not be started, for example because it is not installed;
    // the caller then gets the same empty string as after a timeout.
    if ( !process.waitForFinished( COMMAND_TIMEOUT_MS ) )
    {
        process.kill();
        process.waitForFinished( 1000 );
        return QString();
    }
    // The exit code means nothing after a crash, so the exit status is tested as well.
    if ( process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0 )
    {
        return QString();
    }
    return QString::fromLocal8Bit( process.readAllStandardOutput() ).trimmed();
}

QString
blkidUuid( const QString& path )
{
    return commandOutput(
        QStringLiteral( "blkid" ),
        { QStringLiteral( "-s" ), QStringLiteral( "UUID" ), QStringLiteral( "-o" ), QStringLiteral( "value" ), path } );
}

QHash< QString, QString >
findPartitionUuids( const QList< Device* >& devices )
{
    QHash< QString, QString > uuids;
    for ( auto* device : devices )
    {
        for ( auto it = PartitionIterator::begin( device ); it != PartitionIterator::end( device ); ++it )
        {
            const QString path = ( *it )->partitionPath();
            if ( path.isEmpty() )
            {
                continue;  // not on disk (yet): nothing to read
            }
            QString uuid = ( *it )->fileSystem().readUUID( path );
            if ( uuid.isEmpty() )
            {
                // kpmcore reads some UUIDs (FAT's, for one) only through udev, which a live
                // system may lack; the jobs that follow need the one blkid reports.
                uuid = blkidUuid( path );
            }
            // Stored even when both reads found nothing, so the hash is empty only if no partition
            // had a path.
            uuids.insert( path, uuid );
        }
    }
    if ( uuids.isEmpty() )
    {
        cDebug() << "No UUIDs found for existing partitions.";
    }
    return uuids;
}

QString
getLuksUuid( const QString& path )
{
    return commandOutput( QStringLiteral( "cryptsetup" ), { QStringLiteral( "luksUUID" ), path } );
}

QVariantMap
mapForPartition( Partition* partition, const QString& uuid, bool readIds )
{
    QVariantMap map;
    const FileSystem& fs = partition->fileSystem();
    map[ QStringLiteral( "device" ) ] = partition->partitionPath();
    map[ QStringLiteral( "mountPoint" ) ] = PartitionInfo::mountPoint( partition );
    map[ QStringLiteral( "fsName" ) ] = fs.name();
    // The "C" language asks for the untranslated name, which code can compare, while "fsName"
    // above may be translated.
    map[ QStringLiteral( "fs" ) ] = fs.name( { QStringLiteral( "C" ) } );

    const auto* luks = dynamic_cast< const FS::luks* >( &fs );
    if ( KPMHelpers::isLuksType( fs.type() ) && luks && luks->innerFS() )
    {
        // For a LUKS container "fs" names the file system inside: ext4 within LUKS gives "ext4",
        // while "fsName" keeps the outer name. Without a known inner file system "fs" stays the
        // container's own.
        map[ QStringLiteral( "fs" ) ] = luks->innerFS()->name( { QStringLiteral( "C" ) } );
    }
    map[ QStringLiteral( "uuid" ) ] = uuid;

    Logger::CDebug log;
    log << Logger::SubEntry << "mapping for" << partition->partitionPath() << partition->deviceNode()
        << Logger::DebugRow( QStringLiteral( "mtpoint:" ), map[ QStringLiteral( "mountPoint" ) ] )
        << Logger::DebugRow( QStringLiteral( "fs:" ), map[ QStringLiteral( "fs" ) ] )
        << Logger::DebugRow( QStringLiteral( "fsname" ), map[ QStringLiteral( "fsName" ) ] )
        << Logger::DebugRow( QStringLiteral( "uuid" ), uuid );

    // These keys exist only for partitions with the LUKS role, so readers must expect them to be
    // absent elsewhere.
    if ( partition->roles().has( PartitionRole::Luks ) && luks )
    {
        const QString mapperName = luks->mapperName();
        // Keeps the part after the last slash: "/dev/mapper/luks-1" becomes "luks-1", and a name
        // without a slash stays whole.
        map[ QStringLiteral( "luksMapperName" ) ] = mapperName.split( QLatin1Char( '/' ) ).last();
        map[ QStringLiteral( "luksUuid" ) ] = readIds ? getLuksUuid( partition->partitionPath() ) : QString();
        map[ Selvane::GSKeys::luksPassphrase() ] = luks->passphrase();
        log << Logger::DebugRow( QStringLiteral( "luksMapperName:" ), mapperName );
    }
    return map;
}
}  // namespace

FillGlobalStorageJob::FillGlobalStorageJob( const QList< Device* >& devices,
                                            const QString& bootLoaderPath,
                                            const QString& shortProductName )
    : m_devices( devices )
    , m_bootLoaderPath( bootLoaderPath )
    , m_shortProductName( shortProductName )
{
}

QString
FillGlobalStorageJob::prettyName() const
{
    return tr( "Set partition information" );
}

QString
FillGlobalStorageJob::prettyDescription() const
{
    // Only what the installer planned: reading UUIDs here would run commands
    // each time the summary is drawn, and none of them is shown.
    QStringList lines;
    const QVariantList partitions = createPartitionList( false ).toList();
    for ( const QVariant& entry : partitions )
    {
        if ( entry.type() != QVariant::Map )
        {
            continue;
        }
        const QVariantMap map = entry.toMap();
        const QString device = map.value( QStringLiteral( "device" ) ).toString();
        const QString mountPoint = map.value( QStringLiteral( "mountPoint" ) ).toString();
        const QString fs = map.value( QStringLiteral( "fs" ) ).toString();
        // Partitions that get no mount point, or whose file system has no name, are left out of
        // the summary.
        if ( mountPoint.isEmpty() || fs.isEmpty() )
        {
            continue;
        }
        // A partition not yet on disk has an empty path, which is what marks it as new here.
        if ( device.isEmpty() )
        {
            if ( mountPoint == QStringLiteral( "/" ) )
            {
                lines << tr( "Install %1 on <strong>new</strong> %2 system partition." ).arg( m_shortProductName, fs );
            }
            else
            {
                lines << tr( "Set up <strong>new</strong> %2 partition with mount point <strong>%1</strong>." )
                             .arg( mountPoint, fs );
            }
        }
        else
        {
            if ( mountPoint == QStringLiteral( "/" ) )
            {
                // This form of arg() replaces all placeholders in one pass, so a percent sign in a
                // path or mount point is not taken for another placeholder. For "/dev/sda2" with
                // ext4, %1 is the path, %2 the product name and %3 "ext4".
                lines << tr( "Install %2 on %3 system partition <strong>%1</strong>." )
                             .arg( device, m_shortProductName, fs );
            }
            else
            {
                lines << tr( "Set up %3 partition <strong>%1</strong> with mount point <strong>%2</strong>." )
                             .arg( device, mountPoint, fs );
            }
        }
    }
    if ( !m_bootLoaderPath.isEmpty() )
    {
        lines << tr( "Install boot loader on <strong>%1</strong>." ).arg( m_bootLoaderPath );
    }
    return lines.join( QStringLiteral( "<br/>" ) );
}

QString
FillGlobalStorageJob::prettyStatusMessage() const
{
    return tr( "Setting up mount points." );
}

Selvane::JobResult
FillGlobalStorageJob::exec()
{
    Selvane::GlobalStorage* storage = Selvane::JobQueue::instance()->globalStorage();
    storage->insert( Selvane::GSKeys::partitions(), createPartitionList() );
    if ( !m_bootLoaderPath.isEmpty() )
    {
        const QVariant bootLoader = createBootLoaderMap();
        if ( !bootLoader.isValid() )
        {
            cDebug() << "Failed to find path for boot loader";
        }
        cDebug() << "FillGlobalStorageJob writing bootLoader path:" << bootLoader;
        storage->insert( Selvane::GSKeys::bootLoader(), bootLoader );
    }
    else
    {
        cDebug() << "FillGlobalStorageJob writing empty bootLoader value";
        // Written even without a boot loader, so that a value stored earlier under this key cannot
        // remain.
        storage->insert( Selvane::GSKeys::bootLoader(), QVariant() );
    }
    return Selvane::JobResult::ok();
}

QVariant
FillGlobalStorageJob::createPartitionList() const
{
    return createPartitionList( true );
}

QVariant
FillGlobalStorageJob::createPartitionList( bool readIds ) const
{
    // UUIDs are collected for all devices up front. With readIds false the hash is empty, and each
    // lookup below yields an empty string, as it also does for a partition without a path.
    const QHash< QString, QString > uuids = readIds ? findPartitionUuids( m_devices ) : QHash< QString, QString >();
    cDebug() << "Writing to GlobalStorage[\"partitions\"]";
    QVariantList list;
    for ( auto* device : m_devices )
    {
        cDebug() << Logger::SubEntry << "partitions on" << device->deviceNode();
        for ( auto it = PartitionIterator::begin( device ); it != PartitionIterator::end( device ); ++it )
        {
            list.append( mapForPartition( *it, uuids.value( ( *it )->partitionPath() ), readIds ) );
        }
    }
    return list;
}

// A path such as "/dev/sda" is used as it stands, while "/boot" is looked up among the mount
// points and replaced by that partition's path. The invalid variant tells exec() that no partition
// has the mount point.
QVariant
FillGlobalStorageJob::createBootLoaderMap() const
{
    QString path = m_bootLoaderPath;
    if ( !path.startsWith( QStringLiteral( "/dev/" ) ) )
    {
        Partition* partition = KPMHelpers::findPartitionByMountPoint( m_devices, path );
        if ( !partition )
        {
            return QVariant();
        }
        path = partition->partitionPath();
    }
    QVariantMap map;
    map.insert( QStringLiteral( "installPath" ), path );
    return map;
}
