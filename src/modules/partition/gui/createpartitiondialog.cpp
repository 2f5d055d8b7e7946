/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "createpartitiondialog.h"

#include "ui_createpartitiondialog.h"

#include "core/colorutils.h"
#include "core/kpmhelpers.h"
#include "core/mountpoint.h"
#include "core/partitioninfo.h"
#include "gui/partitiondialoghelpers.h"
#include "gui/partitionsizecontroller.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/logger.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/fs/filesystemfactory.h>
#include <kpmcore/fs/luks.h>

#include <QPushButton>
#include <QSet>

namespace
{
// File systems that cannot carry a mount point. updateMountPointUi() disables and empties the
// mount point box while one of these is selected.
const QSet< FileSystem::Type > s_unmountableFS {
    FileSystem::Unformatted, FileSystem::LinuxSwap, FileSystem::Extended, FileSystem::Unknown, FileSystem::Lvm2_PV
};

// Both msdos variants count as MBR. The constructor sends every other case, including a device
// without a partition table, to the GPT setup.
bool
isMsdos( PartitionTable::TableType type )
{
    return type == PartitionTable::msdos || type == PartitionTable::msdos_sectorbased;
}
}  // namespace

// Fills the widgets and puts them in a consistent first state, but sets no size. The sector range
// comes from initFromFreeSpace() or initFromPartitionToCreate(), so one of them has to run before
// createPartition() reads the size controller.
CreatePartitionDialog::CreatePartitionDialog( Device* device,
                                              PartitionNode* parentPartition,
                                              Partition* partition,
                                              const QStringList& usedMountPoints,
                                              QWidget* parentWidget )
    : QDialog( parentWidget )
    , m_ui( new Ui::CreatePartitionDialog )
    , m_partitionSizeController( new PartitionSizeController( this ) )
    , m_device( device )
    , m_parent( parentPartition )
    , m_usedMountPoints( usedMountPoints )
{
    m_ui->setupUi( this );
    m_ui->encryptWidget->setText( tr( "En&crypt" ) );
    m_ui->encryptWidget->hide();

    if ( m_device->type() != Device::Type::LVM_Device )
    {
        m_ui->lvNameLabel->hide();
        m_ui->lvNameLineEdit->hide();
    }
    else
    {
        m_ui->lvNameLineEdit->setValidator( lvmNameValidator( this ) );
        // A logical volume needs a name: without one OK stays off.
        connect( m_ui->lvNameLineEdit, &QLineEdit::textChanged, this, &CreatePartitionDialog::updateOkButton );
    }

    standardMountPoints( *m_ui->mountPointComboBox, partition ? PartitionInfo::mountPoint( partition ) : QString() );

    // The table may be null, which is why it is tested here and again where the flags are picked.
    // Without a table the list offers no flags.
    const PartitionTable* table = m_device->partitionTable();
    if ( table && isMsdos( table->type() ) )
    {
        initMbrPartitionTypeUi();
    }
    else
    {
        initGptPartitionTypeUi();
    }

    QString defaultFsName;
    if ( auto* queue = Selvane::JobQueue::instance() )
    {
        defaultFsName = queue->globalStorage()->value( QStringLiteral( "defaultFileSystemType" ) ).toString();
    }
    const FileSystem::Type defaultFsType = FileSystem::typeForName( defaultFsName, QStringList() );

    QStringList fsNames;
    int defaultFsIndex = -1;
    const auto& fileSystems = FileSystemFactory::map();
    for ( auto it = fileSystems.cbegin(); it != fileSystems.cend(); ++it )
    {
        const FileSystem* fs = it.value();
        // Extended is left out because it is a partition role picked with the radio button, not
        // something to choose as a file system.
        if ( fs->supportCreate() != FileSystem::cmdSupportNone && fs->type() != FileSystem::Extended )
        {
            if ( fs->type() == defaultFsType )
            {
                // The count before appending is the index the name is about to get: with two names
                // already listed, the default lands at index 2.
                defaultFsIndex = fsNames.count();
            }
            fsNames << fs->name( QStringList() );
        }
    }
    m_ui->fsComboBox->addItems( fsNames );

    // The activated signal fires for user choices only. Code that changes the combo box itself has
    // to call updateMountPointUi() afterwards, as the constructor and initFromPartitionToCreate()
    // do.
    connect( m_ui->fsComboBox,
             QOverload< int >::of( &QComboBox::activated ),
             this,
             &CreatePartitionDialog::updateMountPointUi );
    connect( m_ui->extendedRadioButton, &QRadioButton::toggled, this, &CreatePartitionDialog::updateMountPointUi );
    connect( m_ui->mountPointComboBox,
             &QComboBox::currentTextChanged,
             this,
             &CreatePartitionDialog::checkMountPointSelection );

    // The index is still -1 when the default type is not among the creatable ones, and the combo
    // box then starts with nothing selected.
    m_ui->fsComboBox->setCurrentIndex( defaultFsIndex );
    updateMountPointUi();

    // Only what the back-end can set in this kind of table: other flags
    // would be dropped silently when the jobs run.
    const PartitionTable::Flags available = table ? flagsForTableType( table->type() ) : PartitionTable::Flags();
    setFlagList( *m_ui->m_listFlags,
                 available,
                 partition ? PartitionInfo::flags( partition ) : PartitionTable::Flags( PartitionTable::Flag::None ) );

    // Sets the message and the OK button once by hand, since the text may not have changed after
    // the signal was connected.
    checkMountPointSelection();
}

