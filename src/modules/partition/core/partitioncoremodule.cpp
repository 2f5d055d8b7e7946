/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitioncoremodule.h"

#include "core/bootloadermodel.h"
#include "core/createpartitionjob.h"
#include "core/deletepartitionjob.h"
#include "core/devicemodel.h"
#include "core/kpmhelpers.h"
#include "core/mountpoint.h"
#include "core/partitioninfo.h"
#include "core/partitioniterator.h"
#include "core/partitionjoblist.h"
#include "core/partitionmodel.h"
#include "core/partutils.h"
#include "jobs/createpartitiontablejob.h"
#include "jobs/createvolumegroupjob.h"
#include "jobs/formatpartitionjob.h"
#include "jobs/removevolumegroupjob.h"
#include "jobs/resizepartitionjob.h"
#include "jobs/resizevolumegroupjob.h"
#include "jobs/setpartflagsjob.h"

#include "branding.h"
#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/logger.h"
#include "utils/system.h"
#include "utils/variant.h"

#include <kpmcore/backend/corebackend.h>
#include <kpmcore/backend/corebackendmanager.h>
#include <kpmcore/core/device.h>
#include <kpmcore/core/lvmdevice.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitionrole.h>

#include <QEventLoop>
#include <QFutureWatcher>
#include <QRegularExpression>
#include <QtConcurrent>

// Plans changes to the disks and queues the jobs that carry them out. A scan collects devices and
// os-prober entries without assigning members, and installScan() then swaps them into the models.
// An edit looks up the device's DeviceInfo, resets its partition model, previews the change on the
// in-memory device where the job has a preview, queues the job, and ends in
// refreshAfterModelChange(), which updates the derived flags. Jobs, models and lists hold raw
// pointers to devices owned by m_deviceInfos, so a device may be freed only after the queue and
// the models have let go of it.
struct PartitionCoreModule::DeviceInfo
{
    // Owned here; the device models, the queue and the lists from devices() hold plain pointers to
    // it. Members are destroyed in reverse order, so the partition model goes before the device it
    // shows.
    std::unique_ptr< Device > device;
    // Can move on to another DeviceInfo: installScan() hands it to the rescanned disk with the
    // same device node, so it is null in the entry it was taken from.
    std::unique_ptr< PartitionModel > partitionModel;
    /// The disk as it is on disk, scanned when the summary first asks.
    mutable std::unique_ptr< Device > immutableDevice;
};

PartitionCoreModule::PartitionCoreModule( QObject* parent )
    : QObject( parent )
    , m_deviceModel( new DeviceModel( this ) )
    , m_bootLoaderModel( new BootLoaderModel( this ) )
{
    // Gives a usable layout from the start, one root partition over the full range, for the case
    // that no configuration is ever loaded.
    initLayout();
    // "requiredStorageGiB" may arrive after the scan (the view step writes
    // it on activation): the os-prober entries' resizable flag follows it.
    if ( auto* queue = Selvane::JobQueue::instance() )
    {
        connect( queue->globalStorage(),
                 &Selvane::GlobalStorage::changed,
                 this,
                 [ this ]()
                 {
                     // Until init() has set this flag the lists may still be being filled by the
                     // scan, so earlier changes are ignored here; the call queued by init()
                     // catches up with them.
                     if ( m_initialized )
                     {
                         updateOsproberResizable();
                     }
                 } );
    }
}

PartitionCoreModule::~PartitionCoreModule()
{
    // Null drops the whole queue. This runs before the members are destroyed, so previews of
    // queued volume groups are undone while their devices still exist.
    forgetJobs( nullptr );
}

void
PartitionCoreModule::init()
{
    cDebug() << "PartitionCoreModule initialising";
    scan();
    // An abandoned scan installed nothing. m_initialized stays false, so the storage handler from
    // the constructor keeps ignoring changes.
    if ( m_abandoned )
    {
        return;
    }
    m_initialized = true;
    // Signals and the boot-loader rows go out on the core's own thread.
    QMetaObject::invokeMethod(
        this,
        [ this ]()
        {
            // The required storage may have changed between the scan reading it and m_initialized
            // being set, when the handler ignored it. Comparing once more here closes that gap.
            updateOsproberResizable();
            refreshAfterModelChange();
        },
        Qt::QueuedConnection );
}

struct PartitionCoreModule::ScanResult
{
    // Plain pointers without an owner: whoever receives the result must either pass it to
    // installScan(), which takes them over, or delete them, as scan() does when quitting.
    QList< Device* > devices;
    OsproberEntryList osproberEntries;
    // Negative means that no requirement is known. updateOsproberResizable() uses the same value,
    // so "still unknown" compares as unchanged.
    double requiredStorageGiB = -1.0;
};

