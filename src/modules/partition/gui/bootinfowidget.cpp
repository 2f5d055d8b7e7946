/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "bootinfowidget.h"

#include "core/partutils.h"

#include "gui/guihelpers.h"
#include "gui/images.h"
#include "utils/retranslator.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>

// Shows an icon and a short word for the firmware type, with the explanations in tooltips. The
// constructor fixes sizes, colours and layout, and leaves the texts to retranslateUi(), which it
// registers to run on a change of language. That method asks PartUtils::isEfiSystem() on each run,
// so the widget stores no firmware state of its own.
BootInfoWidget::BootInfoWidget( QWidget* parent )
    : QWidget( parent )
    , m_bootIcon( new QLabel )
    , m_bootLabel( new QLabel )
{
    m_bootIcon->setObjectName( QStringLiteral( "bootInfoIcon" ) );
    m_bootLabel->setObjectName( QStringLiteral( "bootInfoLabel" ) );

    auto* mainLayout = new QHBoxLayout;
    // The two labels are created without a parent. The layout is installed on the widget first, so
    // adding them makes the widget their parent and it deletes them.
    setLayout( mainLayout );
    SelvaneUtils::unmarginLayout( mainLayout );
    mainLayout->addWidget( m_bootIcon );
    mainLayout->addWidget( m_bootLabel );

    const QSize iconSize = SelvaneUtils::defaultIconSize();
    m_bootIcon->setMargin( 0 );
    m_bootIcon->setFixedSize( iconSize );
    m_bootIcon->setPixmap( SelvaneUtils::defaultPixmap(
        SelvaneUtils::ImageType::BootEnvironment, SelvaneUtils::ImageMode::Plain, iconSize ) );

    const QFontMetrics metrics( QFont {} );
    // The minimum width fits "BIOS" in the application's default font, plus half a font height as
    // padding. It is measured once, here, and not again when the text changes.
    m_bootLabel->setMinimumWidth( metrics.boundingRect( QStringLiteral( "BIOS" ) ).width()
                                  + SelvaneUtils::defaultFontHeight() / 2 );
    m_bootLabel->setAlignment( Qt::AlignCenter );

    QPalette palette;
    palette.setBrush( QPalette::WindowText, QColor( "#4D4D4D" ) );
    m_bootIcon->setAutoFillBackground( true );
    m_bootLabel->setAutoFillBackground( true );
    m_bootIcon->setPalette( palette );
    m_bootLabel->setPalette( palette );

    SelvaneUtils::Retranslator::attachRetranslator( this, [ this ] { retranslateUi(); } );
}

void
BootInfoWidget::retranslateUi()
{
    m_bootIcon->setToolTip( tr( "The <strong>boot environment</strong> of this system.<br><br>Older x86 systems only "
                                "support <strong>BIOS</strong>.<br>Modern systems usually use <strong>EFI</strong>, "
                                "but may also show up as BIOS if started in compatibility mode." ) );

    // The words EFI and BIOS are left untranslated; only the tooltips go through tr(). Both the
    // word and its tooltip are set in each branch, so they cannot disagree after a repeated call.
    if ( PartUtils::isEfiSystem() )
    {
        m_bootLabel->setText( QStringLiteral( "EFI " ) );
        m_bootLabel->setToolTip(
            tr( "This system was started with an <strong>EFI</strong> boot environment.<br><br>To configure startup "
                "from an EFI environment, this installer must deploy a boot loader application, like "
                "<strong>GRUB</strong> or <strong>systemd-boot</strong> on an <strong>EFI System Partition</strong>. "
                "This is automatic, unless you choose manual partitioning, in which case you must choose it or "
                "create it on your own." ) );
    }
    else
    {
        m_bootLabel->setText( QStringLiteral( "BIOS" ) );
        m_bootLabel->setToolTip(
            tr( "This system was started with a <strong>BIOS</strong> boot environment.<br><br>To configure startup "
                "from a BIOS environment, this installer must install a boot loader, like <strong>GRUB</strong>, "
                "either at the beginning of a partition or on the <strong>Master Boot Record</strong> near the "
                "beginning of the partition table (preferred). This is automatic, unless you choose manual "
                "partitioning, in which case you must set it up on your own." ) );
    }
}
