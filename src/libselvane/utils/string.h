/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_STRING_H
#define SELVANE_UTILS_STRING_H

#include "selvaneexport.h"

#include <QString>

namespace SelvaneUtils
{
/** @brief Scrambles a password so it is not kept in the clear in memory dumps and logs.
 *
 * This is no encryption: obscure( obscure( s ) ) == s for every string,
 * characters outside the Basic Multilingual Plane included, and every result
 * is valid Unicode so that it survives conversion to UTF-8 (and Python).
 */
SELVANE_EXPORT QString obscure( const QString& text );

/** @brief @p text made safe to put into a rich-text message: '&', '<' and '>' as entities.
 *
 * Quotes and line breaks stay as they are (they mean nothing in element
 * text), so a command or its output keeps its lines.
 */
SELVANE_EXPORT QString escapeForRichText( const QString& text );
}  // namespace SelvaneUtils

#endif
