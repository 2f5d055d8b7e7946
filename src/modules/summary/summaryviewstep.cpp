/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "summaryviewstep.h"

#include "summarypage.h"

// Plugs the summary page into the sequence of view steps. The step makes one page in its
// constructor and returns that same page from widget(). Activation is passed on to the page, which
// collects the other steps' summaries; leaving makes the page swap them for an empty content
// widget.
SELVANE_PLUGIN_FACTORY_DEFINITION( SummaryViewStepFactory, registerPlugin< SummaryViewStep >(); )

SummaryViewStep::SummaryViewStep( QObject* parent )
    : Selvane::ViewStep( parent )
    , m_widget( new SummaryPage( this ) )
{
    Q_EMIT nextStatusChanged( true );
}

SummaryViewStep::~SummaryViewStep()
{
    // Once shown, the page belongs to the view manager's stack.
    if ( m_widget && !m_widget->parent() )
    {
        // Deletion waits for the event loop, so events still pending for the page do not meet a
        // destroyed object.
        m_widget->deleteLater();
    }
}

QString
SummaryViewStep::prettyName() const
{
    return tr( "Summary" );
}

QWidget*
SummaryViewStep::widget()
{
    return m_widget;
}

bool
SummaryViewStep::isNextEnabled() const
{
    return true;
}

bool
SummaryViewStep::isBackEnabled() const
{
    return true;
}

bool
SummaryViewStep::isAtBeginning() const
{
    return true;
}

bool
SummaryViewStep::isAtEnd() const
{
    return true;
}

Selvane::JobList
SummaryViewStep::jobs() const
{
    return Selvane::JobList();
}

void
SummaryViewStep::onActivate()
{
    m_widget->onActivate();
}

void
SummaryViewStep::onLeave()
{
    m_widget->createContentWidget();
}
