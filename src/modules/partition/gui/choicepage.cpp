/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "choicepage.h"

#include "ui_choicepage.h"

#include "bootinfowidget.h"
#include "deviceinfowidget.h"
#include "encryptwidget.h"
#include "partitionbarsview.h"
#include "partitionlabelsview.h"
#include "partitionsplitterwidget.h"
#include "replacewidget.h"

#include "core/devicemodel.h"
#include "core/kpmhelpers.h"
#include "core/partitioncoremodule.h"
#include "core/partitionmodel.h"
#include "core/partutils.h"

#include "branding.h"
#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "gui/guihelpers.h"
#include "gui/images.h"
#include "jobqueue.h"
#include "utils/logger.h"
#include "utils/retranslator.h"
#include "widgets/prettyradiobutton.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/diskdevice.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitiontable.h>

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>

#include <utility>

using SelvaneUtils::brandingString;

using PartitionActions::Choices::SwapChoice;

namespace
{
// Runs the page where the user picks a disk and a way to install on it. Picking either leads to
// applyActionChoice(), which takes back what was queued before and sets the widgets up for the
// choice. Erase is queued in the core at once; alongside and replace only collect input, and
// onLeave() queues them. m_appliedDevice remembers the disk to take back, and m_reverting keeps
// the signals of a revert from starting another one. The "Current" views show copies of the disks
// made in init(), so queued changes do not alter them.
Selvane::GlobalStorage*
globalStorage()
{
    auto* queue = Selvane::JobQueue::instance();
    return queue ? queue->globalStorage() : nullptr;
}

// The fallback is used when there is no job queue or the key is absent. A key that is present wins
// even if its value is of the wrong type, so callers that need a number check the conversion.
QVariant
gsValue( const QString& key, const QVariant& fallback = QVariant() )
{
    auto* gs = globalStorage();
    return gs && gs->contains( key ) ? gs->value( key ) : fallback;
}

// Converts the required GiB to bytes, for instance 2.5 to 2684354560. An absent, non-numeric, zero
// or negative value gives 0, which the callers then treat as no extra requirement.
qint64
requiredBytes()
{
    bool ok = false;
    const double gib = gsValue( Selvane::GSKeys::requiredStorageGiB() ).toDouble( &ok );
    return ok && gib > 0 ? static_cast< qint64 >( gib * 1024.0 * 1024.0 * 1024.0 ) : 0;
}

constexpr qint64 MiB = 1024 * 1024;

// The reuse and file choices have no text because the constructor never puts them into the combo
// box. They are spelled out instead of covered by a default, which lets the compiler point at an
// enumerator added later.
QString
swapChoiceText( SwapChoice choice )
{
    switch ( choice )
    {
    case PartitionActions::Choices::SwapNone:
        return ChoicePage::tr( "No swap" );
    case PartitionActions::Choices::SwapSmall:
        return ChoicePage::tr( "Swap (no hibernation)" );
    case PartitionActions::Choices::SwapSuspend:
        return ChoicePage::tr( "Swap (with hibernation)" );
    case PartitionActions::Choices::SwapReuse:
    case PartitionActions::Choices::SwapFile:
        break;
    }
    return QString();
}

// The id must be the InstallChoice value: the toggle handler casts it back to a choice, and
// setChoice() finds the button by it.
PrettyRadioButton*
makeButton( SelvaneUtils::ImageType image, QButtonGroup* group, int id, QWidget* parent )
{
    auto* button = new PrettyRadioButton( parent );
    const QSize size( SelvaneUtils::defaultFontHeight() * 3, SelvaneUtils::defaultFontHeight() * 3 );
    button->setIconSize( size );
    button->setIcon( QIcon( SelvaneUtils::defaultPixmap( image, SelvaneUtils::ImageMode::Plain, size ) ) );
    group->addButton( button->buttonWidget(), id );
    return button;
}
}  // namespace

/// A copy of one disk as it is on the device, with a model over it.
struct ChoicePage::Snapshot
{
    // The device is declared before the model that points to it. Members are destroyed in reverse
    // order, so the model goes first and never outlives its device.
    std::unique_ptr< Device > device;
    std::unique_ptr< PartitionModel > model;
};

