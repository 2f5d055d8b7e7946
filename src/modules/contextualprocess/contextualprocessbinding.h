/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_CONTEXTUALPROCESS_CONTEXTUALPROCESSBINDING_H
#define SELVANE_CONTEXTUALPROCESS_CONTEXTUALPROCESSBINDING_H

#include "valuecheck.h"

#include "jobresult.h"

#include <QList>
#include <QString>

namespace SelvaneUtils
{
class CommandList;
}

/** @brief The command lists configured for one global-storage variable.
 *
 * Each expected value has its own list; the value "*" is the wildcard,
 * whose list runs when no other value matches. The binding owns every list
 * appended to it.
 */
class ContextualProcessBinding
{
public:
    explicit ContextualProcessBinding( const QString& variable );
    ~ContextualProcessBinding();

    ContextualProcessBinding( const ContextualProcessBinding& ) = delete;
    ContextualProcessBinding& operator=( const ContextualProcessBinding& ) = delete;

    /// @brief The global-storage key that is looked at.
    QString variable() const { return m_variable; }
    /// @brief The checks in the order they were appended, the "*" entry included.
    const QList< ValueCheck >& checks() const { return m_checks; }
    /// @brief The "*" entry's list; null when there is none.
    const SelvaneUtils::CommandList* wildcard() const { return m_wildcard; }

    /// @brief Appends a check for @p value and takes ownership of @p commands.
    void append( const QString& value, SelvaneUtils::CommandList* commands );

    /** @brief Runs the list of the first check whose value equals @p value.
     *
     * Without such a check the wildcard list runs; without a wildcard
     * nothing runs and the result is success.
     */
    Selvane::JobResult run( const QString& value ) const;

private:
    QString m_variable;
    QList< ValueCheck > m_checks;
    SelvaneUtils::CommandList* m_wildcard = nullptr;
};

#endif
