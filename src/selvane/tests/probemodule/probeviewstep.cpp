/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "probeviewstep.h"

#include "utils/logger.h"

#include <QLabel>

// The factory name has to match the one in the header's declaration.
SELVANE_PLUGIN_FACTORY_DEFINITION( ProbeViewStepFactory, registerPlugin< ProbeViewStep >(); )

ProbeViewStep::ProbeViewStep( QObject* parent )
    : Selvane::ViewStep( parent )
    , m_widget( new QLabel( QStringLiteral( "probe" ) ) )
{
}

ProbeViewStep::~ProbeViewStep()
{
    // A label placed in a window belongs to its parent; one that was never placed is still this
    // object's to delete.
    if ( !m_widget->parent() )
    {
        delete m_widget;
    }
}

QString
ProbeViewStep::prettyName() const
{
    // The instance key tells several probes apart.
    return QStringLiteral( "Probe %1" ).arg( moduleInstanceKey() );
}

QWidget*
ProbeViewStep::widget()
{
    return m_widget;
}

void
ProbeViewStep::onActivate()
{
    cDebug() << "PROBE: activated" << moduleInstanceKey();
}
