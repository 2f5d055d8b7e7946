/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "shellprocessjob.h"

#include "utils/logger.h"
#include "utils/variant.h"

#include <climits>

SELVANE_PLUGIN_FACTORY_DEFINITION( ShellProcessJobFactory, registerPlugin< ShellProcessJob >(); )

ShellProcessJob::ShellProcessJob( QObject* parent )
    : Selvane::CppJob( parent )
{
}

ShellProcessJob::~ShellProcessJob() = default;

QString
ShellProcessJob::prettyName() const
{
    return tr( "Shell Processes Job" );
}

// A missing "script" (null list) and a script without usable commands (empty list) both count as
// success with a warning. Otherwise the result of CommandList::run() is passed on unchanged.
Selvane::JobResult
ShellProcessJob::exec()
{
    if ( !m_commands || m_commands->isEmpty() )
    {
        cWarning() << "No commands to execute" << moduleInstanceKey();
        return Selvane::JobResult::ok();
    }
    return m_commands->run();
}

// Each call replaces the command list or drops it, so nothing of an earlier configuration is left
// for exec().
void
ShellProcessJob::setConfigurationMap( const QVariantMap& configurationMap )
{
    const bool dontChroot = SelvaneUtils::getBool( configurationMap, QStringLiteral( "dontChroot" ), false );
    qint64 timeout = SelvaneUtils::getInteger( configurationMap, QStringLiteral( "timeout" ), 10 );
    // Zero and negative values fall back to the default: -7 gives 10 seconds.
    if ( timeout <= 0 )
    {
        timeout = 10;
    }
    // The value is held in 64 bits up to here so that a huge number is capped and not wrapped by
    // the cast to int: 5000000000 becomes 2147483647.
    timeout = qMin< qint64 >( timeout, INT_MAX );

    if ( configurationMap.contains( QStringLiteral( "script" ) ) )
    {
        // CommandList asks whether to run in the target, the opposite of the configuration key.
        m_commands = std::make_unique< SelvaneUtils::CommandList >(
            configurationMap.value( QStringLiteral( "script" ) ), !dontChroot, int( timeout ) );
        if ( m_commands->isEmpty() )
        {
            cDebug() << "ShellProcessJob: \"script\" contains no commands for" << moduleInstanceKey();
            // An empty list is a choice; a number or a map without "command" is a mistake whose
            // job would succeed without running anything, so name where it is.
            const QVariant script = configurationMap.value( QStringLiteral( "script" ) );
            // "script: []" stays without this warning, while "script: 5" or a list of unusable
            // elements gets it.
            if ( !( script.type() == QVariant::List && script.toList().isEmpty() ) )
            {
                cWarning() << "Configuration" << SelvaneUtils::ConfigurationSource::current() << "key script of"
                           << moduleInstanceKey()
                           << "holds no command that can run:" << Logger::excerpt( Logger::toString( script ) )
                           << "- the job runs nothing.";
            }
        }
    }
    else
    {
        cWarning() << "No script given for ShellProcessJob" << moduleInstanceKey();
        // Without this, a list from an earlier call would still run.
        m_commands.reset();
    }
}
