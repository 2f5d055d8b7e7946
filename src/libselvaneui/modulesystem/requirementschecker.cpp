/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "requirementschecker.h"

#include "modulesystem/module.h"

#include "utils/logger.h"

#include <QCoreApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <mutex>

namespace
{
// Checks the requirements of several modules on the thread pool and reduces the results to one
// verdict. run() starts one future per module; its worker appends the results and emits signals
// from the worker thread. The watchers bring control back to finished(), which returns early until
// no check is pending, then emits requirementsComplete() and queues done(). A Delivery shared with
// the workers holds the abandoned flag, so quitting stops further deliveries without waiting for
// slow checks.
QMutex&
appendLock()
{
    static QMutex m;
    return m;
}

QMutex&
verdictLock()
{
    static QMutex m;
    return m;
}

void
registerMetaTypes()
{
    static std::once_flag once;
    std::call_once( once,
                    []
                    {
                        // Results are emitted from worker threads, and queued delivery looks up an
                        // argument's type by the name spelled in the signal.
                        qRegisterMetaType< Selvane::RequirementEntry >( "RequirementEntry" );
                        qRegisterMetaType< Selvane::RequirementsList >( "QList<RequirementEntry>" );
                        qRegisterMetaType< Selvane::RequirementsList >( "RequirementsList" );
                        // Relaying signals may spell the types with their namespace.
                        qRegisterMetaType< Selvane::RequirementEntry >( "Selvane::RequirementEntry" );
                        qRegisterMetaType< Selvane::RequirementsList >( "Selvane::RequirementsList" );
                    } );
}

constexpr int progressInterval = 1200;  // ms
}  // namespace

