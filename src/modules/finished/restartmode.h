/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_FINISHED_RESTARTMODE_H
#define SELVANE_FINISHED_RESTARTMODE_H

#include "utils/namedenum.h"

#include <QString>

/* Read by both the step (from the configuration) and the page (for the
 * check box), so it lives apart from either: the page never includes the step.
 */

/// @brief Whether, and how, a restart is offered.
enum class RestartMode
{
    Never = 0,  ///< no restart; the check box is hidden
    UserUnchecked = 1,  ///< the user may ask for one; the box starts unchecked
    UserChecked = 2,  ///< the user may ask for one; the box starts checked
    Always = 3  ///< the machine restarts in any case; the box is checked and cannot be changed
};

/// @brief The configuration names of the restart modes, "never" first (what an unknown name gives).
const SelvaneUtils::NamedEnumTable< RestartMode >& modeNames();

/// @brief The configuration name of @p mode ("never" ...); empty for a value outside the table.
QString modeName( RestartMode mode );

#endif
