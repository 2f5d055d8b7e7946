/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "replacewidget.h"

#include "ui_replacewidget.h"

#include "core/devicemodel.h"
#include "core/kpmhelpers.h"
#include "core/partitionactions.h"
#include "core/partitioncoremodule.h"
#include "core/partitioninfo.h"
#include "core/partitionmodel.h"

#include "branding.h"
#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "gui/guihelpers.h"
#include "jobqueue.h"
#include "utils/retranslator.h"

#include <kpmcore/core/partition.h>
#include <kpmcore/fs/filesystem.h>

#include <QComboBox>
#include <QHeaderView>

using SelvaneUtils::brandingString;

namespace
{
// Lets the user pick an existing partition to install over and decides whether that pick is
// acceptable. The tree view shows the model of the device chosen in the combo box; a new current
// row, a model reset or a retranslation runs onPartitionSelected(), which writes the verdict and
// sets m_nextEnabled. applyChanges() later queues the replacement, but only while that flag is
// set. Settings come from global storage through two helpers that tolerate a missing job queue.
// The path of the last pick is remembered so that it can be found again after the model is reset.
Selvane::GlobalStorage*
globalStorage()
{
    auto* queue = Selvane::JobQueue::instance();
    return queue ? queue->globalStorage() : nullptr;
}

QVariant
gsValue( const QString& key )
{
    auto* gs = globalStorage();
    return gs ? gs->value( key ) : QVariant();
}
}  // namespace

ReplaceWidget::ReplaceWidget( PartitionCoreModule* core, QComboBox* devicesComboBox, QWidget* parent )
    : QWidget( parent )
    , m_ui( std::make_unique< Ui_ReplaceWidget >() )
    , m_core( core )
{
    m_ui->setupUi( this );
    m_ui->bootComboBox->hide();
    m_ui->bootComboBox->clear();
    m_ui->bootStatusLabel->hide();
    m_ui->bootStatusLabel->clear();

    // Called once by hand because the signal reports later changes only. The combo box is itself
    // the sender, so the pointer captured below is valid whenever the lambda runs.
    updateFromCurrentDevice( devicesComboBox );
    connect( devicesComboBox,
             &QComboBox::currentTextChanged,
             this,
             [ this, devicesComboBox ]( const QString& ) { updateFromCurrentDevice( devicesComboBox ); } );

    // The status texts are built with tr() while a partition is judged, so a change of language
    // needs the whole check to run again, not just new label texts.
    SelvaneUtils::Retranslator::attachRetranslator( this, [ this ] { onPartitionSelected(); } );
}

ReplaceWidget::~ReplaceWidget() = default;

void
ReplaceWidget::reset()
{
}

// Reads the pick from the view again rather than from a stored pointer. The replacement is queued
// first, then on EFI systems one EFI system partition receives its mount point.
void
ReplaceWidget::applyChanges()
{
    auto* model = qobject_cast< PartitionModel* >( m_ui->partitionTreeView->model() );
    if ( !model )
    {
        return;
    }
    Partition* partition = model->partitionForIndex( m_ui->partitionTreeView->currentIndex() );
    // Only what the verdict let through: never a planned partition or free space.
    if ( !partition || !m_nextEnabled )
    {
        return;
    }
    PartitionActions::doReplacePartition(
        m_core,
        model->device(),
        partition,
        PartitionActions::Choices::ReplacePartitionOptions(
            gsValue( QStringLiteral( "defaultFileSystemType" ) ).toString(), QString() ) );

    if ( m_isEfi )
    {
        const QList< Partition* > efiSystemPartitions = m_core->efiSystemPartitions();
        const QString espMountPoint = gsValue( Selvane::GSKeys::efiSystemPartition() ).toString();
        if ( efiSystemPartitions.count() == 1 )
        {
            PartitionInfo::setMountPoint( efiSystemPartitions.first(), espMountPoint );
        }
        else if ( efiSystemPartitions.count() > 1 )
        {
            // The combo box was filled in the order of this list, so its index selects the
            // partition directly. The range check covers an empty box, whose index is -1, and a
            // list that has become shorter since. With a single partition the box is empty and not
            // consulted.
            const int i = m_ui->bootComboBox->currentIndex();
            if ( i >= 0 && i < efiSystemPartitions.count() )
            {
                PartitionInfo::setMountPoint( efiSystemPartitions.at( i ), espMountPoint );
            }
        }
    }
    m_core->dumpQueue();
}