// Does the slow reading and puts what it finds in the result, assigning no member itself. That
// lets revert() run it on a worker while the models go on showing the old devices.
PartitionCoreModule::ScanResult
PartitionCoreModule::readDisks()
{
    ScanResult result;
    result.devices = KPMHelpers::scanDevices();
    cDebug() << "Scanned" << result.devices.count() << "devices";

    bool ok = false;
    const double required = PartUtils::getRequiredStorageGiB( ok );
    result.requiredStorageGiB = ok ? required : -1.0;

    result.osproberEntries = PartUtils::runOsprober( this );
    // The partition models match entries to partitions by file-system UUID.
    for ( auto& entry : result.osproberEntries )
    {
        // An entry whose path matches no scanned partition keeps the UUID it came with.
        if ( Partition* p = KPMHelpers::findPartitionByPath( result.devices, entry.probedPath ) )
        {
            // kpmcore reads UUIDs through udev, which a live system may lack.
            QString uuid = p->fileSystem().uuid();
            if ( uuid.isEmpty() )
            {
                // With these options blkid prints the bare UUID and a line end, which is why the
                // output is trimmed below. A failing exit code leaves the UUID empty.
                const auto blkid = SelvaneUtils::System::runCommand( SelvaneUtils::RunLocation::Host,
                                                                     { QStringLiteral( "blkid" ),
                                                                       QStringLiteral( "-s" ),
                                                                       QStringLiteral( "UUID" ),
                                                                       QStringLiteral( "-o" ),
                                                                       QStringLiteral( "value" ),
                                                                       p->partitionPath() },
                                                                     QString(),
                                                                     QString(),
                                                                     30 );
                uuid = blkid.getExitCode() == 0 ? blkid.getOutput().trimmed() : QString();
                // Stored in the file system too, so that the partition and the os-prober entry
                // carry the same UUID when the model compares them.
                p->fileSystem().setUUID( uuid );
            }
            entry.probedUuid = uuid;
        }
    }
    return result;
}

// Takes ownership of the scanned devices and replaces the old ones. The order matters: device
// model first, then the resize checks that look disks up in it, then the partition models that
// show the outcome, and the old devices are freed last.
void
PartitionCoreModule::installScan( ScanResult result )
{
    // Views keep their models: a rescanned disk goes into the model it had.
    auto old = std::move( m_deviceInfos );
    m_deviceInfos.clear();
    for ( Device* device : qAsConst( result.devices ) )
    {
        auto info = std::make_unique< DeviceInfo >();
        info->device.reset( device );
        for ( auto& o : old )
        {
            // A model already handed on is null in its old entry, so that entry is skipped and no
            // model serves two disks.
            if ( o->partitionModel && o->device && o->device->deviceNode() == device->deviceNode() )
            {
                info->partitionModel = std::move( o->partitionModel );
                break;
            }
        }
        if ( !info->partitionModel )
        {
            info->partitionModel = std::make_unique< PartitionModel >();
            // The first scan may run on another thread, and a QObject belongs to the thread that
            // created it. The model is moved to the core's thread, where its signals and views are
            // handled.
            info->partitionModel->moveToThread( thread() );
        }
        m_deviceInfos.push_back( std::move( info ) );
    }
    m_deviceModel->init( result.devices );

    m_requiredStorageGiB = result.requiredStorageGiB;
    m_osproberEntries = result.osproberEntries;
    // os-prober ran before these disks were in the device model: judge resizing again.
    for ( auto& entry : m_osproberEntries )
    {
        entry.resizable = PartUtils::canBeResized( this, entry.probedPath );
    }
    for ( auto& info : m_deviceInfos )
    {
        info->partitionModel->init( info->device.get(), m_osproberEntries );
    }
    m_bootLoaderModel->init( disks() );
    updateEfiSystemPartitions();
    // Only now, with no model showing them any more.
    old.clear();
}

void
PartitionCoreModule::scan()
{
    ScanResult result = readDisks();
    if ( m_abandoned )
    {
        cDebug() << "Quitting: the disks' scan is dropped.";
        // installScan() has not taken these over, so nothing else would free them.
        qDeleteAll( result.devices );
        return;
    }
    installScan( result );
}

void
PartitionCoreModule::initLayout()
{
    m_partLayout = PartitionLayout();
    m_partLayout.addEntry( QStringLiteral( "/" ), QStringLiteral( "100%" ) );
    m_layoutUsable = true;
    m_layoutNotices.clear();
}

