/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionsplitterwidget.h"

#include "partitionbarmetrics.h"

#include "core/colorutils.h"
#include "core/kpmhelpers.h"
#include "core/partitioniterator.h"

#include "utils/logger.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitionrole.h>

#include <QApplication>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <utility>

namespace
{
// Paints a tree of sized sections as a horizontal bar and turns a drag on one boundary into a
// transfer of bytes between two neighbouring sections. The list m_items is what gets painted,
// while m_itemToResize and m_itemToResizeNext are separate copies of the two sections in play, so
// each size change has to be written to both places. Sections are found again by path or by their
// status mark, not by pointer. Painting also feeds input: it records the handle's x position,
// which the mouse handlers compare with the pointer. A layout has to be loaded with init() or
// setupItems() before setSplitPartition() can find anything to split.
const QColor NEW_PARTITION_COLOR( 0xc0, 0x39, 0x2b );  // #c0392b

using ItemPredicate = std::function< bool( PartitionSplitterItem& ) >;

// The first item, depth first, for which @p predicate holds; a copy of it, or a null item.
PartitionSplitterItem
findItem( QVector< PartitionSplitterItem >& items, const ItemPredicate& predicate )
{
    // The predicate gets a modifiable reference and runs before the copy is made, so a change it
    // makes shows up both in the list and in the returned copy. setSplitPartition() relies on this
    // to mark the item it looks for.
    for ( PartitionSplitterItem& item : items )
    {
        if ( predicate( item ) )
        {
            return item;
        }
        PartitionSplitterItem child = findItem( item.children, predicate );
        if ( child )
        {
            return child;
        }
    }
    return PartitionSplitterItem::null();
}

// Runs @p operation on every item, depth first; the number of items it changed.
int
eachItem( QVector< PartitionSplitterItem >& items, const ItemPredicate& operation )
{
    // The operation runs on a parent before its children, and its return value affects only the
    // count: the walk goes on through the whole tree either way.
    int count = 0;
    for ( PartitionSplitterItem& item : items )
    {
        if ( operation( item ) )
        {
            ++count;
        }
        count += eachItem( item.children, operation );
    }
    return count;
}

// The items to paint: an extended partition as the sum of its children,
// and nothing narrower than a hundredth of the total.
std::pair< QVector< PartitionSplitterItem >, qreal >
computeItemsVector( const QVector< PartitionSplitterItem >& items )
{
    QVector< PartitionSplitterItem > result;
    qreal total = 0;
    for ( const PartitionSplitterItem& item : items )
    {
        if ( item.children.isEmpty() )
        {
            result.append( item );
            total += item.size;
        }
        else
        {
            // Works on a copy, so the byte sizes in the caller's list stay exact and only the
            // painted sizes are altered. The parent takes the sum of its already widened children,
            // which gives tiny logical partitions room inside it.
            PartitionSplitterItem parent = item;
            const auto children = computeItemsVector( item.children );
            parent.children = children.first;
            parent.size = qint64( children.second );
            result.append( parent );
            total += parent.size;
        }
    }

    qreal adjustedTotal = 0;
    for ( PartitionSplitterItem& item : result )
    {
        // The floor is measured against the total before widening, so enlarging one item does not
        // raise the floor for the next. With sizes 1000 and 1 the total is 1001 and the floor 10,
        // so the small item becomes 10 and the adjusted total 1010. Callers must divide by that
        // adjusted total, or the sections would add up to more than the bar.
        if ( 0.01 * total > item.size )
        {
            item.size = qint64( 0.01 * total );
        }
        adjustedTotal += item.size;
    }
    return { result, adjustedTotal };
}
}  // namespace

PartitionSplitterWidget::PartitionSplitterWidget( QWidget* parent )
    : QWidget( parent )
    , m_handleSnap( QApplication::startDragDistance() )
{
    // Without tracking, move events arrive only while a button is held, and the cursor could not
    // change when the pointer merely hovers over the handle.
    setMouseTracking( true );
}

