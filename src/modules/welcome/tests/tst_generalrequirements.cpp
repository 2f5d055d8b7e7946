/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "generalrequirements.h"
#include "welcomefixture.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "testsupport/floodserver.h"
#include "utils/units.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QSemaphore>
#include <QtConcurrent/QtConcurrentRun>
#include <QtTest>

#include <atomic>

#include <unistd.h>

using SelvaneUtils::operator""_GiB;

/// UPower's main object, as much of it as the power check asks.
class FakeUPower : public QObject
{
    Q_OBJECT
    Q_CLASSINFO( "D-Bus Interface", "org.freedesktop.UPower" )
    Q_PROPERTY( bool OnBattery READ onBattery )
public:
    bool onBattery() const { return m_onBattery; }
    void setOnBattery( bool b ) { m_onBattery = b; }

private:
    // Served to the bus through the OnBattery property, so the answer is whatever setOnBattery()
    // stored last, and false until then.
    bool m_onBattery = false;
};

// Drives GeneralRequirements through its configuration map and its single checks, and compares
// entries, texts and what lands in global storage. The fixture, and with it that storage, is
// shared by the tests and their rows, so a test that looks at a key removes it or presets it
// first. Checks that wait for a server or a bus run off this thread, because the fake servers and
// the fake UPower answer from this thread's event loop.
class tst_GeneralRequirements : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    // Qt Test pairs a slot with the one of the same name plus "_data" and runs the test once for
    // each row, so the two names have to change together.
    void testConfiguration_data();
    void testConfiguration();
    void testEntries_data();
    void testEntries();
    void testTexts();
    void testUnconfigured();
    void testRam();
    void testScreen();

    void testInternet_data();
    void testInternet();
    void testInternetTimeout();
    void testInternetBodyNotKept_data();
    void testInternetBodyNotKept();
    void testInternetStoreAgainstReaders();

    void testBattery_data();
    void testBattery();
    void testPower_data();
    void testPower();

private:
    /// @brief A /sys/class/power_supply of the test's own, with entries "name" -> type file content.
    QString powerSupplies( const QList< QPair< QString, QByteArray > >& supplies );

    std::unique_ptr< WelcomeFixture > m_fixture;
    // Declared after m_fixture and not reset in cleanupTestCase(), so the bus is still there while
    // the fixture is torn down.
    std::unique_ptr< PrivateBus > m_bus;
    std::unique_ptr< QTemporaryDir > m_sysfs;
    // Numbers the trees that powerSupplies() makes, so that no row finds the entries of an earlier
    // one.
    int m_sysfsCount = 0;
};

namespace
{
// A complete map that is accepted without warnings; the tests change single keys of it. 5.5 has an
// exact binary form, so it can be compared as a double without rounding.
QVariantMap
baseConfig()
{
    return {
        { QStringLiteral( "requiredStorage" ), 5.5 },
        { QStringLiteral( "requiredRam" ), 1 },
        { QStringLiteral( "internetCheckUrl" ), QStringLiteral( "http://127.0.0.1:9/" ) },
        { QStringLiteral( "check" ), QStringList { QStringLiteral( "ram" ) } },
        { QStringLiteral( "required" ), QStringList { QStringLiteral( "ram" ) } },
    };
}

// An invalid QVariant stands for "key missing" and removes the entry; a valid one replaces it. The
// map is taken by value, so the caller's map stays as it was.
QVariantMap
withValue( QVariantMap map, const QString& key, const QVariant& value )
{
    if ( value.isValid() )
    {
        map.insert( key, value );
    }
    else
    {
        map.remove( key );
    }
    return map;
}

// Order and duplicates are kept, as testEntries() compares both.
QStringList
names( const Selvane::RequirementsList& list )
{
    QStringList l;
    for ( const auto& e : list )
    {
        l << e.name;
    }
    return l;
}

}  // namespace

void
tst_GeneralRequirements::initTestCase()
{
    // The power check asks the system bus: here that is a bus of the test's
    // own, set before anything in the process connects to a system bus.
    m_bus = std::make_unique< PrivateBus >();
    QVERIFY( m_bus->start() );
    // An existing connection would not move to another address, so this has to stay ahead of the
    // fixture and of the first check.
    qputenv( "DBUS_SYSTEM_BUS_ADDRESS", m_bus->address().toUtf8() );

    m_fixture = std::make_unique< WelcomeFixture >();
    QVERIFY( m_fixture->isValid() );
    m_sysfs = std::make_unique< QTemporaryDir >();
    QVERIFY( m_sysfs->isValid() );
}

