/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionpage.h"

#include "ui_partitionpage.h"

#include "createpartitiondialog.h"
#include "createvolumegroupdialog.h"
#include "editexistingpartitiondialog.h"
#include "partitionbarsview.h"
#include "partitionlabelsview.h"
#include "resizevolumegroupdialog.h"
#include "restoreselectedbootloader.h"

#include "core/bootloadermodel.h"
#include "core/devicemodel.h"
#include "core/kpmhelpers.h"
#include "core/partitioncoremodule.h"
#include "core/partitioninfo.h"
#include "core/partitionmodel.h"
#include "core/partutils.h"

#include "branding.h"
#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/logger.h"
#include "utils/retranslator.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/lvmdevice.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/fs/filesystem.h>
#include <kpmcore/fs/lvm2_pv.h>

#include <QButtonGroup>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QRadioButton>
#include <QVBoxLayout>

namespace
{
/// The mount points that partitions other than @p except already claim.
QStringList
usedMountPoints( const PartitionCoreModule* core, const Partition* except )
{
    // The predicate accepts every partition, so the list spans all devices and not just the
    // selected one. A mount point claimed twice appears twice; partitions without one add nothing.
    QStringList used;
    for ( Partition* p : KPMHelpers::findPartitions( core->devices(), []( Partition* ) { return true; } ) )
    {
        const QString mp = PartitionInfo::mountPoint( p );
        if ( p != except && !mp.isEmpty() )
        {
            used << mp;
        }
    }
    return used;
}

/// Physical volumes that no volume group uses yet (as the scan found them, or as queued since).
QVector< const Partition* >
freePhysicalVolumes( const PartitionCoreModule* core )
{
    // Two sources say that a volume is in use. This set holds the partitions of the LVM devices
    // the core knows about, compared by pointer.
    QSet< const Partition* > taken;
    for ( Device* d : core->devices() )
    {
        if ( auto* lvm = dynamic_cast< LvmDevice* >( d ) )
        {
            for ( const Partition* p : lvm->physicalVolumes() )
            {
                taken.insert( p );
            }
        }
    }
    // The second source is kpmcore's own list of physical volumes. It is compared by path, so a
    // match does not depend on both lists holding the same Partition object. Entries without a
    // group name are still free, and entries without a partition have no path to compare.
    QSet< QString > inGroups;
    for ( const LvmPV& pv : LVM::pvList::list() )
    {
        if ( !pv.vgName().isEmpty() && pv.partition() )
        {
            inGroups.insert( pv.partition()->partitionPath() );
        }
    }
    QVector< const Partition* > pvs;
    for ( Partition* p : KPMHelpers::findPartitions( core->devices(), []( Partition* ) { return true; } ) )
    {
        // A volume is offered only if neither source claims it. With volumes A, B and C, where A
        // belongs to an LvmDevice and the path of B is listed with a group name, only C is
        // returned.
        if ( p->fileSystem().type() == FileSystem::Type::Lvm2_PV && !taken.contains( p )
             && !inGroups.contains( p->partitionPath() ) )
        {
            pvs << p;
        }
    }
    return pvs;
}
}  // namespace

