/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "resizefsjob.h"

#include "core/kpmhelpers.h"
#include "core/partitioniterator.h"

#include "utils/logger.h"
#include "utils/variant.h"

#include <kpmcore/backend/corebackend.h>
#include <kpmcore/backend/corebackendmanager.h>
#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitiontable.h>
#include <kpmcore/fs/filesystem.h>
#include <kpmcore/ops/resizeoperation.h>
#include <kpmcore/util/report.h>

#include <memory>

// Makes the job available to the module system, which creates it through this factory.
SELVANE_PLUGIN_FACTORY_DEFINITION( ResizeFSJobFactory, registerPlugin< ResizeFSJob >(); )

ResizeFSJob::ResizeFSJob( QObject* parent )
    : Selvane::CppJob( parent )
{
}

ResizeFSJob::~ResizeFSJob() = default;

QString
ResizeFSJob::prettyName() const
{
    return tr( "Resize Filesystem Job" );
}

void
ResizeFSJob::setConfigurationMap( const QVariantMap& configurationMap )
{
    // Either key is enough to name the partition. When both are set, findPartition() accepts a
    // match on either one, and the messages of exec() mention fs.
    m_fsname = SelvaneUtils::getString( configurationMap, QStringLiteral( "fs" ) );
    m_devicename = SelvaneUtils::getString( configurationMap, QStringLiteral( "dev" ) );
    if ( m_fsname.isEmpty() && m_devicename.isEmpty() )
    {
        cWarning() << moduleInstanceKey() << "No fs or dev configured for resize.";
        // Leaves the sizes and the required flag as they were, since without a partition to look
        // for they have no use.
        return;
    }
    const QString sizeText = SelvaneUtils::getString( configurationMap, QStringLiteral( "size" ) );
    const QString atleastText = SelvaneUtils::getString( configurationMap, QStringLiteral( "atleast" ) );
    m_size = PartitionSize( sizeText );
    m_atleast = PartitionSize( atleastText );
    m_required = SelvaneUtils::getBool( configurationMap, QStringLiteral( "required" ), false );

    // Said now, while the module loads: the job itself runs late, after the disk has been changed.
    const QString source = SelvaneUtils::ConfigurationSource::current();
    // An unusable size is an error, as growth cannot be computed without it. An unusable atleast
    // only gets a warning, because findGrownEnd() then skips that check.
    if ( !m_size.isValid() )
    {
        cError() << "Configuration" << source
                 << "key size is not a partition size (such as 100% or 4GiB):" << Logger::excerpt( sizeText )
                 << "- the resize job will fail with \"Invalid configuration\".";
    }
    if ( !atleastText.isEmpty() && !m_atleast.isValid() )
    {
        cWarning() << "Configuration" << source
                   << "key atleast is not a partition size (such as 10% or 1GiB):" << Logger::excerpt( atleastText )
                   << "- no minimum growth is required.";
    }
}

// Returns the first partition, in scan order, whose mount point equals fs or whose node equals
// dev, along with its device. Both pointers are borrowed from the list passed in and are valid
// only as long as its devices. Without a match both are null.
ResizeFSJob::DevicePartition
ResizeFSJob::findPartition( const QList< Device* >& devices ) const
{
    cDebug() << "ResizeFSJob found" << devices.count() << "devices.";
    for ( Device* device : devices )
    {
        if ( !device )
        {
            continue;
        }
        cDebug() << "ResizeFSJob found" << device->deviceNode();
        for ( auto it = PartitionIterator::begin( device ); it != PartitionIterator::end( device ); ++it )
        {
            Partition* p = *it;
            cDebug() << Logger::SubEntry << p->mountPoint() << "on" << p->deviceNode();
            // The isEmpty() tests matter: an unset fs would otherwise equal the empty mount point
            // of the first partition that is not mounted.
            if ( ( !m_fsname.isEmpty() && p->mountPoint() == m_fsname )
                 || ( !m_devicename.isEmpty() && p->deviceNode() == m_devicename ) )
            {
                cDebug() << Logger::SubEntry << "matched configuration dev=" << m_devicename << "fs=" << m_fsname;
                return qMakePair( device, p );
            }
        }
    }
    cDebug() << "No match for configuration dev=" << m_devicename << "fs=" << m_fsname;
    return qMakePair( nullptr, nullptr );
}

