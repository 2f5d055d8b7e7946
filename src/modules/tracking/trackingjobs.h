/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_TRACKING_TRACKINGJOBS_H
#define SELVANE_TRACKING_TRACKINGJOBS_H

#include "job.h"

class QNetworkAccessManager;
class QNetworkReply;

/** @brief Sends the one-time install report: one HTTP GET to a prepared address.
 *
 * The report is optional: a reply that never comes, or comes with an error,
 * is logged as a warning and does not fail the installation.
 */
class TrackingInstallJob : public Selvane::Job
{
    Q_OBJECT
public:
    explicit TrackingInstallJob( const QString& url );
    ~TrackingInstallJob() override;

    QString prettyName() const override;
    QString prettyDescription() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

    /// The address the report goes to.
    QString url() const { return m_url; }

    /// How long the report may take, in milliseconds.
    static constexpr int timeoutMs = 5000;

public Q_SLOTS:
    void dataIsHere( QNetworkReply* reply );

private:
    QString m_url;
    QNetworkAccessManager* m_networkManager = nullptr;
};

/** @brief Makes the target's release-upgrade checks name the machine.
 *
 * A short script in the target writes its machine identifier, once it is
 * known to be one, into the URLs of /etc/update-manager/meta-release.
 */
class TrackingMachineVexaJob : public Selvane::Job
{
    Q_OBJECT
public:
    TrackingMachineVexaJob();

    QString prettyName() const override;
    QString prettyDescription() const override;
    QString prettyStatusMessage() const override;
    Selvane::JobResult exec() override;

    /// The script the job runs in the target, with the release server's address.
    static QString script();
};

#endif
