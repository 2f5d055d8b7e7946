/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_DEVICEMODEL_H
#define SELVANE_PARTITION_CORE_DEVICEMODEL_H

#include "selvanepartitionexport.h"

#include <QAbstractListModel>
#include <QList>

class Device;

/** @brief The disks offered for installation, sorted by device node.
 *
 * The model owns nothing: the devices belong to the partition core. Rows map
 * back to devices with deviceForIndex().
 */
class SELVANEPARTITION_EXPORT DeviceModel : public QAbstractListModel
{
    Q_OBJECT
public:
    explicit DeviceModel( QObject* parent = nullptr );
    ~DeviceModel() override;

    void init( const QList< Device* >& devices );

    int rowCount( const QModelIndex& parent = QModelIndex() ) const override;
    QVariant data( const QModelIndex& index, int role = Qt::DisplayRole ) const override;

    /// @brief The device in the row of @p index; null when there is no such row.
    Device* deviceForIndex( const QModelIndex& index ) const;

    /** @brief Puts @p newDevice in the row of @p oldDevice.
     *
     * The row keeps its place even when the new device sorts elsewhere, so a
     * selection in a view stays on it. Nothing happens when @p oldDevice is
     * not in the model.
     */
    void swapDevice( Device* oldDevice, Device* newDevice );

    void addDevice( Device* device );
    /// @brief Removes every row of @p device.
    void removeDevice( Device* device );

private:
    void sortDevices();

    QList< Device* > m_devices;
};

#endif
