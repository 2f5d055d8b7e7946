/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_DIRS_H
#define SELVANE_UTILS_DIRS_H

#include "selvaneexport.h"

#include <QDir>
#include <QStringList>

/** @brief The directories where the installer finds its data and writes its log.
 *
 * Warnings here go to standard error with the prefix "warning: ", because
 * they can arise before the log file exists.
 */
namespace SelvaneUtils
{
/// @brief The application data directory, "/usr/share/selvane" unless overridden.
SELVANE_EXPORT QDir appDataDir();
SELVANE_EXPORT void setAppDataDir( const QDir& dir );
SELVANE_EXPORT bool isAppDataDirOverridden();

/// @brief The QML modules directory; fixed at start, not moved by setAppDataDir().
SELVANE_EXPORT QDir qmlModulesDir();
SELVANE_EXPORT void setQmlModulesDir( const QDir& dir );

/// @brief Collects the extra directories from XDG_CONFIG_DIRS and XDG_DATA_DIRS.
SELVANE_EXPORT void setXdgDirs();
SELVANE_EXPORT bool haveExtraDirs();
SELVANE_EXPORT QStringList extraConfigDirs();
SELVANE_EXPORT QStringList extraDataDirs();

SELVANE_EXPORT QDir systemLibDir();
/// @brief A writable directory for the log file (cache, else home, else temp).
SELVANE_EXPORT QDir appLogDir();
/// @brief Whether @p dir is (or could be created as) a writable directory.
SELVANE_EXPORT bool isWritableDir( const QDir& dir );
}  // namespace SelvaneUtils

#endif