void
tst_GeneralRequirements::cleanupTestCase()
{
    m_fixture.reset();
}

void
tst_GeneralRequirements::testConfiguration_data()
{
    QTest::addColumn< QVariantMap >( "config" );
    // The beginnings of the expected warnings, without the "WARNING: " prefix that
    // testConfiguration() puts in front.
    QTest::addColumn< QStringList >( "warnings" );
    QTest::addColumn< QStringList >( "checkNames" );
    QTest::addColumn< double >( "storageGiB" );
    QTest::addColumn< double >( "ramGiB" );
    QTest::addColumn< QString >( "url" );
    // What global storage holds for the required storage afterwards; an invalid QVariant means
    // that nothing was stored.
    QTest::addColumn< QVariant >( "storedGiB" );

    const QString dump = QStringLiteral( "GeneralRequirements configuration map:" );
    // Asked of the class, so the rows with a bad URL hold whatever the default is.
    const QString def = GeneralRequirements::defaultInternetCheckUrl();
    const QStringList ram { QStringLiteral( "ram" ) };
    const QString url = QStringLiteral( "http://127.0.0.1:9/" );

    QTest::newRow( "complete" ) << baseConfig() << QStringList() << ram << 5.5 << 1.0 << url << QVariant( 5.5 );
    // An integer is as good as a double here, but it is stored as the double 5.0.
    QTest::newRow( "storage as int" ) << withValue( baseConfig(), QStringLiteral( "requiredStorage" ), 5 )
                                      << QStringList() << ram << 5.0 << 1.0 << url << QVariant( 5.0 );
    // The check falls back to 3 GiB, yet this fallback is not written to global storage: only a
    // value from the configuration gets there.
    QTest::newRow( "storage missing" )
        << withValue( baseConfig(), QStringLiteral( "requiredStorage" ), QVariant() )
        << QStringList { QStringLiteral( "GeneralRequirements entry 'requiredStorage' is missing." ), dump } << ram
        << 3.0 << 1.0 << url << QVariant();
    // QVariant could turn "5" into a number, but a string is not accepted as a size and is
    // reported like a missing entry.
    QTest::newRow( "storage as string" )
        << withValue( baseConfig(), QStringLiteral( "requiredStorage" ), QStringLiteral( "5" ) )
        << QStringList { QStringLiteral( "GeneralRequirements entry 'requiredStorage' is missing." ), dump } << ram
        << 3.0 << 1.0 << url << QVariant();
    // A byte count from 1e308 GiB would be negative, and every disk big enough.
    QTest::newRow( "storage too large" )
        << withValue( baseConfig(), QStringLiteral( "requiredStorage" ), 1e308 )
        << QStringList { QStringLiteral( "GeneralRequirements entry 'requiredStorage' in welcome.conf is not a size "
                                         "from 0 to 1048576 GiB: 1e+308 - using 3 GiB." ),
                         dump }
        << ram << 3.0 << 1.0 << url << QVariant();
    // Each size is judged by itself: the bad RAM value falls back to 1 GiB while the storage value
    // of 5.5 is still used and stored.
    QTest::newRow( "ram negative" )
        << withValue( baseConfig(), QStringLiteral( "requiredRam" ), -5 )
        << QStringList { QStringLiteral( "GeneralRequirements entry 'requiredRam' in welcome.conf is not a size "
                                         "from 0 to 1048576 GiB: -5 - using 1 GiB." ),
                         dump }
        << ram << 5.5 << 1.0 << url << QVariant( 5.5 );
    // A 64-bit integer is not among the accepted number types, so the 2 is dropped and the result
    // is 1 GiB.
    QTest::newRow( "ram as 64-bit" )
        << withValue( baseConfig(), QStringLiteral( "requiredRam" ), qlonglong( 2 ) )
        << QStringList { QStringLiteral( "GeneralRequirements entry 'requiredRam' is missing." ), dump } << ram << 5.5
        << 1.0 << url << QVariant( 5.5 );
    // One wrong entry gives two complaints: the string is not taken as a list, which leaves
    // nothing to check, and the "ram" in "required" then has no check to go with it.
    QTest::newRow( "check not a list" )
        << withValue( baseConfig(), QStringLiteral( "check" ), QStringLiteral( "ram" ) )
        << QStringList { QStringLiteral( "GeneralRequirements entry 'check' is incomplete." ),
                         QStringLiteral( "GeneralRequirements requires ram but does not check it." ),
                         dump }
        << QStringList() << 5.5 << 1.0 << url << QVariant( 5.5 );
    // Only a warning: the lists are used as configured, "ram" is not added to the checks, and the
    // map is not dumped.
    QTest::newRow( "required but not checked" )
        << withValue( baseConfig(), QStringLiteral( "check" ), QStringList { QStringLiteral( "storage" ) } )
        << QStringList { QStringLiteral( "GeneralRequirements requires ram but does not check it." ) }
        << QStringList { QStringLiteral( "storage" ) } << 5.5 << 1.0 << url << QVariant( 5.5 );
    // Blanks are trimmed before the URL is judged, so this one counts as empty and the default
    // takes its place.
    QTest::newRow( "url of blanks" )
        << withValue( baseConfig(), QStringLiteral( "internetCheckUrl" ), QStringLiteral( "   " ) )
        << QStringList { QStringLiteral( "GeneralRequirements entry 'internetCheckUrl' is invalid in welcome.conf  "
                                         "reverting to default ( %1 )." )
                             .arg( def ),
                         dump }
        << ram << 5.5 << 1.0 << def << QVariant( 5.5 );
    // The blanks around a good URL are dropped without a warning.
    QTest::newRow( "url trimmed" ) << withValue(
        baseConfig(), QStringLiteral( "internetCheckUrl" ), QStringLiteral( "  http://127.0.0.1:9/ " ) )
                                   << QStringList() << ram << 5.5 << 1.0 << url << QVariant( 5.5 );
    QTest::newRow( "url missing" ) << withValue( baseConfig(), QStringLiteral( "internetCheckUrl" ), QVariant() )
                                   << QStringList { QStringLiteral(
                                                        "GeneralRequirements entry 'internetCheckUrl' is undefined in "
                                                        "welcome.conf,reverting to default ( %1 )." )
                                                        .arg( def ),
                                                    dump }
                                   << ram << 5.5 << 1.0 << def << QVariant( 5.5 );
}