// Computes the last sector the partition may grow to. It starts from the end of the usable space,
// pulls that back to the nearest obstacle behind the partition and then applies atleast and size.
// Returns -1 if growth is impossible or the input unusable, and 0 if there is no room or less than
// atleast asks for. 0 is free to serve as a marker because a partition's end lies beyond sector 0.
qint64
ResizeFSJob::findGrownEnd( DevicePartition devicePartition ) const
{
    Device* device = devicePartition.first;
    Partition* partition = devicePartition.second;
    if ( !device || !partition || !ResizeOperation::canGrow( partition ) || !m_size.isValid() )
    {
        return -1;
    }

    // Past the table's last usable sector lies the GPT backup header.
    const PartitionTable* table = device->partitionTable();
    // Sectors count from 0, so without a table the last one is the total minus 1.
    qint64 lastAvailable = table ? table->lastUsable() : device->totalLogical() - 1;
    const qint64 lastCurrent = partition->lastSector();
    cDebug() << "Containing device size" << device->totalLogical();
    cDebug() << "Growing partition" << partition->firstSector() << '-' << lastCurrent;

    // A logical partition cannot leave its extended partition.
    if ( partition->roles().has( PartitionRole::Logical ) )
    {
        const auto* extended = dynamic_cast< const Partition* >( partition->parent() );
        if ( extended && extended->lastSector() < lastAvailable )
        {
            lastAvailable = extended->lastSector();
            cDebug() << Logger::SubEntry << "inside extended partition ending at" << lastAvailable;
        }
    }

    // Looks at all partitions and does not rely on their order. Each one that starts behind this
    // partition can only lower the limit, so the nearest one decides: with starts at 5000 and 3000
    // the limit ends at 2999, whichever comes first.
    for ( auto it = PartitionIterator::begin( device ); it != PartitionIterator::end( device ); ++it )
    {
        qint64 first = ( *it )->firstSector();
        qint64 last = ( *it )->lastSector();
        if ( first > last )
        {
            cWarning() << "Corrupt partition has end" << last << " < start" << first;
            // Swapped so that the comparison below uses the lower sector as the start.
            std::swap( first, last );
        }
        // Free space is listed as a partition too. Counting it as an obstacle would block growth
        // into the very gap that is wanted.
        if ( ( *it )->roles().has( PartitionRole::Unallocated ) )
        {
            cDebug() << Logger::SubEntry << "ignoring unallocated" << first << '-' << last;
            continue;
        }
        cDebug() << Logger::SubEntry << "comparing" << first << '-' << last;
        // The partition itself and those before it do not start behind lastCurrent, so they are
        // passed over.
        if ( lastCurrent < first && first < lastAvailable )
        {
            lastAvailable = first - 1;
            cDebug() << Logger::SubEntry << "shrunk last available to" << first;
        }
    }

    if ( lastAvailable <= lastCurrent )
    {
        cDebug() << "Partition cannot grow larger.";
        return 0;
    }

    const qint64 expand = lastAvailable - lastCurrent;
    if ( m_atleast.isValid() )
    {
        // atleast is resolved against the whole device, while size below is resolved against the
        // free gap. The same percentage therefore means different amounts in the two keys.
        const qint64 needed = m_atleast.toSectors( device->totalLogical(), device->logicalSize() );
        if ( expand < needed )
        {
            cDebug() << Logger::SubEntry << "need to expand by" << needed << "but only" << expand << "is available.";
            return 0;
        }
    }

    // Example: the partition ends at 999 and the limit is 2999, so expand is 2000. If size comes
    // to 500 sectors, the limit drops by 1500 to 1499, which is 500 sectors of growth. A size
    // above the gap changes nothing, so the result never passes the limit.
    const qint64 wanted = m_size.toSectors( expand, device->logicalSize() );
    if ( wanted < expand )
    {
        cDebug() << Logger::SubEntry << "only growing by" << wanted << "instead of full" << expand;
        lastAvailable -= expand - wanted;
    }
    return lastAvailable;
}

