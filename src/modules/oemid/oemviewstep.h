/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_OEMID_OEMVIEWSTEP_H
#define SELVANE_OEMID_OEMVIEWSTEP_H

#include "modulesystem/pluginfactory.h"
#include "viewpages/viewstep.h"

#include <QPointer>

class OEMPage;

/// Every "@@DATE@@" in @p text replaced by today's date (YYYY-MM-DD).
QString substitute( QString text );

/** @brief Asks for the OEM batch identifier and writes it into the target.
 *
 * The configured "batch-identifier" is proposed on the first visit; what
 * the user leaves on the page is shown in the summary and written.
 */
class OEMViewStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    explicit OEMViewStep( QObject* parent = nullptr );
    ~OEMViewStep() override;

    QString prettyName() const override;
    QString prettyStatus() const override;
    QWidget* widget() override;

    bool isNextEnabled() const override;
    bool isBackEnabled() const override;
    bool isAtBeginning() const override;
    bool isAtEnd() const override;

    void onActivate() override;
    void onLeave() override;

    Selvane::JobList jobs() const override;
    void setConfigurationMap( const QVariantMap& configurationMap ) override;

private:
    QString m_conf_batchIdentifier;
    QString m_user_batchIdentifier;
    QPointer< OEMPage > m_widget;
    bool m_visited = false;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( OEMViewStepFactory )

#endif
