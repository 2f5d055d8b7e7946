/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "resizevolumegroupdialog.h"

#include "core/kpmhelpers.h"
#include "gui/listphysicalvolumewidgetitem.h"

#include <kpmcore/core/lvmdevice.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitiontable.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>

// Sets the group dialog up for a volume group that already exists: the base class receives its
// name and present volumes, and the constructor then checks those rows, appends the candidates and
// disables name, extent size and type. The caller's vector is held by reference, so it must
// outlive the dialog, and it is written only in accept().
ResizeVolumeGroupDialog::ResizeVolumeGroupDialog( LvmDevice* device,
                                                  const QVector< const Partition* >& availablePVs,
                                                  QVector< const Partition* >& selectedPVs,
                                                  QWidget* parent )
    : VolumeGroupBaseDialog( device->name(), device->physicalVolumes(), parent )
    , m_selectedPVs( selectedPVs )
{
    setWindowTitle( tr( "Resize Volume Group" ) );

    // Must run before the candidates are added, or they would start checked as well.
    for ( int row = 0; row < pvList()->count(); ++row )
    {
        pvList()->item( row )->setCheckState( Qt::Checked );
    }
    for ( const Partition* partition : availablePVs )
    {
        pvList()->addItem( new ListPhysicalVolumeWidgetItem( partition, false ) );
    }

    // Bytes become MiB for the spin box: an extent size of 4194304 shows as 4.
    peSize()->setValue( int( device->peSize() / 1024 / 1024 ) );
    vgName()->setEnabled( false );
    peSize()->setEnabled( false );
    vgType()->setEnabled( false );

    setUsedSizeValue( device->allocatedPE() * device->peSize() );
    // The group's table also holds its free space as a child: that is no logical volume.
    int lvCount = 0;
    if ( device->partitionTable() )
    {
        for ( const Partition* child : device->partitionTable()->children() )
        {
            if ( !KPMHelpers::isPartitionFreeSpace( child ) )
            {
                ++lvCount;
            }
        }
    }
    setLVQuantity( lvCount );
}

void
ResizeVolumeGroupDialog::accept()
{
    // Appending keeps whatever the caller had already put into the vector.
    m_selectedPVs << checkedItems();
    QDialog::accept();
}
