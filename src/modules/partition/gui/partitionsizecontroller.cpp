/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionsizecontroller.h"

#include "core/colorutils.h"
#include "core/kpmhelpers.h"

#include "utils/units.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitiontable.h>
#include <kpmcore/fs/filesystem.h>

#include <limits>

PartitionSizeController::PartitionSizeController( QObject* parent )
    : QObject( parent )
{
}

PartitionSizeController::~PartitionSizeController() = default;

void
PartitionSizeController::init( Device* device, Partition* partition, const QColor& color )
{
    m_device = device;
    m_sourcePartition = partition;
    m_partition.reset( KPMHelpers::clonePartition( device, partition ) );
    m_partitionColor = color;
}

void
PartitionSizeController::setPartResizerWidget( PartResizerWidget* widget, bool format )
{
    Q_ASSERT( m_device );
    if ( m_partResizerWidget )
    {
        disconnect( m_partResizerWidget, nullptr, this, nullptr );
    }
    m_dirty = false;
    m_currentSpinValue = -1;
    if ( !m_partition || !widget )
    {
        // No clone (a type kpmcore cannot build): nothing to edit. A resizer
        // that was never given a partition must not be laid out or painted.
        m_partResizerWidget = widget;
        if ( widget )
        {
            widget->hide();
        }
        return;
    }

    // Keeping the content: kpmcore's resizer will not shrink below the data.
    m_partition->fileSystem().setSectorsUsed( format ? 0 : m_sourcePartition->fileSystem().sectorsUsed() );

    m_partResizerWidget = widget;

    PartitionTable* table = m_device->partitionTable();
    const qint64 minFirstSector = m_sourcePartition->firstSector() - table->freeSectorsBefore( *m_sourcePartition );
    const qint64 maxLastSector = m_sourcePartition->lastSector() + table->freeSectorsAfter( *m_sourcePartition );
    widget->init( *m_device, *m_partition, minFirstSector, maxLastSector, false, true );

    widget->setFixedHeight( PartResizerWidget::handleHeight() );
    QPalette palette = widget->palette();
    palette.setColor( QPalette::Base, ColorUtils::freeSpaceColor() );
    palette.setColor( QPalette::Button, m_partitionColor );
    widget->setPalette( palette );

    connectWidgets();

    if ( !format )
    {
        // Boundaries chosen while the content was to be discarded may be too
        // small for the data that is now kept: pushing the same boundaries
        // again would change nothing, so ask for at least the resizer's
        // minimum (the used space) and let it decide.
        const qint64 first = m_partition->firstSector();
        qint64 last = m_partition->lastSector();
        if ( last - first + 1 < widget->minimumLength() )
        {
            last = first + widget->minimumLength() - 1;
        }
        m_updating = true;
        doAlignAndUpdatePartResizerWidget( first, last );
        m_updating = false;
    }
}

void
PartitionSizeController::setSpinBox( QSpinBox* spinBox )
{
    if ( m_spinBox )
    {
        disconnect( m_spinBox, nullptr, this, nullptr );
    }
    m_spinBox = spinBox;
    if ( m_spinBox )
    {
        m_spinBox->setMaximum( std::numeric_limits< int >::max() );
    }
    connectWidgets();
}

void
PartitionSizeController::connectWidgets()
{
    if ( !m_spinBox || !m_partResizerWidget || !m_partition )
    {
        return;
    }
    connect( m_spinBox, SIGNAL( editingFinished() ), this, SLOT( updatePartResizerWidget() ), Qt::UniqueConnection );
    connect( m_partResizerWidget,
             SIGNAL( firstSectorChanged( qint64 ) ),
             this,
             SLOT( updateSpinBox() ),
             Qt::UniqueConnection );
    connect( m_partResizerWidget,
             SIGNAL( lastSectorChanged( qint64 ) ),
             this,
             SLOT( updateSpinBox() ),
             Qt::UniqueConnection );
    updateSpinBox();
}

void
PartitionSizeController::updatePartResizerWidget()
{
    if ( m_updating || !m_spinBox || !m_partResizerWidget || !m_partition || m_spinBox->value() == m_currentSpinValue )
    {
        return;
    }
    m_updating = true;
    const qint64 sectors = qint64( m_spinBox->value() ) * 1024 * 1024 / m_device->logicalSize();
    const qint64 first = m_partition->firstSector();
    doAlignAndUpdatePartResizerWidget( first, first + sectors - 1 );
    m_updating = false;
}

void
PartitionSizeController::doAlignAndUpdatePartResizerWidget( qint64 firstSector, qint64 lastSector )
{
    // Too large for the space after the start: move the start instead of cutting the size.
    const qint64 maxLast = m_partResizerWidget->maximumLastSector( false );
    if ( lastSector > maxLast )
    {
        firstSector -= lastSector - maxLast;
        lastSector = maxLast;
    }
    // The end first: moving the start first could run into the old end.
    if ( lastSector != m_partition->lastSector() )
    {
        m_partResizerWidget->updateLastSector( lastSector );
        m_dirty = true;
    }
    if ( firstSector != m_partition->firstSector() )
    {
        m_partResizerWidget->updateFirstSector( firstSector );
        m_dirty = true;
    }
    doUpdateSpinBox();
}

void
PartitionSizeController::updateSpinBox()
{
    if ( m_updating )
    {
        return;
    }
    m_updating = true;
    doUpdateSpinBox();
    m_updating = false;
}

void
PartitionSizeController::doUpdateSpinBox()
{
    if ( !m_spinBox || !m_partition )
    {
        return;
    }
    const qint64 mib = SelvaneUtils::BytesToMiB( m_partition->length() * m_device->logicalSize() );
    m_spinBox->setValue( int( mib ) );
    if ( m_currentSpinValue != -1 && mib != m_currentSpinValue )
    {
        m_dirty = true;
    }
    m_currentSpinValue = mib;
}

qint64
PartitionSizeController::firstSector() const
{
    return m_partition ? m_partition->firstSector() : m_sourcePartition->firstSector();
}

qint64
PartitionSizeController::lastSector() const
{
    return m_partition ? m_partition->lastSector() : m_sourcePartition->lastSector();
}
