/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partman_devices.h"

#include "partition/alloweddevices.h"
#include "partition/libpartedlock.h"

#include <QFile>
#include <QMutexLocker>

#include <cstring>

#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
int
is_cdrom( const char* path )
{
    // Only asks the drive what it can do: O_NONBLOCK opens a drive without a medium too.
    const int fd = open( path, O_RDONLY | O_NONBLOCK );
    if ( fd < 0 )
    {
        return 0;
    }
    const int ret = ioctl( fd, CDROM_GET_CAPABILITY, 0 );
    close( fd );
    return ret >= 0 ? 1 : 0;
}

int
is_floppy( const char* path )
{
    return ( std::strstr( path, "/dev/floppy" ) != nullptr || std::strstr( path, "/dev/fd" ) != nullptr ) ? 1 : 0;
}

long long
process_device( const PedDevice* dev, PartmanDevices::OpticalTest isOptical )
{
    const char* path = dev->path ? dev->path : "";
    if ( dev->read_only )
    {
        return -1;
    }
    if ( isOptical( path ) || is_floppy( path ) )
    {
        return -1;
    }
    if ( std::strstr( path, "/dev/ramzswap" ) != nullptr || std::strstr( path, "/dev/zram" ) != nullptr )
    {
        return -1;
    }
    return dev->length * dev->sector_size;
}
}  // namespace

namespace PartmanDevices
{
long long
deviceSize( const PedDevice* device, OpticalTest isOptical )
{
    return process_device( device, isOptical ? isOptical : is_cdrom );
}

bool
isBigEnough( const PedDevice* device, long long required, OpticalTest isOptical )
{
    const long long size = deviceSize( device, isOptical );
    // A skipped device must not meet a requirement below zero through its -1.
    return size >= 0 && size >= required;
}

int
walkDevices( PedDevice* first, long long required, OpticalTest isOptical )
{
    for ( PedDevice* dev = first; dev; dev = ped_device_get_next( dev ) )
    {
        if ( isBigEnough( dev, required, isOptical ) )
        {
            return 1;
        }
    }
    return 0;
}
}  // namespace PartmanDevices

extern "C" int
check_big_enough( long long required )
{
    QMutexLocker lock( &SelvaneUtils::Partition::libpartedMutex() );

    ped_exception_fetch_all();
    int found = 0;
    const QStringList allowed = SelvaneUtils::Partition::allowedDevices();
    if ( allowed.isEmpty() )
    {
        ped_device_probe_all();
        found = PartmanDevices::walkDevices( ped_device_get_next( nullptr ), required );
    }
    else
    {
        // Under an allow-list only its devices count, and only they are
        // opened: probing all would open every disk of the machine.
        for ( const QString& node : allowed )
        {
            PedDevice* dev = ped_device_get( QFile::encodeName( node ).constData() );
            if ( ped_exception )
            {
                ped_exception_catch();
            }
            if ( dev && PartmanDevices::isBigEnough( dev, required ) )
            {
                found = 1;
                break;
            }
        }
    }

    // Leave libparted as the process had it: a later user gets its own handler back.
    if ( ped_exception )
    {
        ped_exception_catch();
    }
    ped_exception_leave_all();
    return found;
}