// Builds the item tree from the device in iteration order. With nesting, logical partitions become
// children of the extended partition met last before them; one that comes before any extended
// partition stays at the top level.
void
PartitionSplitterWidget::init( Device* device, bool drawNestedPartitions )
{
    m_drawNestedPartitions = drawNestedPartitions;
    QVector< PartitionSplitterItem > items;
    int extendedIndex = -1;  // an index, not a pointer: appending moves the items
    for ( auto it = PartitionIterator::begin( device ); it != PartitionIterator::end( device ); ++it )
    {
        Partition* partition = *it;
        PartitionSplitterItem item;
        item.itemPath = partition->partitionPath();
        item.color = ColorUtils::colorForPartition( partition );
        item.isFreeSpace = KPMHelpers::isPartitionFreeSpace( partition );
        item.size = partition->capacity();

        const bool isExtended = partition->roles().has( PartitionRole::Extended );
        if ( m_drawNestedPartitions )
        {
            if ( partition->roles().has( PartitionRole::Logical ) && extendedIndex >= 0 )
            {
                items[ extendedIndex ].children.append( item );
            }
            else
            {
                items.append( item );
                if ( isExtended )
                {
                    extendedIndex = items.count() - 1;
                }
            }
        }
        else if ( !isExtended )
        {
            items.append( item );
        }
    }
    setupItems( items );
}

// Replaces the whole layout. The split is simply forgotten rather than undone, since the list that
// held its two sections is thrown away; copies left over from it would refer to sections that no
// longer exist. A drag in progress ends too.
void
PartitionSplitterWidget::setupItems( const QVector< PartitionSplitterItem >& items )
{
    m_itemToResize = PartitionSplitterItem::null();
    m_itemToResizeNext = PartitionSplitterItem::null();
    m_itemToResizePath.clear();
    m_resizing = false;

    m_items = items;
    repaint();
    for ( const PartitionSplitterItem& item : qAsConst( m_items ) )
    {
        cDebug() << "PSI added item" << item.itemPath << "size" << item.size;
    }
}

bool
PartitionSplitterWidget::isSplitSet() const
{
    // Both copies are needed. A new partition of zero bytes still counts as set, because its
    // ResizeNext status keeps it from being null.
    return bool( m_itemToResize ) && bool( m_itemToResizeNext );
}

// Merges the two sections back into one, so that a following split starts from the full size: 600
// kept and 400 new become 1000 again. The layout is neither repainted nor reported here; that is
// left to the caller.
void
PartitionSplitterWidget::undoSplit()
{
    // The new partition follows the one being shrunk, at the top level or
    // among the children of an extended partition; it gives its size back.
    const auto giveBack = [ this ]( QVector< PartitionSplitterItem >& items )
    {
        // Stops one short of the end because the section to remove is the one at i + 1. Both path
        // and status must match, and returning right after removeAt() means the loop never goes on
        // over the shortened list.
        for ( int i = 0; i + 1 < items.count(); ++i )
        {
            if ( items[ i ].itemPath == m_itemToResize.itemPath && items[ i ].status == PartitionSplitterItem::Resize )
            {
                items[ i ].size += m_itemToResizeNext.size;
                items[ i ].status = PartitionSplitterItem::Normal;
                items.removeAt( i + 1 );
                return true;
            }
        }
        return false;
    };
    bool done = giveBack( m_items );
    for ( int i = 0; !done && i < m_items.count(); ++i )
    {
        done = giveBack( m_items[ i ].children );
    }
    // Cleared only after the search, which still needs the path of the one copy and the size of
    // the other.
    m_itemToResizeNext = PartitionSplitterItem::null();
    m_itemToResize = PartitionSplitterItem::null();
    m_itemToResizePath.clear();
}