void
tst_GeneralRequirements::testConfiguration()
{
    QFETCH( QVariantMap, config );
    QFETCH( QStringList, warnings );
    QFETCH( QStringList, checkNames );
    QFETCH( double, storageGiB );
    QFETCH( double, ramGiB );
    QFETCH( QString, url );
    QFETCH( QVariant, storedGiB );

    auto* gs = m_fixture->queue()->globalStorage();
    // Rows share the storage: without this, the 5.5 of an earlier row would still be there when a
    // row expects nothing to be stored.
    gs->remove( Selvane::GSKeys::requiredStorageGiB() );

    // Each message has to be announced before the call that emits it, and Qt Test fails the row if
    // one does not come. The text is escaped, so brackets, dots and blanks in it are matched
    // literally.
    for ( const QString& w : qAsConst( warnings ) )
    {
        // The dump's contents vary with the map; its beginning is enough.
        QTest::ignoreMessage( QtWarningMsg,
                              QRegularExpression( QStringLiteral( "^WARNING: " ) + QRegularExpression::escape( w ) ) );
    }
    GeneralRequirements requirements;
    requirements.setConfigurationMap( config );

    QCOMPARE( requirements.checkNames(), checkNames );
    QCOMPARE( requirements.storageGiB(), storageGiB );
    QCOMPARE( requirements.ramGiB(), ramGiB );
    QCOMPARE( requirements.internetCheckUrl(), url );
    QCOMPARE( gs->value( Selvane::GSKeys::requiredStorageGiB() ), storedGiB );
    if ( storedGiB.isValid() )
    {
        // Comparing QVariants converts between number types, so an int 5 would equal 5.0 above;
        // the type needs a test of its own.
        QCOMPARE( gs->value( Selvane::GSKeys::requiredStorageGiB() ).type(), QVariant::Double );
    }
}

