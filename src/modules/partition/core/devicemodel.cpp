/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "devicemodel.h"

#include "gui/guihelpers.h"
#include "gui/images.h"

#include <kpmcore/core/device.h>

#include <KFormat>

#include <QLocale>

#include <algorithm>

// Lists disks for a view and maps rows back to device pointers. init(), addDevice() and
// removeDevice() change the list and sort it inside a full model reset, while swapDevice()
// replaces one entry in place and signals only that row. data() finds its device through
// deviceForIndex(), which does the range check for both.
DeviceModel::DeviceModel( QObject* parent )
    : QAbstractListModel( parent )
{
}

DeviceModel::~DeviceModel() = default;

void
DeviceModel::init( const QList< Device* >& devices )
{
    beginResetModel();
    m_devices = devices;
    sortDevices();
    endResetModel();
}

int
DeviceModel::rowCount( const QModelIndex& parent ) const
{
    // A flat list has no children, so a valid parent gets zero rows.
    return parent.isValid() ? 0 : m_devices.count();
}

QVariant
DeviceModel::data( const QModelIndex& index, int role ) const
{
    Device* device = deviceForIndex( index );
    if ( !device )
    {
        return QVariant();
    }
    switch ( role )
    {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        if ( device->name().isEmpty() )
        {
            return device->deviceNode();
        }
        // A negative sector size or count means the capacity cannot be trusted as a number, so the
        // text leaves the size out.
        if ( device->logicalSize() >= 0 && device->totalLogical() >= 0 )
        {
            const QString size = KFormat( QLocale() ).formatByteSize( double( device->capacity() ), 1 );
            return tr( "%1 - %2 (%3)", "disk name, size, device node" )
                .arg( device->name(), size, device->deviceNode() );
        }
        return tr( "%1 - (%2)", "disk name, device node" ).arg( device->name(), device->deviceNode() );
    case Qt::DecorationRole:
    {
        const QSize size = SelvaneUtils::defaultIconSize() * 3;
        return SelvaneUtils::defaultPixmap(
            SelvaneUtils::ImageType::PartitionDisk, SelvaneUtils::ImageMode::Plain, size );
    }
    default:
        return QVariant();
    }
}

Device*
DeviceModel::deviceForIndex( const QModelIndex& index ) const
{
    const int row = index.row();
    if ( !index.isValid() || row < 0 || row >= m_devices.count() )
    {
        return nullptr;
    }
    return m_devices.at( row );
}

void
DeviceModel::swapDevice( Device* oldDevice, Device* newDevice )
{
    const int row = m_devices.indexOf( oldDevice );
    if ( row < 0 )
    {
        return;
    }
    // No sort here, so the list can be out of order until the next addDevice() or removeDevice(),
    // which may then move this row.
    m_devices[ row ] = newDevice;
    const QModelIndex changed = index( row );
    Q_EMIT dataChanged( changed, changed );
}

void
DeviceModel::addDevice( Device* device )
{
    beginResetModel();
    m_devices << device;
    sortDevices();
    endResetModel();
}

void
DeviceModel::removeDevice( Device* device )
{
    beginResetModel();
    m_devices.removeAll( device );
    sortDevices();
    endResetModel();
}

void
DeviceModel::sortDevices()
{
    // Nodes compare as plain text, so /dev/nvme10n1 comes before /dev/nvme2n1. The list must hold
    // no null device, as each one is dereferenced.
    std::sort( m_devices.begin(),
               m_devices.end(),
               []( const Device* a, const Device* b ) { return a->deviceNode() < b->deviceNode(); } );
}
