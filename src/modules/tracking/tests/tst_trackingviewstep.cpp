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
#include <QUrl>

namespace
{
// Tests the tracking page from its configuration to the jobs it yields. config() turns YAML text
// into the map a TrackingViewStep takes, or an empty map if the text can't be parsed, and child()
// finds the page's widgets by object name. The usual path is to set the configuration, show the
// page if visibility matters, choose a level, call onLeave() and read jobs(). The jobs are only
// inspected, not run, so no server is needed. Other tests cover the building of the report
// address, the policy links and unknown levels.
QVariantMap
config( const QByteArray& yaml )
{
    bool ok = false;
    const QVariantMap map = SelvaneUtils::loadYamlData( yaml, "tracking.conf", &ok );
    return ok ? map : QVariantMap();
}

// Searches the page's descendants and gives null when no widget of type T has that name; the
// callers use the result unchecked, so a renamed widget crashes the test.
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
    void testInstallUrl_data();
    void testInstallUrl();
    void testInstallJob();
    void testPolicies();
    void testUnknownLevel();
    void screenshot();

private:
    // Lives as long as the test object, so it exists before the first step is made.
    // testInstallJob() also takes its expected processor and memory figures from it.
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
    // All three groups stay visible whatever the choice; only the list of jobs depends on the
    // level.
    QTest::newRow( "install chosen" ) << all << "installRadio"
                                      << "installRadio"
                                      << QStringList { QStringLiteral( "install" ),
                                                       QStringLiteral( "machine" ),
                                                       QStringLiteral( "user" ) }
                                      << QStringList { QStringLiteral( "Installation feedback" ) };
    // Levels add up: choosing machine brings the installation report as well.
    QTest::newRow( "machine chosen" )
        << all << "machineRadio"
        << "machineRadio"
        << QStringList { QStringLiteral( "install" ), QStringLiteral( "machine" ), QStringLiteral( "user" ) }
        << QStringList { QStringLiteral( "Installation feedback" ), QStringLiteral( "Machine feedback" ) };
    // The style is compared with case, unlike the default level in a later row. The group is still
    // offered and can be chosen, but it yields no job.
    QTest::newRow( "style in capitals is unknown" )
        << QByteArray( "machine: { enabled: true, style: VEXA }\n" ) << "machineRadio"
        << "machineRadio" << QStringList { QStringLiteral( "machine" ) } << QStringList();
    // Without a url there is nothing to request, so the level can be chosen but adds no job.
    QTest::newRow( "install without an address" )
        << QByteArray( "install: { enabled: true }\n" ) << "installRadio"
        << "installRadio" << QStringList { QStringLiteral( "install" ) } << QStringList();
    // A plain value or a list where a map is expected counts as not enabled, so only the none
    // group is left.
    QTest::newRow( "not a map" ) << QByteArray( "install: yes\nuser: [ a ]\n" ) << QString() << "noneRadio"
                                 << QStringList() << QStringList();
    // The text in all ends with a line break, so the appended default becomes a key of its own at
    // the top level.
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
    // isVisible() is true only if the parents are shown as well, so the groups can't be checked
    // before the page is on screen.
    QVERIFY( QTest::qWaitForWindowExposed( page ) );

    QVERIFY( child< QWidget >( page, "noneGroup" )->isVisible() );
    for ( const char* kind : { "install", "machine", "user" } )
    {
        const QString name = QString::fromLatin1( kind );
        // Compared both ways: a group missing from the row's list must be hidden, not merely left
        // unchecked.
        QCOMPARE( page->findChild< QWidget* >( name + QStringLiteral( "Group" ) )->isVisible(),
                  visible.contains( name ) );
    }
    // An empty level leaves the page alone, so the next check sees the default that came from the
    // configuration.
    if ( !level.isEmpty() )
    {
        page->findChild< QRadioButton* >( level )->click();
    }
    QVERIFY( page->findChild< QRadioButton* >( checked )->isChecked() );

