/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_WELCOME_PARTMAN_DEVICES_H
#define SELVANE_WELCOME_PARTMAN_DEVICES_H

#ifdef __cplusplus
extern "C"
{
#endif

    /** @brief Whether some disk of at least @p required bytes could take an installation.
 *
 * Probes every block device through libparted and gives 1 at the first
 * one that is big enough, else 0. Read-only devices, optical drives,
 * floppies and compressed-RAM swap (/dev/ramzswap*, /dev/zram*) do not
 * count. With an allow-list (SELVANE_TEST_DEVICES) only the devices it
 * names are opened and looked at. libparted's exceptions are fetched for
 * the time of the probe, so no libparted handler runs. Takes SelvaneUtils::Partition::libpartedMutex()
 * for the whole probe; do not call it with that lock held.
 */
    int check_big_enough( long long required );

#ifdef __cplusplus
}

#include <parted/parted.h>

namespace PartmanDevices
{
/// @brief Tells whether the device at a path is an optical drive.
using OpticalTest = int ( * )( const char* path );

/** @brief The walk of check_big_enough() over an existing device list.
 *
 * Follows ped_device_get_next() from @p first (inclusive); gives 1 at the
 * first device of at least @p required bytes that is not skipped, else 0.
 * @p isOptical decides which devices are optical drives (the real
 * capability test when null). Probes nothing and takes no lock.
 */
int walkDevices( PedDevice* first, long long required, OpticalTest isOptical = nullptr );

/// @brief Whether @p device could take an installation of @p required bytes.
bool isBigEnough( const PedDevice* device, long long required, OpticalTest isOptical = nullptr );

/// @brief The size in bytes of @p device, or -1 when it cannot take an installation.
long long deviceSize( const PedDevice* device, OpticalTest isOptical = nullptr );
}  // namespace PartmanDevices
#endif

#endif
