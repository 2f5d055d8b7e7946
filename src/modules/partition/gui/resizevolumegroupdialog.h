/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_RESIZEVOLUMEGROUPDIALOG_H
#define SELVANE_PARTITION_GUI_RESIZEVOLUMEGROUPDIALOG_H

#include "gui/volumegroupbasedialog.h"

class LvmDevice;

/** @brief Changes which physical volumes an existing volume group spans.
 *
 * The group's present volumes start checked, the further candidates
 * unchecked; on OK every checked volume is appended to @p selectedPVs.
 */
class ResizeVolumeGroupDialog : public VolumeGroupBaseDialog
{
    Q_OBJECT
public:
    ResizeVolumeGroupDialog( LvmDevice* device,
                             const QVector< const Partition* >& availablePVs,
                             QVector< const Partition* >& selectedPVs,
                             QWidget* parent = nullptr );

    void accept() override;

private:
    QVector< const Partition* >& m_selectedPVs;
};

#endif
