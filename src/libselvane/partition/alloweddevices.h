/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_ALLOWEDDEVICES_H
#define SELVANE_PARTITION_ALLOWEDDEVICES_H

#include "selvaneexport.h"

#include <QString>
#include <QStringList>

namespace SelvaneUtils
{
namespace Partition
{

/** @brief The device allow-list, from SELVANE_TEST_DEVICES.
 *
 * The variable holds device nodes separated by blanks, commas or colons.
 * When it is set, only those devices are probed or scanned and every job
 * that changes a disk refuses any other; test suites set it so that nothing
 * but their own loop devices can ever be touched. Empty means no restriction.
 * @code
 * for ( const QString& node : SelvaneUtils::Partition::allowedDevices() ) { ... }
 * @endcode
 */
SELVANE_EXPORT QStringList allowedDevices();

/** @brief Whether @p deviceNode may be probed or changed (always true without an allow-list).
 *
 * Nodes are compared through their real names, so a link such as
 * /dev/disk/by-id/... matches the node it points to.
 */
SELVANE_EXPORT bool isDeviceAllowed( const QString& deviceNode );

/// @brief The real name of device node @p node (a link resolved), or the node cleaned when it does not exist.
SELVANE_EXPORT QString canonicalNode( const QString& node );

}  // namespace Partition
}  // namespace SelvaneUtils

#endif
