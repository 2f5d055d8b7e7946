/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

// The example configuration of data/ (as the build tree holds it), started
// by the real application object in this process and walked from its first
// page through the installation to its last page. Its target is a
// temporary directory handed to the example's target job.

#include "progresstree/progresstreeview.h"

#include "selvaneapplication.h"
#include "windowchecks.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "utils/dirs.h"
#include "utils/logger.h"
#include "utils/string.h"
#include "viewmanager.h"
#include "viewpages/executionviewstep.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace
{
QString
readFile( const QString& path )
{
    QFile f( path );
    return f.open( QIODevice::ReadOnly ) ? QString::fromUtf8( f.readAll() ) : QString();
}

}  // namespace

class tst_Example : public QObject
{
    Q_OBJECT
public:
    tst_Example( const QString& target, const QString& timedatectlLog )
        : m_target( target )
        , m_timedatectlLog( timedatectlLog )
    {
    }

private Q_SLOTS:
    void testStarted();
    void testWalkThrough();

private:
    void screenshot( const QString& name );
    /// Types what the users page needs before Next opens.
    void fillUsersPage();
    QPushButton* button( const char* name ) const;

    QString m_target;
    QString m_timedatectlLog;
};

QPushButton*
tst_Example::button( const char* name ) const
{
    return SelvaneApplication::instance()->mainWindow()->findChild< QPushButton* >( QLatin1String( name ) );
}

void
tst_Example::screenshot( const QString& name )
{
    const QString shots = qEnvironmentVariable( "SELVANE_TEST_SCREENSHOT_DIR" );
    if ( !shots.isEmpty() )
    {
        // The whole screen, so that a window that leaves it shows.
        QWidget* window = SelvaneApplication::instance()->mainWindow();
        QScreen* screen = window->screen();
        // The page has just changed: let it reach the display first.
        window->repaint();
        QTest::qWait( 100 );
        screen->grabWindow( 0 ).save( shots + QStringLiteral( "/example-" ) + name + QStringLiteral( ".png" ) );
    }
}

void
tst_Example::testStarted()
{
    SelvaneApplication* app = SelvaneApplication::instance();
    QVERIFY( app );
    QTRY_VERIFY_WITH_TIMEOUT( app->mainWindow() && app->mainWindow()->isVisible(), 20000 );
    QVERIFY( QTest::qWaitForWindowExposed( app->mainWindow() ) );

    const Selvane::ViewManager* manager = Selvane::ViewManager::instance();
    QVERIFY( manager );
    // The example's pages, one execution page and the finish page after it.
    const int steps = manager->viewSteps().count();
    QVERIFY( steps >= 3 );
    QCOMPARE( manager->currentStepIndex(), 0 );
    QCOMPARE( manager->viewSteps().at( 0 )->metaObject()->className(), "WelcomeViewStep" );
    QVERIFY( qobject_cast< Selvane::ExecutionViewStep* >( manager->viewSteps().at( steps - 2 ) ) );
    QCOMPARE( ProgressTreeView::instance()->model()->rowCount(), steps );
    QVERIFY( !app->quitOnLastWindowClosed() );
    QVERIFY( app->mainWindow()->findChild< QPushButton* >( QStringLiteral( "debugButton" ) ) );
}

void
tst_Example::fillUsersPage()
{
    QWidget* window = SelvaneApplication::instance()->mainWindow();
    QPushButton* next = button( "view-button-next" );
    // Next opens once the page is complete.
    QTRY_VERIFY( !next->isEnabled() );
    auto* fullName = window->findChild< QLineEdit* >( QStringLiteral( "textBoxFullName" ) );
    QVERIFY( fullName );
    QTest::keyClicks( fullName, QStringLiteral( "Ada Lovelace" ) );
    for ( const char* name : { "textBoxUserPassword", "textBoxUserVerifiedPassword" } )
    {
        auto* field = window->findChild< QLineEdit* >( QLatin1String( name ) );
        QVERIFY( field );
        QTest::keyClicks( field, QStringLiteral( "Analytical-Engine-1843" ) );
    }
    QTRY_VERIFY( next->isEnabled() );
}

