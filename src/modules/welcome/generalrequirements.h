/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_WELCOME_GENERALREQUIREMENTS_H
#define SELVANE_WELCOME_GENERALREQUIREMENTS_H

#include "modulesystem/requirement.h"

#include <QMutex>
#include <QObject>
#include <QSize>
#include <QStringList>
#include <QVariantMap>

/** @brief The welcome module's system checks: storage, memory, power, internet, root and screen.
 *
 * Configured from the "requirements" map of welcome.conf:
 * @code
 * requiredStorage: 5.5       # GiB on some disk
 * requiredRam: 1.0           # GiB of working memory
 * internetCheckUrl: https://example.org/
 * check: [ storage, ram, power, internet, root, screen ]
 * required: [ storage, ram, root ]
 * @endcode
 * checkRequirements() runs on a worker thread of the requirements
 * checker; the configuration is only read there. The screen size is
 * followed on the main thread and only read, under a lock, by the check.
 */
class GeneralRequirements : public QObject
{
    Q_OBJECT
public:
    /// How long the internet check waits for its reply, in milliseconds.
    static constexpr int defaultInternetCheckTimeout = 10000;

    explicit GeneralRequirements( QObject* parent = nullptr );
    ~GeneralRequirements() override;

    /// @brief Reads the "requirements" map; main thread, before the checks run.
    void setConfigurationMap( const QVariantMap& configurationMap );

    /// @brief Runs the configured checks; one entry per name of "check", in its order.
    Selvane::RequirementsList checkRequirements();

    /// @brief The address the internet check fetches when the configuration names none.
    static QString defaultInternetCheckUrl();

    QStringList checkNames() const { return m_checkNames; }
    QStringList requiredNames() const { return m_requiredNames; }
    double storageGiB() const { return m_storageGiB; }
    double ramGiB() const { return m_ramGiB; }
    QString internetCheckUrl() const { return m_internetCheckUrl; }

    /// @brief Where the power check looks for power supplies ("/sys/class/power_supply").
    void setPowerSupplyDirectory( const QString& path ) { m_powerSupplyDirectory = path; }
    /// @brief How long the internet check waits, in milliseconds (at least 1).
    void setInternetCheckTimeout( int milliseconds ) { m_internetCheckTimeout = qMax( 1, milliseconds ); }

    bool checkEnoughStorage( qint64 requiredSpace );
    bool checkEnoughRam( qint64 requiredRam );
    bool checkBatteryExists();
    bool checkHasPower();
    /// @brief Fetches the check address: true only for a 2xx reply in time. Writes "hasInternet".
    bool checkHasInternet();
    bool checkIsRoot();

    /// @brief The available size of the primary screen, as last seen on the main thread.
    QSize screenSize() const;

private:
    /// @brief Follows the primary screen's available size; main thread.
    void watchScreens();
    void followPrimaryScreen();
    void updateScreenSize();

    QStringList m_checkNames;
    QStringList m_requiredNames;
    double m_storageGiB = -1.0;
    double m_ramGiB = -1.0;
    QString m_internetCheckUrl;

    QString m_powerSupplyDirectory;
    int m_internetCheckTimeout = defaultInternetCheckTimeout;

    mutable QMutex m_screenMutex;
    QSize m_screenSize;
};

#endif
