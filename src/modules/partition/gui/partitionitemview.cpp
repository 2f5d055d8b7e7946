/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionitemview.h"

#include <QGuiApplication>
#include <QMouseEvent>

// Starts with a filter that accepts everything, so the mouse handlers can call it before a page
// sets one.
PartitionItemView::PartitionItemView( QWidget* parent )
    : QAbstractItemView( parent )
    , m_canBeSelected( []( const QModelIndex& ) { return true; } )
{
    setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Fixed );
    setFrameStyle( QFrame::NoFrame );
    setSelectionBehavior( QAbstractItemView::SelectRows );
    setSelectionMode( QAbstractItemView::SingleSelection );
    setHorizontalScrollBarPolicy( Qt::ScrollBarAlwaysOff );
    setVerticalScrollBarPolicy( Qt::ScrollBarAlwaysOff );
    // The events arrive at the viewport: it must track the pointer too.
    setMouseTracking( true );
    viewport()->setMouseTracking( true );
}

// An override cursor belongs to the whole application and would outlive a view destroyed under the
// pointer.
PartitionItemView::~PartitionItemView()
{
    setForbiddenCursor( false );
}

QSize
PartitionItemView::minimumSizeHint() const
{
    return sizeHint();
}

QRegion
PartitionItemView::visualRegionForSelection( const QItemSelection& ) const
{
    return QRegion();
}

int
PartitionItemView::horizontalOffset() const
{
    return 0;
}

int
PartitionItemView::verticalOffset() const
{
    return 0;
}

void
PartitionItemView::scrollTo( const QModelIndex&, ScrollHint )
{
}

// Repaints the whole viewport on a change, since visualRegionForSelection() reports no region to
// update.
void
PartitionItemView::setSelectionModel( QItemSelectionModel* selectionModel )
{
    QAbstractItemView::setSelectionModel( selectionModel );
    if ( selectionModel )
    {
        connect( selectionModel, &QItemSelectionModel::selectionChanged, this, [ this ] { viewport()->repaint(); } );
    }
}

// The filter must not be empty: it is called unchecked, and an empty std::function throws. It has
// to cope with invalid indexes too, which it gets when a press hits no partition.
void
PartitionItemView::setSelectionFilter( SelectionFilter filter )
{
    m_canBeSelected = std::move( filter );
}

QModelIndex
PartitionItemView::moveCursor( CursorAction, Qt::KeyboardModifiers )
{
    return QModelIndex();
}

bool
PartitionItemView::isIndexHidden( const QModelIndex& ) const
{
    return false;
}

void
PartitionItemView::selectIfAllowed( const QModelIndex& index, QItemSelectionModel::SelectionFlags flags )
{
    if ( m_canBeSelected( index ) )
    {
        selectionModel()->select( index, flags );
    }
}

// Qt stacks override cursors, so pushes and pops must pair up. Moving across three adjoining
// refused partitions pushes one cursor, and leaving the view pops it.
void
PartitionItemView::setForbiddenCursor( bool forbidden )
{
    // One override at a time, and none left behind.
    if ( forbidden && !m_holdsOverrideCursor )
    {
        QGuiApplication::setOverrideCursor( Qt::ForbiddenCursor );
        m_holdsOverrideCursor = true;
    }
    else if ( !forbidden && m_holdsOverrideCursor )
    {
        QGuiApplication::restoreOverrideCursor();
        m_holdsOverrideCursor = false;
    }
}

void
PartitionItemView::mouseMoveEvent( QMouseEvent* event )
{
    const QModelIndex candidate = indexAt( event->pos() );
    // Moves within one partition end here, which spares a repaint for every pixel.
    if ( candidate == m_hoveredIndex )
    {
        return;
    }
    // Stored before the repaint, because painting reads it for the highlight.
    m_hoveredIndex = candidate;
    setForbiddenCursor( m_hoveredIndex.isValid() && !m_canBeSelected( m_hoveredIndex ) );
    viewport()->repaint();
}

void
PartitionItemView::leaveEvent( QEvent* )
{
    setForbiddenCursor( false );
    if ( m_hoveredIndex.isValid() )
    {
        m_hoveredIndex = QModelIndex();
        viewport()->repaint();
    }
}

// A refused press is accepted without reaching the base class, so the selection stays and the
// event does not travel on to the parent widget.
void
PartitionItemView::mousePressEvent( QMouseEvent* event )
{
    const QModelIndex candidate = indexAt( event->pos() );
    if ( m_canBeSelected( candidate ) )
    {
        QAbstractItemView::mousePressEvent( event );
    }
    else
    {
        event->accept();
    }
}

// Tells the layout to ask for sizeHint() again; there are no scroll bars to adjust.
void
PartitionItemView::updateGeometries()
{
    updateGeometry();
}