// Builds whatever can exist without a core. The replace widget, the disk selector's model and the
// selection filters need one and are set up in init().
ChoicePage::ChoicePage( const QSet< SwapChoice >& swapChoices, QWidget* parent )
    : QWidget( parent )
    , m_ui( std::make_unique< Ui_ChoicePage >() )
    , m_swapChoices( swapChoices )
    , m_swapChoice( PartitionActions::Choices::SwapNone )
{
    m_ui->setupUi( this );

    m_deviceInfoWidget = new DeviceInfoWidget( this );
    m_bootInfoWidget = new BootInfoWidget( this );
    m_ui->infoLayout->addWidget( m_bootInfoWidget );
    m_ui->infoLayout->addWidget( m_deviceInfoWidget );

    m_group = new QButtonGroup( this );
    m_group->setExclusive( true );
    m_alongsideButton = makeButton( SelvaneUtils::ImageType::PartitionAlongside, m_group, Alongside, this );
    m_eraseButton = makeButton( SelvaneUtils::ImageType::PartitionEraseAuto, m_group, Erase, this );
    m_replaceButton = makeButton( SelvaneUtils::ImageType::PartitionReplaceOs, m_group, Replace, this );
    m_manualButton = makeButton( SelvaneUtils::ImageType::PartitionManual, m_group, Manual, this );
    for ( auto* b : { m_alongsideButton, m_eraseButton, m_replaceButton, m_manualButton } )
    {
        m_ui->choicesLayout->addWidget( b );
    }

    // The preferred swap choice comes first: hibernation when offered, then a small swap, then none.
    for ( SwapChoice c : { PartitionActions::Choices::SwapSuspend,
                           PartitionActions::Choices::SwapSmall,
                           PartitionActions::Choices::SwapNone } )
    {
        if ( m_swapChoices.contains( c ) )
        {
            // A combo box is made only when there is more than one choice to pick from. With a
            // single choice it stays null, and the choice is taken straight from the set further
            // down.
            if ( !m_swapCombo && m_swapChoices.count() > 1 )
            {
                m_swapCombo = new QComboBox( this );
            }
            if ( m_swapCombo )
            {
                m_swapCombo->addItem( swapChoiceText( c ), static_cast< int >( c ) );
            }
            // The first item added becomes the default. For the set { SwapNone, SwapSuspend } the
            // loop adds SwapSuspend first, the count is 1 and it is selected; SwapNone then
            // follows as the second item.
            if ( m_swapChoice == PartitionActions::Choices::SwapNone && m_swapCombo && m_swapCombo->count() == 1 )
            {
                m_swapChoice = c;
            }
        }
    }
    if ( !m_swapCombo && !m_swapChoices.isEmpty() )
    {
        m_swapChoice = *m_swapChoices.cbegin();
    }
    if ( m_swapCombo )
    {
        m_eraseButton->addOptionsComboBox( m_swapCombo );
        // Connected after the items are in, because adding the first item to an empty combo box
        // already changes its current index. A later change alters the erase layout, so an active
        // erase is laid out again.
        connect( m_swapCombo,
                 qOverload< int >( &QComboBox::currentIndexChanged ),
                 this,
                 [ this ]( int )
                 {
                     m_swapChoice = static_cast< SwapChoice >( m_swapCombo->currentData().toInt() );
                     if ( m_choice == Erase )
                     {
                         applyActionChoice( Erase );
                     }
                 } );
    }

    // Below the message: what an automatic choice cannot lay out as configured.
    m_noticeLabel = new QLabel( this );
    m_noticeLabel->setObjectName( QStringLiteral( "noticeLabel" ) );
    m_noticeLabel->setWordWrap( true );
    m_noticeLabel->setTextFormat( Qt::RichText );
    m_ui->mainLayout->insertWidget( m_ui->mainLayout->indexOf( m_ui->messageLabel ) + 1, m_noticeLabel );
    m_noticeLabel->hide();

    m_encryptWidget = new EncryptWidget( this );
    m_ui->choicesLayout->addWidget( m_encryptWidget );
    m_encryptWidget->hide();
    connect( m_encryptWidget,
             &EncryptWidget::stateChanged,
             this,
             [ this ]( EncryptWidget::State state )
             {
                 // The queued erase takes the passphrase when the page is left
                 // (not at each keystroke: every new queue reads the disk again).
                 Q_UNUSED( state )
                 updateNextEnabled();
             } );

    m_beforeBars = new PartitionBarsView( this );
    m_beforeLabels = new PartitionLabelsView( this );
    m_ui->beforeLayout->addWidget( m_beforeBars );
    m_ui->beforeLayout->addWidget( m_beforeLabels );
    m_afterBars = new PartitionBarsView( this );
    m_afterLabels = new PartitionLabelsView( this );
    m_splitter = new PartitionSplitterWidget( this );
    m_ui->afterLayout->addWidget( m_afterBars );
    m_ui->afterLayout->addWidget( m_splitter );
    m_ui->afterLayout->addWidget( m_afterLabels );
    m_afterLabels->setCustomNewRootLabel( brandingString( Selvane::Branding::NewRootLabel ) );
    for ( auto* view : std::initializer_list< QAbstractItemView* > { m_afterBars, m_afterLabels } )
    {
        view->setSelectionMode( QAbstractItemView::NoSelection );
    }
    m_afterBars->hide();
    m_afterLabels->hide();
    m_splitter->hide();
    m_ui->afterLabel->hide();

    connect( m_group,
             qOverload< int, bool >( &QButtonGroup::buttonToggled ),
             this,
             [ this ]( int id, bool checked )
             {
                 // The group reports the button that goes off as well as the one that goes on;
                 // only the latter is a pick. Comparing with m_choice avoids applying a choice
                 // that is in force already.
                 if ( checked && m_choice != id )
                 {
                     applyActionChoice( static_cast< InstallChoice >( id ) );
                 }
             } );
    // Dragging the divider queues nothing. The size is read from the splitter when the page is
    // left, so only the Next state has to follow.
    connect( m_splitter,
             &PartitionSplitterWidget::partitionResized,
             this,
             [ this ]( const QString&, qint64, qint64 ) { updateNextEnabled(); } );

    SelvaneUtils::Retranslator::attachRetranslator( this, [ this ] { retranslate(); } );
}

