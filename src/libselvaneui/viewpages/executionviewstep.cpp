/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "executionviewstep.h"

#include "branding.h"
#include "gui/guihelpers.h"
#include "modulesystem/module.h"
#include "modulesystem/modulemanager.h"
#include "viewmanager.h"

#include "jobqueue.h"
#include "settings.h"
#include "utils/dirs.h"
#include "utils/logger.h"
#include "utils/retranslator.h"

#include <QLabel>
#include <QMetaMethod>
#include <QProgressBar>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWidget>
#include <QVBoxLayout>

#include <cmath>

namespace Selvane
{

namespace
{
/// @brief Calls the QML function @p name (without arguments) of @p item, if it has one.
void
callQMLFunction( QQuickItem* item, const char* name )
{
    if ( !item )
    {
        return;
    }
    // indexOfMethod() needs the full normalized signature, so "onActivate" is looked up as
    // "onActivate()", while invokeMethod() below takes the bare name.
    const QByteArray signature = QByteArray( name ) + QByteArrayLiteral( "()" );
    if ( item->metaObject()->indexOfMethod( signature.constData() ) >= 0 )
    {
        // An untyped QML function returns a QVariant to C++, so the return argument must have that
        // type for the call to match.
        QVariant returnValue;
        QMetaObject::invokeMethod( item, name, Q_RETURN_ARG( QVariant, returnValue ) );
        if ( !returnValue.isNull() )
        {
            cDebug() << "QML" << signature << "returned" << Logger::toString( returnValue );
        }
    }
    else
    {
        cDebug() << "QML" << signature << "is missing.";
    }
}

QString
slideshowPath()
{
    const Branding* branding = Branding::instance();
    return branding ? branding->slideshowPath() : QString();
}

int
slideshowAPI()
{
    const Branding* branding = Branding::instance();
    // Without branding the interface falls back to 1 and slideshowPath() is empty, so no slideshow
    // is loaded.
    return branding ? branding->slideshowAPI() : 1;
}
}  // namespace

// Builds the page and, for slideshow interface 2, starts compiling the QML well before the page is
// entered. The engine is declared before the quick widget in the class, and must stay so, because
// members are initialised in declaration order and the widget is constructed with the engine.
ExecutionViewStep::ExecutionViewStep( QObject* parent )
    : ViewStep( parent )
    , m_widget( new QWidget )
    , m_progressBar( new QProgressBar )
    , m_label( new QLabel )
    , m_qmlEngine( new QQmlEngine( this ) )
    , m_qmlShow( new QQuickWidget( m_qmlEngine, nullptr ) )
{
    auto* layout = new QVBoxLayout( m_widget );
    auto* innerLayout = new QVBoxLayout;

    // The queue reports a fraction from 0 to 1; 10000 steps let the bar move by a hundredth of a
    // percent.
    m_progressBar->setMaximum( 10000 );

    m_qmlShow->setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Expanding );
    m_qmlShow->setResizeMode( QQuickWidget::SizeRootObjectToView );
    m_qmlEngine->addImportPath( SelvaneUtils::qmlModulesDir().absolutePath() );

    layout->addWidget( m_qmlShow );
    SelvaneUtils::unmarginLayout( layout );
    layout->addLayout( innerLayout );

    innerLayout->addSpacing( SelvaneUtils::defaultFontHeight() / 2 );
    innerLayout->addWidget( m_progressBar );
    innerLayout->addWidget( m_label );

    cDebug() << "QML import paths:" << Logger::DebugList( m_qmlEngine->importPathList() );
    if ( slideshowAPI() == 2 )
    {
        cDebug() << "QML load on startup, API 2.";
        loadQmlV2();
    }

    JobQueue* queue = JobQueue::instance();
    // The assertion stops debug builds only; in release builds the branch below logs the error and
    // the page still works without progress.
    Q_ASSERT( queue );
    if ( queue )
    {
        connect( queue, &JobQueue::progress, this, &ExecutionViewStep::updateFromJobQueue );
    }
    else
    {
        cError() << "The execution page was made before the job queue; it will show no progress.";
    }

    // On the widget: a plain QObject such as the step never gets a language-change event.
    QQmlEngine* engine = m_qmlEngine;
    // The lambda captures the engine pointer and not the step, because the widget can outlive the
    // step; the destructor then hands the engine to the quick widget, which keeps this pointer
    // valid.
    SelvaneUtils::Retranslator::attachRetranslator( m_widget, [ engine ] { engine->retranslate(); } );
}

ExecutionViewStep::~ExecutionViewStep()
{
    // Both come from the engine: they go first. A widget that lives on keeps
    // the engine until it goes itself.
    delete m_qmlObject;
    delete m_qmlComponent;
    // If the quick widget is already gone, the engine stays a child of the step and is deleted
    // with it.
    if ( m_qmlShow )
    {
        m_qmlEngine->setParent( m_qmlShow );
    }
    // Once the view manager has taken the widget its stacked widget owns it.
    if ( m_widget && !m_widget->parent() )
    {
        m_widget->deleteLater();
    }
}

QString
ExecutionViewStep::prettyName() const
{
    const Settings* settings = Settings::instance();
    return settings && settings->isSetupMode() ? tr( "Set up" ) : tr( "Install" );
}

QWidget*
ExecutionViewStep::widget()
{
    return m_widget;
}

void
ExecutionViewStep::next()
{
}

void
ExecutionViewStep::back()
{
}

bool
ExecutionViewStep::isNextEnabled() const
{
    return false;
}