void
tst_GeneralRequirements::testEntries_data()
{
    QTest::addColumn< QStringList >( "check" );
    QTest::addColumn< QStringList >( "required" );
    QTest::addColumn< QStringList >( "entries" );
    // The names of the entries flagged as mandatory, in the order of the entries.
    QTest::addColumn< QStringList >( "mandatory" );

    // Neither alphabetical nor reversed, so sorting the entries anywhere would show.
    QTest::newRow( "in the configured order" )
        << QStringList { QStringLiteral( "root" ), QStringLiteral( "screen" ), QStringLiteral( "ram" ) }
        << QStringList { QStringLiteral( "root" ) }
        << QStringList { QStringLiteral( "root" ), QStringLiteral( "screen" ), QStringLiteral( "ram" ) }
        << QStringList { QStringLiteral( "root" ) };
    // Names are matched with their case: "Storage" gives no entry, just like the unknown "gpu",
    // and the rest of the list still works.
    QTest::newRow( "unknown and capitalised names" )
        << QStringList { QStringLiteral( "Storage" ), QStringLiteral( "ram" ), QStringLiteral( "gpu" ) }
        << QStringList { QStringLiteral( "ram" ) } << QStringList { QStringLiteral( "ram" ) }
        << QStringList { QStringLiteral( "ram" ) };
    // Duplicates are not merged: two mentions give two entries.
    QTest::newRow( "listed twice" ) << QStringList { QStringLiteral( "ram" ), QStringLiteral( "ram" ) } << QStringList()
                                    << QStringList { QStringLiteral( "ram" ), QStringLiteral( "ram" ) }
                                    << QStringList();
    // Listing "screen" under "required" has no effect on its entry, which is still made but not
    // flagged.
    QTest::newRow( "screen is never mandatory" )
        << QStringList { QStringLiteral( "screen" ) } << QStringList { QStringLiteral( "screen" ) }
        << QStringList { QStringLiteral( "screen" ) } << QStringList();
}

void
tst_GeneralRequirements::testEntries()
{
    QFETCH( QStringList, check );
    QFETCH( QStringList, required );
    QFETCH( QStringList, entries );
    QFETCH( QStringList, mandatory );

    auto* gs = m_fixture->queue()->globalStorage();
    // A key left by another test would look as if the internet check had run, which the last line
    // of this test rules out.
    gs->remove( Selvane::GSKeys::hasInternet() );

    QVariantMap config = baseConfig();
    config.insert( QStringLiteral( "check" ), check );
    config.insert( QStringLiteral( "required" ), required );
    GeneralRequirements requirements;
    requirements.setConfigurationMap( config );

    const auto list = runOffThread( [ & ] { return requirements.checkRequirements(); } );
    QCOMPARE( names( list ), entries );
    QStringList actualMandatory;
    for ( const auto& e : list )
    {
        if ( e.isMandatory )
        {
            actualMandatory << e.name;
        }
    }
    QCOMPARE( actualMandatory, mandatory );
    // The internet check did not run.
    QVERIFY( !gs->contains( Selvane::GSKeys::hasInternet() ) );
}

void
tst_GeneralRequirements::testTexts()
{
    QVariantMap config = baseConfig();
    config.insert( QStringLiteral( "requiredStorage" ), 3 );
    config.insert( QStringLiteral( "requiredRam" ), 5.5 );
    config.insert( QStringLiteral( "check" ),
                   QStringList { QStringLiteral( "ram" ), QStringLiteral( "root" ), QStringLiteral( "power" ) } );
    GeneralRequirements requirements;
    requirements.setConfigurationMap( config );
    // Nothing creates this path, so there is no battery to find and the power entry is satisfied
    // whatever machine the test runs on.
    requirements.setPowerSupplyDirectory( m_sysfs->filePath( QStringLiteral( "none" ) ) );

    const auto list = runOffThread( [ & ] { return requirements.checkRequirements(); } );
    // QCOMPARE leaves the function on failure, so the indexes below are not reached with a shorter
    // list.
    QCOMPARE( list.count(), 3 );
    // The configured GiB, not bytes, in QString::arg()'s general format.
    QCOMPARE( list[ 0 ].checkTextString(), QStringLiteral( "has at least 5.5 GiB working memory" ) );
    QCOMPARE( list[ 0 ].failureTextString(),
              QStringLiteral( "The system does not have enough working memory. At least 5.5 GiB is required." ) );
    QVERIFY( !list[ 1 ].hasDetails() );
    QCOMPARE( list[ 1 ].failureTextString(),
              QStringLiteral( "The installer is not running with administrator rights." ) );
    // Holds for both kinds of test run, as root and as an ordinary user.
    QCOMPARE( list[ 1 ].isSatisfied, geteuid() == 0 );
    QCOMPARE( list[ 2 ].checkTextString(), QStringLiteral( "is plugged in to a power source" ) );
    QVERIFY( list[ 2 ].isSatisfied );
}

void
tst_GeneralRequirements::testUnconfigured()
{
    GeneralRequirements requirements;
    // Before any configuration the sizes are -1 GiB: -1 x 1024 x 1024 x 1024 = -1073741824 bytes.
    // Both messages have to appear, so the sizes are worked out even though there is nothing to
    // check.
    QTest::ignoreMessage( QtDebugMsg, "Need at least storage bytes: -1073741824" );
    QTest::ignoreMessage( QtDebugMsg, "Need at least ram bytes: -1073741824" );
    const auto list = runOffThread( [ & ] { return requirements.checkRequirements(); } );
    QVERIFY( list.isEmpty() );
}

