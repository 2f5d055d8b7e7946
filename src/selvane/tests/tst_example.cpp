/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

// The example configuration of data/ (as the build tree holds it), started
// by the real application object in this process and walked from its first
// page through the installation to its last page. Its target is a
// temporary directory handed to the example's target job.

#include "progresstree/progresstreeview.h"

#include "selvaneapplication.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "utils/dirs.h"
#include "viewmanager.h"
#include "viewpages/executionviewstep.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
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
    explicit tst_Example( const QString& target )
        : m_target( target )
    {
    }

private Q_SLOTS:
    void testStarted();
    void testWalkThrough();

private:
    void screenshot( const QString& name );
    QPushButton* button( const char* name ) const;

    QString m_target;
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
        SelvaneApplication::instance()->mainWindow()->grab().save( shots + QStringLiteral( "/example-" ) + name
                                                                  + QStringLiteral( ".png" ) );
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
    // summary, the execution page, finished@example
    QCOMPARE( manager->viewSteps().count(), 3 );
    QCOMPARE( manager->currentStepIndex(), 0 );
    QVERIFY( qobject_cast< Selvane::ExecutionViewStep* >( manager->viewSteps().at( 1 ) ) );
    QCOMPARE( ProgressTreeView::instance()->model()->rowCount(), 3 );
    QVERIFY( !app->quitOnLastWindowClosed() );
    QVERIFY( app->mainWindow()->findChild< QPushButton* >( QStringLiteral( "debugButton" ) ) );
    screenshot( QStringLiteral( "1-summary" ) );
}

void
tst_Example::testWalkThrough()
{
    Selvane::ViewManager* manager = Selvane::ViewManager::instance();
    QPushButton* next = button( "view-button-next" );
    QVERIFY( next );
    QTRY_VERIFY( next->isEnabled() );
    next->click();

    QTRY_COMPARE( manager->currentStepIndex(), 1 );
    screenshot( QStringLiteral( "2-installing" ) );

    // The jobs run on their own; the queue's end moves on to the finish page.
    QTRY_COMPARE_WITH_TIMEOUT( manager->currentStepIndex(), 2, 60000 );
    screenshot( QStringLiteral( "3-finished" ) );

    const QString root = QDir( m_target ).canonicalPath();
    QCOMPARE( Selvane::JobQueue::instance()->globalStorage()->value( Selvane::GSKeys::rootMountPoint() ).toString(),
              root );
    QCOMPARE( readFile( root + QStringLiteral( "/etc/hostname" ) ), QStringLiteral( "selvane-example\n" ) );
    QVERIFY( QFile::exists( root + QStringLiteral( "/tmp/selvane-example-installed" ) ) );
    QVERIFY( manager->isAtVeryEnd() );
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
    qputenv( "SELVANE_EXAMPLE_TARGET", targetPath.toLocal8Bit() );
    qunsetenv( "SELVANE_STARTUP_PROBE" );

    SelvaneApplication app( argc, argv );
    app.setDebug( true );
    SelvaneUtils::setAppDataDir( QDir( QStringLiteral( SELVANE_APPDATA_BUILD_DIR ) ) );
    app.init();

    tst_Example test( targetPath );
    return QTest::qExec( &test, argc, argv );
}

#include "tst_example.moc"