bool
ExecutionViewStep::isBackEnabled() const
{
    return false;
}

bool
ExecutionViewStep::isAtBeginning() const
{
    return true;
}

bool
ExecutionViewStep::isAtEnd() const
{
    // True at both beginning and end: there are no inner pages to step through.
    return true;
}

JobList
ExecutionViewStep::jobs() const
{
    return JobList();
}

void
ExecutionViewStep::appendJobModuleInstanceKey( const QString& instanceKey )
{
    m_jobInstanceKeys.append( instanceKey );
}

void
ExecutionViewStep::loadQmlV2()
{
    const QString path = slideshowPath();
    // An existing component means that compilation was already started, so a second call does
    // nothing.
    if ( m_qmlComponent || path.isEmpty() )
    {
        return;
    }
    m_qmlComponent = new QQmlComponent(
        m_qmlEngine, QUrl::fromLocalFile( path ), QQmlComponent::CompilationMode::Asynchronous );
    connect( m_qmlComponent, &QQmlComponent::statusChanged, this, &ExecutionViewStep::loadQmlV2Complete );
    // The engine may finish (or fail) before the connection exists, and then reports no change.
    if ( m_qmlComponent->isReady() || m_qmlComponent->isError() )
    {
        loadQmlV2Complete();
    }
}

// Runs on each status change and possibly once directly from loadQmlV2(). It goes on only when the
// component is ready and no root item exists yet, so the slideshow is created once; an error is
// logged and leaves the page without a slideshow.
void
ExecutionViewStep::loadQmlV2Complete()
{
    if ( !m_qmlShow || !m_qmlComponent || !m_qmlComponent->isReady() || m_qmlObject )
    {
        if ( m_qmlComponent && m_qmlComponent->isError() )
        {
            cWarning() << "Slideshow" << slideshowPath() << "could not be loaded:" << m_qmlComponent->errorString();
        }
        return;
    }
    cDebug() << "QML loading complete, API 2";
    disconnect( m_qmlComponent, &QQmlComponent::statusChanged, this, &ExecutionViewStep::loadQmlV2Complete );

    // The cast gives null both when creation failed and when the root is not a visual item; in the
    // second case the object is still ours to delete, and deleting null is harmless.
    QObject* o = m_qmlComponent->create();
    m_qmlObject = qobject_cast< QQuickItem* >( o );
    if ( !m_qmlObject )
    {
        cWarning() << "Slideshow" << slideshowPath() << "has no visual root item.";
        delete o;
        return;
    }
    m_qmlShow->setContent( QUrl::fromLocalFile( slideshowPath() ), m_qmlComponent, m_qmlObject );
    ViewManager* manager = ViewManager::instance();
    if ( manager && manager->currentStep() == this )
    {
        // The page was entered before the slideshow was ready.
        callQMLFunction( m_qmlObject, "onActivate" );
    }
}

// Starts the slideshow, then queues the jobs of the listed instances and starts the queue. With
// interface 2 the root item may not exist yet; the QML call then does nothing and
// loadQmlV2Complete() makes it later.
void
ExecutionViewStep::onActivate()
{
    if ( slideshowAPI() == 2 )
    {
        callQMLFunction( m_qmlObject, "onActivate" );
    }
    else if ( m_qmlShow && !slideshowPath().isEmpty() )
    {
        m_qmlShow->setSource( QUrl::fromLocalFile( slideshowPath() ) );
    }

    JobQueue* queue = JobQueue::instance();
    ModuleManager* modules = ModuleManager::instance();
    if ( !queue || !modules )
    {
        cError() << "The execution page needs the job queue and the module manager; no job runs.";
        return;
    }
    // Key order is execution order. A key without a loaded module is logged and skipped, and the
    // remaining instances still run.
    for ( const QString& key : qAsConst( m_jobInstanceKeys ) )
    {
        Module* module = modules->moduleInstance( key );
        if ( !module )
        {
            cError() << "Module instance" << key << "is not loaded; its jobs are skipped.";
            continue;
        }
        const JobList jobs = module->jobs();
        // The flag is set before the jobs are handed over, so the queue never holds an emergency
        // job that is not marked.
        if ( module->isEmergency() )
        {
            for ( const job_ptr& job : jobs )
            {
                job->setEmergency( true );
            }
        }
        queue->enqueue( jobs );
    }
    // Started once, after the loop, so that the jobs of all instances are queued before the first
    // one runs.
    queue->start();
}

void
ExecutionViewStep::onLeave()
{
    // Only interface 2 has a root item to notify. onLeave() must be called before the deletion,
    // since it runs on that item.
    if ( slideshowAPI() == 2 && m_qmlObject )
    {
        callQMLFunction( m_qmlObject, "onLeave" );
        delete m_qmlObject;
        m_qmlObject = nullptr;
    }
}

void
ExecutionViewStep::updateFromJobQueue( qreal percent, const QString& message )
{
    // The bar must never see NaN or a value beyond its range, whatever a job reports.
    if ( std::isnan( percent ) || percent < 0 )
    {
        percent = 0;
    }
    else if ( percent > 1 )
    {
        percent = 1;
    }
    // The product is truncated: 0.25 gives 2500, 0.99999 gives 9999, and the bar is full only at
    // 1. A reported 1.3 was clamped above and gives 10000.
    m_progressBar->setValue( int( m_progressBar->maximum() * percent ) );
    m_label->setText( message );
}

}  // namespace Selvane
