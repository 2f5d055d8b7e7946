/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "editexistingpartitiondialog.h"

#include "ui_editexistingpartitiondialog.h"

#include "core/colorutils.h"
#include "core/kpmhelpers.h"
#include "core/mountpoint.h"
#include "core/partitioncoremodule.h"
#include "core/partitioninfo.h"
#include "gui/partitiondialoghelpers.h"
#include "gui/partitionsizecontroller.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/logger.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/fs/filesystemfactory.h>

#include <QPushButton>

#include <algorithm>
#include <iterator>

namespace
{
// Tested in this order.
const FileSystem::Type s_unmountableFS[] = {
    FileSystem::Extended, FileSystem::LinuxSwap, FileSystem::Unformatted, FileSystem::Unknown, FileSystem::Lvm2_PV
};

// True for types that get no mount point. LinuxSwap, for example, makes updateMountPointPicker()
// disable and empty the mount point box.
bool
isUnmountable( FileSystem::Type type )
{
    return std::find( std::begin( s_unmountableFS ), std::end( s_unmountableFS ), type ) != std::end( s_unmountableFS );
}

// The layout that holds @p widget, searched through @p layout and its children.
QLayout*
layoutHolding( QLayout* layout, QWidget* widget )
{
    // Ends the recursion: itemAt( i )->layout() is null for items that hold a widget or a spacer,
    // and these are passed in unchecked.
    if ( !layout )
    {
        return nullptr;
    }
    // indexOf() sees only the direct items of this layout and gives -1 for a widget in a nested
    // one, hence the search through the children below. Layouts that belong to child widgets are
    // not entered.
    if ( layout->indexOf( widget ) >= 0 )
    {
        return layout;
    }
    for ( int i = 0; i < layout->count(); ++i )
    {
        if ( QLayout* found = layoutHolding( layout->itemAt( i )->layout(), widget ) )
        {
            return found;
        }
    }
    return nullptr;
}
}  // namespace

// Sets the form up from the partition's present state and wires the controls together. The format
// button and the file system box both lead to updateMountPointPicker(), and the mount point box
// leads to checkMountPointSelection(), which decides whether OK is enabled. Nothing is queued
// here; applyChanges() reads the controls later.
EditExistingPartitionDialog::EditExistingPartitionDialog( Device* device,
                                                          Partition* partition,
                                                          const QStringList& usedMountPoints,
                                                          QWidget* parentWidget )
    : QDialog( parentWidget )
    , m_ui( new Ui::EditExistingPartitionDialog )
    , m_device( device )
    , m_partition( partition )
    , m_partitionSizeController( new PartitionSizeController( this ) )
    , m_usedMountPoints( usedMountPoints )
{
    m_ui->setupUi( this );
    standardMountPoints( *m_ui->mountPointComboBox, PartitionInfo::mountPoint( partition ) );

    m_partitionSizeController->init( m_device, m_partition, ColorUtils::colorForPartition( m_partition ) );
    m_partitionSizeController->setSpinBox( m_ui->sizeSpinBox );

    connect( m_ui->mountPointComboBox,
             &QComboBox::currentTextChanged,
             this,
             &EditExistingPartitionDialog::checkMountPointSelection );

    // Runs once by hand, as toggled() reports only later changes. The controller has its device
    // and partition from init() by now.
    replacePartResizerWidget();

    connect( m_ui->formatRadioButton,
             &QAbstractButton::toggled,
             this,
             [ this ]( bool doFormat )
             {
                 // The controller is told about the format choice only through
                 // setPartResizerWidget(), so each toggle needs a new resizer widget.
                 replacePartResizerWidget();
                 m_ui->fileSystemLabel->setEnabled( doFormat );
                 m_ui->fileSystemComboBox->setEnabled( doFormat );
                 if ( !doFormat )
                 {
                     // When the content is kept, the box goes back to the present file system, so
                     // it does not go on showing a type that will not be applied.
                     m_ui->fileSystemComboBox->setCurrentText( m_partition->fileSystem().name( QStringList() ) );
                 }
                 updateMountPointPicker();
             } );
    // Connected before the box is filled: adding entries to an empty combo box selects the first
    // one, and that signal gives the mount point controls their initial state.
    connect( m_ui->fileSystemComboBox,
             &QComboBox::currentTextChanged,
             this,
             [ this ]( const QString& ) { updateMountPointPicker(); } );

    QStringList fsNames;
    const auto& fileSystems = FileSystemFactory::map();
    for ( auto it = fileSystems.cbegin(); it != fileSystems.cend(); ++it )
    {
        const FileSystem* fs = it.value();
        // Offers only what kpmcore can create. Extended is left out because it is a container for
        // logical partitions; applyChanges() picks it by the partition's role instead.
        if ( fs->supportCreate() != FileSystem::cmdSupportNone && fs->type() != FileSystem::Extended )
        {
            // Names are requested with an empty language list, and typeForName() is later given
            // the same list. Both must match, or a chosen name might not be found again.
            fsNames << fs->name( QStringList() );
        }
    }
    m_ui->fileSystemComboBox->addItems( fsNames );

    const QString currentFsName = m_partition->fileSystem().name( QStringList() );
    // The present type may be missing from the list, for example when it cannot be created here.
    // The configured default is then preselected, or the first entry stays if there is no job
    // queue to ask.
    if ( fsNames.contains( currentFsName ) )
    {
        m_ui->fileSystemComboBox->setCurrentText( currentFsName );
    }
    else if ( auto* queue = Selvane::JobQueue::instance() )
    {
        m_ui->fileSystemComboBox->setCurrentText(
            queue->globalStorage()->value( QStringLiteral( "defaultFileSystemType" ) ).toString() );
    }

    // Set by hand because the toggled() handler has not run for the initial state.
    m_ui->fileSystemLabel->setEnabled( m_ui->formatRadioButton->isChecked() );
    m_ui->fileSystemComboBox->setEnabled( m_ui->formatRadioButton->isChecked() );

    // Only what kpmcore allows for this partition.
    setFlagList( *m_ui->m_listFlags, m_partition->availableFlags(), PartitionInfo::flags( m_partition ) );
}

