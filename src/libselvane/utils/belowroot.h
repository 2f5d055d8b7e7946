/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_BELOWROOT_H
#define SELVANE_UTILS_BELOWROOT_H

#include "jobresult.h"
#include "selvaneexport.h"

#include <QIODevice>
#include <QString>

#include <sys/types.h>

class QFile;
struct stat;

namespace SelvaneUtils
{

/** @brief Opens @p path as seen from inside the directory @p root.
 *
 * Every component of @p path, symbolic links included, is resolved as if
 * @p root were "/": an absolute link inside a target ("/etc -> /real/etc")
 * leads to the target's own file, and ".." never climbs above @p root, the
 * way a program running chrooted there would see it. Nothing outside
 * @p root is ever opened, created or truncated through a link.
 *
 * @p flags and @p mode are those of open(2); O_CLOEXEC is always added.
 * Returns the file descriptor, or -1 with errno set.
 *
 * Where the kernel cannot confine the walk itself (no openat2(2)), every
 * symbolic link on the way is refused instead, and so is "..".
 *
 * @code
 * int fd = SelvaneUtils::openBelowRoot( "/mnt/target", "/etc/hostname", O_WRONLY | O_CREAT | O_TRUNC, 0644 );
 * @endcode
 */
SELVANE_EXPORT int openBelowRoot( const QString& root, const QString& path, int flags, mode_t mode = 0 );

/// @brief How openBelowRoot() treats symbolic links on the way.
enum class BelowRootLinks
{
    ResolveInRoot,  ///< followed, as inside the root
    Refuse  ///< none followed at all, not even one that stays below the root
};

/// @brief openBelowRoot() with a choice of how links are treated.
SELVANE_EXPORT int openBelowRoot(
    const QString& root, const QString& path, int flags, mode_t mode, BelowRootLinks links );

/** @brief openBelowRoot() into a QFile, which then owns the descriptor.
 *
 * @p openMode must match @p flags (QIODevice::WriteOnly for O_WRONLY ...).
 * On failure errno says why (qt_error_string() words it).
 */
SELVANE_EXPORT bool openFileBelowRoot(
    QFile& file, const QString& root, const QString& path, int flags, QIODevice::OpenMode openMode, mode_t mode = 0 );

/// @brief Creates directory @p path below @p root and every missing parent (as mkdir -p, confined).
SELVANE_EXPORT bool makePathBelowRoot( const QString& root, const QString& path, mode_t mode = 0755 );

/** @brief Removes the directory entry @p path below @p root.
 *
 * A symbolic link is removed itself, never what it points to. A missing
 * entry counts as removed.
 */
SELVANE_EXPORT bool removeBelowRoot( const QString& root, const QString& path );

/** @brief stat(2) of @p path below @p root, every link resolved as inside @p root.
 *
 * What a program chrooted to @p root would see: a link to "/usr/bin/x"
 * inside a target describes the target's x, never the host's. Returns
 * false with errno set when there is no such entry.
 */
SELVANE_EXPORT bool statBelowRoot( const QString& root, const QString& path, struct stat& info );

/// @brief @p path with its leading slashes taken off: the same place, relative to a root.
SELVANE_EXPORT QString withoutLeadingSlashes( QString path );

/// @brief Whether @p root, by whatever name, is the running system's "/".
SELVANE_EXPORT bool isRunningSystemRoot( const QString& root );

/** @brief Why a job may not write into @p root as the target system, or ok().
 *
 * In chroot mode (@p chroot) the installation goes into a separate system:
 * an empty root (nothing set it up) gives an internal error, and the running
 * system's "/" is refused, so that nothing changes the machine the installer
 * runs on. Without chroot the running system is the target, and any root
 * passes.
 * @code
 * if ( const auto refused = SelvaneUtils::checkTargetRoot( root, settings->doChroot() ); !refused )
 * {
 *     return refused;
 * }
 * @endcode
 */
SELVANE_EXPORT Selvane::JobResult checkTargetRoot( const QString& root, bool chroot );

}  // namespace SelvaneUtils

#endif
