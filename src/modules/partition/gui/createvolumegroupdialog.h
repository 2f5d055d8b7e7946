/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_CREATEVOLUMEGROUPDIALOG_H
#define SELVANE_PARTITION_GUI_CREATEVOLUMEGROUPDIALOG_H

#include "gui/volumegroupbasedialog.h"

/** @brief Asks for a new LVM volume group's name, physical volumes and extent size.
 *
 * On OK the results go into the caller's variables (the selection is
 * appended to); on Cancel they keep their values:
 * @code
 * QString name;
 * QVector< const Partition* > pvs;
 * qint64 peSize = 4;
 * CreateVolumeGroupDialog dlg( name, pvs, candidates, peSize, this );
 * if ( dlg.exec() == QDialog::Accepted )
 *     core->createVolumeGroup( name, pvs, peSize );
 * @endcode
 */
class CreateVolumeGroupDialog : public VolumeGroupBaseDialog
{
    Q_OBJECT
public:
    CreateVolumeGroupDialog( QString& vgName,
                             QVector< const Partition* >& selectedPVs,
                             QVector< const Partition* > pvList,
                             qint64& pSize,
                             QWidget* parent = nullptr );

    void accept() override;

private:
    QVector< const Partition* >& m_selectedPVs;
    qint64& m_peSize;
};

#endif