void
tst_GeneralRequirements::testRam()
{
    GeneralRequirements requirements;
    const qint64 total = qint64( SelvaneUtils::System::instance()->getTotalMemoryB().first );
    QVERIFY( total > 0 );
    // 5 % less than required still counts; more than that does not.
    QVERIFY( requirements.checkEnoughRam( qint64( double( total ) / 0.95 ) - 1 ) );
    QVERIFY( requirements.checkEnoughRam( total ) );
    // With a total of 950, the first call asks for 950 / 0.95 - 1 = 999, of which 95 % is 949.05
    // and fits. This one asks for 950 / 0.94 = 1010, of which 95 % is 959.5 and does not. The "-
    // 1" above keeps rounding from tipping the limit case over.
    QVERIFY( !requirements.checkEnoughRam( qint64( double( total ) / 0.94 ) ) );
}

void
tst_GeneralRequirements::testScreen()
{
    // The check takes the size that the main thread saw; the offscreen screen is 800 x 600.
    GeneralRequirements requirements;
    // The size is there right after construction, before any configuration is set.
    QCOMPARE( requirements.screenSize(), QGuiApplication::primaryScreen()->availableGeometry().size() );

    QVariantMap config = baseConfig();
    config.insert( QStringLiteral( "check" ), QStringList { QStringLiteral( "screen" ) } );
    requirements.setConfigurationMap( config );
    const QSize size = requirements.screenSize();
    const auto list = runOffThread( [ & ] { return requirements.checkRequirements(); } );
    QCOMPARE( list.count(), 1 );
    // The expected result follows from the size, so the test also holds on a platform with another
    // screen: 800 x 600 passes, while 800 x 500 would not.
    QCOMPARE( list[ 0 ].isSatisfied, size.width() >= 800 && size.height() >= 520 );
    QCOMPARE( list[ 0 ].failureTextString(), QStringLiteral( "The screen is too small to display the installer." ) );
}

void
tst_GeneralRequirements::testInternet_data()
{
    // An empty path stands for a URL on which no server listens.
    QTest::addColumn< QByteArray >( "path" );
    QTest::addColumn< bool >( "online" );

    QTest::newRow( "200 with a page" ) << QByteArray( "/ok" ) << true;
    QTest::newRow( "204 without a body" ) << QByteArray( "/empty" ) << true;
    QTest::newRow( "404 with an error page" ) << QByteArray( "/missing" ) << false;
    // The redirect leads to "/ok", which would count as online: following it would give the wrong
    // answer and a second request.
    QTest::newRow( "captive portal redirect" ) << QByteArray( "/portal" ) << false;
    QTest::newRow( "server error" ) << QByteArray( "/broken" ) << false;
    QTest::newRow( "connection refused" ) << QByteArray() << false;
}

void
tst_GeneralRequirements::testInternet()
{
    QFETCH( QByteArray, path );
    QFETCH( bool, online );

    HttpServer server;
    QVERIFY( server.listen() );
    server.setReply( "/ok", "200 OK", "<html>hello</html>" );
    server.setReply( "/empty", "204 No Content", QByteArray() );
    // No reply is set up for "/missing"; that row takes what the server answers to an unknown
    // path.
    server.setReply(
        "/portal", "302 Found", "<html>log in first</html>", "Location: " + server.url( "/ok" ).toUtf8() + "\r\n" );
    server.setReply( "/broken", "500 Internal Server Error", "<html>oops</html>" );

    QString url;
    if ( path.isEmpty() )
    {
        // A port that was just free: nothing listens there.
        QTcpServer closed;
        // Port 0 lets the system pick a free port.
        QVERIFY( closed.listen( QHostAddress::LocalHost, 0 ) );
        // The port must be read while the socket still listens. The socket closes at the end of
        // this block, before the check connects.
        url = QStringLiteral( "http://127.0.0.1:%1/" ).arg( closed.serverPort() );
    }
    else
    {
        url = server.url( path.constData() );
    }

    QVariantMap config = baseConfig();
    config.insert( QStringLiteral( "internetCheckUrl" ), url );
    config.insert( QStringLiteral( "check" ), QStringList { QStringLiteral( "internet" ) } );
    GeneralRequirements requirements;
    requirements.setConfigurationMap( config );

    auto* gs = m_fixture->queue()->globalStorage();
    // Preset to the opposite, so the comparison below passes only if the check has written its own
    // result.
    gs->insert( Selvane::GSKeys::hasInternet(), !online );
    const auto list = runOffThread( [ & ] { return requirements.checkRequirements(); } );
    QCOMPARE( list.count(), 1 );
    QCOMPARE( list[ 0 ].isSatisfied, online );
    QCOMPARE( gs->value( Selvane::GSKeys::hasInternet() ), QVariant( online ) );
    // A redirect is not followed.
    QCOMPARE( server.requests(), path.isEmpty() ? 0 : 1 );
}

