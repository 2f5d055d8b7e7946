/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partition/libpartedlock.h"

namespace SelvaneUtils
{
namespace Partition
{

QMutex&
libpartedMutex()
{
    // Lives in the core library so that every plug-in of the process gets the same one.
    static QMutex mutex;
    return mutex;
}

}  // namespace Partition
}  // namespace SelvaneUtils
