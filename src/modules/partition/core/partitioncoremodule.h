/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_PARTITIONCOREMODULE_H
#define SELVANE_PARTITION_CORE_PARTITIONCOREMODULE_H

#include "core/osproberentry.h"
#include "core/partitionlayout.h"
#include "core/plannotice.h"
#include "selvanepartitionexport.h"

#include "job.h"

#include <kpmcore/core/partitiontable.h>

#include <QList>
#include <QObject>
#include <QPair>
#include <QVariantList>
#include <QVector>

#include <atomic>
#include <memory>
#include <vector>

class BootLoaderModel;
class Device;
class DeviceModel;
class LvmDevice;
class Partition;
class PartitionModel;
class PartitionRole;

/** @brief The partition core: the scanned disks, the queue of changes and its jobs.
 *
 * init() scans the disks (on a worker thread; with SELVANE_TEST_DEVICES set
 * only the listed ones and the volume groups that lie wholly on them) and
 * runs os-prober. Every change after that is previewed at once in the
 * in-memory disks and their models, and queued; nothing touches a disk
 * until the jobs() run:
 * @code
 * core->createPartitionTable( device, PartitionTable::gpt );
 * core->layoutApply( device, first, last, QString() );
 * Selvane::JobList jobs = core->jobs();
 * @endcode
 * Everything but init() is called on the thread that owns the core.
 */
class SELVANEPARTITION_EXPORT PartitionCoreModule : public QObject
{
    Q_OBJECT
public:
    /// @brief One changed disk for the summary; the caller takes over both models.
    struct SummaryInfo
    {
        QString deviceName;
        QString deviceNode;
        PartitionModel* partitionModelBefore;
        PartitionModel* partitionModelAfter;
    };

    explicit PartitionCoreModule( QObject* parent = nullptr );
    ~PartitionCoreModule() override;

    /// @brief Scans the disks and runs os-prober; may run on a worker thread.
    void init();

    /// @brief The default layout: one root partition over the whole range.
    void initLayout();
    /** @brief The layout from the "partitionLayout" configuration list.
     *
     * Each element is a map with "mountPoint" and "size" and optionally
     * "name" (the file-system label), "filesystem", "minSize" and "maxSize".
     * An empty list gives the default layout; entries that cannot be used
     * are left out (see layoutNotices()), and a list without a usable "/"
     * entry makes the layout unusable (see hasUsableLayout()).
     */
    void initLayout( const QVariantList& config );
    /// @brief False when the configured layout has no usable root entry: nothing may be laid out with it.
    bool hasUsableLayout() const { return m_layoutUsable; }
    /// @brief The configured entries that were left out.
    PlanNotices layoutNotices() const { return m_layoutNotices; }

    DeviceModel* deviceModel() const { return m_deviceModel; }
    BootLoaderModel* bootLoaderModel() const { return m_bootLoaderModel; }
    PartitionModel* partitionModelForDevice( const Device* device ) const;
    /// @brief The scanned devices (disks and volume groups), in scan order.
    QList< Device* > devices() const;
    /// @brief The os-prober findings, with the UUIDs of the partitions they name.
    OsproberEntryList osproberEntries() const;

    QList< SummaryInfo > createSummaryInfo() const;
    /// @brief Clearing, the queued changes in order, and the hand-over (see PartitionJobList).
    Selvane::JobList jobs() const;

    bool hasRootMountPoint() const { return m_hasRootMountPoint; }
    bool isDirty() const { return m_isDirty; }
    /// @brief Whether queued jobs change @p device or its partitions carry installer properties.
    bool isDirty( const Device* device ) const;
    Partition* findPartitionByMountPoint( const QString& mountPoint ) const;
    /// @brief The existing EFI system partitions, disks in device-model order.
    QList< Partition* > efiSystemPartitions() const { return m_efiSystemPartitions; }

    QString bootLoaderInstallPath() const { return m_bootLoaderInstallPath; }
    /// @brief Where the boot loader goes: a device node, a mount point, or empty for none.
    void setBootLoaderInstallPath( const QString& path );

    void createPartitionTable( Device* device, PartitionTable::TableType type );
    void createPartition( Device* device,
                          Partition* partition,
                          PartitionTable::Flags flags = PartitionTable::Flag::None );
    /** @brief Queues the removal of @p partition (a planned one is dropped at once).
     *
     * Refused (false) while a queued volume-group job uses the partition, or
     * one of its logical partitions, as a physical volume: that job would be
     * left pointing at a partition that is gone.
     */
    bool deletePartition( Device* device, Partition* partition );
    void formatPartition( Device* device, Partition* partition );
    void resizePartition( Device* device, Partition* partition, qint64 first, qint64 last );
    void setPartitionFlags( Device* device, Partition* partition, PartitionTable::Flags flags );
    void refreshPartition( Device* device, Partition* partition );

