/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "exitguard.h"

#include <QReadWriteLock>

namespace
{
QReadWriteLock&
exitLock()
{
    // Recursive: a guarded span may call code that takes a guard of its own.
    static QReadWriteLock lock( QReadWriteLock::Recursive );
    return lock;
}
}  // namespace

namespace SelvaneUtils
{

ExitGuard::ExitGuard()
{
    exitLock().lockForRead();
}

ExitGuard::~ExitGuard()
{
    exitLock().unlock();
}

void
closeExitGuards()
{
    exitLock().lockForWrite();  // never unlocked: see the header
}

}  // namespace SelvaneUtils