// Defined here because destroying the unique_ptr needs the complete Ui_ChoicePage, which this
// source includes.
ChoicePage::~ChoicePage() = default;

// Runs on a change of language and once more from init(), when the core is there. The message and
// the notices are assembled from translated pieces, so they are rebuilt here too.
void
ChoicePage::retranslate()
{
    const QString name = brandingString( Selvane::Branding::ShortVersionedName );
    m_ui->deviceLabel->setText( tr( "Storage de&vice:" ) );
    m_ui->beforeLabel->setText( tr( "Current:" ) );
    m_ui->afterLabel->setText( tr( "After:" ) );
    m_alongsideButton->setText( tr( "<strong>Install alongside</strong><br/>Shrinks a partition to make room for %1 "
                                    "beside what is there already. Select the partition to shrink below, then drag "
                                    "the divider to set the sizes." )
                                    .arg( name ) );
    m_eraseButton->setText( tr( "<strong>Erase disk</strong><br/>Lays out the whole disk for %1. All data on the "
                                "selected storage device will be <font color=\"red\">deleted</font>." )
                                .arg( name ) );
    m_replaceButton->setText(
        tr( "<strong>Replace a partition</strong><br/>Puts %1 in place of one partition; the others stay." )
            .arg( name ) );
    m_encryptWidget->setText( tr( "&Encrypt system" ) );
    m_manualButton->setText( tr( "<strong>Manual partitioning</strong><br/>Create, resize, delete and assign "
                                 "partitions yourself." ) );
    if ( m_swapCombo )
    {
        for ( int i = 0; i < m_swapCombo->count(); ++i )
        {
            // The choice itself is stored as item data, so only the text is replaced and the
            // selection stays as it is.
            m_swapCombo->setItemText(
                i, swapChoiceText( static_cast< SwapChoice >( m_swapCombo->itemData( i ).toInt() ) ) );
        }
    }
    updateMessage();
    updateNotices();
}

void
ChoicePage::updateNotices()
{
    QStringList lines;
    const bool automatic = m_choice == Erase || m_choice == Alongside || m_choice == Replace;
    if ( m_core && automatic )
    {
        // Without a root partition in the configured layout none of the automatic choices can
        // work, so this one message replaces the single notices.
        if ( !m_core->hasUsableLayout() )
        {
            lines << tr( "The configured partition layout has no usable partition for <strong>/</strong>, the "
                         "root of the new system: %1 cannot be installed automatically. Use manual partitioning "
                         "instead." )
                         .arg( brandingString( Selvane::Branding::ShortVersionedName ) );
        }
        else
        {
            // Notices about the configured layout come first, then those about the plan for the
            // selected disk. A notice that compares equal to one already in the list is skipped,
            // so an entry reported by both appears once.
            PlanNotices notices = m_core->layoutNotices();
            if ( Device* device = selectedDevice() )
            {
                for ( const auto& n : m_core->planNotices( device ) )
                {
                    if ( !notices.contains( n ) )
                    {
                        notices.append( n );
                    }
                }
            }
            for ( const auto& n : qAsConst( notices ) )
            {
                lines << n.text();
            }
        }
    }
    m_noticeLabel->setText( lines.join( QStringLiteral( "<br/>" ) ) );
    m_noticeLabel->setVisible( !lines.isEmpty() );
}

void
ChoicePage::init( PartitionCoreModule* core )
{
    m_core = core;
    // The copies are taken before this page can queue anything, so they show the disks as the core
    // has them at this moment.
    takeSnapshots();
    // The model is set before currentIndexChanged is connected further down; otherwise filling the
    // selector would already run onDeviceChanged() on a half-built page.
    m_ui->drivesCombo->setModel( core->deviceModel() );
    m_replaceWidget = new ReplaceWidget( core, m_ui->drivesCombo, this );
    m_ui->afterLayout->addWidget( m_replaceWidget );
    m_replaceWidget->hide();
    connect( m_replaceWidget, &ReplaceWidget::nextStatusChanged, this, [ this ]( bool ) { updateNextEnabled(); } );

    connect(
        m_ui->drivesCombo, qOverload< int >( &QComboBox::currentIndexChanged ), this, &ChoicePage::onDeviceChanged );
    // The manual page's revert scans every disk again: nothing this page queued is left.
    connect( core,
             &PartitionCoreModule::reverted,
             this,
             [ this ]
             {
                 m_appliedDevice = nullptr;
                 // When the revert was started by revertIfApplied(), the code that called it goes
                 // on with its own work, so applying the choice here as well would run it twice.
                 // Manual and no choice have nothing to queue again.
                 if ( !m_reverting && m_choice != Manual && m_choice != NoChoice )
                 {
                     applyActionChoice( m_choice );
                 }
             } );

    // The space the new system needs decides what replace and alongside may
    // offer; it may arrive after the scan (the step publishes it on activation).
    if ( auto* gs = globalStorage() )
    {
        connect( gs,
                 &Selvane::GlobalStorage::changed,
                 this,
                 [ this ]
                 {
                     const double required = gsValue( Selvane::GSKeys::requiredStorageGiB(), -1.0 ).toDouble();
                     // Other changes to the storage end up here too, so the one value that matters
                     // is compared with the last one seen. If it differs, the buttons are set up
                     // again, and the choice is dropped only when its button is now hidden.
                     if ( required != m_requiredStorageGiB )
                     {
                         m_requiredStorageGiB = required;
                         setupActions();
                         if ( !isChoiceOffered( m_choice ) )
                         {
                             applyActionChoice( NoChoice );
                         }
                     }
                 } );
    }
    m_requiredStorageGiB = gsValue( Selvane::GSKeys::requiredStorageGiB(), -1.0 ).toDouble();

    // The row may belong to a copy of the disk, so its path is looked up on the core's disks and
    // tested there. Outside the alongside choice the filter rejects each row.
    m_beforeBars->setSelectionFilter(
        [ this ]( const QModelIndex& index )
        {
            return m_choice == Alongside
                && PartUtils::canBeResized( m_core, index.data( PartitionModel::PartitionPathRole ).toString() );
        } );
    m_beforeLabels->setSelectionFilter(
        [ this ]( const QModelIndex& index )
        {
            return m_choice == Alongside
                && PartUtils::canBeResized( m_core, index.data( PartitionModel::PartitionPathRole ).toString() );
        } );

    retranslate();
    if ( core->deviceModel()->rowCount() > 0 )
    {
        m_ui->drivesCombo->setCurrentIndex( 0 );
        // Called directly because setCurrentIndex() sends no signal when row 0 is current already.
        onDeviceChanged( 0 );
    }
    else
    {
        setupActions();
    }
}

