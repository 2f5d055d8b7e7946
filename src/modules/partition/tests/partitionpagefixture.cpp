/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionpagefixture.h"

#include "partitionviewstep.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "modulesystem/pluginfactory.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPluginLoader>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace PageFixture
{

// Prepares what a partition page test needs: it partitions and formats a loop disk, puts a
// scripted os-prober on PATH, makes the view step through the plug-in and drives jobs and modal
// dialogs. Commands go through sh(), which passes them to TestRig::run(). A step comes from
// loadStep() and has to get through configureAndWait() before its choice page is used. PATH, the
// job queue and the global storage belong to the whole process, so what one test leaves there is
// seen by the next.
QString
sh( const QStringList& args, int* code, const QByteArray& input )
{
    return TestRig::run( args, code, input );
}

QStringList
sfdiskRows( const QString& node )
{
    QStringList rows;
    for ( const auto& line :
          sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), node } ).split( QLatin1Char( '\n' ) ) )
    {
        // sfdisk -d prints header lines such as "label: gpt" first; only partition rows begin with
        // a device path.
        if ( line.startsWith( QStringLiteral( "/dev/" ) ) )
        {
            rows << line;
        }
    }
    return rows;
}

bool
makeRealisticDisk( const LoopDevice& loop )
{
    int code = -1;
    // The start at sector 2048 leaves 1 MiB in front. 1 + 100 + 3584 + 1024 = 4709 MiB are taken,
    // so a 6144 MiB image keeps about 1435 MiB free.
    sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), loop.node() },
        &code,
        "label: gpt\n"
        "start=2048, size=100MiB, type=uefi\n"
        "size=3584MiB, type=linux\n"
        "size=1GiB, type=linux\n" );
    if ( code != 0 )
    {
        return false;
    }
    // The kernel has to take up the new table before mkfs can open the partition nodes.
    sh( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), loop.node() } );
    const QList< QStringList > mkfs {
        { QStringLiteral( "mkfs.vfat" ), QStringLiteral( "-F" ), QStringLiteral( "32" ), loop.partitionNode( 1 ) },
        { QStringLiteral( "mkfs.ext4" ),
          QStringLiteral( "-q" ),
          QStringLiteral( "-F" ),
          QStringLiteral( "-L" ),
          QStringLiteral( "other" ),
          loop.partitionNode( 2 ) },
        { QStringLiteral( "mkfs.ext4" ),
          QStringLiteral( "-q" ),
          QStringLiteral( "-F" ),
          QStringLiteral( "-L" ),
          QStringLiteral( "data" ),
          loop.partitionNode( 3 ) },
    };
    for ( const auto& args : mkfs )
    {
        sh( args, &code );
        if ( code != 0 )
        {
            return false;
        }
    }
    return true;
}

FakeOsprober::FakeOsprober( const QStringList& lines )
    : m_oldPath( qgetenv( "PATH" ) )
{
    QFile script( m_dir.filePath( QStringLiteral( "os-prober" ) ) );
    if ( script.open( QIODevice::WriteOnly ) )
    {
        script.write( "#!/bin/sh\n" );
        for ( const auto& line : lines )
        {
            // Each line is put in single quotes for the shell, so it must not contain a single
            // quote itself.
            script.write( "echo '" + line.toUtf8() + "'\n" );
        }
        script.close();
        script.setPermissions( QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner );
    }
    // The old PATH stays behind the new directory, so the other tools are still found.
    qputenv( "PATH", QFile::encodeName( m_dir.path() ) + ':' + m_oldPath );
}

FakeOsprober::~FakeOsprober()
{
    // Puts back the value saved at construction; nested objects must therefore go in reverse
    // order.
    qputenv( "PATH", m_oldPath );
}

