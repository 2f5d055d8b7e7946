/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "geoip/geoipjson.h"
#include "geoip/geoipxml.h"
#include "geoip/interface.h"

#include <QtTest>

#include <memory>

using namespace SelvaneUtils::GeoIP;

namespace
{
// A lookup service's full answer: the zone is one of a dozen elements.
const char s_xmlLookup[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<Response>
  <Ip>85.150.1.1</Ip>
  <Status>OK</Status>
  <CountryCode>NL</CountryCode>
  <CountryCode3>NLD</CountryCode3>
  <CountryName>Netherlands</CountryName>
  <RegionCode>None</RegionCode>
  <RegionName>None</RegionName>
  <City>None</City>
  <ZipPostalCode/>
  <Latitude>50.0</Latitude>
  <Longitude>4.0</Longitude>
  <AreaCode>0</AreaCode>
  <TimeZone>Europe/Amsterdam</TimeZone>
</Response>)";
}  // namespace

// Tests how a GeoIP reply, in JSON or YAML or in XML, is reduced to a region and a zone. A parser
// is made with a selector that names the value to look for; processReply turns the text found
// there into a pair by the rules tested on splitTZString, while rawReply gives the text itself. A
// reply that cannot be used ends in an invalid pair or an empty text, never in an exception, and
// the tests announce the warnings they expect beforehand. The last test feeds both parsers replies
// that are too large or too deeply nested.
class tst_GeoIP : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testPair();
    void testSplit_data();
    void testSplit();
    void testJSON_data();
    void testJSON();
    void testJSONRaw();
    void testXML_data();
    void testXML();
    void testXMLRaw();
    void testDefaultSelectors();
    void testHostileReplies_data();
    void testHostileReplies();
};

void
tst_GeoIP::testPair()
{
    QVERIFY( !RegionZonePair().isValid() );
    // Validity hangs on the region: a region without a zone passes, a zone without a region does
    // not.
    QVERIFY( RegionZonePair( QStringLiteral( "Europe" ), QString() ).isValid() );
    QVERIFY( !RegionZonePair( QString(), QStringLiteral( "Berlin" ) ).isValid() );

    RegionZonePair a( QStringLiteral( "Europe" ), QStringLiteral( "Berlin" ) );
    RegionZonePair b = a;
    QCOMPARE( b.first, QStringLiteral( "Europe" ) );
    RegionZonePair c = std::move( b );
    QCOMPARE( c.second, QStringLiteral( "Berlin" ) );
    QCOMPARE( c, a );
}

void
tst_GeoIP::testSplit_data()
{
    QTest::addColumn< QString >( "text" );
    QTest::addColumn< QString >( "region" );
    QTest::addColumn< QString >( "zone" );

    QTest::newRow( "plain" ) << "Moon/Dark_side"
                             << "Moon"
                             << "Dark_side";
    // The text holds a backslash before the slash, as JSON allows; the backslash must not end up
    // in the region.
    QTest::newRow( "escaped slash" ) << "America\\/NewYork"
                                     << "America"
                                     << "NewYork";
    // The split is at the first slash, so the zone keeps the second one, and blanks become
    // underscores.
    QTest::newRow( "blanks and deeper zone" ) << "America/North Dakota/Beulah"
                                              << "America"
                                              << "North_Dakota/Beulah";
    QTest::newRow( "offset zone" ) << "Etc/GMT+1"
                                   << "Etc"
                                   << "GMT+1";
    QTest::newRow( "minus in zone" ) << "America/Port-au-Prince"
                                     << "America"
                                     << "Port-au-Prince";
    QTest::newRow( "empty" ) << ""
                             << ""
                             << "";
    QTest::newRow( "no slash" ) << "America.NewYork"
                                << ""
                                << "";
    // The zone names a file below /usr/share/zoneinfo: no part may leave that tree.
    QTest::newRow( "parent region" ) << "../etc"
                                     << ""
                                     << "";
    // The region on its own would be fine, but a bad part in the zone empties both halves.
    QTest::newRow( "parent in zone" ) << "Europe/../../etc/shadow"
                                      << ""
                                      << "";
    QTest::newRow( "dot zone" ) << "Europe/."
                                << ""
                                << "";
    QTest::newRow( "empty zone" ) << "Europe/"
                                  << ""
                                  << "";
    QTest::newRow( "empty zone part" ) << "America//Beulah"
                                       << ""
                                       << "";
    QTest::newRow( "empty region" ) << "/etc/passwd"
                                    << ""
                                    << "";
    QTest::newRow( "shell characters" ) << "Europe/Berlin;rm"
                                        << ""
                                        << "";
    // In a regular expression $ also matches before a final line break, so this row shows whether
    // the check reaches the very last character.
    QTest::newRow( "newline" ) << "Europe/Berlin\n"
                               << ""
                               << "";
    QTest::newRow( "non-ASCII" ) << "Europe/Zürich"
                                 << ""
                                 << "";
}

