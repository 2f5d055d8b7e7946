/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "luksbootkeyfilejob.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "utils/belowroot.h"
#include "utils/logger.h"
#include "utils/system.h"
#include "utils/umask.h"

#include <algorithm>

// Gives the target a random key file and enrols it in the encrypted partitions, so one unlocked
// root can open the rest. exec() reads the partition list from global storage, LuksDeviceList
// reduces it to encrypted entries, and the root device is moved to the front. createKeyFile() has
// to succeed before addKeyFile() runs for a device, because cryptsetup reads the new key from that
// file. Both helpers run their commands through targetEnvCommand(), so the key path is the one
// seen inside the target.
SELVANE_PLUGIN_FACTORY_DEFINITION( LuksBootKeyFileJobFactory, registerPlugin< LuksBootKeyFileJob >(); )

namespace
{
const QString keyFile = QStringLiteral( "/crypto_keyfile.bin" );

/// @brief The host directory that is "/" for the target's commands; empty when unknown.
QString
targetRoot( Selvane::GlobalStorage* gs )
{
    // Without a chroot the commands act on the host itself, so rootMountPoint is not consulted.
    if ( !SelvaneUtils::System::instance()->doChroot() )
    {
        return QStringLiteral( "/" );
    }
    const QString root = gs->value( Selvane::GSKeys::rootMountPoint() ).toString();
    // A missing or relative value gives an empty string: "/tmp/x" passes, "tmp/x" does not.
    // createKeyFile() treats the empty result as a failure.
    return root.startsWith( QLatin1Char( '/' ) ) ? root : QString();
}

bool
createKeyFile( Selvane::GlobalStorage* gs )
{
    // The guard holds until the function returns, so the mask is in force when dd creates the
    // file.
    SelvaneUtils::UMask mask( SelvaneUtils::UMask::Safe );

    // dd reuses an existing file with whatever mode it has: the key file must be a new one.
    const QString root = targetRoot( gs );
    if ( root.isEmpty() )
    {
        cWarning() << "No rootMountPoint for the LUKS keyfile" << keyFile;
        return false;
    }
    // Has to come before dd, whose conv=excl fails when the name already exists.
    if ( !SelvaneUtils::removeBelowRoot( root, keyFile ) )
    {
        cWarning() << "Could not remove an earlier LUKS keyfile" << keyFile << "in" << root;
        return false;
    }

    auto* system = SelvaneUtils::System::instance();
    // Four blocks of 512 bytes make a key of 2048 bytes. With conv=excl dd creates the file itself
    // or fails, so it never writes into one that appeared after the removal.
    const auto r = system->targetEnvCommand( { QStringLiteral( "dd" ),
                                               QStringLiteral( "bs=512" ),
                                               QStringLiteral( "count=4" ),
                                               QStringLiteral( "if=/dev/urandom" ),
                                               QStringLiteral( "of=%1" ).arg( keyFile ),
                                               QStringLiteral( "conv=excl" ) } );
    if ( r.getExitCode() != 0 )
    {
        cWarning() << "Could not create LUKS keyfile:" << r.getOutput() << "(exit code" << r.getExitCode() << ')';
        return false;
    }
    // The listing is for the log alone; its exit code does not affect the result.
    const auto listing = system->targetEnvCommand(
        { QStringLiteral( "ls" ), QStringLiteral( "-la" ), QStringLiteral( "/" ) } );
    cDebug() << "In target system after creating LUKS file" << listing.getOutput();
    return true;
}

// The existing passphrase authorises the change, and the content of keyFile becomes a further key
// of the device. The passphrase itself stays valid.
bool
addKeyFile( const LuksDevice& d )
{
    // The passphrase goes on standard input only: never into the argument list or the log.
    const auto r = SelvaneUtils::System::instance()->targetEnvCommand(
        { QStringLiteral( "cryptsetup" ), QStringLiteral( "luksAddKey" ), d.device, keyFile },
        QString(),
        d.passphrase,
        15 );
    if ( r.getExitCode() != 0 )
    {
        cWarning() << "Could not configure LUKS keyfile on" << d.device << ':' << r.getOutput() << "(exit code"
                   << r.getExitCode() << ')';
        return false;
    }
    return true;
}
}  // namespace

LuksDevice::LuksDevice( const QVariantMap& map )
{
    const QString mountPoint = map.value( QStringLiteral( "mountPoint" ) ).toString();
    // An entry that fails this test keeps isValid false and its other fields at their defaults. An
    // unmounted ext4 volume is left out, while swap counts although its mount point is empty.
    if ( map.contains( QStringLiteral( "luksMapperName" ) )
         && ( !mountPoint.isEmpty()
              || map.value( QStringLiteral( "fs" ) ).toString() == QStringLiteral( "linuxswap" ) ) )
    {
        isValid = true;
        isRoot = mountPoint == QStringLiteral( "/" );
        device = map.value( QStringLiteral( "device" ) ).toString();
        passphrase = map.value( Selvane::GSKeys::luksPassphrase() ).toString();
    }
}

