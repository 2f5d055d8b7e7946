/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_PARTITIONPAGE_H
#define SELVANE_PARTITION_GUI_PARTITIONPAGE_H

#include <kpmcore/core/partitiontable.h>

#include <QWidget>

#include <memory>

class Device;
class Partition;
class PartitionBarsView;
class PartitionCoreModule;
class PartitionLabelsView;
class Ui_PartitionPage;

/** @brief The manual partitioning page.
 *
 * A disk selector, the disk as bars, labels and a tree, and the actions on
 * it: a new partition table, create, edit and delete a partition, volume
 * groups, revert all changes, and where the boot loader goes. Every action
 * is queued in the partition core; nothing touches a disk here.
 */
class PartitionPage : public QWidget
{
    Q_OBJECT
public:
    explicit PartitionPage( PartitionCoreModule* core, QWidget* parent = nullptr );
    ~PartitionPage() override;

    void selectDeviceByIndex( int index );
    int selectedDeviceIndex() const;
    /// @brief Drops every queued change and scans the disks again.
    void onRevertClicked();

    Device* selectedDevice() const;
    /// @brief The partition selected in the tree, or null.
    Partition* selectedPartition() const;
    /// @brief Selects the tree row of the partition at @p path (or free space after it with @p freeSpaceAfter).
    bool selectPartitionByPath( const QString& path );
    /// @brief Selects the first free space of the selected disk.
    bool selectFreeSpace();

    /// @brief Queues a new, empty table on the selected disk after asking the user (@p ask false: without).
    void createPartitionTable( PartitionTable::TableType type, bool ask = true );

    Ui_PartitionPage* ui() const { return m_ui.get(); }

public Q_SLOTS:
    void onNewPartitionTableClicked();
    void onCreateClicked();
    void onEditClicked();
    void onDeleteClicked();
    void onNewVolumeGroupClicked();
    void onResizeVolumeGroupClicked();
    void onRemoveVolumeGroupClicked();

private:
    void updateFromCurrentDevice();
    void updateButtons();
    void updateBootLoaderIndex();
    void retranslate();
    /// Tells the user, and gives true, when a queued volume-group job still needs @p partition.
    bool refuseIfInQueuedVolumeGroup( Partition* partition );

    std::unique_ptr< Ui_PartitionPage > m_ui;
    PartitionCoreModule* m_core;
    PartitionBarsView* m_bars;
    PartitionLabelsView* m_labels;
    bool m_isEfi;
};

#endif
