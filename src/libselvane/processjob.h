/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PROCESSJOB_H
#define SELVANE_PROCESSJOB_H

#include "job.h"
#include "selvaneexport.h"

#include <QString>

namespace Selvane
{

/** @brief The job of a process job module: one command from its descriptor.
 *
 * On the host the command line is read by `/bin/sh -c`. With @p runInChroot
 * it names the one program to run in the target (through chroot in chroot
 * mode): it is not split into words and no shell reads it.
 *
 * Every failure (no target root, a bad working directory, a time-out, a
 * non-zero exit code ...) comes back as a failed job result.
 */
class SELVANE_EXPORT ProcessJob : public Job
{
    Q_OBJECT
public:
    /** @param workingPath directory to run in (the module's directory)
     *  @param timeoutSec time limit in seconds, 0 for none
     */
    ProcessJob( const QString& command,
                const QString& workingPath,
                bool runInChroot = false,
                int timeoutSec = 30,
                QObject* parent = nullptr );
    ~ProcessJob() override;

    QString prettyName() const override;
    QString prettyStatusMessage() const override;
    JobResult exec() override;

private:
    QString m_command;
    QString m_workingPath;
    bool m_runInChroot;
    int m_timeoutSec;
};

}  // namespace Selvane

#endif
