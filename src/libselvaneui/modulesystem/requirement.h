/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_MODULESYSTEM_REQUIREMENT_H
#define SELVANEUI_MODULESYSTEM_REQUIREMENT_H

#include "selvaneuiexport.h"

#include <QList>
#include <QMetaType>
#include <QString>

#include <functional>

namespace Selvane
{

/** @brief One checked requirement of a module, such as enough memory.
 *
 * The texts are functions rather than strings so that they are produced in
 * the language that is current when they are shown, not when the check ran
 * (the check runs on a worker thread, long before the user picks a language).
 *
 * @code
 * Selvane::RequirementEntry entry { QStringLiteral( "ram" ),
 *                                   [] { return tr( "has at least 2 GiB of memory" ); },
 *                                   [] { return tr( "The system does not have enough memory." ); },
 *                                   memoryInBytes >= 2_GiB,
 *                                   true };
 * @endcode
 */
struct SELVANEUI_EXPORT RequirementEntry
{
    using TextFunction = std::function< QString() >;

    /// @brief Identifier used in logs ("storage", "ram", ...).
    QString name;
    /// @brief What is checked, as shown to the user.
    TextFunction checkText;
    /// @brief What to tell the user when the requirement is not met.
    TextFunction failureText;
    bool isSatisfied = false;
    /// @brief Whether failing this requirement blocks the installation.
    bool isMandatory = false;

    /// @brief Whether there is a (non-empty) check text to show.
    bool hasDetails() const;

    /// @brief The check text, or an empty string when there is no function.
    QString checkTextString() const;
    /// @brief The failure text, or an empty string when there is no function.
    QString failureTextString() const;
};

/// @brief All the requirements of one module (or, collected, of several).
using RequirementsList = QList< RequirementEntry >;

}  // namespace Selvane

Q_DECLARE_METATYPE( Selvane::RequirementEntry )

#endif