// Text and flag change together, so a rejected pick shows its reason and also blocks the next
// step.
void
ReplaceWidget::fail( const QString& text )
{
    updateStatus( SelvaneUtils::ImageType::Fail, text );
    setNextEnabled( false );
}

// Judges the current row through a chain of checks, where the first objection ends the method. The
// next step is enabled in two places only, both after all these checks: for systems without EFI,
// and at the very end once an EFI system partition is known.
void
ReplaceWidget::onPartitionSelected()
{
    if ( gsValue( Selvane::GSKeys::firmwareType() ).toString() == QStringLiteral( "efi" ) )
    {
        m_isEfi = true;
    }
    const QString versionedName = brandingString( Selvane::Branding::VersionedName );
    const QModelIndex current = m_ui->partitionTreeView->currentIndex();
    if ( !current.isValid() )
    {
        updateStatus( SelvaneUtils::ImageType::PartitionPartition,
                      tr( "Select where to install %1.<br/><font color=\"red\">Warning: </font>this will delete all "
                          "files on the selected partition." )
                          .arg( versionedName ) );
        setNextEnabled( false );
        return;
    }

    bool ok = false;
    // Converts GiB to bytes in floating point, so a fractional requirement such as 2.5 is kept: it
    // becomes 2684354560.
    const double required = gsValue( Selvane::GSKeys::requiredStorageGiB() ).toDouble( &ok ) * 1024.0 * 1024.0 * 1024.0;
    auto* model = qobject_cast< PartitionModel* >( m_ui->partitionTreeView->model() );
    if ( !ok || !model )
    {
        return;
    }

    Partition* partition = model->partitionForIndex( current );
    // A state other than None belongs to a partition that a pending operation creates, copies or
    // restores, so it is not on the disk yet.
    if ( !partition || partition->state() != Partition::State::None )
    {
        fail( tr( "The selected item does not appear to be a valid partition." ) );
        return;
    }
    // Free space is represented by a Partition object too, so the null check above does not catch
    // it.
    if ( KPMHelpers::isPartitionFreeSpace( partition ) )
    {
        fail(
            tr( "%1 cannot be installed on empty space. Please select an existing partition." ).arg( versionedName ) );
        return;
    }
    // An extended partition is only a container for logical ones and has no file system of its own
    // to replace.
    if ( partition->roles().has( PartitionRole::Extended ) )
    {
        fail( tr( "%1 cannot be installed on an extended partition. Please select an existing primary or logical "
                  "partition." )
                  .arg( versionedName ) );
        return;
    }
    // The path is needed below to match the os-prober lines and to name the partition in the
    // verdict.
    if ( partition->partitionPath().isEmpty() )
    {
        fail( tr( "%1 cannot be installed on this partition." ).arg( versionedName ) );
        return;
    }

    const QString fsName = partition->fileSystem().name( { QStringLiteral( "C" ) } );
    QString prettyName = tr( "Data partition (%1)" ).arg( fsName );
    const QStringList osproberLines = gsValue( QStringLiteral( "osproberLines" ) ).toStringList();
    for ( const QString& line : osproberLines )
    {
        // The fields are path, long name and short name. A line "/dev/sda2::foo:linux" has an
        // empty long name, so the short one is used and shown as "Foo". value() gives an empty
        // string for a missing field, so short lines do no harm. The first line with a matching
        // path decides; without one the partition stays a data partition.
        const QStringList fields = line.split( QLatin1Char( ':' ) );
        if ( fields.value( 0 ).simplified() != partition->partitionPath() )
        {
            continue;
        }
        QString osName = fields.value( 1 ).simplified();
        if ( osName.isEmpty() )
        {
            osName = fields.value( 2 ).simplified();
        }
        if ( osName.isEmpty() )
        {
            prettyName = tr( "Unknown system partition (%1)" ).arg( fsName );
        }
        else
        {
            osName.replace( 0, 1, osName.at( 0 ).toUpper() );
            // Both texts go into one arg() call, so a sequence like %2 inside the system's name is
            // not taken for a placeholder.
            prettyName = tr( "%1 system partition (%2)" ).arg( osName, fsName );
        }
        break;
    }

    // With 10 GiB required, 10737418240 bytes, a partition of 10000000000 bytes is refused and the
    // message asks for 10.0 GiB.
    if ( required > static_cast< double >( partition->capacity() ) )
    {
        fail( tr( "<strong>%4</strong><br/><br/>The partition %1 is too small for %2. Please select a partition "
                  "with capacity at least %3 GiB." )
                  .arg( partition->partitionPath(),
                        versionedName,
                        QString::number( required / 1073741824.0, 'f', 1 ),
                        prettyName ) );
        return;
    }

    // Emptied before each refill; otherwise the entries of an earlier pick would pile up and the
    // index would no longer match the list.
    m_ui->bootComboBox->hide();
    m_ui->bootComboBox->clear();
    m_ui->bootStatusLabel->hide();
    m_ui->bootStatusLabel->clear();
    const QString verdict = tr( "<strong>%3</strong><br/><br/>%1 will be installed on %2.<br/><font "
                                "color=\"red\">Warning: </font>all data on partition %2 will be lost." )
                                .arg( versionedName, partition->partitionPath(), prettyName );
    if ( !m_isEfi )
    {
        updateStatus( SelvaneUtils::ImageType::PartitionPartition, verdict );
        setNextEnabled( true );
        return;
    }

    const QString shortName = brandingString( Selvane::Branding::ShortProductName );
    const QList< Partition* > efiSystemPartitions = m_core->efiSystemPartitions();
    if ( efiSystemPartitions.isEmpty() )
    {
        fail( tr( "<strong>%2</strong><br/><br/>An EFI system partition cannot be found anywhere on this system. "
                  "Please go back and use manual partitioning to set up %1." )
                  .arg( shortName, prettyName ) );
        return;
    }
    updateStatus( SelvaneUtils::ImageType::PartitionPartition, verdict );
    if ( efiSystemPartitions.count() == 1 )
    {
        m_ui->bootStatusLabel->setText( tr( "The EFI system partition at %1 will be used for starting %2." )
                                            .arg( efiSystemPartitions.first()->partitionPath(), shortName ) );
        m_ui->bootStatusLabel->show();
    }
    else
    {
        m_ui->bootStatusLabel->setText( tr( "EFI system partition:" ) );
        m_ui->bootStatusLabel->show();
        for ( int i = 0; i < efiSystemPartitions.count(); ++i )
        {
            const Partition* esp = efiSystemPartitions.at( i );
            m_ui->bootComboBox->addItem( esp->partitionPath(), i );
            // Prefers the first partition of the disk being installed to. If none fits, the combo
            // box keeps its first entry, which became current when it was added.
            if ( esp->devicePath() == partition->devicePath() && esp->number() == 1 )
            {
                m_ui->bootComboBox->setCurrentIndex( i );
            }
        }
        m_ui->bootComboBox->show();
    }
    setNextEnabled( true );
}