void
ChoicePage::takeSnapshots()
{
    for ( Device* device : m_core->devices() )
    {
        // A disk whose node is in the map keeps its first copy, so calling this again does not
        // replace the original picture with a changed one.
        if ( device->type() != Device::Type::Disk_Device || m_snapshots.contains( device->deviceNode() ) )
        {
            continue;
        }
        const auto* disk = dynamic_cast< const DiskDevice* >( device );
        if ( !disk )
        {
            continue;
        }
        auto snapshot = std::make_shared< Snapshot >();
        // Only the geometry is handed to the new device. The partition table is copied separately,
        // and the new device owns that copy; a disk without a table simply gets none.
        snapshot->device = std::make_unique< DiskDevice >( disk->name(),
                                                           disk->deviceNode(),
                                                           disk->heads(),
                                                           disk->sectorsPerTrack(),
                                                           disk->cylinders(),
                                                           disk->logicalSectorSize() );
        if ( disk->partitionTable() )
        {
            snapshot->device->setPartitionTable( new PartitionTable( *disk->partitionTable() ) );
        }
        snapshot->model = std::make_unique< PartitionModel >();
        snapshot->model->init( snapshot->device.get(), m_core->osproberEntries() );
        m_snapshots.insert( device->deviceNode(), snapshot );
    }
}

PartitionModel*
ChoicePage::snapshotModel( Device* device )
{
    if ( !device )
    {
        return nullptr;
    }
    // The lookup goes by device node, not by pointer, because a revert may put a new Device object
    // in the place of the old one while the node stays the same.
    const auto it = m_snapshots.constFind( device->deviceNode() );
    if ( it != m_snapshots.constEnd() )
    {
        return it.value()->model.get();
    }
    // Volume groups are not copied; theirs is the core's own model.
    return m_core->partitionModelForDevice( device );
}

QComboBox*
ChoicePage::deviceSelector() const
{
    return m_ui->drivesCombo;
}

// Asks the model on each call. Fetch the pointer again after a revert instead of keeping it, since
// the core may have replaced the device. Gives null before init().
Device*
ChoicePage::selectedDevice() const
{
    if ( !m_core )
    {
        return nullptr;
    }
    return m_core->deviceModel()->deviceForIndex( m_core->deviceModel()->index( m_ui->drivesCombo->currentIndex() ) );
}

void
ChoicePage::setLastSelectedDeviceIndex( int index )
{
    m_lastSelectedDeviceIndex = index;
    // The flag is read and cleared before the row is set. If onDeviceChanged() is skipped once
    // more because the page is still hidden, it can set the flag again without it being lost.
    const bool missed = std::exchange( m_deviceChangeMissed, false );
    if ( index >= 0 && index < m_ui->drivesCombo->count() )
    {
        if ( m_ui->drivesCombo->currentIndex() != index )
        {
            // A different row triggers onDeviceChanged(), which does the refresh itself, hence the
            // return right after.
            m_ui->drivesCombo->setCurrentIndex( index );
            return;
        }
    }
    if ( missed )
    {
        // The row is the same, the disks behind it may not be.
        updateDeviceStatePreview();
        setupActions();
    }
}