CreatePartitionDialog::~CreatePartitionDialog() = default;

PartitionTable::Flags
CreatePartitionDialog::newFlags() const
{
    return flagsFromList( *m_ui->m_listFlags );
}

// Settles the role where the MBR layout leaves no choice. Inside an extended partition only a
// logical one fits, and a table that already has its one extended partition can only take a
// primary. Otherwise m_role is left alone and createPartition() reads the radio buttons.
void
CreatePartitionDialog::initMbrPartitionTypeUi()
{
    QString fixedPartitionString;
    const bool parentIsPartitionTable = m_parent->isRoot();
    if ( !parentIsPartitionTable )
    {
        m_role = PartitionRole( PartitionRole::Logical );
        fixedPartitionString = tr( "Logical" );
    }
    else if ( m_device->partitionTable()->hasExtended() )
    {
        m_role = PartitionRole( PartitionRole::Primary );
        fixedPartitionString = tr( "Primary" );
    }

    // An empty string means that neither case applied, so the radio buttons stay visible and the
    // fixed label goes.
    if ( fixedPartitionString.isEmpty() )
    {
        m_ui->fixedPartitionLabel->hide();
    }
    else
    {
        m_ui->fixedPartitionLabel->setText( fixedPartitionString );
        m_ui->primaryRadioButton->hide();
        m_ui->extendedRadioButton->hide();
    }
}

// GPT has no extended or logical partitions, so the role is fixed. The buttons are only hidden:
// updateMountPointUi() still reads whether primaryRadioButton is checked.
void
CreatePartitionDialog::initGptPartitionTypeUi()
{
    m_role = PartitionRole( PartitionRole::Primary );
    m_ui->fixedPartitionLabel->setText( tr( "GPT" ) );
    m_ui->primaryRadioButton->hide();
    m_ui->extendedRadioButton->hide();
}

// Builds the partition from the current state of the widgets. Returns null when the helper could
// not make one, so the caller has to check the result.
Partition*
CreatePartitionDialog::createPartition()
{
    if ( m_role.roles() == PartitionRole::None )
    {
        m_role = PartitionRole( m_ui->extendedRadioButton->isChecked() ? PartitionRole::Extended
                                                                       : PartitionRole::Primary );
    }

    const qint64 first = m_partitionSizeController->firstSector();
    const qint64 last = m_partitionSizeController->lastSector();

    // An extended role overrides whatever the file system box shows.
    const FileSystem::Type fsType = m_role.has( PartitionRole::Extended )
        ? FileSystem::Extended
        : FileSystem::typeForName( m_ui->fsComboBox->currentText(), QStringList() );

    // The partition starts without active flags: kpmcore's flag job only
    // writes the flags that differ from the partition's active ones, so
    // flags given here would never reach the disk. The caller hands
    // newFlags() to the core, which queues them after the creation.
    const PartitionTable::Flags noFlags = PartitionTable::Flag::None;
    const QString passphrase = m_ui->encryptWidget->passphrase();
    Partition* partition = nullptr;
    // Encryption needs both a confirmed state and a non-empty passphrase; anything less takes the
    // unencrypted path below.
    if ( m_ui->encryptWidget->state() == EncryptWidget::EncryptionConfirmed && !passphrase.isEmpty() )
    {
        partition = KPMHelpers::createNewEncryptedPartition(
            m_parent, *m_device, m_role, fsType, first, last, passphrase, noFlags );
    }
    else
    {
        partition = KPMHelpers::createNewPartition( m_parent, *m_device, m_role, fsType, first, last, noFlags );
    }
    if ( !partition )
    {
        cError() << "Could not make the new partition of type" << fsType;
        return nullptr;
    }

    if ( m_device->type() == Device::Type::LVM_Device )
    {
        // A logical volume is addressed by name below its group: node /dev/vg0 and the name " data
        // " give /dev/vg0/data. The trimming matches the test in updateOkButton(), where a name of
        // blanks counts as missing.
        partition->setPartitionPath( m_device->deviceNode() + QStringLiteral( "/" )
                                     + m_ui->lvNameLineEdit->text().trimmed() );
    }

    PartitionInfo::setMountPoint( partition, selectedMountPoint( m_ui->mountPointComboBox ) );
    PartitionInfo::setFormat( partition, true );
    return partition;
}