// Builds the new layout and its notices in local variables and stores them at the end. Entries
// that addEntry() refuses are left out but remembered as notices, which layoutApply() later
// attaches to the device.
void
PartitionCoreModule::initLayout( const QVariantList& config )
{
    if ( config.isEmpty() )
    {
        cWarning() << "The partition layout has no usable entry; using one root partition.";
        initLayout();
        return;
    }
    PartitionLayout layout;
    PlanNotices notices;
    bool hasRoot = false;
    int index = 0;
    for ( const auto& item : config )
    {
        const QVariantMap entry = item.toMap();
        const QString mountPoint = SelvaneUtils::getString( entry, QStringLiteral( "mountPoint" ) );
        const QString size = SelvaneUtils::getString( entry, QStringLiteral( "size" ) );
        if ( layout.addEntry( SelvaneUtils::getString( entry, QStringLiteral( "name" ) ),
                              mountPoint,
                              SelvaneUtils::getString( entry, QStringLiteral( "filesystem" ) ),
                              size,
                              SelvaneUtils::getString( entry, QStringLiteral( "minSize" ) ),
                              SelvaneUtils::getString( entry, QStringLiteral( "maxSize" ) ) ) )
        {
            // Counts a root entry only once the layout has accepted it; a "/" entry with an
            // unusable size does not make the layout usable.
            hasRoot = hasRoot || mountPoint == QStringLiteral( "/" );
        }
        else
        {
            cError() << "Partition layout entry" << index << "is not usable and is left out.";
            PlanNotice notice;
            notice.kind = PlanNotice::Kind::Unusable;
            notice.mountPoint = mountPoint;
            notice.configured = size;
            notices.append( notice );
        }
        // Refused entries are counted as well, so the logged number is the zero-based position in
        // the configuration: the third entry is always 2.
        ++index;
    }
    m_partLayout = layout;
    m_layoutNotices = notices;
    // A system without its root partition does not start: better no
    // automatic choice at all than one that installs only the rest.
    m_layoutUsable = hasRoot;
    if ( !hasRoot )
    {
        cError() << "The partitionLayout setting has no usable \"/\" entry; the automatic choices lay out nothing.";
    }
}

QList< Device* >
PartitionCoreModule::devices() const
{
    QList< Device* > list;
    for ( const auto& info : m_deviceInfos )
    {
        list.append( info->device.get() );
    }
    return list;
}

// The devices without the LVM volume groups, for callers that need real disks, such as the boot
// loader model and diskOf().
QList< Device* >
PartitionCoreModule::disks() const
{
    QList< Device* > list;
    for ( const auto& info : m_deviceInfos )
    {
        if ( info->device->type() != Device::Type::LVM_Device )
        {
            list.append( info->device.get() );
        }
    }
    return list;
}

OsproberEntryList
PartitionCoreModule::osproberEntries() const
{
    return m_osproberEntries;
}

// Compares addresses and does not look into the argument, so null or a device the core does not
// hold gives nullptr. The editing methods rely on this as their check that a device is known.
PartitionCoreModule::DeviceInfo*
PartitionCoreModule::infoForDevice( const Device* device ) const
{
    for ( const auto& info : m_deviceInfos )
    {
        if ( info->device.get() == device )
        {
            return info.get();
        }
    }
    return nullptr;
}

PartitionModel*
PartitionCoreModule::partitionModelForDevice( const Device* device ) const
{
    DeviceInfo* info = infoForDevice( device );
    return info ? info->partitionModel.get() : nullptr;
}

// Finds the disk by its node, since a partition carries its device's path: a partition on /dev/sda
// leads to the device whose node is /dev/sda. Volume groups are not searched, so a partition
// inside one gives nullptr.
Device*
PartitionCoreModule::diskOf( const Partition* partition ) const
{
    for ( Device* disk : disks() )
    {
        if ( disk->deviceNode() == partition->devicePath() )
        {
            return disk;
        }
    }
    return nullptr;
}

// A device is dirty if a queued job touches it, directly or through a volume group on it, or if
// PartitionInfo marks one of its partitions as changed, which needs no job.
bool
PartitionCoreModule::isDirty( const Device* device ) const
{
    if ( std::any_of( m_queue.cbegin(),
                      m_queue.cend(),
                      [ this, device ]( const QueuedJob& queued ) { return touches( queued, device ); } ) )
    {
        return true;
    }
    return !KPMHelpers::findPartitions( { const_cast< Device* >( device ) },
                                        []( Partition* p ) { return PartitionInfo::isDirty( p ); } )
                .isEmpty();
}

void
PartitionCoreModule::setBootLoaderInstallPath( const QString& path )
{
    cDebug() << "Boot loader install path set to" << path;
    m_bootLoaderInstallPath = path;
}

Partition*
PartitionCoreModule::findPartitionByMountPoint( const QString& mountPoint ) const
{
    return KPMHelpers::findPartitionByMountPoint( devices(), mountPoint );
}

// Collects the EFI system partitions already on the disks, in the row order of m_deviceModel, so
// that model must hold the current devices before this is called.
void
PartitionCoreModule::updateEfiSystemPartitions()
{
    QList< Device* > ordered;
    for ( int row = 0; row < m_deviceModel->rowCount(); ++row )
    {
        Device* device = m_deviceModel->deviceForIndex( m_deviceModel->index( row ) );
        if ( device && device->type() != Device::Type::LVM_Device )
        {
            ordered.append( device );
        }
    }
    m_efiSystemPartitions = KPMHelpers::findPartitions( ordered,
                                                        []( Partition* p )
                                                        {
                                                            // After a single disk is reverted, other disks may
                                                            // still hold planned partitions. Those are left out,
                                                            // as they do not exist yet.
                                                            return !KPMHelpers::isPartitionFreeSpace( p )
                                                                && !KPMHelpers::isPartitionNew( p )
                                                                && PartUtils::isEfiBootable( p );
                                                        } );
}