// Brings the core back to a state without this page's changes. It has to run before a new choice
// queues anything, and Device pointers fetched earlier must not be used afterwards. The preview
// and the buttons are refreshed even if there was nothing to take back.
void
ChoicePage::revertIfApplied()
{
    if ( m_reverting )
    {
        return;
    }
    // Reverting rebuilds the device model, and the disk selector follows it:
    // that must not start another revert from onDeviceChanged().
    m_reverting = true;
    if ( m_appliedDevice )
    {
        Device* device = m_appliedDevice;
        m_appliedDevice = nullptr;
        // A choice may reach beyond its disk (replace mounts an EFI system
        // partition wherever it is): every disk it changed goes back.
        QStringList others;
        for ( Device* d : m_core->devices() )
        {
            if ( d != device && d->type() != Device::Type::LVM_Device && m_core->isDirty( d ) )
            {
                others << d->deviceNode();
            }
        }
        // The core swaps in a fresh device; the combo box keeps its row.
        m_core->revertDevice( device );
        // The other disks were noted by node because reverting one device may invalidate pointers
        // to the rest. Each is searched for again in the current list, and one that is gone is
        // skipped.
        for ( const QString& node : qAsConst( others ) )
        {
            const auto all = m_core->devices();
            const auto it = std::find_if(
                all.cbegin(), all.cend(), [ &node ]( const Device* d ) { return d->deviceNode() == node; } );
            if ( it != all.cend() )
            {
                m_core->revertDevice( *it );
            }
        }
    }
    else if ( m_core->isDirty() )
    {
        // Back from the manual page with its changes still queued: an
        // automatic choice starts from the disks as they are.
        m_core->revert();
        // The full revert may have moved the selector, so the last known row is restored if it
        // still exists. The signal this sends is ignored, as m_reverting is still set.
        const int row = m_lastSelectedDeviceIndex;
        if ( row >= 0 && row < m_ui->drivesCombo->count() && m_ui->drivesCombo->currentIndex() != row )
        {
            m_ui->drivesCombo->setCurrentIndex( row );
        }
    }
    // Cleared only after the last step that can move the selector. The refresh below makes up for
    // the onDeviceChanged() calls that were ignored meanwhile.
    m_reverting = false;
    updateDeviceStatePreview();
    setupActions();
}

void
ChoicePage::onDeviceChanged( int row )
{
    if ( m_reverting )
    {
        return;
    }
    // The manual page adds and removes volume groups, and the selector jumps
    // with every such change of the device model: that is no pick of the
    // user's and must not undo the manual page's plan.
    if ( parentWidget() && !isVisibleTo( parentWidget() ) )
    {
        // Remembered so that setLastSelectedDeviceIndex() refreshes the page later, even when the
        // row turns out to be the same.
        m_deviceChangeMissed = true;
        return;
    }
    revertIfApplied();
    m_lastSelectedDeviceIndex = row;
    updateDeviceStatePreview();
    setupActions();
    // The choice carries over to the new disk when its button is still shown. Going from a disk to
    // a volume group with Erase chosen hides that button in setupActions(), so the page falls back
    // to no choice.
    if ( isChoiceOffered( m_choice ) )
    {
        applyActionChoice( m_choice );
    }
    else
    {
        applyActionChoice( NoChoice );
    }
}

void
ChoicePage::updateDeviceStatePreview()
{
    Device* device = selectedDevice();
    PartitionModel* model = snapshotModel( device );
    const bool nested = gsValue( QStringLiteral( "drawNestedPartitions" ) ).toBool();
    const auto mode = nested ? PartitionBarsView::DrawNestedPartitions : PartitionBarsView::NoNestedPartitions;
    for ( auto* bars : { m_beforeBars, m_afterBars } )
    {
        bars->setNestedPartitionsMode( mode );
    }
    // When the bars do not draw nested partitions, the labels leave out the extended partition as
    // well, so that both views list the same things.
    for ( auto* labels : { m_beforeLabels, m_afterLabels } )
    {
        labels->setExtendedPartitionHidden( mode == PartitionBarsView::NoNestedPartitions );
    }
    // A view that gets a different model also gets a new selection model. Both models must
    // therefore be set before the selection is shared, or the second call would undo the sharing.
    m_beforeBars->setModel( model );
    m_beforeLabels->setModel( model );
    // Bars and labels select together.
    m_beforeLabels->setSelectionModel( m_beforeBars->selectionModel() );
    if ( m_beforeBars->selectionModel() )
    {
        connect(
            m_beforeBars->selectionModel(),
            &QItemSelectionModel::currentRowChanged,
            this,
            [ this ]( const QModelIndex& current, const QModelIndex& )
            {
                // Clearing the selection reports an invalid row, which is no pick. Outside the
                // alongside choice a change of row has no effect.
                if ( m_choice == Alongside && current.isValid() )
                {
                    selectAlongsidePartition( current.data( PartitionModel::PartitionPathRole ).toString() );
                }
            },
            Qt::UniqueConnection );
    }
    if ( device && device->partitionTable() )
    {
        m_deviceInfoWidget->setPartitionTableType( device->partitionTable()->type() );
    }
    else
    {
        m_deviceInfoWidget->setPartitionTableType( PartitionTable::unknownTableType );
    }
    updateMessage();
}

