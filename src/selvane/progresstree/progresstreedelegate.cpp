/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "progresstreedelegate.h"

#include "progresstreemodel.h"
#include "selvaneapplication.h"

#include "branding.h"
#include "gui/guihelpers.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

namespace
{
// Sizes and paints the sidebar's rows. sizeHint() reserves one line of text plus margins, paint()
// sets the sidebar's brush and pen, and paintViewStep() swaps in the current-step colours where
// the model reports the current page, then draws and measures the text until it fits. Colours and
// fonts are looked up again for each row, so no painting state is kept between calls.
constexpr int itemMargin = 8;
// Sizes run from itemFontSize() down to four points less, which is the default size again: with a
// default of 10 the passes use 14, 13, 12, 11 and 10 points.
constexpr int maximumPasses = 5;

int
itemFontSize()
{
    return SelvaneUtils::defaultFontSize() + 4;
}

QColor
brandingColor( Selvane::Branding::StyleEntry entry )
{
    const Selvane::Branding* branding = Selvane::Branding::instance();
    return branding ? QColor( branding->styleString( entry ) ) : QColor();
}

QString
brandingStyle( Selvane::Branding::StyleEntry entry )
{
    const Selvane::Branding* branding = Selvane::Branding::instance();
    return branding ? branding->styleString( entry ) : QString();
}

QFont
itemFont( int points )
{
    QFont font = qApp->font();
    // QFont rejects sizes of zero or below, so a tiny default size is held at one point.
    font.setPointSize( qMax( 1, points ) );
    font.setBold( false );
    return font;
}
}  // namespace

QSize
ProgressTreeDelegate::sizeHint( const QStyleOptionViewItem& option, const QModelIndex& index ) const
{
    if ( !index.isValid() )
    {
        return option.rect.size();
    }
    const QFontMetrics metrics( itemFont( itemFontSize() ) );
    // Measured with the largest font, so a row keeps its height when paintViewStep() shrinks the
    // text. A font height of 20 gives 20 + 2 * 8 = 36.
    return QSize( option.rect.width(), metrics.height() + 2 * itemMargin );
}

void
ProgressTreeDelegate::paint( QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index ) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption( &opt, index );
    opt.text.clear();

    // paintViewStep() changes the pen, brush and font; restoring them keeps one row's settings
    // from leaking into the next.
    painter->save();
    painter->setBrush( QBrush( brandingColor( Selvane::Branding::SidebarBackground ) ) );
    painter->setPen( brandingColor( Selvane::Branding::SidebarText ) );
    paintViewStep( painter, opt, index );
    painter->restore();
}

int
ProgressTreeDelegate::paintViewStep( QPainter* painter,
                                     const QStyleOptionViewItem& option,
                                     const QModelIndex& index ) const
{
    const QRect textRect = option.rect.adjusted( itemMargin, itemMargin, -itemMargin, -itemMargin );
    QFont font = itemFont( itemFontSize() );
    painter->setFont( font );

    if ( index.data( ProgressTreeModel::CurrentStepRole ).toBool() )
    {
        painter->setPen( brandingColor( Selvane::Branding::CurrentStepText ) );
        const QString background = brandingStyle( Selvane::Branding::CurrentStepBackground );
        if ( background.isEmpty() )
        {
            const SelvaneApplication* app = SelvaneApplication::instance();
            const QWidget* window = app ? app->mainWindow() : nullptr;
            painter->setBrush( window ? window->palette().window() : option.palette.window() );
        }
        else
        {
            painter->setBrush( QColor( background ) );
        }
    }

    const QString text = index.data( Qt::DisplayRole ).toString();
    int pass = 1;
    for ( ;; ++pass )
    {
        // Refilling the whole row wipes the larger text of the pass before, which would otherwise
        // show through.
        painter->fillRect( option.rect, painter->brush().color() );
        // A name too long even at the smallest size loses its end, not both ends.
        const QString shown = pass == maximumPasses
            ? QFontMetrics( font ).elidedText( text, Qt::ElideRight, textRect.width() )
            : text;
        QRect bounds;
        painter->drawText( textRect, Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine, shown, &bounds );
        // In a row 200 wide the text has 200 - 16 = 184: a name 190 wide goes on to another pass,
        // one 180 wide stops here.
        if ( pass == maximumPasses || bounds.width() <= textRect.width() )
        {
            break;
        }
        // The counter has not advanced yet, so the second pass gets the base size minus 1.
        font = itemFont( itemFontSize() - pass );
        painter->setFont( font );
    }
    return pass;
}
