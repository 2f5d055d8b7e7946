/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANEUI_GUI_GUIHELPERS_H
#define SELVANEUI_GUI_GUIHELPERS_H

#include "branding.h"
#include "selvaneuiexport.h"

#include <QFont>
#include <QSize>

class QLayout;

/** @file
 * Fonts and sizes derived from the one default font size that the
 * application records at start-up, two layout helpers, and the settings and
 * branding as pages read them, safe before either exists.
 */
namespace SelvaneUtils
{
/// @brief The default font size in points, as recorded by setDefaultFontSize().
SELVANEUI_EXPORT int defaultFontSize();
/** @brief Records the default font size; call it once at start-up, before any window exists.
 *
 * The next defaultFontHeight() measures the height again.
 */
SELVANEUI_EXPORT void setDefaultFontSize( int points );
/// @brief The pixel height of defaultFont(), measured on first use.
SELVANEUI_EXPORT int defaultFontHeight();
/// @brief The application's font at the default size.
SELVANEUI_EXPORT QFont defaultFont();
/// @brief The application's font, 4 points larger than the default size.
SELVANEUI_EXPORT QFont largeFont();
/// @brief A square of 1.6 default font heights (rounded down).
SELVANEUI_EXPORT QSize defaultIconSize();

/** @brief Sets the margins and spacing of @p layout, and of every layout in it, to 0.
 *
 * Widgets inside keep their own margins.
 */
SELVANEUI_EXPORT void unmarginLayout( QLayout* layout );
/** @brief Empties @p layout, and every layout in it.
 *
 * Widgets are deleted later, from the event loop (deleteLater()), so a widget
 * that is handling an event of its own may clear the layout it sits in.
 */
SELVANEUI_EXPORT void clearLayout( QLayout* layout );

/// @brief Whether the application runs in setup mode; false while there are no settings.
SELVANEUI_EXPORT bool isSetupMode();
/// @brief The branding's text of @p entry; empty while there is no branding.
SELVANEUI_EXPORT QString brandingString( Selvane::Branding::StringEntry entry );

}  // namespace SelvaneUtils

#endif
