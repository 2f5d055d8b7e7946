/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_PARTITIONSIZECONTROLLER_H
#define SELVANE_PARTITION_GUI_PARTITIONSIZECONTROLLER_H

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QScopedPointer>
#include <QSpinBox>

#include <kpmcore/gui/partresizerwidget.h>

class Device;
class Partition;

/** @brief Keeps kpmcore's resizer bar and a size spin box (MiB) in step.
 *
 * It works on a clone of the partition, so the partition itself is never
 * changed; the dialog reads the chosen boundaries when the user accepts:
 * @code
 * controller->init( device, partition, color );
 * controller->setSpinBox( ui->sizeSpinBox );
 * controller->setPartResizerWidget( ui->partResizerWidget, format );
 * ...
 * const qint64 first = controller->firstSector();
 * @endcode
 * The spin box's value is committed when its editing finishes, not at
 * every keystroke.
 */
class PartitionSizeController : public QObject
{
    Q_OBJECT
public:
    explicit PartitionSizeController( QObject* parent = nullptr );
    ~PartitionSizeController() override;

    /// @brief Starts over on a fresh clone of @p partition; call before attaching widgets.
    void init( Device* device, Partition* partition, const QColor& color );
    /** @brief Attaches (again) the resizer bar.
     *
     * @p format tells whether the partition's content is to be discarded:
     * when it is kept, the bar does not shrink below the used space.
     */
    void setPartResizerWidget( PartResizerWidget* widget, bool format = true );
    void setSpinBox( QSpinBox* spinBox );

    qint64 firstSector() const;
    qint64 lastSector() const;

    /// @brief Whether the boundaries or the shown size changed since the bar was attached.
    bool isDirty() const { return m_dirty; }

public Q_SLOTS:
    void updatePartResizerWidget();
    void updateSpinBox();

private:
    void connectWidgets();
    void doAlignAndUpdatePartResizerWidget( qint64 firstSector, qint64 lastSector );
    void doUpdateSpinBox();

    QPointer< PartResizerWidget > m_partResizerWidget;
    QPointer< QSpinBox > m_spinBox;
    Device* m_device = nullptr;
    Partition* m_sourcePartition = nullptr;
    QScopedPointer< Partition > m_partition;
    QColor m_partitionColor;
    bool m_updating = false;
    bool m_dirty = false;
    qint64 m_currentSpinValue = -1;
};

#endif
