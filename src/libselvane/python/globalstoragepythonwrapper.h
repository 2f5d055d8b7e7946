/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PYTHON_GLOBALSTORAGEPYTHONWRAPPER_H
#define SELVANE_PYTHON_GLOBALSTORAGEPYTHONWRAPPER_H

// Python's headers must come before any Qt or standard header.
#include <boost/python/list.hpp>
#include <boost/python/object.hpp>

#include "selvaneexport.h"

#include <QPointer>

#include <string>

namespace Selvane
{
class GlobalStorage;
}

namespace SelvanePython
{

/** @brief The global storage as Python job scripts see it (`libselvane.globalstorage`).
 *
 * Keys are Python strings; values are converted with variantFromPyObject()
 * on the way in and variantToPyObject() on the way out. Every method needs
 * the GIL, which the script's call already holds.
 *
 * Without a job queue (tools, tests) the wrapper works on a fallback store
 * of its own, shared by every wrapper made with a null store and kept until
 * the process ends:
 * @code
 * GlobalStoragePythonWrapper a( nullptr );
 * a.insert( "x", boost::python::object( 1 ) );
 * GlobalStoragePythonWrapper b( nullptr );  // b.contains( "x" ) is true
 * @endcode
 */
class SELVANE_EXPORT GlobalStoragePythonWrapper
{
public:
    /// @brief Works on @p store, or on the fallback store when it is null.
    explicit GlobalStoragePythonWrapper( Selvane::GlobalStorage* store );

    bool contains( const std::string& key ) const;
    int count() const;
    void insert( const std::string& key, const boost::python::object& value );
    /// @brief The keys in key order.
    boost::python::list keys() const;
    int remove( const std::string& key );
    /// @brief The value, or None for an absent key.
    boost::python::object value( const std::string& key ) const;

    /// @brief The fallback store, or nullptr while no wrapper has needed it.
    static Selvane::GlobalStorage* globalStorageInstance();

private:
    Selvane::GlobalStorage* store() const;

    // Re-pointed at the fallback store when the store it named is destroyed.
    mutable QPointer< Selvane::GlobalStorage > m_storage;
};

}  // namespace SelvanePython

#endif
