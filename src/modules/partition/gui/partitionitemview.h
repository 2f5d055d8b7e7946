/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_PARTITIONITEMVIEW_H
#define SELVANE_PARTITION_GUI_PARTITIONITEMVIEW_H

#include <QAbstractItemView>
#include <QPersistentModelIndex>

#include <functional>

/** @brief What the partition bar and its legend share as item views.
 *
 * Neither scrolls nor moves a cursor: the user picks one partition with the
 * mouse. This base keeps the hovered index, the selection filter and the
 * forbidden cursor shown over a partition the filter refuses, and lets a press
 * through to QAbstractItemView only where the filter allows it. Subclasses
 * draw, lay out and hit-test (indexAt(), visualRect()) and select through
 * selectIfAllowed().
 */
class PartitionItemView : public QAbstractItemView
{
    Q_OBJECT
public:
    /// @brief Whether the user may pick the partition at an index.
    using SelectionFilter = std::function< bool( const QModelIndex& ) >;

    ~PartitionItemView() override;

    QSize minimumSizeHint() const override;

    void scrollTo( const QModelIndex& index, ScrollHint hint = EnsureVisible ) override;

    void setSelectionModel( QItemSelectionModel* selectionModel ) override;
    void setSelectionFilter( SelectionFilter filter );

protected:
    explicit PartitionItemView( QWidget* parent );

    QModelIndex moveCursor( CursorAction cursorAction, Qt::KeyboardModifiers modifiers ) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;
    bool isIndexHidden( const QModelIndex& index ) const override;
    QRegion visualRegionForSelection( const QItemSelection& selection ) const override;

    void mouseMoveEvent( QMouseEvent* event ) override;
    void leaveEvent( QEvent* event ) override;
    void mousePressEvent( QMouseEvent* event ) override;

    bool canBeSelected( const QModelIndex& index ) const { return m_canBeSelected( index ); }
    /// @brief Selects @p index with @p flags unless the filter refuses it.
    void selectIfAllowed( const QModelIndex& index, QItemSelectionModel::SelectionFlags flags );
    const QPersistentModelIndex& hoveredIndex() const { return m_hoveredIndex; }

protected Q_SLOTS:
    void updateGeometries() override;

private:
    void setForbiddenCursor( bool forbidden );

    SelectionFilter m_canBeSelected;
    QPersistentModelIndex m_hoveredIndex;
    bool m_holdsOverrideCursor = false;
};

#endif
