/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "processjob.h"

#include "utils/system.h"

namespace Selvane
{

// Runs one stored command as a job and turns the process result into a job result. The constructor
// only stores its arguments; exec() later picks host or target from m_runInChroot. The same
// m_timeoutSec goes to the run as its limit and to explainProcess(), which builds the job result.
ProcessJob::ProcessJob(
    const QString& command, const QString& workingPath, bool runInChroot, int timeoutSec, QObject* parent )
    : Job( parent )
    , m_command( command )
    , m_workingPath( workingPath )
    , m_runInChroot( runInChroot )
    , m_timeoutSec( timeoutSec )
{
}

ProcessJob::~ProcessJob() = default;

QString
ProcessJob::prettyName() const
{
    return ( m_runInChroot ? tr( "Run command '%1' in target system." ) : tr( " Run command '%1'." ) ).arg( m_command );
}

QString
ProcessJob::prettyStatusMessage() const
{
    return tr( "Running command %1 %2" )
        .arg( m_command, m_runInChroot ? QStringLiteral( "in chroot." ) : QStringLiteral( " ." ) );
}

JobResult
ProcessJob::exec()
{
    using SelvaneUtils::System;

    if ( m_runInChroot )
    {
        // The whole text is one list element: "ls -l" names a program called "ls -l", not ls with
        // an option.
        return System::instance()
            ->targetEnvCommand( { m_command }, m_workingPath, QString(), m_timeoutSec )
            .explainProcess( m_command, m_timeoutSec );
    }
    return System::runCommand( System::RunLocation::Host,
                               { QStringLiteral( "/bin/sh" ), QStringLiteral( "-c" ), m_command },
                               m_workingPath,
                               QString(),
                               m_timeoutSec )
        .explainProcess( m_command, m_timeoutSec );
}

}  // namespace Selvane
