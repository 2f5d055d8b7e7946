/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionbarsview.h"

#include "partitionbarmetrics.h"

#include "core/colorutils.h"
#include "core/partitionmodel.h"

#include "utils/logger.h"

#include <kpmcore/core/device.h>

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>

#include <algorithm>

namespace
{
// With an extended-partition margin of 10 this gives min( 4, 6 ) = 4. The second term wins for
// margins below 5: a margin of 4 gives min( 1, 0 ) = 0.
int
selectionMargin()
{
    return std::min( ( PartitionBar::extendedPartitionMargin() - 2 ) / 2, PartitionBar::extendedPartitionMargin() - 4 );
}
}  // namespace

PartitionBarsView::PartitionBarsView( QWidget* parent )
    : PartitionItemView( parent )
{
    setObjectName( QStringLiteral( "partitionBarView" ) );

    connect( this,
             &QAbstractItemView::clicked,
             this,
             []( const QModelIndex& index ) { cDebug() << "Clicked row" << index.row(); } );
}

// Sections are computed afresh from the mode on each paint and each lookup, so a repaint is enough
// and no cached layout has to be dropped.
void
PartitionBarsView::setNestedPartitionsMode( NestedPartitionsMode mode )
{
    m_nestedPartitionsMode = mode;
    viewport()->repaint();
}

QSize
PartitionBarsView::sizeHint() const
{
    return QSize( -1, PartitionBar::height() );
}

bool
PartitionBarsView::isPartitionModel() const
{
    return qobject_cast< const PartitionModel* >( model() ) != nullptr;
}

// Decides for painting, indexAt() and visualRect() alike whether to descend into an item. In the
// flattened mode it is false, because computeItemsVector() has already put the children in their
// parent's place.
bool
PartitionBarsView::hasNestedChildren( const QModelIndex& index ) const
{
    return m_nestedPartitionsMode == DrawNestedPartitions && model()->hasChildren( index );
}

QVector< PartitionBarsView::Item >
PartitionBarsView::computeItemsVector( const QModelIndex& parent, qreal* total ) const
{
    QVector< Item > items;
    qreal sum = 0;
    const int rows = model()->rowCount( parent );
    for ( int row = 0; row < rows; ++row )
    {
        const QModelIndex index = model()->index( row, 0, parent );
        // An extended partition without logical ones has no children to take its place, so it
        // stays an item of its own.
        if ( m_nestedPartitionsMode == NoNestedPartitions && model()->hasChildren( index ) )
        {
            qreal childrenTotal = 0;
            items += computeItemsVector( index, &childrenTotal );
            sum += childrenTotal;
        }
        else
        {
            const qreal size = index.data( PartitionModel::SizeRole ).toLongLong();
            items.append( { size, index } );
            sum += size;
        }
    }

    // A partition of a few MiB on a large disk would be an invisible sliver;
    // give every one at least a hundredth of the bar, at the others' expense.
    qreal widenedSum = 0;
    for ( Item& item : items )
    {
        // The sum does not change during this loop, so the outcome does not depend on the order of
        // the items.
        if ( sum * 0.01 > item.size )
        {
            item.size = sum * 0.01;
        }
        widenedSum += item.size;
    }
    *total = widenedSum;
    return items;
}

// Walks from left to right, each section starting where the previous one ended. Three equal items
// in 100 pixels get 33, 33 and 34. With a total of 0 the last section takes the whole width and
// the others get none.
QVector< QRect >
PartitionBarsView::layout( const QVector< Item >& items, qreal total, const QRect& rect )
{
    QVector< QRect > sections;
    int x = rect.x();
    for ( int i = 0; i < items.count(); ++i )
    {
        // Rounding leaves the last section whatever is left: the bar always reaches the right edge.
        const int width = ( i == items.count() - 1 ) ? rect.right() - x + 1
            : total > 0                              ? int( items.at( i ).size / total * rect.width() )
                                                     : 0;
        sections.append( QRect( x, rect.y(), width, rect.height() ) );
        x += width;
    }
    return sections;
}