void
tst_Example::testWalkThrough()
{
    Selvane::ViewManager* manager = Selvane::ViewManager::instance();
    QPushButton* next = button( "view-button-next" );
    QVERIFY( next );
    // The pages before the installation: each with what it offers by
    // default, except those that need the user's answers.
    int index = manager->currentStepIndex();
    while ( !qobject_cast< Selvane::ExecutionViewStep* >( manager->viewSteps().at( index ) ) )
    {
        const QString module = manager->viewSteps().at( index )->moduleInstanceKey().section(
            QLatin1Char( '@' ), 0, 0 );
        if ( module == QLatin1String( "users" ) )
        {
            fillUsersPage();
        }
        else if ( module == QLatin1String( "welcome" ) )
        {
            // Next opens once the requirement checks are done; the
            // example's failed internet check only warns.
            QTRY_VERIFY_WITH_TIMEOUT( next->isEnabled(), 20000 );
            const auto* results = SelvaneApplication::instance()->mainWindow()->findChild< QWidget* >(
                QStringLiteral( "requirementsResults" ) );
            QVERIFY( results );
            QTRY_VERIFY( results->isVisible() );
            QCOMPARE( Selvane::JobQueue::instance()->globalStorage()->value( QStringLiteral( "hasInternet" ) ),
                      QVariant( false ) );
        }
        // The location page is ready once its tables are loaded.
        QTRY_VERIFY_WITH_TIMEOUT( next->isEnabled(), 20000 );
        // Usable in the smallest window: one control for each Alt key (Back,
        // Next and Cancel included), every widget inside the window, the window on the screen.
        const QStringList problems = pageProblems( SelvaneApplication::instance()->mainWindow() );
        QVERIFY2( problems.isEmpty(), qPrintable( problems.join( QLatin1Char( '\n' ) ) ) );
        screenshot( QStringLiteral( "%1-%2" ).arg( index + 1 ).arg( manager->viewSteps().at( index )->prettyName() ) );
        next->click();
        QTRY_COMPARE( manager->currentStepIndex(), index + 1 );
        ++index;
    }

    // The jobs run on their own; the queue's end moves on to the finish page.
    screenshot( QStringLiteral( "%1-%2" ).arg( index + 1 ).arg( manager->viewSteps().at( index )->prettyName() ) );
    QTRY_COMPARE_WITH_TIMEOUT( manager->currentStepIndex(), index + 1, 60000 );
    screenshot( QStringLiteral( "%1-%2" ).arg( index + 2 ).arg( manager->viewSteps().at( index + 1 )->prettyName() ) );

    const QString root = QDir( m_target ).canonicalPath();
    QCOMPARE( Selvane::JobQueue::instance()->globalStorage()->value( Selvane::GSKeys::rootMountPoint() ).toString(),
              root );
    QCOMPARE( readFile( root + QStringLiteral( "/etc/hostname" ) ), QStringLiteral( "selvane-example\n" ) );
    QVERIFY( QFile::exists( root + QStringLiteral( "/tmp/selvane-example-installed" ) ) );
    QCOMPARE( readFile( root + QStringLiteral( "/tmp/selvane-region.txt" ) ), QStringLiteral( "america\n" ) );
    QCOMPARE( readFile( root + QStringLiteral( "/etc/vconsole.conf" ) ), QStringLiteral( "KEYMAP=us\n" ) );
    QCOMPARE( readFile( root + QStringLiteral( "/var/log/installer/oem-id" ) ),
              QStringLiteral( "batch-%1\n" ).arg( QDate::currentDate().toString( Qt::ISODate ) ) );
    const auto* gs = Selvane::JobQueue::instance()->globalStorage();
    QCOMPARE( gs->value( QStringLiteral( "username" ) ).toString(), QStringLiteral( "adal" ) );
    QCOMPARE( gs->value( QStringLiteral( "locationRegion" ) ).toString(), QStringLiteral( "America" ) );
    QCOMPARE( gs->value( QStringLiteral( "locationZone" ) ).toString(), QStringLiteral( "New_York" ) );
    QVERIFY( gs->value( QStringLiteral( "localeConf" ) ).toMap().contains( QStringLiteral( "LANG" ) ) );
    QVERIFY( manager->isAtVeryEnd() );

    // An example that teaches: nothing in it is misconfigured.
    QFile log( Logger::logFile() );
    QVERIFY( log.open( QIODevice::ReadOnly ) );
    const QByteArray logText = log.readAll();
    const QList< QByteArray > lines = logText.split( '\n' );
    QStringList warnings;
    for ( const QByteArray& line : lines )
    {
        if ( line.contains( "WARNING:" ) )
        {
            warnings << QString::fromUtf8( line );
        }
    }
    QVERIFY2( warnings.isEmpty(), qPrintable( warnings.join( QLatin1Char( '\n' ) ) ) );
    // The password typed on the users page, in the clear or scrambled, is nowhere in the log.
    QVERIFY( !logText.contains( "Analytical-Engine-1843" ) );
    QVERIFY( !logText.contains( SelvaneUtils::obscure( QStringLiteral( "Analytical-Engine-1843" ) ).toUtf8() ) );

    // The example never touched this machine's time zone.
    QVERIFY( !QFile::exists( m_timedatectlLog ) );
}

int
main( int argc, char** argv )
{
    // The run's log and the example's target stay in temporary directories.
    QTemporaryDir cache;
    QTemporaryDir target;
    if ( !cache.isValid() || !target.isValid() )
    {
        return 2;
    }
    // scripts/run-example.sh names a target of its own, to show what the example wrote.
    QString targetPath = target.path();
    const QString given = qEnvironmentVariable( "SELVANE_EXAMPLE_WALK_TARGET" );
    if ( !given.isEmpty() && QFileInfo( given ).isDir() && QDir( given ).isEmpty() )
    {
        targetPath = given;
    }
    qputenv( "XDG_CACHE_HOME", cache.path().toLocal8Bit() );
    // A timedatectl that only records, first on PATH, in case anything asks for one.
    const QString fakeBin = cache.filePath( QStringLiteral( "bin" ) );
    const QString timedatectlLog = cache.filePath( QStringLiteral( "timedatectl.log" ) );
    QDir().mkpath( fakeBin );
    QFile fake( fakeBin + QStringLiteral( "/timedatectl" ) );
    if ( !fake.open( QIODevice::WriteOnly )
         || fake.write( "#!/bin/sh\necho \"$*\" >> '" + timedatectlLog.toLocal8Bit() + "'\nexit 1\n" ) < 0
         || !fake.setPermissions( QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner ) )
    {
        return 2;
    }
    fake.close();
    qputenv( "PATH", fakeBin.toLocal8Bit() + ':' + qgetenv( "PATH" ) );
    qputenv( "SELVANE_EXAMPLE_TARGET", targetPath.toLocal8Bit() );
    qunsetenv( "SELVANE_STARTUP_PROBE" );

    SelvaneApplication app( argc, argv );
    app.setDebug( true );
    SelvaneUtils::setAppDataDir( QDir( QStringLiteral( SELVANE_APPDATA_BUILD_DIR ) ) );
    app.init();

    tst_Example test( targetPath, timedatectlLog );
    return QTest::qExec( &test, argc, argv );
}

#include "tst_example.moc"
