/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_FSTABENTRY_H
#define SELVANE_PARTITION_CORE_FSTABENTRY_H

#include "selvanepartitionexport.h"

#include <QList>
#include <QString>

/// @brief One line of another installed system's fstab.
struct SELVANEPARTITION_EXPORT FstabEntry
{
    QString deviceSpec;  ///< a device path or a LABEL=, UUID=, PARTLABEL= or PARTUUID= form
    QString mountDir;
    QString fsTypeText;
    QString mountOptions;
    int dumpField = 0;
    int passField = 0;

    /** @brief Parses one fstab line.
     *
     * Comments and lines without exactly six fields give an empty, invalid
     * entry; a field that is not a number gives 0.
     */
    static FstabEntry fromEtcFstab( const QString& line );

    /// @brief Whether the device, mount directory and file-system type are all set.
    bool isValid() const;
};

using FstabEntryList = QList< FstabEntry >;

#endif
