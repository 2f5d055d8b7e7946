/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_PARTITIONLABELSVIEW_H
#define SELVANE_PARTITION_GUI_PARTITIONLABELSVIEW_H

#include "partitionitemview.h"

class Device;

/** @brief The legend under a partition bar.
 *
 * One label per partition: a small square in the partition's colour and two
 * lines of text (a name such as "Root" or the partition's device name, then
 * size and file system), laid out left to right and wrapped onto further
 * lines. Like PartitionBarsView it is an item view over a PartitionModel,
 * with hover, a selection filter and single selection, so a partition can be
 * picked by its label too. With any other model it draws nothing.
 */
class PartitionLabelsView : public PartitionItemView
{
    Q_OBJECT
public:
    explicit PartitionLabelsView( QWidget* parent = nullptr );

    QSize sizeHint() const override;

    QModelIndex indexAt( const QPoint& point ) const override;
    QRect visualRect( const QModelIndex& index ) const override;

    /// @brief Hides the labels of extended partitions (their logical partitions keep theirs) from the next layout on.
    void setExtendedPartitionHidden( bool hidden );
    /// @brief The name of a new root partition, instead of "Root".
    void setCustomNewRootLabel( const QString& text );

protected:
    void paintEvent( QPaintEvent* event ) override;
    void setSelection( const QRect& rect, QItemSelectionModel::SelectionFlags flags ) override;

private:
    friend class PartitionLabelsViewTester;

    void drawLabels( QPainter* painter, const QRect& rect, const QModelIndex& parent );
    void drawLabel(
        QPainter* painter, const QStringList& texts, const QColor& color, const QPoint& pos, bool selected );
    QSize sizeForAllLabels( int maxLineWidth ) const;
    QSize sizeForLabel( const QStringList& text ) const;
    QModelIndexList getIndexesToDraw( const QModelIndex& parent ) const;
    QStringList buildTexts( const QModelIndex& index ) const;
    /// @brief The one label of a disk without a partition table.
    QStringList buildUnknownDisklabelTexts( Device* device ) const;
    /// @brief The device of a model without rows or partition table; null otherwise.
    Device* unknownDisklabelDevice() const;
    /// @brief The label rectangles for hit-testing, in the order of getIndexesToDraw().
    QVector< QPair< QModelIndex, QRect > > labelRects() const;
    bool isSelected( const QModelIndex& index ) const;

    bool m_extendedPartitionHidden = false;
    QString m_customNewRootLabel;
};

#endif
