/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_MODULESYSTEM_PROCESSJOBMODULE_H
#define SELVANEUI_MODULESYSTEM_PROCESSJOBMODULE_H

#include "selvaneuiexport.h"

#include "modulesystem/module.h"

namespace Selvane
{

/** @brief A job module that runs one command from its descriptor as a Selvane::ProcessJob.
 *
 * Descriptor keys: "command" (the command line), "timeout" (seconds,
 * default 30; 0 for none) and "chroot" (run in the target, default false).
 * The command runs in the module's directory.
 *
 * @code
 * type: "job"
 * interface: "process"
 * name: "copylogs"
 * command: "cp /var/log/installer.log /tmp/"
 * timeout: 10
 * @endcode
 */
class SELVANEUI_EXPORT ProcessJobModule : public Module
{
public:
    ProcessJobModule();
    ~ProcessJobModule() override;

    Type type() const override;
    Interface interface() const override;

    void loadSelf() override;
    JobList jobs() const override;

    void initFrom( const QVariantMap& moduleDescriptor ) override;

    QString command() const { return m_command; }
    int timeoutSeconds() const { return m_secondsTimeout; }
    bool runInChroot() const { return m_runInChroot; }

private:
    QString m_command;
    QString m_workingPath;
    int m_secondsTimeout = 30;
    bool m_runInChroot = false;
    job_ptr m_job;
};

}  // namespace Selvane

#endif
