/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partman_devices.h"

#include "partition/alloweddevices.h"
#include "partition/libpartedlock.h"

#include "utils/logger.h"

#include <QFile>
#include <QMutexLocker>

#include <cstring>
#include <type_traits>

#include <dlfcn.h>
#include <fcntl.h>
#include <linux/cdrom.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace
{
/** @brief libparted, loaded by the first storage check.
 *
 * Linking it would load it and the libraries it needs (device-mapper,
 * SELinux, udev, blkid) with this module, before the first page is shown;
 * the check runs on a worker, long after.
 */
struct Parted
{
    decltype( &ped_exception_fetch_all ) exceptionFetchAll = nullptr;
    decltype( &ped_exception_catch ) exceptionCatch = nullptr;
    decltype( &ped_exception_leave_all ) exceptionLeaveAll = nullptr;
    decltype( &ped_device_probe_all ) deviceProbeAll = nullptr;
    decltype( &ped_device_get_next ) deviceGetNext = nullptr;
    decltype( &ped_device_get ) deviceGet = nullptr;
    int* exception = nullptr;  ///< libparted's ped_exception

    bool isValid() const
    {
        return exceptionFetchAll && exceptionCatch && exceptionLeaveAll && deviceProbeAll && deviceGetNext && deviceGet
            && exception;
    }
};

const Parted&
parted()
{
    static const Parted loaded = []
    {
        Parted p;
        void* handle = dlopen( "libparted.so.2", RTLD_NOW | RTLD_LOCAL );
        if ( !handle )
        {
            cWarning() << "libparted could not be loaded:" << dlerror();
            return p;
        }
        const auto symbol = [ handle ]( auto& target, const char* name )
        { target = reinterpret_cast< std::remove_reference_t< decltype( target ) > >( dlsym( handle, name ) ); };
        symbol( p.exceptionFetchAll, "ped_exception_fetch_all" );
        symbol( p.exceptionCatch, "ped_exception_catch" );
        symbol( p.exceptionLeaveAll, "ped_exception_leave_all" );
        symbol( p.deviceProbeAll, "ped_device_probe_all" );
        symbol( p.deviceGetNext, "ped_device_get_next" );
        symbol( p.deviceGet, "ped_device_get" );
        symbol( p.exception, "ped_exception" );
        if ( !p.isValid() )
        {
            cWarning() << "libparted lacks a function the storage check needs.";
        }
        return p;
    }();
    return loaded;
}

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
    const Parted& p = parted();
    if ( !p.isValid() )
    {
        return 0;
    }
    for ( PedDevice* dev = first; dev; dev = p.deviceGetNext( dev ) )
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
    const Parted& p = parted();
    if ( !p.isValid() )
    {
        return 0;
    }
    QMutexLocker lock( &SelvaneUtils::Partition::libpartedMutex() );

    p.exceptionFetchAll();
    int found = 0;
    const QStringList allowed = SelvaneUtils::Partition::allowedDevices();
    if ( allowed.isEmpty() )
    {
        p.deviceProbeAll();
        found = PartmanDevices::walkDevices( p.deviceGetNext( nullptr ), required );
    }
    else
    {
        // Under an allow-list only its devices count, and only they are
        // opened: probing all would open every disk of the machine.
        for ( const QString& node : allowed )
        {
            PedDevice* dev = p.deviceGet( QFile::encodeName( node ).constData() );
            if ( *p.exception )
            {
                p.exceptionCatch();
            }
            if ( dev && PartmanDevices::isBigEnough( dev, required ) )
            {
                found = 1;
                break;
            }
        }
    }

    // Leave libparted as the process had it: a later user gets its own handler back.
    if ( *p.exception )
    {
        p.exceptionCatch();
    }
    p.exceptionLeaveAll();
    return found;
}
