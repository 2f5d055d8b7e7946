/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_NAMEDENUM_H
#define SELVANE_UTILS_NAMEDENUM_H

#include <QString>

#include <initializer_list>
#include <utility>
#include <vector>

namespace SelvaneUtils
{

/** @brief An ordered table of (name, value) rows of an enumeration that configuration files name in words.
 *
 * Build one as a function-local static of the code that owns the
 * enumeration; several names may share a value. A table has at least one
 * row: the first row's value is what a failed lookup by name gives.
 *
 * @code
 * static const SelvaneUtils::NamedEnumTable< Mode >& modeNames()
 * {
 *     static const SelvaneUtils::NamedEnumTable< Mode > names { { QStringLiteral( "never" ), Mode::Never },
 *                                                 { QStringLiteral( "always" ), Mode::Always } };
 *     return names;
 * }
 * bool ok = false;
 * Mode m = modeNames().find( text, ok );   // ok tells whether text named a row
 * @endcode
 */
template < typename T >
struct NamedEnumTable
{
    using string_t = QString;
    using enum_t = T;
    using pair_t = std::pair< string_t, enum_t >;
    using type = std::vector< pair_t >;

    type table;

    NamedEnumTable( const std::initializer_list< pair_t >& v )
        : table( v )
    {
    }

    /** @brief The value of the first row whose name equals @p s, ignoring case.
     *
     * On a miss @p ok is false and the first row's value is given.
     */
    enum_t find( const string_t& s, bool& ok ) const
    {
        ok = false;
        for ( const auto& p : table )
        {
            if ( 0 == QString::compare( s, p.first, Qt::CaseInsensitive ) )
            {
                ok = true;
                return p.second;
            }
        }
        return table.begin()->second;
    }

    /** @brief The name of the first row holding @p s; empty, with @p ok false, when none does. */
    string_t find( enum_t s, bool& ok ) const
    {
        ok = false;
        for ( const auto& p : table )
        {
            if ( s == p.second )
            {
                ok = true;
                return p.first;
            }
        }
        return string_t();
    }
};

}  // namespace SelvaneUtils

#endif