void
PartitionSplitterWidget::setSplitPartition( const QString& path, qint64 minSize, qint64 maxSize, qint64 preferredSize )
{
    cDebug() << "path:" << path << "minSize:" << minSize << "maxSize:" << maxSize << "prefSize:" << preferredSize;

    if ( isSplitSet() )
    {
        cDebug() << "NOTICE: trying to split partition but partition to split is already set.";
        undoSplit();
    }

    // The predicate marks the item in m_items as it finds it, and the later steps recognise the
    // section by that mark.
    PartitionSplitterItem itemToResize = findItem( m_items,
                                                   [ &path ]( PartitionSplitterItem& item )
                                                   {
                                                       if ( item.itemPath == path )
                                                       {
                                                           item.status = PartitionSplitterItem::Resize;
                                                           return true;
                                                       }
                                                       return false;
                                                   } );
    if ( !itemToResize )
    {
        cDebug() << "Nothing to split at" << path;
        return;
    }

    m_itemToResize = itemToResize;
    m_itemToResizePath = path;

    // Only the upper limit is applied to the starting size. For a partition of 1000 with a
    // preferred size of 700 and a maximum of 600, the partition keeps 600 and the new one gets
    // 400.
    preferredSize = std::min( preferredSize, maxSize );
    const qint64 newSize = m_itemToResize.size - preferredSize;
    m_itemToResize.size = preferredSize;
    // m_itemToResize is a copy, so the new size has to be written to the marked item in the list
    // as well; otherwise the bar would still paint the old size.
    const int changed = eachItem( m_items,
                                  [ preferredSize ]( PartitionSplitterItem& item )
                                  {
                                      if ( item.status == PartitionSplitterItem::Resize )
                                      {
                                          item.size = preferredSize;
                                          return true;
                                      }
                                      return false;
                                  } );
    cDebug() << "Resized items:" << changed;

    m_itemMinSize = minSize;
    m_itemMaxSize = maxSize;
    m_itemPrefSize = preferredSize;

    // The new item has no path, so its status is the only thing by which mouseMoveEvent() can find
    // it in the list.
    PartitionSplitterItem newItem;
    newItem.color = NEW_PARTITION_COLOR;
    newItem.size = newSize;
    newItem.status = PartitionSplitterItem::ResizeNext;
    bool inserted = false;
    // The new section must directly follow the shrunk one in the same list: undoSplit() removes
    // the item at the next index, and drawPartitions() places the handle between these two
    // neighbours. Both loops stop after the insertion, so the new item is not examined.
    for ( int i = 0; !inserted && i < m_items.count(); ++i )
    {
        if ( m_items[ i ].itemPath == path )
        {
            m_items.insert( i + 1, newItem );
            inserted = true;
            break;
        }
        QVector< PartitionSplitterItem >& children = m_items[ i ].children;
        for ( int j = 0; j < children.count(); ++j )
        {
            if ( children[ j ].itemPath == path )
            {
                children.insert( j + 1, newItem );
                inserted = true;
                break;
            }
        }
    }
    m_itemToResizeNext = newItem;

    Q_EMIT partitionResized( m_itemToResize.itemPath, m_itemToResize.size, m_itemToResizeNext.size );

    for ( const PartitionSplitterItem& item : qAsConst( m_items ) )
    {
        cDebug() << "item" << item.itemPath << "size" << item.size << "status:" << item.status;
    }
    cDebug() << "m_itemToResize:" << !m_itemToResize.isNull() << m_itemToResize.itemPath;
    cDebug() << "m_itemToResizeNext:" << !m_itemToResizeNext.isNull() << m_itemToResizeNext.itemPath;

    repaint();
}

qint64
PartitionSplitterWidget::splitPartitionSize() const
{
    return m_itemToResize ? m_itemToResize.size : -1;
}

qint64
PartitionSplitterWidget::newPartitionSize() const
{
    // A new partition shrunk to nothing reports 0, not -1, because its status keeps the item from
    // being null.
    return m_itemToResizeNext ? m_itemToResizeNext.size : -1;
}

QSize
PartitionSplitterWidget::sizeHint() const
{
    // The width of -1 states no preference; only the height is asked for, and minimumSizeHint()
    // makes the same height the minimum.
    return QSize( -1, PartitionBar::height() );
}

QSize
PartitionSplitterWidget::minimumSizeHint() const
{
    return sizeHint();
}

void
PartitionSplitterWidget::paintEvent( QPaintEvent* )
{
    QPainter painter( this );
    // The background is filled first because the rounded corners of the bar leave parts of the
    // rectangle uncovered.
    painter.fillRect( rect(), palette().window() );
    painter.setRenderHint( QPainter::Antialiasing );
    drawPartitions( &painter, rect(), m_items );
}

void
PartitionSplitterWidget::mousePressEvent( QMouseEvent* event )
{
    // The handle position comes from the last painting. The comparison is strict: with a snap
    // distance of 10, a press 9 pixels away takes hold of the handle and one 10 pixels away does
    // not.
    if ( isSplitSet() && event->button() == Qt::LeftButton && std::abs( event->x() - m_resizeHandleX ) < m_handleSnap )
    {
        m_resizing = true;
    }
}

