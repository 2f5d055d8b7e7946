/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANE_SHELL_WINDOWSIZING_H
#define SELVANE_SHELL_WINDOWSIZING_H

#include "branding.h"

#include <QMargins>
#include <QRect>
#include <QSize>

namespace SelvaneUtils
{
constexpr int windowMinimumWidth = 800;
constexpr int windowMinimumHeight = 520;
constexpr int windowPreferredWidth = 1024;
constexpr int windowPreferredHeight = 520;

/** @brief The main window's sizes for one screen and one branding.
 *
 * Kept apart from the window so that the rules can be checked without one.
 */
struct WindowSizing
{
    QSize minimum;
    QSize proposed;
    int sidebarWidth = 0;
};

/** @brief The pixels of a branding dimension; 0 for an invalid one or an unknown unit.
 *
 * Font heights are multiplied by @p fontHeight.
 */
int windowDimensionToPixels( const Selvane::Branding::WindowDimension& dimension, int fontHeight );

/** @brief The window's minimum and proposed size and the sidebar's width.
 *
 * @p available is the desktop space for the window, @p width and @p height
 * the branding's wish, @p fontHeight the default font's height in pixels.
 */
WindowSizing windowSizing( const QSize& available,
                           const Selvane::Branding::WindowDimension& width,
                           const Selvane::Branding::WindowDimension& height,
                           int fontHeight );
/** @brief The window's geometry after a page asked for @p extraHeight more.
 *
 * @p geometry is the window's own geometry, @p frame what the window
 * manager's frame adds around it and @p available the desktop space. The
 * window grows by what was asked, never beyond the available height, and
 * moves up where its frame would leave the available space, so that the
 * buttons at its bottom stay on the screen.
 */
QRect enlargedGeometry( const QRect& geometry, const QMargins& frame, const QRect& available, int extraHeight );
}  // namespace SelvaneUtils

#endif
