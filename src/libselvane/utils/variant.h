/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_VARIANT_H
#define SELVANE_UTILS_VARIANT_H

#include "selvaneexport.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

/** @brief Typed readers for configuration maps.
 *
 * Each takes the map first and the key second; an absent key, or a value of
 * the wrong kind, gives the default and never an error. While a
 * ConfigurationSource exists on the calling thread, a value of the wrong
 * kind is also logged as a warning naming the source's file and the key.
 */
namespace SelvaneUtils
{
/** @brief Names the file whose maps the readers below are reading.
 *
 * The module manager holds one while a module reads its descriptor and
 * its configuration, so that "verbose: perhaps" or "timeout: ten" is
 * reported instead of silently replaced by the default.
 * @code
 * SelvaneUtils::ConfigurationSource source( configPath );
 * module->setConfigurationMap( map );
 * @endcode
 */
class SELVANE_EXPORT ConfigurationSource
{
public:
    explicit ConfigurationSource( const QString& fileName );
    ~ConfigurationSource();
    ConfigurationSource( const ConfigurationSource& ) = delete;
    ConfigurationSource& operator=( const ConfigurationSource& ) = delete;

    /// @brief The file named by the innermost source of this thread; empty when there is none.
    static QString current();

private:
    QString m_previous;
};

/** @brief The key's boolean value, or @p d.
 *
 * Booleans are read as they are; the strings "true", "yes", "on" and
 * "false", "no", "off" (any case) are read as their meaning. Anything else
 * gives @p d: a plain QVariant::toBool() would read "no" as true.
 */
SELVANE_EXPORT bool getBool( const QVariantMap& map, const QString& key, bool d = false );
/// @brief Whether @p map holds a real boolean (or boolean word) under @p key.
SELVANE_EXPORT bool hasBool( const QVariantMap& map, const QString& key );
/// @brief The key's value as a string; empty when absent.
SELVANE_EXPORT QString getString( const QVariantMap& map, const QString& key, const QString& d = QString() );
/// @brief The key's list of strings (a lone string gives a list of one); empty when absent.
SELVANE_EXPORT QStringList getStringList( const QVariantMap& map,
                                          const QString& key,
                                          const QStringList& d = QStringList() );
/// @brief The key's list value; empty when absent or not a list.
SELVANE_EXPORT QVariantList getList( const QVariantMap& map,
                                     const QString& key,
                                     const QVariantList& d = QVariantList() );
/// @brief The key's integer value, or @p d (also for non-numbers).
SELVANE_EXPORT qint64 getInteger( const QVariantMap& map, const QString& key, qint64 d = 0 );
SELVANE_EXPORT quint64 getUnsignedInteger( const QVariantMap& map, const QString& key, quint64 d = 0 );
/// @brief The key's number value, or @p d (also for non-numbers).
SELVANE_EXPORT double getDouble( const QVariantMap& map, const QString& key, double d = 0.0 );
/** @brief The nested map under @p key.
 *
 * @p success is true only when the key is present and holds a map;
 * otherwise the result is an empty map.
 */
SELVANE_EXPORT QVariantMap getSubMap( const QVariantMap& map, const QString& key, bool& success );
}  // namespace SelvaneUtils

#endif
