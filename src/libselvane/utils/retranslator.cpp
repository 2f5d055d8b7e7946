/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "utils/retranslator.h"

#include <QEvent>

namespace SelvaneUtils
{

void
Retranslator::attachRetranslator( QObject* object, std::function< void() > function )
{
    Retranslator* r = nullptr;
    // The object's own child list is the registry: a retranslator attached earlier is found among
    // the direct children and reused.
    for ( QObject* child : object->children() )
    {
        r = qobject_cast< Retranslator* >( child );
        if ( r )
        {
            break;
        }
    }
    if ( !r )
    {
        r = new Retranslator( object );
    }
    // Stored before it runs, so whatever function() itself registers on this object comes after it
    // in the list.
    r->m_functions.append( function );
    function();
}

Retranslator::Retranslator( QObject* parent )
    : QObject( parent )
{
    // parent must not be null.
    parent->installEventFilter( this );
}

bool
Retranslator::eventFilter( QObject* object, QEvent* event )
{
    if ( object == parent() && event->type() == QEvent::LanguageChange )
    {
        // A function may register another one; run only those present now.
        const auto functions = m_functions;
        for ( const auto& f : functions )
        {
            f();
        }
    }
    // The event is not consumed, so the object still handles the language change itself.
    return QObject::eventFilter( object, event );
}

}  // namespace SelvaneUtils