void
tst_GeneralRequirements::testInternetTimeout()
{
    HttpServer server;
    QVERIFY( server.listen() );
    server.setSilent( "/silent" );

    QVariantMap config = baseConfig();
    config.insert( QStringLiteral( "internetCheckUrl" ), server.url( "/silent" ) );
    GeneralRequirements requirements;
    requirements.setConfigurationMap( config );
    // A short limit, as this request is left unanswered and the check has to wait it out.
    requirements.setInternetCheckTimeout( 300 );

    auto* gs = m_fixture->queue()->globalStorage();
    gs->remove( Selvane::GSKeys::hasInternet() );
    QVERIFY( !runOffThread( [ & ] { return requirements.checkHasInternet(); } ) );
    // The request did arrive, so the negative answer comes from the missing reply and not from a
    // failed connection.
    QCOMPARE( server.requests(), 1 );
    QCOMPARE( gs->value( Selvane::GSKeys::hasInternet() ), QVariant( false ) );
}

namespace
{
/// Where a HeldValue's destruction stops until the test lets it go on.
struct Gate
{
    // Released by the destructor once it stands at the gate. The test only looks at available()
    // and takes nothing.
    QSemaphore entered;
    // The destructor waits for one permit here, which the test hands out.
    QSemaphore release;
    // Lets one destruction stop and the others pass: the first to find it set clears it.
    std::atomic< bool > armed { false };
};

/** @brief A stored value that holds up whoever replaces it.
 *
 * Its destruction happens inside the store's write that overwrites it, so
 * while it waits at the gate that write is half done.
 */
struct HeldValue
{
    // Not owned, and copied along with the value, so all copies share one gate. It is null in a
    // default-constructed value, which then goes away without waiting.
    Gate* gate = nullptr;
    ~HeldValue()
    {
        // Test and reset in one atomic step: two copies destroyed on different threads cannot both
        // stop here.
        if ( gate && gate->armed.exchange( false ) )
        {
            // Announce first, then block; the other way round the test would wait for a signal
            // that cannot come.
            gate->entered.release();
            gate->release.acquire();
        }
    }
};
}  // namespace

// Needed for QVariant::fromValue(), and it has to stand outside the unnamed namespace because it
// specializes a Qt template.
Q_DECLARE_METATYPE( HeldValue )

void
tst_GeneralRequirements::testInternetBodyNotKept_data()
{
    QTest::addColumn< int >( "status" );
    QTest::addColumn< bool >( "online" );
    QTest::newRow( "200" ) << 200 << true;
    QTest::newRow( "404" ) << 404 << false;
}

void
tst_GeneralRequirements::testInternetBodyNotKept()
{
    QFETCH( int, status );
    QFETCH( bool, online );

    // Only the status counts: an endless page is not read, nor waited for.
    SelvaneTest::FloodServer server( status, qint64( 64 ) << 20, 'x', false );
    QVERIFY( server.isListening() );
    QVariantMap config = baseConfig();
    config.insert( QStringLiteral( "internetCheckUrl" ), server.url().toString() );
    GeneralRequirements requirements;
    requirements.setConfigurationMap( config );
    // Far longer than the limit in testInternetTimeout(), so that the status decides the answer
    // and not the clock.
    requirements.setInternetCheckTimeout( 20000 );

    auto* gs = m_fixture->queue()->globalStorage();
    gs->insert( Selvane::GSKeys::hasInternet(), !online );
    QCOMPARE( runOffThread( [ & ] { return requirements.checkHasInternet(); } ), online );
    QCOMPARE( gs->value( Selvane::GSKeys::hasInternet() ), QVariant( online ) );
    QCOMPARE( server.requests(), 1 );
    // 32 << 20 is 33554432 bytes, half of the 64 << 20 given to the server. Some data may leave
    // before the check hangs up, so the limit is not near zero.
    QVERIFY2( server.sent() < ( qint64( 32 ) << 20 ), qPrintable( QString::number( server.sent() ) ) );
}

