/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_EDITEXISTINGPARTITIONDIALOG_H
#define SELVANE_PARTITION_GUI_EDITEXISTINGPARTITIONDIALOG_H

#include <kpmcore/core/partitiontable.h>
#include <kpmcore/fs/filesystem.h>

#include <QDialog>
#include <QScopedPointer>
#include <QStringList>

class Device;
class Partition;
class PartitionCoreModule;
class PartitionSizeController;

namespace Ui
{
class EditExistingPartitionDialog;
}

/** @brief The dialog in which the user changes a partition that exists on disk.
 *
 * Keep or format its content, resize or move it, pick a file system, set
 * the mount point and the flags. Nothing changes until applyChanges(),
 * which queues the fewest core operations that give the chosen result:
 * @code
 * EditExistingPartitionDialog dlg( device, partition, usedMountPoints, this );
 * if ( dlg.exec() == QDialog::Accepted )
 *     dlg.applyChanges( core );
 * @endcode
 */
class EditExistingPartitionDialog : public QDialog
{
    Q_OBJECT
public:
    EditExistingPartitionDialog( Device* device,
                                 Partition* partition,
                                 const QStringList& usedMountPoints,
                                 QWidget* parentWidget = nullptr );
    ~EditExistingPartitionDialog() override;

    /// @brief Queues the changes on @p core; once, after the dialog was accepted.
    void applyChanges( PartitionCoreModule* core );

    PartitionTable::Flags newFlags() const;

private Q_SLOTS:
    void checkMountPointSelection();

private:
    void replacePartResizerWidget();
    void updateMountPointPicker();
    /// Queues the removal of the partition and the creation of a formatted one in @p first ... @p last.
    void replacePartition( PartitionCoreModule* core, FileSystem::Type fsType, qint64 first, qint64 last );

    QScopedPointer< Ui::EditExistingPartitionDialog > m_ui;
    Device* m_device;
    Partition* m_partition;
    PartitionSizeController* m_partitionSizeController;
    QStringList m_usedMountPoints;
};

#endif
