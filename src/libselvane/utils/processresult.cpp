/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "processresult.h"

#include <QCoreApplication>

namespace SelvaneUtils
{

namespace
{
QString
tr( const char* text )
{
    return QCoreApplication::translate( "ProcessResult", text );
}

QString
outputNote( const QString& output )
{
    return output.isEmpty() ? QStringLiteral( "\n" ) + tr( "There was no output from the command." )
                            : QStringLiteral( "\n" ) + tr( "Output:\n" ) + output;
}
}  // namespace

Selvane::JobResult
ProcessResult::explainProcess( int errorCode, const QString& command, const QString& output, int timeoutSec )
{
    using Selvane::JobResult;

    switch ( errorCode )
    {
    case static_cast< int >( Code::NoError ):
        return JobResult::ok();
    case static_cast< int >( Code::Crashed ):
        return JobResult::error( tr( "External command crashed." ),
                                 tr( "Command <i>%1</i> crashed." ).arg( command ) + outputNote( output ) );
    case static_cast< int >( Code::FailedToStart ):
        return JobResult::error( tr( "External command failed to start." ),
                                 tr( "Command <i>%1</i> failed to start." ).arg( command ) );
    case static_cast< int >( Code::BadParameters ):
        return JobResult::error( tr( "Internal error when starting command." ),
                                 tr( "Bad parameters for process job call." ) );
    case static_cast< int >( Code::TimedOut ):
        return JobResult::error(
            tr( "External command failed to finish." ),
            tr( "Command <i>%1</i> failed to finish in %2 seconds." ).arg( command, QString::number( timeoutSec ) )
                + outputNote( output ) );
    default:
        return JobResult::error(
            tr( "External command finished with errors." ),
            tr( "Command <i>%1</i> finished with exit code %2." ).arg( command, QString::number( errorCode ) )
                + outputNote( output ) );
    }
}

}  // namespace SelvaneUtils