    /** @brief The volume group whose queued creation or resizing uses @p partition.
     *
     * For an extended partition its logical partitions count too. Empty when
     * no queued job uses it.
     */
    QString queuedVolumeGroupUsing( const Partition* partition ) const;

    void createVolumeGroup( QString& vgName, QVector< const Partition* > pvList, qint32 peSize );
    void resizeVolumeGroup( LvmDevice* device, QVector< const Partition* >& pvList );
    void removeVolumeGroup( LvmDevice* device );

    /** @brief Queues the configured layout over @p firstSector ... @p lastSector.
     *
     * The partitions become logical ones when the range lies inside an
     * extended partition; with a passphrase they are LUKS containers.
     */
    void layoutApply( Device* device, qint64 firstSector, qint64 lastSector, QString luksPassphrase );

    /** @brief Drops every queued change and scans the disks again.
     *
     * The scan (with os-prober) runs on a worker; this thread meanwhile
     * goes on with its events except user input, between scanningChanged()
     * true and false.
     */
    void revert();
    /// @brief Whether revert() is reading the disks.
    bool isScanning() const { return m_scanning; }
    /** @brief The program is quitting: a scan still running leaves the core as it is.
     *
     * kpmcore's calls cannot be interrupted; their results are dropped
     * instead of being put into the models.
     */
    void abandonScan() { m_abandoned = true; }
    bool isAbandoned() const { return m_abandoned; }
    /// @brief Drops the queued changes that touch @p device and scans it again.
    void revertDevice( Device* device );

    void dumpQueue() const;

    /// @brief What the queued automatic layouts could not do as configured (all disks when null).
    PlanNotices planNotices( const Device* device = nullptr ) const;
    /// @brief Notes @p notice for the changes queued on @p device; dropped with them.
    void addPlanNotice( Device* device, const PlanNotice& notice );

Q_SIGNALS:
    void hasRootMountPointChanged( bool value );
    void isDirtyChanged( bool value );
    void reverted();
    void deviceReverted( Device* device );
    void scanningChanged( bool scanning );

private:
    struct DeviceInfo;
    struct QueuedJob
    {
        QList< Device* > devices;
        Selvane::job_ptr job;
        Device* createdDevice = nullptr;  ///< the in-memory volume group a creation job brought
        QString volumeGroup;  ///< for a volume-group creation or resizing: the group's name
        QVector< const Partition* > physicalVolumes;  ///< and the volumes it is to have
    };

    struct ScanResult;
    void scan();
    /// Reads the disks and runs os-prober; touches none of the core's models (worker-safe).
    ScanResult readDisks();
    /// Puts what readDisks() found into the models; on the core's thread, or before any view exists.
    void installScan( ScanResult result );
    DeviceInfo* infoForDevice( const Device* device ) const;
    /// The scanned disk that holds @p partition (null when none does).
    Device* diskOf( const Partition* partition ) const;
    void enqueue( const QList< Device* >& devices, Selvane::Job* job, Device* createdDevice = nullptr );
    bool touches( const QueuedJob& queued, const Device* device ) const;
    void removeDeviceInfo( Device* device );
    void updateEfiSystemPartitions();
    QList< Device* > disks() const;
    /// Drops the queued jobs that touch @p device (all jobs when null).
    void forgetJobs( Device* device );
    void removeJobsFor( const Partition* partition );
    void refreshAfterModelChange();
    void updateOsproberResizable();

    std::vector< std::unique_ptr< DeviceInfo > > m_deviceInfos;
    QList< QueuedJob > m_queue;
    // Partitions taken out of their tables whose jobs still need them.
    std::vector< std::unique_ptr< Partition > > m_removedPartitions;
    QList< Partition* > m_efiSystemPartitions;
    OsproberEntryList m_osproberEntries;
    DeviceModel* m_deviceModel;
    BootLoaderModel* m_bootLoaderModel;
    PartitionLayout m_partLayout;
    bool m_layoutUsable = true;
    PlanNotices m_layoutNotices;
    QList< QPair< Device*, PlanNotice > > m_planNotices;
    QString m_bootLoaderInstallPath;
    bool m_hasRootMountPoint = false;
    bool m_isDirty = false;
    bool m_scanning = false;
    std::atomic< bool > m_initialized { false };
    std::atomic< bool > m_abandoned { false };
    double m_requiredStorageGiB = -1.0;
};

#endif