// Remembers the path before judging the pick. An invalid index is ignored, so losing the current
// row does not erase the path that onPartitionModelReset() needs.
void
ReplaceWidget::onPartitionViewActivated()
{
    const QModelIndex current = m_ui->partitionTreeView->currentIndex();
    if ( current.isValid() )
    {
        m_selectedPath = current.data( PartitionModel::PartitionPathRole ).toString();
        onPartitionSelected();
    }
}

void
ReplaceWidget::onPartitionModelReset()
{
    m_ui->partitionTreeView->expandAll();
    // The disk was read again (a plan undone): the pick stays where it was.
    QAbstractItemModel* model = m_ui->partitionTreeView->model();
    if ( model && !m_selectedPath.isEmpty() && !m_ui->partitionTreeView->currentIndex().isValid() )
    {
        // Searches from the first top-level row and down into the children, since a logical
        // partition sits below its extended one. One exact match is enough.
        const QModelIndexList found = model->match( model->index( 0, 0 ),
                                                    PartitionModel::PartitionPathRole,
                                                    m_selectedPath,
                                                    1,
                                                    Qt::MatchExactly | Qt::MatchRecursive );
        if ( !found.isEmpty() )
        {
            m_ui->partitionTreeView->setCurrentIndex( found.first() );
        }
    }
    // Also covers the case where nothing was restored, so the status and the flag do not keep
    // describing a row that is no longer current.
    onPartitionSelected();
}

