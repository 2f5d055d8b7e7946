/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "geoip/geoipxml.h"

#include "utils/logger.h"

#include <QDomDocument>
#include <QStringList>
#include <QXmlStreamReader>

namespace
{
// A service's answer is a few elements below its root.
constexpr int s_maxDepth = 32;

/* The document parser recurses once per level and would overflow the
 * stack on a reply nested some ten thousand deep: the reply's size and
 * depth are checked by a streaming reader, which keeps no stack, first.
 */
bool
isSmallAndShallow( const QByteArray& data )
{
    if ( data.size() > SelvaneUtils::GeoIP::Interface::maxReplySize() )
    {
        cWarning() << "GeoIP XML data is larger than" << SelvaneUtils::GeoIP::Interface::maxReplySize()
                   << "bytes; it is ignored.";
        return false;
    }
    QXmlStreamReader reader( data );
    int depth = 0;
    while ( !reader.atEnd() )
    {
        const QXmlStreamReader::TokenType token = reader.readNext();
        if ( token == QXmlStreamReader::StartElement && ++depth > s_maxDepth )
        {
            cWarning() << "GeoIP XML data nests elements deeper than" << s_maxDepth << "levels; it is ignored.";
            return false;
        }
        if ( token == QXmlStreamReader::EndElement )
        {
            --depth;
        }
    }
    return true;
}

QStringList
elementTexts( const QByteArray& data, const QString& tag )
{
    QStringList texts;

    QString error;
    int line = 0;
    int column = 0;
    QDomDocument doc;
    const bool readable = isSmallAndShallow( data );
    if ( readable && doc.setContent( data, false, &error, &line, &column ) )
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
    else if ( readable )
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
