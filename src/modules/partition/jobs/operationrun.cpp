/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "operationrun.h"

#include <QElapsedTimer>

#include <atomic>

#include "utils/logger.h"
#include "utils/string.h"

#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitiontable.h>
#include <kpmcore/ops/operation.h>
#include <kpmcore/util/report.h>

#include <QCoreApplication>

namespace PartitionJobs
{

namespace
{
// Runs kpmcore operations for the partition jobs and turns their outcome into job results.
// runOperation() executes one operation with its own report, and on failure reportDetails() walks
// that report's tree and renders it as escaped lines. The time spent is added to this process-wide
// counter, which is atomic so that another thread can read it while a job runs. The remaining
// helpers refuse a device, check a sector range and decode mount table fields.
std::atomic< qint64 > s_operationMs { 0 };
}  // namespace

qint64
operationMilliseconds()
{
    return s_operationMs;
}

Selvane::JobResult
runOperation( Operation& operation, const QString& failureMessage )
{
    Report report( nullptr );
    operation.setStatus( Operation::StatusRunning );
    QElapsedTimer clock;
    clock.start();
    const bool ok = operation.execute( report );
    // Failed operations count too, as the time is added before the result is tested. Only whole
    // milliseconds are added, so a run of 0.4 ms adds 0.
    s_operationMs += clock.elapsed();
    if ( ok )
    {
        return Selvane::JobResult::ok();
    }
    return Selvane::JobResult::error( failureMessage, reportDetails( report ) );
}

namespace
{
// A step (an operation or a job) has a status; a command has its command line only.
void
describe( const Report& node, QStringList& lines, QString& lastCommand )
{
    // The status wins when a node has both; a node with neither adds no line for itself, but its
    // output and children are still handled.
    const bool isStep = !node.status().isEmpty();
    if ( isStep )
    {
        lines << SelvaneUtils::escapeForRichText( node.status() );
    }
    else if ( !node.command().isEmpty() )
    {
        lines << QStringLiteral( "\u2022 " ) + SelvaneUtils::escapeForRichText( node.command() );
        // Overwritten at each command in this parent-first walk, so the last one visited remains.
        // It is kept unescaped, and reportDetails() escapes it when printing.
        lastCommand = node.command();
    }
    // What kpmcore itself says about a step (why it stopped, for one).
    const QString output = node.output().trimmed();
    if ( !output.isEmpty() )
    {
        lines << SelvaneUtils::escapeForRichText( output ).split( QLatin1Char( '\n' ) );
    }
    for ( const Report* child : node.children() )
    {
        describe( *child, lines, lastCommand );
    }
}
}  // namespace

QString
reportDetails( const Report& report )
{
    QStringList lines;
    QString lastCommand;
    describe( report, lines, lastCommand );
    if ( !lastCommand.isEmpty() )
    {
        lines << QString()
              << QCoreApplication::translate( "PartitionJob",
                                              "The partitioning library (kpmcore) does not pass on what its commands "
                                              "print. The last command it ran, the one that failed if a command "
                                              "failed:" )
              << SelvaneUtils::escapeForRichText( lastCommand );
    }
    return lines.join( QLatin1Char( '\n' ) );
}

// A backslash followed by three octal digits becomes one character: "\040" is octal 40, which is
// 32, a space. A backslash with fewer than three characters after it is copied unchanged.
QString
unescapeMountField( const QString& field )
{
    QString result;
    for ( int i = 0; i < field.length(); ++i )
    {
        if ( field.at( i ) == QLatin1Char( '\\' ) && i + 3 < field.length() )
        {
            bool ok = false;
            const int code = field.mid( i + 1, 3 ).toInt( &ok, 8 );
            if ( ok )
            {
                result.append( QChar( code ) );
                // Skips the three digits; the loop's own ++i then steps past the backslash.
                i += 3;
                continue;
            }
        }
        result.append( field.at( i ) );
    }
    return result;
}

Selvane::JobResult
refuseDevice( const QString& deviceNode )
{
    cWarning() << "Refusing to change" << deviceNode << "which is not in SELVANE_TEST_DEVICES";
    return Selvane::JobResult::error(
        QCoreApplication::translate( "PartitionJob", "The installer may not change device %1." ).arg( deviceNode ),
        QCoreApplication::translate( "PartitionJob",
                                     "Only the devices listed in SELVANE_TEST_DEVICES may be changed." ) );
}

bool
isInsideUsableSectors( const Partition* partition, qint64 first, qint64 last, QString* why )
{
    const PartitionTable* table = partition ? partition->partitionTable() : nullptr;
    if ( !table )
    {
        return true;
    }
    // Both bounds are inclusive: with usable sectors 2048 to 9999, a range ending at 9999 passes
    // and one ending at 10000 fails.
    if ( first < table->firstUsable() || last > table->lastUsable() || first > last )
    {
        if ( why )
        {
            *why = QCoreApplication::translate( "PartitionJob",
                                                "Sectors %1 to %2 lie outside the usable sectors %3 to %4 of the "
                                                "partition table." )
                       .arg( first )
                       .arg( last )
                       .arg( table->firstUsable() )
                       .arg( table->lastUsable() );
        }
        return false;
    }
    return true;
}

}  // namespace PartitionJobs