void
tst_GeneralRequirements::testInternetStoreAgainstReaders()
{
    // The locale step reads "hasInternet" from a worker thread while the
    // check writes it from another: a read must wait for a write in progress
    // and then see the new value whole, never the store in between.
    HttpServer server;
    QVERIFY( server.listen() );
    server.setReply( "/ok", "200 OK", "up" );
    QVariantMap config = baseConfig();
    config.insert( QStringLiteral( "internetCheckUrl" ), server.url( "/ok" ) );
    GeneralRequirements requirements;
    requirements.setConfigurationMap( config );

    auto* gs = m_fixture->queue()->globalStorage();
    Gate gate;
    // The gate is not armed yet: temporaries made and destroyed on the way into the store pass it
    // without blocking this thread.
    gs->insert( Selvane::GSKeys::hasInternet(), QVariant::fromValue( HeldValue { &gate } ) );
    // From here on the next HeldValue to be destroyed stops, and that is the one in the store when
    // the check overwrites it.
    gate.armed = true;

    auto writer = QtConcurrent::run( [ & ] { return requirements.checkHasInternet(); } );
    // Whatever fails below, the write is let go before the gate goes.
    struct Release
    {
        // Declared after the gate and the writer, this object is destroyed before both, so the
        // references still hold in its destructor.
        Gate& gate;
        QFuture< bool >& writer;
        ~Release()
        {
            // Disarming covers a write that has not reached the gate, the permit below one that
            // already waits there. Waiting for the writer then keeps it from using the gate or the
            // requirements after they are gone. After a normal run the extra permit is simply left
            // over.
            gate.armed = false;
            gate.release.release();
            writer.waitForFinished();
        }
    } release { gate, writer };
    // The server answers on this thread: keep its events going until the write is under way.
    QTRY_VERIFY_WITH_TIMEOUT( gate.entered.available() > 0, 30000 );
    auto reader = QtConcurrent::run( [ & ] { return gs->value( Selvane::GSKeys::hasInternet() ); } );
    // A reader that got in now would see the old value half destroyed. (The
    // wait only shows that it did not return: with the store locked it
    // never can before the release.)
    QTest::qWait( 200 );
    // Taken before the release: afterwards the reader may finish at any time, and the answer would
    // mean nothing.
    const bool readDuringWrite = reader.isFinished();
    gate.release.release();
    // Both threads are done before the first check that can leave the function.
    writer.waitForFinished();
    reader.waitForFinished();
    QVERIFY2( !readDuringWrite, "a read returned while the check's write was in progress" );
    QVERIFY( writer.result() );
    QCOMPARE( reader.result(), QVariant( true ) );
    QCOMPARE( gs->value( Selvane::GSKeys::hasInternet() ), QVariant( true ) );
}

QString
tst_GeneralRequirements::powerSupplies( const QList< QPair< QString, QByteArray > >& supplies )
{
    // The first call gives "sys1/class/power_supply", the next "sys2/class/power_supply".
    const QString root = m_sysfs->filePath( QStringLiteral( "sys%1/class/power_supply" ).arg( ++m_sysfsCount ) );
    QDir().mkpath( root );
    for ( const auto& s : supplies )
    {
        // As in the real sysfs, a name ending in '@' is a link to a directory elsewhere.
        QString name = s.first;
        QString dir = root + QLatin1Char( '/' ) + name;
        if ( name.endsWith( QLatin1Char( '@' ) ) )
        {
            name.chop( 1 );
            // For "BAT0@" the directory is "power_supply-devices/BAT0", next to the listed
            // directory and not in it, so only the link shows up there.
            dir = root + QStringLiteral( "-devices/" ) + name;
            // The link may be made before its target, which the mkpath() below creates.
            QFile::link( dir, root + QLatin1Char( '/' ) + name );
        }
        QDir().mkpath( dir );
        // A null QByteArray means no type file at all; an empty one that is not null would still
        // write an empty file.
        if ( !s.second.isNull() )
        {
            WelcomeFixture::writeFile( dir + QStringLiteral( "/type" ), s.second );
        }
    }
    return root;
}

using Supplies = QList< QPair< QString, QByteArray > >;
// The alias is needed: the comma between the template arguments would split the macro's argument
// in two.
Q_DECLARE_METATYPE( Supplies )

