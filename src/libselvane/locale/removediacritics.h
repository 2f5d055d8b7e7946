/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LOCALE_REMOVEDIACRITICS_H
#define SELVANE_LOCALE_REMOVEDIACRITICS_H

#include "selvaneexport.h"

#include <QString>

namespace SelvaneUtils
{
/** @brief @p text with the diacritical marks of its letters removed.
 *
 * Accented letters become their base letter ("Zoë Ångström" gives
 * "Zoe Angstrom"); a few letters without a decomposition get a common
 * Latin spelling ("ß" gives "ss", "ø" gives "o"). Every other character
 * stays in place.
 */
SELVANE_EXPORT QString removeDiacritics( const QString& text );
}  // namespace SelvaneUtils

#endif