// Attaches the view to the model of the chosen device. It may run again for a model already shown,
// so old connections are removed first; otherwise one event would be handled twice. An empty combo
// box has index -1 and leaves everything as it is.
void
ReplaceWidget::updateFromCurrentDevice( QComboBox* devicesComboBox )
{
    const QModelIndex index = m_core->deviceModel()->index( devicesComboBox->currentIndex(), 0 );
    if ( !index.isValid() )
    {
        return;
    }
    Device* device = m_core->deviceModel()->deviceForIndex( index );
    PartitionModel* model = m_core->partitionModelForDevice( device );
    if ( !model )
    {
        // The core is swapping in a freshly scanned device; its model stays the same object.
        return;
    }

    QAbstractItemModel* oldModel = m_ui->partitionTreeView->model();
    if ( oldModel != model )
    {
        // A remembered path belongs to one disk. It is dropped for another model but kept when the
        // same model is attached again.
        m_selectedPath.clear();
    }
    if ( oldModel )
    {
        disconnect( oldModel, nullptr, this, nullptr );
    }
    if ( auto* oldSelection = m_ui->partitionTreeView->selectionModel() )
    {
        disconnect( oldSelection, nullptr, this, nullptr );
    }

    m_ui->partitionTreeView->setModel( model );
    m_ui->partitionTreeView->expandAll();
    QHeaderView* header = m_ui->partitionTreeView->header();
    header->setSectionResizeMode( QHeaderView::ResizeToContents );
    // Set after setModel(), because a single header section can be addressed only once the model
    // has supplied its columns. The first column takes the spare width.
    header->setSectionResizeMode( 0, QHeaderView::Stretch );

    // The view gets a new selection model along with a new model, so this connection must come
    // after setModel() and be made again each time.
    connect( m_ui->partitionTreeView->selectionModel(),
             &QItemSelectionModel::currentRowChanged,
             this,
             &ReplaceWidget::onPartitionViewActivated );
    connect( model, &QAbstractItemModel::modelReset, this, &ReplaceWidget::onPartitionModelReset );
}

void
ReplaceWidget::updateStatus( SelvaneUtils::ImageType image, const QString& text )
{
    // The icon follows the font: at a font height of 16 it is 96 pixels square. The label's fixed
    // height keeps the layout from jumping between different icons.
    const int size = 6 * SelvaneUtils::defaultFontHeight();
    m_ui->selectedIconLabel->setPixmap(
        SelvaneUtils::defaultPixmap( image, SelvaneUtils::ImageMode::Plain, QSize( size, size ) ) );
    m_ui->selectedIconLabel->setFixedHeight( size );
    m_ui->selectedStatusLabel->setText( text );
}

// Emits only on a real change, so repeated checks with the same outcome stay silent. The flag is
// stored before the signal, so a slot that calls applyChanges() sees the new value.
void
ReplaceWidget::setNextEnabled( bool enabled )
{
    if ( enabled == m_nextEnabled )
    {
        return;
    }
    m_nextEnabled = enabled;
    Q_EMIT nextStatusChanged( enabled );
}