void
ChoicePage::updateMessage()
{
    Device* device = selectedDevice();
    if ( !device )
    {
        // Before init() there is no core and nothing has been searched yet, so the label stays
        // empty instead of reporting that no device was found.
        m_ui->messageLabel->setText( m_core ? tr( "No storage device was found." ) : QString() );
        return;
    }
    QStringList systems;
    if ( m_core )
    {
        for ( const auto& entry : m_core->osproberEntries() )
        {
            // By device, never by name prefix: /dev/sda is no part of /dev/sdaa.
            if ( KPMHelpers::diskOfBlockDevice( entry.probedPath ) == device->deviceNode()
                 || KPMHelpers::findPartitionByPath( { device }, entry.probedPath ) )
            {
                // A system without a display name is listed by its path, so it still counts when
                // the message is chosen for none, one or several systems.
                systems << ( entry.displayName.isEmpty() ? entry.probedPath : entry.displayName );
            }
        }
    }
    if ( systems.isEmpty() )
    {
        m_ui->messageLabel->setText(
            tr( "No operating system was found on this storage device. What would you like to do?" ) );
    }
    else if ( systems.count() == 1 )
    {
        m_ui->messageLabel->setText(
            tr( "This storage device holds %1. What would you like to do?" ).arg( systems.first() ) );
    }
    else
    {
        m_ui->messageLabel->setText(
            tr( "This storage device holds several operating systems (%1). What would you like to do?" )
                .arg( systems.join( QStringLiteral( ", " ) ) ) );
    }
}

// The visibility set by setupActions() is the only record of what is offered, so that method must
// have run for the current disk. isHidden() is used because it tells whether the button itself was
// hidden, even while the whole page is not on screen.
bool
ChoicePage::isChoiceOffered( InstallChoice choice ) const
{
    switch ( choice )
    {
    case Alongside:
        return !m_alongsideButton->isHidden();
    case Erase:
        return !m_eraseButton->isHidden();
    case Replace:
        return !m_replaceButton->isHidden();
    case Manual:
        return !m_manualButton->isHidden();
    case NoChoice:
        return true;
    }
    return false;
}

// Decides from the selected disk which buttons are shown. One partition that fits is enough for
// replace or alongside, and erase needs no partition table at all. A button that gets hidden is
// not unchecked here: the callers compare with isChoiceOffered() and drop the choice.
void
ChoicePage::setupActions()
{
    Device* device = selectedDevice();
    // The automatic choices rework a disk's partition table: a volume group has none to rework.
    const bool isDisk = device && device->type() != Device::Type::LVM_Device;
    bool canReplace = false;
    bool canResize = false;
    if ( isDisk && device->partitionTable() )
    {
        for ( Partition* p : KPMHelpers::findPartitions( { device }, []( Partition* ) { return true; } ) )
        {
            // Free space and partitions that exist only in the queue hold nothing that could be
            // replaced or shrunk.
            if ( KPMHelpers::isPartitionFreeSpace( p ) || KPMHelpers::isPartitionNew( p ) )
            {
                continue;
            }
            canReplace = canReplace || PartUtils::canBeReplaced( p );
            canResize = canResize || PartUtils::canBeResized( p );
        }
    }
    m_eraseButton->setVisible( isDisk );
    m_replaceButton->setVisible( canReplace );
    m_alongsideButton->setVisible( canResize );
    m_manualButton->setVisible( device != nullptr
                                && gsValue( QStringLiteral( "allowManualPartitioning" ), true ).toBool() );
}

// Goes through the button, so the toggle handler applies the choice just as for a click. A choice
// that is not offered is ignored, and one whose button is checked already is not applied again.
void
ChoicePage::setChoice( InstallChoice choice )
{
    if ( choice == NoChoice || !isChoiceOffered( choice ) )
    {
        return;
    }
    if ( auto* button = m_group->button( choice ) )
    {
        button->setChecked( true );
    }
}

// Has an effect only when there is a combo box and it lists the choice. The combo box's own
// handler then stores the value and lays out an active erase again.
void
ChoicePage::setSwapChoice( SwapChoice choice )
{
    if ( m_swapCombo )
    {
        const int i = m_swapCombo->findData( static_cast< int >( choice ) );
        if ( i >= 0 )
        {
            m_swapCombo->setCurrentIndex( i );
        }
    }
}

// On EFI the target is the mount point of the EFI system partition, /boot/efi unless configured
// otherwise. On BIOS it is the whole disk, such as /dev/sda, and not one of its partitions.
void
ChoicePage::setBootLoaderPath()
{
    Device* device = selectedDevice();
    if ( !device )
    {
        return;
    }
    if ( PartUtils::isEfiSystem() )
    {
        m_core->setBootLoaderInstallPath(
            gsValue( Selvane::GSKeys::efiSystemPartition(), QStringLiteral( "/boot/efi" ) ).toString() );
    }
    else
    {
        m_core->setBootLoaderInstallPath( device->deviceNode() );
    }
}

