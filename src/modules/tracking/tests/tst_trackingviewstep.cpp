/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "trackingjobs.h"
#include "trackingpage.h"
#include "trackingviewstep.h"

#include "utils/system.h"
#include "utils/yaml.h"

#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

namespace
{
QVariantMap
config( const QByteArray& yaml )
{
    bool ok = false;
    const QVariantMap map = SelvaneUtils::loadYamlData( yaml, "tracking.conf", &ok );
    return ok ? map : QVariantMap();
}

template < typename T >
T*
child( QWidget* page, const char* name )
{
    return page->findChild< T* >( QString::fromLatin1( name ) );
}
}  // namespace

class TestTrackingViewStep : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testLevels_data();
    void testLevels();
    void testInstallUrl();
    void testPolicies();
    void testUnknownLevel();
    void screenshot();

private:
    SelvaneUtils::System m_system { false };
};

void
TestTrackingViewStep::testLevels_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< QString >( "level" );  // the radio button the user checks; empty: the default
    QTest::addColumn< QString >( "checked" );  // the radio button checked on leaving
    QTest::addColumn< QStringList >( "visible" );
    QTest::addColumn< QStringList >( "jobs" );

    const QByteArray all = "install: { enabled: true, url: \"http://127.0.0.1:1/i\" }\n"
                           "machine: { enabled: true, style: vexa }\n"
                           "user: { enabled: true }\n";
    QTest::newRow( "no configuration" ) << QByteArray( "{}" ) << QString() << "noneRadio" << QStringList()
                                        << QStringList();
    QTest::newRow( "install chosen" ) << all << "installRadio"
                                      << "installRadio"
                                      << QStringList { QStringLiteral( "install" ),
                                                       QStringLiteral( "machine" ),
                                                       QStringLiteral( "user" ) }
                                      << QStringList { QStringLiteral( "Installation feedback" ) };
    QTest::newRow( "machine chosen" )
        << all << "machineRadio"
        << "machineRadio"
        << QStringList { QStringLiteral( "install" ), QStringLiteral( "machine" ), QStringLiteral( "user" ) }
        << QStringList { QStringLiteral( "Installation feedback" ), QStringLiteral( "Machine feedback" ) };
    QTest::newRow( "style in capitals is unknown" )
        << QByteArray( "machine: { enabled: true, style: VEXA }\n" ) << "machineRadio"
        << "machineRadio" << QStringList { QStringLiteral( "machine" ) } << QStringList();
    QTest::newRow( "install without an address" )
        << QByteArray( "install: { enabled: true }\n" ) << "installRadio"
        << "installRadio" << QStringList { QStringLiteral( "install" ) } << QStringList();
    QTest::newRow( "not a map" ) << QByteArray( "install: yes\nuser: [ a ]\n" ) << QString() << "noneRadio"
                                 << QStringList() << QStringList();
    QTest::newRow( "default in capitals" )
        << all + "default: MACHINE\n"
        << QString() << "machineRadio"
        << QStringList { QStringLiteral( "install" ), QStringLiteral( "machine" ), QStringLiteral( "user" ) }
        << QStringList { QStringLiteral( "Installation feedback" ), QStringLiteral( "Machine feedback" ) };
    // A default the page does not show falls to the highest shown level below it.
    QTest::newRow( "default user, only install offered" )
        << QByteArray( "install: { enabled: true, url: \"http://127.0.0.1:1/i\" }\ndefault: user\n" ) << QString()
        << "installRadio" << QStringList { QStringLiteral( "install" ) }
        << QStringList { QStringLiteral( "Installation feedback" ) };
    QTest::newRow( "default machine, nothing offered" )
        << QByteArray( "default: machine\n" ) << QString() << "noneRadio" << QStringList() << QStringList();
}

void
TestTrackingViewStep::testLevels()
{
    QFETCH( QByteArray, yaml );
    QFETCH( QString, level );
    QFETCH( QString, checked );
    QFETCH( QStringList, visible );
    QFETCH( QStringList, jobs );

    TrackingViewStep step;
    step.setConfigurationMap( config( yaml ) );
    QWidget* page = step.widget();
    page->show();
    QVERIFY( QTest::qWaitForWindowExposed( page ) );

    QVERIFY( child< QWidget >( page, "noneGroup" )->isVisible() );
    for ( const char* kind : { "install", "machine", "user" } )
    {
        const QString name = QString::fromLatin1( kind );
        QCOMPARE( page->findChild< QWidget* >( name + QStringLiteral( "Group" ) )->isVisible(),
                  visible.contains( name ) );
    }
    if ( !level.isEmpty() )
    {
        page->findChild< QRadioButton* >( level )->click();
    }
    QVERIFY( page->findChild< QRadioButton* >( checked )->isChecked() );

    step.onLeave();
    QStringList names;
    for ( const auto& job : step.jobs() )
    {
        names << job->prettyName();
    }
    QCOMPARE( names, jobs );
    QVERIFY( step.isNextEnabled() );
}

