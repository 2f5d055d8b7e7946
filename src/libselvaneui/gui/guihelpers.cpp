/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "guihelpers.h"

#include "settings.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLayout>
#include <QWidget>

namespace
{
// Every font and icon size here derives from these two values: the recorded point size and the
// height measured from it on demand. Recording a new size discards the height, so the next request
// measures afresh and icons follow. The layout helpers recurse through nested layouts, and the two
// final lookups turn an absent singleton into false or an empty string.
int s_defaultFontSize = 0;
int s_defaultFontHeight = 0;  // 0 or less: not measured yet

QFont
applicationFontAt( int points )
{
    QFont font = QGuiApplication::font();
    // Before start-up has recorded a size, keep the application's own.
    if ( points > 0 )
    {
        font.setPointSize( points );
    }
    return font;
}
}  // namespace

namespace SelvaneUtils
{

int
defaultFontSize()
{
    return s_defaultFontSize;
}

void
setDefaultFontSize( int points )
{
    s_defaultFontSize = points;
    s_defaultFontHeight = 0;
}

int
defaultFontHeight()
{
    if ( s_defaultFontHeight < 1 )
    {
        s_defaultFontHeight = QFontMetrics( defaultFont() ).height();
    }
    return s_defaultFontHeight;
}

QFont
defaultFont()
{
    return applicationFontAt( s_defaultFontSize );
}

QFont
largeFont()
{
    // With nothing recorded and an 11-point application font, the result is 15 points. A font
    // sized in pixels reports -1 points, so 0 is passed on and the font returns unenlarged.
    const int base = s_defaultFontSize > 0 ? s_defaultFontSize : QGuiApplication::font().pointSize();
    return applicationFontAt( base > 0 ? base + 4 : 0 );
}

QSize
defaultIconSize()
{
    const int side = int( 1.6 * defaultFontHeight() );
    return QSize( side, side );
}

void
unmarginLayout( QLayout* layout )
{
    if ( !layout )
    {
        return;
    }
    layout->setContentsMargins( 0, 0, 0, 0 );
    layout->setSpacing( 0 );
    for ( int i = 0; i < layout->count(); ++i )
    {
        if ( QLayout* inner = layout->itemAt( i )->layout() )
        {
            unmarginLayout( inner );
        }
    }
}

void
clearLayout( QLayout* layout )
{
    if ( !layout )
    {
        return;
    }
    // takeAt( 0 ) shifts the remaining items down and hands over ownership, until an empty layout
    // yields null.
    while ( QLayoutItem* item = layout->takeAt( 0 ) )
    {
        if ( QWidget* widget = item->widget() )
        {
            widget->deleteLater();
        }
        if ( QLayout* inner = item->layout() )
        {
            // A nested layout is its own item, so it must be emptied before the delete below
            // destroys it.
            clearLayout( inner );
        }
        delete item;
    }
}

bool
isSetupMode()
{
    const auto* settings = Selvane::Settings::instance();
    return settings && settings->isSetupMode();
}

QString
brandingString( Selvane::Branding::StringEntry entry )
{
    const auto* branding = Selvane::Branding::instance();
    return branding ? branding->string( entry ) : QString();
}

}  // namespace SelvaneUtils
