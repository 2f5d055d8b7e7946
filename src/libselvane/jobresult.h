/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_JOBRESULT_H
#define SELVANE_JOBRESULT_H

#include "selvaneexport.h"

#include <QString>

namespace Selvane
{

/** @brief The outcome of one job: success, or a failure with a message and details.
 *
 * A result tests true exactly when it is a success:
 * @code
 * if ( auto r = job->exec(); !r ) { cError() << r.message() << r.details(); }
 * @endcode
 */
class SELVANE_EXPORT JobResult
{
public:
    enum
    {
        NoError = 0,
        GenericError = -1,
        PythonUncaughtException = 1,
        InvalidConfiguration = 2
    };

    JobResult( const JobResult& ) = default;
    JobResult( JobResult&& ) = default;
    JobResult& operator=( const JobResult& ) = default;
    JobResult& operator=( JobResult&& ) = default;
    virtual ~JobResult();

    explicit operator bool() const { return m_code == NoError; }

    QString message() const { return m_message; }
    void setMessage( const QString& message ) { m_message = message; }
    QString details() const { return m_details; }
    void setDetails( const QString& details ) { m_details = details; }
    int errorCode() const { return m_code; }

    static JobResult ok();
    static JobResult error( const QString& message, const QString& details = QString() );
    /// @brief A failure with a specific code (2 marks bad configuration).
    static JobResult internalError( const QString& message, const QString& details, int code );

protected:
    JobResult( const QString& message, const QString& details, int code );

private:
    QString m_message;
    QString m_details;
    int m_code;
};

}  // namespace Selvane

#endif