void
tst_GeoIP::testSplit()
{
    QFETCH( QString, text );
    QFETCH( QString, region );
    QFETCH( QString, zone );

    // A text with a slash that still gives no region, such as "Europe/", must be logged as
    // rejected. Texts that are empty or have no slash are not announced, because the test would
    // fail for want of the message.
    if ( !text.isEmpty() && region.isEmpty() && text.contains( QLatin1Char( '/' ) ) )
    {
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "GeoIP time zone rejected" ) ) );
    }
    const RegionZonePair tz = splitTZString( text );
    QCOMPARE( tz.first, region );
    QCOMPARE( tz.second, zone );
}

void
tst_GeoIP::testJSON_data()
{
    QTest::addColumn< QString >( "selector" );
    QTest::addColumn< QByteArray >( "reply" );
    QTest::addColumn< QString >( "region" );
    QTest::addColumn< QString >( "zone" );

    QTest::newRow( "JSON" ) << QString() << QByteArray( R"({"time_zone":"Europe/Amsterdam"})" ) << "Europe"
                            << "Amsterdam";
    QTest::newRow( "escaped slash" ) << QString() << QByteArray( R"({"time_zone":"America\/Chicago"})" ) << "America"
                                     << "Chicago";
    // The reader takes YAML, which accepts the JSON replies as well, so quoted and plain values
    // both work.
    QTest::newRow( "YAML quoted" ) << QString() << QByteArray( "time_zone: \"Europe/Brussels\"" ) << "Europe"
                                   << "Brussels";
    QTest::newRow( "YAML plain" ) << QString() << QByteArray( "time_zone: America/New_York\n" ) << "America"
                                  << "New_York";
    QTest::newRow( "other selector misses" )
        << "zona_de_hora" << QByteArray( R"({"time_zone":"Europe/Amsterdam"})" ) << ""
        << "";
    QTest::newRow( "other selector" ) << "zona_de_hora" << QByteArray( "tarifa: 12\nzona_de_hora: Europe/Madrid" )
                                      << "Europe"
                                      << "Madrid";
    // The dot in the selector goes down one map: first Location, then TimeZone inside it.
    QTest::newRow( "nested" ) << "Location.TimeZone"
                              << QByteArray( R"({"Location":{"TimeZone":"America/Argentina/Buenos_Aires"}})" )
                              << "America"
                              << "Argentina/Buenos_Aires";
    QTest::newRow( "nested, outer missing" )
        << "Location.TimeZone" << QByteArray( R"({"Place":{"TimeZone":"Europe/Oslo"}})" ) << ""
        << "";
    // Location exists but holds a text, so there is nothing to go down into, and that text must
    // not be taken for the zone.
    QTest::newRow( "nested, not a map" ) << "Location.TimeZone" << QByteArray( R"({"Location":"Europe/Oslo"})" ) << ""
                                         << "";
    // The length is given because QByteArray would otherwise end at the NUL itself. The 26 bytes
    // are 22 for "time_zone: Europe/Rome", 1 for the NUL and 3 for ": [", an open list that would
    // be a parse error if it were read.
    QTest::newRow( "stops at NUL" ) << QString() << QByteArray( "time_zone: Europe/Rome\0: [", 26 ) << "Europe"
                                    << "Rome";
    QTest::newRow( "traversal" ) << QString() << QByteArray( R"({"time_zone":"../../../etc/shadow"})" ) << ""
                                 << "";
}

void
tst_GeoIP::testJSON()
{
    QFETCH( QString, selector );
    QFETCH( QByteArray, reply );
    QFETCH( QString, region );
    QFETCH( QString, zone );

    // The row is picked by its name, so renaming "traversal" above means changing it here too.
    // Wrapped in a QByteArray, the tag is compared by its text and not by its address.
    if ( QByteArray( QTest::currentDataTag() ) == "traversal" )
    {
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "GeoIP time zone rejected" ) ) );
    }
    GeoIPJSON parser( selector );
    const RegionZonePair tz = parser.processReply( reply );
    QCOMPARE( tz.first, region );
    QCOMPARE( tz.second, zone );
}

