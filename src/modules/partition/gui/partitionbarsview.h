/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_PARTITIONBARSVIEW_H
#define SELVANE_PARTITION_GUI_PARTITIONBARSVIEW_H

#include "partitionitemview.h"

/** @brief The partitions of one disk as one horizontal bar.
 *
 * Each partition is a coloured section as wide as its share of the disk (at
 * least one hundredth of the bar, so tiny partitions can still be seen and
 * clicked). It is an item view over a PartitionModel; with any other model it
 * draws nothing and finds nothing. Extended partitions are either flattened
 * (their logical partitions take their place) or drawn as a frame with the
 * logical partitions inset inside it.
 *
 * Pages restrict what the user may pick:
 * @code
 * bars->setSelectionFilter( []( const QModelIndex& index ) {
 *     return index.data( PartitionModel::IsFreeSpaceRole ).toBool();
 * } );
 * @endcode
 */
class PartitionBarsView : public PartitionItemView
{
    Q_OBJECT
public:
    enum NestedPartitionsMode
    {
        NoNestedPartitions = 0,
        DrawNestedPartitions
    };

    explicit PartitionBarsView( QWidget* parent = nullptr );

    void setNestedPartitionsMode( NestedPartitionsMode mode );
    NestedPartitionsMode nestedPartitionsMode() const { return m_nestedPartitionsMode; }

    QSize sizeHint() const override;

    QModelIndex indexAt( const QPoint& point ) const override;
    QRect visualRect( const QModelIndex& index ) const override;

protected:
    void paintEvent( QPaintEvent* event ) override;
    void setSelection( const QRect& rect, QItemSelectionModel::SelectionFlags flags ) override;

private:
    struct Item
    {
        qreal size;
        QModelIndex index;
    };

    QVector< Item > computeItemsVector( const QModelIndex& parent, qreal* total ) const;
    /// @brief The section of each item in @p rect: shares of the width, the last one filling it.
    static QVector< QRect > layout( const QVector< Item >& items, qreal total, const QRect& rect );
    static QRect innerRect( const QRect& section );
    void drawPartitions( QPainter* painter, const QRect& rect, const QModelIndex& parent );
    void drawSection( QPainter* painter, const QRect& rect, int x, int width, const QModelIndex& index );
    QModelIndex indexAt( const QPoint& point, const QRect& rect, const QModelIndex& parent ) const;
    QRect visualRect( const QModelIndex& index, const QRect& rect, const QModelIndex& parent ) const;
    bool isPartitionModel() const;
    bool hasNestedChildren( const QModelIndex& index ) const;

    NestedPartitionsMode m_nestedPartitionsMode = NoNestedPartitions;
};

#endif
