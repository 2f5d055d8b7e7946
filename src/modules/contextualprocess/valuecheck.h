/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_CONTEXTUALPROCESS_VALUECHECK_H
#define SELVANE_CONTEXTUALPROCESS_VALUECHECK_H

#include <QPair>
#include <QString>

namespace SelvaneUtils
{
class CommandList;
}

/** @brief One expected value of a global-storage variable and the commands it selects.
 *
 * A ValueCheck does not own its command list; copies share it. The
 * ContextualProcessBinding that holds the check owns the list.
 */
class ValueCheck : public QPair< QString, SelvaneUtils::CommandList* >
{
public:
    ValueCheck( const QString& value, SelvaneUtils::CommandList* commands )
        : QPair< QString, SelvaneUtils::CommandList* >( value, commands )
    {
    }

    /// @brief The text that the variable's value must equal (exactly, case-sensitive).
    QString value() const { return first; }
    SelvaneUtils::CommandList* commands() const { return second; }
};

#endif