void
tst_GeoIP::testJSONRaw()
{
    GeoIPJSON parser( QStringLiteral( "country_code" ) );
    // rawReply does not split or check for a zone, so a country code comes back as it is.
    QCOMPARE( parser.rawReply( R"({"country_code":"DE","time_zone":"Europe/Berlin"})" ), QStringLiteral( "DE" ) );
    QCOMPARE( parser.rawReply( R"({"time_zone":"Europe/Berlin"})" ), QString() );

    // Replies that are no map of the selector: all give nothing, none throws.
    GeoIPJSON tzParser;
    // One ignoreMessage takes up one message, so it is repeated before each reply that is no map
    // at all: nothing, a plain text and a list.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Invalid YAML data for GeoIPJSON" ) ) );
    QVERIFY( !tzParser.processReply( QByteArray() ).isValid() );
    // This is a proper map with the right key, but 1 has no slash and so gives no region.
    QVERIFY( !tzParser.processReply( "time_zone: 1" ).isValid() );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Invalid YAML data for GeoIPJSON" ) ) );
    QVERIFY( !tzParser.processReply( "<html><body>404 Forbidden</body></html>" ).isValid() );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Invalid YAML data for GeoIPJSON" ) ) );
    QVERIFY( !tzParser.processReply( "[ \"Europe/Berlin\" ]" ).isValid() );

    // To YAML a quote in the middle of a plain text is an ordinary character, so this is a map,
    // just without the key time_zone.
    QVERIFY( !tzParser.processReply( "{ time zone = 'America/LosAngeles}" ).isValid() );

    // A parse error is explained in the log, naming the data, and goes no further.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "YAML error.*GeoIP data" ) ) );
    // The second message shows the offending line itself, with its number and a mark in front.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "> 1 \\{ \"time_zone\"" ) ) );
    QVERIFY( !tzParser.processReply( "{ \"time_zone\": [ }" ).isValid() );
}

void
tst_GeoIP::testXML_data()
{
    QTest::addColumn< QString >( "selector" );
    QTest::addColumn< QByteArray >( "reply" );
    QTest::addColumn< QString >( "region" );
    QTest::addColumn< QString >( "zone" );

    QTest::newRow( "lookup" ) << QString() << QByteArray( s_xmlLookup ) << "Europe"
                              << "Amsterdam";
    QTest::newRow( "blanks" ) << QString()
                              << QByteArray( "<Response><TimeZone>America/North Dakota/Beulah</TimeZone></Response>" )
                              << "America"
                              << "North_Dakota/Beulah";
    // The element is found at whatever depth it stands, here two levels below the root.
    QTest::newRow( "two levels down" ) << "ZT" << QByteArray( "<A><B/><C><ZT>Moon/Dark_side</ZT></C></A>" ) << "Moon"
                                       << "Dark_side";
    // processReply passes over "Europe", which is no zone, and goes on to the next element of that
    // name. rawReply stops at the first one instead, as testXMLRaw shows.
    QTest::newRow( "first with a slash" ) << QString()
                                          << QByteArray( "<R><TimeZone>Europe</TimeZone>"
                                                         "<TimeZone>Europe/Berlin</TimeZone></R>" )
                                          << "Europe"
                                          << "Berlin";
    // The texts of the children are joined in document order, "Asia/" and "Tokyo", before the
    // split.
    QTest::newRow( "text inside children" )
        << QString() << QByteArray( "<R><TimeZone><a>Asia/</a><b>Tokyo</b></TimeZone></R>" ) << "Asia"
        << "Tokyo";
}

void
tst_GeoIP::testXML()
{
    QFETCH( QString, selector );
    QFETCH( QByteArray, reply );
    QFETCH( QString, region );
    QFETCH( QString, zone );

    GeoIPXML parser( selector );
    const RegionZonePair tz = parser.processReply( reply );
    QCOMPARE( tz.first, region );
    QCOMPARE( tz.second, zone );
}

void
tst_GeoIP::testXMLRaw()
{
    GeoIPXML parser;
    // rawReply gives the first non-empty text, even when it is no zone.
    QCOMPARE( parser.rawReply( "<R><TimeZone/><TimeZone>Europe</TimeZone><TimeZone>Europe/Berlin</TimeZone></R>" ),
              QStringLiteral( "Europe" ) );
    QCOMPARE( GeoIPXML( QStringLiteral( "CountryCode" ) ).rawReply( s_xmlLookup ), QStringLiteral( "NL" ) );

    // Text that is not XML gives two warnings: one for the parse error and one because no element
    // with the selector was found.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "GeoIP XML data error:" ) ) );
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "GeopIP XML had no non-empty elements.*TimeZone" ) ) );
    QVERIFY( !parser.processReply( "{time_zone: \"Europe/Amsterdam\"}" ).isValid() );

    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "GeopIP XML had no non-empty elements" ) ) );
    QVERIFY( !parser.processReply( "<Response></Response>" ).isValid() );

    // Here the parse error has to carry its position as well, hence the "(line" in the pattern.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "GeoIP XML data error:.*\\(line" ) ) );
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "GeopIP XML had no non-empty elements" ) ) );
    QCOMPARE( parser.rawReply( "fnord<html/>" ), QString() );
}

