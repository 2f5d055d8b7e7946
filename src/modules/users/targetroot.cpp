/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "targetroot.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "utils/belowroot.h"
#include "utils/logger.h"
#include "utils/system.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
/// Closes the descriptor it holds when it goes.
class FileDescriptor
{
public:
    // A negative number means that nothing is held, so the result of an open call can go straight
    // in, failed or not, and isValid() tells which it was.
    explicit FileDescriptor( int fd = -1 )
        : m_fd( fd )
    {
    }
    // After an explicit close() the member is -1, so the descriptor is not closed a second time.
    ~FileDescriptor()
    {
        if ( m_fd >= 0 )
        {
            ::close( m_fd );
        }
    }
    // A copy would close the same number twice, and the second close could hit a descriptor that
    // another thread has opened since.
    FileDescriptor( const FileDescriptor& ) = delete;
    FileDescriptor& operator=( const FileDescriptor& ) = delete;

    int get() const { return m_fd; }
    bool isValid() const { return m_fd >= 0; }
    /// Closes now, reporting whether the close succeeded (a write may fail only here).
    bool close()
    {
        const int fd = m_fd;
        // Forgotten before the close and whatever its outcome: Linux gives the number back even
        // when close reports an error, so it must not be tried again.
        m_fd = -1;
        return fd < 0 || ::close( fd ) == 0;
    }

private:
    int m_fd;
};

// Reads errno, so it has to be called before any other library call that may change it; the
// callers below do so while their descriptors are still open.
QString
lastError()
{
    return QString::fromLocal8Bit( std::strerror( errno ) );
}

// Loops because write may take less than it was given: of 10 bytes it may take 4, and the next
// round offers the remaining 6 from offset 4. Empty contents succeed without a write.
bool
writeAll( int fd, const QByteArray& contents )
{
    qint64 done = 0;
    while ( done < contents.size() )
    {
        const ssize_t n = ::write( fd, contents.constData() + done, size_t( contents.size() - done ) );
        if ( n < 0 && errno == EINTR )
        {
            continue;
        }
        if ( n <= 0 )
        {
            return false;
        }
        done += n;
    }
    return true;
}

void
setError( QString* error, const QString& text )
{
    if ( error )
    {
        *error = text;
    }
}
}  // namespace

TargetRoot::TargetRoot( Status status, const QString& path )
    : m_status( status )
    , m_path( path )
{
}

TargetRoot
TargetRoot::fromGlobalStorage()
{
    auto* queue = Selvane::JobQueue::instance();
    auto* gs = queue ? queue->globalStorage() : nullptr;
    if ( !gs || !gs->contains( Selvane::GSKeys::rootMountPoint() ) )
    {
        return TargetRoot( Status::NoRootMountPoint, QString() );
    }
    const QString path = gs->value( Selvane::GSKeys::rootMountPoint() ).toString();
    const QFileInfo info( path );
    // A relative path is refused because it would depend on the working directory of the process.
    if ( path.isEmpty() || QDir::isRelativePath( path ) || !info.isDir() )
    {
        return TargetRoot( Status::NotADirectory, path );
    }
    if ( SelvaneUtils::isRunningSystemRoot( path ) && SelvaneUtils::System::instance()->doChroot() )
    {
        return TargetRoot( Status::RunningSystem, path );
    }
    return TargetRoot( Status::Ok, path );
}

QString
TargetRoot::absolutePath() const
{
    return QDir( m_path ).absolutePath();
}

Selvane::JobResult
TargetRoot::failure( const Selvane::JobResult& badPath ) const
{
    switch ( m_status )
    {
    case Status::Ok:
        return Selvane::JobResult::ok();
    case Status::NoRootMountPoint:
        cError() << "No rootMountPoint in global storage";
        return Selvane::JobResult::error( tr( "Internal Error" ) );
    case Status::NotADirectory:
        cError() << "rootMountPoint points to a dir which does not exist" << m_path;
        return badPath;
    case Status::RunningSystem:
        return SelvaneUtils::checkTargetRoot( m_path, true );
    }
    // Reached only if m_status holds none of the enumerators.
    return badPath;
}

