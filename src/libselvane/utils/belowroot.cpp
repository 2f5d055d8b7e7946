/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "belowroot.h"

#include "utils/logger.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>

#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace SelvaneUtils
{
namespace
{
/// Closes a descriptor when it goes out of scope.
class Fd
{
public:
    // Takes the descriptor over, so the caller must not close it as well. A negative number stands
    // for none, so the result of a failed open can be handed in directly and tested with get()
    // afterwards.
    explicit Fd( int fd = -1 )
        : m_fd( fd )
    {
    }
    ~Fd()
    {
        if ( m_fd >= 0 )
        {
            ::close( m_fd );
        }
    }
    // A copy would close the same number twice, and the second close could hit a descriptor opened
    // in the meantime.
    Fd( const Fd& ) = delete;
    Fd& operator=( const Fd& ) = delete;

    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    // Closes what is held before taking the new descriptor, so the one already held must not be
    // passed in.
    void reset( int fd )
    {
        if ( m_fd >= 0 )
        {
            ::close( m_fd );
        }
        m_fd = fd;
    }

private:
    int m_fd;
};

// Splits a path so that "/etc//./motd" gives "etc" and "motd". "/" gives an empty list, which
// openBelowRoot() takes as the root itself. ".." is kept, because the callers differ in what they
// allow.
QStringList
components( const QString& path )
{
    QStringList parts = path.split( QLatin1Char( '/' ), Qt::SkipEmptyParts );
    parts.removeAll( QStringLiteral( "." ) );
    return parts;
}

/// Component by component, refusing every symbolic link and "..".
int
openRefusingLinks( int rootFd, const QStringList& parts, int flags, mode_t mode )
{
    // Refused before anything is opened: openat() would follow ".." to the real parent directory,
    // even above rootFd.
    if ( parts.contains( QStringLiteral( ".." ) ) )
    {
        errno = EXDEV;
        return -1;
    }
    if ( parts.isEmpty() )
    {
        return ::openat( rootFd, ".", flags | O_NOFOLLOW | O_CLOEXEC, mode );
    }
    // A duplicate, because reset() closes each directory as the walk moves on, while rootFd still
    // belongs to the caller.
    Fd dir( ::fcntl( rootFd, F_DUPFD_CLOEXEC, 0 ) );
    for ( int i = 0; i + 1 < parts.count(); ++i )
    {
        // O_NOFOLLOW with O_DIRECTORY makes a link in the middle fail instead of leading away. For
        // "etc/ssh/x" the loop opens "etc", then "ssh" relative to it, and leaves "x" to the last
        // openat().
        const int next = ::openat(
            dir.get(), QFile::encodeName( parts.at( i ) ).constData(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC );
        if ( next < 0 )
        {
            return -1;
        }
        dir.reset( next );
    }
    return ::openat( dir.get(), QFile::encodeName( parts.last() ).constData(), flags | O_NOFOLLOW | O_CLOEXEC, mode );
}

/// The parent directory of @p path below @p root (O_PATH) and the last component's name.
int
openParent( const QString& root, const QString& path, QByteArray& name )
{
    QStringList parts = components( path );
    // The root itself and a trailing ".." have no entry name that could be created or removed in a
    // parent.
    if ( parts.isEmpty() || parts.last() == QStringLiteral( ".." ) )
    {
        errno = EINVAL;
        return -1;
    }
    // For "/etc/motd" the name is "motd" and the descriptor is that of "etc". For "motd" alone the
    // joined rest is empty, and the root is opened as the parent.
    name = QFile::encodeName( parts.takeLast() );
    return openBelowRoot( root, parts.join( QLatin1Char( '/' ) ), O_PATH | O_DIRECTORY );
}
}  // namespace

int
openBelowRoot( const QString& root, const QString& path, int flags, mode_t mode )
{
    return openBelowRoot( root, path, flags, mode, BelowRootLinks::ResolveInRoot );
}

int
openBelowRoot( const QString& root, const QString& path, int flags, mode_t mode, BelowRootLinks links )
{
    if ( root.isEmpty() )
    {
        errno = EINVAL;
        return -1;
    }
    Fd rootFd( ::open( QFile::encodeName( root ).constData(), O_PATH | O_DIRECTORY | O_CLOEXEC ) );
    if ( rootFd.get() < 0 )
    {
        return -1;
    }

    const QStringList parts = components( path );
    const QByteArray relative = parts.isEmpty() ? QByteArray( "." )
                                                : QFile::encodeName( parts.join( QLatin1Char( '/' ) ) );

    // Zeroed as a whole, because the kernel reads a zero field as not used and rejects values it
    // does not know.
    struct open_how how = {};
    how.flags = static_cast< __u64 >( flags | O_CLOEXEC );
    // openat2 refuses a mode without O_CREAT or O_TMPFILE.
    how.mode = ( flags & ( O_CREAT | __O_TMPFILE ) ) ? mode : 0;
    // RESOLVE_IN_ROOT makes rootFd the "/" of absolute links and the ceiling for "..". Magic
    // links, such as those in /proc/self/fd, jump to their object without a path walk, so they are
    // refused in either mode.
    how.resolve = RESOLVE_IN_ROOT | RESOLVE_NO_MAGICLINKS
        | ( links == BelowRootLinks::Refuse ? RESOLVE_NO_SYMLINKS : 0 );
    // The kernel gives up with EAGAIN when a rename or a mount anywhere on the
    // machine races with the walk; a new walk is all that is needed.
    long fd = -1;
    // Bounded, so that constant renames cannot hold the caller for ever. After the last attempt
    // errno still holds EAGAIN or EINTR, and -1 is returned.
    for ( int attempt = 0; attempt < 128; ++attempt )
    {
        fd = ::syscall( SYS_openat2, rootFd.get(), relative.constData(), &how, sizeof( how ) );
        if ( fd >= 0 || ( errno != EAGAIN && errno != EINTR ) )
        {
            break;
        }
    }
    if ( fd >= 0 )
    {
        return static_cast< int >( fd );
    }
    // No openat2 in this kernel, or a sandbox that forbids it: stricter, never looser.
    if ( errno == ENOSYS || errno == E2BIG || errno == EPERM )
    {
        return openRefusingLinks( rootFd.get(), parts, flags, mode );
    }
    return -1;
}

bool
openFileBelowRoot(
    QFile& file, const QString& root, const QString& path, int flags, QIODevice::OpenMode openMode, mode_t mode )
{
    const int fd = openBelowRoot( root, path, flags, mode );
    if ( fd < 0 )
    {
        return false;
    }
    // QFile takes the descriptor over only when open() succeeds, so a failure has to close it
    // here. errno is then set by hand, because a failure inside Qt need not leave a useful one.
    if ( !file.open( fd, openMode, QFileDevice::AutoCloseHandle ) )
    {
        ::close( fd );
        errno = EBADF;
        return false;
    }
    return true;
}

bool
makePathBelowRoot( const QString& root, const QString& path, mode_t mode )
{
    const QStringList parts = components( path );
    QString sofar;
    // For "/a/b" the first round creates "a" in the root and the second "b" in "/a". Each parent
    // is opened from the root again, so links among the directories found on the way are resolved
    // inside it.
    for ( const QString& part : parts )
    {
        QByteArray name;
        Fd parent( openParent( root, sofar + QLatin1Char( '/' ) + part, name ) );
        if ( parent.get() < 0 )
        {
            return false;
        }
        // EEXIST does not settle the matter: the entry may be a directory, a link or a plain file.
        // The next round, or the open after the loop, finds out.
        if ( ::mkdirat( parent.get(), name.constData(), mode ) != 0 && errno != EEXIST )
        {
            return false;
        }
        sofar += QLatin1Char( '/' ) + part;
    }
    // An existing entry must be a directory (a link to one below the root will do).
    Fd dir( openBelowRoot( root, path, O_PATH | O_DIRECTORY ) );
    return dir.get() >= 0;
}

bool
removeBelowRoot( const QString& root, const QString& path )
{
    QByteArray name;
    Fd parent( openParent( root, path, name ) );
    if ( parent.get() < 0 )
    {
        // When a parent directory is missing, the entry is missing too.
        return errno == ENOENT;
    }
    // Without AT_REMOVEDIR, unlinkat() does not remove directories; for those the result is false.
    return ::unlinkat( parent.get(), name.constData(), 0 ) == 0 || errno == ENOENT;
}

bool
statBelowRoot( const QString& root, const QString& path, struct stat& info )
{
    // O_PATH only locates the entry: it needs no read permission on it and does not start a device
    // or wait on a FIFO.
    Fd entry( openBelowRoot( root, path, O_PATH ) );
    return entry.get() >= 0 && ::fstat( entry.get(), &info ) == 0;
}

QString
withoutLeadingSlashes( QString path )
{
    while ( path.startsWith( QLatin1Char( '/' ) ) )
    {
        path.remove( 0, 1 );
    }
    return path;
}

bool
isRunningSystemRoot( const QString& root )
{
    // canonicalFilePath() resolves links and "..", so a link to "/" is recognised. It is empty for
    // a path that does not exist, which gives false.
    return !root.isEmpty() && QFileInfo( root ).canonicalFilePath() == QStringLiteral( "/" );
}

Selvane::JobResult
checkTargetRoot( const QString& root, bool chroot )
{
    if ( !chroot )
    {
        return Selvane::JobResult::ok();
    }
    // Has to come before isRunningSystemRoot(), which answers false for an empty root and would
    // let it pass.
    if ( root.isEmpty() )
    {
        cError() << "No rootMountPoint is set, but the installation goes into a target system.";
        return Selvane::JobResult::internalError(
            QCoreApplication::translate( "TargetRoot", "Internal Error" ),
            QCoreApplication::translate( "TargetRoot", "No root mount point is set." ),
            Selvane::JobResult::InvalidConfiguration );
    }
    if ( isRunningSystemRoot( root ) )
    {
        cError() << "rootMountPoint is the running system's / in chroot mode; refusing to change it";
        return Selvane::JobResult::error(
            QCoreApplication::translate( "TargetRoot", "The target system is the running system." ),
            QCoreApplication::translate( "TargetRoot",
                                         "rootMountPoint is %1, but the installer installs into a separate target "
                                         "system. Nothing was changed." )
                .arg( root ) );
    }
    return Selvane::JobResult::ok();
}

}  // namespace SelvaneUtils
