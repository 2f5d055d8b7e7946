/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_NAMEDSUFFIX_H
#define SELVANE_UTILS_NAMEDSUFFIX_H

#include "utils/namedenum.h"

namespace SelvaneUtils
{

/** @brief An integer followed by a unit suffix named in a NamedEnumTable, such as "300MiB".
 *
 * Suffixes are compared with regard to case, in table order, so list a
 * longer suffix before a shorter one that ends it only when that order is
 * meant. No recognised suffix leaves value 0 and unit @p _none.
 */
template < typename T, T _none >
class NamedSuffix
{
public:
    using unit_t = T;

    static constexpr unit_t none = _none;

    NamedSuffix()
        : m_value( 0 )
        , m_unit( none )
    {
    }

    NamedSuffix( int value, unit_t unit )
        : m_value( value )
        , m_unit( unit )
    {
    }

    /** @brief Parses @p s against @p table: the first row whose name ends @p s names the unit.
     *
     * The text before the suffix is a base-10 integer; anything else gives 0.
     */
    NamedSuffix( const NamedEnumTable< T >& table, const QString& s )
        : NamedSuffix()
    {
        for ( const auto& suffix : table.table )
        {
            if ( s.endsWith( suffix.first ) )
            {
                m_value = s.left( s.length() - suffix.first.length() ).toInt();
                m_unit = suffix.second;
                break;
            }
        }
    }

    int value() const { return m_value; }
    unit_t unit() const { return m_unit; }

    /// Whether a suffix was recognised.
    bool isValid() const { return unit() != none; }

protected:
    int m_value;
    unit_t m_unit;
};

}  // namespace SelvaneUtils

#endif
