/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_MODULESYSTEM_PYTHONJOBMODULE_H
#define SELVANEUI_MODULESYSTEM_PYTHONJOBMODULE_H

#include "selvaneuiexport.h"

#include "modulesystem/module.h"

namespace Selvane
{

/** @brief A job module whose job is a Python script, run as a Selvane::PythonJob.
 *
 * The descriptor's "script" names the script, relative to the module's
 * directory; the job sees the instance's configuration map. A module whose
 * script does not exist does not load.
 *
 * @code
 * type: "job"
 * interface: "python"
 * name: "packages"
 * script: "main.py"
 * @endcode
 */
class SELVANEUI_EXPORT PythonJobModule : public Module
{
public:
    PythonJobModule();
    ~PythonJobModule() override;

    Type type() const override;
    Interface interface() const override;

    void loadSelf() override;
    JobList jobs() const override;

    void initFrom( const QVariantMap& moduleDescriptor ) override;

    QString scriptFileName() const { return m_scriptFileName; }

private:
    QString m_scriptFileName;
    QString m_workingPath;
    job_ptr m_job;
};

}  // namespace Selvane

#endif
