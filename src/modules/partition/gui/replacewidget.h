/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_REPLACEWIDGET_H
#define SELVANE_PARTITION_GUI_REPLACEWIDGET_H

#include "gui/images.h"

#include <QWidget>

#include <memory>

class PartitionCoreModule;
class QComboBox;
class Ui_ReplaceWidget;

/** @brief The choice page's panel for putting the new system in place of one partition.
 *
 * Shows the partitions of the disk selected in @p devicesComboBox, judges
 * the one the user picks (an existing partition, large enough; which
 * system lives on it; which EFI system partition will start the new one)
 * and queues the replacement on applyChanges().
 */
class ReplaceWidget : public QWidget
{
    Q_OBJECT
public:
    ReplaceWidget( PartitionCoreModule* core, QComboBox* devicesComboBox, QWidget* parent = nullptr );
    ~ReplaceWidget() override;

    bool isNextEnabled() const { return m_nextEnabled; }
    void reset();
    /// @brief Queues the replacement of the selected partition (nothing without one).
    void applyChanges();

    // For the choice page's tests and screenshots.
    Ui_ReplaceWidget* ui() const { return m_ui.get(); }

Q_SIGNALS:
    void nextStatusChanged( bool enabled );

private Q_SLOTS:
    void onPartitionSelected();
    void onPartitionViewActivated();
    void onPartitionModelReset();
    void updateFromCurrentDevice( QComboBox* devicesComboBox );
    void updateStatus( SelvaneUtils::ImageType image, const QString& text );
    void setNextEnabled( bool enabled );

private:
    void fail( const QString& text );

    std::unique_ptr< Ui_ReplaceWidget > m_ui;
    PartitionCoreModule* m_core;
    bool m_nextEnabled = false;
    /// The partition the user picked, by path: a rescan of the disk clears the view's selection.
    QString m_selectedPath;
    bool m_isEfi = false;
};

#endif
