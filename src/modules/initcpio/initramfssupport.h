/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_INITCPIO_INITRAMFSSUPPORT_H
#define SELVANE_INITCPIO_INITRAMFSSUPPORT_H

#include "jobresult.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

/** @brief What the two initial RAM disk jobs (initcpio, initramfs) share.
 *
 * Both read "kernel" and "be_unsafe" the same way, and both leave the
 * images in the target's /boot readable by root only.
 */
namespace InitramfsSupport
{

struct Configuration
{
    QString kernel;  ///< never empty: "all" unless configured
    bool unsafe = false;
};

/** @brief Reads "kernel" and "be_unsafe"; @p moduleName goes into the log lines.
 *
 * "$uname" becomes the release of the kernel the installer runs on
 * (`/bin/uname -r`), or "all" when that cannot be told.
 */
Configuration readConfiguration( const QVariantMap& map, const QString& moduleName );

/** @brief Makes every regular file in the target's /boot whose name matches one of @p patterns mode 0600.
 *
 * A link is never followed out of the target, nor changed itself; a missing
 * /boot is no error. @p moduleName goes into the log lines.
 */
void restrictImages( const QStringList& patterns, const QString& moduleName );

/// @brief The host directory that is "/" for commands in the target; empty when none is known.
QString targetRoot();

/// @brief Why the initial RAM disk may not be made in the configured target, or ok().
Selvane::JobResult checkTarget();

}  // namespace InitramfsSupport

#endif
