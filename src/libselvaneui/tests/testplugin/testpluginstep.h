/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_TESTS_TESTPLUGIN_TESTPLUGINSTEP_H
#define SELVANEUI_TESTS_TESTPLUGIN_TESTPLUGINSTEP_H

#include "modulesystem/pluginfactory.h"
#include "viewpages/viewstep.h"

/// @brief The one page of the plug-in that tst_pluginfactory loads.
class TestPluginStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    explicit TestPluginStep( QObject* parent = nullptr );
    ~TestPluginStep() override;

    QString prettyName() const override;
    QWidget* widget() override;
    bool isNextEnabled() const override { return true; }
    bool isBackEnabled() const override { return true; }
    // The only page is both first and last, so this and isAtEnd() are true together, and next()
    // and back() are not overridden.
    bool isAtBeginning() const override { return true; }
    bool isAtEnd() const override { return true; }
    // Empty whatever the settings say, as this step keeps no configuration.
    Selvane::JobList jobs() const override { return {}; }

private:
    // Made in the constructor and kept until the destructor, so widget() never returns null.
    QWidget* m_widget;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( TestPluginStepFactory )

#endif
