/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include <boost/python.hpp>

#include "globalstoragepythonwrapper.h"

#include "globalstorage.h"
#include "python/variant.h"
#include "utils/logger.h"

#include <QMutex>
#include <QMutexLocker>

namespace bp = boost::python;

namespace SelvanePython
{

namespace
{
// Gives Python scripts access to a key/value store, converting keys and values at the boundary.
// The script-facing methods reach it through store(), which replaces a destroyed store with a
// process-wide fallback. The fallback is created on first need; this mutex guards its pointer, not
// the entries in it.
QMutex s_fallbackMutex;
Selvane::GlobalStorage* s_fallback = nullptr;

// Test and creation share one lock, so two threads cannot each create a store.
Selvane::GlobalStorage*
fallbackStorage()
{
    QMutexLocker lock( &s_fallbackMutex );
    if ( !s_fallback )
    {
        // Lives until the process ends: scripts may keep wrappers around.
        s_fallback = new Selvane::GlobalStorage();
    }
    return s_fallback;
}

QString
keyOf( const std::string& key )
{
    return QString::fromStdString( key );
}
}  // namespace

GlobalStoragePythonWrapper::GlobalStoragePythonWrapper( Selvane::GlobalStorage* store )
    : m_storage( store ? store : fallbackStorage() )
{
}

// Never returns null. The switch to the fallback is kept in m_storage, so the warning is not
// repeated on the next call; entries of the destroyed store are not carried over.
Selvane::GlobalStorage*
GlobalStoragePythonWrapper::store() const
{
    if ( m_storage.isNull() )
    {
        // The job queue that owned the store is gone; a script that kept the
        // wrapper must not touch freed memory.
        cWarning() << "The global storage of a Python wrapper is gone; using the fallback store.";
        m_storage = fallbackStorage();
    }
    return m_storage.data();
}

bool
GlobalStoragePythonWrapper::contains( const std::string& key ) const
{
    return store()->contains( keyOf( key ) );
}

int
GlobalStoragePythonWrapper::count() const
{
    return store()->count();
}

void
GlobalStoragePythonWrapper::insert( const std::string& key, const bp::object& value )
{
    store()->insert( keyOf( key ), variantFromPyObject( value ) );
}

bp::list
GlobalStoragePythonWrapper::keys() const
{
    bp::list result;
    for ( const QString& key : store()->keys() )
    {
        result.append( stringToPyObject( key ) );
    }
    return result;
}

int
GlobalStoragePythonWrapper::remove( const std::string& key )
{
    return store()->remove( keyOf( key ) );
}

bp::object
GlobalStoragePythonWrapper::value( const std::string& key ) const
{
    return variantToPyObject( store()->value( keyOf( key ) ) );
}

// Unlike fallbackStorage() this creates nothing, so callers must handle null.
Selvane::GlobalStorage*
GlobalStoragePythonWrapper::globalStorageInstance()
{
    QMutexLocker lock( &s_fallbackMutex );
    return s_fallback;
}

}  // namespace SelvanePython