// Takes ownership of the job. The devices are those touches() starts from, so a job must name each
// disk whose reset should drop it. createdDevice is set when the job plans a new volume group,
// whose device then has to vanish along with the job.
void
PartitionCoreModule::enqueue( const QList< Device* >& devices, Selvane::Job* job, Device* createdDevice )
{
    m_queue.append( { devices, Selvane::job_ptr( job ), createdDevice } );
}

// True if the job names the device or names something that lies on it. A job queued for a volume
// group with a physical volume on /dev/sda therefore touches /dev/sda as well.
bool
PartitionCoreModule::touches( const QueuedJob& queued, const Device* device ) const
{
    const QList< Device* > all = devices();
    for ( Device* d : queued.devices )
    {
        if ( d == device || PartitionJobList::disksUnder( d, all ).contains( const_cast< Device* >( device ) ) )
        {
            return true;
        }
    }
    return false;
}

void
PartitionCoreModule::removeDeviceInfo( Device* device )
{
    // The device model must drop its row first, because erasing the entry below frees the device.
    m_deviceModel->removeDevice( device );
    m_deviceInfos.erase( std::remove_if( m_deviceInfos.begin(),
                                         m_deviceInfos.end(),
                                         [ device ]( const std::unique_ptr< DeviceInfo >& info )
                                         { return info->device.get() == device; } ),
                         m_deviceInfos.end() );
}

// Drops the notices and queued jobs of one device, or all of them for null. Only volume group
// previews are undone here; for other jobs the caller replaces, rescans or discards the device.
void
PartitionCoreModule::forgetJobs( Device* device )
{
    for ( int i = m_planNotices.count() - 1; i >= 0; --i )
    {
        if ( !device || m_planNotices.at( i ).first == device )
        {
            m_planNotices.removeAt( i );
        }
    }
    // Runs from the newest job to the oldest. Later jobs on a planned volume group are thus
    // handled before the job that created it, whose removal frees the group's device; removing by
    // index also leaves the remaining lower indexes valid.
    for ( int i = m_queue.count() - 1; i >= 0; --i )
    {
        // A copy, since removeAt() destroys the queue's entry while the job and its device are
        // still needed below.
        const QueuedJob queued = m_queue.at( i );
        if ( device && !touches( queued, device ) )
        {
            continue;
        }
        m_queue.removeAt( i );
        if ( auto* vg = qobject_cast< CreateVolumeGroupJob* >( queued.job.data() ) )
        {
            vg->undoPreview();
        }
        // The device being reset is spared even if its own creation is dropped, because the caller
        // goes on using it.
        if ( queued.createdDevice && queued.createdDevice != device )
        {
            removeDeviceInfo( queued.createdDevice );
        }
    }
}

// Drops the queued jobs that act on this one partition. Jobs that are not a PartitionJob, such as
// those for volume groups, fail the cast and stay; deletePartition() checks for them beforehand.
void
PartitionCoreModule::removeJobsFor( const Partition* partition )
{
    for ( int i = m_queue.count() - 1; i >= 0; --i )
    {
        auto* job = qobject_cast< PartitionJob* >( m_queue.at( i ).job.data() );
        if ( job && job->partition() == partition )
        {
            m_queue.removeAt( i );
        }
    }
}

void
PartitionCoreModule::createPartitionTable( Device* device, PartitionTable::TableType type )
{
    DeviceInfo* info = infoForDevice( device );
    if ( !info )
    {
        cWarning() << "Cannot create a partition table on a device the core does not know.";
        return;
    }
    // A new table replaces everything queued for the disk before.
    forgetJobs( device );
    {
        // The helper lives only inside this block, so the model's reset is finished before
        // refreshAfterModelChange() sends signals whose receivers may read the model.
        PartitionModel::ResetHelper helper( info->partitionModel.get() );
        auto* job = new CreatePartitionTableJob( device, type );
        job->updatePreview();
        enqueue( { device }, job );
    }
    refreshAfterModelChange();
}

// Takes a partition that has been built but not yet placed in the table; the job's preview does
// that. Flags go into a second job queued behind the first, because the partition must exist
// before flags can be set on it.
void
PartitionCoreModule::createPartition( Device* device, Partition* partition, PartitionTable::Flags flags )
{
    DeviceInfo* info = infoForDevice( device );
    if ( !info || !partition )
    {
        cError() << "No partition to create on" << ( device ? device->deviceNode() : QString() );
        return;
    }
    {
        PartitionModel::ResetHelper helper( info->partitionModel.get() );
        auto* job = new CreatePartitionJob( device, partition );
        job->updatePreview();
        enqueue( { device }, job );
        if ( flags != PartitionTable::Flags( PartitionTable::Flag::None ) )
        {
            PartitionInfo::setFlags( partition, flags );
            enqueue( { device }, new SetPartFlagsJob( device, partition, flags ) );
        }
    }
    refreshAfterModelChange();
}

