/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_MODULESYSTEM_VIEWMODULE_H
#define SELVANEUI_MODULESYSTEM_VIEWMODULE_H

#include "selvaneuiexport.h"

#include "modulesystem/module.h"

class QPluginLoader;

namespace Selvane
{

class ViewStep;

/** @brief A view module: a Qt plug-in whose factory makes one page.
 *
 * The plug-in file is the descriptor's "load", relative to the module's
 * directory; without one, the first shared library of the directory.
 * loadSelf() creates the view step, sets its instance key, hands it the
 * configuration map and adds it to the view manager. The step is a Qt child
 * of the view manager, which deletes it (and the module does not); the
 * plug-in's library stays loaded for as long as the step may exist. A
 * second loadSelf() does nothing.
 */
class SELVANEUI_EXPORT ViewModule : public Module
{
public:
    ViewModule();
    ~ViewModule() override;

    Type type() const override;
    Interface interface() const override;

    void loadSelf() override;
    /// @brief The page's jobs; none before the page exists.
    JobList jobs() const override;
    RequirementsList checkRequirements() override;

    void initFrom( const QVariantMap& moduleDescriptor ) override;

    /// @brief The page, once loaded; a Qt child of the view manager.
    ViewStep* viewStep() const { return m_viewStep; }

private:
    QPluginLoader* m_loader = nullptr;
    ViewStep* m_viewStep = nullptr;
};

}  // namespace Selvane

#endif
