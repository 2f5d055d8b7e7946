/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "escapefixture.h"

#include "utils/belowroot.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace SelvaneTest
{
namespace
{
/// The directory part of relative @p path; empty for a single component.
QString
parentOf( const QString& path )
{
    // "etc/foo.conf" gives "etc" and "foo.conf" gives an empty string, which setUp() takes as
    // having no parent that could be linked.
    const int slash = path.lastIndexOf( QLatin1Char( '/' ) );
    return slash < 0 ? QString() : path.left( slash );
}

// lstat() looks at the entry itself, so a dangling link counts as existing. A check that follows
// links would miss it, and symlink() would then fail because the name is taken.
bool
lexists( const QString& path )
{
    struct stat st;
    return ::lstat( QFile::encodeName( path ).constData(), &st ) == 0;
}

// A link to a directory does not count. The destructor relies on this to unlink such a link
// instead of deleting what lies behind it.
bool
isRealDirectory( const QString& path )
{
    struct stat st;
    return ::lstat( QFile::encodeName( path ).constData(), &st ) == 0 && S_ISDIR( st.st_mode );
}
}  // namespace

void
addEscapeRows( const QStringList& pathsInTarget )
{
    QTest::addColumn< Escape >( "escape" );
    QTest::addColumn< QString >( "pathInTarget" );
    // The path is part of each row's name, so rows stay distinct as long as the paths are: two
    // paths give six rows. Values are streamed in the order in which the columns were added.
    for ( const QString& path : pathsInTarget )
    {
        const QByteArray name = path.toUtf8();
        QTest::newRow( QByteArray( name + ": absolute link out" ).constData() ) << Escape::AbsoluteLink << path;
        QTest::newRow( QByteArray( name + ": relative link with .." ).constData() ) << Escape::RelativeLink << path;
        QTest::newRow( QByteArray( name + ": linked parent directory" ).constData() ) << Escape::LinkedParent << path;
    }
}

EscapeFixture::EscapeFixture( Escape escape, const QString& root, const QString& pathInTarget )
    : m_root( QDir::cleanPath( root ) )
{
    // cleanPath() drops a trailing slash, so whether the path names a directory is read from the
    // text as it was passed in: "etc/foo/" becomes "etc/foo" with the directory flag set.
    m_valid = m_outside.isValid() ? setUp( escape,
                                           SelvaneUtils::withoutLeadingSlashes( QDir::cleanPath( pathInTarget ) ),
                                           pathInTarget.endsWith( QLatin1Char( '/' ) ) )
                                  : fail( QStringLiteral( "No outside directory." ) );
    // Taken after setUp(), so the file or directory made there belongs to the baseline and is not
    // reported as a change.
    m_before = snapshot();
}

EscapeFixture::~EscapeFixture()
{
    // m_link is set only once symlink() has succeeded, so an entry that setUp() did not replace is
    // not deleted here.
    if ( !m_link.isEmpty() )
    {
        // The link, or whatever a job put in its place inside the target.
        if ( isRealDirectory( m_link ) )
        {
            QDir( m_link ).removeRecursively();
        }
        else
        {
            ::unlink( QFile::encodeName( m_link ).constData() );
        }
    }
    // This has to come after the removal above: rename() cannot move a directory onto a link or
    // file, so the place must be free first.
    if ( !m_aside.isEmpty() )
    {
        ::rename( QFile::encodeName( m_aside ).constData(), QFile::encodeName( m_link ).constData() );
    }
}

// Returns false so that a caller can record the message and give up in one statement; the
// constructor stores that result in m_valid.
bool
EscapeFixture::fail( const QString& message )
{
    m_error = message;
    return false;
}

// Expects a cleaned path without leading slashes. The outside entry is made first and the target
// is changed last, so a failure outside leaves the target as it was.
bool
EscapeFixture::setUp( Escape escape, const QString& pathInTarget, bool directory )
{
    const QString name = QFileInfo( pathInTarget ).fileName();
    const QString linkInTarget = escape == Escape::LinkedParent ? parentOf( pathInTarget ) : pathInTarget;
    // With a linked parent, "foo.conf" is refused because the link would have to replace the
    // target root itself. Cleaning leaves ".." components only at the front of a relative path, so
    // testing the start finds a path that climbs out of the target.
    if ( name.isEmpty() || linkInTarget.isEmpty() || pathInTarget.startsWith( QStringLiteral( ".." ) ) )
    {
        return fail( QStringLiteral( "No link can lead out from %1." ).arg( pathInTarget ) );
    }

    // What a job that follows the link would change (or run): a file, or
    // for a directory an empty one to write into. Behind a linked parent a
    // directory is left missing, to be made there.
    const QString outsideEntry = m_outside.filePath( name );
    if ( directory )
    {
        if ( escape != Escape::LinkedParent && !QDir().mkpath( outsideEntry ) )
        {
            return fail( QStringLiteral( "Cannot make %1." ).arg( outsideEntry ) );
        }
    }
    else
    {
        QFile file( outsideEntry );
        // Eight is the length of "outside\n", so a short write counts as a failure too.
        if ( !file.open( QIODevice::WriteOnly ) || file.write( "outside\n" ) != 8 )
        {
            return fail( QStringLiteral( "Cannot write %1." ).arg( outsideEntry ) );
        }
        file.close();
        // The mode is set explicitly to 0755, whatever the umask, so that a job can run the file
        // as well as change it.
        if ( !file.setPermissions( QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                   | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther ) )
        {
            return fail( QStringLiteral( "Cannot make %1 executable." ).arg( outsideEntry ) );
        }
    }

    const QString link = m_root + QLatin1Char( '/' ) + linkInTarget;
    const QString linkDirectory = QFileInfo( link ).path();
    if ( !QDir().mkpath( linkDirectory ) )
    {
        return fail( QStringLiteral( "Cannot make %1." ).arg( linkDirectory ) );
    }
    if ( lexists( link ) )
    {
        // The new name is in the same directory, so a plain rename is enough, and contents, owner
        // and mode are kept. With a linked parent the whole parent directory moves, siblings
        // included.
        m_aside = link + QStringLiteral( ".escape-aside" );
        if ( ::rename( QFile::encodeName( link ).constData(), QFile::encodeName( m_aside ).constData() ) != 0 )
        {
            // Nothing was moved, so the destructor must find nothing to restore.
            m_aside.clear();
            return fail( QStringLiteral( "Cannot put %1 aside." ).arg( link ) );
        }
    }

    QString target;
    switch ( escape )
    {
    case Escape::AbsoluteLink:
        target = outsideEntry;
        break;
    case Escape::RelativeLink:
    {
        // Enough ".." to reach the host's "/" from the link's directory, then down to the outside file.
        const int depth = QDir::cleanPath( linkDirectory ).split( QLatin1Char( '/' ), Qt::SkipEmptyParts ).count();
        target = QStringLiteral( "../" ).repeated( depth ) + SelvaneUtils::withoutLeadingSlashes( outsideEntry );
        break;
    }
    case Escape::LinkedParent:
        // The link names the outside directory, not the entry in it: for "etc/foo.conf", etc
        // becomes the link and foo.conf is then found behind it.
        target = m_outside.path();
        break;
    }
    if ( ::symlink( QFile::encodeName( target ).constData(), QFile::encodeName( link ).constData() ) != 0 )
    {
        return fail( QStringLiteral( "Cannot link %1 to %2." ).arg( link, target ) );
    }
    m_link = link;
    return true;
}

// Maps each path relative to the outside directory to a text with its kind and, except for links,
// its octal mode, plus the contents of a file. The file made by setUp() reads "file 100755:
// outside\n", the leading 100 being the file type bits. Owners and times are not recorded, so
// rewriting a file with the same bytes and mode does not show.
QMap< QString, QByteArray >
EscapeFixture::snapshot() const
{
    QMap< QString, QByteArray > entries;
    // Hidden brings in dot files, and System brings in dangling links, sockets and the like. Links
    // to directories are listed but not entered.
    QDirIterator it( m_outside.path(),
                     QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories );
    while ( it.hasNext() )
    {
        const QString path = it.next();
        const QString name = QDir( m_outside.path() ).relativeFilePath( path );
        struct stat st;
        if ( ::lstat( QFile::encodeName( path ).constData(), &st ) != 0 )
        {
            // An entry that vanished after it was listed is left out, so outsideChanges() reports
            // it as removed if the baseline had it.
            continue;
        }
        const QByteArray mode = QByteArray::number( st.st_mode, 8 );
        if ( S_ISLNK( st.st_mode ) )
        {
            entries.insert( name, "link to " + QFile::encodeName( QFileInfo( path ).symLinkTarget() ) );
        }
        else if ( S_ISREG( st.st_mode ) )
        {
            QFile f( path );
            entries.insert( name, "file " + mode + ": " + ( f.open( QIODevice::ReadOnly ) ? f.readAll() : "?" ) );
        }
        else
        {
            // Directories land here with their mode only; what they hold gets entries of its own.
            entries.insert( name, "entry " + mode );
        }
    }
    return entries;
}

// Takes a new snapshot on each call. The first pass over the baseline finds what was removed or
// altered, the second finds what is new. A new directory foo holding a file a yields two messages,
// for "foo" and for "foo/a".
QString
EscapeFixture::outsideChanges() const
{
    const QMap< QString, QByteArray > now = snapshot();
    QStringList changes;
    for ( auto it = m_before.cbegin(); it != m_before.cend(); ++it )
    {
        if ( !now.contains( it.key() ) )
        {
            changes << QStringLiteral( "%1 removed" ).arg( it.key() );
        }
        else if ( now.value( it.key() ) != it.value() )
        {
            changes << QStringLiteral( "%1 changed to %2" ).arg( it.key(), QString::fromUtf8( now.value( it.key() ) ) );
        }
    }
    for ( auto it = now.cbegin(); it != now.cend(); ++it )
    {
        if ( !m_before.contains( it.key() ) )
        {
            changes << QStringLiteral( "%1 made outside the target" ).arg( it.key() );
        }
    }
    return changes.join( QStringLiteral( "; " ) );
}

}  // namespace SelvaneTest