// Gives the name of the queued volume group that uses the partition or one of its children, or an
// empty string. Through the children, an extended partition counts as used when one of its logical
// partitions is a physical volume.
QString
PartitionCoreModule::queuedVolumeGroupUsing( const Partition* partition ) const
{
    if ( !partition )
    {
        return QString();
    }
    for ( const auto& queued : m_queue )
    {
        if ( queued.physicalVolumes.contains( partition ) )
        {
            return queued.volumeGroup;
        }
    }
    for ( const Partition* child : partition->children() )
    {
        const QString name = queuedVolumeGroupUsing( child );
        if ( !name.isEmpty() )
        {
            return name;
        }
    }
    return QString();
}

// Returns false, with nothing changed, for an unknown device, a null partition or a physical
// volume of a queued group. A planned partition is freed at once, so the caller must not use the
// pointer after true is returned.
bool
PartitionCoreModule::deletePartition( Device* device, Partition* partition )
{
    DeviceInfo* info = infoForDevice( device );
    if ( !info || !partition )
    {
        return false;
    }
    // A planned partition is freed right here, and the group's job would
    // still point at it; an existing one would be gone when the job runs.
    const QString group = queuedVolumeGroupUsing( partition );
    if ( !group.isEmpty() )
    {
        cWarning() << "Partition" << partition->partitionPath() << "is a physical volume of the queued volume group"
                   << group << "and is not deleted.";
        return false;
    }
    if ( partition->roles().has( PartitionRole::Extended ) )
    {
        // Logical partitions go first; a copy, since each deletion changes the children.
        QList< Partition* > logicals;
        for ( Partition* child : partition->children() )
        {
            if ( !KPMHelpers::isPartitionFreeSpace( child ) )
            {
                logicals.append( child );
            }
        }
        for ( Partition* child : qAsConst( logicals ) )
        {
            // The result can be ignored: the volume group check above already covered the
            // children, so none of them is refused here.
            deletePartition( device, child );
        }
    }
    {
        PartitionModel::ResetHelper helper( info->partitionModel.get() );
        // Whatever was queued for the partition no longer matters.
        removeJobsFor( partition );
        if ( KPMHelpers::isPartitionNew( partition ) )
        {
            // Free-space entries are taken out first and worked out again afterwards. Deleting a
            // planned partition between two gaps then leaves one gap instead of three pieces.
            device->partitionTable()->removeUnallocated();
            partition->parent()->remove( partition );
            device->partitionTable()->updateUnallocated( *device );
            delete partition;
        }
        else
        {
            auto* job = new DeletePartitionJob( device, partition );
            job->updatePreview();
            enqueue( { device }, job );
            // The queued job still points at this partition, which is no longer in the table, so
            // it is kept here until revert() has emptied the queue.
            m_removedPartitions.emplace_back( partition );
        }
    }
    refreshAfterModelChange();
    return true;
}

void
PartitionCoreModule::formatPartition( Device* device, Partition* partition )
{
    DeviceInfo* info = infoForDevice( device );
    if ( !info || !partition )
    {
        return;
    }
    {
        PartitionModel::ResetHelper helper( info->partitionModel.get() );
        // There is no preview for formatting; the queued job alone records it, and the reset makes
        // the views read the partition again.
        enqueue( { device }, new FormatPartitionJob( device, partition ) );
    }
    refreshAfterModelChange();
}

// Sectors are absolute positions on the device. A second resize is queued behind the first rather
// than replacing it, and starts from the geometry that the first one's preview left.
void
PartitionCoreModule::resizePartition( Device* device, Partition* partition, qint64 first, qint64 last )
{
    DeviceInfo* info = infoForDevice( device );
    if ( !info || !partition )
    {
        return;
    }
    {
        PartitionModel::ResetHelper helper( info->partitionModel.get() );
        // Built before the preview, so that it records the present geometry.
        auto* job = new ResizePartitionJob( device, partition, first, last );
        job->updatePreview();
        enqueue( { device }, job );
    }
    refreshAfterModelChange();
}

void
PartitionCoreModule::setPartitionFlags( Device* device, Partition* partition, PartitionTable::Flags flags )
{
    DeviceInfo* info = infoForDevice( device );
    if ( !info || !partition )
    {
        return;
    }
    {
        PartitionModel::ResetHelper helper( info->partitionModel.get() );
        PartitionInfo::setFlags( partition, flags );
        // The last choice replaces the earlier ones; going back to what the
        // partition carries now needs no job at all.
        for ( int i = m_queue.count() - 1; i >= 0; --i )
        {
            auto* job = qobject_cast< SetPartFlagsJob* >( m_queue.at( i ).job.data() );
            if ( job && job->partition() == partition )
            {
                m_queue.removeAt( i );
            }
        }
        // Example: an existing partition has the boot flag. Clearing it queues a job; setting it
        // again removes that job and adds none, as the flags equal the active ones. A planned
        // partition always gets a job.
        if ( KPMHelpers::isPartitionNew( partition ) || flags != partition->activeFlags() )
        {
            enqueue( { device }, new SetPartFlagsJob( device, partition, flags ) );
        }
    }
    refreshAfterModelChange();
}

