/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "setpartflagsjob.h"

#include "core/kpmhelpers.h"
#include "jobs/operationrun.h"

#include "utils/logger.h"
#include "utils/units.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/fs/filesystem.h>
#include <kpmcore/ops/setpartflagsoperation.h>

namespace
{
/* The description and the status message say the same things in other
 * words: which of them fits depends on whether the flags are cleared and on
 * what is known of the partition yet, its path or else its size and file system.
 */
struct FlagWording
{
    QString clearOnPath;  // %1 path
    QString clearOnSized;  // %1 MiB, %2 file system
    // No marker: neither a path nor a file system name is known here.
    QString clearOnNew;
    QString setOnPath;  // %1 path, %2 flags
    QString setOnSized;  // %1 MiB, %2 file system, %3 flags
    QString setOnNew;  // %1 flags
};

// Picks one of the six texts. The flags decide between clearing and setting; then the path is
// preferred, next the size with the file system, and last the text for a new partition.
QString
worded( const Partition& partition, PartitionTable::Flags flagSet, const FlagWording& wording )
{
    const QString flags = PartitionTable::flagNames( flagSet ).join( QStringLiteral( ", " ) );
    const QString path = partition.partitionPath();
    const QString fsName = partition.fileSystem().name();
    const qint64 mib = SelvaneUtils::BytesToMiB( partition.capacity() );
    // A set for which no flag has a name is worded as clearing too, since a setting text would
    // have nothing to show.
    if ( flagSet == PartitionTable::Flags() || flags.isEmpty() )
    {
        if ( !path.isEmpty() )
        {
            return wording.clearOnPath.arg( path );
        }
        if ( !fsName.isEmpty() )
        {
            return wording.clearOnSized.arg( mib ).arg( fsName );
        }
        return wording.clearOnNew;
    }
    if ( !path.isEmpty() )
    {
        return wording.setOnPath.arg( path, flags );
    }
    if ( !fsName.isEmpty() )
    {
        // The first arg() fills %1 with the size, the second fills %2 and %3 together. With
        // 536870912 bytes, "fat32" and the flags "boot, esp", the description reads "Flag 512MiB
        // fat32 partition as boot, esp.", apart from its markup.
        return wording.setOnSized.arg( mib ).arg( fsName, flags );
    }
    return wording.setOnNew.arg( flags );
}
}  // namespace

// Keeps plain pointers, so the device and the partition must live until the job has run.
SetPartFlagsJob::SetPartFlagsJob( Device* device, Partition* partition, PartitionTable::Flags flags )
    : PartitionJob( partition )
    , m_device( device )
    , m_flags( flags )
{
}

// Follows the same order of path, size and new partition as worded(), but does not look at the
// flags: an empty set is named "Set flags" as well.
QString
SetPartFlagsJob::prettyName() const
{
    if ( !m_partition->partitionPath().isEmpty() )
    {
        return tr( "Set flags on partition %1." ).arg( m_partition->partitionPath() );
    }
    const QString fsName = m_partition->fileSystem().name();
    if ( !fsName.isEmpty() )
    {
        return tr( "Set flags on %1MiB %2 partition." )
            .arg( SelvaneUtils::BytesToMiB( m_partition->capacity() ) )
            .arg( fsName );
    }
    return tr( "Set flags on new partition." );
}

QString
SetPartFlagsJob::prettyDescription() const
{
    // The texts are translated here, in the class's own context, and must stand in the order of
    // FlagWording's fields, because the braces fill them by position.
    return worded( *m_partition,
                   m_flags,
                   { tr( "Clear flags on partition <strong>%1</strong>." ),
                     tr( "Clear flags on %1MiB <strong>%2</strong> partition." ),
                     tr( "Clear flags on new partition." ),
                     tr( "Flag partition <strong>%1</strong> as <strong>%2</strong>." ),
                     tr( "Flag %1MiB <strong>%2</strong> partition as <strong>%3</strong>." ),
                     tr( "Flag new partition as <strong>%1</strong>." ) } );
}

QString
SetPartFlagsJob::prettyStatusMessage() const
{
    // These texts put the flags before the partition. Their numbers keep the meaning set by
    // FlagWording, so worded() can pass its values in the same order as for the description.
    return worded( *m_partition,
                   m_flags,
                   { tr( "Clearing flags on partition <strong>%1</strong>." ),
                     tr( "Clearing flags on %1MiB <strong>%2</strong> partition." ),
                     tr( "Clearing flags on new partition." ),
                     tr( "Setting flags <strong>%2</strong> on partition <strong>%1</strong>." ),
                     tr( "Setting flags <strong>%3</strong> on %1MiB <strong>%2</strong> partition." ),
                     tr( "Setting flags <strong>%1</strong> on new partition." ) } );
}

// Asks the allow-list first, then hands a kpmcore operation to the common runner, which also gets
// the text to use on failure.
Selvane::JobResult
SetPartFlagsJob::exec()
{
    if ( !KPMHelpers::isDeviceAllowed( m_device->deviceNode() ) )
    {
        return PartitionJobs::refuseDevice( m_device->deviceNode() );
    }
    cDebug() << "Setting flags on" << m_device->deviceNode() << "partition" << m_partition->deviceNode() << "to"
             << PartitionTable::flagNames( m_flags );
    SetPartFlagsOperation op( *m_device, *m_partition, m_flags );
    // Connected before the run, or the first progress would be lost. The operation is a local
    // object, so the connection ends with it.
    connect( &op, &Operation::progress, this, &PartitionJob::reportOperationProgress );
    return PartitionJobs::runOperation(
        op, tr( "The installer failed to set flags on partition %1." ).arg( m_partition->partitionPath() ) );
}
