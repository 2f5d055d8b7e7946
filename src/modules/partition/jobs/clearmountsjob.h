/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_JOBS_CLEARMOUNTSJOB_H
#define SELVANE_PARTITION_JOBS_CLEARMOUNTSJOB_H

#include "job.h"
#include "selvanepartitionexport.h"

#include <QString>
#include <QStringList>

class Device;

/** @brief Makes the running system let go of one disk before it is partitioned.
 *
 * Unmounts the disk's file systems, turns off its swap, deactivates the
 * volume groups on it and closes its LUKS mappings. Only what lives on this
 * disk is touched: its partitions and the device-mapper devices stacked on
 * them (found through sysfs, by exact kernel name). Swap is only turned off,
 * never rewritten, so another system's hibernation image survives.
 *
 * Mount points go deepest first; every command runs in a process of its
 * own. The details list what was done, one line each; the job fails when
 * something of the disk is still mounted, swapped on or held afterwards.
 */
class SELVANEPARTITION_EXPORT ClearMountsJob : public Selvane::Job
{
    Q_OBJECT
public:
    explicit ClearMountsJob( Device* device );

    QString prettyName() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

    /// @brief The kernel's block devices that clearing @p node's mounts would act on.
    struct DiskTree
    {
        QString disk;  ///< the disk's kernel name (sda, loop1); empty when refused
        QStringList partitions;  ///< its partitions' kernel names, in partition-number order
        QStringList holders;  ///< what is stacked on them (device-mapper), outermost last
        bool isValid() const { return !disk.isEmpty(); }
    };

    /** @brief Resolves @p node to its disk, partitions and holders.
     *
     * Refuses (an invalid tree, with the reason logged) a node whose kernel
     * name is empty or has no entry under /sys/class/block, such as "", "/"
     * or "/dev/": an empty name would stand for every partition of the
     * machine. exec() runs no command for such a node. @p sysBlock is where
     * the kernel lists its block devices (a test gives a tree of its own).
     */
    static DiskTree resolveDisk( const QString& node, const QString& sysBlock = QStringLiteral( "/sys/class/block" ) );

    /// @brief How long each command may take (30 s; less in tests). 0 or less restores the default.
    static void setCommandTimeout( int milliseconds );

private:
    QString tryUmount( const QString& path );
    QString tryClearSwap( const QString& path );
    QString tryCryptoClose( const QString& mapperPath );
    /// @brief The /dev/mapper paths of the LUKS mappings stacked on this disk, innermost first.
    QStringList getCryptoDevices() const;

    Device* m_device;
};

#endif