PartitionViewStep*
loadStep()
{
    QPluginLoader loader( QStringLiteral( SELVANE_PLUGIN_FILE ) );
    auto* factory = qobject_cast< Selvane::PluginFactory* >( loader.instance() );
    if ( !factory )
    {
        qWarning() << "No factory in" << loader.fileName() << loader.errorString();
        return nullptr;
    }
    Selvane::ViewStep* step = factory->create< Selvane::ViewStep >();
    // The plug-in carries its own copy of the class (and of its meta-object),
    // so qobject_cast cannot match it: the class name says what it is.
    if ( !step || qstrcmp( step->metaObject()->className(), "PartitionViewStep" ) != 0 )
    {
        qWarning() << "The factory made" << ( step ? step->metaObject()->className() : "nothing" );
        delete step;
        return nullptr;
    }
    return static_cast< PartitionViewStep* >( step );
}

bool
configureAndWait( PartitionViewStep* step, const QVariantMap& config )
{
    // The spy is attached before the configuration starts the scan, so an early signal is not
    // lost.
    QSignalSpy loaded( step, &PartitionViewStep::loaded );
    step->setConfigurationMap( config );
    if ( !step->isLoading() )
    {
        return false;
    }
    return loaded.wait( 120000 ) && step->choicePage();
}

bool
runThroughQueue( const Selvane::JobList& jobs )
{
    auto* queue = Selvane::JobQueue::instance();
    QSignalSpy finished( queue, &Selvane::JobQueue::finished );
    QSignalSpy failed( queue, &Selvane::JobQueue::failed );
    queue->enqueue( jobs );
    queue->start();
    // At most 600 waits of one second, ten minutes in all. A failure does not end the current
    // wait, so it is noticed up to a second late.
    for ( int waited = 0; finished.isEmpty() && failed.isEmpty() && waited < 600; ++waited )
    {
        finished.wait( 1000 );
    }
    if ( !failed.isEmpty() )
    {
        qWarning() << "Job failed:" << failed.first();
        return false;
    }
    return !finished.isEmpty();
}

void
clearGlobalStorage()
{
    auto* gs = Selvane::JobQueue::instance()->globalStorage();
    for ( const auto& key : gs->keys() )
    {
        gs->remove( key );
    }
}

void
screenshot( QWidget* widget, const QString& name )
{
    const QString dir = QString::fromLocal8Bit( qgetenv( "SELVANE_TEST_SCREENSHOT_DIR" ) );
    if ( dir.isEmpty() )
    {
        return;
    }
    widget->grab().save( dir + QLatin1Char( '/' ) + name + QStringLiteral( ".png" ) );
}

ModalHandler::ModalHandler( std::function< void( QWidget* ) > action )
    : m_timer( std::make_unique< QTimer >() )
{
    m_timer->setInterval( 50 );
    // A modal dialog blocks its caller in a nested event loop, but timers still fire there; that
    // is how the action gets to run.
    QObject::connect( m_timer.get(),
                      &QTimer::timeout,
                      [ this, action ]
                      {
                          QWidget* modal = QApplication::activeModalWidget();
                          if ( modal && modal->isVisible() && !modal->property( "selvaneHandled" ).toBool() )
                          {
                              // Marked before the action runs, so a dialog still open at the next
                              // 50 ms tick is not handled twice.
                              modal->setProperty( "selvaneHandled", true );
                              m_titles << modal->windowTitle();
                              action( modal );
                          }
                      } );
    m_timer->start();
}

// Defined here because the header only declares QTimer, and unique_ptr needs the complete type to
// delete it.
ModalHandler::~ModalHandler() = default;

void
acceptMessageBox( QWidget* modal )
{
    if ( auto* box = qobject_cast< QMessageBox* >( modal ) )
    {
        box->button( QMessageBox::Ok ) ? box->button( QMessageBox::Ok )->click() : box->accept();
    }
    else if ( auto* dialog = qobject_cast< QDialog* >( modal ) )
    {
        dialog->reject();
    }
}

}  // namespace PageFixture
