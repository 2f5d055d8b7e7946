/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_MOUNTPOINT_H
#define SELVANE_PARTITION_CORE_MOUNTPOINT_H

#include "selvanepartitionexport.h"

#include <QString>
#include <QStringList>

/** @brief The one check of the mount points the installer plans with.
 *
 * Later jobs join a mount point to the target's root; a path with ".."
 * parts or one that is not absolute would lead out of it, and two spellings
 * of one directory would let two partitions claim it:
 * @code
 * MountPoint::isValid( "/home" );                          // true
 * MountPoint::isValid( "/home/" );                         // false: trailing slash
 * MountPoint::isTaken( "/home", { "/", "/home" } );        // true
 * @endcode
 */
namespace MountPoint
{

/** @brief Whether @p mountPoint is "/" or an absolute path in its normal form.
 *
 * Every part between slashes is non-empty and neither "." nor "..": no
 * doubled slash, no trailing slash, no relative path, no empty text.
 */
SELVANEPARTITION_EXPORT bool isValid( const QString& mountPoint );

/// @brief @p mountPoint with doubled and trailing slashes and "." and ".." parts resolved, for comparing.
SELVANEPARTITION_EXPORT QString normalised( const QString& mountPoint );

/// @brief Whether @p mountPoint (non-empty) is one of @p used, both compared normalised.
SELVANEPARTITION_EXPORT bool isTaken( const QString& mountPoint, const QStringList& used );

}  // namespace MountPoint

#endif