// The area left for logical partitions inside an extended one. Painting and both lookups must use
// this same rect, or clicks would land beside what is drawn.
QRect
PartitionBarsView::innerRect( const QRect& section )
{
    const int margin = PartitionBar::extendedPartitionMargin();
    return QRect(
        section.x() + margin, section.y() + margin, section.width() - 2 * margin, section.height() - 2 * margin );
}

void
PartitionBarsView::paintEvent( QPaintEvent* )
{
    QPainter painter( viewport() );
    painter.fillRect( rect(), palette().window() );
    painter.setRenderHint( QPainter::Antialiasing );

    // Checked after the background is filled, so that a view without a PartitionModel still paints
    // an empty area.
    auto* partitionModel = qobject_cast< PartitionModel* >( model() );
    if ( !partitionModel )
    {
        return;
    }
    QRect barRect = rect();
    barRect.setHeight( PartitionBar::height() );

    // drawSection() leaves its clip set on the painter; this save and the restore below confine
    // that to the block.
    painter.save();
    // Without rows and without a partition table the whole bar becomes one section. The invalid
    // index makes drawSection() use the unknown-disklabel colour and the free-space shading.
    if ( partitionModel->rowCount() == 0 && partitionModel->device() && !partitionModel->device()->partitionTable() )
    {
        drawSection( &painter, barRect, barRect.x(), barRect.width(), QModelIndex() );
    }
    else
    {
        drawPartitions( &painter, barRect, QModelIndex() );
    }
    painter.restore();
}

// An extended partition is painted first and its children over it, which leaves a frame of it
// visible around innerRect().
void
PartitionBarsView::drawPartitions( QPainter* painter, const QRect& rect, const QModelIndex& parent )
{
    qreal total = 0;
    const QVector< Item > items = computeItemsVector( parent, &total );
    const QVector< QRect > sections = layout( items, total, rect );
    for ( int i = 0; i < items.count(); ++i )
    {
        const QRect& section = sections.at( i );
        drawSection( painter, rect, section.x(), section.width(), items.at( i ).index );
        if ( hasNestedChildren( items.at( i ).index ) )
        {
            drawPartitions( painter, innerRect( section ), items.at( i ).index );
        }
    }
}

void
PartitionBarsView::drawSection( QPainter* painter, const QRect& rect_, int x, int width, const QModelIndex& index )
{
    const QColor color = index.isValid() ? index.data( Qt::DecorationRole ).value< QColor >()
                                         : ColorUtils::unknownDisklabelColor();
    const bool isFreeSpace = index.isValid() ? index.data( PartitionModel::IsFreeSpaceRole ).toBool() : true;

    QRect rect = rect_;
    const int y = rect.y();
    const int rectHeight = rect.height();
    // Nested levels are lower and get smaller corners.
    const int radius = std::max( 1, PartitionBar::CORNER_RADIUS - ( PartitionBar::height() - rectHeight ) / 2 );

    // Every section paints the rounded rectangle of its whole level, clipped
    // to its own slice: only the ends of the bar are rounded, and neighbours
    // meet without a border between them.
    painter->setClipRect( x, y, width, rectHeight );
    // The half pixel puts the one-pixel border on pixel centres, so antialiasing does not blur it.
    // It comes after the clip, which has to stay on whole pixels.
    painter->translate( 0.5, 0.5 );
    rect.adjust( 0, 0, -1, -1 );

    const bool selectable = selectionMode() != QAbstractItemView::NoSelection;
    if ( selectable && index.isValid() && index == hoveredIndex() )
    {
        painter->setBrush( canBeSelected( index ) ? color.lighter( 115 ) : color );
    }
    else
    {
        painter->setBrush( color );
    }
    const QColor borderColor = color.darker( 200 );
    painter->setPen( borderColor );
    painter->drawRoundedRect( rect, radius, radius );

    // Gloss: light on partitions, a shadow on free space.
    if ( !isFreeSpace )
    {
        // Keeps the gloss off the border. The smaller rect also bounds the selection highlight
        // below.
        rect.adjust( 2, 2, -2, -2 );
    }
    QLinearGradient gradient( 0, 0, 0, rectHeight / 2 );
    const qreal shade = isFreeSpace ? 0 : 1;
    gradient.setColorAt( 0, QColor::fromRgbF( shade, shade, shade, 0.3 ) );
    gradient.setColorAt( 1, QColor::fromRgbF( shade, shade, shade, 0 ) );
    painter->setPen( Qt::NoPen );
    painter->setBrush( gradient );
    painter->drawRoundedRect( rect, radius, radius );

    if ( selectable && index.isValid() && selectionModel() && !selectionModel()->selectedIndexes().isEmpty()
         && selectionModel()->selectedIndexes().first() == index )
    {
        painter->setPen( QPen( borderColor, 1 ) );
        QColor highlight = QGuiApplication::palette().highlight().color().lighter( 500 );
        highlight.setAlpha( 120 );
        painter->setBrush( highlight );

        QRect selectionRect = rect;
        // setX() moves the left edge alone, so the width must be set after it. A slice at 100 of
        // width 50 gives 101 to 147, and a margin of 4 then narrows that to 105 to 143.
        selectionRect.setX( x + 1 );
        selectionRect.setWidth( width - 3 );
        // At the ends of the bar the inset rect can stop short of the slice; this clamp and the
        // next keep the highlight inside it.
        if ( rect.x() > selectionRect.x() )
        {
            selectionRect.setX( rect.x() );
        }
        if ( rect.right() < selectionRect.right() )
        {
            selectionRect.setRight( rect.right() );
        }
        const int margin = selectionMargin();
        selectionRect.adjust( margin, margin, -margin, -margin );
        painter->drawRoundedRect( selectionRect, radius - 1, radius - 1 );
    }

    // The same painter goes on to the next section; without this, its clip would drift by half a
    // pixel per section.
    painter->translate( -0.5, -0.5 );
}

