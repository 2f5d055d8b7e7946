/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "viewstep.h"

namespace Selvane
{

// Gives installer pages their default behaviour: the hooks a step may leave alone do nothing or
// return an empty or null result, so a subclass overrides just those it needs. The only state kept
// here is the instance key.
ViewStep::ViewStep( QObject* parent )
    : QObject( parent )
{
}

ViewStep::~ViewStep() = default;

QString
ViewStep::prettyStatus() const
{
    return QString();
}

QWidget*
ViewStep::createSummaryWidget() const
{
    return nullptr;
}

void
ViewStep::next()
{
}

void
ViewStep::back()
{
}

void
ViewStep::onActivate()
{
}

void
ViewStep::onLeave()
{
}

void
ViewStep::setConfigurationMap( const QVariantMap& )
{
}

RequirementsList
ViewStep::checkRequirements()
{
    return RequirementsList();
}

void
ViewStep::setModuleInstanceKey( const QString& instanceKey )
{
    m_instanceKey = instanceKey;
}

}  // namespace Selvane