// For changes made straight to a partition's data without a job. The partition itself is not
// needed, because the whole model is reset.
void
PartitionCoreModule::refreshPartition( Device* device, Partition* )
{
    DeviceInfo* info = infoForDevice( device );
    if ( !info )
    {
        return;
    }
    {
        // Creating and destroying the helper is the entire work of this block: it makes the views
        // read the rows again.
        PartitionModel::ResetHelper helper( info->partitionModel.get() );
    }
    refreshAfterModelChange();
}

// Plans the group as an in-memory device with its own model, so it can be shown and partitioned
// before it exists. An invalid name changes nothing.
void
PartitionCoreModule::createVolumeGroup( QString& vgName, QVector< const Partition* > pvList, qint32 peSize )
{
    // The name reaches lvm as an argument: one that starts with '-' would be an option.
    static const QRegularExpression validName( QStringLiteral( "^[A-Za-z0-9+_.][A-Za-z0-9+_.-]*$" ) );
    // The first character may not be '-', later ones may: "vg-0" passes, while "-vg" and an empty
    // name are refused.
    if ( !validName.match( vgName ).hasMatch() )
    {
        cError() << "Volume group name" << vgName << "is not a valid LVM name.";
        return;
    }

    auto* device = new LvmDevice( vgName );
    // The job names the group and each disk below it once, so resetting any of these disks also
    // drops the group. Two physical volumes on the same disk add that disk once.
    QList< Device* > touched { device };
    for ( const Partition* pv : qAsConst( pvList ) )
    {
        device->physicalVolumes() << pv;
        Device* disk = diskOf( pv );
        if ( disk && !touched.contains( disk ) )
        {
            touched.append( disk );
        }
    }

    auto info = std::make_unique< DeviceInfo >();
    info->device.reset( device );
    info->partitionModel = std::make_unique< PartitionModel >();
    info->partitionModel->init( device, m_osproberEntries );
    m_deviceInfos.push_back( std::move( info ) );
    m_deviceModel->addDevice( device );

    auto* job = new CreateVolumeGroupJob( vgName, pvList, peSize );
    job->updatePreview();
    // Passing the device as the created one makes forgetJobs() remove the planned group when this
    // job is dropped.
    enqueue( touched, job, device );
    // enqueue() appends, so last() is the job just added; nothing may be queued in between.
    // deletePartition() reads these two fields to protect the physical volumes.
    m_queue.last().volumeGroup = vgName;
    m_queue.last().physicalVolumes = pvList;
    refreshAfterModelChange();
}

void
PartitionCoreModule::resizeVolumeGroup( LvmDevice* device, QVector< const Partition* >& pvList )
{
    if ( !infoForDevice( device ) )
    {
        return;
    }
    // Both the disks it has now and the ones it is to have.
    QList< Device* > touched { device };
    // Adds the disks of the future physical volumes. The present ones need no listing, as
    // touches() finds them through the group itself.
    for ( const Partition* pv : qAsConst( pvList ) )
    {
        Device* disk = diskOf( pv );
        if ( disk && !touched.contains( disk ) )
        {
            touched.append( disk );
        }
    }
    enqueue( touched, new ResizeVolumeGroupJob( device, pvList ) );
    m_queue.last().volumeGroup = device->name();
    m_queue.last().physicalVolumes = pvList;
    refreshAfterModelChange();
}

void
PartitionCoreModule::removeVolumeGroup( LvmDevice* device )
{
    if ( !infoForDevice( device ) )
    {
        return;
    }
    // Without a preview the group stays in the models, and the removal shows only as a queued job.
    enqueue( { device }, new RemoveVolumeGroupJob( device ) );
    refreshAfterModelChange();
}

