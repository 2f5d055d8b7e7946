/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef PARTITION_OPERATIONRUN_H
#define PARTITION_OPERATIONRUN_H

// Shared by the jobs that wrap one kpmcore operation; not installed.

#include "jobresult.h"

#include <QString>

class Operation;
class Partition;

namespace PartitionJobs
{

/// @brief Runs @p operation with a fresh report; an error carries kpmcore's whole report.
Selvane::JobResult runOperation( Operation& operation, const QString& failureMessage );

/// @brief The refusal of a job asked to change @p deviceNode outside the allow-list.
Selvane::JobResult refuseDevice( const QString& deviceNode );

/// @brief A field of a kernel mount table with its octal escapes (blanks, tabs, newlines, backslashes) undone.
QString unescapeMountField( const QString& field );

/** @brief Null when @p partition lies inside its table's usable sectors, else the error.
 *
 * On GPT the last sectors of the disk hold the backup table, so a partition
 * running past the last usable sector would destroy it (or be refused half
 * way by the back-end).
 */
bool isInsideUsableSectors( const Partition* partition, qint64 first, qint64 last, QString* why );

}  // namespace PartitionJobs

#endif
