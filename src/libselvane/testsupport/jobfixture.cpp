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

ChrootStandIn::ChrootStandIn()
    : m_oldPath( qgetenv( "PATH" ) )
{
    QFile script( m_dir.filePath( QStringLiteral( "chroot" ) ) );
    // The script appends its arguments to "ran" in its own directory, which it finds through $0,
    // and exits with 0 so that the caller sees a command that succeeded.
    m_valid = m_dir.isValid() && script.open( QIODevice::WriteOnly )
        && script.write( "#!/bin/sh\necho \"$@\" >> \"$(dirname \"$0\")/ran\"\nexit 0\n" ) > 0
        && script.setPermissions( QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner );
    script.close();
    // PATH is changed only when the script is complete and executable, so a fixture that failed
    // leaves it alone.
    if ( m_valid )
    {
        qputenv( "PATH", QFile::encodeName( m_dir.path() ) + ':' + m_oldPath );
    }
}

ChrootStandIn::~ChrootStandIn()
{
    qputenv( "PATH", m_oldPath );
}

bool
ChrootStandIn::wasRun() const
{
    // The script creates the file on its first run, so its existence is enough and the arguments
    // need not be read.
    return QFile::exists( m_dir.filePath( QStringLiteral( "ran" ) ) );
}

QVariantMap
configurationMap( const QByteArray& yaml )
{
    bool ok = false;
    const QVariantMap map = SelvaneUtils::loadYamlData( yaml, "test configuration", &ok );
    return ok ? map : QVariantMap();
}

// An empty file and an unreadable one give the same result, so a test that must tell them apart
// has to check for existence itself.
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
    // The mask drops the file type but keeps the setuid, setgid and sticky bits: 0100755 becomes
    // 0755. No masked mode is negative, so -1 is unambiguous.
    return ::lstat( QFile::encodeName( path ).constData(), &st ) == 0 ? int( st.st_mode & 07777 ) : -1;
}

}  // namespace SelvaneTest
