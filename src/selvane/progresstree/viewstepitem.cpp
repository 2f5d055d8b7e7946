/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "viewstepitem.h"

#include "progresstreemodel.h"

#include "settings.h"
#include "viewmanager.h"
#include "viewpages/viewstep.h"

// Answers the tree's data requests for one page: its name, a debug tooltip and whether it is the
// current page. A row made from a view step asks that step directly, while one made from two
// functions calls them instead, and a null step pointer tells the two kinds apart. Answers are
// fetched at each request, so a changed name or status shows at the next read.
ViewStepItem::ViewStepItem( const Selvane::ViewStep* step, ProgressTreeItem* parent )
    : ProgressTreeItem( parent )
    , m_step( step )
{
}

ViewStepItem::ViewStepItem( std::function< QString() > prettyName,
                            std::function< const Selvane::ViewStep*() > accessor,
                            ProgressTreeItem* parent )
    : ProgressTreeItem( parent )
    , m_accessor( std::move( accessor ) )
    , m_prettyName( std::move( prettyName ) )
    , m_step( nullptr )
{
}

void
ViewStepItem::appendChild( ProgressTreeItem* item )
{
    // A page row takes no children; the item is not ours to keep either.
    Q_UNUSED( item )
}

QVariant
ViewStepItem::data( int role ) const
{
    if ( role == Qt::DisplayRole )
    {
        if ( m_step )
        {
            return m_step->prettyName();
        }
        // An empty function would throw when called, so a row without one gets an empty name.
        return m_prettyName ? m_prettyName() : QString();
    }
    if ( role == Qt::ToolTipRole )
    {
        const Selvane::Settings* settings = Selvane::Settings::instance();
        if ( !settings || !settings->debugMode() )
        {
            // An invalid value means no tooltip at all, so users outside debug mode see none.
            return QVariant();
        }
        // The leading tag makes Qt treat the tooltip as rich text, which the line breaks added
        // below depend on.
        QString tooltip = QStringLiteral( "<b>Debug information</b>" );
        if ( m_step )
        {
            const QString source = m_step->moduleInstanceKey();
            tooltip.append( QStringLiteral( "<br/>Type:\tViewStep" ) );
            tooltip.append( QStringLiteral( "<br/>Pretty:\t%1" ).arg( m_step->prettyName() ) );
            tooltip.append( QStringLiteral( "<br/>Status:\t%1" ).arg( m_step->prettyStatus() ) );
            tooltip.append(
                QStringLiteral( "<br/>Source:\t%1" ).arg( source.isEmpty() ? QStringLiteral( "built-in" ) : source ) );
        }
        else
        {
            tooltip.append( QStringLiteral( "<br/>Type:\tDelegate" ) );
            tooltip.append( QStringLiteral( "<br/>Pretty:\t%1" ).arg( m_prettyName ? m_prettyName() : QString() ) );
        }
        return tooltip;
    }
    if ( role == ProgressTreeModel::CurrentStepRole )
    {
        const Selvane::ViewManager* manager = Selvane::ViewManager::instance();
        const Selvane::ViewStep* current = manager ? manager->currentStep() : nullptr;
        if ( m_step )
        {
            // Compares addresses: the row is current only if the view manager shows this very step
            // object.
            return bool( current && current == m_step );
        }
        const Selvane::ViewStep* step = m_accessor ? m_accessor() : nullptr;
        // Testing the current step first matters: with no current page and an accessor that gives
        // nullptr, the comparison alone would be true and mark the row.
        return bool( current && step == current );
    }
    // Other roles, such as fonts and icons, are left to the view's defaults.
    return QVariant();
}
