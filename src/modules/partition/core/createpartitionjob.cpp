/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "createpartitionjob.h"

#include "core/kpmhelpers.h"
#include "core/partitioninfo.h"
#include "jobs/operationrun.h"

#include "utils/units.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/fs/filesystem.h>
#include <kpmcore/fs/luks.h>
#include <kpmcore/ops/newoperation.h>

namespace
{
// A LUKS container is named after what it holds.
QString
fileSystemName( const Partition* p )
{
    // The reference avoids a copy and keeps the dynamic type, which the cast to FS::luks below
    // depends on.
    const FileSystem& fs = p->fileSystem();
    if ( KPMHelpers::isLuksType( fs.type() ) )
    {
        // A LUKS type whose object is not an FS::luks, or has no inner file system yet, falls
        // through to the container's own name.
        if ( const auto* luks = dynamic_cast< const FS::luks* >( &fs ); luks && luks->innerFS() )
        {
            return luks->innerFS()->name();
        }
    }
    return fs.name();
}

// The encrypted container's kind (LUKS, luks2), empty for a plain partition.
QString
containerName( const Partition* p )
{
    const FileSystem::Type type = p->fileSystem().type();
    return KPMHelpers::isLuksType( type ) ? KPMHelpers::prettyNameForFileSystemType( type ) : QString();
}

// kpmcore would otherwise report success for a partition left without its file system.
bool
canCreate( const FileSystem& fs )
{
    // These two types need no tool to make a file system, so they pass before kpmcore's support is
    // asked for.
    if ( fs.type() == FileSystem::Type::Unformatted || fs.type() == FileSystem::Type::Extended )
    {
        return true;
    }
    if ( fs.supportCreate() == FileSystem::cmdSupportNone )
    {
        return false;
    }
    if ( const auto* luks = dynamic_cast< const FS::luks* >( &fs ); luks && luks->innerFS() )
    {
        // Both layers must be creatable: a LUKS container that can be made still fails here if the
        // file system inside it cannot.
        return canCreate( *luks->innerFS() );
    }
    return true;
}
}  // namespace

// The job keeps plain pointers, so the device and the partition must stay alive until exec() has
// run.
CreatePartitionJob::CreatePartitionJob( Device* device, Partition* partition )
    : PartitionJob( partition )
    , m_device( device )
{
}

QString
CreatePartitionJob::prettyName() const
{
    if ( const QString container = containerName( m_partition ); !container.isEmpty() )
    {
        // The size is filled in first, then one arg() call fills the remaining markers together,
        // so a "%" in a device or file system name is not taken for a marker.
        return tr( "Create new %1MiB partition on %2 with a %3 container holding file system %4." )
            .arg( SelvaneUtils::BytesToMiB( m_partition->capacity() ) )
            .arg( m_device->deviceNode(), container, fileSystemName( m_partition ) );
    }
    return tr( "Create new %1MiB partition on %2 with file system %3." )
        .arg( SelvaneUtils::BytesToMiB( m_partition->capacity() ) )
        .arg( m_device->deviceNode(), fileSystemName( m_partition ) );
}

QString
CreatePartitionJob::prettyDescription() const
{
    if ( const QString container = containerName( m_partition ); !container.isEmpty() )
    {
        // Markers are filled by number, not by their place in the text: the device name goes to %2
        // and the node to %3, although %3 comes first in the sentence.
        return tr( "Create new <strong>%1MiB</strong> partition on <strong>%3</strong> (%2) with a "
                   "<strong>%4</strong> container holding file system <strong>%5</strong>." )
            .arg( SelvaneUtils::BytesToMiB( m_partition->capacity() ) )
            .arg( m_device->name(), m_device->deviceNode(), container, fileSystemName( m_partition ) );
    }
    return tr( "Create new <strong>%1MiB</strong> partition on <strong>%3</strong> (%2) with file system "
               "<strong>%4</strong>." )
        .arg( SelvaneUtils::BytesToMiB( m_partition->capacity() ) )
        .arg( m_device->name(), m_device->deviceNode(), fileSystemName( m_partition ) );
}

QString
CreatePartitionJob::prettyStatusMessage() const
{
    if ( const QString container = containerName( m_partition ); !container.isEmpty() )
    {
        return tr( "Creating new %1 partition holding %2 on %3." )
            .arg( container, fileSystemName( m_partition ), m_device->deviceNode() );
    }
    return tr( "Creating new %1 partition on %2." ).arg( fileSystemName( m_partition ), m_device->deviceNode() );
}

// Each check returns before the operation exists, so a refused device, a bad sector range or a
// file system without a tool leaves the disk untouched. Only the last step writes.
Selvane::JobResult
CreatePartitionJob::exec()
{
    if ( !KPMHelpers::isDeviceAllowed( m_device->deviceNode() ) )
    {
        return PartitionJobs::refuseDevice( m_device->deviceNode() );
    }
    const QString failure = tr( "The installer failed to create partition on disk '%1'." ).arg( m_device->name() );
    // Filled in by the range check when it fails, and shown as the details under the general
    // failure text.
    QString why;
    if ( !PartitionJobs::isInsideUsableSectors(
             m_partition, m_partition->firstSector(), m_partition->lastSector(), &why ) )
    {
        return Selvane::JobResult::error( failure, why );
    }
    if ( !canCreate( m_partition->fileSystem() ) )
    {
        return Selvane::JobResult::error(
            failure,
            tr( "The file system %1 cannot be created on this system (kpmcore has no tool for it)." )
                .arg( fileSystemName( m_partition ) ) );
    }
    NewOperation op( *m_device, m_partition );
    // The operation lives on the stack, so the connection ends by itself when exec() returns.
    connect( &op, &Operation::progress, this, &PartitionJob::reportOperationProgress );
    return PartitionJobs::runOperation( op, failure );
}

void
CreatePartitionJob::updatePreview()
{
    // Free space is held as entries in the table. They go first, since the new partition would
    // otherwise overlap the entry it is carved from; the last step works out the gaps again. With
    // free sectors 2048 to 999999 and a partition on 2048 to 499999, the gap left is 500000 to
    // 999999.
    m_device->partitionTable()->removeUnallocated();
    // The parent is the partition table for a primary partition and the extended partition for a
    // logical one, so it must be set before this call.
    m_partition->parent()->insert( m_partition );
    m_device->partitionTable()->updateUnallocated( *m_device );
}
