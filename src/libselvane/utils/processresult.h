/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_PROCESSRESULT_H
#define SELVANE_UTILS_PROCESSRESULT_H

#include "jobresult.h"
#include "selvaneexport.h"

#include <QPair>
#include <QString>
#include <QStringList>

namespace SelvaneUtils
{

/** @brief The outcome of one command run by SelvaneUtils::System.
 *
 * The first value is the command's exit code when it ran to its end, or one
 * of the negative values of Code when it did not; the second value is its
 * standard output and standard error, merged and trimmed.
 *
 * A job usually hands a result straight back to the job queue:
 * @code
 * const auto r = System::instance()->targetEnvCommand( { "useradd", "-m", name } );
 * if ( r.getExitCode() != 0 )
 * {
 *     return r.explainProcess( "useradd", 0 );
 * }
 * @endcode
 */
class SELVANE_EXPORT ProcessResult : public QPair< int, QString >
{
public:
    enum class Code : int
    {
        NoError = 0,
        Crashed = -1,  ///< ended by a signal
        FailedToStart = -2,  ///< could not be started, or had not started after 30 seconds
        BadParameters = -3,  ///< no usable target root or working directory; nothing was started
        TimedOut = -4,  ///< did not finish within its time limit
        Cancelled = -5  ///< ended because the user cancelled the installation
    };

    /// @brief A result with that code and no output.
    explicit ProcessResult( Code code )
        : QPair< int, QString >( static_cast< int >( code ), QString() )
    {
    }
    ProcessResult( int exitCode, const QString& output )
        : QPair< int, QString >( exitCode, output )
    {
    }

    int getExitCode() const { return first; }
    QString getOutput() const { return second; }

    /** @brief Words a process outcome for the user.
     *
     * Exit code 0 gives a successful job result; any other code a failure
     * whose message and details say what went wrong with @p command, with
     * @p output added where it helps. @p timeoutSec is the time limit that
     * was used, for the text of a time-out. The details are rich text:
     * the command and the output are escaped in them, line breaks kept.
     */
    static Selvane::JobResult explainProcess( int errorCode,
                                              const QString& command,
                                              const QString& output,
                                              int timeoutSec );

    /// @brief explainProcess() with this result's code and output.
    Selvane::JobResult explainProcess( const QString& command, int timeoutSec ) const
    {
        return explainProcess( getExitCode(), command, getOutput(), timeoutSec );
    }

    /// @brief explainProcess() with the argument list joined by blanks as the command.
    Selvane::JobResult explainProcess( const QStringList& command, int timeoutSec ) const
    {
        return explainProcess( getExitCode(), command.join( QLatin1Char( ' ' ) ), getOutput(), timeoutSec );
    }
};

}  // namespace SelvaneUtils

#endif
