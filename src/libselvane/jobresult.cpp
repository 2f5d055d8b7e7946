/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "jobresult.h"

namespace Selvane
{

JobResult::JobResult( const QString& message, const QString& details, int code )
    : m_message( message )
    , m_details( details )
    , m_code( code )
{
}

JobResult::~JobResult() = default;

JobResult
JobResult::ok()
{
    return JobResult( QString(), QString(), NoError );
}

JobResult
JobResult::error( const QString& message, const QString& details )
{
    return JobResult( message, details, GenericError );
}

JobResult
JobResult::internalError( const QString& message, const QString& details, int code )
{
    // Code 0 would read as success; a failure must never test true.
    return JobResult( message, details, code == NoError ? GenericError : code );
}

}  // namespace Selvane
