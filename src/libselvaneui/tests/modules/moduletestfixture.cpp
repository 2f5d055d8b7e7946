/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "moduletestfixture.h"

#include "modulesystem/modulemanager.h"
#include "viewmanager.h"

#include "jobqueue.h"
#include "settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

// Builds a small installer in a temporary directory and runs the module, job and view managers on
// it. A test writes its modules with addModule(), then calls start(), which makes the objects, and
// load(), which waits for the module manager's signals. Jobs given outputFile() as their output
// leave lines there for outputLines() to read back.
ModuleTestFixture::ModuleTestFixture() = default;

ModuleTestFixture::~ModuleTestFixture()
{
    if ( m_queue && m_queue->isRunning() )
    {
        // Lets running jobs end before the objects go. The wait runs an event loop and gives up
        // after ten seconds; the teardown then goes on.
        QSignalSpy finished( m_queue.get(), &Selvane::JobQueue::finished );
        finished.wait( 10000 );
    }
    m_moduleManager.reset();
    // Takes the view steps parented to it along; null, and harmless, if start() was never called.
    delete m_viewManager;
    m_settings.reset();
    m_queue.reset();
}

QStringList
ModuleTestFixture::outputLines() const
{
    QFile f( outputFile() );
    if ( !f.open( QIODevice::ReadOnly | QIODevice::Text ) )
    {
        return {};
    }
    return QString::fromUtf8( f.readAll() ).split( QLatin1Char( '\n' ), Qt::SkipEmptyParts );
}

QString
ModuleTestFixture::writeFile( const QString& path, const QString& text ) const
{
    // An absolute path comes back unchanged, which is why addModule() can pass the full path of
    // module.desc.
    const QString absolute = QDir( root() ).absoluteFilePath( path );
    QDir().mkpath( QFileInfo( absolute ).absolutePath() );
    QFile f( absolute );
    if ( !f.open( QIODevice::WriteOnly | QIODevice::Truncate ) )
    {
        return QString();
    }
    f.write( text.toUtf8() );
    return absolute;
}

QString
ModuleTestFixture::addModule( const QString& dir, const QString& descriptor, const QString& plugin ) const
{
    const QString moduleDir = QDir( modulesDir() ).filePath( dir );
    writeFile( QDir( moduleDir ).filePath( QStringLiteral( "module.desc" ) ), descriptor );
    if ( !plugin.isEmpty() )
    {
        // Has to follow writeFile(), which made the directory; copy() makes none.
        QFile::copy( plugin, QDir( moduleDir ).filePath( QFileInfo( plugin ).fileName() ) );
    }
    return moduleDir;
}

bool
ModuleTestFixture::start( const QString& settings, bool debugMode )
{
    const QString path = writeFile( QStringLiteral( "settings.conf" ), settings );
    m_queue.reset( new Selvane::JobQueue );
    m_settings.reset( new Selvane::Settings( path, debugMode ) );
    m_viewManager = Selvane::ViewManager::instance( nullptr );
    m_moduleManager.reset( new Selvane::ModuleManager( m_settings->modulesSearchPaths() ) );
    return m_settings->isValid();
}

bool
ModuleTestFixture::load( QStringList* failed )
{
    QSignalSpy initDone( m_moduleManager.get(), &Selvane::ModuleManager::initDone );
    m_moduleManager->init();
    // Counts only signals arriving during the wait, so initDone() must come from the event loop,
    // not from within init().
    if ( !initDone.wait( 5000 ) )
    {
        return false;
    }
    QSignalSpy loaded( m_moduleManager.get(), &Selvane::ModuleManager::modulesLoaded );
    QSignalSpy failedSpy( m_moduleManager.get(), &Selvane::ModuleManager::modulesFailed );
    m_moduleManager->loadModules();
    // Either signal ends the wait, even one emitted directly inside loadModules(), since the
    // counts are compared first.
    if ( !QTest::qWaitFor( [ & ] { return loaded.count() + failedSpy.count() > 0; }, 5000 ) )
    {
        return false;
    }
    if ( failed && failedSpy.count() )
    {
        *failed = failedSpy.at( 0 ).at( 0 ).toStringList();
    }
    return loaded.count() == 1;
}
