/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_WELCOME_WELCOMEVIEWSTEP_H
#define SELVANE_WELCOME_WELCOMEVIEWSTEP_H

#include "modulesystem/pluginfactory.h"
#include "viewpages/viewstep.h"

#include <QPointer>

class GeneralRequirements;
class WelcomePage;

namespace SelvaneUtils
{
namespace GeoIP
{
class Handler;
}
}  // namespace SelvaneUtils

/** @brief The first page of a run: a welcome, the system requirements and the language.
 *
 * Configured by the module instance's map (see welcome.conf):
 * @code
 * showSupportUrl: true
 * requirements:
 *     requiredStorage: 5.5
 *     check: [ storage, ram ]
 *     required: [ storage ]
 * geoip:
 *     style: json
 *     url: https://geoip.example.org/json
 *     selector: country_code
 * languageIcon: languages
 * @endcode
 * Next opens once the shell reports that no mandatory requirement of any
 * module failed. A GeoIP country code, when configured, preselects a
 * language of that country.
 */
class WelcomeViewStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    explicit WelcomeViewStep( QObject* parent = nullptr );
    ~WelcomeViewStep() override;

    QString prettyName() const override;
    QWidget* widget() override;

    bool isNextEnabled() const override;
    bool isBackEnabled() const override;
    bool isAtBeginning() const override;
    bool isAtEnd() const override;

    Selvane::JobList jobs() const override;

    void setConfigurationMap( const QVariantMap& configurationMap ) override;
    /// @brief The general requirement checks; called on a worker thread.
    Selvane::RequirementsList checkRequirements() override;

    /// @brief Preselects the language of country @p countryCode (two letters), when a translation fits.
    void setCountry( const QString& countryCode, SelvaneUtils::GeoIP::Handler* handler );

    GeneralRequirements* requirements() const { return m_requirements; }

private:
    GeneralRequirements* m_requirements;
    // The view manager's stack may delete the page before the step.
    QPointer< WelcomePage > m_widget;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( WelcomeViewStepFactory )

#endif
