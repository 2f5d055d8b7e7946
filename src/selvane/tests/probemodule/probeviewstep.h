/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANE_SHELL_TESTS_PROBEMODULE_PROBEVIEWSTEP_H
#define SELVANE_SHELL_TESTS_PROBEMODULE_PROBEVIEWSTEP_H

#include "modulesystem/pluginfactory.h"
#include "viewpages/viewstep.h"

class QLabel;

/// @brief A one-page module for the start-up tests: it logs each activation.
class ProbeViewStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    explicit ProbeViewStep( QObject* parent = nullptr );
    ~ProbeViewStep() override;

    QString prettyName() const override;
    QWidget* widget() override;
    // These four answers are constant: the probe never holds back Next or Back, and as its single
    // page is both beginning and end, either button leaves the step at once.
    bool isNextEnabled() const override { return true; }
    bool isBackEnabled() const override { return true; }
    bool isAtBeginning() const override { return true; }
    bool isAtEnd() const override { return true; }
    void onActivate() override;
    // No jobs, so the probe adds nothing to an installation.
    Selvane::JobList jobs() const override { return {}; }

private:
    // Created in the constructor; a parent widget takes over its ownership.
    QLabel* m_widget;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( ProbeViewStepFactory )

#endif
