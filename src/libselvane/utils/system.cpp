/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "system.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "settings.h"
#include "utils/belowroot.h"
#include "utils/logger.h"
#include "utils/secrets.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTextStream>

#include <cerrno>
#include <climits>

#include <fcntl.h>

#include <signal.h>
#include <sys/sysinfo.h>
#include <unistd.h>

namespace SelvaneUtils
{

// Set by the constructor and cleared by the destructor. With several runners the one built last is
// registered, and destroying an older one leaves it in place.
System* System::s_instance = nullptr;

namespace
{
// The single key shared by the write in the constructor and the reads in runCommand() and
// targetRoot().
const QString s_rootMountPoint = Selvane::GSKeys::rootMountPoint();

/** @brief A QProcess that leads a process group of its own.
 *
 * A time-out then ends everything the command started (a shell's children
 * included), not only the direct child.
 */
class GroupLeaderProcess : public QProcess
{
protected:
    // Runs in the child between fork and exec, so only async-signal-safe calls belong here. The
    // group's id becomes the child's own pid, which the kill of the negated pid in runCommand()
    // relies on.
    void setupChildProcess() override { ::setpgid( 0, 0 ); }
};

// Null as long as no job queue exists, so callers test the result before they use it.
Selvane::GlobalStorage*
globalStorage()
{
    auto* queue = Selvane::JobQueue::instance();
    return queue ? queue->globalStorage() : nullptr;
}

/// @brief Whether `env` and `chroot` take @p program as the program to run.
bool
isPlainProgramName( const QString& program )
{
    return !program.isEmpty() && !program.startsWith( QLatin1Char( '-' ) ) && !program.contains( QLatin1Char( '=' ) );
}

// Compares whole components: "etc/../x" is caught, while "a..b" is an ordinary name and passes.
bool
hasParentComponent( const QString& path )
{
    const auto parts = path.split( QLatin1Char( '/' ) );
    return parts.contains( QStringLiteral( ".." ) );
}

/** @brief Whether the parent directory of @p path, with every symbolic link
 * resolved, stays inside @p root.
 *
 * Directories that do not exist yet cannot lead anywhere, so the nearest
 * existing ancestor is the one that counts.
 */
bool
parentStaysInside( const QString& root, const QString& path )
{
    // Cleaning drops a trailing slash, so "/mnt/" counts as 4 characters and the length test in
    // the loop below holds.
    const QString cleanRoot = QDir::cleanPath( root );
    // Needs its own case: the prefix test at the end would look for "//" and refuse every path
    // below the root.
    if ( cleanRoot == QStringLiteral( "/" ) )
    {
        return true;
    }
    // Only the parent is examined, so the last component need not exist yet.
    QString probe = QDir::cleanPath( QFileInfo( path ).path() );
    while ( !QFileInfo::exists( probe ) )
    {
        // The climb has reached the root without meeting an existing directory, so no link can
        // lead away. This also ends the loop. With root "/mnt" and probe "/mnt/etc/new" it tries
        // "/mnt/etc/new", "/mnt/etc" and "/mnt", then stops at length 4.
        if ( probe.length() <= cleanRoot.length() )
        {
            return true;
        }
        probe = QFileInfo( probe ).path();
    }
    const QString canonicalRoot = QFileInfo( cleanRoot ).canonicalFilePath();
    const QString canonicalProbe = QFileInfo( probe ).canonicalFilePath();
    // canonicalFilePath() is empty for something that does not exist, for example a directory
    // removed since the loop saw it. Such a path is refused.
    if ( canonicalRoot.isEmpty() || canonicalProbe.isEmpty() )
    {
        return false;
    }
    // The added slash makes the match end at a component: "/mnt/target2" is not inside
    // "/mnt/target".
    return canonicalProbe == canonicalRoot || canonicalProbe.startsWith( canonicalRoot + QLatin1Char( '/' ) );
}
}  // namespace

System::System( bool doChroot, QObject* parent )
    : QObject( parent )
    , m_doChroot( doChroot )
{
    s_instance = this;
    if ( !doChroot )
    {
        // Without a job queue the key stays unset. Methods that respect m_doChroot do not need it
        // then, but runCommand() with an explicit Target still does.
        if ( auto* gs = globalStorage() )
        {
            gs->insert( s_rootMountPoint, QStringLiteral( "/" ) );
        }
    }
}

System::~System()
{
    // Nobody may reach a destroyed runner through instance().
    if ( s_instance == this )
    {
        s_instance = nullptr;
    }
}

System*
System::instance()
{
    if ( !s_instance )
    {
        cError() << "No Selvane system-object has been created.";
        cError() << Logger::SubEntry << "using a bogus instance instead.";
        // The constructor registers the new object, so the next call returns this one and does not
        // create another. It has no parent that would delete it.
        return new System( true, nullptr );
    }
    return s_instance;
}

// Checks all parameters before anything starts, then polls the process until it ends, is cancelled
// or runs out of time. It is static and ignores m_doChroot: the caller picks the location, as
// targetEnvCommand() does.
ProcessResult
System::runCommand(
    RunLocation location, const QStringList& args, const QString& workingPath, const QString& stdInput, int timeoutSec )
{
    if ( args.isEmpty() || !isPlainProgramName( args.first() ) )
    {
        cWarning() << "Bad program name for a command:" << SelvaneUtils::maskedCommandLine( args );
        return ProcessResult( ProcessResult::Code::BadParameters );
    }

    QString program;
    QStringList arguments;
    if ( location == RunLocation::Target )
    {
        auto* gs = globalStorage();
        if ( !gs || !gs->contains( s_rootMountPoint ) )
        {
            cWarning() << "No rootMountPoint in global storage";
            return ProcessResult( ProcessResult::Code::BadParameters );
        }
        const QString root = gs->value( s_rootMountPoint ).toString();
        if ( !QFileInfo( root ).isDir() )
        {
            cWarning() << "rootMountPoint points to a dir which does not exist";
            return ProcessResult( ProcessResult::Code::BadParameters );
        }
        // A relative root would depend on the installer's working directory,
        // and one beginning with '-' would be an option to chroot.
        if ( QDir::isRelativePath( root ) )
        {
            cWarning() << "rootMountPoint is not an absolute path:" << root;
            return ProcessResult( ProcessResult::Code::BadParameters );
        }
        program = QStringLiteral( "chroot" );
        arguments << root;
    }
    else
    {
        program = QStringLiteral( "env" );
    }
    // The program follows the wrapper's own arguments: { "/bin/uname", "-r" } becomes "env
    // /bin/uname -r" on the host and "chroot /mnt /bin/uname -r" for a target at "/mnt".
    arguments << args;

    GroupLeaderProcess process;
    process.setProcessChannelMode( QProcess::MergedChannels );
    if ( !workingPath.isEmpty() )
    {
        // Looked up on the host even for a target run, because chroot has not run yet at this
        // point.
        const QFileInfo dir( workingPath );
        if ( !dir.isDir() )
        {
            cWarning() << "Invalid working directory:" << workingPath;
            return ProcessResult( ProcessResult::Code::BadParameters );
        }
        process.setWorkingDirectory( dir.absoluteFilePath() );
    }

    cDebug() << "Running" << program << SelvaneUtils::maskedCommandLine( arguments );
    process.setProgram( program );
    process.setArguments( arguments );
    process.start( QIODevice::ReadWrite );
    // Covers the start of env or chroot only. When these cannot find the program they were given,
    // they exit with a code of their own, by convention 127, and the result is an exit code, not
    // FailedToStart.
    if ( !process.waitForStarted( 30000 ) )
    {
        cWarning() << "Process failed to start" << process.error();
        return ProcessResult( ProcessResult::Code::FailedToStart );
    }

    if ( !stdInput.isEmpty() )
    {
        process.write( stdInput.toUtf8() );
    }
    // Takes effect once the buffered input is written. A program that reads to the end of its
    // input, as chpasswd does, would otherwise wait forever.
    process.closeWriteChannel();

    // Waits in short steps, so that a cancel of the installation ends the
    // command as its time limit would.
    QElapsedTimer clock;
    clock.start();
    // 3 seconds become 3000 ms; 0 and negative values become -1, which switches the limit off. The
    // cast comes before the multiplication because 3000000 * 1000 does not fit into a 32-bit int.
    const qint64 limit = timeoutSec > 0 ? qint64( timeoutSec ) * 1000 : -1;
    bool cancelled = false;
    bool timedOut = false;
    QByteArray soFar;
    while ( process.state() != QProcess::NotRunning )
    {
        if ( process.waitForFinished( 100 ) )
        {
            break;
        }
        // waitForFinished() also returns false for a process that is no longer running. Testing
        // the state again keeps a command that has just ended from being reported as cancelled or
        // timed out.
        if ( process.state() == QProcess::NotRunning )
        {
            break;
        }
        cancelled = Selvane::JobQueue::isStopRequested();
        timedOut = limit >= 0 && clock.elapsed() >= limit;
        if ( cancelled || timedOut )
        {
            // Fetched before the kill, for the log only; a cancelled or timed-out result carries
            // no output.
            soFar = process.readAll();
            const qint64 pid = process.processId();
            // processId() is 0 when nothing runs, and kill() with 0 would hit the installer's own
            // process group.
            if ( pid > 0 )
            {
                ::kill( -pid_t( pid ), SIGKILL );
            }
            // Reaches the direct child even if the group signal did not; the bounded wait then
            // lets QProcess collect it.
            process.kill();
            process.waitForFinished( 5000 );
            break;
        }
    }
    // These two tests come before the crash test because a process ended by SIGKILL also counts as
    // CrashExit. If both flags are set, the cancel wins.
    if ( cancelled )
    {
        cWarning().nospace() << "Stopped by the cancel. Output so far:\n"
                             << SelvaneUtils::maskedText( QString::fromLocal8Bit( soFar ) );
        return ProcessResult( ProcessResult::Code::Cancelled );
    }
    if ( timedOut )
    {
        cWarning().nospace() << "Timed out. Output so far:\n"
                             << SelvaneUtils::maskedText( QString::fromLocal8Bit( soFar ) );
        return ProcessResult( ProcessResult::Code::TimedOut );
    }

    // Holds standard output and standard error together, because the channels are merged.
    // Whitespace is cut at both ends, so callers see no final line break.
    const QString output = QString::fromLocal8Bit( process.readAll() ).trimmed();

    if ( process.exitStatus() == QProcess::CrashExit )
    {
        cWarning().nospace() << "Process crashed. Output so far:\n" << output;
        return ProcessResult( ProcessResult::Code::Crashed );
    }

    const int exitCode = process.exitCode();
    cDebug() << "Finished. Exit code:" << exitCode;
    const auto* settings = Selvane::Settings::instance();
    // Without settings the command is logged as in debug mode. A failed command is logged in
    // either mode.
    if ( exitCode != 0 || !settings || settings->debugMode() )
    {
        cDebug() << "Target cmd:" << SelvaneUtils::maskedCommandLine( args );
        // A failed command's output reaches the log whole with the job's
        // failure; here only its end, so that megabytes stand there once.
        constexpr int keptLines = 10;
        const QStringList lines = output.split( QLatin1Char( '\n' ) );
        if ( exitCode != 0 && lines.count() > keptLines )
        {
            cDebug().nospace() << "Target output (last " << keptLines << " of " << lines.count() << " lines):\n"
                               << SelvaneUtils::maskedText(
                                      lines.mid( lines.count() - keptLines ).join( QLatin1Char( '\n' ) ) );
        }
        else
        {
            cDebug().nospace() << "Target output:\n" << SelvaneUtils::maskedText( output );
        }
    }
    return ProcessResult( exitCode, output );
}

ProcessResult
System::targetEnvCommand( const QStringList& args,
                          const QString& workingPath,
                          const QString& stdInput,
                          int timeoutSec ) const
{
    return runCommand( m_doChroot ? RunLocation::Target : RunLocation::Host, args, workingPath, stdInput, timeoutSec );
}

int
System::targetEnvCall( const QStringList& args,
                       const QString& workingPath,
                       const QString& stdInput,
                       int timeoutSec ) const
{
    return targetEnvCommand( args, workingPath, stdInput, timeoutSec ).getExitCode();
}

int
System::mount( const QString& devicePath,
               const QString& mountPoint,
               const QString& filesystemName,
               const QString& options ) const
{
    if ( devicePath.isEmpty() )
    {
        cWarning() << "Can't mount an empty device.";
    }
    if ( mountPoint.isEmpty() )
    {
        cWarning() << "Can't mount on an empty mountpoint.";
    }
    // Tested again after the two warnings, so that a call with both values empty logs both.
    if ( devicePath.isEmpty() || mountPoint.isEmpty() )
    {
        return static_cast< int >( ProcessResult::Code::BadParameters );
    }

    if ( !QDir( mountPoint ).exists() && !QDir().mkpath( mountPoint ) )
    {
        cWarning() << "Could not create mountpoint" << mountPoint;
        return static_cast< int >( ProcessResult::Code::BadParameters );
    }

    QStringList args { devicePath, mountPoint };
    if ( !filesystemName.isEmpty() )
    {
        args << QStringLiteral( "-t" ) << filesystemName;
    }
    if ( !options.isEmpty() )
    {
        args << QStringLiteral( "-o" ) << options;
    }
    // Starts mount directly, not through runCommand(), so its output goes to the installer's own
    // streams. The negative results of execute() are passed on as they are.
    return QProcess::execute( QStringLiteral( "mount" ), args );
}

// Uses @p path for the warning text only. Unlike runCommand(), it does not check that the root
// exists.
QString
System::targetRoot( const QString& path ) const
{
    if ( !m_doChroot )
    {
        return QStringLiteral( "/" );
    }
    auto* gs = globalStorage();
    if ( !gs || !gs->contains( s_rootMountPoint ) )
    {
        cWarning() << "No rootMountPoint in global storage, cannot create target file" << path;
        return QString();
    }
    const QString root = gs->value( s_rootMountPoint ).toString();
    if ( root.isEmpty() || QDir::isRelativePath( root ) )
    {
        cWarning() << "rootMountPoint is not an absolute path:" << root;
        return QString();
    }
    return root;
}

QString
System::targetPath( const QString& path ) const
{
    // Must come before parentStaysInside(), whose cleanPath() would fold ".." away by text alone,
    // although after a symbolic link ".." can mean another directory.
    if ( hasParentComponent( path ) )
    {
        cWarning() << "Target path" << path << "leaves the target root.";
        return QString();
    }

    const QString root = targetRoot( path );
    if ( root.isEmpty() )
    {
        return QString();
    }

    // Slashes are not merged: root "/mnt" and path "/etc/fstab" give "/mnt//etc/fstab", which
    // names the same file.
    const QString result = m_doChroot ? QString( root + QLatin1Char( '/' ) + path )
                                      : QString( QLatin1Char( '/' ) + path );
    if ( !parentStaysInside( root, result ) )
    {
        cWarning() << "Target path" << path << "resolves outside the target root" << root;
        return QString();
    }
    return result;
}

QString
System::createTargetFile( const QString& path, const QByteArray& contents ) const
{
    if ( hasParentComponent( path ) )
    {
        cWarning() << "Target path" << path << "leaves the target root.";
        return QString();
    }
    const QString root = targetRoot( path );
    if ( root.isEmpty() )
    {
        return QString();
    }
    // Serves the messages and the return value. The file is opened and removed through root and
    // path separately.
    const QString filePath = QDir::cleanPath( root + QLatin1Char( '/' ) + path );

    // O_EXCL with the walk confined to the root: an existing file, a
    // dangling link, or a link out of the target is never written through.
    QFile file;
    if ( !openFileBelowRoot(
             file, root, path, O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_NOFOLLOW, QIODevice::WriteOnly, 0666 ) )
    {
        // EEXIST is the answer of O_EXCL to a name already taken, even by a dangling link; ELOOP
        // comes from a link that may not be followed.
        if ( errno == EEXIST || errno == ELOOP )
        {
            cWarning() << "Will not replace the existing file" << filePath;
        }
        else
        {
            cWarning() << "Could not create the file" << filePath << qt_error_string( errno );
        }
        return QString();
    }
    const qint64 written = file.write( contents );
    // write() may only fill QFile's buffer, so an error such as a full disk can first show up
    // here.
    const bool flushed = file.flush();
    file.close();
    if ( written != contents.size() || !flushed )
    {
        cWarning() << "Could not write all of" << filePath;
        // Deletes only what this call made, since O_EXCL guarantees that the file was new.
        removeBelowRoot( root, path );
        return QString();
    }
    return filePath;
}

QPair< quint64, float >
System::getTotalMemoryB() const
{
    struct sysinfo info;
    if ( ::sysinfo( &info ) != 0 )
    {
        return qMakePair( quint64( 0 ), 0.0f );
    }
    // The kernel counts RAM in blocks of mem_unit bytes: 2097152 blocks of 4096 bytes are
    // 8589934592 bytes. Both factors are widened first, so the product does not overflow where
    // long has 32 bits.
    return qMakePair( quint64( info.totalram ) * quint64( info.mem_unit ), 1.1f );
}

QString
System::getCpuDescription() const
{
    QFile file( QStringLiteral( "/proc/cpuinfo" ) );
    if ( !file.open( QIODevice::ReadOnly | QIODevice::Text ) )
    {
        return QString();
    }
    QTextStream in( &file );
    // Every byte is a valid character in this encoding, so decoding does not depend on the locale.
    in.setCodec( "ISO-8859-1" );
    QString line;
    while ( in.readLineInto( &line ) )
    {
        const int colon = line.indexOf( QLatin1Char( ':' ), 1 );
        if ( line.startsWith( QStringLiteral( "model name" ) ) && colon > 0 )
        {
            // The first match returns, so the first listed processor speaks for all. "model name :
            // Foo  CPU" gives "Foo CPU", as simplified() also joins inner runs of spaces.
            return line.mid( colon + 1 ).simplified();
        }
    }
    return QString();
}

quint64
System::getTotalDiskB() const
{
    return 0;
}

}  // namespace SelvaneUtils
