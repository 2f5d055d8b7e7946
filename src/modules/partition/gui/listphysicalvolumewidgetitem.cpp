/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "listphysicalvolumewidgetitem.h"

#include <kpmcore/core/partition.h>
#include <kpmcore/util/capacity.h>

// Formats the row's text once, so later changes to the partition do not show. Only the pointer is
// kept, without ownership.
ListPhysicalVolumeWidgetItem::ListPhysicalVolumeWidgetItem( const Partition* partition, bool checked )
    : QListWidgetItem( QStringLiteral( "%1 | %2" )
                           .arg( partition->deviceNode(), Capacity::formatByteSize( partition->capacity(), 2 ) ) )
    , m_partition( partition )
{
    setToolTip( partition->deviceNode() );
    setSizeHint( QSize( 0, 32 ) );
    // Setting a check state is what gives the row its check box.
    setCheckState( checked ? Qt::Checked : Qt::Unchecked );
}
