/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "pythonjobmodule.h"

#include "pythonjob.h"

#include "utils/logger.h"

#include <QDir>
#include <QFileInfo>

namespace Selvane
{

// Turns a module descriptor into a single Python job in two steps: initFrom() records the
// directory and the script name, and loadSelf() builds the job from them, so it has to run second.
// Until a load succeeds there is no job, and jobs() returns an empty list.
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
    // A repeated call keeps the existing job instead of making another.
    if ( m_loaded )
    {
        return;
    }
    // Found missing only when the job runs, the script would fail the
    // installation half-way, after the disks have been changed.
    const QFileInfo script( QDir( m_workingPath ), m_scriptFileName );
    if ( m_scriptFileName.isEmpty() || !script.isFile() )
    {
        cWarning() << "Python module" << instanceKey() << "has no script"
                   << ( m_scriptFileName.isEmpty() ? QStringLiteral( "(\"script\" is not set)" ) : script.filePath() );
        // Returning here leaves m_loaded false and m_job null, so a later call looks for the
        // script again.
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
