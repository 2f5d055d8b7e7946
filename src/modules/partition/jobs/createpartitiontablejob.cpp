/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "createpartitiontablejob.h"

#include "core/kpmhelpers.h"
#include "core/partitioniterator.h"
#include "jobs/operationrun.h"

#include "utils/logger.h"
#include "utils/system.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/ops/createpartitiontableoperation.h>

// Puts a new, empty partition table on a device, first in memory and then on disk. updatePreview()
// swaps the device's in-memory table for one from createTable(), and exec() later writes whatever
// table is attached to the device at that time. On a device that already carries a table,
// updatePreview() must therefore run before exec(). The device is borrowed and has to outlive the
// job.
CreatePartitionTableJob::CreatePartitionTableJob( Device* device, PartitionTable::TableType type )
    : m_device( device )
    , m_type( type )
{
}

QString
CreatePartitionTableJob::prettyName() const
{
    return tr( "Create new %1 partition table on %2." )
        .arg( PartitionTable::tableTypeToName( m_type ) )
        .arg( m_device->deviceNode() );
}

QString
CreatePartitionTableJob::prettyDescription() const
{
    // This text carries HTML markup, unlike the other two, so it needs a rich-text view.
    return tr( "Create new <strong>%1</strong> partition table on <strong>%2</strong> (%3)." )
        .arg( PartitionTable::tableTypeToName( m_type ).toUpper() )
        .arg( m_device->deviceNode() )
        .arg( m_device->name() );
}

QString
CreatePartitionTableJob::prettyStatusMessage() const
{
    return tr( "Creating new %1 partition table on %2." )
        .arg( PartitionTable::tableTypeToName( m_type ).toUpper() )
        .arg( m_device->deviceNode() );
}

Selvane::JobResult
CreatePartitionTableJob::exec()
{
    // Checked before anything else, so a refused device keeps both its in-memory table and its
    // signatures.
    if ( !KPMHelpers::isDeviceAllowed( m_device->deviceNode() ) )
    {
        return PartitionJobs::refuseDevice( m_device->deviceNode() );
    }

    PartitionTable* table = m_device->partitionTable();
    if ( !table )
    {
        // updatePreview() was never called; the table it would have made is the one to write.
        updatePreview();
        // Read again because the local pointer is still null; updatePreview() attached the new
        // table to the device only.
        table = m_device->partitionTable();
    }

    cDebug() << "Creating new partition table of type" << table->typeName() << ", uncommitted yet:";
    // The two commands below serve the log alone, so they are run only at debug level and their
    // exit codes do not affect the job.
    if ( Logger::logLevelEnabled( Logger::LOGDEBUG ) )
    {
        for ( auto it = PartitionIterator::begin( table ); it != PartitionIterator::end( table ); ++it )
        {
            cDebug() << Logger::SubEntry << ( *it )->deviceNode();
        }
        using SelvaneUtils::System;
        const auto lsblk = System::runCommand(
            System::RunLocation::Host, { QStringLiteral( "lsblk" ) }, QString(), QString(), 30 );
        cDebug() << "lsblk:\n" << lsblk.getOutput();
        const auto mount = System::runCommand(
            System::RunLocation::Host, { QStringLiteral( "mount" ) }, QString(), QString(), 30 );
        cDebug() << "mount:\n" << mount.getOutput();
    }

    const QString failure = tr( "The installer failed to create a partition table on %1." ).arg( m_device->name() );
    // kpmcore writes only the signatures of the new table: a GPT header left
    // in sector 1 under a new MS-DOS table (or the backup GPT at the end)
    // makes other tools see two tables. The old ones go first.
    using SelvaneUtils::System;
    // Must stay ahead of the kpmcore operation, as it would erase the new table's signatures too.
    // The "--" ends the options, so the device node is always taken as an operand.
    const auto wipe = System::runCommand(
        System::RunLocation::Host,
        { QStringLiteral( "wipefs" ), QStringLiteral( "--all" ), QStringLiteral( "--" ), m_device->deviceNode() },
        QString(),
        QString(),
        30 );
    // Stops before kpmcore writes, so a new table is never laid over signatures that could not be
    // removed.
    if ( wipe.getExitCode() != 0 )
    {
        return Selvane::JobResult::error(
            failure,
            tr( "The old partition table signatures could not be cleared (wipefs: %1)." ).arg( wipe.getOutput() ) );
    }
    cDebug() << "Cleared old signatures of" << m_device->deviceNode() << wipe.getOutput();

    CreatePartitionTableOperation op( *m_device, table );
    return PartitionJobs::runOperation( op, failure );
}

void
CreatePartitionTableJob::updatePreview()
{
    // Deleting null is harmless, so a device without a table works too. Partitions of the old
    // table are destroyed with it: pointers to them must not be used after this call. Until the
    // next line has run, the device still points at the deleted table, so createTable() must not
    // read it.
    delete m_device->partitionTable();
    m_device->setPartitionTable( createTable() );
    // Enters the free space of the empty table as unallocated, so that the preview has something
    // to show and to partition.
    m_device->partitionTable()->updateUnallocated( *m_device );
}

PartitionTable*
CreatePartitionTableJob::createTable()
{
    cDebug() << "CreatePartitionTableJob::createTable trying to make table for device" << m_device->deviceNode();
    // The caller takes ownership. The first and last usable sectors depend on the type as well as
    // the device, since GPT, for one, keeps a backup copy at the end of the disk.
    return new PartitionTable( m_type,
                               PartitionTable::defaultFirstUsable( *m_device, m_type ),
                               PartitionTable::defaultLastUsable( *m_device, m_type ) );
}
