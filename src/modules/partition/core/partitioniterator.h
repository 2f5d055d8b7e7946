/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_PARTITIONITERATOR_H
#define SELVANE_PARTITION_CORE_PARTITIONITERATOR_H

#include "selvanepartitionexport.h"

class Device;
class Partition;
class PartitionTable;

/** @brief Walks every partition of a device in disk order, logical ones included.
 *
 * kpmcore's tree is at most two levels deep (table, partitions, logical
 * partitions inside an extended one); the walk is pre-order, so the logical
 * partitions follow their extended partition. Unallocated entries are
 * visited too.
 * @code
 * for ( auto it = PartitionIterator::begin( device ); it != PartitionIterator::end( device ); ++it )
 * {
 *     cDebug() << ( *it )->partitionPath();
 * }
 * @endcode
 * An iterator holds nothing: it becomes invalid when the table changes.
 */
class SELVANEPARTITION_EXPORT PartitionIterator
{
public:
    PartitionIterator& operator++();
    Partition* operator*() const;

    bool operator==( const PartitionIterator& other ) const;
    bool operator!=( const PartitionIterator& other ) const;

    /// @brief The first partition; equals end() for no device or no partition table.
    static PartitionIterator begin( Device* device );
    static PartitionIterator begin( PartitionTable* table );
    static PartitionIterator end( Device* device );
    static PartitionIterator end( PartitionTable* table );

private:
    explicit PartitionIterator( PartitionTable* table );

    PartitionTable* m_table;
    Partition* m_current = nullptr;
};

#endif