void
tst_GeoIP::testDefaultSelectors()
{
    QCOMPARE( GeoIPJSON().selector(), QStringLiteral( "time_zone" ) );
    // An empty selector counts as none given, so it can be passed on unchecked and the default
    // still applies.
    QCOMPARE( GeoIPJSON( QString() ).selector(), QStringLiteral( "time_zone" ) );
    QCOMPARE( GeoIPXML().selector(), QStringLiteral( "TimeZone" ) );
    QCOMPARE( GeoIPXML( QStringLiteral( "Zone" ) ).selector(), QStringLiteral( "Zone" ) );
}

void
tst_GeoIP::testHostileReplies_data()
{
    QTest::addColumn< bool >( "xml" );
    QTest::addColumn< QByteArray >( "reply" );
    QTest::addColumn< QString >( "warning" );

    // Too large to read: it would overflow the document parser's stack.
    QTest::newRow( "xml nested 30000 deep" ) << true
                                             << QByteArray( "<a>" ).repeated( 30000 )
            + "<TimeZone>Europe/Berlin</TimeZone>" + QByteArray( "</a>" ).repeated( 30000 )
                                             << QStringLiteral( "GeoIP XML data is larger than 65536 bytes" );
    // Each within the size bound, so that the depth bound is what refuses them.
    QTest::newRow( "xml nested 9000 deep" ) << true
                                            << QByteArray( "<a>" ).repeated( 9000 )
            + "<TimeZone>Europe/Berlin</TimeZone>" + QByteArray( "</a>" ).repeated( 9000 )
                                            << QStringLiteral( "GeoIP XML data nests elements deeper than 32 levels" );
    // 20000 opening tags are 60000 bytes, under the size bound of 65536. The depth has to be
    // noticed without an end tag coming.
    QTest::newRow( "xml nested 20000 deep, never closed" )
        << true << QByteArray( "<a>" ).repeated( 20000 ) << QStringLiteral( "GeoIP XML data nests elements deeper" );
    // One level past the bound of 32, so an error of one in the counting shows up here.
    QTest::newRow( "xml 33 deep" ) << true
                                   << QByteArray( "<a>" ).repeated( 33 ) + "<TimeZone>Europe/Berlin</TimeZone>"
            + QByteArray( "</a>" ).repeated( 33 )
                                   << QStringLiteral( "GeoIP XML data nests elements deeper" );
    // The zone stands at the front and the comment alone is as long as the size bound, so the
    // reply as a whole goes over it. It has to be refused, not cut off and read.
    QTest::newRow( "xml past 64 KiB" ) << true
                                       << "<R><TimeZone>Europe/Berlin</TimeZone><!--"
            + QByteArray( Interface::maxReplySize(), '-' ) + "--></R>"
                                       << QStringLiteral( "GeoIP XML data is larger than 65536 bytes" );
    // 60000 bytes pass the size bound, so it is the YAML parser that refuses this depth, and the
    // warning is its error.
    QTest::newRow( "json nested 30000 deep" )
        << false << QByteArray( "[" ).repeated( 30000 ) + QByteArray( "]" ).repeated( 30000 )
        << QStringLiteral( "YAML error" );
    // Maps are tested besides lists and at a much smaller depth: the reply is only 1829 bytes
    // long.
    QTest::newRow( "json maps nested 300 deep" ) << false
                                                 << QByteArray( "{\"a\":" ).repeated( 300 )
            + "{\"time_zone\":\"Europe/Berlin\"}" + QByteArray( "}" ).repeated( 300 )
                                                 << QStringLiteral( "YAML error" );
    // The JSON itself is valid; the blanks after it do no more than push the size over the bound.
    QTest::newRow( "json past 64 KiB" ) << false
                                        << "{\"time_zone\":\"Europe/Berlin\"}"
            + QByteArray( Interface::maxReplySize(), ' ' )
                                        << QStringLiteral( "GeoIP data is larger than 65536 bytes" );
}

void
tst_GeoIP::testHostileReplies()
{
    QFETCH( bool, xml );
    QFETCH( QByteArray, reply );
    QFETCH( QString, warning );

    std::unique_ptr< Interface > parser;
    if ( xml )
    {
        parser = std::make_unique< GeoIPXML >();
    }
    else
    {
        parser = std::make_unique< GeoIPJSON >();
    }
    // Announced once for each of the two calls, since processReply and rawReply both have to
    // refuse the reply and log the reason, whichever is called first.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QRegularExpression::escape( warning ) ) );
    QVERIFY( !parser->processReply( reply ).isValid() );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QRegularExpression::escape( warning ) ) );
    QCOMPARE( parser->rawReply( reply ), QString() );
}

// Runs the tests on a QCoreApplication, so no display is needed. The moc file is included because
// the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN( tst_GeoIP )
#include "tst_geoip.moc"
