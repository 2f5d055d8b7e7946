/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_USERS_USERSVIEWSTEP_H
#define SELVANE_USERS_USERSVIEWSTEP_H

#include "config.h"

#include "modulesystem/pluginfactory.h"
#include "viewpages/viewstep.h"

#include <QPointer>

class UsersPage;

/** @brief The step of the users module: the users page and its jobs.
 *
 * Reads users.conf (see Config), hands the page its settings and publishes
 * "autologinGroup", "sudoersGroup", "setRootPassword" and "userShell" in
 * the global storage. The jobs are built anew each time the page is left.
 */
class UsersViewStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    explicit UsersViewStep( QObject* parent = nullptr );
    ~UsersViewStep() override;

    QString prettyName() const override;
    QWidget* widget() override;

    bool isNextEnabled() const override;
    bool isBackEnabled() const override;
    bool isAtBeginning() const override;
    bool isAtEnd() const override;

    void onActivate() override;
    void onLeave() override;

    Selvane::JobList jobs() const override;

    void setConfigurationMap( const QVariantMap& configurationMap ) override;

    const Config& config() const { return m_config; }

private:
    // The view manager's stack may delete the page before the step.
    QPointer< UsersPage > m_page;
    Selvane::JobList m_jobList;
    Config m_config;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( UsersViewStepFactory )

#endif