void
ChoicePage::applyActionChoice( InstallChoice choice )
{
    if ( !m_core )
    {
        return;
    }
    // The revert comes before anything else because it may replace the Device objects; the device
    // and its model are fetched only after it.
    revertIfApplied();
    m_choice = choice;
    if ( choice == NoChoice )
    {
        // No button stays checked.
        if ( auto* checked = m_group->checkedButton() )
        {
            // An exclusive group does not let its checked button be unchecked, so exclusivity is
            // lifted for a moment. The toggle this causes has checked set to false and is ignored
            // by the handler.
            m_group->setExclusive( false );
            checked->setChecked( false );
            m_group->setExclusive( true );
        }
    }
    m_splitPath.clear();
    Device* device = selectedDevice();
    PartitionModel* coreModel = device ? m_core->partitionModelForDevice( device ) : nullptr;

    m_afterBars->setVisible( choice == Erase );
    m_afterLabels->setVisible( choice == Erase );
    m_splitter->setVisible( choice == Alongside );
    m_replaceWidget->setVisible( choice == Replace );
    m_ui->afterLabel->setVisible( choice == Erase || choice == Alongside );
    const bool encryptionOffered = ( choice == Erase || choice == Alongside )
        && gsValue( QStringLiteral( "enableLuksAutomatedPartitioning" ), true ).toBool();
    m_encryptWidget->setVisible( encryptionOffered );
    if ( !encryptionOffered && m_encryptWidget->state() != EncryptWidget::EncryptionDisabled )
    {
        // encryptionReady() looks at the state even when the widget is hidden, so a half-entered
        // passphrase must not stay behind once encryption is no longer offered.
        m_encryptWidget->reset();
    }
    m_beforeBars->setSelectionMode( choice == Alongside ? QAbstractItemView::SingleSelection
                                                        : QAbstractItemView::NoSelection );
    m_beforeLabels->setSelectionMode( choice == Alongside ? QAbstractItemView::SingleSelection
                                                          : QAbstractItemView::NoSelection );
    if ( m_beforeBars->selectionModel() )
    {
        // Bars and labels share this selection model, so one call clears both.
        m_beforeBars->selectionModel()->clear();
    }

    if ( choice == Erase && device )
    {
        const QString espMountPoint
            = gsValue( Selvane::GSKeys::efiSystemPartition(), QStringLiteral( "/boot/efi" ) ).toString();
        // passphrase() returns text only while the encryption widget is shown for this page, so
        // the visibility set above has to be settled before the options are built.
        PartitionActions::Choices::AutoPartitionOptions options(
            gsValue( QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) ).toString(),
            passphrase(),
            espMountPoint,
            requiredBytes(),
            m_swapChoice );
        PartitionActions::doAutopartition( m_core, device, options );
        // Kept so that onLeave() can tell whether the passphrase has changed since this layout was
        // queued.
        m_appliedPassphrase = options.encryptionPassphrase;
        // Without a usable layout m_appliedDevice stays null, and that in turn keeps Next disabled
        // for Erase.
        if ( m_core->hasUsableLayout() )
        {
            m_appliedDevice = selectedDevice();
            setBootLoaderPath();
        }
        // The "After" views look at the core's own model, which holds the planned partitions,
        // while the "Current" views stay on the copy.
        m_afterBars->setModel( coreModel );
        m_afterLabels->setModel( coreModel );
    }
    else if ( choice == Alongside && device )
    {
        // Only the preview is prepared here; the partition is resized in applyAlongside() when the
        // page is left.
        m_splitter->init( device, gsValue( QStringLiteral( "drawNestedPartitions" ) ).toBool() );
        // With a single candidate there is nothing to pick.
        QStringList candidates;
        for ( Partition* p : KPMHelpers::findPartitions( { device }, []( Partition* ) { return true; } ) )
        {
            if ( !KPMHelpers::isPartitionFreeSpace( p ) && PartUtils::canBeResized( p ) )
            {
                candidates << p->partitionPath();
            }
        }
        if ( candidates.count() == 1 )
        {
            selectAlongsidePartition( candidates.first() );
        }
        // Back on the page: the split the user left with, not the default one.
        if ( m_keptSplitDevice == device->deviceNode() && candidates.contains( m_keptSplitPath ) )
        {
            selectAlongsidePartition( m_keptSplitPath, m_keptSplitSize );
        }
    }
    if ( choice != Alongside )
    {
        // The remembered split lasts only as long as the alongside choice. After a detour through
        // another choice the page starts from the default size again.
        m_keptSplitDevice.clear();
        m_keptSplitPath.clear();
        m_keptSplitSize = 0;
    }
    updateNotices();
    updateNextEnabled();
}

// Offers the partition at this path for shrinking and sets the limits of the divider. A false
// result leaves the earlier split untouched. With 100 GiB capacity, 40 GiB used and 10 GiB
// required, the partition may keep between 44 GiB and 92060 MiB (about 89.9 GiB), and the divider
// starts at 50 GiB, half the capacity.
bool
ChoicePage::selectAlongsidePartition( const QString& path, qint64 preferredSize )
{
    Device* device = selectedDevice();
    Partition* partition = device ? KPMHelpers::findPartitionByPath( { device }, path ) : nullptr;
    if ( m_choice != Alongside || !partition || !PartUtils::canBeResized( partition ) )
    {
        return false;
    }
    const qint64 capacity = partition->capacity();
    const qint64 used = partition->used();
    // Room for what the file system holds now, and some to grow.
    const qint64 minSize = qMax( used > 0 ? qint64( used * 1.1 ) : capacity / 10, 16 * MiB );
    const qint64 maxSize = capacity - requiredBytes() - 100 * MiB;
    // Checked before qBound(), which needs a lower limit that does not exceed the upper one.
    if ( maxSize < minSize )
    {
        return false;
    }
    // Without a preferred size the start is half the capacity, moved into the limits. With 60 GiB
    // of 100 GiB used, half would be 50 GiB, but the minimum of 66 GiB wins.
    const qint64 preferred = qBound( minSize, preferredSize > 0 ? preferredSize : capacity / 2, maxSize );
    m_splitPath = path;
    m_splitter->setSplitPartition( path, minSize, maxSize, preferred );
    updateNextEnabled();
    return true;
}

