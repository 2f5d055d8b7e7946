/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_BOOTLOADERMODEL_H
#define SELVANE_PARTITION_CORE_BOOTLOADERMODEL_H

#include "selvanepartitionexport.h"

#include <QList>
#include <QMutex>
#include <QStandardItemModel>

class Device;

/** @brief The places where the boot loader can go.
 *
 * One row per disk (its master boot record), then the partition that holds
 * /boot (or, without one, /), then a row for no boot loader at all. The rows
 * are rebuilt from scratch on every init() and update(), from the devices and
 * the mount points assigned at that moment.
 */
class SELVANEPARTITION_EXPORT BootLoaderModel : public QStandardItemModel
{
    Q_OBJECT
public:
    enum Role
    {
        /// The install path: a device node, a mount point, or empty for none.
        BootLoaderPathRole = Qt::UserRole + 1,
        /// Whether the row names a partition.
        IsPartitionRole
    };

    explicit BootLoaderModel( QObject* parent = nullptr );
    ~BootLoaderModel() override;

    /// @brief Rebuilds the rows for @p devices (not owned; kept in the order given).
    void init( const QList< Device* >& devices );

    /// @brief Rebuilds the rows after partitions or mount points changed.
    void update();

    QVariant data( const QModelIndex& index, int role = Qt::DisplayRole ) const override;

private:
    void updateInternal();
    void createMbrItems();

    QList< Device* > m_devices;
    mutable QMutex m_lock;
};

namespace Selvane
{
/** @brief The first top-level row of @p model whose BootLoaderModel::BootLoaderPathRole is @p path.
 *
 * Works on any model that carries that role; -1 when no row matches.
 */
SELVANEPARTITION_EXPORT int findBootloader( const QAbstractItemModel* model, const QString& path );
}  // namespace Selvane

#endif
