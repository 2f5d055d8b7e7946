/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "deviceinfowidget.h"

#include "gui/guihelpers.h"
#include "gui/images.h"
#include "utils/retranslator.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

// Shows a partition table type as an icon and a short name, both with tooltips. The type is kept
// in m_tableType, and retranslateUi() derives the label's texts from it, so a new type and a new
// language take the same path. Until setPartitionTableType() is called, the type is
// unknownTableType, which is shown as a question mark.
DeviceInfoWidget::DeviceInfoWidget( QWidget* parent )
    : QWidget( parent )
    , m_ptIcon( new QLabel )
    , m_ptLabel( new QLabel )
{
    m_ptIcon->setObjectName( QStringLiteral( "deviceInfoIcon" ) );
    m_ptLabel->setObjectName( QStringLiteral( "deviceInfoLabel" ) );

    auto* mainLayout = new QHBoxLayout;
    setLayout( mainLayout );
    SelvaneUtils::unmarginLayout( mainLayout );
    // Both labels were made without a parent. The layout is already installed on this widget, so
    // adding them makes the widget their parent, which also deletes them.
    mainLayout->addWidget( m_ptIcon );
    mainLayout->addWidget( m_ptLabel );

    const QSize iconSize = SelvaneUtils::defaultIconSize();
    m_ptIcon->setMargin( 0 );
    m_ptIcon->setFixedSize( iconSize );
    m_ptIcon->setPixmap( SelvaneUtils::defaultPixmap(
        SelvaneUtils::ImageType::PartitionTable, SelvaneUtils::ImageMode::Plain, iconSize ) );

    // Wide enough for the longest short name.
    const QFontMetrics metrics( QFont {} );
    // Half a font height is added as padding: with a font height of 16, the minimum is the width
    // of the text plus 8 pixels. As a minimum, it keeps the label from changing width between
    // names that are shorter than this.
    m_ptLabel->setMinimumWidth( metrics.boundingRect( QStringLiteral( "Amiga" ) ).width()
                                + SelvaneUtils::defaultFontHeight() / 2 );
    m_ptLabel->setAlignment( Qt::AlignCenter );

    QPalette palette;
    // WindowText is the role a QLabel draws its text with, so this greys the type name; the other
    // roles are left as they are.
    palette.setBrush( QPalette::WindowText, QColor( "#4D4D4D" ) );
    m_ptIcon->setAutoFillBackground( true );
    m_ptLabel->setAutoFillBackground( true );
    m_ptIcon->setPalette( palette );
    m_ptLabel->setPalette( palette );

    SelvaneUtils::Retranslator::attachRetranslator( this, [ this ] { retranslateUi(); } );
}

void
DeviceInfoWidget::setPartitionTableType( PartitionTable::TableType type )
{
    // Must be stored before the call below, which reads the type from the member and takes no
    // argument.
    m_tableType = type;
    retranslateUi();
}

void
DeviceInfoWidget::retranslateUi()
{
    // Upper case suits names that are abbreviations, such as "gpt", which becomes "GPT". The
    // switch below replaces the result for the types that need another spelling.
    QString typeString = PartitionTable::tableTypeToName( m_tableType ).toUpper();

    // fix up if the name shouldn't be uppercase:
    switch ( m_tableType )
    {
    case PartitionTable::unknownTableType:
        typeString = QStringLiteral( " ? " );
        break;
    case PartitionTable::msdos:
    // Both MS-DOS variants get the same short name, and the same explanation further down.
    case PartitionTable::msdos_sectorbased:
        typeString = QStringLiteral( "MBR" );
        break;
    case PartitionTable::loop:
        typeString = QStringLiteral( "loop" );
        break;
    case PartitionTable::mac:
        typeString = QStringLiteral( "Mac" );
        break;
    case PartitionTable::amiga:
        typeString = QStringLiteral( "Amiga" );
        break;
    case PartitionTable::sun:
        typeString = QStringLiteral( "Sun" );
        break;
    default:
        break;
    }

    // Built after the switch above so that it carries the corrected name, for example "MBR". In
    // the switch below, loop and unknown types replace this sentence, since it would claim a table
    // that is not there or not known; GPT and MBR append to it, and other types keep it as it is.
    QString toolTipString = tr( "This device has a <strong>%1</strong> partition table." ).arg( typeString );
    switch ( m_tableType )
    {
    case PartitionTable::loop:
        toolTipString = tr( "This is a <strong>loop</strong> device.<br><br>It is a pseudo-device with no partition "
                            "table that makes a file accessible as a block device. This kind of setup usually only "
                            "contains a single filesystem." );
        break;
    case PartitionTable::unknownTableType:
        toolTipString = tr( "This installer <strong>cannot detect a partition table</strong> on the selected storage "
                            "device.<br><br>The device either has no partition table, or the partition table is "
                            "corrupted or of an unknown type.<br>This installer can create a new partition table for "
                            "you, either automatically, or through the manual partitioning page." );
        break;
    case PartitionTable::gpt:
        toolTipString += tr( "<br><br>This is the recommended partition table type for modern systems which start "
                             "from an <strong>EFI</strong> boot environment." );
        break;
    case PartitionTable::msdos:
    case PartitionTable::msdos_sectorbased:
        toolTipString += tr(
            "<br><br>This partition table type is only advisable on older systems which start from a "
            "<strong>BIOS</strong> boot environment. GPT is recommended in most other cases.<br><br>"
            "<strong>Warning:</strong> the MBR partition table is an obsolete MS-DOS era standard.<br>Only 4 "
            "<em>primary</em> partitions may be created, and of those 4, one can be an <em>extended</em> "
            "partition, which may in turn contain many <em>logical</em> partitions." );
        break;
    default:
        break;
    }

    m_ptLabel->setText( typeString );
    m_ptLabel->setToolTip( toolTipString );

    // Does not depend on the type, but is set here so that it is translated again together with
    // the other texts.
    m_ptIcon->setToolTip( tr( "The type of <strong>partition table</strong> on the selected storage device.<br><br>"
                              "The only way to change the partition table type is to erase and recreate the partition "
                              "table from scratch, which destroys all data on the storage device.<br>This installer "
                              "will keep the current partition table unless you explicitly choose otherwise.<br>If "
                              "unsure, on modern systems GPT is preferred." ) );
}