void
tst_GeneralRequirements::testBattery_data()
{
    QTest::addColumn< Supplies >( "supplies" );
    QTest::addColumn< bool >( "exists" );
    QTest::addColumn< bool >( "hasDirectory" );

    QTest::newRow( "no power_supply directory" ) << Supplies() << false << false;
    QTest::newRow( "empty" ) << Supplies() << false << true;
    QTest::newRow( "mains only" ) << Supplies { { QStringLiteral( "AC" ), "Mains\n" } } << false << true;
    QTest::newRow( "mains and battery" ) << Supplies { { QStringLiteral( "AC" ), "Mains\n" },
                                                       { QStringLiteral( "BAT0" ), "Battery\n" } }
                                         << true << true;
    // The type file decides, not the name: "BAT0" alone is no battery.
    QTest::newRow( "battery without type file" )
        << Supplies { { QStringLiteral( "BAT0" ), QByteArray() } } << false << true;
    QTest::newRow( "battery as a link" ) << Supplies { { QStringLiteral( "AC@" ), "Mains\n" },
                                                       { QStringLiteral( "BAT0@" ), "Battery\n" } }
                                         << true << true;
    // The content is compared with its case, so "battery" does not count.
    QTest::newRow( "type in lower case" ) << Supplies { { QStringLiteral( "BAT0" ), "battery\n" } } << false << true;
}

void
tst_GeneralRequirements::testBattery()
{
    QFETCH( Supplies, supplies );
    QFETCH( bool, exists );
    QFETCH( bool, hasDirectory );

    GeneralRequirements requirements;
    const QString root = powerSupplies( supplies );
    // The tree is built in either case; the suffix then leads to a path beside it that does not
    // exist.
    requirements.setPowerSupplyDirectory( hasDirectory ? root : root + QStringLiteral( "-missing" ) );
    QCOMPARE( requirements.checkBatteryExists(), exists );
}

void
tst_GeneralRequirements::testPower_data()
{
    QTest::addColumn< bool >( "battery" );
    QTest::addColumn< bool >( "upower" );
    QTest::addColumn< bool >( "onBattery" );
    QTest::addColumn< bool >( "hasPower" );

    // Without a battery the answer is yes, even though UPower claims the opposite.
    QTest::newRow( "no battery, UPower says on battery" ) << false << true << true << true;
    // A battery alone does not mean running on it: with nobody to ask, power is assumed.
    QTest::newRow( "battery, no UPower" ) << true << false << false << true;
    QTest::newRow( "battery, on mains" ) << true << true << false << true;
    QTest::newRow( "battery, on battery" ) << true << true << true << false;
}

void
tst_GeneralRequirements::testPower()
{
    QFETCH( bool, battery );
    QFETCH( bool, upower );
    QFETCH( bool, onBattery );
    QFETCH( bool, hasPower );

    FakeUPower fake;
    fake.setOnBattery( onBattery );
    // A named connection of its own, so the service has its own place on the bus, apart from the
    // connection under the check.
    QDBusConnection bus = QDBusConnection::connectToBus( m_bus->address(), QStringLiteral( "fake-upower" ) );
    QVERIFY( bus.isConnected() );
    if ( upower )
    {
        // The object comes before the service name, so whoever finds the name can already read the
        // property. Exporting the properties is enough, as the fake has nothing else to offer.
        QVERIFY( bus.registerObject(
            QStringLiteral( "/org/freedesktop/UPower" ), &fake, QDBusConnection::ExportAllProperties ) );
        QVERIFY( bus.registerService( QStringLiteral( "org.freedesktop.UPower" ) ) );
    }

    GeneralRequirements requirements;
    requirements.setPowerSupplyDirectory( powerSupplies( battery
                                                             ? Supplies { { QStringLiteral( "BAT1" ), "Battery\n" } }
                                                             : Supplies { { QStringLiteral( "AC" ), "Mains\n" } } ) );
    // The check blocks on D-Bus; the fake answers from this thread meanwhile.
    const bool result = runOffThread( [ & ] { return requirements.checkHasPower(); } );

    if ( upower )
    {
        // The name must be gone before the next row, which may expect a bus without UPower.
        bus.unregisterService( QStringLiteral( "org.freedesktop.UPower" ) );
        bus.unregisterObject( QStringLiteral( "/org/freedesktop/UPower" ) );
    }
    QDBusConnection::disconnectFromBus( QStringLiteral( "fake-upower" ) );
    // Compared last, since a failing QCOMPARE returns at once and would leave the service and the
    // connection behind for the next row.
    QCOMPARE( result, hasPower );
}

// testScreen() asks QGuiApplication for the primary screen, so a main without a GUI application
// would not do.
QTEST_MAIN( tst_GeneralRequirements )

#include "tst_generalrequirements.moc"
