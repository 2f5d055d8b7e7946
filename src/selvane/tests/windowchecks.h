/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANE_SHELL_TESTS_WINDOWCHECKS_H
#define SELVANE_SHELL_TESTS_WINDOWCHECKS_H

#include <QStringList>

class QWidget;

/// @brief The Alt keys that more than one visible control of @p window answers to.
QStringList clashingMnemonics( const QWidget* window );

/// @brief The visible widgets of @p window that are not wholly inside it (scrolled content aside).
QStringList controlsOutside( const QWidget* window );

/// @brief Empty when a page can be used in @p window: no shared Alt key, nothing outside, no larger than the screen.
QStringList pageProblems( const QWidget* window );

#endif
