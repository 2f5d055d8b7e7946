/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "pythonjobmodule.h"

#include "pythonjob.h"

#include <QDir>

namespace Selvane
{

PythonJobModule::PythonJobModule() = default;

PythonJobModule::~PythonJobModule() = default;

Module::Type
PythonJobModule::type() const
{
    return Type::Job;
}

Module::Interface
PythonJobModule::interface() const
{
    return Interface::Python;
}

void
PythonJobModule::initFrom( const QVariantMap& moduleDescriptor )
{
    Module::initFrom( moduleDescriptor );

    m_workingPath = QDir( location() ).absolutePath();
    const QString script = moduleDescriptor.value( QStringLiteral( "script" ) ).toString();
    if ( !script.isEmpty() )
    {
        m_scriptFileName = script;
    }
}

void
PythonJobModule::loadSelf()
{
    if ( m_loaded )
    {
        return;
    }
    m_job = job_ptr( new PythonJob( m_scriptFileName, m_workingPath, m_configurationMap, nullptr ) );
    m_loaded = true;
}

JobList
PythonJobModule::jobs() const
{
    return m_job ? JobList { m_job } : JobList();
}

}  // namespace Selvane
