/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionactions.h"

#include "core/kpmhelpers.h"
#include "core/partitioncoremodule.h"
#include "core/partitioninfo.h"
#include "core/partutils.h"
#include "core/plannotice.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "partition/partitionsize.h"
#include "utils/logger.h"
#include "utils/system.h"
#include "utils/units.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitionrole.h>
#include <kpmcore/core/partitiontable.h>

using SelvaneUtils::operator""_GiB;
using SelvaneUtils::operator""_MiB;

namespace PartitionActions
{

namespace
{
// Turns a choice of disk or partition into operations queued on the partition core, and works out
// the swap and EFI partition sizes they need. Both actions first check that a usable layout
// exists, then clear the target, hand a sector range to layoutApply() and dump the queue. The
// erase action works inwards from both ends of the disk: boot partition first, swap at the end,
// and the layout gets what is left between. Sizes are held in bytes and positions in logical
// sectors, with both ends of a range inclusive.
constexpr qint64 defaultEspBytes = 300_MiB;
// FAT32 needs about this much to hold its minimum number of clusters.
constexpr qint64 minimumEspBytes = 32_MiB;
// An MS-DOS table holds 32-bit sector numbers: nothing at or past this sector.
constexpr qint64 msdosSectorLimit = 0xFFFFFFFFLL;

// Returns true when the caller must stop. It has to run before anything is queued, or the old
// contents would be planned for removal with nothing to replace them.
bool
refuseWithoutLayout( PartitionCoreModule* core, Device* dev )
{
    if ( core->hasUsableLayout() )
    {
        return false;
    }
    cError() << "The partitionLayout setting has no usable root entry; nothing is planned on" << dev->deviceNode();
    return true;
}
}  // namespace

// Asks the system for its memory only when the choice creates swap, then leaves the arithmetic to
// the other overload.
qint64
swapSuggestion( const qint64 availableSpaceB, Choices::SwapChoice swap )
{
    if ( swap != Choices::SwapSmall && swap != Choices::SwapSuspend )
    {
        return 0;
    }
    const auto memory = SelvaneUtils::System::instance()->getTotalMemoryB();
    return swapSuggestion( availableSpaceB, swap, qint64( memory.first ), double( memory.second ) );
}

// Works in a fixed order: base size from RAM, the 8 GiB cap, the factor, then the share of the
// space. With 16 GiB of RAM, factor 1.1 and 50 GiB available, SwapSmall goes 16, 8, 8.8 and ends
// at 5 GiB; SwapSuspend skips both caps and ends at 17.6 GiB.
qint64
swapSuggestion( qint64 availableSpaceB, Choices::SwapChoice swap, qint64 availableRamB, double overestimationFactor )
{
    if ( swap != Choices::SwapSmall && swap != Choices::SwapSuspend )
    {
        return 0;
    }

    qint64 suggestedSwapSizeB = 0;
    if ( availableRamB <= 4_GiB )
    {
        suggestedSwapSizeB = availableRamB * 2;
    }
    else if ( availableRamB <= 8_GiB )
    {
        suggestedSwapSizeB = 8_GiB;
    }
    else
    {
        suggestedSwapSizeB = availableRamB;
    }

    if ( swap != Choices::SwapSuspend )
    {
        suggestedSwapSizeB = qMin( 8_GiB, suggestedSwapSizeB );
    }

    // The factor comes after the 8 GiB cap, so a factor above 1 can lift SwapSmall past 8 GiB when
    // there is space enough.
    suggestedSwapSizeB = qint64( double( suggestedSwapSizeB ) * overestimationFactor );

    if ( swap != Choices::SwapSuspend )
    {
        suggestedSwapSizeB = qMin( qint64( double( availableSpaceB ) * 0.1 ), suggestedSwapSizeB );
    }

    cDebug() << "Suggested swap size:" << double( suggestedSwapSizeB ) / 1024. / 1024. / 1024. << "GiB";
    return suggestedSwapSizeB;
}

// Falls back to the default when there is no job queue, no configured value, or a value that is
// too small. Exactly 32 MiB is accepted; 31 MiB becomes 300 MiB.
qint64
efiSystemPartitionSize( qint64 deviceBytes )
{
    auto* queue = Selvane::JobQueue::instance();
    if ( !queue || !queue->globalStorage()->contains( Selvane::GSKeys::efiSystemPartitionSize() ) )
    {
        return defaultEspBytes;
    }
    const QString text = queue->globalStorage()->value( Selvane::GSKeys::efiSystemPartitionSize() ).toString();
    const qint64 bytes = SelvaneUtils::Partition::PartitionSize( text ).toBytes( deviceBytes );
    // An unreadable size would round up to a 1 MiB partition that no
    // firmware can use.
    if ( bytes < minimumEspBytes )
    {
        cWarning() << "EFI system partition size" << text << "is unreadable or below" << minimumEspBytes / 1_MiB
                   << "MiB, using" << defaultEspBytes / 1_MiB << "MiB";
        return defaultEspBytes;
    }
    return bytes;
}

void
doAutopartition( PartitionCoreModule* core, Device* dev, Choices::AutoPartitionOptions options )
{
    // Must come before createPartitionTable(), which replaces the disk's present layout in the
    // plan.
    if ( refuseWithoutLayout( core, dev ) )
    {
        return;
    }
    const bool isEfi = PartUtils::isEfiSystem();
    const qint64 sectorSize = dev->logicalSize();
    // One MiB in sectors, 2048 for 512-byte sectors and 256 for 4096-byte ones; it sizes the BIOS
    // boot partition and aligns the start of swap.
    const qint64 mib = SelvaneUtils::bytesToSectors( 1_MiB, sectorSize );
    // Past the MS-DOS limit a BIOS machine gets GPT, with the small BIOS boot
    // partition that a boot loader needs there.
    const bool biosGpt = !isEfi && dev->totalLogical() > msdosSectorLimit;
    // A disk of exactly 4294967295 sectors still gets MS-DOS, since its last sector is 4294967294;
    // one sector more switches to GPT.
    if ( biosGpt )
    {
        cDebug() << dev->deviceNode() << "has" << dev->totalLogical()
                 << "sectors, more than an MS-DOS table holds: GPT with a BIOS boot partition.";
    }

    // Leave room for the boot loader's own data before the first partition.
    qint64 firstFreeSector = SelvaneUtils::bytesToSectors( isEfi ? 2_MiB : 1_MiB, sectorSize );

    core->createPartitionTable( dev, isEfi || biosGpt ? PartitionTable::gpt : PartitionTable::msdos );
    // Fetched only after the new table is queued, because the partitions below take it as their
    // parent.
    PartitionTable* table = dev->partitionTable();
    if ( !table )
    {
        cError() << "No new partition table on" << dev->deviceNode() << "; nothing laid out.";
        return;
    }
    // The table may reserve more at the front than the boot loader gap does, so the later of the
    // two starts wins.
    firstFreeSector = qMax( firstFreeSector, table->firstUsable() );
    // GPT keeps its backup table in the last sectors: nothing may end past lastUsable.
    qint64 lastUsable = qMin( table->lastUsable(), dev->totalLogical() - 1 );
    if ( table->type() == PartitionTable::msdos )
    {
        lastUsable = qMin( lastUsable, msdosSectorLimit - 1 );
    }

    if ( isEfi )
    {
        const qint64 espBytes = efiSystemPartitionSize( dev->capacity() );
        const qint64 espSectors = SelvaneUtils::bytesToSectors( espBytes, sectorSize );
        const qint64 lastEsp = qMin( firstFreeSector + espSectors - 1, lastUsable );
        Partition* esp = KPMHelpers::createNewPartition( table,
                                                         *dev,
                                                         PartitionRole( PartitionRole::Primary ),
                                                         FileSystem::Fat32,
                                                         firstFreeSector,
                                                         lastEsp,
                                                         PartitionTable::Flag::None );
        if ( esp )
        {
            // Marks the new file system for formatting and records where the installer mounts it.
            // Both are set before the partition is handed to the core.
            PartitionInfo::setFormat( esp, true );
            PartitionInfo::setMountPoint( esp, options.espMountPoint );
            // kpmcore's boot flag is the ESP type on GPT.
            core->createPartition( dev, esp, PartitionTable::Flag::Boot );
            // Moves on only when the partition was made; otherwise the layout starts here and uses
            // the space itself.
            firstFreeSector = lastEsp + 1;
        }
    }
    else if ( biosGpt )
    {
        const qint64 last = firstFreeSector + mib - 1;
        Partition* biosBoot = KPMHelpers::createNewPartition( table,
                                                              *dev,
                                                              PartitionRole( PartitionRole::Primary ),
                                                              FileSystem::Unformatted,
                                                              firstFreeSector,
                                                              last,
                                                              PartitionTable::Flag::None );
        if ( biosBoot )
        {
            core->createPartition( dev, biosBoot, PartitionTable::Flag::BiosGrub );
            firstFreeSector = last + 1;
        }
    }

    // Measured after the boot partition has taken its share. The end is inclusive, hence the +1,
    // and a range that has run out counts as 0 rather than negative.
    const qint64 availableSpaceB = qMax( qint64( 0 ), lastUsable - firstFreeSector + 1 ) * sectorSize;
    qint64 swapSizeB = 0;
    if ( options.swapChoice == Choices::SwapSmall || options.swapChoice == Choices::SwapSuspend )
    {
        swapSizeB = swapSuggestion( availableSpaceB, options.swapChoice );
        // Swap must leave the required space plus 600 MiB free. With 10 GiB required and 4 GiB of
        // swap, the available space has to exceed 14 GiB and 600 MiB; an exact match is not
        // enough.
        const qint64 requiredSpaceB = options.requiredSpaceBytes + 600_MiB + swapSizeB;
        if ( availableSpaceB <= requiredSpaceB )
        {
            // Losing hibernation swap takes away something the user asked for, so it is reported
            // as a notice on the device. SwapSmall is dropped without one.
            if ( options.swapChoice == Choices::SwapSuspend && swapSizeB > 0 )
            {
                cWarning() << "No room on" << dev->deviceNode() << "for" << swapSizeB
                           << "bytes of swap for hibernation; no swap partition.";
                PlanNotice notice;
                notice.kind = PlanNotice::Kind::NoHibernationSwap;
                notice.wantedBytes = swapSizeB;
                core->addPlanNotice( dev, notice );
            }
            // Zero is the signal for the rest of the function: the layout then runs to lastUsable
            // and no swap partition is made.
            swapSizeB = 0;
        }
    }

    qint64 lastRootSector = lastUsable;
    qint64 firstSwapSector = -1;
    // With 512-byte sectors, lastUsable 20971486 and 1 GiB of swap (2097152 sectors), the raw
    // start 18874335 is rounded down to 18872320. Root then ends at 18872319, and swap holds
    // 2099167 sectors, a little more than asked for.
    if ( swapSizeB > 0 )
    {
        // Aligned down, so the swap partition still holds swapSizeB.
        firstSwapSector = ( lastUsable + 1 - ( swapSizeB + sectorSize - 1 ) / sectorSize ) / mib * mib;
        lastRootSector = firstSwapSector - 1;
    }

    // Covers just the sectors between the boot partition and swap, both ends included, so the
    // layout cannot overlap either.
    core->layoutApply( dev, firstFreeSector, lastRootSector, options.encryptionPassphrase );

    if ( swapSizeB > 0 )
    {
        Partition* swap = nullptr;
        // Swap follows the layout's encryption and uses the same passphrase, so memory contents
        // written to it are not left in plain text beside an encrypted root.
        if ( options.encryptionPassphrase.isEmpty() )
        {
            swap = KPMHelpers::createNewPartition( table,
                                                   *dev,
                                                   PartitionRole( PartitionRole::Primary ),
                                                   FileSystem::LinuxSwap,
                                                   firstSwapSector,
                                                   lastUsable,
                                                   PartitionTable::Flag::None );
        }
        else
        {
            swap = KPMHelpers::createNewEncryptedPartition( table,
                                                            *dev,
                                                            PartitionRole( PartitionRole::Primary ),
                                                            FileSystem::LinuxSwap,
                                                            firstSwapSector,
                                                            lastUsable,
                                                            options.encryptionPassphrase,
                                                            PartitionTable::Flag::None );
        }
        // If the partition could not be made, its sectors stay unused, because the layout has
        // already been ended before them.
        if ( swap )
        {
            PartitionInfo::setFormat( swap, true );
            core->createPartition( dev, swap, PartitionTable::Flag::None );
        }
    }

    core->dumpQueue();
}

// Reuses exactly the sectors of the chosen partition. The partition table is kept, and neither a
// boot partition nor swap is added here.
void
doReplacePartition( PartitionCoreModule* core,
                    Device* dev,
                    Partition* partition,
                    Choices::ReplacePartitionOptions options )
{
    cDebug() << "doReplacePartition for device" << partition->partitionPath();
    if ( refuseWithoutLayout( core, dev ) )
    {
        return;
    }

    // Both bounds are copied before the deletion, so nothing after it needs to read the partition
    // object.
    const qint64 firstSector = partition->firstSector();
    const qint64 lastSector = partition->lastSector();
    // Free space has nothing to delete, so it only logs a warning and the layout goes straight
    // into it. A failed deletion stops here, since the sectors would still be occupied.
    if ( KPMHelpers::isPartitionFreeSpace( partition ) )
    {
        cWarning() << "selected partition is free space";
    }
    else if ( !core->deletePartition( dev, partition ) )
    {
        return;
    }

    core->layoutApply( dev, firstSector, lastSector, options.encryptionPassphrase );
    core->dumpQueue();
}

namespace Choices
{
// The table is built on the first call and lives until the program ends, so the returned reference
// stays valid. Both lookups below share it, which keeps names and values matching in either
// direction.
const SelvaneUtils::NamedEnumTable< SwapChoice >&
nameTable()
{
    // Each value of SwapChoice needs a row here; a value without one could be neither read from a
    // name nor written as one.
    static const SelvaneUtils::NamedEnumTable< SwapChoice > names {
        { QStringLiteral( "none" ), SwapChoice::SwapNone },
        { QStringLiteral( "small" ), SwapChoice::SwapSmall },
        { QStringLiteral( "suspend" ), SwapChoice::SwapSuspend },
        { QStringLiteral( "reuse" ), SwapChoice::SwapReuse },
        { QStringLiteral( "file" ), SwapChoice::SwapFile }
    };
    return names;
}

SwapChoice
nameToChoice( QString name, bool& ok )
{
    return nameTable().find( name, ok );
}

// The success flag is dropped, so a caller cannot tell from here that a value had no name.
QString
choiceToName( SwapChoice c )
{
    bool ok = false;
    return nameTable().find( c, ok );
}
}  // namespace Choices

}  // namespace PartitionActions