// The order matters here: the views and combo box models are set up first, then the signals are
// connected, and the two update calls at the end bring the page in line with the core. Filling the
// combo boxes therefore does not run the page's slots while it is half built.
PartitionPage::PartitionPage( PartitionCoreModule* core, QWidget* parent )
    : QWidget( parent )
    , m_ui( std::make_unique< Ui_PartitionPage >() )
    , m_core( core )
    , m_isEfi( PartUtils::isEfiSystem() )
{
    m_ui->setupUi( this );

    m_bars = new PartitionBarsView( this );
    m_labels = new PartitionLabelsView( this );
    m_ui->barsLayout->addWidget( m_bars );
    m_ui->barsLayout->addWidget( m_labels );
    // Without a job queue there is no global storage, and the bars fall back to the flat layout.
    auto* gs = Selvane::JobQueue::instance() ? Selvane::JobQueue::instance()->globalStorage() : nullptr;
    const bool nested = gs && gs->value( QStringLiteral( "drawNestedPartitions" ) ).toBool();
    m_bars->setNestedPartitionsMode( nested ? PartitionBarsView::DrawNestedPartitions
                                            : PartitionBarsView::NoNestedPartitions );
    // Both views follow the same setting: the extended partition gets a label only when the bars
    // draw it as a container around its logical partitions.
    m_labels->setExtendedPartitionHidden( !nested );

    m_ui->deviceComboBox->setModel( core->deviceModel() );
    m_ui->bootLoaderComboBox->setModel( core->bootLoaderModel() );
    // Where the boot loader goes matters on BIOS machines only; EFI starts from the EFI system partition.
    m_ui->bootLoaderLabel->setVisible( !m_isEfi );
    m_ui->bootLoaderComboBox->setVisible( !m_isEfi );

    connect( m_ui->deviceComboBox,
             qOverload< int >( &QComboBox::currentIndexChanged ),
             this,
             &PartitionPage::updateFromCurrentDevice );
    // activated() is emitted for a choice by the user, not for setCurrentIndex(). Restoring the
    // row in updateBootLoaderIndex() therefore does not come back through this lambda.
    connect( m_ui->bootLoaderComboBox,
             qOverload< int >( &QComboBox::activated ),
             this,
             [ this ]( int row )
             {
                 const QString path = m_ui->bootLoaderComboBox->model()
                                          ->index( row, 0 )
                                          .data( BootLoaderModel::BootLoaderPathRole )
                                          .toString();
                 m_core->setBootLoaderInstallPath( path );
             } );
    // The model is rebuilt whenever partitions change: keep the user's pick.
    connect( core->bootLoaderModel(), &QAbstractItemModel::modelReset, this, &PartitionPage::updateBootLoaderIndex );
    connect( core, &PartitionCoreModule::reverted, this, &PartitionPage::updateFromCurrentDevice );
    // The device that was reverted is ignored: the page refreshes whichever device is selected
    // now.
    connect( core, &PartitionCoreModule::deviceReverted, this, [ this ]( Device* ) { updateFromCurrentDevice(); } );

    connect( m_ui->newPartitionTableButton, &QPushButton::clicked, this, &PartitionPage::onNewPartitionTableClicked );
    connect( m_ui->createButton, &QPushButton::clicked, this, &PartitionPage::onCreateClicked );
    connect( m_ui->editButton, &QPushButton::clicked, this, &PartitionPage::onEditClicked );
    connect( m_ui->deleteButton, &QPushButton::clicked, this, &PartitionPage::onDeleteClicked );
    connect( m_ui->revertButton, &QPushButton::clicked, this, &PartitionPage::onRevertClicked );
    connect( m_ui->newVolumeGroupButton, &QPushButton::clicked, this, &PartitionPage::onNewVolumeGroupClicked );
    connect( m_ui->resizeVolumeGroupButton, &QPushButton::clicked, this, &PartitionPage::onResizeVolumeGroupClicked );
    connect( m_ui->removeVolumeGroupButton, &QPushButton::clicked, this, &PartitionPage::onRemoveVolumeGroupClicked );
    // A double click reaches onEditClicked() whatever the state of the edit button, so that slot
    // has to check the selection itself.
    connect( m_ui->partitionTreeView, &QTreeView::doubleClicked, this, &PartitionPage::onEditClicked );

    SelvaneUtils::Retranslator::attachRetranslator( this, [ this ] { retranslate(); } );
    updateFromCurrentDevice();
    updateBootLoaderIndex();
}

// Defined here because unique_ptr needs the complete Ui_PartitionPage to delete it, and the header
// only declares that class.
PartitionPage::~PartitionPage() = default;

// The letters after & are the keyboard shortcuts, and they have to stay distinct within a
// language. In the source texts they are v, R, T, a, E, D and l; the volume group buttons have
// none.
void
PartitionPage::retranslate()
{
    m_ui->deviceLabel->setText( tr( "Storage de&vice:" ) );
    m_ui->revertButton->setText( tr( "&Revert All Changes" ) );
    m_ui->newPartitionTableButton->setText( tr( "New Partition &Table" ) );
    m_ui->createButton->setText( tr( "Cre&ate" ) );
    m_ui->editButton->setText( tr( "&Edit" ) );
    m_ui->deleteButton->setText( tr( "&Delete" ) );
    m_ui->newVolumeGroupButton->setText( tr( "New Volume Group" ) );
    m_ui->resizeVolumeGroupButton->setText( tr( "Resize Volume Group" ) );
    m_ui->removeVolumeGroupButton->setText( tr( "Remove Volume Group" ) );
    m_ui->bootLoaderLabel->setText( tr( "Install boot &loader on:" ) );
}

