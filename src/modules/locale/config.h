/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LOCALE_CONFIG_H
#define SELVANE_LOCALE_CONFIG_H

#include "geoip/regionzonepair.h"

#include <QString>
#include <QVariantMap>

/** @brief The settings of one locale module instance.
 *
 * @code
 * region: Europe
 * zone: Berlin
 * localeGenPath: /etc/locale.gen
 * adjustLiveTimezone: true
 * geoip:
 *     style: json
 *     url: "https://geoip.example.org/json"
 *     selector: ""
 * @endcode
 * The older keys geoipUrl, geoipStyle and geoipSelector are read when there
 * is no geoip map; they are deprecated.
 */
class Config
{
public:
    Config();

    void setConfigurationMap( const QVariantMap& configurationMap );

    /// @brief The configured start zone; America/New_York unless both region and zone are given.
    SelvaneUtils::GeoIP::RegionZonePair startLocation() const { return m_startLocation; }
    QString localeGenPath() const { return m_localeGenPath; }

    QString geoipUrl() const { return m_geoipUrl; }
    QString geoipStyle() const { return m_geoipStyle; }
    QString geoipSelector() const { return m_geoipSelector; }

    /** @brief Whether each new zone is also set on the running system while installing into a target.
     *
     * On unless configured off, so that the live system's clock shows the
     * chosen zone; a distribution (or a test machine) can keep it off.
     */
    bool adjustLiveTimezone() const { return m_adjustLiveTimezone; }

    /// @brief The configuration file that set the start zone (for the warning when the zone does not exist).
    QString startLocationSource() const { return m_startLocationSource; }

private:
    SelvaneUtils::GeoIP::RegionZonePair m_startLocation;
    QString m_localeGenPath;
    QString m_geoipUrl;
    QString m_geoipStyle;
    QString m_geoipSelector;
    QString m_startLocationSource;
    bool m_adjustLiveTimezone = true;
};

#endif
