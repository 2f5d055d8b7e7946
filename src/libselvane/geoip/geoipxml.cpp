/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "geoip/geoipxml.h"

#include "utils/logger.h"

#include <QDomDocument>
#include <QStringList>

namespace
{
QStringList
elementTexts( const QByteArray& data, const QString& tag )
{
    QStringList texts;

    QString error;
    int line = 0;
    int column = 0;
    QDomDocument doc;
    if ( doc.setContent( data, false, &error, &line, &column ) )
    {
        const QDomNodeList elements = doc.elementsByTagName( tag );
        cDebug() << "GeoIP found" << elements.length() << "elements";
        for ( int i = 0; i < elements.length(); ++i )
        {
            const QString text = elements.at( i ).toElement().text();
            if ( !text.isEmpty() )
            {
                texts.append( text );
            }
        }
    }
    else
    {
        cWarning() << "GeoIP XML data error:" << error << "(line" << line << column << ')';
    }

    if ( texts.isEmpty() )
    {
        cWarning() << "GeopIP XML had no non-empty elements" << tag;
    }
    return texts;
}
}  // namespace

namespace SelvaneUtils
{
namespace GeoIP
{

GeoIPXML::GeoIPXML( const QString& selector )
    : Interface( selector.isEmpty() ? QStringLiteral( "TimeZone" ) : selector )
{
}

QString
GeoIPXML::rawReply( const QByteArray& reply )
{
    const QStringList texts = elementTexts( reply, m_element );
    return texts.isEmpty() ? QString() : texts.first();
}

RegionZonePair
GeoIPXML::processReply( const QByteArray& reply )
{
    for ( const auto& text : elementTexts( reply, m_element ) )
    {
        const RegionZonePair tz = splitTZString( text );
        if ( !tz.first.isEmpty() )
        {
            return tz;
        }
    }
    return RegionZonePair();
}

}  // namespace GeoIP
}  // namespace SelvaneUtils
