/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PYTHON_VARIANT_H
#define SELVANE_PYTHON_VARIANT_H

// Python's headers must come before any Qt or standard header.
#include <boost/python/dict.hpp>
#include <boost/python/object.hpp>

#include "selvaneexport.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

/** @brief Conversions between Qt variants and Python objects.
 *
 * Every function needs the GIL (SelvanePython::Interpreter::Lock).
 *
 * | QVariant                               | Python |
 * |----------------------------------------|--------|
 * | invalid                                | None   |
 * | bool                                   | bool   |
 * | int, uint, long long, unsigned long long | int  |
 * | double, float                          | float  |
 * | string                                 | str    |
 * | byte array                             | bytes  |
 * | list, string list                      | list (a tuple becomes a list) |
 * | map, hash                              | dict (keys become strings) |
 *
 * Anything else becomes its text: a variant its toString(), a Python object
 * its str(). So does a Python int beyond 64 bits, and a list or dict that
 * contains itself where it recurs.
 */
namespace SelvanePython
{
SELVANE_EXPORT boost::python::object variantToPyObject( const QVariant& variant );
SELVANE_EXPORT QVariant variantFromPyObject( const boost::python::object& object );
SELVANE_EXPORT boost::python::dict variantMapToPyDict( const QVariantMap& map );

/// @brief A Python str with the text of @p s.
SELVANE_EXPORT boost::python::object stringToPyObject( const QString& s );
/** @brief The text of a Python str.
 *
 * A str that is not valid Unicode (lone surrogates) keeps its invalid code
 * points as backslash escapes rather than failing.
 */
SELVANE_EXPORT QString stringFromPyObject( const boost::python::object& object );
}  // namespace SelvanePython

#endif
