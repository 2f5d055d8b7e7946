/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_GLOBALSTORAGE_H
#define SELVANE_GLOBALSTORAGE_H

#include "selvaneexport.h"

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace Selvane
{

/** @brief The one key/value store of an installation run.
 *
 * Pages write the user's choices, jobs read them back. Worker threads write
 * too (requirement checks, jobs), so every access takes the store's lock;
 * changed() is emitted after the lock is released, in the writing thread.
 */
class SELVANE_EXPORT GlobalStorage : public QObject
{
    Q_OBJECT
public:
    /// @brief Whether a save keeps the secrets ("password", each "luksPassphrase").
    enum class Secrets
    {
        Keep,
        Omit
    };

    explicit GlobalStorage( QObject* parent = nullptr );
    ~GlobalStorage() override;

    bool contains( const QString& key ) const;
    int count() const;
    void insert( const QString& key, const QVariant& value );
    QStringList keys() const;
    int remove( const QString& key );
    QVariant value( const QString& key ) const;

    /// @brief A copy of the whole store.
    QVariantMap data() const;

    /// @brief Logs each entry at debug level; secret values are masked.
    void debugDump() const;

    /** @brief Writes the store as one indented JSON document.
     *
     * Returns false when the file cannot be written completely; an existing
     * file is then left as it was.
     */
    bool save( const QString& filename, Secrets secrets = Secrets::Keep ) const;
    bool saveYaml( const QString& filename ) const;
    /// @brief Replaces the whole store with the file's map, only when it loads.
    bool loadYaml( const QString& filename );

    /// @brief @p map without "password" and without the "luksPassphrase" of each "partitions" entry.
    static QVariantMap withoutSecrets( const QVariantMap& map );

Q_SIGNALS:
    void changed();

private:
    mutable QMutex m_mutex;
    QVariantMap m_data;
};

}  // namespace Selvane

#endif
