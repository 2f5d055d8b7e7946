/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "cppjobmodule.h"

#include "modulesystem/moduleloaders.h"
#include "modulesystem/pluginfactory.h"

#include "cppjob.h"
#include "utils/logger.h"

#include <QPluginLoader>

namespace Selvane
{

// Loads a job from a Qt plug-in and hands it out as a list of at most one. initFrom() only works
// out the plug-in file and prepares the loader; loadSelf() opens it, asks its factory for the job
// and configures it. The instance id, location and configuration map must therefore be set before
// the steps that read them.
CppJobModule::CppJobModule() = default;

CppJobModule::~CppJobModule()
{
    // Deleting the loader does not unload the library, so the job, released after this body, still
    // has its code in memory.
    delete m_loader;
}

Module::Type
CppJobModule::type() const
{
    return Type::Job;
}

Module::Interface
CppJobModule::interface() const
{
    return Interface::QtPlugin;
}

void
CppJobModule::initFrom( const QVariantMap& moduleDescriptor )
{
    Module::initFrom( moduleDescriptor );
    // A repeated initFrom() replaces the loader; on the first call the pointer is null and the
    // delete does nothing.
    delete m_loader;
    m_loader = new QPluginLoader( pluginFileName( location(), moduleDescriptor.value( QStringLiteral( "load" ) ) ) );
}

void
CppJobModule::loadSelf()
{
    if ( m_loaded )
    {
        return;
    }
    // A module that fails here fails the whole start-up, so say why where it shows.
    if ( !m_loader )
    {
        cWarning() << Q_FUNC_INFO << "No plug-in loader for" << instanceKey();
        return;
    }
    auto* factory = qobject_cast< PluginFactory* >( m_loader->instance() );
    if ( !factory )
    {
        cWarning() << Q_FUNC_INFO << m_loader->errorString();
        return;
    }
    CppJob* job = factory->create< CppJob >();
    if ( !job )
    {
        cWarning() << Q_FUNC_INFO << m_loader->errorString();
        return;
    }

    job->setModuleInstanceKey( instanceKey() );
    job->setConfigurationMap( m_configurationMap );
    // The job is stored and m_loaded set only once the job is configured, so each early return
    // above leaves the module unloaded.
    m_job = job_ptr( job );
    m_loaded = true;
    cDebug() << "CppJobModule" << instanceKey() << "loading complete.";
}

JobList
CppJobModule::jobs() const
{
    return m_job ? JobList { m_job } : JobList();
}

}  // namespace Selvane
