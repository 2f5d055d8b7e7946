/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "geoip/geoipjson.h"

#include "utils/logger.h"
#include "utils/variant.h"
#include "utils/yaml.h"

#include <yaml-cpp/yaml.h>

#include <exception>

namespace
{
QString
selectMap( const QVariantMap& map, const QStringList& parts, int index )
{
    const QString& key = parts.at( index );
    if ( index == parts.count() - 1 )
    {
        return SelvaneUtils::getString( map, key );
    }
    if ( !map.contains( key ) )
    {
        return QString();
    }
    return selectMap( map.value( key ).toMap(), parts, index + 1 );
}
}  // namespace

namespace SelvaneUtils
{
namespace GeoIP
{

GeoIPJSON::GeoIPJSON( const QString& selector )
    : Interface( selector.isEmpty() ? QStringLiteral( "time_zone" ) : selector )
{
}

QString
GeoIPJSON::rawReply( const QByteArray& reply )
{
    if ( reply.size() > maxReplySize() )
    {
        cWarning() << "GeoIP data is larger than" << maxReplySize() << "bytes; it is ignored.";
        return QString();
    }
    try
    {
        // constData() stops the parser at the first NUL byte. The parser
        // refuses nesting past a couple of thousand levels, and the
        // conversion past 256, each with a YAML exception.
        const YAML::Node doc = YAML::Load( reply.constData() );
        const QVariant var = yamlToVariant( doc );
        if ( !var.isNull() && var.isValid() && var.type() == QVariant::Map )
        {
            return selectMap( var.toMap(), m_element.split( QLatin1Char( '.' ) ), 0 );
        }
        cWarning() << "Invalid YAML data for GeoIPJSON";
    }
    catch ( const YAML::Exception& e )
    {
        explainYamlException( e, reply, "GeoIP data" );
    }
    catch ( const std::exception& e )
    {
        // The reply comes from the network: nothing it holds may take the caller down.
        cWarning() << "GeoIP data could not be read:" << e.what();
    }
    return QString();
}

RegionZonePair
GeoIPJSON::processReply( const QByteArray& reply )
{
    return splitTZString( rawReply( reply ) );
}

}  // namespace GeoIP
}  // namespace SelvaneUtils
