/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_LISTPHYSICALVOLUMEWIDGETITEM_H
#define SELVANE_PARTITION_GUI_LISTPHYSICALVOLUMEWIDGETITEM_H

#include <QListWidgetItem>

class Partition;

/// @brief A checkable physical-volume row ("/dev/sda2 | 10.00 GiB") of the volume-group dialogs.
class ListPhysicalVolumeWidgetItem : public QListWidgetItem
{
public:
    ListPhysicalVolumeWidgetItem( const Partition* partition, bool checked );

    const Partition* partition() const { return m_partition; }

private:
    const Partition* m_partition;
};

#endif