LuksDeviceList::LuksDeviceList( const QVariant& partitions )
{
    // A string is ruled out by its type, whatever canConvert() answers for it.
    if ( !partitions.canConvert< QVariantList >() || partitions.type() == QVariant::String )
    {
        return;
    }
    // Set before the loop, so a list without encrypted entries is valid but empty. exec() reports
    // an invalid list as an error and an empty one as success.
    isValid = true;
    for ( const QVariant& p : partitions.toList() )
    {
        if ( p.type() != QVariant::Map )
        {
            continue;
        }
        LuksDevice d( p.toMap() );
        if ( d.isValid )
        {
            devices.append( d );
        }
    }
}

LuksBootKeyFileJob::LuksBootKeyFileJob( QObject* parent )
    : Selvane::CppJob( parent )
{
}

LuksBootKeyFileJob::~LuksBootKeyFileJob() = default;

QString
LuksBootKeyFileJob::prettyName() const
{
    return tr( "Configuring LUKS key file." );
}

Selvane::JobResult
LuksBootKeyFileJob::exec()
{
    auto* queue = Selvane::JobQueue::instance();
    auto* gs = queue ? queue->globalStorage() : nullptr;
    if ( !gs )
    {
        return Selvane::JobResult::internalError(
            QStringLiteral( "LukeBootKeyFile" ), QStringLiteral( "No GlobalStorage defined." ), 2 );
    }
    if ( !gs->contains( Selvane::GSKeys::partitions() ) )
    {
        cError() << "No GS[partitions] key.";
        return Selvane::JobResult::internalError(
            QStringLiteral( "LukeBootKeyFile" ), tr( "No partitions are defined." ), 2 );
    }
    LuksDeviceList list( gs->value( Selvane::GSKeys::partitions() ) );
    if ( !list.isValid )
    {
        cError() << "GS[partitions] is invalid";
        return Selvane::JobResult::internalError(
            QStringLiteral( "LukeBootKeyFile" ), tr( "No partitions are defined." ), 2 );
    }

    cDebug() << "There are" << list.devices.count() << "LUKS partitions";
    // Returns before the target root is checked, so an unencrypted installation succeeds whatever
    // its rootMountPoint is.
    if ( list.devices.isEmpty() )
    {
        cDebug() << Logger::SubEntry << "Nothing to do for LUKS.";
        return Selvane::JobResult::ok();
    }
    // Has to stay ahead of createKeyFile(), which deletes and writes files below that root.
    if ( const Selvane::JobResult refused = SelvaneUtils::checkTargetRoot(
             gs->value( Selvane::GSKeys::rootMountPoint() ).toString(), SelvaneUtils::System::instance()->doChroot() );
         !refused )
    {
        return refused;
    }

    // Brings the root to the front; the order of the others is not kept. With swap, /home and root
    // listed in that order, root comes first and the other two follow in either order.
    std::partition( list.devices.begin(), list.devices.end(), []( const LuksDevice& d ) { return d.isRoot; } );
    for ( const auto& d : qAsConst( list.devices ) )
    {
        cDebug() << Logger::SubEntry << ( d.isRoot ? "root" : "dev." ) << d.device << "passphrase?"
                 << !d.passphrase.isEmpty();
    }

    // The list is not empty here. The reference stays valid because the list is not changed again,
    // and qAsConst keeps the loop below from detaching it.
    const LuksDevice& root = list.devices.first();
    // After the partition step, a first device that is not root means that no device is, as with a
    // plain root beside an encrypted /home.
    if ( !root.isRoot )
    {
        cDebug() << Logger::SubEntry << "No root partition.";
        return Selvane::JobResult::ok();
    }
    // Checked before the key file is made, so this error leaves none behind.
    if ( root.passphrase.isEmpty() )
    {
        cDebug() << Logger::SubEntry << "No root passphrase.";
        return Selvane::JobResult::error(
            tr( "Encrypted rootfs setup error" ),
            tr( "Root partition %1 is LUKS but no passphrase has been set." ).arg( root.device ) );
    }

    if ( !createKeyFile( gs ) )
    {
        return Selvane::JobResult::error(
            tr( "Encrypted rootfs setup error" ),
            tr( "Could not create LUKS key file for root partition %1." ).arg( root.device ) );
    }

    // Stops at the first device that fails. Devices handled before it keep the new key, and the
    // key file stays in the target.
    for ( const auto& d : qAsConst( list.devices ) )
    {
        if ( !addKeyFile( d ) )
        {
            return Selvane::JobResult::error(
                tr( "Encrypted rootfs setup error" ),
                tr( "Could not configure LUKS key file on partition %1." ).arg( d.device ) );
        }
    }
    return Selvane::JobResult::ok();
}
