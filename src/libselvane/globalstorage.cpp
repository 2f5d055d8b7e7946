/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "globalstorage.h"
#include "globalstoragekeys.h"

#include "utils/logger.h"
#include "utils/yaml.h"

#include <QJsonDocument>
#include <QMutexLocker>
#include <QSaveFile>

namespace Selvane
{

// Holds a map behind a mutex and hands out copies, so no caller keeps a reference into data that
// another thread may change. Saving and dumping work on a snapshot from data(), which keeps file
// access and logging outside the lock. Loading parses the file first and takes the lock only to
// swap the map in.
GlobalStorage::GlobalStorage( QObject* parent )
    : QObject( parent )
{
}

GlobalStorage::~GlobalStorage() = default;

bool
GlobalStorage::contains( const QString& key ) const
{
    QMutexLocker lock( &m_mutex );
    return m_data.contains( key );
}

int
GlobalStorage::count() const
{
    QMutexLocker lock( &m_mutex );
    return m_data.count();
}

void
GlobalStorage::insert( const QString& key, const QVariant& value )
{
    {
        // The inner block ends the lock before changed() is emitted: the mutex is not recursive,
        // so a directly connected slot that reads the store would otherwise deadlock.
        QMutexLocker lock( &m_mutex );
        m_data.insert( key, value );
    }
    Q_EMIT changed();
}

QStringList
GlobalStorage::keys() const
{
    QMutexLocker lock( &m_mutex );
    return m_data.keys();
}

int
GlobalStorage::remove( const QString& key )
{
    int removed = 0;
    {
        QMutexLocker lock( &m_mutex );
        removed = m_data.remove( key );
    }
    // Emitted even when the key was absent and removed is 0.
    Q_EMIT changed();
    return removed;
}

QVariant
GlobalStorage::value( const QString& key ) const
{
    QMutexLocker lock( &m_mutex );
    return m_data.value( key );
}

QVariantMap
GlobalStorage::data() const
{
    QMutexLocker lock( &m_mutex );
    return m_data;
}

void
GlobalStorage::debugDump() const
{
    const QVariantMap map = Logger::maskSecrets( data() );
    for ( auto it = map.cbegin(); it != map.cend(); ++it )
    {
        cDebug() << it.key() << '\t' << it.value();
    }
}

QVariantMap
GlobalStorage::withoutSecrets( const QVariantMap& map )
{
    QVariantMap copy = map;
    copy.remove( Selvane::GSKeys::password() );
    const QString partitionsKey = Selvane::GSKeys::partitions();
    if ( copy.contains( partitionsKey ) )
    {
        // toList() gives a copy, so the edited list has to be inserted again below.
        QVariantList partitions = copy.value( partitionsKey ).toList();
        for ( auto& p : partitions )
        {
            // Entries that are not maps stay in the list unchanged.
            if ( p.type() == QVariant::Map )
            {
                QVariantMap pmap = p.toMap();
                pmap.remove( Selvane::GSKeys::luksPassphrase() );
                // p refers to the list's element, while pmap is a separate copy; without this
                // assignment the passphrase would stay in the list.
                p = pmap;
            }
        }
        copy.insert( partitionsKey, partitions );
    }
    return copy;
}

bool
GlobalStorage::save( const QString& filename, Secrets secrets ) const
{
    QVariantMap map = data();
    if ( secrets == Secrets::Omit )
    {
        map = withoutSecrets( map );
    }

    // QSaveFile writes to a temporary file and replaces the target only in commit().
    QSaveFile f( filename );
    if ( !f.open( QIODevice::WriteOnly ) )
    {
        cWarning() << "Could not open" << filename << "to save the global storage:" << f.errorString();
        return false;
    }
    const QByteArray json = QJsonDocument::fromVariant( map ).toJson( QJsonDocument::Indented );
    // A short write skips commit(), and the destructor of f then discards the temporary file.
    if ( f.write( json ) != json.size() || !f.commit() )
    {
        cWarning() << "Could not write the global storage to" << filename << ':' << f.errorString();
        return false;
    }
    return true;
}

bool
GlobalStorage::saveYaml( const QString& filename ) const
{
    return SelvaneUtils::saveYaml( filename, data() );
}

bool
GlobalStorage::loadYaml( const QString& filename )
{
    bool ok = false;
    const QVariantMap map = SelvaneUtils::loadYaml( filename, &ok );
    if ( ok )
    {
        // Taken only after parsing, so a slow or failing load neither blocks other threads nor
        // touches the current entries.
        QMutexLocker lock( &m_mutex );
        m_data = map;
    }
    return ok;
}

}  // namespace Selvane