// Fills the sector range with the configured layout and queues a creation job for each resulting
// partition. Nothing is laid out without a partition table or a usable root entry.
void
PartitionCoreModule::layoutApply( Device* device, qint64 firstSector, qint64 lastSector, QString luksPassphrase )
{
    if ( !infoForDevice( device ) || !device->partitionTable() )
    {
        cError() << "No partition table to lay out partitions in.";
        return;
    }
    if ( !m_layoutUsable )
    {
        cError() << "The partition layout has no usable root entry (setting partitionLayout); nothing laid out.";
        return;
    }
    // Sector numbers of an MS-DOS table are 32 bits wide.
    constexpr qint64 msdosSectorLimit = 0xFFFFFFFFLL;
    // The highest sector used is 4294967294. With 512-byte sectors that is just under 2 TiB, so on
    // a 4 TB disk the layout stops about halfway.
    if ( device->partitionTable()->type() == PartitionTable::msdos && lastSector >= msdosSectorLimit )
    {
        cWarning() << "Sectors past" << msdosSectorLimit - 1 << "of" << device->deviceNode()
                   << "cannot be used with an MS-DOS table; the layout ends there.";
        lastSector = msdosSectorLimit - 1;
    }
    PartitionNode* parent = device->partitionTable();
    PartitionRole role( PartitionRole::Primary );
    for ( auto it = PartitionIterator::begin( device ); it != PartitionIterator::end( device ); ++it )
    {
        Partition* p = *it;
        // The whole range must lie inside the extended partition. With one at sectors 1000 to
        // 9000, a range of 2000 to 8000 gives logical partitions, while 500 to 8000 stays primary.
        if ( p->roles().has( PartitionRole::Extended ) && p->firstSector() <= firstSector
             && p->lastSector() >= lastSector )
        {
            parent = p;
            role = PartitionRole( PartitionRole::Logical );
            break;
        }
    }
    for ( const auto& notice : qAsConst( m_layoutNotices ) )
    {
        addPlanNotice( device, notice );
    }
    PlanNotices notices;
    const auto partitions = m_partLayout.execute(
        device, firstSector, lastSector, luksPassphrase, parent, role, &notices );
    for ( const auto& notice : qAsConst( notices ) )
    {
        addPlanNotice( device, notice );
    }
    // Mount points on all devices are gathered before the new partitions are added; the loop below
    // then adds each new one, so the layout is checked against itself as well.
    QStringList used;
    for ( Partition* p : KPMHelpers::findPartitions( devices(), []( Partition* ) { return true; } ) )
    {
        used << PartitionInfo::mountPoint( p );
    }
    for ( Partition* p : partitions )
    {
        // The layout has no mount point twice, but a partition planned
        // beside it (the EFI system partition) may claim one of them.
        const QString mountPoint = PartitionInfo::mountPoint( p );
        if ( MountPoint::isTaken( mountPoint, used ) )
        {
            cError() << "Mount point" << mountPoint << "is already planned for another partition; the layout's"
                     << "partition gets none.";
            PartitionInfo::setMountPoint( p, QString() );
        }
        // Read again, because the mount point may just have been cleared.
        used << PartitionInfo::mountPoint( p );
        createPartition( device, p );
    }
}

PlanNotices
PartitionCoreModule::planNotices( const Device* device ) const
{
    PlanNotices list;
    for ( const auto& n : m_planNotices )
    {
        if ( !device || n.first == device )
        {
            list.append( n.second );
        }
    }
    return list;
}

void
PartitionCoreModule::addPlanNotice( Device* device, const PlanNotice& notice )
{
    const QPair< Device*, PlanNotice > entry( device, notice );
    // Applying the layout again to the same device would repeat its notices, so an equal pair of
    // device and notice is kept once.
    if ( !m_planNotices.contains( entry ) )
    {
        m_planNotices.append( entry );
    }
}

// Drops the queue and reads all disks again. It returns only when the scan is installed or the
// application quits, but events are still handled meanwhile, so other slots can run inside this
// call.
void
PartitionCoreModule::revert()
{
    // The event loop below can deliver another call to this method while the first one is still
    // waiting.
    if ( m_scanning )
    {
        cWarning() << "The disks are being read already; not reverting again meanwhile.";
        return;
    }
    forgetJobs( nullptr );
    // os-prober and the fstab probes can take a minute: they run on a
    // worker while this thread goes on drawing (and answering kpmcore's
    // helper). Input waits, so nothing can change the queue meanwhile;
    // the models change only once the results are back here.
    m_scanning = true;
    Q_EMIT scanningChanged( true );
    QFutureWatcher< ScanResult > watcher;
    QEventLoop loop;
    // Connected before the future is set, so that the end of a very short scan is not missed.
    connect( &watcher, &QFutureWatcherBase::finished, &loop, &QEventLoop::quit );
    watcher.setFuture( QtConcurrent::run( [ this ] { return readDisks(); } ) );
    if ( !watcher.isFinished() )
    {
        loop.exec( QEventLoop::ExcludeUserInputEvents );
    }
    if ( !watcher.isFinished() || m_abandoned )
    {
        // The application is quitting (which ends this loop too): neither
        // wait for the scan nor let it change the models.
        m_abandoned = true;
        return;
    }
    installScan( watcher.result() );
    // Safe to free now: the jobs that pointed at these partitions were dropped before the scan.
    m_removedPartitions.clear();
    // Cleared before the signals, so that a receiver may start another revert.
    m_scanning = false;
    refreshAfterModelChange();
    Q_EMIT scanningChanged( false );
    Q_EMIT reverted();
}

void
PartitionCoreModule::revertDevice( Device* device )
{
    DeviceInfo* info = infoForDevice( device );
    if ( !info )
    {
        return;
    }
    if ( device->type() == Device::Type::LVM_Device )
    {
        // A volume group spans disks: only a full rescan puts it back together.
        revert();
        return;
    }
    // This may erase entries of planned volume groups from m_deviceInfos. The info pointer stays
    // valid, since erasing moves the owning pointers and not the DeviceInfo objects, and this
    // device's own entry is spared.
    forgetJobs( device );
    Device* fresh = CoreBackendManager::self()->backend()->scanDevice( device->deviceNode() );
    if ( !fresh )
    {
        cWarning() << "Could not scan" << device->deviceNode() << "again.";
        return;
    }
    m_deviceModel->swapDevice( device, fresh );
    info->partitionModel->init( fresh, m_osproberEntries );
    // The old device is kept alive until the boot loader model and the list of EFI system
    // partitions have moved to the fresh one as well.
    std::unique_ptr< Device > old = std::move( info->device );
    info->device.reset( fresh );
    // The next summary then scans the disk anew for its "before" side.
    info->immutableDevice.reset();
    m_bootLoaderModel->init( disks() );
    updateEfiSystemPartitions();
    old.reset();
    refreshAfterModelChange();
    // Receivers get the new pointer; the one passed to this method has been freed by now.
    Q_EMIT deviceReverted( fresh );
}

