/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partition/partitionsize.h"

#include "utils/logger.h"

namespace
{
using SelvaneUtils::Partition::SizeUnit;

// Plain byte counts have no entry here; the constructor handles them through SizeUnit::None.
// "10KiB" does not end with "K", so the short form listed before it does not catch it.
const SelvaneUtils::NamedEnumTable< SizeUnit >&
suffixTable()
{
    // Order matters: the first suffix that ends the text wins.
    static const SelvaneUtils::NamedEnumTable< SizeUnit > names {
        { QStringLiteral( "%" ), SizeUnit::Percent }, { QStringLiteral( "K" ), SizeUnit::KiB },
        { QStringLiteral( "KiB" ), SizeUnit::KiB },   { QStringLiteral( "M" ), SizeUnit::MiB },
        { QStringLiteral( "MiB" ), SizeUnit::MiB },   { QStringLiteral( "G" ), SizeUnit::GiB },
        { QStringLiteral( "GiB" ), SizeUnit::GiB },
    };
    return names;
}
}  // namespace

namespace SelvaneUtils
{
namespace Partition
{

// Leaves either a positive value with a unit, or value 0 with SizeUnit::None. The conversions and
// comparisons below rely on this.
PartitionSize::PartitionSize( const QString& text )
    : NamedSuffix( suffixTable(), text )
{
    // "150%" becomes 0 here, and the last check then clears its unit as well.
    if ( ( unit() == SizeUnit::Percent ) && ( value() > 100 || value() < 0 ) )
    {
        cDebug() << "Percent value" << value() << "is not valid.";
        m_value = 0;
    }

    if ( m_unit == SizeUnit::None )
    {
        // "4096" becomes 4096 bytes. toInt() gives 0 for text that is not a number or exceeds the
        // int range, and the size ends up invalid.
        m_value = text.toInt();
        if ( m_value > 0 )
        {
            m_unit = SizeUnit::Byte;
        }
    }

    if ( m_value <= 0 )
    {
        m_value = 0;
        m_unit = SizeUnit::None;
    }
}

// A percentage has no byte size without a total, so it gives -1 here, as an invalid size does.
qint64
PartitionSize::toBytes() const
{
    if ( !isValid() )
    {
        return -1;
    }
    switch ( m_unit )
    {
    case SizeUnit::Byte:
        return value();
    case SizeUnit::KiB:
        // A valid value is positive, so the cast to unsigned loses nothing.
        return KiBtoBytes( static_cast< unsigned long long >( value() ) );
    case SizeUnit::MiB:
        return MiBtoBytes( static_cast< unsigned long long >( value() ) );
    case SizeUnit::GiB:
        return GiBtoBytes( static_cast< unsigned long long >( value() ) );
    case SizeUnit::None:
    case SizeUnit::Percent:
        break;
    }
    return -1;
}

qint64
PartitionSize::toBytes( qint64 totalBytes ) const
{
    if ( !isValid() )
    {
        return -1;
    }
    // Only a percentage needs the total; an absolute size ignores it, even when it is zero or
    // negative.
    if ( m_unit == SizeUnit::Percent )
    {
        if ( totalBytes <= 0 )
        {
            return -1;
        }
        // Multiplying before dividing keeps small totals from vanishing: 33% of 10 is 330 / 100 =
        // 3, whereas 10 / 100 would already be 0. The result is rounded down.
        return value() == 100 ? totalBytes : totalBytes * value() / 100;
    }
    return toBytes();
}

qint64
PartitionSize::toBytes( qint64 totalSectors, qint64 sectorSize ) const
{
    if ( !isValid() )
    {
        return -1;
    }
    if ( m_unit == SizeUnit::Percent )
    {
        if ( totalSectors <= 0 || sectorSize <= 0 )
        {
            return -1;
        }
        // 25% of 2048 sectors of 512 bytes is 1048576 * 25 / 100 = 262144 bytes.
        const qint64 totalBytes = totalSectors * sectorSize;
        return value() == 100 ? totalBytes : totalBytes * value() / 100;
    }
    return toBytes();
}

qint64
PartitionSize::toSectors( qint64 totalSectors, qint64 sectorSize ) const
{
    // Unlike toBytes(), this rejects a bad total or sector size for absolute sizes too.
    if ( !isValid() || totalSectors <= 0 || sectorSize <= 0 )
    {
        return -1;
    }
    if ( m_unit == SizeUnit::Percent )
    {
        // Works in sectors throughout, so the result is whole: 33% of 1001 sectors is 330, whereas
        // the same share in bytes could end inside a sector.
        return value() == 100 ? totalSectors : totalSectors * value() / 100;
    }
    return bytesToSectors( toBytes(), sectorSize );
}

// A percentage compares only with a percentage, and an absolute size only with an absolute size.
// SizeUnit::None compares with nothing, not even itself.
bool
PartitionSize::unitsComparable( SizeUnit a, SizeUnit b )
{
    if ( a == SizeUnit::None || b == SizeUnit::None )
    {
        return false;
    }
    return ( a == SizeUnit::Percent ) == ( b == SizeUnit::Percent );
}

// For "50%" and "10GiB" all three operators give false, so a false result here does not mean
// greater or equal.
bool
PartitionSize::operator<( const PartitionSize& other ) const
{
    if ( !unitsComparable( m_unit, other.m_unit ) )
    {
        return false;
    }
    if ( m_unit == SizeUnit::Percent )
    {
        return value() < other.value();
    }
    return toBytes() < other.toBytes();
}

bool
PartitionSize::operator>( const PartitionSize& other ) const
{
    if ( !unitsComparable( m_unit, other.m_unit ) )
    {
        return false;
    }
    if ( m_unit == SizeUnit::Percent )
    {
        return value() > other.value();
    }
    return toBytes() > other.toBytes();
}

bool
PartitionSize::operator==( const PartitionSize& other ) const
{
    if ( !unitsComparable( m_unit, other.m_unit ) )
    {
        return false;
    }
    if ( m_unit == SizeUnit::Percent )
    {
        return value() == other.value();
    }
    // Comparing in bytes makes "1024KiB" equal to "1MiB".
    return toBytes() == other.toBytes();
}

}  // namespace Partition
}  // namespace SelvaneUtils
