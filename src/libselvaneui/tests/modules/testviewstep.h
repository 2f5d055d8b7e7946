/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_TESTS_MODULES_TESTVIEWSTEP_H
#define SELVANEUI_TESTS_MODULES_TESTVIEWSTEP_H

#include "modulesystem/pluginfactory.h"
#include "viewpages/viewstep.h"

#include <QVariantMap>

class QStackedWidget;

/** @brief The page of the test view module: two inner pages.
 *
 * Records in dynamic properties what the loader did before handing over
 * the configuration ("keyAtConfiguration", "inViewManagerAtConfiguration").
 * Its jobs are one LineJob for the configuration's "output"; its one
 * requirement comes from the "requirement" map ("satisfied", "mandatory").
 */
class TestViewStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    explicit TestViewStep( QObject* parent = nullptr );
    ~TestViewStep() override;

    QString prettyName() const override;
    QWidget* widget() override;
    void next() override;
    void back() override;
    bool isNextEnabled() const override { return true; }
    bool isBackEnabled() const override { return true; }
    bool isAtBeginning() const override;
    bool isAtEnd() const override;
    Selvane::JobList jobs() const override;
    void setConfigurationMap( const QVariantMap& configurationMap ) override;
    Selvane::RequirementsList checkRequirements() override;

private:
    QStackedWidget* m_widget;
    QVariantMap m_configuration;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( TestViewStepFactory )

#endif
