/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "testpluginstep.h"

#include <QWidget>

// Registers the step with the plug-in's factory and gives it a single empty widget.
SELVANE_PLUGIN_FACTORY_DEFINITION( TestPluginStepFactory, registerPlugin< TestPluginStep >(); )

TestPluginStep::TestPluginStep( QObject* parent )
    : Selvane::ViewStep( parent )
    , m_widget( new QWidget() )
{
}

TestPluginStep::~TestPluginStep()
{
    delete m_widget;
}

QString
TestPluginStep::prettyName() const
{
    return QStringLiteral( "Plug-in page" );
}

QWidget*
TestPluginStep::widget()
{
    // The step keeps ownership and deletes the widget in its destructor; callers must not.
    return m_widget;
}