void
ChoicePage::applyAlongside()
{
    Device* device = selectedDevice();
    Partition* partition = device ? KPMHelpers::findPartitionByPath( { device }, m_splitPath ) : nullptr;
    const qint64 newSize = m_splitter->splitPartitionSize();
    if ( !partition || newSize <= 0 || !m_core->hasUsableLayout() )
    {
        return;
    }
    const qint64 sectorSize = device->logicalSize();
    // Sectors per MiB: 2048 for 512-byte sectors, 256 for 4096-byte ones. The lower limit of 1
    // keeps the division below from dividing by zero with sectors larger than a MiB.
    const qint64 alignment = qMax< qint64 >( 1, MiB / sectorSize );
    const qint64 oldLast = partition->lastSector();
    const qint64 first = partition->firstSector();
    // The shrunk partition ends, and the new one starts, on a MiB boundary.
    qint64 newLast = ( ( first + newSize / sectorSize ) / alignment ) * alignment - 1;
    // Rounding goes down. With 512-byte sectors, first sector 2048 and 50 GiB to keep, the sum
    // 104859648 is a multiple of 2048, so the partition ends at 104859647 and the next starts at
    // 104859648. Nothing is queued if rounding leaves no partition or does not shrink it.
    if ( newLast <= first || newLast >= oldLast )
    {
        return;
    }
    // The resize is queued first because the layout goes into the sectors it frees, from the one
    // after the new end up to the old end.
    m_core->resizePartition( device, partition, first, newLast );
    m_core->layoutApply( device, newLast + 1, oldLast, passphrase() );
    // Stored so that applyActionChoice() can bring back this split when the user returns to the
    // page. The device is kept by node, as its object may be replaced by then.
    m_keptSplitDevice = device->deviceNode();
    m_keptSplitPath = m_splitPath;
    m_keptSplitSize = newSize;
    m_appliedDevice = selectedDevice();
    setBootLoaderPath();
    m_core->dumpQueue();
}

// Gives text only for a confirmed passphrase in a widget that is offered. isVisibleTo() ignores
// whether the page itself is on screen, so the result does not depend on when it is called.
QString
ChoicePage::passphrase() const
{
    return m_encryptWidget->isVisibleTo( this ) && m_encryptWidget->state() == EncryptWidget::EncryptionConfirmed
        ? m_encryptWidget->passphrase()
        : QString();
}

// Both switched off and confirmed count as ready; only an unconfirmed passphrase holds the user
// back.
bool
ChoicePage::encryptionReady() const
{
    return m_encryptWidget->state() != EncryptWidget::EncryptionUnconfirmed;
}

void
ChoicePage::applyReplace()
{
    m_replaceWidget->applyChanges();
    Device* device = selectedDevice();
    // The replace widget may have queued nothing, for example without a valid pick. The disk is
    // then not marked as applied, and the boot loader path stays as it was.
    if ( device && m_core->isDirty( device ) )
    {
        m_appliedDevice = device;
        setBootLoaderPath();
    }
}

// Queues what was held back while the page was open. Erase is in the queue already and is done
// again only if the passphrase differs from the one it was laid out with.
void
ChoicePage::onLeave()
{
    if ( m_choice == Erase && passphrase() != m_appliedPassphrase )
    {
        applyActionChoice( Erase );
    }
    else if ( m_choice == Alongside )
    {
        // Takes back an earlier split before making the new one, so leaving the page twice does
        // not shrink the partition twice. applyActionChoice() would not do here, since it clears
        // m_splitPath.
        revertIfApplied();
        applyAlongside();
    }
    else if ( m_choice == Replace )
    {
        revertIfApplied();
        applyReplace();
    }
    updateNotices();
}

void
ChoicePage::setNextEnabled( bool enabled )
{
    // The signal is sent only when the state really changes, so the many callers of
    // updateNextEnabled() need not check first.
    if ( enabled == m_nextEnabled )
    {
        return;
    }
    m_nextEnabled = enabled;
    Q_EMIT nextStatusChanged( enabled );
}

void
ChoicePage::updateNextEnabled()
{
    // Without a root partition to lay out, no automatic choice can go on.
    const bool layoutUsable = m_core && m_core->hasUsableLayout();
    switch ( m_choice )
    {
    case Erase:
        // Erase is queued already, so the plan itself can be asked for a root mount point. The
        // other two automatic choices are not queued yet and are judged by the configured layout
        // and their widgets.
        setNextEnabled( m_appliedDevice != nullptr && encryptionReady() && m_core->hasRootMountPoint() );
        return;
    case Alongside:
        setNextEnabled( layoutUsable && m_splitter->splitPartitionSize() > 0 && encryptionReady() );
        return;
    case Replace:
        setNextEnabled( layoutUsable && m_replaceWidget && m_replaceWidget->isNextEnabled() );
        return;
    case Manual:
        setNextEnabled( true );
        return;
    case NoChoice:
        break;
    }
    setNextEnabled( false );
}
