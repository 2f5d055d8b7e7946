/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_RESIZEFS_RESIZEFSJOB_H
#define SELVANE_RESIZEFS_RESIZEFSJOB_H

#include "cppjob.h"
#include "modulesystem/pluginfactory.h"
#include "partition/partitionsize.h"

#include <QPair>
#include <QVariantMap>

class CoreBackend;
class Device;
class Partition;

/** @brief Grows one partition, and its file system, into the free space after it.
 *
 * The partition is named by its mount point or its device node; it grows by
 * at most "size" (a percentage of the free space after it, or an amount),
 * and only when at least "atleast" can be gained:
 * @code
 * fs: /
 * size: 100%
 * atleast: 1GiB
 * required: false
 * @endcode
 * The start never moves and the partition never shrinks. The growth stops
 * at the next partition, at the partition table's last usable sector and,
 * for a logical partition, at the end of its extended partition.
 */
class ResizeFSJob : public Selvane::CppJob
{
    Q_OBJECT
public:
    using PartitionSize = SelvaneUtils::Partition::PartitionSize;
    using DevicePartition = QPair< Device*, Partition* >;

    explicit ResizeFSJob( QObject* parent = nullptr );
    ~ResizeFSJob() override;

    QString prettyName() const override;
    Selvane::JobResult exec() override;
    void setConfigurationMap( const QVariantMap& configurationMap ) override;

    /// @brief Whether a partition is named and a size is given.
    bool isValid() const { return ( !m_fsname.isEmpty() || !m_devicename.isEmpty() ) && m_size.isValid(); }

    PartitionSize size() const { return m_size; }
    PartitionSize minimumSize() const { return m_atleast; }
    QString fsName() const { return m_fsname; }
    QString deviceName() const { return m_devicename; }
    bool isRequired() const { return m_required; }

    /// @brief The configured partition among @p devices; nulls when none matches.
    DevicePartition findPartition( const QList< Device* >& devices ) const;

    /** @brief The new last sector: -1 when nothing can be done, 0 when growing is not worth it.
     *
     * Public for the tests, which check it on kpmcore's in-memory disks.
     */
    qint64 findGrownEnd( DevicePartition devicePartition ) const;

private:
    PartitionSize m_size;
    PartitionSize m_atleast;
    QString m_fsname;
    QString m_devicename;
    bool m_required = false;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( ResizeFSJobFactory )

#endif
