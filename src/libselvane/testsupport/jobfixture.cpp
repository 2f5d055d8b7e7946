/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "jobfixture.h"

#include "chrootfixture.h"
#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "utils/yaml.h"

#include <QFile>

#include <sys/stat.h>

namespace SelvaneTest
{

JobFixture::JobFixture( const ChrootFixture& target )
    : m_system( true )
{
    // A System that chroots leaves the storage alone, so the target can go in after it.
    m_queue.globalStorage()->insert( Selvane::GSKeys::rootMountPoint(), target.root() );
}

QVariantMap
configurationMap( const QByteArray& yaml )
{
    bool ok = false;
    const QVariantMap map = SelvaneUtils::loadYamlData( yaml, "test configuration", &ok );
    return ok ? map : QVariantMap();
}

QByteArray
readFile( const QString& path )
{
    QFile f( path );
    return f.open( QIODevice::ReadOnly ) ? f.readAll() : QByteArray();
}

int
modeOf( const QString& path )
{
    struct stat st;
    return ::lstat( QFile::encodeName( path ).constData(), &st ) == 0 ? int( st.st_mode & 07777 ) : -1;
}

}  // namespace SelvaneTest