void
CreatePartitionDialog::updateMountPointUi()
{
    bool enabled = m_ui->primaryRadioButton->isChecked();
    if ( enabled )
    {
        const FileSystem::Type type = FileSystem::typeForName( m_ui->fsComboBox->currentText(), QStringList() );
        enabled = !s_unmountableFS.contains( type );

        // The lookup gives null when no LUKS entry is registered. The encryption box is offered
        // only if LUKS containers can be created here, the chosen type can live inside one, and
        // the role is not extended.
        const FileSystem* luks = FileSystemFactory::map().value( FileSystem::Luks );
        if ( luks && luks->supportCreate() != FileSystem::cmdSupportNone && FS::luks::canEncryptType( type )
             && !m_role.has( PartitionRole::Extended ) )
        {
            m_ui->encryptWidget->show();
            // Each pass drops a passphrase entered before, so one that should be kept must be set
            // after this method has run.
            m_ui->encryptWidget->reset();
        }
        else
        {
            m_ui->encryptWidget->reset();
            m_ui->encryptWidget->hide();
        }
    }
    m_ui->mountPointLabel->setEnabled( enabled );
    m_ui->mountPointComboBox->setEnabled( enabled );
    if ( !enabled )
    {
        // Emptying a filled box also triggers checkMountPointSelection(), so the message and the
        // OK button follow the new text.
        m_ui->mountPointComboBox->setCurrentText( QString() );
    }
}

// Validity is tested first, so a malformed path gets the path message and is not looked up among
// the used ones. An empty mount point skips the validity test.
void
CreatePartitionDialog::checkMountPointSelection()
{
    const QString mountPoint = selectedMountPoint( m_ui->mountPointComboBox );
    QString problem;
    if ( !mountPoint.isEmpty() && !MountPoint::isValid( mountPoint ) )
    {
        problem = tr( "A mount point is an absolute path such as /home, without \".\" or \"..\" parts and "
                      "without doubled or trailing slashes." );
    }
    else if ( MountPoint::isTaken( mountPoint, m_usedMountPoints ) )
    {
        problem = tr( "Mountpoint already in use. Please select another one." );
    }
    // Kept in a member because updateOkButton() also runs when only the volume name changes and
    // needs the last verdict.
    m_mountPointRefused = !problem.isEmpty();
    m_ui->labelMountPoint->setText( problem );
    updateOkButton();
}

void
CreatePartitionDialog::updateOkButton()
{
    const bool lvNameMissing = m_device->type() == Device::Type::LVM_Device
        && m_ui->lvNameLineEdit->text().trimmed().isEmpty();
    m_ui->buttonBox->button( QDialogButtonBox::Ok )->setEnabled( !m_mountPointRefused && !lvNameMissing );
}

void
CreatePartitionDialog::initPartResizerWidget( Partition* partition )
{
    // Free space has no colour of its own as a partition, so it gets the one meant for a partition
    // placed there.
    const QColor color = KPMHelpers::isPartitionFreeSpace( partition )
        ? ColorUtils::colorForPartitionInFreeSpace( partition )
        : ColorUtils::colorForPartition( partition );
    m_partitionSizeController->init( m_device, partition, color );
    m_partitionSizeController->setPartResizerWidget( m_ui->partResizerWidget, true );
    m_partitionSizeController->setSpinBox( m_ui->sizeSpinBox );
}

void
CreatePartitionDialog::initFromFreeSpace( Partition* freeSpacePartition )
{
    initPartResizerWidget( freeSpacePartition );
}

// Loads a planned partition back into the dialog. The order matters: type and mount point go in
// first, updateMountPointUi() then adapts to them, and the passphrase comes last.
void
CreatePartitionDialog::initFromPartitionToCreate( Partition* partition )
{
    Q_ASSERT( partition );
    if ( partition->roles().has( PartitionRole::Extended ) )
    {
        cDebug() << "Editing extended partitions is not supported for now";
        return;
    }

    initPartResizerWidget( partition );
    // A planned LUKS container is shown as what it holds, still encrypted
    // with the passphrase it was planned with.
    FileSystem::Type type = partition->fileSystem().type();
    QString passphrase;
    // A container whose inner file system is not known keeps the LUKS type. With ext4 inside, the
    // box shows ext4 and createPartition() wraps it again if the passphrase stays confirmed.
    if ( const auto* luks = dynamic_cast< const FS::luks* >( &partition->fileSystem() ); luks && luks->innerFS() )
    {
        type = luks->innerFS()->type();
        passphrase = luks->passphrase();
    }
    m_ui->fsComboBox->setCurrentText( FileSystem::nameForType( type, QStringList() ) );
    setSelectedMountPoint( m_ui->mountPointComboBox, PartitionInfo::mountPoint( partition ) );
    updateMountPointUi();
    // Tests isHidden() rather than isVisible(): before the dialog is shown every child is
    // invisible, while isHidden() tells whether updateMountPointUi() withdrew the box.
    if ( !passphrase.isEmpty() && !m_ui->encryptWidget->isHidden() )
    {
        m_ui->encryptWidget->setPassphrase( passphrase );
    }
}