Selvane::JobResult
ResizeFSJob::exec()
{
    if ( !isValid() )
    {
        return Selvane::JobResult::error(
            tr( "Invalid configuration" ),
            tr( "The file-system resize job has an invalid configuration and will not run." ) );
    }

    // Another part of the process may have loaded the backend already; it is then reused and not
    // loaded again.
    CoreBackend* backend = CoreBackendManager::self()->backend();
    if ( backend )
    {
        cDebug() << "KPMCore backend @" << static_cast< void* >( backend ) << backend->id() << backend->version();
    }
    else
    {
        cDebug() << "No KPMCore backend loaded yet";
        // Loads KPMCORE_BACKEND's back-end, else kpmcore's default, and sets up the file-system support.
        if ( !KPMHelpers::initKPMcore() )
        {
            cWarning() << "Could not load KPMCore backend.";
            return Selvane::JobResult::error( tr( "KPMCore not Available" ),
                                              tr( "Selvane cannot start KPMCore for the file-system resize job." ) );
        }
        // Fetched again, as the pointer read before the start was null. A start that reports
        // success but leaves no backend is treated as a failure too.
        backend = CoreBackendManager::self()->backend();
        if ( !backend )
        {
            cWarning() << "Could not load KPMCore backend (2).";
            return Selvane::JobResult::error( tr( "KPMCore not Available" ),
                                              tr( "Selvane cannot start KPMCore for the file-system resize job." ) );
        }
    }
    backend->initFSSupport();

    // The scan keeps to SELVANE_TEST_DEVICES when that is set.
    const QList< Device* > scanned = KPMHelpers::scanDevices();
    // Takes ownership of the scanned devices, so that every return below frees them. The plain
    // pointers in scanned and found refer to the same objects and must not be deleted or used
    // beyond this function.
    std::vector< std::unique_ptr< Device > > owned;
    for ( Device* d : scanned )
    {
        owned.emplace_back( d );
    }

    const DevicePartition found = findPartition( scanned );
    if ( !found.first || !found.second )
    {
        return Selvane::JobResult::error(
            tr( "Resize Failed" ),
            !m_fsname.isEmpty()
                ? tr( "The filesystem %1 could not be found in this system, and cannot be resized." ).arg( m_fsname )
                : tr( "The device %1 could not be found in this system, and cannot be resized." ).arg( m_devicename ) );
    }
    Device* device = found.first;
    Partition* partition = found.second;
    // Checked again for the device about to be changed, before any operation on it is set up.
    if ( !KPMHelpers::isDeviceAllowed( device->deviceNode() ) )
    {
        cWarning() << "Refusing to change" << device->deviceNode() << "which is not in SELVANE_TEST_DEVICES";
        return Selvane::JobResult::error( tr( "Resize Failed" ),
                                          tr( "The installer may not change device %1." ).arg( device->deviceNode() ) );
    }

    partition->fileSystem().init();
    // Shared by the two exits that follow: canGrow() says no, or findGrownEnd() returns a negative
    // value.
    const QString cannot = !m_fsname.isEmpty() ? tr( "The filesystem %1 cannot be resized." ).arg( m_fsname )
                                               : tr( "The device %1 cannot be resized." ).arg( m_devicename );
    if ( !ResizeOperation::canGrow( partition ) )
    {
        cDebug() << "canGrow() returned false.";
        return Selvane::JobResult::error( tr( "Resize Failed" ), cannot );
    }

    const qint64 newEnd = findGrownEnd( found );
    cDebug() << "Resize from" << partition->firstSector() << '-' << partition->lastSector() << '('
             << partition->length() << ')' << "to -" << newEnd;
    if ( newEnd < 0 )
    {
        return Selvane::JobResult::error( tr( "Resize Failed" ), cannot );
    }
    // No useful growth is normally a success, so that an installation on a full disk can go on;
    // required turns it into an error.
    if ( newEnd == 0 )
    {
        cWarning() << "Resize operation on" << m_fsname << m_devicename << "skipped as not-useful.";
        if ( m_required )
        {
            return Selvane::JobResult::error(
                tr( "Resize Failed" ),
                !m_fsname.isEmpty() ? tr( "The filesystem %1 must be resized, but cannot." ).arg( m_fsname )
                                    : tr( "The device %1 must be resized, but cannot" ).arg( m_devicename ) );
        }
        return Selvane::JobResult::ok();
    }
    // Reached when the configured size comes to no sectors at all: the computed end is then the
    // present one, and there is nothing to do.
    if ( newEnd <= partition->lastSector() )
    {
        return Selvane::JobResult::ok();
    }

    // The first sector stays the same, so the partition only gets longer at its end and its data
    // need not be moved.
    ResizeOperation op( *device, *partition, partition->firstSector(), newEnd );
    Report report( nullptr, QString() );
    // The operation is executed directly here and not through an operation runner, so its status
    // has to be set by hand.
    op.setStatus( Operation::StatusRunning );
    if ( op.execute( report ) )
    {
        cDebug() << "Resize operation OK.";
        return Selvane::JobResult::ok();
    }
    cDebug() << "Resize failed." << report.output();
    // The report collected during execute() is passed on as the details, so the user sees which
    // step failed.
    return Selvane::JobResult::error( tr( "Resize Failed" ), report.toText() );
}