// Looks the device up from the combo box row on each call, so no device pointer is kept between
// calls. Callers have to expect null.
Device*
PartitionPage::selectedDevice() const
{
    return m_core->deviceModel()->deviceForIndex(
        m_core->deviceModel()->index( m_ui->deviceComboBox->currentIndex() ) );
}

int
PartitionPage::selectedDeviceIndex() const
{
    return m_ui->deviceComboBox->currentIndex();
}

// An index out of range, such as the -1 of an empty combo box, leaves the selection as it is.
void
PartitionPage::selectDeviceByIndex( int index )
{
    if ( index < 0 || index >= m_ui->deviceComboBox->count() )
    {
        return;
    }
    m_ui->deviceComboBox->setCurrentIndex( index );
    // setCurrentIndex() emits nothing when the row is already current, for example after a revert,
    // so the refresh is also called directly. When the row does change, the refresh runs twice,
    // with the same result.
    updateFromCurrentDevice();
}

// Gives null while the tree has no PartitionModel. The result can also be an entry for free space,
// which the callers tell apart with isPartitionFreeSpace().
Partition*
PartitionPage::selectedPartition() const
{
    auto* model = qobject_cast< PartitionModel* >( m_ui->partitionTreeView->model() );
    return model ? model->partitionForIndex( m_ui->partitionTreeView->currentIndex() ) : nullptr;
}

bool
PartitionPage::selectPartitionByPath( const QString& path )
{
    auto* model = qobject_cast< PartitionModel* >( m_ui->partitionTreeView->model() );
    if ( !model )
    {
        return false;
    }
    // The recursive flag makes the search go down into extended partitions; without it, logical
    // partitions would not be found. The search stops at the first hit.
    const QModelIndexList found = model->match(
        model->index( 0, 0 ), PartitionModel::PartitionPathRole, path, 1, Qt::MatchExactly | Qt::MatchRecursive );
    if ( found.isEmpty() )
    {
        return false;
    }
    // Changing the current index emits currentChanged(), which runs updateButtons(). The bars and
    // labels follow because they share the tree's selection model.
    m_ui->partitionTreeView->setCurrentIndex( found.first() );
    return true;
}

bool
PartitionPage::selectFreeSpace()
{
    auto* model = qobject_cast< PartitionModel* >( m_ui->partitionTreeView->model() );
    if ( !model )
    {
        return false;
    }
    // Same search as in selectPartitionByPath(), but by role value. Free space inside an extended
    // partition counts too, and the first hit in tree order wins.
    const QModelIndexList found = model->match(
        model->index( 0, 0 ), PartitionModel::IsFreeSpaceRole, true, 1, Qt::MatchExactly | Qt::MatchRecursive );
    if ( found.isEmpty() )
    {
        return false;
    }
    m_ui->partitionTreeView->setCurrentIndex( found.first() );
    return true;
}

// Points the tree, bars and labels at the model of the selected device, or at no model if there is
// none, and then recomputes the buttons. It may be called repeatedly for the same device.
void
PartitionPage::updateFromCurrentDevice()
{
    Device* device = selectedDevice();
    PartitionModel* model = device ? m_core->partitionModelForDevice( device ) : nullptr;
    if ( QAbstractItemModel* old = m_ui->partitionTreeView->model() )
    {
        // The reset lambda below is connected with this page as its context, so this call removes
        // it. Otherwise each refresh of the same model would add one more copy.
        disconnect( old, nullptr, this, nullptr );
    }
    // All three views need the new model before the selection model is shared, because an item
    // view refuses a selection model that works on a different model.
    m_bars->setModel( model );
    m_labels->setModel( model );
    m_ui->partitionTreeView->setModel( model );
    if ( model )
    {
        m_ui->partitionTreeView->expandAll();
        // Tree, bars and labels share one selection.
        m_bars->setSelectionModel( m_ui->partitionTreeView->selectionModel() );
        m_labels->setSelectionModel( m_ui->partitionTreeView->selectionModel() );
        QHeaderView* header = m_ui->partitionTreeView->header();
        // The call for all sections comes first, as it would overwrite the stretch mode set for
        // the first column.
        header->setSectionResizeMode( QHeaderView::ResizeToContents );
        header->setSectionResizeMode( 0, QHeaderView::Stretch );
        connect( m_ui->partitionTreeView->selectionModel(),
                 &QItemSelectionModel::currentChanged,
                 this,
                 &PartitionPage::updateButtons );
        connect( model,
                 &QAbstractItemModel::modelReset,
                 this,
                 [ this ]
                 {
                     // A reset collapses the tree and clears the current index, so the rows are
                     // expanded again and the buttons recomputed for an empty selection.
                     m_ui->partitionTreeView->expandAll();
                     updateButtons();
                 } );
    }
    updateButtons();
}

