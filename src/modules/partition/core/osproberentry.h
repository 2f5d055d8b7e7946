/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_OSPROBERENTRY_H
#define SELVANE_PARTITION_CORE_OSPROBERENTRY_H

#include "fstabentry.h"
#include "selvanepartitionexport.h"

#include <QList>
#include <QString>
#include <QStringList>

/// @brief One operating system that os-prober reported.
struct SELVANEPARTITION_EXPORT OsproberEntry
{
    QString displayName;
    QString probedPath;  ///< the partition os-prober reported
    QString probedUuid;  ///< the file-system UUID of that partition, when known
    bool resizable = false;  ///< whether the partition may be shrunk for an installation beside it
    QStringList columns;  ///< the colon-separated fields of the os-prober line
    FstabEntryList fstabEntries;
    QString homePartitionPath;  ///< the partition that system mounts at /home; empty when unknown
};

using OsproberEntryList = QList< OsproberEntry >;

#endif