    // Leaving comes before jobs() is read, as when the user moves on from the page.
    step.onLeave();
    QStringList names;
    for ( const auto& job : step.jobs() )
    {
        names << job->prettyName();
    }
    QCOMPARE( names, jobs );
    // Next stays available whatever was chosen, even when the choice yields no job.
    QVERIFY( step.isNextEnabled() );
}

void
TestTrackingViewStep::testInstallUrl_data()
{
    QTest::addColumn< QString >( "pattern" );
    QTest::addColumn< QString >( "cpu" );
    QTest::addColumn< quint64 >( "memory" );
    QTest::addColumn< quint64 >( "disk" );
    QTest::addColumn< QString >( "url" );

    // $MEMORY stands here twice so that the rows show each occurrence being replaced, not just the
    // first.
    const QString all = QStringLiteral( "http://127.0.0.1/r?c=$CPU&m=$MEMORY&m2=$MEMORY&d=$DISK" );
    // Sizes go in as plain decimal bytes: 16 * 1024 * 1024 * 1024 gives 17179869184. A blank
    // becomes %20, not a plus sign.
    QTest::newRow( "blanks, brackets and @" )
        << all << "Intel(R) Core(TM) i7-8550U CPU @ 1.80GHz" << quint64( 17179869184 ) << quint64( 512110190592 )
        << "http://127.0.0.1/r?c=Intel%28R%29%20Core%28TM%29%20i7-8550U%20CPU%20%40%201.80GHz"
           "&m=17179869184&m2=17179869184&d=512110190592";
    // Nothing the processor's name holds can add a parameter, end the query or escape an escape.
    QTest::newRow( "& # % + = ?" ) << all << "A&B=1 #2 50%+?" << quint64( 1 ) << quint64( 0 )
                                   << "http://127.0.0.1/r?c=A%26B%3D1%20%232%2050%25%2B%3F&m=1&m2=1&d=0";
    // Text that comes from the name must not be replaced in turn. Inserting it unescaped and then
    // filling in memory and disk would give c=427 instead of c=%24MEMORY%24DISK.
    QTest::newRow( "a placeholder in the name" ) << all << "$MEMORY$DISK" << quint64( 42 ) << quint64( 7 )
                                                 << "http://127.0.0.1/r?c=%24MEMORY%24DISK&m=42&m2=42&d=7";
    // Escaping works on UTF-8 bytes, so one letter can give two escapes: ö is C3 B6 and becomes
    // %C3%B6. The slash is escaped too.
    QTest::newRow( "UTF-8" ) << all << "Größe/Ω" << quint64( 0 ) << quint64( 0 )
                             << "http://127.0.0.1/r?c=Gr%C3%B6%C3%9Fe%2F%CE%A9&m=0&m2=0&d=0";
    // An empty name leaves the parameter in place with no value, so the query keeps its shape.
    QTest::newRow( "no name" ) << all << "" << quint64( 2048 ) << quint64( 0 )
                               << "http://127.0.0.1/r?c=&m=2048&m2=2048&d=0";
    QTest::newRow( "no placeholders" ) << "http://127.0.0.1/ping"
                                       << "Any CPU" << quint64( 1 ) << quint64( 1 ) << "http://127.0.0.1/ping";
}

void
TestTrackingViewStep::testInstallUrl()
{
    QFETCH( QString, pattern );
    QFETCH( QString, cpu );
    QFETCH( quint64, memory );
    QFETCH( quint64, disk );
    // QTEST compares with the url column of the current row, which is why that column is not
    // fetched above.
    QTEST( TrackingViewStep::installTrackingUrl( pattern, cpu, memory, disk ), "url" );
}