void
PartitionPage::updateButtons()
{
    Device* device = selectedDevice();
    Partition* partition = selectedPartition();
    const bool isLvm = device && device->type() == Device::Type::LVM_Device;
    const bool isFree = partition && KPMHelpers::isPartitionFreeSpace( partition );
    const bool isExtended = partition && partition->roles().has( PartitionRole::Extended );
    // An extended partition whose only child is free space counts as empty. With one logical
    // partition next to the free space it has two children, and the delete button stays disabled.
    const bool hasChildren = isExtended && !partition->children().isEmpty()
        && !( partition->children().count() == 1 && KPMHelpers::isPartitionFreeSpace( partition->children().first() ) );

    m_ui->createButton->setEnabled( isFree );
    // An extended partition can be deleted but not edited, so only the edit button tests for it.
    m_ui->editButton->setEnabled( partition && !isFree && !isExtended );
    m_ui->deleteButton->setEnabled( partition && !isFree && !hasChildren );
    m_ui->newPartitionTableButton->setEnabled( device && !isLvm );
    // This depends on the volumes of all devices and not on the selection, and is searched anew on
    // each update.
    m_ui->newVolumeGroupButton->setEnabled( !freePhysicalVolumes( m_core ).isEmpty() );
    m_ui->resizeVolumeGroupButton->setEnabled( isLvm );
    m_ui->removeVolumeGroupButton->setEnabled( isLvm );
}

void
PartitionPage::updateBootLoaderIndex()
{
    // An empty path is the user's "no boot loader" while that row is there:
    // restoring it as row 0 would write the first disk back to the core.
    const QString path = m_core->bootLoaderInstallPath();
    // The result stays -1 when a path is set, or when the path is empty but the model has no
    // matching row. Both cases go on to the normal restore below.
    const int none = path.isEmpty() ? Selvane::findBootloader( m_ui->bootLoaderComboBox->model(), path ) : -1;
    if ( none >= 0 )
    {
        m_ui->bootLoaderComboBox->setCurrentIndex( none );
        return;
    }
    Selvane::restoreSelectedBootLoader( *m_ui->bootLoaderComboBox, path );
    const int row = m_ui->bootLoaderComboBox->currentIndex();
    // The restored row may differ from the stored path, for instance if that disk is gone, so the
    // path of the row now shown is written back to keep page and core in agreement. On EFI the
    // combo box is hidden, and its row must not decide anything.
    if ( row >= 0 && !m_isEfi )
    {
        m_core->setBootLoaderInstallPath(
            m_ui->bootLoaderComboBox->model()->index( row, 0 ).data( BootLoaderModel::BootLoaderPathRole ).toString() );
    }
}

void
PartitionPage::onRevertClicked()
{
    // Only the row number is carried across the revert, since the disks are scanned again and a
    // Device pointer from before may no longer be valid. If the row no longer exists,
    // selectDeviceByIndex() does nothing.
    const int index = selectedDeviceIndex();
    m_core->revert();
    selectDeviceByIndex( index );
    updateBootLoaderIndex();
}

