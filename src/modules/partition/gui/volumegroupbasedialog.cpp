/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "volumegroupbasedialog.h"

#include "ui_volumegroupbasedialog.h"

#include "gui/listphysicalvolumewidgetitem.h"
#include "gui/partitiondialoghelpers.h"

#include <kpmcore/core/partition.h>
#include <kpmcore/util/capacity.h>

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>

// Lets the user tick physical volumes for a volume group and keeps the shown totals and the OK
// button in step with the choice. The constructor fills the form first and connects the signals
// last, so the handlers answer only later edits. They pass through checkedItems(), which feeds
// both the size sum and the OK test; m_totalSizeValue and m_usedSizeValue carry the sizes between
// the methods. The group name is held by reference, so the caller's string must outlive the
// dialog.
VolumeGroupBaseDialog::VolumeGroupBaseDialog( QString& vgName, QVector< const Partition* > pvList, QWidget* parent )
    : QDialog( parent )
    , m_ui( new Ui::VolumeGroupBaseDialog )
    , m_vgNameValue( vgName )
{
    m_ui->setupUi( this );

    for ( const Partition* partition : qAsConst( pvList ) )
    {
        m_ui->pvList->addItem( new ListPhysicalVolumeWidgetItem( partition, false ) );
    }

    m_ui->vgType->addItems( { QStringLiteral( "LVM" ), QStringLiteral( "RAID" ) } );
    m_ui->vgType->setCurrentIndex( 0 );

    m_ui->vgName->setValidator( lvmNameValidator( this ) );
    m_ui->vgName->setText( m_vgNameValue );

    // Virtual, but during construction this runs the version of this class: a subclass with its
    // own conditions must call it again once it is built.
    updateOkButton();
    updateTotalSize();

    connect( m_ui->pvList,
             &QListWidget::itemChanged,
             this,
             [ this ]( QListWidgetItem* )
             {
                 updateTotalSize();
                 updateOkButton();
             } );
    connect( m_ui->peSize,
             QOverload< int >::of( &QSpinBox::valueChanged ),
             this,
             [ this ]( int )
             {
                 updateTotalSectors();
                 updateOkButton();
             } );
    connect( m_ui->vgName, &QLineEdit::textChanged, this, [ this ]( const QString& ) { updateOkButton(); } );
}

VolumeGroupBaseDialog::~VolumeGroupBaseDialog()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete m_ui;
}

QVector< const Partition* >
VolumeGroupBaseDialog::checkedItems() const
{
    QVector< const Partition* > items;
    for ( int row = 0; row < m_ui->pvList->count(); ++row )
    {
        // The cast gives null for a row of another item type, which is then skipped.
        auto* item = dynamic_cast< ListPhysicalVolumeWidgetItem* >( m_ui->pvList->item( row ) );
        if ( item && item->checkState() == Qt::Checked )
        {
            items << item->partition();
        }
    }
    return items;
}

bool
VolumeGroupBaseDialog::isSizeValid() const
{
    // Equal sizes pass, so a group may be full. With nothing in use yet (0) the test always holds.
    return m_totalSizeValue >= m_usedSizeValue;
}

void
VolumeGroupBaseDialog::updateOkButton()
{
    okButton()->setEnabled( isSizeValid() && !checkedItems().empty() && !m_ui->vgName->text().isEmpty()
                            && m_ui->peSize->value() > 0 );
}

void
VolumeGroupBaseDialog::setUsedSizeValue( qint64 usedSize )
{
    // Only stores and shows the value: call updateOkButton() afterwards if the button should
    // follow.
    m_usedSizeValue = usedSize;
    m_ui->usedSize->setText( Capacity::formatByteSize( usedSize, 2 ) );
}

void
VolumeGroupBaseDialog::setLVQuantity( qint32 lvQuantity )
{
    m_ui->lvQuantity->setText( QString::number( lvQuantity ) );
}

void
VolumeGroupBaseDialog::updateTotalSize()
{
    // A physical volume counts only with its whole extents.
    const qint64 extent = qint64( m_ui->peSize->value() ) * 1024 * 1024;
    // Starts from 0 on each call, so unticked volumes drop out of the sum.
    m_totalSizeValue = 0;
    for ( const Partition* partition : checkedItems() )
    {
        const qint64 capacity = partition->capacity();
        // With 4 MiB extents (4194304 bytes), a volume of 10000000 bytes counts as 8388608, two
        // extents. An extent of 0 would divide by zero, so the full capacity counts then.
        m_totalSizeValue += extent > 0 ? capacity - capacity % extent : capacity;
    }
    m_ui->totalSize->setText( Capacity::formatByteSize( m_totalSizeValue, 2 ) );
    updateTotalSectors();
}

void
VolumeGroupBaseDialog::updateTotalSectors()
{
    // Widened to 64 bits before multiplying: 2048 MiB is already 2^31 bytes, too much for an int.
    const qint64 extent = qint64( m_ui->peSize->value() ) * 1024 * 1024;
    const qint64 extents = extent > 0 ? m_totalSizeValue / extent : 0;
    // The number shown is a count of extents: 8388608 bytes at 4 MiB each give 2.
    m_ui->totalSectors->setText( QString::number( extents ) );
}

QLineEdit*
VolumeGroupBaseDialog::vgName() const
{
    return m_ui->vgName;
}

QComboBox*
VolumeGroupBaseDialog::vgType() const
{
    return m_ui->vgType;
}

QSpinBox*
VolumeGroupBaseDialog::peSize() const
{
    return m_ui->peSize;
}

QListWidget*
VolumeGroupBaseDialog::pvList() const
{
    return m_ui->pvList;
}

QPushButton*
VolumeGroupBaseDialog::okButton() const
{
    return m_ui->buttonBox->button( QDialogButtonBox::Ok );
}
