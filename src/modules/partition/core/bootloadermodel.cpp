/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "bootloadermodel.h"

#include "kpmhelpers.h"
#include "partitioninfo.h"

#include "utils/logger.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>

#include <QMutexLocker>

namespace
{
// Builds the list of places where a boot loader can go and turns it into text for views. init()
// stores the devices and update() reuses them; both wrap updateInternal() in one model reset with
// signals blocked. updateInternal() holds the mutex while it refills the rows, and data() takes
// the same mutex, so a read from another thread waits for the refill to end. Rows carry their path
// in a custom role: data() adds it to the display text and findBootloader() searches by it.
QStandardItem*
createBootLoaderItem( const QString& description, const QString& path, bool isPartition )
{
    auto* item = new QStandardItem( description );
    item->setData( path, BootLoaderModel::BootLoaderPathRole );
    item->setData( isPartition, BootLoaderModel::IsPartitionRole );
    return item;
}
}  // namespace

BootLoaderModel::BootLoaderModel( QObject* parent )
    : QStandardItemModel( parent )
{
}

BootLoaderModel::~BootLoaderModel() = default;

void
BootLoaderModel::init( const QList< Device* >& devices )
{
    cDebug() << "BLM::init with" << devices.count() << "devices" << rowCount() << "rows";
    beginResetModel();
    // The rebuild clears and refills the model row by row; views hear of it
    // once, through the reset, and never see it half done.
    blockSignals( true );
    m_devices = devices;
    updateInternal();
    blockSignals( false );
    endResetModel();
}

void
BootLoaderModel::update()
{
    cDebug() << "BLM::update holds" << m_devices.count() << "devices" << rowCount() << "rows";
    beginResetModel();
    // Blocking starts after beginResetModel() and ends before endResetModel(); otherwise the reset
    // signals themselves would be swallowed and views would keep stale rows.
    blockSignals( true );
    updateInternal();
    blockSignals( false );
    endResetModel();
}

void
BootLoaderModel::createMbrItems()
{
    for ( Device* device : qAsConst( m_devices ) )
    {
        const QString text = tr( "Master Boot Record of %1" ).arg( device->name() );
        appendRow( createBootLoaderItem( text, device->deviceNode(), false ) );
    }
}

void
BootLoaderModel::updateInternal()
{
    // The mutex is not recursive and data() locks it too. Blocked signals keep a view from calling
    // data() in the middle of the refill, which would deadlock.
    QMutexLocker lock( &m_lock );
    clear();
    createMbrItems();
    if ( m_devices.isEmpty() )
    {
        return;
    }

    QString description = tr( "Boot Partition" );
    Partition* partition = KPMHelpers::findPartitionByMountPoint( m_devices, QStringLiteral( "/boot" ) );
    if ( !partition )
    {
        description = tr( "System Partition" );
        partition = KPMHelpers::findPartitionByMountPoint( m_devices, QStringLiteral( "/" ) );
    }
    // With neither mount point assigned, the model holds just the disk rows; the row for no boot
    // loader is left out as well.
    if ( partition )
    {
        appendRow( createBootLoaderItem( description, PartitionInfo::mountPoint( partition ), true ) );
        appendRow( createBootLoaderItem( tr( "Do not install a boot loader" ), QString(), false ) );
    }
}

QVariant
BootLoaderModel::data( const QModelIndex& index, int role ) const
{
    QMutexLocker lock( &m_lock );
    if ( role == Qt::DisplayRole )
    {
        // The base class is called by name, because this override would try to lock the mutex a
        // second time.
        const QString description = QStandardItemModel::data( index, Qt::DisplayRole ).toString();
        const QString path = QStandardItemModel::data( index, BootLoaderPathRole ).toString();
        // A row with path /dev/sda shows its description followed by "(/dev/sda)"; the row without
        // a path shows the bare description.
        if ( path.isEmpty() )
        {
            return description;
        }
        return tr( "%1 (%2)", "boot loader location, path" ).arg( description, path );
    }
    return QStandardItemModel::data( index, role );
}

namespace Selvane
{
int
findBootloader( const QAbstractItemModel* model, const QString& path )
{
    for ( int row = 0; row < model->rowCount(); ++row )
    {
        const QModelIndex index = model->index( row, 0, QModelIndex() );
        if ( !index.isValid() )
        {
            continue;
        }
        const QVariant value = model->data( index, BootLoaderModel::BootLoaderPathRole );
        // An unset role also converts to an empty string. Without the validity check, a search for
        // an empty path could stop at a row that lacks the role.
        if ( value.isValid() && value.toString() == path )
        {
            return row;
        }
    }
    return -1;
}
}  // namespace Selvane
