/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitiondialoghelpers.h"

#include "core/partutils.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"

#include <QComboBox>
#include <QListWidget>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

QStringList
standardMountPoints()
{
    QStringList mountPoints { QStringLiteral( "/" ),    QStringLiteral( "/boot" ), QStringLiteral( "/home" ),
                              QStringLiteral( "/opt" ), QStringLiteral( "/srv" ),  QStringLiteral( "/usr" ),
                              QStringLiteral( "/var" ) };
    if ( PartUtils::isEfiSystem() )
    {
        // Without a job queue there is no global storage to ask, so the list goes without the EFI
        // entry.
        if ( auto* queue = Selvane::JobQueue::instance() )
        {
            mountPoints << queue->globalStorage()->value( Selvane::GSKeys::efiSystemPartition() ).toString();
        }
    }
    // The stored EFI path may already be in the list: were it "/boot", the combo box would
    // otherwise offer that twice.
    mountPoints.removeDuplicates();
    mountPoints.sort();
    return mountPoints;
}

// The placeholder must go in first and stay out of the sorted list: selectedMountPoint() and
// setSelectedMountPoint() both take row 0 for it.
void
standardMountPoints( QComboBox& combo )
{
    combo.clear();
    combo.addItem( QObject::tr( "(no mount point)" ) );
    combo.addItems( standardMountPoints() );
}

void
standardMountPoints( QComboBox& combo, const QString& selected )
{
    standardMountPoints( combo );
    setSelectedMountPoint( combo, selected );
}

// The test uses the text of row 0 rather than a literal, so it holds in a translated interface
// too.
QString
selectedMountPoint( QComboBox& combo )
{
    // The box is editable: a path typed while "(no mount point)" is still
    // the current row is the user's choice, not "no mount point".
    if ( combo.currentIndex() == 0 && combo.currentText() == combo.itemText( 0 ) )
    {
        return QString();
    }
    return combo.currentText();
}

void
setSelectedMountPoint( QComboBox& combo, const QString& mountPoint )
{
    if ( mountPoint.isEmpty() )
    {
        combo.setCurrentIndex( 0 );
        return;
    }
    for ( int row = 0; row < combo.count(); ++row )
    {
        if ( combo.itemText( row ) == mountPoint )
        {
            combo.setCurrentIndex( row );
            return;
        }
    }
    // A custom path goes to the end, outside the sorted order, so the rows before it keep their
    // numbers and row 0 stays the placeholder.
    combo.addItem( mountPoint );
    combo.setCurrentIndex( combo.count() - 1 );
}

PartitionTable::Flags
flagsFromList( const QListWidget& list )
{
    PartitionTable::Flags flags;
    for ( int row = 0; row < list.count(); ++row )
    {
        const QListWidgetItem* item = list.item( row );
        if ( item->checkState() == Qt::Checked )
        {
            // Reads back the number that setFlagList() stored, so the visible flag name plays no
            // part.
            flags |= PartitionTable::Flag( item->data( Qt::UserRole ).toUInt() );
        }
    }
    return flags;
}

void
setFlagList( QListWidget& list, PartitionTable::Flags available, PartitionTable::Flags checked )
{
    // kpmcore's own list, not a walk over the bits: its flags have gaps
    // (nothing between msft-data and irst), and a walk that stops at the
    // first unnamed bit never reaches the flags after one.
    for ( const PartitionTable::Flag flag : PartitionTable::flagList() )
    {
        // None needs its own test: on an empty set testFlag() is true for a zero flag.
        if ( flag == PartitionTable::Flag::None || !available.testFlag( flag )
             || PartitionTable::flagName( flag ).isEmpty() )
        {
            continue;
        }
        // Created without a parent; addItem() hands ownership to the list.
        auto* item = new QListWidgetItem( PartitionTable::flagName( flag ) );
        item->setFlags( Qt::ItemIsUserCheckable | Qt::ItemIsEnabled );
        item->setData( Qt::UserRole, int( flag ) );
        item->setCheckState( checked.testFlag( flag ) ? Qt::Checked : Qt::Unchecked );
        list.addItem( item );
    }
}

PartitionTable::Flags
flagsForTableType( PartitionTable::TableType type )
{
    switch ( type )
    {
    case PartitionTable::msdos:
    case PartitionTable::msdos_sectorbased:
        return PartitionTable::Flag::Boot;
    case PartitionTable::gpt:
        return PartitionTable::Flags( PartitionTable::Flag::Boot ) | PartitionTable::Flag::BiosGrub;
    default:
        return PartitionTable::Flag::None;
    }
}

// The pattern is compiled once and shared, while each call makes a new validator. With a null
// parent the caller has to delete it.
QValidator*
lvmNameValidator( QObject* parent )
{
    // The lookahead refuses a bad first character and consumes nothing, so "vg-1" passes and "-vg"
    // does not. No end anchor is needed, because the validator matches the whole input.
    static const QRegularExpression pattern( QStringLiteral( "^(?![_.-])[\\w\\-.+]+" ) );
    return new QRegularExpressionValidator( pattern, parent );
}
