/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "processresult.h"

#include "utils/string.h"

#include <QCoreApplication>

namespace SelvaneUtils
{

namespace
{
// Builds the tail of the details text. Both forms begin with a line break, so a caller appends the
// note straight after its sentence. The output is escaped here, so callers pass it raw.
QString
outputNote( const QString& output )
{
    if ( output.isEmpty() )
    {
        return QLatin1Char( '\n' )
            + QCoreApplication::translate( "ProcessResult", "There was no output from the command." );
    }
    return QLatin1Char( '\n' ) + QCoreApplication::translate( "ProcessResult", "Output:\n" )
        + escapeForRichText( output );
}
}  // namespace

// Turns one number into a job result. The same int carries real exit codes and the negative values
// of Code, so the cases are cast to int and whatever they don't name falls to the default.
// timeoutSec is used only for a time-out; for other outcomes its value has no effect.
Selvane::JobResult
ProcessResult::explainProcess( int errorCode, const QString& commandText, const QString& output, int timeoutSec )
{
    using Selvane::JobResult;
    // The details are rich text: the command and its output are values in it.
    const QString command = escapeForRichText( commandText );

    switch ( errorCode )
    {
    case static_cast< int >( Code::NoError ):
        return JobResult::ok();
    // The note is joined on after arg() has filled in the command, so a "%1" in the command's
    // output is left as it is.
    case static_cast< int >( Code::Crashed ):
        return JobResult::error(
            QCoreApplication::translate( "ProcessResult", "External command crashed." ),
            QCoreApplication::translate( "ProcessResult", "Command <i>%1</i> crashed." ).arg( command )
                + outputNote( output ) );
    // The command never ran, so there is no output note here.
    case static_cast< int >( Code::FailedToStart ):
        return JobResult::error(
            QCoreApplication::translate( "ProcessResult", "External command failed to start." ),
            QCoreApplication::translate( "ProcessResult", "Command <i>%1</i> failed to start." ).arg( command ) );
    // Neither the command nor its output is shown, because the call was refused before anything
    // was started.
    case static_cast< int >( Code::BadParameters ):
        return JobResult::error(
            QCoreApplication::translate( "ProcessResult", "Internal error when starting command." ),
            QCoreApplication::translate( "ProcessResult", "Bad parameters for process job call." ) );
    case static_cast< int >( Code::TimedOut ):
        // The multi-argument arg() keeps a "%2" inside the command text as it is.
        return JobResult::error(
            QCoreApplication::translate( "ProcessResult", "External command failed to finish." ),
            QCoreApplication::translate( "ProcessResult", "Command <i>%1</i> failed to finish in %2 seconds." )
                    .arg( command, QString::number( timeoutSec ) )
                + outputNote( output ) );
    // Any output the command had produced by then is left out of the details.
    case static_cast< int >( Code::Cancelled ):
        return JobResult::error( QCoreApplication::translate( "ProcessResult", "External command was stopped." ),
                                 QCoreApplication::translate(
                                     "ProcessResult", "Command <i>%1</i> was stopped: the installation was cancelled." )
                                     .arg( command ) );
    // Takes every other value, normally a non-zero exit code. With errorCode 127, command
    // "useradd" and empty output, the details read "Command <i>useradd</i> finished with exit code
    // 127.", then on the next line "There was no output from the command."
    default:
        return JobResult::error(
            QCoreApplication::translate( "ProcessResult", "External command finished with errors." ),
            QCoreApplication::translate( "ProcessResult", "Command <i>%1</i> finished with exit code %2." )
                    .arg( command, QString::number( errorCode ) )
                + outputNote( output ) );
    }
}

}  // namespace SelvaneUtils
