/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "umask.h"

#include <sys/stat.h>

namespace SelvaneUtils
{

mode_t
setUMask( mode_t mode )
{
    return ::umask( mode );
}

UMask::UMask( mode_t mode )
    : m_mode( setUMask( mode ) )
{
}

UMask::~UMask()
{
    setUMask( m_mode );
}

}  // namespace SelvaneUtils
