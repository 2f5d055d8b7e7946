/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_VOLUMEGROUPBASEDIALOG_H
#define SELVANE_PARTITION_GUI_VOLUMEGROUPBASEDIALOG_H

#include <QDialog>
#include <QVector>

class Partition;
class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSpinBox;

namespace Ui
{
class VolumeGroupBaseDialog;
}

/** @brief The check list of physical volumes, name, type, extent size and totals of a volume group.
 *
 * Base of the create and resize dialogs. OK is on only when some physical
 * volume is checked, the group has a name, and the checked volumes hold (in
 * whole extents) at least what the group already uses.
 */
class VolumeGroupBaseDialog : public QDialog
{
    Q_OBJECT
public:
    VolumeGroupBaseDialog( QString& vgName, QVector< const Partition* > pvList, QWidget* parent = nullptr );
    ~VolumeGroupBaseDialog() override;

protected:
    virtual void updateOkButton();

    void setUsedSizeValue( qint64 usedSize );
    void setLVQuantity( qint32 lvQuantity );
    void updateTotalSize();
    void updateTotalSectors();

    QVector< const Partition* > checkedItems() const;
    bool isSizeValid() const;

    QString& vgNameValue() const { return m_vgNameValue; }
    QLineEdit* vgName() const;
    QComboBox* vgType() const;
    QSpinBox* peSize() const;
    QListWidget* pvList() const;
    QPushButton* okButton() const;

private:
    Ui::VolumeGroupBaseDialog* m_ui;
    QString& m_vgNameValue;
    qint64 m_totalSizeValue = 0;
    qint64 m_usedSizeValue = 0;
};

#endif
