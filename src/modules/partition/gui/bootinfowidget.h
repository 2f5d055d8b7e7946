/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_BOOTINFOWIDGET_H
#define SELVANE_PARTITION_GUI_BOOTINFOWIDGET_H

#include <QWidget>

class QLabel;

/// @brief Names the boot environment of the running system (EFI or BIOS), with an explanation as tooltip.
class BootInfoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit BootInfoWidget( QWidget* parent = nullptr );

public Q_SLOTS:
    /// @brief Sets the texts; the firmware is asked again each time.
    void retranslateUi();

private:
    QLabel* m_bootIcon;
    QLabel* m_bootLabel;
};

#endif
