/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_JOBS_OPERATIONRUN_H
#define SELVANE_PARTITION_JOBS_OPERATIONRUN_H

// Shared by the jobs that wrap one kpmcore operation; not installed.

#include "jobresult.h"
#include "selvanepartitionexport.h"

#include <QString>

class Operation;
class Partition;
class Report;

namespace PartitionJobs
{

/// @brief Runs @p operation with a fresh report; an error carries kpmcore's whole report (reportDetails()).
Selvane::JobResult runOperation( Operation& operation, const QString& failureMessage );

/// @brief Milliseconds spent inside kpmcore's operations by runOperation() in this process, for benchmarks.
SELVANEPARTITION_EXPORT qint64 operationMilliseconds();

/** @brief kpmcore's account of a failed operation as job-result details (rich text).
 *
 * One line for each step with its outcome, and each command it ran below
 * it, with whatever kpmcore recorded of them; then the command that ran
 * last, which is the one that failed when a command failed. kpmcore keeps
 * no output of its commands, so none can be shown. Unlike
 * Report::toText(), there are no separator lines wider than the dialog,
 * and every text is escaped.
 */
QString reportDetails( const Report& report );

/// @brief The refusal of a job asked to change @p deviceNode outside the allow-list.
Selvane::JobResult refuseDevice( const QString& deviceNode );

/// @brief A field of a kernel mount table with its octal escapes (blanks, tabs, newlines, backslashes) undone.
QString unescapeMountField( const QString& field );

/** @brief Whether sectors @p first to @p last of @p partition lie inside its table's usable sectors.
 *
 * False when they cross a bound (or @p first lies past @p last); @p why, when
 * given, then says which sectors are usable. A partition outside any table
 * passes.
 *
 * On GPT the last sectors of the disk hold the backup table, so a partition
 * running past the last usable sector would destroy it (or be refused half
 * way by the back-end).
 */
bool isInsideUsableSectors( const Partition* partition, qint64 first, qint64 last, QString* why );

}  // namespace PartitionJobs

#endif