void
TestTrackingViewStep::testInstallUrl()
{
    TrackingViewStep step;
    step.setConfigurationMap(
        config( "install: { enabled: true, url: \"http://127.0.0.1/r?c=$CPU&m=$MEMORY&m2=$MEMORY&d=$DISK\" }\n"
                "default: install\n" ) );
    step.onLeave();
    const Selvane::JobList jobs = step.jobs();
    QCOMPARE( jobs.size(), 1 );
    QVERIFY( step.trackingState( InstallTracking ).enabled() );
    QVERIFY( !step.trackingState( MachineTracking ).enabled() );

    // Every placeholder replaced; what the machine reports is encoded, so a
    // processor name with blanks, "&" or "#" cannot change the request.
    const QString memory = QString::number( m_system.getTotalMemoryB().first );
    const QString cpu = QString::fromLatin1( QUrl::toPercentEncoding( m_system.getCpuDescription() ) );
    QVERIFY( !cpu.contains( QLatin1Char( ' ' ) ) && !cpu.contains( QLatin1Char( '&' ) ) );
    auto* job = qobject_cast< TrackingInstallJob* >( jobs.first().data() );
    QVERIFY( job );
    QCOMPARE( job->url(), QStringLiteral( "http://127.0.0.1/r?c=%1&m=%2&m2=%2&d=0" ).arg( cpu, memory ) );
}

void
TestTrackingViewStep::testPolicies()
{
    TrackingViewStep step;
    step.setConfigurationMap( config( "install: { enabled: true, policy: \"http://127.0.0.1/p\" }\n"
                                      "machine: { enabled: true }\n"
                                      "policy: \"http://127.0.0.1/general\"\n" ) );
    QWidget* page = step.widget();
    page->show();
    QVERIFY( QTest::qWaitForWindowExposed( page ) );
    QVERIFY( child< QToolButton >( page, "installPolicyButton" )->isVisible() );
    QVERIFY( !child< QToolButton >( page, "machinePolicyButton" )->isVisible() );
    auto* general = child< QLabel >( page, "generalPolicyLabel" );
    QVERIFY( general->isVisible() );
    QVERIFY( general->textInteractionFlags() & Qt::LinksAccessibleByKeyboard );

    TrackingViewStep bare;
    bare.setConfigurationMap( {} );
    bare.widget()->show();
    QVERIFY( !child< QLabel >( bare.widget(), "generalPolicyLabel" )->isVisible() );
}

void
TestTrackingViewStep::testUnknownLevel()
{
    TrackingPage page;
    page.setTrackingLevel( QStringLiteral( "User" ) );
    QVERIFY( page.getTrackingOption( InstallTracking ) );
    QVERIFY( page.getTrackingOption( MachineTracking ) );
    QVERIFY( page.getTrackingOption( UserTracking ) );
    QTest::ignoreMessage( QtWarningMsg, "WARNING: unknown default tracking level Always" );
    page.setTrackingLevel( QStringLiteral( "Always" ) );
    QVERIFY( page.getTrackingOption( UserTracking ) );
    QTest::ignoreMessage( QtWarningMsg, "WARNING: unknown tracking option 7" );
    page.enableTrackingOption( TrackingType( 7 ), true );
    QVERIFY( !page.getTrackingOption( TrackingType( 7 ) ) );
}

void
TestTrackingViewStep::screenshot()
{
    const QString shots = qEnvironmentVariable( "SELVANE_TEST_SCREENSHOT_DIR" );
    if ( shots.isEmpty() )
    {
        QSKIP( "Screenshots only when SELVANE_TEST_SCREENSHOT_DIR is set." );
    }
    TrackingViewStep step;
    step.setConfigurationMap( config( "install: { enabled: true, policy: \"http://127.0.0.1/p\" }\n"
                                      "machine: { enabled: true, policy: \"http://127.0.0.1/p\" }\n"
                                      "user: { enabled: true, policy: \"http://127.0.0.1/p\" }\n"
                                      "policy: \"http://127.0.0.1/general\"\ndefault: install\n" ) );
    step.widget()->resize( 800, 560 );
    step.widget()->show();
    QVERIFY( QTest::qWaitForWindowExposed( step.widget() ) );
    QVERIFY( step.widget()->grab().save( shots + QStringLiteral( "/tracking-page.png" ) ) );
}

QTEST_MAIN( TestTrackingViewStep )

#include "tst_trackingviewstep.moc"
