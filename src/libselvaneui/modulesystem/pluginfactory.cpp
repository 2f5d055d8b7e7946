/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "pluginfactory.h"

#include "utils/logger.h"

#include <cstring>

namespace
{
bool
derivesFrom( const QMetaObject* metaObject, const char* className )
{
    for ( const QMetaObject* m = metaObject; m; m = m->superClass() )
    {
        if ( std::strcmp( m->className(), className ) == 0 )
        {
            return true;
        }
    }
    return false;
}
}  // namespace

namespace Selvane
{

PluginFactory::PluginFactory()
    : QObject()
{
}

PluginFactory::~PluginFactory() = default;

void
PluginFactory::doRegisterPlugin( const QString& keyword,
                                 const QMetaObject* metaObject,
                                 CreateInstanceFunction instanceFunction )
{
    Q_ASSERT( metaObject );
    Q_ASSERT( instanceFunction );
    m_registrations.append( Registration { keyword, metaObject, instanceFunction } );
}

QObject*
PluginFactory::create( const char* iface, QWidget* parentWidget, QObject* parent, const QString& keyword )
{
    if ( !iface )
    {
        return nullptr;
    }
    for ( const auto& r : qAsConst( m_registrations ) )
    {
        // Compare by name: the plug-in and the loader may each hold their own
        // copy of a meta-object, so pointers need not be equal.
        if ( r.keyword == keyword && derivesFrom( r.metaObject, iface ) )
        {
            return r.function( parentWidget, parent );
        }
    }
    cDebug() << "Plug-in factory" << metaObject()->className() << "has no" << iface << "under the keyword" << keyword;
    return nullptr;
}

}  // namespace Selvane
