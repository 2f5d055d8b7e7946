/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "viewmodule.h"

#include "modulesystem/moduleloaders.h"
#include "modulesystem/pluginfactory.h"
#include "viewmanager.h"
#include "viewpages/viewstep.h"

#include "utils/logger.h"

#include <QPluginLoader>

namespace Selvane
{

// Turns a module descriptor into a page. initFrom() prepares a loader for the plug-in library;
// loadSelf() has the plug-in's factory create the view step, configures it and hands it to the
// view manager. jobs() and checkRequirements() forward to that step and give empty lists while
// there is none. initFrom() has to come before loadSelf(), because without a loader no step is
// made.
ViewModule::ViewModule() = default;

ViewModule::~ViewModule()
{
    // The library stays mapped: the view manager still holds the page.
    delete m_loader;
}

Module::Type
ViewModule::type() const
{
    return Type::View;
}

Module::Interface
ViewModule::interface() const
{
    return Interface::QtPlugin;
}

void
ViewModule::initFrom( const QVariantMap& moduleDescriptor )
{
    Module::initFrom( moduleDescriptor );
    delete m_loader;
    m_loader = new QPluginLoader( pluginFileName( location(), moduleDescriptor.value( QStringLiteral( "load" ) ) ) );
}

void
ViewModule::loadSelf()
{
    if ( m_loaded )
    {
        // The view manager already has the page; a second one would show twice.
        return;
    }

    if ( m_loader )
    {
        // A library that cannot be loaded gives a null instance, and a root object of another type
        // fails the cast, so both end in this one warning.
        auto* factory = qobject_cast< PluginFactory* >( m_loader->instance() );
        if ( !factory )
        {
            cWarning() << Q_FUNC_INFO << "No factory:" << m_loader->errorString();
            return;
        }
        m_viewStep = factory->create< ViewStep >();
        if ( !m_viewStep )
        {
            cWarning() << Q_FUNC_INFO << "create() failed" << m_loader->errorString();
            return;
        }
    }

    if ( !m_viewStep )
    {
        cWarning() << Q_FUNC_INFO << "No view step was created";
        return;
    }

    ViewManager* manager = ViewManager::instance();
    if ( !manager )
    {
        cError() << Q_FUNC_INFO << "There is no view manager for" << instanceKey();
        // No manager will own the step, so it is deleted here. The null pointer keeps jobs() and
        // checkRequirements() off it, and m_loaded stays false, so loadSelf() can be tried again.
        delete m_viewStep;
        m_viewStep = nullptr;
        return;
    }

    m_viewStep->setParent( manager );
    // The key goes in before the configuration, since a step may read its key in
    // setConfigurationMap().
    m_viewStep->setModuleInstanceKey( instanceKey() );
    m_viewStep->setConfigurationMap( m_configurationMap );
    manager->addViewStep( m_viewStep );
    m_loaded = true;
    cDebug() << "ViewModule" << instanceKey() << "loading complete.";
}

JobList
ViewModule::jobs() const
{
    return m_viewStep ? m_viewStep->jobs() : JobList();
}

RequirementsList
ViewModule::checkRequirements()
{
    return m_viewStep ? m_viewStep->checkRequirements() : RequirementsList();
}

}  // namespace Selvane
