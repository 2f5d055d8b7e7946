/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "config.h"

#include "utils/logger.h"
#include "utils/variant.h"

namespace
{
// Turns the module's configuration map into settings, filling gaps with built-in defaults. The
// constructor applies the same defaults, so an object is usable before it is configured. Each call
// to setConfigurationMap() sets every field again, so nothing remains from an earlier map.
SelvaneUtils::GeoIP::RegionZonePair
defaultLocation()
{
    return SelvaneUtils::GeoIP::RegionZonePair( QStringLiteral( "America" ), QStringLiteral( "New_York" ) );
}

QString
defaultLocaleGenPath()
{
    return QStringLiteral( "/etc/locale.gen" );
}
}  // namespace

Config::Config()
    : m_startLocation( defaultLocation() )
    , m_localeGenPath( defaultLocaleGenPath() )
{
}

void
Config::setConfigurationMap( const QVariantMap& configurationMap )
{
    const QString region = SelvaneUtils::getString( configurationMap, QStringLiteral( "region" ) );
    const QString zone = SelvaneUtils::getString( configurationMap, QStringLiteral( "zone" ) );
    // Half a zone is no zone.
    m_startLocation = ( !region.isEmpty() && !zone.isEmpty() ) ? SelvaneUtils::GeoIP::RegionZonePair( region, zone )
                                                               : defaultLocation();
    // Kept for later warnings as well, and read now because it names the source current during
    // this call.
    m_startLocationSource = SelvaneUtils::ConfigurationSource::current();
    // True when exactly one of the two is given. With neither, the default is used silently.
    if ( region.isEmpty() != zone.isEmpty() )
    {
        cWarning() << "Configuration" << m_startLocationSource << "keys region and zone: only"
                   << ( region.isEmpty() ? "zone" : "region" ) << "is given - using America/New_York";
    }

    m_localeGenPath = SelvaneUtils::getString( configurationMap, QStringLiteral( "localeGenPath" ) );
    if ( m_localeGenPath.isEmpty() )
    {
        m_localeGenPath = defaultLocaleGenPath();
    }

    m_adjustLiveTimezone = SelvaneUtils::getBool( configurationMap, QStringLiteral( "adjustLiveTimezone" ), true );

    bool ok = false;
    // Once a geoip map is found, the older flat keys are ignored, even if values in the map are
    // empty.
    const QVariantMap geoip = SelvaneUtils::getSubMap( configurationMap, QStringLiteral( "geoip" ), ok );
    if ( ok )
    {
        m_geoipUrl = SelvaneUtils::getString( geoip, QStringLiteral( "url" ) );
        m_geoipStyle = SelvaneUtils::getString( geoip, QStringLiteral( "style" ) );
        m_geoipSelector = SelvaneUtils::getString( geoip, QStringLiteral( "selector" ) );
        return;
    }

    m_geoipUrl = SelvaneUtils::getString( configurationMap, QStringLiteral( "geoipUrl" ) );
    m_geoipStyle = SelvaneUtils::getString( configurationMap, QStringLiteral( "geoipStyle" ) );
    m_geoipSelector = SelvaneUtils::getString( configurationMap, QStringLiteral( "geoipSelector" ) );
    // Any other style leaves the url untouched. For a url H with no style, the result is H/json/
    // with style json. An empty url stays empty, so it never becomes a bare path.
    if ( !m_geoipUrl.isEmpty() && ( m_geoipStyle.isEmpty() || m_geoipStyle == QLatin1String( "legacy" ) ) )
    {
        // The old form named only a host; its JSON answer lives below /json/.
        m_geoipStyle = QStringLiteral( "json" );
        m_geoipUrl.append( QStringLiteral( "/json/" ) );
    }
    if ( !m_geoipUrl.isEmpty() )
    {
        cWarning() << "Legacy-style GeoIP configuration is deprecated. Use geoip: map.";
    }
}
