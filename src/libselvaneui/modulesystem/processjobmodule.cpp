/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "processjobmodule.h"

#include "processjob.h"
#include "utils/logger.h"
#include "utils/variant.h"

#include <QDir>

#include <cmath>

namespace Selvane
{

namespace
{
constexpr int defaultTimeout = 30;

/// @brief Whole, non-negative seconds from @p v; false when it is anything else.
bool
secondsFrom( const QVariant& v, int& seconds )
{
    if ( v.type() == QVariant::Bool )
    {
        return false;
    }
    bool ok = false;
    const double d = v.toDouble( &ok );
    if ( !ok || !std::isfinite( d ) || d < 0 || d != std::floor( d ) || d > 1e9 )
    {
        return false;
    }
    seconds = static_cast< int >( d );
    return true;
}
}  // namespace

ProcessJobModule::ProcessJobModule() = default;

ProcessJobModule::~ProcessJobModule() = default;

Module::Type
ProcessJobModule::type() const
{
    return Type::Job;
}

Module::Interface
ProcessJobModule::interface() const
{
    return Interface::Process;
}

void
ProcessJobModule::initFrom( const QVariantMap& moduleDescriptor )
{
    Module::initFrom( moduleDescriptor );

    m_workingPath = QDir( location() ).absolutePath();

    const QString command = moduleDescriptor.value( QStringLiteral( "command" ) ).toString();
    if ( !command.isEmpty() )
    {
        m_command = command;
    }

    m_secondsTimeout = defaultTimeout;
    const QVariant timeout = moduleDescriptor.value( QStringLiteral( "timeout" ) );
    if ( !timeout.isNull() )
    {
        // Taking a bad value as 0 would lift the time limit altogether.
        if ( !secondsFrom( timeout, m_secondsTimeout ) )
        {
            m_secondsTimeout = defaultTimeout;
            cWarning() << "Module" << name() << "has \"timeout\"" << timeout.toString()
                       << "which is not a number of seconds; using" << defaultTimeout;
        }
    }

    // "chroot: no" must mean no: QVariant::toBool() reads any word but "false" as true.
    m_runInChroot = SelvaneUtils::getBool( moduleDescriptor, QStringLiteral( "chroot" ), false );
}

void
ProcessJobModule::loadSelf()
{
    if ( m_loaded )
    {
        return;
    }
    m_job = job_ptr( new ProcessJob( m_command, m_workingPath, m_runInChroot, m_secondsTimeout, nullptr ) );
    m_loaded = true;
}

JobList
ProcessJobModule::jobs() const
{
    return m_job ? JobList { m_job } : JobList();
}

}  // namespace Selvane
