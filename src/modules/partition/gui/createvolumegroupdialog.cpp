/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "createvolumegroupdialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>

// Fills the base dialog's form from the caller's extent size, and accept() writes the entries back
// through the references taken here. The variables behind those references must therefore outlive
// the dialog.
CreateVolumeGroupDialog::CreateVolumeGroupDialog( QString& vgName,
                                                  QVector< const Partition* >& selectedPVs,
                                                  QVector< const Partition* > pvList,
                                                  qint64& pSize,
                                                  QWidget* parent )
    : VolumeGroupBaseDialog( vgName, pvList, parent )
    , m_selectedPVs( selectedPVs )
    , m_peSize( pSize )
{
    setWindowTitle( tr( "Create Volume Group" ) );
    peSize()->setValue( int( pSize ) );
    // Only LVM groups can be made.
    vgType()->setEnabled( false );
}

void
CreateVolumeGroupDialog::accept()
{
    vgNameValue() = vgName()->text();
    // Appends, so two volumes already in the list and one checked row give three.
    m_selectedPVs << checkedItems();
    m_peSize = peSize()->value();
    // Comes last, so slots on accepted() already find the results written.
    QDialog::accept();
}
