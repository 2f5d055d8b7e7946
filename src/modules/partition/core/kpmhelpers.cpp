/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "kpmhelpers.h"

#include "partitioninfo.h"
#include "partitioniterator.h"

#include "partition/alloweddevices.h"
#include "partition/libpartedlock.h"
#include "utils/logger.h"

#include <kpmcore/backend/corebackend.h>
#include <kpmcore/backend/corebackendmanager.h>
#include <kpmcore/core/device.h>
#include <kpmcore/core/lvmdevice.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitionrole.h>
#include <kpmcore/core/volumemanagerdevice.h>
#include <kpmcore/fs/filesystemfactory.h>
#include <kpmcore/fs/luks.h>

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>

namespace KPMHelpers
{

// Wraps kpmcore for the partition module: it loads the back-end, scans disks, searches partitions
// and makes new partition objects. This flag records that initKPMcore() has finished;
// scanDevices() calls that function itself, while the functions that create file systems rely on
// it having run. The searches walk each device with PartitionIterator. The creating functions hand
// back a partition that knows its parent but has not been inserted into it, or null if kpmcore
// cannot make the file system.
static bool s_kpmcoreInited = false;

namespace
{
// Stops at the first match, in the order of the device list and then of the iterator, so with
// duplicates the earlier device wins.
Partition*
firstPartition( const QList< Device* >& devices, const std::function< bool( Partition* ) >& criterion )
{
    for ( auto* device : devices )
    {
        for ( auto it = PartitionIterator::begin( device ); it != PartitionIterator::end( device ); ++it )
        {
            if ( criterion( *it ) )
            {
                return *it;
            }
        }
    }
    return nullptr;
}

// A partition still to be made, on @p fs and over the sectors @p fs covers.
Partition*
newPartition( PartitionNode* parent,
              const Device& device,
              const PartitionRole& role,
              FileSystem* fs,
              PartitionTable::Flags flags )
{
    // The arguments go by position: no path, no available flags, no mount point and not mounted,
    // then the active flags. State::New is what isPartitionNew() tests for. The partition takes
    // ownership of the file system.
    return new Partition( parent,
                          device,
                          role,
                          fs,
                          fs->firstSector(),
                          fs->lastSector(),
                          QString(),
                          PartitionTable::Flag::None,
                          QString(),
                          false,
                          flags,
                          Partition::State::New );
}
}  // namespace

bool
initKPMcore()
{
    if ( s_kpmcoreInited )
    {
        return true;
    }

    // The environment variable overrides kpmcore's default back-end; unset and empty are treated
    // alike.
    const QByteArray backendName = qgetenv( "KPMCORE_BACKEND" );
    const QString name = backendName.isEmpty() ? CoreBackendManager::defaultBackendName()
                                               : QString::fromLocal8Bit( backendName );
    if ( !CoreBackendManager::self()->load( name ) )
    {
        cWarning() << "Failed to load backend plugin" << backendName;
        return false;
    }
    // Without this every file system claims it cannot be created.
    FileSystemFactory::init();
    // Set only once the back-end has loaded, so a failed load is tried again on the next call.
    s_kpmcoreInited = true;
    return true;
}

bool
isPartitionFreeSpace( const Partition* partition )
{
    // Null is not free space, so callers that want to treat it so, such as
    // ColorUtils::colorForPartition(), test for null themselves.
    return partition && partition->roles().has( PartitionRole::Unallocated );
}

bool
isPartitionNew( const Partition* partition )
{
    return partition && partition->state() == Partition::State::New;
}

Partition*
findPartitionByMountPoint( const QList< Device* >& devices, const QString& mountPoint )
{
    // The comparison is exact: "/boot/" does not find a partition mounted at "/boot".
    return firstPartition( devices,
                           [ &mountPoint ]( Partition* p ) { return PartitionInfo::mountPoint( p ) == mountPoint; } );
}

Partition*
findPartitionByPath( const QList< Device* >& devices, const QString& path )
{
    const QString wanted = path.simplified();
    // Partitions can have an empty path, for example those from newPartition(). Without this check
    // an empty search would return the first of them.
    if ( wanted.isEmpty() )
    {
        return nullptr;
    }
    return firstPartition( devices, [ &wanted ]( Partition* p ) { return p->partitionPath() == wanted; } );
}

// Unlike firstPartition(), this goes through every device to the end. The result holds pointers
// into the devices' tables and is empty when nothing matches.
QList< Partition* >
findPartitions( const QList< Device* >& devices, std::function< bool( Partition* ) > criterion )
{
    QList< Partition* > result;
    for ( auto* device : devices )
    {
        for ( auto it = PartitionIterator::begin( device ); it != PartitionIterator::end( device ); ++it )
        {
            if ( criterion( *it ) )
            {
                result.append( *it );
            }
        }
    }
    return result;
}

Partition*
createNewPartition( PartitionNode* parent,
                    const Device& device,
                    const PartitionRole& role,
                    FileSystem::Type fsType,
                    qint64 firstSector,
                    qint64 lastSector,
                    PartitionTable::Flags flags )
{
    // Sectors are inclusive and counted in the device's logical size: 2048 to 4095 is 2048
    // sectors, or 1 MiB at 512 bytes each.
    FileSystem* fs = FileSystemFactory::create( fsType, firstSector, lastSector, device.logicalSize() );
    if ( !fs )
    {
        cError() << "kpmcore cannot make a file system of type" << int( fsType ) << "for a new partition.";
        return nullptr;
    }
    return newPartition( parent, device, role, fs, flags );
}

Partition*
createNewEncryptedPartition( PartitionNode* parent,
                             const Device& device,
                             const PartitionRole& role,
                             FileSystem::Type fsType,
                             qint64 firstSector,
                             qint64 lastSector,
                             const QString& passphrase,
                             PartitionTable::Flags flags )
{
    // The roles are copied because the caller's role is const; the LUKS bit is added to whatever
    // is there, so a logical partition stays logical.
    PartitionRole::Roles roles( role.roles() );
    if ( !( roles & PartitionRole::Luks ) )
    {
        roles |= PartitionRole::Luks;
    }

    // The outer file system is the LUKS container; fsType describes only what goes inside it. The
    // cast is needed to reach the inner file system and the passphrase.
    FS::luks* fs = dynamic_cast< FS::luks* >(
        FileSystemFactory::create( FileSystem::Luks, firstSector, lastSector, device.logicalSize() ) );
    if ( !fs )
    {
        cError() << "cannot create LUKS filesystem. Giving up.";
        return nullptr;
    }

    fs->createInnerFileSystem( fsType );
    fs->setPassphrase( passphrase );
    return newPartition( parent, device, PartitionRole( roles ), fs, flags );
}

// Makes a second object for the same sectors, path and roles with a file system of its own, so
// that the two partitions do not share one. The file system is made afresh from its type alone, so
// details such as its label are not carried over.
Partition*
clonePartition( Device* device, Partition* partition )
{
    FileSystem* fs = FileSystemFactory::create(
        partition->fileSystem().type(), partition->firstSector(), partition->lastSector(), device->logicalSize() );
    if ( !fs )
    {
        cError() << "kpmcore cannot make a file system of type" << int( partition->fileSystem().type() ) << "to copy"
                 << partition->partitionPath();
        return nullptr;
    }
    // The new object gets the same parent pointer, but the parent's list of children still holds
    // the original. No State::New is passed, as the partition is not one to be made.
    return new Partition( partition->parent(),
                          *device,
                          partition->roles(),
                          fs,
                          fs->firstSector(),
                          fs->lastSector(),
                          partition->partitionPath(),
                          partition->activeFlags() );
}

QString
prettyNameForFileSystemType( FileSystem::Type type )
{
    // Only the four descriptive words are translated; the others are proper names. Special
    // spellings come first, as upper case would spoil them.
    switch ( type )
    {
    case FileSystem::Unknown:
        return QCoreApplication::translate( "QObject", "unknown" );
    case FileSystem::Extended:
        return QCoreApplication::translate( "QObject", "extended" );
    case FileSystem::LinuxSwap:
        return QCoreApplication::translate( "QObject", "swap" );
    case FileSystem::Unformatted:
        return QCoreApplication::translate( "QObject", "unformatted" );
    case FileSystem::ReiserFS:
        return QStringLiteral( "ReiserFS" );
    case FileSystem::Reiser4:
        return QStringLiteral( "Reiser4" );
    case FileSystem::HfsPlus:
        return QStringLiteral( "HFS+" );
    case FileSystem::Btrfs:
        return QStringLiteral( "Btrfs" );
    case FileSystem::Exfat:
        return QStringLiteral( "exFAT" );
    case FileSystem::Lvm2_PV:
        return QStringLiteral( "LVM PV" );
    case FileSystem::Fat16:
    case FileSystem::Fat32:
    case FileSystem::Ntfs:
    case FileSystem::Xfs:
    case FileSystem::Jfs:
    case FileSystem::Hfs:
    case FileSystem::Ufs:
    case FileSystem::Hpfs:
    case FileSystem::Luks:
    case FileSystem::Ocfs2:
    case FileSystem::Zfs:
    case FileSystem::Nilfs2:
        // Acronyms are raised to capitals, so "fat32" becomes "FAT32".
        return FileSystem::nameForType( type, QStringList() ).toUpper();
    default:
        // Other names stay as kpmcore spells them, such as "ext4" and "luks2".
        return FileSystem::nameForType( type, QStringList() );
    }
}

bool
isLuksType( FileSystem::Type type )
{
    return type == FileSystem::Luks || type == FileSystem::Luks2;
}

QStringList
allowedDevices()
{
    return SelvaneUtils::Partition::allowedDevices();
}

bool
isDeviceAllowed( const QString& deviceNode )
{
    return SelvaneUtils::Partition::isDeviceAllowed( deviceNode );
}

bool
holdsPhysicalVolume( const QList< Device* >& devices )
{
    for ( Device* d : devices )
    {
        // A disk without a partition table has nothing to iterate over, so it is passed by instead
        // of ending the search.
        if ( !d || !d->partitionTable() )
        {
            continue;
        }
        for ( auto it = PartitionIterator::begin( d ); it != PartitionIterator::end( d ); ++it )
        {
            if ( ( *it )->fileSystem().type() == FileSystem::Lvm2_PV )
            {
                return true;
            }
        }
    }
    return false;
}

QList< Device* >
scanDevices()
{
    // A back-end may walk libparted's process-wide device list, which the
    // welcome module's storage probe walks too: never both at once.
    QMutexLocker libparted( &SelvaneUtils::Partition::libpartedMutex() );
    QList< Device* > devices;
    if ( !initKPMcore() )
    {
        return devices;
    }
    CoreBackend* backend = CoreBackendManager::self()->backend();
    const QStringList allowed = allowedDevices();
    // An empty list means no restriction, so the back-end scans everything.
    if ( allowed.isEmpty() )
    {
        return backend->scanDevices( ScanFlags() );
    }
    cDebug() << "Scanning only the allowed devices" << allowed;
    for ( const auto& node : allowed )
    {
        // A node that cannot be scanned is logged and left out; the remaining ones are still
        // tried.
        if ( Device* device = backend->scanDevice( node ) )
        {
            devices.append( device );
        }
        else
        {
            cWarning() << "Could not scan allowed device" << node;
        }
    }
    // Volume groups come along when every physical volume lies on an allowed
    // disk. Looking for them makes LVM read every disk of the machine, so
    // only when an allowed disk holds a physical volume at all.
    const bool anyPhysicalVolume = holdsPhysicalVolume( devices );
    if ( !anyPhysicalVolume )
    {
        return devices;
    }
    // The scan adds volume groups to the end of this copy, so mid( devices.count() ) yields just
    // the additions. With two disks and one group found, that is the entry at index 2.
    QList< Device* > withGroups = devices;
    VolumeManagerDevice::scanDevices( withGroups );
    for ( Device* device : withGroups.mid( devices.count() ) )
    {
        auto* lvm = dynamic_cast< LvmDevice* >( device );
        // A group is kept only if it lies wholly on allowed disks: one spread over /dev/sda2 and
        // /dev/sdb1 is dropped when only /dev/sda is allowed. The test for an empty list is needed
        // because all_of() is true for no elements. Volume managers other than LVM fail the cast
        // and are dropped too.
        const bool inside = lvm && !lvm->physicalVolumes().isEmpty()
            && std::all_of( lvm->physicalVolumes().cbegin(),
                            lvm->physicalVolumes().cend(),
                            []( const Partition* pv ) { return isDeviceAllowed( pv->devicePath() ); } );
        if ( inside )
        {
            devices.append( device );
        }
        else
        {
            // Dropped devices are not returned to the caller, so they have to be freed here.
            delete device;
        }
    }
    return devices;
}

// Finds the disk of a partition through sysfs instead of cutting digits off the name, which would
// go wrong for names such as nvme0n1p2. A path that yields no file name comes back unchanged.
QString
diskOfBlockDevice( const QString& path )
{
    const QString name = QFileInfo( SelvaneUtils::Partition::canonicalNode( path ) ).fileName();
    if ( name.isEmpty() )
    {
        return path;
    }
    // /sys/class/block/<partition> links into its disk's directory.
    const QFileInfo sys( QStringLiteral( "/sys/class/block/" ) + name );
    // The kernel puts a "partition" file only in the directories of partitions. Anything else,
    // such as a whole disk or a device-mapper node, is returned as its own device.
    if ( !QFileInfo::exists( sys.filePath() + QStringLiteral( "/partition" ) ) )
    {
        return QStringLiteral( "/dev/" ) + name;
    }
    // Resolving the link for sda3 gives a path ending in block/sda/sda3; its parent directory is
    // named sda, so the result is /dev/sda.
    const QString disk = QFileInfo( QFileInfo( sys.canonicalFilePath() ).path() ).fileName();
    return QStringLiteral( "/dev/" ) + disk;
}

}  // namespace KPMHelpers
