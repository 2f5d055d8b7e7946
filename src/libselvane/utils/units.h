/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_UNITS_H
#define SELVANE_UTILS_UNITS_H

#include <QtGlobal>

/** @file
 * Byte units in powers of 1024 and the conversions the partitioning code
 * relies on. 1 GiB is 1024³ bytes; sizes converted to sectors are rounded
 * up to whole MiB.
 */

namespace SelvaneUtils
{
/// @brief n KiB in bytes: @code auto b = 4_KiB; // 4096 @endcode
constexpr qint64 operator""_KiB( unsigned long long n )
{
    return qint64( n << 10 );
}

/// @brief n MiB in bytes.
constexpr qint64 operator""_MiB( unsigned long long n )
{
    return operator""_KiB(n) *1024;
}

/// @brief n GiB in bytes.
constexpr qint64 operator""_GiB( unsigned long long n )
{
    return operator""_MiB(n) *1024;
}

constexpr qint64
KiBtoBytes( unsigned long long n )
{
    return operator""_KiB( n );
}

constexpr qint64
MiBtoBytes( unsigned long long n )
{
    return operator""_MiB( n );
}

constexpr qint64
GiBtoBytes( unsigned long long n )
{
    return operator""_GiB( n );
}

/// @brief @p g GiB in bytes, truncated toward zero (0.5 gives 536870912, -1.0 gives -1073741824).
constexpr qint64
GiBtoBytes( double g )
{
    return qint64( g * 1024.0 * 1024.0 * 1024.0 );
}

/// @brief Whole MiB in @p b bytes, truncated toward zero.
constexpr int
BytesToMiB( qint64 b )
{
    return int( b / 1024 / 1024 );
}

/// @brief Whole GiB in @p b bytes, truncated toward zero.
constexpr int
BytesToGiB( qint64 b )
{
    return int( b / 1024 / 1024 / 1024 );
}

/** @brief @p bytes rounded up to a whole number of blocks of @p blocksize bytes.
 *
 * The block size must be positive; callers check it.
 */
constexpr qint64
alignBytesToBlockSize( qint64 bytes, qint64 blocksize )
{
    qint64 blocks = bytes / blocksize;
    if ( blocks * blocksize != bytes )
    {
        ++blocks;
    }
    return blocks * blocksize;
}

/** @brief Number of sectors of @p sectorSize bytes that hold @p bytes.
 *
 * The count is rounded up to a whole sector and then to a whole MiB, so that
 * every absolute size becomes MiB-aligned: 10240 bytes on 512-byte sectors
 * are 2048 sectors.
 */
constexpr qint64
bytesToSectors( qint64 bytes, qint64 sectorSize )
{
    return alignBytesToBlockSize( alignBytesToBlockSize( bytes, sectorSize ), MiBtoBytes( 1ULL ) ) / sectorSize;
}

}  // namespace SelvaneUtils

#endif
