/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "requirement.h"

namespace Selvane
{

// Evaluates a requirement's text functions anew at each call. An unset std::function yields empty
// text, since calling it would throw std::bad_function_call.
bool
RequirementEntry::hasDetails() const
{
    return !checkTextString().isEmpty();
}

QString
RequirementEntry::checkTextString() const
{
    return checkText ? checkText() : QString();
}

QString
RequirementEntry::failureTextString() const
{
    return failureText ? failureText() : QString();
}

}  // namespace Selvane
