/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_UMASK_H
#define SELVANE_UTILS_UMASK_H

#include "selvaneexport.h"

#include <sys/types.h>

namespace SelvaneUtils
{

/// @brief Sets the process's file-mode creation mask; returns the previous one.
SELVANE_EXPORT mode_t setUMask( mode_t mode );

/** @brief Scope guard for the file-mode creation mask.
 *
 * The mask is process-wide: files created by any thread, and commands started
 * while the guard lives, get it.
 * @code
 * {
 *     SelvaneUtils::UMask m( SelvaneUtils::UMask::Safe );  // 077: owner only
 *     writeKeyFile();
 * }  // previous mask restored
 * @endcode
 */
class SELVANE_EXPORT UMask
{
public:
    /// @brief Owner only: group and others get no access.
    static constexpr mode_t Safe = 077;

    explicit UMask( mode_t mode );
    ~UMask();

    UMask( const UMask& ) = delete;
    UMask& operator=( const UMask& ) = delete;

private:
    mode_t m_mode;
};

}  // namespace SelvaneUtils

#endif