QModelIndex
PartitionBarsView::indexAt( const QPoint& point ) const
{
    if ( !isPartitionModel() )
    {
        return QModelIndex();
    }
    return indexAt( point, rect(), QModelIndex() );
}

// Looks the point up in the layout that painting uses. On the frame of an extended partition it
// returns that partition; a point outside the sections gives an invalid index.
QModelIndex
PartitionBarsView::indexAt( const QPoint& point, const QRect& rect, const QModelIndex& parent ) const
{
    qreal total = 0;
    const QVector< Item > items = computeItemsVector( parent, &total );
    const QVector< QRect > sections = layout( items, total, rect );
    for ( int i = 0; i < items.count(); ++i )
    {
        if ( !sections.at( i ).contains( point ) )
        {
            continue;
        }
        const QModelIndex& index = items.at( i ).index;
        if ( hasNestedChildren( index ) )
        {
            // Inside the frame of an extended partition: a logical partition,
            // or nothing in the gap between two of them.
            const QRect inner = innerRect( sections.at( i ) );
            if ( inner.contains( point ) )
            {
                return indexAt( point, inner, index );
            }
        }
        return index;
    }
    return QModelIndex();
}

QRect
PartitionBarsView::visualRect( const QModelIndex& index ) const
{
    if ( !isPartitionModel() || !index.isValid() )
    {
        return QRect();
    }
    return visualRect( index, rect(), QModelIndex() );
}

// Searches the same layout for the index. One that is no item of it, such as an extended partition
// whose children were flattened or a column other than 0, gives a null rect.
QRect
PartitionBarsView::visualRect( const QModelIndex& index, const QRect& rect, const QModelIndex& parent ) const
{
    qreal total = 0;
    const QVector< Item > items = computeItemsVector( parent, &total );
    const QVector< QRect > sections = layout( items, total, rect );
    for ( int i = 0; i < items.count(); ++i )
    {
        const QModelIndex& item = items.at( i ).index;
        if ( item == index )
        {
            return sections.at( i );
        }
        if ( hasNestedChildren( item ) && index.parent() == item )
        {
            const QRect found = visualRect( index, innerRect( sections.at( i ) ), item );
            if ( !found.isNull() )
            {
                return found;
            }
        }
    }
    return QRect();
}

// Reduces the rect to its bottom-right corner, since one partition at most can be picked. Where
// that corner hits no partition, the filter is asked about an invalid index.
void
PartitionBarsView::setSelection( const QRect& rect, QItemSelectionModel::SelectionFlags flags )
{
    selectIfAllowed( indexAt( rect.bottomRight() ), flags );
    viewport()->repaint();
}