void
PartitionSplitterWidget::mouseMoveEvent( QMouseEvent* event )
{
    if ( m_resizing )
    {
        // Bytes before the partition being shrunk; inside an extended
        // partition its children count, not its own size.
        qint64 start = 0;
        for ( const PartitionSplitterItem& item : qAsConst( m_items ) )
        {
            if ( item.itemPath == m_itemToResizePath )
            {
                break;
            }
            if ( item.children.isEmpty() )
            {
                start += item.size;
                continue;
            }
            bool found = false;
            for ( const PartitionSplitterItem& child : item.children )
            {
                if ( child.itemPath == m_itemToResizePath )
                {
                    found = true;
                    break;
                }
                start += child.size;
            }
            if ( found )
            {
                break;
            }
        }

        qint64 total = 0;
        for ( const PartitionSplitterItem& item : qAsConst( m_items ) )
        {
            total += item.size;
        }
        // Turns the pointer position into a partition size. With 1000 bytes over 500 pixels a
        // pixel is worth 2 bytes, so x = 300 stands for byte 600; with 200 bytes before the
        // partition its size would be 400, and a maximum of 350 limits it to 350.
        const qreal bytesPerPixel = qreal( total ) / width();
        const qreal span = qBound( qreal( m_itemMinSize ), event->x() * bytesPerPixel - start, qreal( m_itemMaxSize ) );

        // The two sizes move together: their sum stays what it was.
        const qint64 oldSize = m_itemToResize.size;
        m_itemToResize.size = qRound64( span );
        // The new partition loses exactly what the other gained: growing from 300 to 350 takes 50
        // from it. The difference is taken from the rounded size, so rounding cannot make the sum
        // drift over many moves.
        m_itemToResizeNext.size -= m_itemToResize.size - oldSize;

        // Copies both sizes to the marked items, wherever they are in the tree, before the repaint
        // reads them.
        eachItem( m_items,
                  [ this ]( PartitionSplitterItem& item )
                  {
                      if ( item.status == PartitionSplitterItem::Resize )
                      {
                          item.size = m_itemToResize.size;
                          return true;
                      }
                      if ( item.status == PartitionSplitterItem::ResizeNext )
                      {
                          item.size = m_itemToResizeNext.size;
                          return true;
                      }
                      return false;
                  } );
        repaint();
        Q_EMIT partitionResized( m_itemToResizePath, m_itemToResize.size, m_itemToResizeNext.size );
    }
    else if ( isSplitSet() )
    {
        if ( std::abs( event->x() - m_resizeHandleX ) < m_handleSnap )
        {
            setCursor( Qt::SplitHCursor );
        }
        else if ( cursor().shape() != Qt::ArrowCursor )
        {
            setCursor( Qt::ArrowCursor );
        }
    }
}

void
PartitionSplitterWidget::mouseReleaseEvent( QMouseEvent* )
{
    m_resizing = false;
}

void
PartitionSplitterWidget::drawPartitions( QPainter* painter,
                                         const QRect& rect,
                                         const QVector< PartitionSplitterItem >& itemList )
{
    const auto computed = computeItemsVector( itemList );
    const QVector< PartitionSplitterItem >& items = computed.first;
    const qreal total = computed.second;

    int x = rect.x();
    for ( int row = 0; row < items.count(); ++row )
    {
        const PartitionSplitterItem& item = items.at( row );
        // The last section takes what rounding left over: the bar reaches the right edge.
        const qreal width = ( row < items.count() - 1 ) ? ( total > 0 ? item.size / total * rect.width() : 0 )
                                                        : rect.right() - x + 1;
        drawSection( painter, rect, x, int( width ), item );
        if ( !item.children.isEmpty() )
        {
            const int margin = PartitionBar::extendedPartitionMargin();
            const QRect subRect( x + margin, rect.y() + margin, int( width ) - 2 * margin, rect.height() - 2 * margin );
            drawPartitions( painter, subRect, item.children );
        }

        // The handle is drawn one row late, when the section after the shrunk one has been
        // painted, so that neither neighbour covers it. Its x is stored for the mouse handlers. In
        // a nested row the recursive call does the same with the inner rectangle.
        if ( isSplitSet() && row > 0 )
        {
            const PartitionSplitterItem& previous = items.at( row - 1 );
            if ( !previous.isFreeSpace && !previous.itemPath.isEmpty() && previous.itemPath == m_itemToResize.itemPath )
            {
                m_resizeHandleX = x;
                drawResizeHandle( painter, rect, m_resizeHandleX );
            }
        }
        x = int( x + width );
    }
}

