/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_PARTITIONSPLITTERWIDGET_H
#define SELVANE_PARTITION_GUI_PARTITIONSPLITTERWIDGET_H

#include <QColor>
#include <QVector>
#include <QWidget>

#include <functional>

class Device;

/// @brief One section of the splitter's own copy of a disk's layout.
struct PartitionSplitterItem
{
    enum Status
    {
        Normal = 0,
        Resize,  ///< the partition being shrunk
        ResizeNext  ///< the new partition after it
    };

    QString itemPath;  ///< the partition path; empty for the new partition
    QColor color;
    bool isFreeSpace = false;
    qint64 size = 0;  ///< bytes
    int status = Normal;
    QVector< PartitionSplitterItem > children;  ///< logical partitions, when nested drawing is on

    static PartitionSplitterItem null() { return PartitionSplitterItem(); }
    bool isNull() const { return itemPath.isEmpty() && size == 0 && status == Normal; }
    explicit operator bool() const { return !isNull(); }
};

/** @brief The bar with which the user shrinks a partition to make room.
 *
 * It shows a disk's partitions like the partition bar. Once a partition is
 * chosen with setSplitPartition() it shows that partition at the preferred
 * size followed by a red section for the new partition, with a handle between
 * them that the user drags. The widget works on its own copy of the layout,
 * so dragging never touches the device; every change is reported through
 * partitionResized().
 * @code
 * splitter->init( device, drawNestedPartitions );
 * splitter->setSplitPartition( path, minimumBytes, maximumBytes, preferredBytes );
 * connect( splitter, &PartitionSplitterWidget::partitionResized, ... );
 * @endcode
 */
class PartitionSplitterWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PartitionSplitterWidget( QWidget* parent = nullptr );

    void init( Device* device, bool drawNestedPartitions );
    void setupItems( const QVector< PartitionSplitterItem >& items );

    /** @brief Splits the partition at @p path into itself and a new partition.
     *
     * The partition keeps @p preferredSize (at most @p maxSize), the new one
     * the rest; dragging keeps the partition between @p minSize and
     * @p maxSize. A split set earlier is undone first. Nothing happens when
     * no section has that path.
     */
    void setSplitPartition( const QString& path, qint64 minSize, qint64 maxSize, qint64 preferredSize );

    /// @brief The size of the partition being shrunk, in bytes; -1 when no split is set.
    qint64 splitPartitionSize() const;
    /// @brief The size of the new partition, in bytes; -1 when no split is set.
    qint64 newPartitionSize() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void partitionResized( const QString& path, qint64 size, qint64 sizeNext );

protected:
    void paintEvent( QPaintEvent* event ) override;
    void mousePressEvent( QMouseEvent* event ) override;
    void mouseMoveEvent( QMouseEvent* event ) override;
    void mouseReleaseEvent( QMouseEvent* event ) override;

private:
    friend class PartitionSplitterWidgetTester;

    bool isSplitSet() const;
    void undoSplit();
    void drawPartitions( QPainter* painter, const QRect& rect, const QVector< PartitionSplitterItem >& itemList );
    void drawSection( QPainter* painter, const QRect& rect, int x, int width, const PartitionSplitterItem& item );
    void drawResizeHandle( QPainter* painter, const QRect& rect, int x );

    QVector< PartitionSplitterItem > m_items;
    QString m_itemToResizePath;
    PartitionSplitterItem m_itemToResize;
    PartitionSplitterItem m_itemToResizeNext;

    qint64 m_itemMinSize = 0;
    qint64 m_itemMaxSize = 0;
    qint64 m_itemPrefSize = 0;
    bool m_resizing = false;
    int m_resizeHandleX = 0;
    int m_handleSnap;
    bool m_drawNestedPartitions = false;
};

#endif