void
PartitionPage::createPartitionTable( PartitionTable::TableType type, bool ask )
{
    Device* device = selectedDevice();
    if ( !device )
    {
        return;
    }
    // Cancel is the default button, so pressing Enter by reflex does not queue the new table. With
    // ask false the box is skipped entirely.
    if ( ask
         && QMessageBox::warning( this,
                                  tr( "New Partition Table" ),
                                  tr( "A new partition table on %1 deletes everything on that storage device." )
                                      .arg( device->deviceNode() ),
                                  QMessageBox::Ok | QMessageBox::Cancel,
                                  QMessageBox::Cancel )
             != QMessageBox::Ok )
    {
        return;
    }
    m_core->createPartitionTable( device, type );
    updateFromCurrentDevice();
}

void
PartitionPage::onNewPartitionTableClicked()
{
    Device* device = selectedDevice();
    if ( !device )
    {
        return;
    }
    // The dialog lives on the stack and is the parent of its widgets, so they are all destroyed
    // with it on return.
    QDialog dialog( this );
    dialog.setWindowTitle( tr( "New Partition Table" ) );
    auto* layout = new QVBoxLayout( &dialog );
    auto* label = new QLabel( tr( "What kind of partition table do you want to create on %1?<br/>"
                                  "<font color=\"red\">Warning: </font>everything on the storage device will be "
                                  "deleted." )
                                  .arg( device->deviceNode() ),
                              &dialog );
    label->setWordWrap( true );
    auto* gpt = new QRadioButton( tr( "GUID Partition Table (GPT)" ), &dialog );
    auto* msdos = new QRadioButton( tr( "Master Boot Record (MBR)" ), &dialog );
    // GPT is what EFI machines start from; old BIOS machines may only know MBR.
    ( m_isEfi ? gpt : msdos )->setChecked( true );
    auto* buttons = new QDialogButtonBox( QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog );
    connect( buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept );
    connect( buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject );
    layout->addWidget( label );
    layout->addWidget( gpt );
    layout->addWidget( msdos );
    layout->addWidget( buttons );
    if ( dialog.exec() == QDialog::Accepted )
    {
        // Radio buttons with the same parent exclude each other and one was checked at the start,
        // so "not GPT" means MBR. The dialog has already shown the warning, hence false for asking
        // again.
        createPartitionTable( gpt->isChecked() ? PartitionTable::gpt : PartitionTable::msdos, false );
    }
}

void
PartitionPage::onCreateClicked()
{
    Device* device = selectedDevice();
    Partition* partition = selectedPartition();
    if ( !device || !partition || !KPMHelpers::isPartitionFreeSpace( partition ) )
    {
        return;
    }
    // The parent of the free space becomes the parent of the new partition: the partition table,
    // or the extended partition when the free space lies inside one. No partition is being
    // replaced, so no mount point is left out of the used ones.
    QPointer< CreatePartitionDialog > dialog = new CreatePartitionDialog(
        device, partition->parent(), nullptr, usedMountPoints( m_core, nullptr ), this );
    dialog->initFromFreeSpace( partition );
    if ( dialog->exec() == QDialog::Accepted )
    {
        // The dialog may give no partition even after being accepted; then nothing is queued.
        if ( Partition* created = dialog->createPartition() )
        {
            m_core->createPartition( device, created, dialog->newFlags() );
        }
    }
    // exec() runs an event loop in which the page, and the dialog as its child, could be
    // destroyed. QDialog then returns Rejected and the QPointer is null, which makes this delete
    // harmless.
    delete dialog;
}

// Besides answering, this shows a message box, so callers should test it last and stop when it
// gives true.
bool
PartitionPage::refuseIfInQueuedVolumeGroup( Partition* partition )
{
    const QString group = m_core->queuedVolumeGroupUsing( partition );
    if ( group.isEmpty() )
    {
        return false;
    }
    QMessageBox::warning(
        this,
        tr( "Partition in use" ),
        tr( "%1 is a physical volume of the volume group %2, which is still to be created or "
            "resized. It cannot be changed or deleted while that is queued.<br/><br/>To change it, "
            "revert all changes and start again." )
            .arg( partition->partitionPath().isEmpty() ? tr( "The partition" ) : partition->partitionPath(), group ),
        QMessageBox::Ok,
        QMessageBox::NoButton );
    return true;
}

