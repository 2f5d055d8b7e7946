/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_NETINSTALL_NETINSTALLVIEWSTEP_H
#define SELVANE_NETINSTALL_NETINSTALLVIEWSTEP_H

#include "packagetreeitem.h"

#include "modulesystem/pluginfactory.h"
#include "viewpages/viewstep.h"

#include <QPointer>
#include <QVariantList>

class NetInstallPage;

/** @brief Lets the user choose groups of extra packages from a list the distribution publishes.
 *
 * Configured by the module instance's map:
 * @code
 * groupsUrl: "https://example.org/netinstall.yaml"   # or file:///usr/share/...
 * required: false
 * @endcode
 * On leaving, the chosen packages go into "packageOperations" for a
 * package-installing job of the distribution:
 * @code
 * - install: [ a, { pre-script: "", package: c, post-script: "..." } ]   # critical ones
 * - try_install: [ b ]                                                    # the others
 * @endcode
 * When nothing is chosen any more, the value this step wrote earlier is
 * removed, so deselected packages are not installed.
 */
class NetInstallViewStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    explicit NetInstallViewStep( QObject* parent = nullptr );
    ~NetInstallViewStep() override;

    QString prettyName() const override;
    QString prettyStatus() const override;
    QWidget* widget() override;

    bool isNextEnabled() const override;
    bool isBackEnabled() const override;
    bool isAtBeginning() const override;
    bool isAtEnd() const override;

    Selvane::JobList jobs() const override;

    void onActivate() override;
    void onLeave() override;

    void setConfigurationMap( const QVariantMap& configurationMap ) override;

    /// @brief The "packageOperations" value for @p packages; empty when there are none.
    static QVariantList packageOperations( const QList< PackageTreeItem::ItemData >& packages );

public Q_SLOTS:
    void nextIsReady( bool ready );

private:
    // The view manager's stack may delete the page before the step.
    QPointer< NetInstallPage > m_widget;
    QString m_prettyStatus;
    Selvane::JobList m_jobs;
    bool m_nextEnabled = false;
    bool m_wroteOperations = false;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( NetInstallViewStepFactory )

#endif