// An existing file keeps its owner and mode, since it is truncated in place; 0644, less the umask,
// counts only for a new one. The old contents are gone even when a later write fails.
bool
TargetRoot::writeFile( const QString& relativePath, const QByteArray& contents, QString* error ) const
{
    FileDescriptor file( SelvaneUtils::openBelowRoot( m_path, relativePath, O_WRONLY | O_CREAT | O_TRUNC, 0644 ) );
    if ( !file.isValid() )
    {
        setError( error, lastError() );
        return false;
    }
    if ( !writeAll( file.get(), contents ) || !file.close() )
    {
        setError( error, lastError() );
        return false;
    }
    return true;
}

// Opens the parent directory once and does the rest relative to that descriptor, so the path is
// not resolved again between the removal and the creation. The removal comes first, so a failure
// after it leaves the name missing or the new file incomplete.
bool
TargetRoot::replaceFile( const QString& relativePath, const QByteArray& contents, mode_t mode, QString* error ) const
{
    const QByteArray relative = QFile::encodeName( SelvaneUtils::withoutLeadingSlashes( relativePath ) );
    // For "etc/sudoers.d/10-installer" the last slash is at 13, which gives "etc/sudoers.d" and
    // "10-installer". A path that ends in a slash gives an empty name and is refused below.
    const int slash = relative.lastIndexOf( '/' );
    const QByteArray dirPart = slash < 0 ? QByteArray() : relative.left( slash );
    const QByteArray name = slash < 0 ? relative : relative.mid( slash + 1 );
    if ( name.isEmpty() || name == "." || name == ".." )
    {
        // No system call has failed here, so errno is set by hand to give lastError() a text.
        errno = EINVAL;
        setError( error, lastError() );
        return false;
    }

    const FileDescriptor dir( SelvaneUtils::openBelowRoot(
        m_path, QFile::decodeName( dirPart ), O_PATH | O_DIRECTORY, 0, SelvaneUtils::BelowRootLinks::Refuse ) );
    if ( !dir.isValid() )
    {
        setError( error, lastError() );
        return false;
    }
    // Whatever had the name (a link, a file linked elsewhere) keeps its contents; the name gets a new file.
    if ( ::unlinkat( dir.get(), name.constData(), 0 ) != 0 && errno != ENOENT )
    {
        setError( error, lastError() );
        return false;
    }
    // O_EXCL makes this fail if something has taken the name again since the unlink, rather than
    // open what is there.
    FileDescriptor file(
        ::openat( dir.get(), name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode ) );
    if ( !file.isValid() )
    {
        setError( error, lastError() );
        return false;
    }
    // The umask may have taken bits away; it never added any.
    if ( ::fchmod( file.get(), mode ) != 0 || !writeAll( file.get(), contents ) || !file.close() )
    {
        setError( error, lastError() );
        return false;
    }
    return true;
}

// A failed open leaves contents as the caller had it; a read error later leaves the part read so
// far.
bool
TargetRoot::readFile( const QString& relativePath, QByteArray& contents, QString* error ) const
{
    const FileDescriptor file( SelvaneUtils::openBelowRoot( m_path, relativePath, O_RDONLY ) );
    if ( !file.isValid() )
    {
        setError( error, lastError() );
        return false;
    }
    contents.clear();
    char buffer[ 8192 ];
    for ( ;; )
    {
        const ssize_t n = ::read( file.get(), buffer, sizeof( buffer ) );
        if ( n < 0 && errno == EINTR )
        {
            continue;
        }
        if ( n < 0 )
        {
            setError( error, lastError() );
            return false;
        }
        if ( n == 0 )
        {
            return true;
        }
        contents.append( buffer, int( n ) );
    }
}

bool
TargetRoot::isDirectory( const QString& relativePath ) const
{
    // O_PATH needs no read permission on the directory itself. A path that cannot be opened for
    // another reason also counts as no directory.
    const FileDescriptor dir( SelvaneUtils::openBelowRoot( m_path, relativePath, O_PATH | O_DIRECTORY ) );
    return dir.isValid();
}
