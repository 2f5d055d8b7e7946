/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_EXITGUARD_H
#define SELVANE_UTILS_EXITGUARD_H

#include "selvaneexport.h"

namespace SelvaneUtils
{

/** @brief Keeps the process from ending at once while it lives.
 *
 * The installer ends its process without waiting for the scans and checks
 * still running on workers. A worker that changes the system for a moment
 * and puts it back (a file system mounted to read it, then unmounted) holds
 * an ExitGuard over that span, so that the process never ends in between:
 * @code
 * {
 *     SelvaneUtils::ExitGuard guard;
 *     mount( ... );
 *     // read ...
 *     umount( ... );
 * }
 * @endcode
 * Guards may be held on many threads at once; keep them short.
 */
class SELVANE_EXPORT ExitGuard
{
public:
    ExitGuard();
    ~ExitGuard();
    ExitGuard( const ExitGuard& ) = delete;
    ExitGuard& operator=( const ExitGuard& ) = delete;
};

/** @brief Waits until no ExitGuard is held, and lets none be taken afterwards.
 *
 * Called last before the process ends: a thread that tries to take a guard
 * from then on waits for ever, so it cannot start a change it could not
 * undo.
 */
SELVANE_EXPORT void closeExitGuards();

}  // namespace SelvaneUtils

#endif
