/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "progresstreeview.h"

#include "progresstreedelegate.h"

#include "branding.h"
#include "viewmanager.h"

#include <QColor>
#include <QPalette>

// Sets up a flat, unselectable tree view that leaves row painting to its delegate and repaints
// when the current page changes. The constructor registers the view as the shared instance and the
// destructor withdraws it; setModel() then attaches the model and subscribes to the view manager.
ProgressTreeView* ProgressTreeView::s_instance = nullptr;

ProgressTreeView::ProgressTreeView( QWidget* parent )
    : QTreeView( parent )
    , m_delegate( nullptr )
{
    s_instance = this;

    setObjectName( QStringLiteral( "sidebarMenuApp" ) );
    setFrameShape( QFrame::NoFrame );
    setContentsMargins( 0, 0, 0, 0 );
    setHeaderHidden( true );
    setRootIsDecorated( true );
    setExpandsOnDoubleClick( true );
    setSelectionMode( QAbstractItemView::NoSelection );
    setDragDropMode( QAbstractItemView::NoDragDrop );
    setAcceptDrops( false );
    setUniformRowHeights( false );
    setIndentation( 0 );
    setSortingEnabled( false );
    // The delegate fits every name into the sidebar's fixed width.
    setHorizontalScrollBarPolicy( Qt::ScrollBarAlwaysOff );

    m_delegate = new ProgressTreeDelegate( this );
    setItemDelegate( m_delegate );

    const Selvane::Branding* branding = Selvane::Branding::instance();
    if ( branding )
    {
        QPalette plt = palette();
        plt.setColor( QPalette::Base, QColor( branding->styleString( Selvane::Branding::SidebarBackground ) ) );
        // Changes a copy of the palette, so the other colours stay as they were; Base also fills
        // the area below the last row.
        setPalette( plt );
    }
}

ProgressTreeView::~ProgressTreeView()
{
    // A view made later may have taken over the pointer, and must keep it.
    if ( s_instance == this )
    {
        s_instance = nullptr;
    }
}

ProgressTreeView*
ProgressTreeView::instance()
{
    return s_instance;
}

void
ProgressTreeView::setModel( QAbstractItemModel* model )
{
    // Passing nullptr is ignored too once a model is set, so it cannot be detached.
    if ( this->model() )
    {
        return;
    }

    QTreeView::setModel( model );
    expandAll();

    const Selvane::ViewManager* manager = Selvane::ViewManager::instance();
    if ( manager )
    {
        // The model sends no dataChanged() when the page changes. Repainting makes the delegate
        // read CurrentStepRole again, for the old and the new row alike. With the view as context
        // object, the connection ends when the view is destroyed.
        connect(
            manager,
            &Selvane::ViewManager::currentStepChanged,
            this,
            [ this ] { viewport()->update(); },
            Qt::UniqueConnection );
    }
}
