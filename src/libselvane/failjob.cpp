/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "failjob.h"

#include <QCoreApplication>

namespace Selvane
{

// Reports an error from exec() without doing any work, so a queue that runs this job takes its
// failure path.
FailJob::~FailJob() = default;

JobResult
FailJob::exec()
{
    // The name is filled in after translation, so the lookup uses one fixed text.
    return JobResult::error(
        QCoreApplication::translate( "Selvane::Job", "Job failed (%1)" ).arg( m_name ),
        QCoreApplication::translate( "Selvane::Job", "Programmed job failure was explicitly requested." ) );
}

}  // namespace Selvane
