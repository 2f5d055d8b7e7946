/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
/* Drives the disk page for scripts/bench-partitionpage.sh; not run as a test.
 *
 * A timer on the interface thread beats every 2 ms; each phase prints its
 * wall time and the longest gap between two beats, which is the longest time
 * the window could not have repainted. Phases: the scan (configuration until
 * the choice page is there), choosing erase, switching away from it (the
 * core reads that disk again), the summary until it is filled,
 * and running jobs() through the job queue. Works on the disks that
 * SELVANE_TEST_DEVICES allows; erase goes to the first of them.
 */
#include "partitionviewstep.h"

#include "core/partutils.h"
#include "gui/choicepage.h"

#include "jobqueue.h"
#include "utils/system.h"
#include "widgets/waitingwidget.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace
{
class Heartbeat
{
public:
    Heartbeat()
    {
        QObject::connect(
            &m_timer, &QTimer::timeout, [ this ] { m_longest = qMax( m_longest, m_sinceBeat.restart() ); } );
        m_timer.setTimerType( Qt::PreciseTimer );
        m_timer.start( 2 );
    }
    void reset()
    {
        m_longest = 0;
        m_sinceBeat.restart();
        m_wall.restart();
    }
    /// The longest gap, counting the one still open.
    qint64 longest() const { return qMax( m_longest, m_sinceBeat.elapsed() ); }
    qint64 wall() const { return m_wall.elapsed(); }

private:
    QTimer m_timer;
    QElapsedTimer m_sinceBeat;
    QElapsedTimer m_wall;
    qint64 m_longest = 0;
};

/// Spins the event loop until @p done, at most @p timeoutMs.
bool
spinUntil( const std::function< bool() >& done, int timeoutMs )
{
    QElapsedTimer t;
    t.start();
    while ( !done() )
    {
        if ( t.elapsed() > timeoutMs )
        {
            return false;
        }
        QEventLoop loop;
        QTimer::singleShot( 1, &loop, &QEventLoop::quit );
        loop.exec();
    }
    return true;
}

void
report( const char* phase, const Heartbeat& beat )
{
    std::printf( "%-22s wall %7lld ms   longest main-thread stall %5lld ms\n",
                 phase,
                 static_cast< long long >( beat.wall() ),
                 static_cast< long long >( beat.longest() ) );
    std::fflush( stdout );
}
}  // namespace

int
main( int argc, char* argv[] )
{
    qputenv( "QT_QPA_PLATFORM", qgetenv( "QT_QPA_PLATFORM" ).isEmpty() ? "offscreen" : qgetenv( "QT_QPA_PLATFORM" ) );
    QApplication app( argc, argv );
    if ( qgetenv( "SELVANE_TEST_DEVICES" ).isEmpty() )
    {
        std::fprintf( stderr, "bench_partitionpage: SELVANE_TEST_DEVICES must name the disks to use\n" );
        return 2;
    }
    Selvane::JobQueue queue;
    SelvaneUtils::System system( false );
    PartUtils::overrideEfiSystem( false );

    Heartbeat beat;
    PartitionViewStep step;
    step.widget()->resize( 800, 600 );
    step.widget()->show();

    beat.reset();
    step.setConfigurationMap( { { QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) },
                                { QStringLiteral( "userSwapChoices" ), QStringList { QStringLiteral( "small" ) } } } );
    if ( !spinUntil( [ & ] { return step.choicePage() != nullptr; }, 300000 ) )
    {
        std::fprintf( stderr, "bench_partitionpage: the scan did not finish\n" );
        return 1;
    }
    report( "scan", beat );
    step.onActivate();

    beat.reset();
    step.choicePage()->setChoice( ChoicePage::Erase );
    QCoreApplication::processEvents();
    report( "choose erase", beat );

    // Another choice drops the queued erase; the core reads that disk again.
    beat.reset();
    step.choicePage()->setChoice( ChoicePage::Manual );
    QCoreApplication::processEvents();
    report( "switch to manual", beat );
    step.choicePage()->setChoice( ChoicePage::Erase );
    QCoreApplication::processEvents();
    if ( !step.isNextEnabled() )
    {
        std::fprintf( stderr, "bench_partitionpage: erase was not accepted\n" );
        return 1;
    }
    step.onLeave();

    beat.reset();
    std::unique_ptr< QWidget > summary( step.createSummaryWidget() );
    summary->show();
    if ( !spinUntil( [ & ] { return summary->findChild< WaitingWidget* >() == nullptr; }, 120000 ) )
    {
        std::fprintf( stderr, "bench_partitionpage: the summary was not filled\n" );
        return 1;
    }
    report( "summary", beat );

    beat.reset();
    const Selvane::JobList jobs = step.jobs();
    bool finished = false;
    bool failed = false;
    QObject::connect( &queue, &Selvane::JobQueue::finished, [ & ] { finished = true; } );
    QObject::connect( &queue,
                      &Selvane::JobQueue::failed,
                      [ & ]( const QString& message, const QString& details )
                      {
                          std::fprintf(
                              stderr, "bench_partitionpage: %s %s\n", qPrintable( message ), qPrintable( details ) );
                          failed = true;
                      } );
    queue.enqueue( jobs );
    queue.start();
    if ( !spinUntil( [ & ] { return finished || failed; }, 600000 ) || failed )
    {
        return 1;
    }
    report( "jobs() through queue", beat );
    return 0;
}