// Paints the rounded shape of the whole row each time and lets the clip cut out this item's slice.
// That way only the two ends of the row look rounded while inner borders stay straight.
void
PartitionSplitterWidget::drawSection(
    QPainter* painter, const QRect& rect_, int x, int width, const PartitionSplitterItem& item )
{
    QRect rect = rect_;
    const int y = rect.y();
    const int rectHeight = rect.height();
    // An inner row gets a smaller radius to stay parallel to the outer curve: a margin of 2 makes
    // the row 4 pixels lower and the radius 2 smaller. It never drops below 1.
    const int radius = std::max( 1, PartitionBar::CORNER_RADIUS - ( height() - rectHeight ) / 2 );

    painter->setClipRect( x, y, width, rectHeight );
    // The half pixel shift puts one-pixel outlines on pixel centres, so they come out sharp. It is
    // taken back at the end, since the painter is shared with the next sections and the handle.
    painter->translate( 0.5, 0.5 );
    rect.adjust( 0, 0, -1, -1 );

    painter->setPen( item.color.darker( 200 ) );
    painter->setBrush( item.color );
    painter->drawRoundedRect( rect, radius, radius );

    if ( !item.isFreeSpace )
    {
        // The gloss of a partition is inset so that its outline stays visible; free space is
        // shaded up to the edge.
        rect.adjust( 2, 2, -2, -2 );
    }
    // The shading fades out by half the height and stays transparent below. It is white for
    // partitions and black for free space, which makes free space look sunken.
    QLinearGradient gradient( 0, 0, 0, rectHeight / 2 );
    const qreal shade = item.isFreeSpace ? 0 : 1;
    gradient.setColorAt( 0, QColor::fromRgbF( shade, shade, shade, 0.3 ) );
    gradient.setColorAt( 1, QColor::fromRgbF( shade, shade, shade, 0 ) );
    painter->setPen( Qt::NoPen );
    painter->setBrush( gradient );
    painter->drawRoundedRect( rect, radius, radius );

    painter->translate( -0.5, -0.5 );
}

void
PartitionSplitterWidget::drawResizeHandle( QPainter* painter, const QRect& rect, int x )
{
    if ( !m_itemToResize )
    {
        return;
    }
    // The clip left by the last section covers only that section, so it is widened to the row;
    // otherwise the left arrow would be cut away.
    painter->setClipRect( rect );
    painter->setPen( Qt::NoPen );
    painter->setBrush( Qt::black );
    painter->setRenderHint( QPainter::Antialiasing, true );

    const qreal h = PartitionBar::height();
    const int scale = qRound( height() / h );
    QVector< QPointF > arrow = { { 0, h / 2 - 1 }, { 4, h / 2 - 1 }, { 4, h / 2 - 3 }, { 8, h / 2 },
                                 { 4, h / 2 + 3 }, { 4, h / 2 + 1 }, { 0, h / 2 + 1 } };
    for ( QPointF& point : arrow )
    {
        // Scales the arrow about its middle line, so it grows up and down equally. At scale 2, a
        // point 3 above the middle moves to 6 above it, and the tip at x = 8 moves to 16.
        point = QPointF( point.x() * scale, h / 2 + ( point.y() - h / 2 ) * scale );
    }

    QPainterPath leftArrow;
    leftArrow.moveTo( x - arrow.first().x(), arrow.first().y() );
    QPainterPath rightArrow;
    rightArrow.moveTo( x + arrow.first().x(), arrow.first().y() );
    for ( const QPointF& point : qAsConst( arrow ) )
    {
        // The left arrow mirrors the same points by subtracting their x instead of adding it.
        leftArrow.lineTo( x - point.x() + 1, point.y() );
        rightArrow.lineTo( x + point.x(), point.y() );
    }
    painter->drawPath( leftArrow );
    painter->drawPath( rightArrow );

    painter->setRenderHint( QPainter::Antialiasing, false );
    painter->setPen( Qt::black );
    painter->drawLine( x, 0, x, int( h ) - 1 );
}
