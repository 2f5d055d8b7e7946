/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "contextualprocessbinding.h"

#include "utils/commandlist.h"

// Picks a command list by the value of one variable. append() records the checks in order and
// keeps m_wildcard as a second pointer to the list of the "*" entry, while run() compares the
// checks first.
ContextualProcessBinding::ContextualProcessBinding( const QString& variable )
    : m_variable( variable )
{
}

ContextualProcessBinding::~ContextualProcessBinding()
{
    // The wildcard is also one of the checks: it goes with them.
    for ( const ValueCheck& check : qAsConst( m_checks ) )
    {
        delete check.commands();
    }
    m_wildcard = nullptr;
}

void
ContextualProcessBinding::append( const QString& value, SelvaneUtils::CommandList* commands )
{
    m_checks.append( ValueCheck( value, commands ) );
    if ( value == QStringLiteral( "*" ) )
    {
        m_wildcard = commands;
    }
}

Selvane::JobResult
ContextualProcessBinding::run( const QString& value ) const
{
    for ( const ValueCheck& check : m_checks )
    {
        if ( check.value() == value )
        {
            return check.commands()->run();
        }
    }
    // Reached only after every check has been compared, so a "*" appended first does not shadow an
    // exact match further on.
    if ( m_wildcard )
    {
        return m_wildcard->run();
    }
    return Selvane::JobResult::ok();
}
