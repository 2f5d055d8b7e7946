/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include <boost/python.hpp>

#include "pythonjobinterface.h"

#include "python/variant.h"
#include "pythonjob.h"

#include <QDir>

namespace SelvanePython
{

// Copies a job's names, path and configuration for its script and passes progress back; job must
// not be null, and a working path "/x/foo" gives the moduleName "foo".
PythonJobInterface::PythonJobInterface( Selvane::PythonJob* job )
    : moduleName( QDir( job->workingPath() ).dirName().toStdString() )
    , prettyName( job->prettyName().toStdString() )
    , workingPath( job->workingPath().toStdString() )
    , configuration( variantMapToPyDict( job->configuration() ) )
    , m_job( job )
{
}

void
PythonJobInterface::setprogress( double progress )
{
    // NaN fails both comparisons; m_job turns null once the job is destroyed.
    if ( progress >= 0.0 && progress <= 1.0 && m_job )
    {
        m_job->emitProgress( progress );
    }
}

}  // namespace SelvanePython
