/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_PARTITIONSIZE_H
#define SELVANE_PARTITION_PARTITIONSIZE_H

#include "selvaneexport.h"
#include "utils/namedsuffix.h"
#include "utils/units.h"

#include <QString>

namespace SelvaneUtils
{
namespace Partition
{

enum class SizeUnit
{
    None = 0,  ///< no unit: the size is invalid
    Percent,  ///< percent of the space the size is measured against
    Byte,  ///< a bare number
    KiB,
    MiB,
    GiB
};

/** @brief A partition size as a configuration writes it: "50%", "300MiB", "8G" or "4096".
 *
 * Suffixes are case-sensitive ("%", "K", "KiB", "M", "MiB", "G", "GiB"); a
 * bare number is bytes. A text that does not parse, a value of 0 or less, or
 * a percentage outside 0..100 gives an invalid size. Every conversion gives
 * -1 when it cannot answer.
 *
 * @code
 * PartitionSize s( QStringLiteral( "50%" ) );
 * qint64 sectors = s.toSectors( device->totalLogical(), device->logicalSize() );
 * @endcode
 */
class SELVANE_EXPORT PartitionSize : public SelvaneUtils::NamedSuffix< SizeUnit, SizeUnit::None >
{
public:
    PartitionSize() = default;
    explicit PartitionSize( const QString& text );

    bool isValid() const { return ( unit() != SizeUnit::None ) && ( value() > 0 ); }

    /// Bytes of an absolute size; -1 for a percentage or an invalid size.
    qint64 toBytes() const;
    /// Bytes, a percentage being taken of @p totalBytes.
    qint64 toBytes( qint64 totalBytes ) const;
    /// Bytes, a percentage being taken of a device of @p totalSectors sectors of @p sectorSize bytes.
    qint64 toBytes( qint64 totalSectors, qint64 sectorSize ) const;
    /// Sectors on a device of @p totalSectors sectors of @p sectorSize bytes; absolute sizes round up to whole MiB.
    qint64 toSectors( qint64 totalSectors, qint64 sectorSize ) const;

    /// Neither unit is None, and either both or neither are Percent.
    static bool unitsComparable( SizeUnit a, SizeUnit b );

    bool operator<( const PartitionSize& other ) const;
    bool operator>( const PartitionSize& other ) const;
    bool operator==( const PartitionSize& other ) const;
};

}  // namespace Partition
}  // namespace SelvaneUtils

#endif