void
PartitionPage::onEditClicked()
{
    Device* device = selectedDevice();
    Partition* partition = selectedPartition();
    // The order of the tests matters: refuseIfInQueuedVolumeGroup() opens a message box, and
    // short-circuiting keeps it from appearing for free space or an extended partition, which
    // cannot be edited anyway.
    if ( !device || !partition || KPMHelpers::isPartitionFreeSpace( partition )
         || partition->roles().has( PartitionRole::Extended ) || refuseIfInQueuedVolumeGroup( partition ) )
    {
        return;
    }
    if ( KPMHelpers::isPartitionNew( partition ) )
    {
        // A planned partition is defined again from scratch and replaces the old plan.
        QPointer< CreatePartitionDialog > dialog = new CreatePartitionDialog(
            device, partition->parent(), partition, usedMountPoints( m_core, partition ), this );
        dialog->initFromPartitionToCreate( partition );
        if ( dialog->exec() == QDialog::Accepted )
        {
            if ( Partition* replacement = dialog->createPartition() )
            {
                const PartitionTable::Flags flags = dialog->newFlags();
                // The old plan goes first, because it still occupies the space the replacement is
                // meant for. The flags are read from the dialog beforehand, and the old partition
                // is not used after this call.
                if ( m_core->deletePartition( device, partition ) )
                {
                    m_core->createPartition( device, replacement, flags );
                }
                else
                {
                    // The core never received the replacement, so it still belongs to this method
                    // and has to be freed here.
                    delete replacement;
                }
            }
        }
        delete dialog;
        return;
    }
    // A partition that already exists on disk is not rebuilt: the dialog itself queues the
    // differences through the core. Its own mount point is left out of the used ones, so keeping
    // it is no conflict.
    QPointer< EditExistingPartitionDialog > dialog = new EditExistingPartitionDialog(
        device, partition, usedMountPoints( m_core, partition ), this );
    if ( dialog->exec() == QDialog::Accepted )
    {
        dialog->applyChanges( m_core );
    }
    delete dialog;
}

void
PartitionPage::onDeleteClicked()
{
    Device* device = selectedDevice();
    Partition* partition = selectedPartition();
    // Unlike editing, deleting is open to extended partitions. The volume group test comes last
    // again because it shows a message.
    if ( !device || !partition || KPMHelpers::isPartitionFreeSpace( partition )
         || refuseIfInQueuedVolumeGroup( partition ) )
    {
        return;
    }
    m_core->deletePartition( device, partition );
}

void
PartitionPage::onNewVolumeGroupClicked()
{
    // The dialog writes the user's choices into these variables, so they must outlive it. They are
    // read only after it was accepted.
    QString name;
    QVector< const Partition* > selected;
    qint64 peSize = 4;
    QPointer< CreateVolumeGroupDialog > dialog = new CreateVolumeGroupDialog(
        name, selected, freePhysicalVolumes( m_core ), peSize, this );
    if ( dialog->exec() == QDialog::Accepted && !selected.isEmpty() )
    {
        m_core->createVolumeGroup( name, selected, static_cast< qint32 >( peSize ) );
        // Refreshing also runs updateButtons(), which looks again for free physical volumes and so
        // decides whether another group can be made.
        updateFromCurrentDevice();
    }
    delete dialog;
}

void
PartitionPage::onResizeVolumeGroupClicked()
{
    // dynamic_cast gives null both for no device and for a device that is not a volume group, so
    // one test covers both.
    auto* lvm = dynamic_cast< LvmDevice* >( selectedDevice() );
    if ( !lvm )
    {
        return;
    }
    QVector< const Partition* > selected;
    QPointer< ResizeVolumeGroupDialog > dialog = new ResizeVolumeGroupDialog(
        lvm, freePhysicalVolumes( m_core ), selected, this );
    // Accepting with nothing selected queues nothing, as a volume group needs at least one
    // physical volume.
    if ( dialog->exec() == QDialog::Accepted && !selected.isEmpty() )
    {
        m_core->resizeVolumeGroup( lvm, selected );
    }
    delete dialog;
}

void
PartitionPage::onRemoveVolumeGroupClicked()
{
    auto* lvm = dynamic_cast< LvmDevice* >( selectedDevice() );
    if ( !lvm )
    {
        return;
    }
    // The removal is queued without a question; reverting all changes takes it back.
    m_core->removeVolumeGroup( lvm );
}