// Pairs each changed disk's state as scanned with its previewed state. Volume groups are skipped,
// but the disks below them are listed, since touches() follows a group down to its disks. The
// models are created without a parent, so the caller has to take care of them.
QList< PartitionCoreModule::SummaryInfo >
PartitionCoreModule::createSummaryInfo() const
{
    QList< SummaryInfo > list;
    for ( const auto& info : m_deviceInfos )
    {
        Device* device = info->device.get();
        if ( device->type() == Device::Type::LVM_Device )
        {
            continue;
        }
        const bool changed = std::any_of(
            m_queue.cbegin(), m_queue.cend(), [ this, device ]( const QueuedJob& q ) { return touches( q, device ); } );
        if ( !changed )
        {
            continue;
        }
        // Scanned once and kept, so repeated summaries compare with the same snapshot. An entry
        // made by installScan() starts without one.
        if ( !info->immutableDevice )
        {
            info->immutableDevice.reset( CoreBackendManager::self()->backend()->scanDevice( device->deviceNode() ) );
        }
        SummaryInfo summary;
        summary.deviceName = device->name();
        summary.deviceNode = device->deviceNode();
        summary.partitionModelBefore = new PartitionModel;
        summary.partitionModelBefore->init( info->immutableDevice.get(), m_osproberEntries );
        summary.partitionModelAfter = new PartitionModel;
        summary.partitionModelAfter->init( device, m_osproberEntries );
        list.append( summary );
    }
    return list;
}

// Hands the queue in order to a PartitionJobList, which produces the final list. The queue itself
// is left as it is, so this can be called more than once.
Selvane::JobList
PartitionCoreModule::jobs() const
{
    const auto* branding = Selvane::Branding::instance();
    PartitionJobList list( devices(),
                           m_bootLoaderInstallPath,
                           branding ? branding->string( Selvane::Branding::ShortProductName ) : QString() );
    for ( const auto& queued : m_queue )
    {
        list.append( queued.devices, queued.job );
    }
    return list.jobs();
}

void
PartitionCoreModule::dumpQueue() const
{
    cDebug() << "# Queue:";
    for ( const auto& queued : m_queue )
    {
        cDebug() << Logger::SubEntry << queued.job->prettyName();
    }
}

// Ends each edit and rescan. The root and dirty flags are worked out from the current state and
// signalled only when they flip, and they are stored before the signal so that a receiver reading
// them sees the new value.
void
PartitionCoreModule::refreshAfterModelChange()
{
    const bool hasRoot = findPartitionByMountPoint( QStringLiteral( "/" ) ) != nullptr;
    if ( hasRoot != m_hasRootMountPoint )
    {
        m_hasRootMountPoint = hasRoot;
        Q_EMIT hasRootMountPointChanged( hasRoot );
    }

    bool dirty = !m_queue.isEmpty();
    // Partitions are searched only when the queue is empty, as one queued job is enough to be
    // dirty.
    if ( !dirty )
    {
        dirty = !KPMHelpers::findPartitions( devices(), []( Partition* p ) { return PartitionInfo::isDirty( p ); } )
                     .isEmpty();
    }
    if ( dirty != m_isDirty )
    {
        m_isDirty = dirty;
        Q_EMIT isDirtyChanged( dirty );
    }
    m_bootLoaderModel->update();
}

void
PartitionCoreModule::updateOsproberResizable()
{
    bool ok = false;
    const double value = PartUtils::getRequiredStorageGiB( ok );
    const double required = ok ? value : -1.0;
    // The storage signal also comes for unrelated keys. Returning here spares the views a model
    // reset when the requirement is the same; an unknown one is -1.0 both times and counts as
    // unchanged.
    if ( required == m_requiredStorageGiB )
    {
        return;
    }
    // Stored even when no other system was found, so the next signal with the same value returns
    // early.
    m_requiredStorageGiB = required;
    if ( m_osproberEntries.isEmpty() )
    {
        return;
    }
    cDebug() << "requiredStorageGiB is now" << required << ", checking the other systems again";
    for ( auto& entry : m_osproberEntries )
    {
        entry.resizable = PartUtils::canBeResized( this, entry.probedPath );
    }
    for ( auto& info : m_deviceInfos )
    {
        // The device is the same as before; the model is set up again only to take in the changed
        // entries.
        info->partitionModel->init( info->device.get(), m_osproberEntries );
    }
}