EditExistingPartitionDialog::~EditExistingPartitionDialog() = default;

PartitionTable::Flags
EditExistingPartitionDialog::newFlags() const
{
    return flagsFromList( *m_ui->m_listFlags );
}

void
EditExistingPartitionDialog::replacePartition( PartitionCoreModule* core,
                                               FileSystem::Type fsType,
                                               qint64 first,
                                               qint64 last )
{
    // No active flags yet: kpmcore's flag job writes only what differs from
    // them, and the flags follow in a job of their own.
    Partition* newPartition = KPMHelpers::createNewPartition(
        m_partition->parent(), *m_device, m_partition->roles(), fsType, first, last, PartitionTable::Flag::None );
    // Nothing has been queued so far, so returning here leaves the old partition in place.
    if ( !newPartition )
    {
        cError() << "Could not make a partition of type" << fsType << "to replace" << m_partition->partitionPath();
        return;
    }
    // applyChanges() has already stored the chosen mount point on the old partition, so this
    // copies the new choice. It must happen before deletePartition(), after which m_partition is
    // not used again.
    PartitionInfo::setMountPoint( newPartition, PartitionInfo::mountPoint( m_partition ) );
    PartitionInfo::setFormat( newPartition, true );

    if ( !core->deletePartition( m_device, m_partition ) )
    {
        // The old partition stays, and the replacement has not been handed to the core yet, so it
        // is still owned here.
        delete newPartition;
        return;
    }
    core->createPartition( m_device, newPartition );
    core->setPartitionFlags( m_device, newPartition, newFlags() );
}

