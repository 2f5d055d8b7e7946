/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

// Drives the partition core for scripts/bench-disk.sh; not a test.
//   bench_partitioncore erase <disk>      erases <disk> into the EFI layout
//                                         (ESP, root, swap) and runs the jobs
//   bench_partitioncore scan <disk>...    scans the disks as the view step does
// Each prints the milliseconds it took. Only the named disks are touched:
// they become the device allow-list. Erase also writes each job's time to
// standard error, split into the time inside kpmcore's operations and the
// rest (Selvane's own work), and before its last line one line
//   split <total ms> <kpmcore ms>
// for the whole run.

#include "core/devicemodel.h"
#include "core/partitionactions.h"
#include "core/partitioncoremodule.h"
#include "core/partutils.h"

#include "jobs/operationrun.h"

#include "jobqueue.h"
#include "utils/system.h"

#include <kpmcore/core/device.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTextStream>
#include <QtConcurrent>

#include <cstdio>

int
main( int argc, char* argv[] )
{
    QCoreApplication app( argc, argv );
    const QStringList args = app.arguments().mid( 1 );
    if ( args.count() < 2 || ( args.first() != QStringLiteral( "erase" ) && args.first() != QStringLiteral( "scan" ) ) )
    {
        std::fprintf( stderr, "usage: bench_partitioncore erase <disk> | scan <disk>...\n" );
        return 2;
    }
    const QStringList disks = args.mid( 1 );
    qputenv( "SELVANE_TEST_DEVICES", disks.join( QLatin1Char( ' ' ) ).toLocal8Bit() );

    Selvane::JobQueue queue;
    SelvaneUtils::System system( false );
    QTextStream out( stdout );

    QElapsedTimer timer;
    timer.start();
    PartitionCoreModule core;
    QtConcurrent::run( [ &core ]() { core.init(); } ).waitForFinished();
    if ( core.deviceModel()->rowCount() != disks.count() )
    {
        std::fprintf( stderr, "scan found %d of %d disks\n", core.deviceModel()->rowCount(), int( disks.count() ) );
        return 1;
    }
    if ( args.first() == QStringLiteral( "scan" ) )
    {
        out << timer.elapsed() << Qt::endl;
        return 0;
    }

    PartUtils::overrideEfiSystem( true );
    timer.restart();
    Device* device = core.devices().first();
    PartitionActions::doAutopartition(
        &core,
        device,
        PartitionActions::Choices::AutoPartitionOptions( QStringLiteral( "ext4" ),
                                                         QString(),
                                                         QStringLiteral( "/boot/efi" ),
                                                         0,
                                                         PartitionActions::Choices::SwapSmall ) );
    const qint64 kpmcoreBefore = PartitionJobs::operationMilliseconds();
    for ( const auto& job : core.jobs() )
    {
        QElapsedTimer jobTimer;
        jobTimer.start();
        const qint64 kpmcoreAtStart = PartitionJobs::operationMilliseconds();
        const auto result = job->exec();
        // Where the time goes, for the log of the benchmark script.
        const qint64 jobMs = jobTimer.elapsed();
        const qint64 kpmcoreMs = PartitionJobs::operationMilliseconds() - kpmcoreAtStart;
        std::fprintf( stderr,
                      "%6lld ms (kpmcore %6lld ms, own %6lld ms)  %s\n",
                      jobMs,
                      kpmcoreMs,
                      jobMs - kpmcoreMs,
                      qPrintable( job->prettyName() ) );
        if ( !result )
        {
            std::fprintf( stderr, "%s: %s\n", qPrintable( result.message() ), qPrintable( result.details() ) );
            return 1;
        }
    }
    const qint64 total = timer.elapsed();
    out << "split " << total << ' ' << ( PartitionJobs::operationMilliseconds() - kpmcoreBefore ) << Qt::endl;
    out << total << Qt::endl;
    return 0;
}
