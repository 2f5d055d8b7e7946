/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "contextualprocessjob.h"

#include "contextualprocessbinding.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/commandlist.h"
#include "utils/logger.h"
#include "utils/variant.h"

#include <climits>

// Turns the module's configuration into one binding per variable, then lets each binding choose a
// command list by the value found in the global storage. setConfigurationMap() has to run before
// exec(), because it fills m_bindings, which the job owns and exec() only walks. Without bindings
// the job succeeds and does nothing.
SELVANE_PLUGIN_FACTORY_DEFINITION( ContextualProcessJobFactory, registerPlugin< ContextualProcessJob >(); )

ContextualProcessJob::ContextualProcessJob( QObject* parent )
    : Selvane::CppJob( parent )
{
}

ContextualProcessJob::~ContextualProcessJob()
{
    // Each binding deletes its own command lists in turn.
    qDeleteAll( m_bindings );
}

QString
ContextualProcessJob::prettyName() const
{
    return tr( "Contextual Processes Job" );
}

Selvane::JobResult
ContextualProcessJob::exec()
{
    const Selvane::GlobalStorage* gs = Selvane::JobQueue::instance()->globalStorage();
    for ( const ContextualProcessBinding* binding : qAsConst( m_bindings ) )
    {
        // An absent variable is skipped with a warning, so not even its "*" list runs. A variable
        // that is present but has an empty text does reach run(), where only "*" can apply, since
        // empty value keys are refused during configuration.
        if ( gs->contains( binding->variable() ) )
        {
            // Lists and maps have no text form and give the empty text.
            const auto result = binding->run( gs->value( binding->variable() ).toString() );
            if ( !result )
            {
                return result;
            }
        }
        else
        {
            cWarning() << "ContextualProcess checks for unknown variable" << binding->variable();
        }
    }
    return Selvane::JobResult::ok();
}

void
ContextualProcessJob::setConfigurationMap( const QVariantMap& configurationMap )
{
    const bool dontChroot = SelvaneUtils::getBool( configurationMap, QStringLiteral( "dontChroot" ), false );
    qint64 timeout = SelvaneUtils::getInteger( configurationMap, QStringLiteral( "timeout" ), 10 );
    // Zero and negative values fall back to the default of 10.
    if ( timeout < 1 )
    {
        timeout = 10;
    }
    // Must precede the cast to int below: 3000000000 becomes 2147483647 here instead of being
    // mangled by the narrowing.
    timeout = qMin< qint64 >( timeout, INT_MAX );

    // A second configuration replaces the first rather than adding to it.
    qDeleteAll( m_bindings );
    // qDeleteAll() leaves the dead pointers in the list, so it has to be emptied before new
    // bindings are added.
    m_bindings.clear();

    // QVariantMap iterates in key order: that, not the file's order, is the order of the variables.
    for ( auto it = configurationMap.cbegin(); it != configurationMap.cend(); ++it )
    {
        const QString& variable = it.key();
        if ( variable.isEmpty() || variable == QStringLiteral( "dontChroot" )
             || variable == QStringLiteral( "timeout" ) )
        {
            continue;
        }
        // A variable whose entry is not a map is dropped with a warning, and the remaining
        // variables are still configured.
        if ( it.value().type() != QVariant::Map )
        {
            cWarning() << moduleInstanceKey() << "bad configuration values for" << variable;
            continue;
        }

        auto* binding = new ContextualProcessBinding( variable );
        // Appended before its values are read, so a variable with an empty map still counts as
        // configured: count( variable ) gives 0 rather than -1.
        m_bindings.append( binding );

        const QVariantMap values = it.value().toMap();
        for ( auto valueIt = values.cbegin(); valueIt != values.cend(); ++valueIt )
        {
            if ( valueIt.key().isEmpty() )
            {
                cWarning() << moduleInstanceKey() << "variable" << variable << "unrecognized value" << valueIt.key();
                continue;
            }
            auto* commands = new SelvaneUtils::CommandList( valueIt.value(), !dontChroot, int( timeout ) );
            // An empty list is a choice; a number or a map without "command" would let the
            // value pass without running anything, so name where it is.
            const QVariant& script = valueIt.value();
            if ( commands->isEmpty() && !( script.type() == QVariant::List && script.toList().isEmpty() ) )
            {
                cWarning() << "Configuration" << SelvaneUtils::ConfigurationSource::current() << "key" << variable
                           << "value" << valueIt.key() << "of" << moduleInstanceKey()
                           << "holds no command that can run:" << Logger::excerpt( Logger::toString( script ) );
            }
            // A list that holds no commands is appended too. Its value then matches in run(),
            // which keeps the "*" list from running for it. From here on the binding owns the
            // list.
            binding->append( valueIt.key(), commands );
        }
    }
}

int
ContextualProcessJob::count() const
{
    return m_bindings.count();
}

int
ContextualProcessJob::count( const QString& variable ) const
{
    // Variables come from the keys of a map and are therefore unique, so the first match is the
    // only one.
    for ( const ContextualProcessBinding* binding : m_bindings )
    {
        if ( binding->variable() == variable )
        {
            return binding->checks().count();
        }
    }
    return -1;
}
