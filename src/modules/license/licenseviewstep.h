/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LICENSE_LICENSEVIEWSTEP_H
#define SELVANE_LICENSE_LICENSEVIEWSTEP_H

#include "modulesystem/pluginfactory.h"
#include "viewpages/viewstep.h"

#include <QPointer>

class LicensePage;

/** @brief Shows the licence agreements of software the distribution installs and asks to accept them.
 *
 * Configured by the module instance's map:
 * @code
 * entries:
 *   - id: nvidia
 *     name: "NVIDIA"
 *     vendor: "Nvidia Corporation"
 *     type: gpudriver
 *     url: "https://www.nvidia.com/en-us/drivers/license/"
 *     required: true
 * @endcode
 * Elements that are not maps, or that make no valid LicenseEntry, are
 * dropped. The step creates no jobs; the page records the answer under
 * "licenseAgree".
 */
class LicenseViewStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    explicit LicenseViewStep( QObject* parent = nullptr );
    ~LicenseViewStep() override;

    QString prettyName() const override;
    QWidget* widget() override;

    bool isNextEnabled() const override;
    bool isBackEnabled() const override;
    bool isAtBeginning() const override;
    bool isAtEnd() const override;

    Selvane::JobList jobs() const override;

    void setConfigurationMap( const QVariantMap& configurationMap ) override;

private:
    // The view manager's stack may delete the page before the step.
    QPointer< LicensePage > m_widget;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( LicenseViewStepFactory )

#endif