void
EditExistingPartitionDialog::applyChanges( PartitionCoreModule* core )
{
    // Stored before any branch below, because replacePartition() copies it from m_partition.
    PartitionInfo::setMountPoint( m_partition, selectedMountPoint( m_ui->mountPointComboBox ) );

    const qint64 newFirstSector = m_partitionSizeController->firstSector();
    const qint64 newLastSector = m_partitionSizeController->lastSector();
    // The sectors decide, not isDirty(), which is only logged. A change from 2048-411647 to
    // 2048-821247 counts as a resize, while a size that was changed and then set back does not.
    const bool partResizedMoved = newFirstSector != m_partition->firstSector()
        || newLastSector != m_partition->lastSector();

    cDebug() << "old boundaries:" << m_partition->firstSector() << m_partition->lastSector() << m_partition->length();
    cDebug() << "new boundaries:" << newFirstSector << newLastSector;
    cDebug() << "dirty status:" << m_partitionSizeController->isDirty();

    const bool format = m_ui->formatRadioButton->isChecked();
    FileSystem::Type fsType = FileSystem::Unknown;
    if ( format )
    {
        // The box never lists Extended, so for an extended partition its text must not be used.
        fsType = m_partition->roles().has( PartitionRole::Extended )
            ? FileSystem::Extended
            : FileSystem::typeForName( m_ui->fileSystemComboBox->currentText(), QStringList() );
    }

    // Used only where m_partition survives. The branches with replacePartition() leave it out,
    // since that method sets the flags on the new partition.
    const auto updateFlags = [ this, core ]()
    {
        // Against what is planned, not what is on disk: an earlier edit may have queued a change.
        if ( PartitionInfo::flags( m_partition ) != newFlags() )
        {
            core->setPartitionFlags( m_device, m_partition, newFlags() );
        }
    };

    if ( partResizedMoved )
    {
        if ( format )
        {
            replacePartition( core, fsType, newFirstSector, newLastSector );
        }
        else
        {
            core->resizePartition( m_device, m_partition, newFirstSector, newLastSector );
            updateFlags();
        }
    }
    else if ( format )
    {
        // With the same type in the same place, such as ext4 to ext4, formatting the existing
        // partition is enough. Another type takes a delete and a create over the same sectors.
        if ( fsType == m_partition->fileSystem().type() )
        {
            core->formatPartition( m_device, m_partition );
            updateFlags();
        }
        else
        {
            replacePartition( core, fsType, m_partition->firstSector(), m_partition->lastSector() );
        }
    }
    else
    {
        // Boundaries and content stay. The mount point was written straight to the partition
        // without a core call, so the core is told here.
        core->refreshPartition( m_device, m_partition );
        updateFlags();
    }
}

void
EditExistingPartitionDialog::replacePartResizerWidget()
{
    auto* widget = new PartResizerWidget( this );
    if ( QLayout* holder = layoutHolding( layout(), m_ui->partResizerWidget ) )
    {
        // replaceWidget() returns the layout item of the old widget, which the caller has to
        // delete. The old widget itself is not deleted by that, hence the separate delete below.
        delete holder->replaceWidget( m_ui->partResizerWidget, widget, Qt::FindDirectChildrenOnly );
    }
    delete m_ui->partResizerWidget;
    // Must follow the swap, because the next call looks up and deletes whatever this pointer
    // names.
    m_ui->partResizerWidget = widget;
    m_partitionSizeController->setPartResizerWidget( widget, m_ui->formatRadioButton->isChecked() );
}

void
EditExistingPartitionDialog::updateMountPointPicker()
{
    // The type the partition will have afterwards: the chosen one when formatting, otherwise the
    // present one.
    const FileSystem::Type type = m_ui->formatRadioButton->isChecked()
        ? FileSystem::typeForName( m_ui->fileSystemComboBox->currentText(), QStringList() )
        : m_partition->fileSystem().type();
    const bool canMount = !isUnmountable( type );
    m_ui->mountPointLabel->setEnabled( canMount );
    m_ui->mountPointComboBox->setEnabled( canMount );
    if ( !canMount )
    {
        // Disabling the box is not enough, as applyChanges() reads its selection without asking
        // whether it is enabled.
        setSelectedMountPoint( m_ui->mountPointComboBox, QString() );
    }
}

void
EditExistingPartitionDialog::checkMountPointSelection()
{
    const QString mountPoint = selectedMountPoint( m_ui->mountPointComboBox );
    QString problem;
    // A mount point is optional, so an empty selection passes this test. A malformed path such as
    // "home" is reported here and is not compared with the mount points in use.
    if ( !mountPoint.isEmpty() && !MountPoint::isValid( mountPoint ) )
    {
        problem = tr( "A mount point is an absolute path such as /home, without \".\" or \"..\" parts and "
                      "without doubled or trailing slashes." );
    }
    else if ( MountPoint::isTaken( mountPoint, m_usedMountPoints ) )
    {
        problem = tr( "Mountpoint already in use. Please select another one." );
    }
    m_ui->labelMountPoint->setText( problem );
    m_ui->buttonBox->button( QDialogButtonBox::Ok )->setEnabled( problem.isEmpty() );
}
