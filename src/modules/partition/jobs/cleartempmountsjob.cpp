/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "cleartempmountsjob.h"

#include "jobs/operationrun.h"

#include "core/kpmhelpers.h"

#include "utils/logger.h"

#include <QFile>
#include <QPair>
#include <QProcess>
#include <QRegularExpression>

#include <algorithm>

// Picks the installer's own mounts out of a mount table by their path prefix and detaches them one
// by one with umount. exec() first gathers the matching entries, then sorts them, and only then
// runs commands, so the table is read in full before it starts to change. Only an unreadable table
// makes the job fail; a umount that does not succeed merely leaves no line in the details.
ClearTempMountsJob::ClearTempMountsJob( const QString& mountTable )
    : m_mountTable( mountTable )
{
}

QString
ClearTempMountsJob::prettyName() const
{
    return tr( "Clear all temporary mounts." );
}

QString
ClearTempMountsJob::prettyStatusMessage() const
{
    return tr( "Clearing all temporary mounts." );
}

Selvane::JobResult
ClearTempMountsJob::exec()
{
    QFile mtab( m_mountTable );
    if ( !mtab.open( QIODevice::ReadOnly | QIODevice::Text ) )
    {
        return Selvane::JobResult::error( tr( "Cannot get list of temporary mounts." ) );
    }

    // An empty allow-list means no restriction, and the disk lookup below is then skipped.
    const bool restricted = !KPMHelpers::allowedDevices().isEmpty();
    cDebug() << "Opened mtab. Lines:";
    QList< QPair< QString, QString > > mounts;
    // /etc/mtab is usually /proc/self/mounts, whose size reads as 0: read to the end, not by size.
    const QStringList lines = QString::fromLocal8Bit( mtab.readAll() ).split( QLatin1Char( '\n' ), Qt::SkipEmptyParts );
    for ( const QString& line : lines )
    {
        // Split before unescaping: a space inside a path is written as \040 in the table, so it
        // cannot break a field in two here.
        const QStringList parts = line.split( QRegularExpression( QStringLiteral( "\\s+" ) ), Qt::SkipEmptyParts );
        cDebug() << Logger::SubEntry << parts.join( QLatin1Char( ' ' ) );
        if ( parts.count() < 2 )
        {
            continue;
        }
        const QString device = PartitionJobs::unescapeMountField( parts.at( 0 ) );
        const QString mountPoint = PartitionJobs::unescapeMountField( parts.at( 1 ) );
        if ( !mountPoint.startsWith( QStringLiteral( "/tmp/selvane-" ) ) )
        {
            continue;
        }
        // The table names partitions while the check is made on disks, hence the step from device
        // to disk.
        if ( restricted && !KPMHelpers::isDeviceAllowed( KPMHelpers::diskOfBlockDevice( device ) ) )
        {
            cDebug() << Logger::SubEntry << "Leaving" << mountPoint << "alone: its device is not allowed.";
            continue;
        }
        cDebug() << "INSERTING pair (device, mountPoint)" << device << mountPoint;
        mounts.append( qMakePair( device, mountPoint ) );
    }

    // Descending by device string, not by mount point: tmpfs comes before /dev/sda2, and that
    // before /dev/sda1. Entries of the same device have no fixed order among themselves.
    std::sort( mounts.begin(),
               mounts.end(),
               []( const QPair< QString, QString >& a, const QPair< QString, QString >& b )
               { return a.first > b.first; } );

    QStringList report;
    for ( const auto& mount : qAsConst( mounts ) )
    {
        cDebug() << "Will try to umount path" << mount.second;
        QProcess process;
        // The lazy flag (-l) detaches a mount at once even if it is busy; the kernel finishes the
        // cleanup when its last user is gone.
        process.start( QStringLiteral( "umount" ), { QStringLiteral( "-lv" ), mount.second }, QIODevice::ReadWrite );
        // Gives umount an end of file on its input, so it cannot sit waiting for an answer.
        process.closeWriteChannel();
        if ( process.waitForFinished( 30000 ) && process.exitStatus() == QProcess::NormalExit
             && process.exitCode() == 0 )
        {
            report << QStringLiteral( "Successfully unmounted %1." ).arg( mount.second );
        }
        else if ( process.state() != QProcess::NotRunning )
        {
            // Reached only when the wait timed out: a command that failed to start or returned an
            // error is no longer running.
            process.kill();
            process.waitForFinished( 1000 );
        }
    }

    const QString details = report.join( QLatin1Char( '\n' ) );
    auto result = Selvane::JobResult::ok();
    result.setMessage( tr( "Cleared all temporary mounts." ) );
    result.setDetails( details );
    cDebug() << "ClearTempMountsJob finished. Here's what was done:\n" << details;
    return result;
}
