/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partutils.h"

#include "core/devicemodel.h"
#include "core/kpmhelpers.h"
#include "core/partitioncoremodule.h"
#include "core/partitioninfo.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "utils/exitguard.h"
#include "utils/logger.h"
#include "utils/system.h"
#include "utils/units.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitiontable.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QProcess>
#include <QTemporaryDir>

namespace PartUtils
{

namespace
{
// Empty means that isEfiSystem() looks at the running system; a value, true or false, is returned
// in place of that check.
std::optional< bool > s_efiOverride;

// Probing mounts must never change what they look at, and a broken or
// foreign file system must not hang the scan.
constexpr int probeCommandTimeoutSec = 30;

// Blocks until the command ends or the timeout passes. Callers must look at the exit code before
// they trust the output.
SelvaneUtils::ProcessResult
runOnHost( const QStringList& args, int timeoutSec = probeCommandTimeoutSec )
{
    return SelvaneUtils::System::runCommand( SelvaneUtils::RunLocation::Host, args, QString(), QString(), timeoutSec );
}

bool
isPrimary( const Partition* partition )
{
    return partition->roles().has( PartitionRole::Primary );
}

// The start of a check: a null partition fails it, any other is named in the log with @p question.
bool
startCheck( const Partition* partition, const char* question )
{
    // This has to come before the log line below, because convenienceName() dereferences its
    // argument.
    if ( !partition )
    {
        cDebug() << "Partition* is NULL";
        return false;
    }
    cDebug() << "Checking if" << convenienceName( partition ) << question;
    return true;
}

// The storage the installation requires, in GiB; false, and a line in the log, while it is not set to a number.
bool
requiredStorageGiB( double& required )
{
    bool ok = false;
    // The number is meaningful only when ok is true. Callers give up on false, since a requirement
    // of 0.0 would let nearly any partition pass.
    required = getRequiredStorageGiB( ok );
    if ( !ok )
    {
        cDebug() << Logger::SubEntry << "NO, requiredStorageGiB is not set correctly.";
    }
    return ok;
}
}  // namespace

// Takes the first text that is not empty, from the most telling to the least, and ends with the
// object's address in hexadecimal, so 4096 becomes "0x1000". The partition must not be null. The
// result is meant for reading and does not identify a partition: a mount point can be the same on
// several.
QString
convenienceName( const Partition* partition )
{
    if ( !partition->mountPoint().isEmpty() )
    {
        return partition->mountPoint();
    }
    if ( !partition->partitionPath().isEmpty() )
    {
        return partition->partitionPath();
    }
    if ( !partition->devicePath().isEmpty() )
    {
        return partition->devicePath();
    }
    if ( !partition->deviceNode().isEmpty() )
    {
        return partition->deviceNode();
    }
    return QStringLiteral( "0x%1" ).arg( quintptr( partition ), 0, 16 );
}

double
getRequiredStorageGiB( bool& ok )
{
    ok = false;
    auto* queue = Selvane::JobQueue::instance();
    if ( !queue || !queue->globalStorage()->contains( Selvane::GSKeys::requiredStorageGiB() ) )
    {
        return 0.0;
    }
    return queue->globalStorage()->value( Selvane::GSKeys::requiredStorageGiB() ).toDouble( &ok );
}

// Compares the whole capacity with the requirement, because what the partition holds now is given
// up. canBeResized() counts only the unused part, as the existing files stay there.
bool
canBeReplaced( Partition* partition )
{
    if ( !startCheck( partition, "can be replaced." ) )
    {
        return false;
    }
    if ( partition->isMounted() )
    {
        cDebug() << Logger::SubEntry << "NO, it is mounted.";
        return false;
    }

    double required = 0.0;
    if ( !requiredStorageGiB( required ) )
    {
        return false;
    }

    // Half a GiB is added as headroom: a requirement of 10 is converted as 10.5. The comparison
    // below is strict, so a partition of exactly that size is refused.
    const qint64 needed = SelvaneUtils::GiBtoBytes( required + 0.5 );
    const qint64 available = partition->capacity();
    if ( available > needed )
    {
        cDebug() << "Partition" << convenienceName( partition ) << "authorized for replace install.";
        return true;
    }
    cDebug() << Logger::SubEntry << "NO, insufficient storage";
    cDebug() << Logger::Continuation << "Required  storage B:" << needed << QStringLiteral( "(%1GiB)" ).arg( required );
    cDebug() << Logger::Continuation << "Available storage B:" << available
             << QStringLiteral( "(%1GiB)" ).arg( SelvaneUtils::BytesToGiB( available ) );
    return false;
}

// Runs the checks on the kind and state of the partition first and the storage comparison last.
// Each refusal logs its own reason, which is how a missing resize option can be traced.
bool
canBeResized( Partition* partition )
{
    if ( !startCheck( partition, "can be resized." ) )
    {
        return false;
    }
    const FileSystem& fs = partition->fileSystem();
    // Both directions are required: a file system that can grow but not shrink is refused.
    if ( fs.supportGrow() == FileSystem::cmdSupportNone || fs.supportShrink() == FileSystem::cmdSupportNone )
    {
        cDebug() << Logger::SubEntry << "NO, filesystem" << fs.name() << "does not support resize.";
        return false;
    }
    if ( KPMHelpers::isPartitionFreeSpace( partition ) )
    {
        cDebug() << Logger::SubEntry << "NO, partition is free space";
        return false;
    }
    if ( partition->isMounted() )
    {
        cDebug() << Logger::SubEntry << "NO, partition is mounted";
        return false;
    }
    // Shrinking a primary partition makes room for a further one, and that needs a free slot in
    // the table. On an MS-DOS table with four of four primaries in use the freed space could not
    // become another primary. Partitions without the primary role skip this check.
    if ( isPrimary( partition ) )
    {
        // The parent is a plain node and need not be a table, so the cast can give null.
        const auto* table = dynamic_cast< const PartitionTable* >( partition->parent() );
        if ( !table )
        {
            cDebug() << Logger::SubEntry << "NO, no partition table found";
            return false;
        }
        if ( table->numPrimaries() >= table->maxPrimaries() )
        {
            cDebug() << Logger::SubEntry << "NO, partition table already has" << table->maxPrimaries()
                     << "primary partitions.";
            return false;
        }
    }

    double required = 0.0;
    if ( !requiredStorageGiB( required ) )
    {
        return false;
    }

    // On top of the half GiB that canBeReplaced() adds, another 2 GiB are asked for: a requirement
    // of 10 is converted as 12.5. The log line below repeats the sum as required + 2.5, so both
    // places have to change together.
    const qint64 needed = SelvaneUtils::GiBtoBytes( required + 0.5 + 2.0 );
    const qint64 available = partition->available();
    if ( available > needed )
    {
        cDebug() << "Partition" << convenienceName( partition ) << "authorized for resize + autopartition install.";
        return true;
    }
    cDebug() << Logger::SubEntry << "NO, insufficient storage";
    cDebug() << Logger::Continuation << "Required  storage B:" << needed
             << QStringLiteral( "(%1GiB)" ).arg( required + 2.5 );
    cDebug() << Logger::Continuation << "Available storage B:" << available
             << QStringLiteral( "(%1GiB)" ).arg( SelvaneUtils::BytesToGiB( available ) ) << "for"
             << convenienceName( partition ) << "length:" << partition->length()
             << "sectorsUsed:" << partition->sectorsUsed() << "fsType:" << fs.name();
    return false;
}

// Finds the partition for a path and leaves the decision to the overload above. A null core, a
// path outside /dev/ and a path that no device knows all end in false.
bool
canBeResized( PartitionCoreModule* core, const QString& partitionPath )
{
    cDebug() << "Checking if" << partitionPath << "can be resized.";
    if ( core && partitionPath.startsWith( QStringLiteral( "/dev/" ) ) )
    {
        DeviceModel* model = core->deviceModel();
        for ( int row = 0; row < model->rowCount(); ++row )
        {
            // The devices are searched one at a time, and the first match settles the answer,
            // whether it is yes or no.
            Device* device = model->deviceForIndex( model->index( row ) );
            if ( Partition* partition = KPMHelpers::findPartitionByPath( { device }, partitionPath ) )
            {
                return canBeResized( partition );
            }
        }
        cDebug() << Logger::SubEntry << "no Partition* found for" << partitionPath;
    }
    cDebug() << Logger::SubEntry << "Partition" << partitionPath << "CANNOT BE RESIZED FOR AUTOINSTALL.";
    return false;
}

// Returns the options for a mount that leaves the disk untouched: "ext4" gives ro and noload,
// "vfat" gives ro alone. No value at all means that the file system must not be mounted, which is
// different from needing no extra option. The lookup is case-sensitive and expects names as blkid
// prints them.
std::optional< QStringList >
probeMountOptions( const QString& fsType )
{
    const QString ro = QStringLiteral( "ro" );
    // A read-only mount still replays a journal or log unless told not to,
    // and that writes to the other system's disk (mount(8), ext4(5), xfs(5),
    // btrfs(5), the kernel's f2fs and nilfs2 documentation).
    static const QHash< QString, QString > noReplay {
        { QStringLiteral( "ext3" ), QStringLiteral( "noload" ) },
        { QStringLiteral( "ext4" ), QStringLiteral( "noload" ) },
        { QStringLiteral( "xfs" ), QStringLiteral( "norecovery" ) },
        { QStringLiteral( "btrfs" ), QStringLiteral( "rescue=nologreplay" ) },
        { QStringLiteral( "f2fs" ), QStringLiteral( "norecovery" ) },
        { QStringLiteral( "nilfs2" ), QStringLiteral( "norecovery" ) },
    };
    // Nothing to replay: read-only is enough.
    static const QStringList noJournal { QStringLiteral( "ext2" ),  QStringLiteral( "vfat" ),
                                         QStringLiteral( "msdos" ), QStringLiteral( "exfat" ),
                                         QStringLiteral( "hfs" ),   QStringLiteral( "iso9660" ),
                                         QStringLiteral( "udf" ),   QStringLiteral( "squashfs" ) };
    const auto it = noReplay.constFind( fsType );
    if ( it != noReplay.constEnd() )
    {
        return QStringList { ro, it.value() };
    }
    if ( noJournal.contains( fsType ) )
    {
        return QStringList { ro };
    }
    // Journalled without such an option (reiserfs' nolog still replays,
    // jfs' nointegrity only stops new journal writes, ntfs3 replays its log),
    // or a type not known here at all.
    return std::nullopt;
}

namespace
{
// With an allow-list, only its disks (or partitions named in it) may be probed.
bool
isProbeAllowed( const QString& partitionPath )
{
    return KPMHelpers::isDeviceAllowed( partitionPath )
        || KPMHelpers::isDeviceAllowed( KPMHelpers::diskOfBlockDevice( partitionPath ) );
}
}  // namespace

// Asks blkid for the type, mounts the partition read-only on a temporary directory, parses its
// /etc/fstab and unmounts it again. The list is empty when a step fails and also when the file has
// no valid entries, so a caller cannot tell these apart; the log can.
FstabEntryList
lookForFstabEntries( const QString& partitionPath )
{
    if ( !isProbeAllowed( partitionPath ) )
    {
        cWarning() << "Not probing" << partitionPath << "which is not in SELVANE_TEST_DEVICES";
        return {};
    }

    // With these options blkid prints the bare type followed by a newline, such as "ext4". The
    // trimming matters, because the tables in probeMountOptions() match exact names.
    const auto blkid = runOnHost( { QStringLiteral( "blkid" ),
                                    QStringLiteral( "-s" ),
                                    QStringLiteral( "TYPE" ),
                                    QStringLiteral( "-o" ),
                                    QStringLiteral( "value" ),
                                    partitionPath } );
    const QString fsName = blkid.getExitCode() == 0 ? blkid.getOutput().trimmed() : QString();
    // No return is needed here: the type stays empty, probeMountOptions() knows no such type, and
    // the function leaves below without mounting.
    if ( blkid.getExitCode() != 0 )
    {
        cWarning() << "blkid on" << partitionPath << "failed.";
    }
    cDebug() << "Checking device" << partitionPath << "for fstab (fs=" << blkid.getOutput() << ")";
    // Without a type, mount would guess one and mount it without the option
    // that keeps its journal untouched.
    const auto mountOptions = probeMountOptions( fsName );
    if ( !mountOptions )
    {
        cWarning() << "Not mounting" << partitionPath << "to look for fstab: no way is known to mount file system"
                   << fsName << "read-only without replaying a journal.";
        return {};
    }

    // Quitting ends the process without waiting for the scan, but not while
    // another system's file system is mounted here.
    const SelvaneUtils::ExitGuard mounted;

    // The cleaner of temporary mounts unmounts whatever is left under this prefix.
    QTemporaryDir mountDir( QStringLiteral( "/tmp/selvane-" ) );
    if ( !mountDir.isValid() )
    {
        cWarning() << "Could not create a temporary mount point for" << partitionPath;
        return {};
    }
    // QTemporaryDir deletes its directory with everything in it when destroyed. If the unmount
    // failed, that would descend into the other system's files. With this off, the paths below
    // clean up with rmdir(), which removes nothing but an empty directory.
    mountDir.setAutoRemove( false );
    const QString mountPath = mountDir.path();

    // A large or damaged file system may take a while to mount, but not for ever.
    // The type as blkid saw it, so that mount takes the options for that type.
    const auto mount = runOnHost( { QStringLiteral( "mount" ),
                                    QStringLiteral( "-t" ),
                                    fsName,
                                    QStringLiteral( "-o" ),
                                    mountOptions->join( QLatin1Char( ',' ) ),
                                    partitionPath,
                                    mountPath },
                                  2 * probeCommandTimeoutSec );
    if ( mount.getExitCode() != 0 )
    {
        cWarning() << "Could not mount existing fs";
        // Nothing was mounted, so the directory is still empty and can go at once.
        QDir().rmdir( mountPath );
        return {};
    }

    FstabEntryList entries;
    QFile fstab( mountPath + QStringLiteral( "/etc/fstab" ) );
    cDebug() << Logger::SubEntry << "reading" << fstab.fileName();
    // A missing or unreadable fstab must not return early, because the file system is mounted by
    // now and has to reach the umount below.
    if ( fstab.open( QIODevice::ReadOnly | QIODevice::Text ) )
    {
        const QStringList lines = QString::fromLocal8Bit( fstab.readAll() ).split( QLatin1Char( '\n' ) );
        // Closed before the umount, since an open file would keep the mount busy and make it fail.
        fstab.close();
        cDebug() << Logger::SubEntry << "got" << lines.count() << "lines.";
        for ( const auto& line : lines )
        {
            const FstabEntry entry = FstabEntry::fromEtcFstab( line );
            // Lines that do not parse into a valid entry are dropped without a message; the two
            // counts in the log show how many.
            if ( entry.isValid() )
            {
                entries.append( entry );
            }
        }
        cDebug() << Logger::SubEntry << "got" << entries.count() << "fstab entries.";
    }
    else
    {
        cWarning() << "Could not read fstab from mounted fs";
    }

    // The -R also unmounts anything mounted below the directory. The directory is removed only
    // after this has worked.
    const auto umount = runOnHost( { QStringLiteral( "umount" ), QStringLiteral( "-R" ), mountPath } );
    if ( umount.getExitCode() != 0 )
    {
        // Left in place: the cleaner of temporary mounts finds it by its path.
        cWarning() << "Could not unmount" << mountPath;
    }
    else
    {
        QDir().rmdir( mountPath );
    }
    return entries;
}

// Turns the first field of an fstab line into a device path without checking that the path exists.
// An empty result means that the field names no local block device in a form known here, for
// example "tmpfs" or a network share.
QString
fstabDevicePath( const QString& spec )
{
    // udev names the by-label and by-partlabel links with blanks escaped
    // as \x20; fstab writes them as \040.
    const auto labelLink = []( const QString& prefix, const QString& value ) -> QString
    {
        QString v = value;
        // The value may be quoted in fstab, and the quotes are not part of the link's name. So
        // LABEL="My\040Disk" becomes /dev/disk/by-label/My\x20Disk.
        v.remove( QLatin1Char( '"' ) );
        v.replace( QStringLiteral( "\\040" ), QStringLiteral( "\\x20" ) );
        return prefix + v;
    };
    const auto uuidLink = []( const QString& prefix, const QString& value ) -> QString
    {
        QString v = value;
        v.remove( QLatin1Char( '"' ) );
        return prefix + v.toLower();
    };

    // Covers plain nodes such as /dev/sda3 as well as paths that already go through
    // /dev/disk/by-uuid.
    if ( spec.startsWith( QStringLiteral( "/dev" ) ) )
    {
        return spec;
    }
    if ( spec.startsWith( QStringLiteral( "LABEL=" ) ) )
    {
        // The number given to mid() is the length of the prefix just tested, here the six
        // characters of "LABEL="; the cases below follow the same pattern and must stay in step
        // with their prefixes.
        return labelLink( QStringLiteral( "/dev/disk/by-label/" ), spec.mid( 6 ) );
    }
    if ( spec.startsWith( QStringLiteral( "UUID=" ) ) )
    {
        return uuidLink( QStringLiteral( "/dev/disk/by-uuid/" ), spec.mid( 5 ) );
    }
    if ( spec.startsWith( QStringLiteral( "PARTLABEL=" ) ) )
    {
        return labelLink( QStringLiteral( "/dev/disk/by-partlabel/" ), spec.mid( 10 ) );
    }
    if ( spec.startsWith( QStringLiteral( "PARTUUID=" ) ) )
    {
        return uuidLink( QStringLiteral( "/dev/disk/by-partuuid/" ), spec.mid( 9 ) );
    }
    return QString();
}

// Looks up the first entry with exactly this mount directory and resolves it to a device node: an
// entry for /home that uses a UUID goes through its /dev/disk/by-uuid link to something like
// /dev/sda3. The result is empty when there is no entry, the field has no device path, or the link
// cannot be resolved.
QString
findPartitionPathForMountPoint( const FstabEntryList& fstab, const QString& mountPoint )
{
    auto it = std::find_if(
        fstab.cbegin(), fstab.cend(), [ &mountPoint ]( const FstabEntry& e ) { return e.mountDir == mountPoint; } );
    if ( it == fstab.cend() )
    {
        return QString();
    }
    const QString path = fstabDevicePath( it->deviceSpec );
    if ( path.isEmpty() )
    {
        return QString();
    }

    // Only the persistent links need resolving; any other path is returned as fstab has it,
    // without a test for existence.
    if ( !path.startsWith( QStringLiteral( "/dev/disk/by-" ) ) )
    {
        return path;
    }
    QProcess readlink;
    // The -e makes readlink fail unless the whole path exists, so a disk that is no longer
    // attached gives an empty result and not a dangling path. The -n leaves out the trailing
    // newline.
    readlink.start( QStringLiteral( "readlink" ), { QStringLiteral( "-en" ), path } );
    if ( !readlink.waitForStarted( 1000 ) )
    {
        return QString();
    }
    readlink.closeWriteChannel();
    if ( !readlink.waitForFinished( 1000 ) )
    {
        // The second wait lets the killed process be collected before the QProcess object is
        // destroyed.
        readlink.kill();
        readlink.waitForFinished( 1000 );
        return QString();
    }
    if ( readlink.exitStatus() != QProcess::NormalExit || readlink.exitCode() != 0 )
    {
        return QString();
    }
    return QString::fromLocal8Bit( readlink.readAllStandardOutput() ).trimmed();
}

// Runs os-prober and builds one entry for each system it reports, along with that system's fstab,
// its /home partition and whether its partition can be resized. It blocks for long: up to 30
// seconds for the start and 60 for the run, then a blkid, mount and umount for each partition. A
// failed run leaves the output empty and goes on, so the result is an empty list.
OsproberEntryList
runOsprober( PartitionCoreModule* core )
{
    QString output;
    QProcess osprober;
    osprober.setProcessChannelMode( QProcess::SeparateChannels );
    osprober.start( QStringLiteral( "os-prober" ), QStringList() );
    if ( !osprober.waitForStarted( 30000 ) )
    {
        cError() << "os-prober cannot start.";
    }
    else
    {
        osprober.closeWriteChannel();
        if ( !osprober.waitForFinished( 60000 ) )
        {
            cError() << "os-prober timed out.";
            // Not left running: it may hold other systems' partitions mounted.
            osprober.kill();
            osprober.waitForFinished( 5000 );
        }
        else
        {
            output = QString::fromLocal8Bit( osprober.readAllStandardOutput() ).trimmed();
        }
    }

    OsproberEntryList entries;
    QStringList kept;
    for ( const QString& line : output.split( QLatin1Char( '\n' ) ) )
    {
        // Splitting empty output still gives one empty string, which is dropped here together with
        // blank lines.
        if ( line.simplified().isEmpty() )
        {
            continue;
        }
        // A line has the form path:long name:short name:type, such as "/dev/sda2:Some
        // System:Some:linux". The helper below gives an empty string for a field that a short line
        // does not have, so the index never runs past the end.
        const QStringList fields = line.split( QLatin1Char( ':' ) );
        const auto field = [ &fields ]( int i )
        { return i < fields.count() ? fields.at( i ).simplified() : QString(); };

        QString name = field( 1 );
        // The long name may be missing; the short one then stands in for it.
        if ( name.isEmpty() )
        {
            name = field( 2 );
        }
        const QString path = field( 0 );
        if ( !path.startsWith( QStringLiteral( "/dev/" ) ) )
        {
            continue;
        }
        // lookForFstabEntries() makes the same check before it mounts, but would only return an
        // empty list. Testing here keeps the system out of the entries and the stored lines as
        // well.
        if ( !isProbeAllowed( path ) )
        {
            cDebug() << Logger::SubEntry << "leaving out a system on a disk outside SELVANE_TEST_DEVICES";
            continue;
        }
        const FstabEntryList fstab = lookForFstabEntries( path );
        const QString home = findPartitionPathForMountPoint( fstab, QStringLiteral( "/home" ) );
        // The values follow the order of the members of OsproberEntry, so a change in that order
        // has to be repeated here.
        entries.append( { name, path, QString(), canBeResized( core, path ), fields, fstab, home } );
        kept.append( line );
    }

    if ( kept.isEmpty() )
    {
        cDebug() << "os-prober gave no output.";
    }
    else
    {
        cDebug() << "os-prober lines after cleanup:" << Logger::DebugList( kept );
    }
    // A scan dropped because the program quits leaves the storage as it was.
    auto* queue = Selvane::JobQueue::instance();
    // A null core counts as not abandoned, so the lines are stored. An empty list is stored too
    // and replaces the lines of an earlier scan.
    if ( queue && !( core && core->isAbandoned() ) )
    {
        queue->globalStorage()->insert( QStringLiteral( "osproberLines" ), kept );
    }
    return entries;
}

// The kernel provides this directory only when the system was started through EFI, so the answer
// is about the running system and not about what the disk could boot.
bool
isEfiSystem()
{
    if ( s_efiOverride.has_value() )
    {
        return s_efiOverride.value();
    }
    return QDir( QStringLiteral( "/sys/firmware/efi/efivars" ) ).exists();
}

// Passing no value removes the override and brings back the check of the running system.
void
overrideEfiSystem( std::optional< bool > efi )
{
    s_efiOverride = efi;
}

// True only for a partition on a GPT table that has the boot flag; the same flag on an MS-DOS
// table gives false. The partition must not be null, as the first log line already dereferences
// it.
bool
isEfiBootable( const Partition* partition )
{
    cDebug() << "Check EFI bootable" << convenienceName( partition ) << partition->devicePath();
    cDebug() << Logger::SubEntry << "flags" << partition->activeFlags();

    // kpmcore has no esp flag of its own: on GPT its boot flag is the ESP
    // type, on an MS-DOS table it is the active flag and says nothing about EFI.
    const auto flags = PartitionInfo::flags( partition );

    // The table is the root of the tree. A primary partition reaches it in one step, a logical one
    // in two, by way of its extended partition. A partition that hangs under no table ends with a
    // null root, and the answer is then false.
    const PartitionNode* root = partition;
    while ( root && !root->isRoot() )
    {
        root = root->parent();
        cDebug() << Logger::SubEntry << "moved towards root";
    }
    const auto* table = dynamic_cast< const PartitionTable* >( root );
    if ( table )
    {
        cDebug() << Logger::SubEntry << "partition table" << table << "type" << table->type();
    }
    return table && table->type() == PartitionTable::TableType::gpt && flags.testFlag( PartitionTable::Flag::Boot );
}

// Looks for an exact match first, then for one that ignores case, and otherwise falls back to
// ext4. The caller may pass a null type if it needs only the name.
QString
findFS( QString name, FileSystem::Type* type )
{
    // The "C" language asks for untranslated names, so the result does not depend on the user's
    // locale.
    const QStringList languages { QStringLiteral( "C" ) };
    if ( name.isEmpty() )
    {
        name = QStringLiteral( "ext4" );
    }

    FileSystem::Type t = FileSystem::typeForName( name, languages );
    if ( t != FileSystem::Type::Unknown )
    {
        cDebug() << "Found filesystem" << name;
        if ( type )
        {
            *type = t;
        }
        return name;
    }

    // Reached only when the name as written is unknown. Comparing without case lets "BtrFS" be
    // found, and the canonical "btrfs" is returned so that later exact lookups succeed.
    for ( const auto candidate : FileSystem::types() )
    {
        const QString canonical = FileSystem::nameForType( candidate, languages );
        if ( 0 == QString::compare( name, canonical, Qt::CaseInsensitive ) )
        {
            cDebug() << "Filesystem name" << name << "translated to" << canonical;
            if ( type )
            {
                *type = candidate;
            }
            return canonical;
        }
    }

    // The fallback returns the name ext4 but sets the type to Unknown. That is how a caller can
    // tell a failed lookup from a request for ext4, which sets the real type.
    cDebug() << "Filesystem" << name << "not found, using ext4";
    if ( type )
    {
        *type = FileSystem::Type::Unknown;
    }
    return QStringLiteral( "ext4" );
}

}  // namespace PartUtils
