/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_CREATEPARTITIONDIALOG_H
#define SELVANE_PARTITION_GUI_CREATEPARTITIONDIALOG_H

#include <kpmcore/core/partitionrole.h>
#include <kpmcore/core/partitiontable.h>

#include <QDialog>
#include <QScopedPointer>
#include <QStringList>

class Device;
class Partition;
class PartitionNode;
class PartitionSizeController;

namespace Ui
{
class CreatePartitionDialog;
}

/** @brief The dialog in which the user defines a new partition.
 *
 * It fills free space (or re-edits a partition that is only planned) and
 * gives a new in-memory partition; it changes nothing itself:
 * @code
 * CreatePartitionDialog dlg( device, freeSpace->parent(), nullptr, usedMountPoints, this );
 * dlg.initFromFreeSpace( freeSpace );
 * if ( dlg.exec() == QDialog::Accepted )
 *     core->createPartition( device, dlg.createPartition(), dlg.newFlags() );
 * @endcode
 */
class CreatePartitionDialog : public QDialog
{
    Q_OBJECT
public:
    /** @brief A dialog for a partition under @p parentPartition.
     *
     * @p partition is the planned partition being edited again, or null
     * for new space; @p usedMountPoints are taken by other partitions.
     */
    CreatePartitionDialog( Device* device,
                           PartitionNode* parentPartition,
                           Partition* partition,
                           const QStringList& usedMountPoints,
                           QWidget* parentWidget = nullptr );
    ~CreatePartitionDialog() override;

    /// @brief Size and position within the free space @p freeSpacePartition.
    void initFromFreeSpace( Partition* freeSpacePartition );
    /// @brief Size, position, file system and mount point from the planned @p partition.
    void initFromPartitionToCreate( Partition* partition );

    /// @brief The new partition; the caller owns it. Null when kpmcore cannot build it.
    Partition* createPartition();
    PartitionTable::Flags newFlags() const;

private Q_SLOTS:
    void updateMountPointUi();
    void checkMountPointSelection();

private:
    void initMbrPartitionTypeUi();
    void initGptPartitionTypeUi();
    void initPartResizerWidget( Partition* partition );
    void updateOkButton();

    QScopedPointer< Ui::CreatePartitionDialog > m_ui;
    PartitionSizeController* m_partitionSizeController;
    Device* m_device;
    PartitionNode* m_parent;
    PartitionRole m_role = PartitionRole( PartitionRole::None );
    QStringList m_usedMountPoints;
    bool m_mountPointRefused = false;
};

#endif
