/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_MODULESYSTEM_CPPJOBMODULE_H
#define SELVANEUI_MODULESYSTEM_CPPJOBMODULE_H

#include "selvaneuiexport.h"

#include "modulesystem/module.h"

class QPluginLoader;

namespace Selvane
{

/** @brief A job module built as a Qt plug-in: its factory makes one Selvane::CppJob.
 *
 * The plug-in file is found as for a ViewModule. loadSelf() creates the
 * job, sets its instance key and hands it the configuration map.
 */
class SELVANEUI_EXPORT CppJobModule : public Module
{
public:
    CppJobModule();
    ~CppJobModule() override;

    Type type() const override;
    Interface interface() const override;

    void loadSelf() override;
    /// @brief The one job, once loaded.
    JobList jobs() const override;

    void initFrom( const QVariantMap& moduleDescriptor ) override;

private:
    QPluginLoader* m_loader = nullptr;
    job_ptr m_job;
};

}  // namespace Selvane

#endif
