/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_LIBPARTEDLOCK_H
#define SELVANE_PARTITION_LIBPARTEDLOCK_H

#include "selvaneexport.h"

#include <QMutex>

namespace SelvaneUtils
{
namespace Partition
{

/** @brief The one lock of libparted's process-wide state.
 *
 * libparted keeps a single device list and a single exception handler for
 * the whole process, and nothing in it is thread-safe. Whatever probes or
 * walks devices through libparted (the welcome module's storage check, the
 * partitioning module's device scan) holds this lock for the whole of it,
 * so that the two never overlap, whichever thread they run on:
 * @code
 * QMutexLocker lock( &SelvaneUtils::Partition::libpartedMutex() );
 * ped_device_probe_all();
 * @endcode
 * It is not recursive: do not take it again inside such a section.
 */
SELVANE_EXPORT QMutex& libpartedMutex();

}  // namespace Partition
}  // namespace SelvaneUtils

#endif