namespace Selvane
{

// Shared by the checker and the workers' lambdas, so the lock and the flag still exist when an
// abandoned check ends after the checker is gone.
struct RequirementsChecker::Delivery
{
    QMutex lock;
    bool abandoned = false;
};

RequirementsChecker::RequirementsChecker( QVector< Module* > modules, QObject* parent )
    : QObject( parent )
    , m_delivery( std::make_shared< Delivery >() )
    , m_modules( std::move( modules ) )
{
    m_watchers.reserve( m_modules.count() );
    m_requirements.reserve( m_modules.count() );
    registerMetaTypes();

    if ( auto* app = QCoreApplication::instance() )
    {
        connect( app, &QCoreApplication::aboutToQuit, this, &RequirementsChecker::abandon );
    }
}

RequirementsChecker::~RequirementsChecker()
{
    // The checks call back into this object; it must not go while they run.
    // Abandoned checks no longer do.
    if ( !isAbandoned() )
    {
        waitForChecks();
    }
}

void
RequirementsChecker::abandon()
{
    {
        QMutexLocker lock( &m_delivery->lock );
        if ( m_delivery->abandoned )
        {
            return;
        }
        m_delivery->abandoned = true;
    }
    for ( auto* watcher : qAsConst( m_watchers ) )
    {
        if ( watcher && !watcher->isFinished() )
        {
            cDebug() << "Quitting: not waiting for the requirements check of" << watcher->objectName();
        }
    }
    if ( m_progressTimer )
    {
        m_progressTimer->stop();
    }
}

bool
RequirementsChecker::isAbandoned() const
{
    QMutexLocker lock( &m_delivery->lock );
    return m_delivery->abandoned;
}

void
RequirementsChecker::waitForChecks()
{
    for ( auto* watcher : qAsConst( m_watchers ) )
    {
        if ( watcher && !watcher->isFinished() )
        {
            cDebug() << "Waiting for the requirements check of" << watcher->objectName();
            watcher->waitForFinished();
        }
    }
}

void
RequirementsChecker::run()
{
    m_progressTimer = new QTimer( this );
    connect( m_progressTimer, &QTimer::timeout, this, &RequirementsChecker::reportProgress );
    m_progressTimer->start( progressInterval );

    for ( Module* module : qAsConst( m_modules ) )
    {
        auto* watcher = new QFutureWatcher< void >( this );
        watcher->setObjectName( module->name() );
        watcher->setFuture( QtConcurrent::run(
            [ this, module, delivery = m_delivery ]
            {
                // Runs without the lock, so modules are checked in parallel and abandon() is not
                // held up by a slow check.
                const RequirementsList l = module->checkRequirements();
                // Held while delivering: abandon() waits for a delivery under way, and none starts after it.
                QMutexLocker lock( &delivery->lock );
                if ( delivery->abandoned )
                {
                    return;
                }
                if ( !l.isEmpty() )
                {
                    addCheckedRequirements( l );
                }
                Q_EMIT requirementsProgress(
                    QCoreApplication::translate( "QObject", "Requirements checking for module <i>%1</i> is complete." )
                        .arg( module->name().toHtmlEscaped() ) );
            } ) );
        m_watchers.append( watcher );
        // The watcher's signals arrive through the event loop, so a check that ended before this
        // line is still reported.
        connect( watcher, &QFutureWatcher< void >::finished, this, &RequirementsChecker::finished );
    }

    // With no modules there is no watcher to call finished(); this call then finds nothing pending
    // and gives the verdict. Otherwise it returns early while checks are pending.
    QTimer::singleShot( 0, this, &RequirementsChecker::finished );
}

void
RequirementsChecker::addCheckedRequirements( RequirementsList requirements )
{
    {
        QMutexLocker lock( &appendLock() );
        // Appending a list adds its elements, so the results form one flat list, in the order in
        // which the checks deliver.
        m_requirements.append( requirements );
    }
    cDebug() << "Added" << requirements.count() << "requirement results";
    Q_EMIT requirementsResult( requirements );
}

void
RequirementsChecker::finished()
{
    QMutexLocker lock( &verdictLock() );

    // The timer also marks that a verdict is due: it is null before run() and again after the
    // verdict, so later calls stop here and requirementsComplete() is not emitted twice.
    if ( !m_progressTimer || isAbandoned() )
    {
        return;
    }
    for ( const auto* watcher : qAsConst( m_watchers ) )
    {
        if ( !watcher || !watcher->isFinished() )
        {
            return;
        }
    }

    cDebug() << "All requirements have been checked.";
    m_progressTimer->stop();
    delete m_progressTimer;
    m_progressTimer = nullptr;

    // Unmet optional requirements do not block, and with no results at all the verdict is true.
    bool acceptable = true;
    int index = 0;
    // Read without appendLock(): the workers' lambdas have returned by now, so nothing appends any
    // more.
    for ( const auto& r : qAsConst( m_requirements ) )
    {
        if ( r.isMandatory && !r.isSatisfied )
        {
            cDebug() << Logger::SubEntry << "requirement" << index << r.name << "is not satisfied.";
            acceptable = false;
        }
        ++index;
    }

    Q_EMIT requirementsComplete( acceptable );
    // Queued so that this function has returned and released verdictLock() before a listener
    // reacts to done(), for instance by deleting the checker.
    QTimer::singleShot( 0, this, &RequirementsChecker::done );
}

void
RequirementsChecker::reportProgress()
{
    ++m_progressTimeouts;

    QStringList remaining;
    for ( const auto* watcher : qAsConst( m_watchers ) )
    {
        if ( watcher && !watcher->isFinished() )
        {
            remaining << watcher->objectName();
        }
    }

    if ( !remaining.isEmpty() )
    {
        cDebug() << "Remaining modules:" << remaining.count() << Logger::DebugList( remaining );
        const int interval = ( m_progressTimer && m_progressTimer->interval() >= 0 ) ? m_progressTimer->interval()
                                                                                     : 1000;
        // Elapsed time is estimated from the number of timeouts and rounded down: at 1200 ms, a
        // count of 1 gives 1200 / 1000 = 1 second, and a count of 5 gives 6.
        const unsigned seconds = m_progressTimeouts * unsigned( interval ) / 1000;
        Q_EMIT requirementsProgress( tr( "Waiting for %n module(s).", "", remaining.count() ) + QStringLiteral( " " )
                                     + tr( "(%n second(s))", "", int( seconds ) ) );
    }
    else
    {
        Q_EMIT requirementsProgress( tr( "System-requirements checking is complete." ) );
    }
}

}  // namespace Selvane
