/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitioniterator.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitiontable.h>

// Walks a partition table in pre-order with no stack: the position is just the current partition,
// and each step is worked out from its children, its successor and its parent. begin() starts at
// the table's first child, and a null current partition marks the end. Comparison takes in the
// table too, so a loop needs begin() and end() of the same device or table.
PartitionIterator::PartitionIterator( PartitionTable* table )
    : m_table( table )
{
}

Partition*
PartitionIterator::operator*() const
{
    return m_current;
}

PartitionIterator&
PartitionIterator::operator++()
{
    // Stepping past the end stays at the end.
    if ( !m_current )
    {
        return *this;
    }
    // Children come before siblings: with 1, 2 (extended, holding 5 and 6) and 3, the order is 1,
    // 2, 5, 6, 3.
    if ( !m_current->children().isEmpty() )
    {
        m_current = m_current->children().first();
        return *this;
    }
    PartitionNode* parent = m_current->parent();
    Partition* successor = parent ? parent->successor( *m_current ) : nullptr;
    if ( successor )
    {
        m_current = successor;
        return *this;
    }
    if ( parent && !parent->isRoot() )
    {
        // Leaving an extended partition: go on with its own next sibling.
        Partition* extended = static_cast< Partition* >( parent );
        // From 6 in that example this gives 3; when the extended partition comes last it gives
        // null, which is the end. One step up is enough because logical partitions hold no
        // children.
        PartitionNode* grandParent = extended->parent();
        m_current = grandParent ? grandParent->successor( *extended ) : nullptr;
        return *this;
    }
    m_current = nullptr;
    return *this;
}

bool
PartitionIterator::operator==( const PartitionIterator& other ) const
{
    return m_table == other.m_table && m_current == other.m_current;
}

bool
PartitionIterator::operator!=( const PartitionIterator& other ) const
{
    return !( *this == other );
}

PartitionIterator
PartitionIterator::begin( Device* device )
{
    if ( !device || !device->partitionTable() )
    {
        // A null table with no current partition equals what end() returns for the same device, so
        // the loop body never runs.
        return PartitionIterator( nullptr );
    }
    return begin( device->partitionTable() );
}

PartitionIterator
PartitionIterator::begin( PartitionTable* table )
{
    PartitionIterator it( table );
    if ( table && !table->children().isEmpty() )
    {
        it.m_current = table->children().first();
    }
    return it;
}

PartitionIterator
PartitionIterator::end( Device* device )
{
    return PartitionIterator( device ? device->partitionTable() : nullptr );
}

PartitionIterator
PartitionIterator::end( PartitionTable* table )
{
    return PartitionIterator( table );
}
