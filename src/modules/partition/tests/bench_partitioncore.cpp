/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

// Drives the partition core for scripts/bench-disk.sh; not a test.
//   bench_partitioncore erase <disk>      erases <disk> into the EFI layout
//                                         (ESP, root, swap) and runs the jobs
//   bench_partitioncore scan <disk>...    scans the disks as the view step does
// Each prints the milliseconds it took. Only the named disks are touched:
// they become the device allow-list.

#include "core/devicemodel.h"
#include "core/partitionactions.h"
#include "core/partitioncoremodule.h"
#include "core/partutils.h"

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
    for ( const auto& job : core.jobs() )
    {
        QElapsedTimer jobTimer;
        jobTimer.start();
        const auto result = job->exec();
        // Where the time goes, for the log of the benchmark script.
        std::fprintf( stderr, "%6lld ms  %s\n", qint64( jobTimer.elapsed() ), qPrintable( job->prettyName() ) );
        if ( !result )
        {
            std::fprintf( stderr, "%s: %s\n", qPrintable( result.message() ), qPrintable( result.details() ) );
            return 1;
        }
    }
    out << timer.elapsed() << Qt::endl;
    return 0;
}
