/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_DEVICEINFOWIDGET_H
#define SELVANE_PARTITION_GUI_DEVICEINFOWIDGET_H

#include <kpmcore/core/partitiontable.h>

#include <QWidget>

class QLabel;

/// @brief Names the partition-table type of the selected disk, with an explanation as tooltip.
class DeviceInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit DeviceInfoWidget( QWidget* parent = nullptr );

    /// @brief Shows @p type; the page calls it whenever another disk is selected.
    void setPartitionTableType( PartitionTable::TableType type );

public Q_SLOTS:
    void retranslateUi();

private:
    QLabel* m_ptIcon;
    QLabel* m_ptLabel;
    PartitionTable::TableType m_tableType = PartitionTable::unknownTableType;
};

#endif