void
TestTrackingViewStep::testInstallJob()
{
    TrackingViewStep step;
    step.setConfigurationMap(
        config( "install: { enabled: true, url: \"http://127.0.0.1/r?c=$CPU&m=$MEMORY&m2=$MEMORY&d=$DISK\" }\n"
                "default: install\n" ) );
    // The page is neither shown nor clicked here: the default level from the configuration alone
    // must be enough to yield the job.
    step.onLeave();
    const Selvane::JobList jobs = step.jobs();
    // Also guards first() below, which must not be called on an empty list.
    QCOMPARE( jobs.size(), 1 );
    QVERIFY( step.trackingState( InstallTracking ).enabled() );
    QVERIFY( !step.trackingState( MachineTracking ).enabled() );

    // The job's address holds this machine's figures.
    auto* job = qobject_cast< TrackingInstallJob* >( jobs.first().data() );
    QVERIFY( job );
    // The \2 repeats the second group, so both memory figures must be equal: m=5&m2=5 matches,
    // m=5&m2=6 does not. The c group allows only unreserved characters and percent escapes, and
    // may be empty; the disk figure has to be 0.
    static const QRegularExpression form(
        QStringLiteral( "^http://127\\.0\\.0\\.1/r\\?c=([A-Za-z0-9%._~-]*)&m=([0-9]+)&m2=\\2&d=0$" ) );
    const auto match = form.match( job->url() );
    QVERIFY2( match.hasMatch(), qPrintable( job->url() ) );
    // Decoding the escaped name must give back exactly what the system reports, so nothing was
    // lost or escaped twice.
    QCOMPARE( QUrl::fromPercentEncoding( match.captured( 1 ).toLatin1() ), m_system.getCpuDescription() );
    QCOMPARE( match.captured( 2 ), QString::number( m_system.getTotalMemoryB().first ) );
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
    // The machine section has no policy of its own. Its button stays hidden although a general
    // policy is set, which shows only in the general label.
    QVERIFY( !child< QToolButton >( page, "machinePolicyButton" )->isVisible() );
    auto* general = child< QLabel >( page, "generalPolicyLabel" );
    QVERIFY( general->isVisible() );
    QVERIFY( general->textInteractionFlags() & Qt::LinksAccessibleByKeyboard );

    TrackingViewStep bare;
    bare.setConfigurationMap( {} );
    // Without show() the label would count as invisible in any case, and the check below would
    // prove nothing.
    bare.widget()->show();
    QVERIFY( !child< QLabel >( bare.widget(), "generalPolicyLabel" )->isVisible() );
}

void
TestTrackingViewStep::testUnknownLevel()
{
    TrackingPage page;
    // Case does not matter, and the user level switches on the two levels below it, even on a page
    // where no option has been enabled.
    page.setTrackingLevel( QStringLiteral( "User" ) );
    QVERIFY( page.getTrackingOption( InstallTracking ) );
    QVERIFY( page.getTrackingOption( MachineTracking ) );
    QVERIFY( page.getTrackingOption( UserTracking ) );
    QTest::ignoreMessage( QtWarningMsg, "WARNING: unknown default tracking level Always" );
    page.setTrackingLevel( QStringLiteral( "Always" ) );
    // An unknown level only warns and leaves the earlier choice standing; it does not fall back to
    // none.
    QVERIFY( page.getTrackingOption( UserTracking ) );
    QTest::ignoreMessage( QtWarningMsg, "WARNING: unknown tracking option 7" );
    // 7 is a value the page does not know: enabling it warns and changes nothing, and asking for
    // it gives false.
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
    // The fixed size keeps the picture's dimensions independent of the page's own size hint.
    step.widget()->resize( 800, 560 );
    step.widget()->show();
    QVERIFY( QTest::qWaitForWindowExposed( step.widget() ) );
    // save() gives false if the file can't be written, for instance when the directory does not
    // exist, and the test then fails.
    QVERIFY( step.widget()->grab().save( shots + QStringLiteral( "/tracking-page.png" ) ) );
}

QTEST_MAIN( TestTrackingViewStep )

#include "tst_trackingviewstep.moc"
