/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "chrootfixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

namespace SelvaneTest
{

namespace
{
// Where a target fake writes, as the fake sees it from inside the target.
const QString s_targetCallDir = QStringLiteral( "/.fake-calls" );

// Makes text one literal word for the shell, which expands nothing inside single quotes. A quote
// in the text closes the string, adds an escaped quote and opens it again: it's becomes 'it'\''s'.
// The bytes are decoded as UTF-8, so other encodings do not survive.
QString
shellQuoted( const QByteArray& text )
{
    QString s = QString::fromUtf8( text );
    s.replace( QLatin1Char( '\'' ), QStringLiteral( "'\\''" ) );
    return QLatin1Char( '\'' ) + s + QLatin1Char( '\'' );
}

bool
makeExecutable( const QString& path )
{
    return QFile::setPermissions( path,
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                                      | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                                      | QFileDevice::ExeOther );
}
}  // namespace

// Builds a small root directory for chroot tests, with the directory for host-side fakes beside it
// and therefore outside the target. The add functions then fill the target at the same paths as on
// the host. A failed step leaves its message in m_error, and m_valid is set from the last step
// alone.
ChrootFixture::ChrootFixture()
{
    if ( !m_dir.isValid() )
    {
        fail( QStringLiteral( "Could not create a temporary directory: " ) + m_dir.errorString() );
        return;
    }
    m_root = QDir( m_dir.path() ).absoluteFilePath( QStringLiteral( "root" ) );
    m_fakeBin = QDir( m_dir.path() ).absoluteFilePath( QStringLiteral( "fakebin" ) );
    QDir top( m_dir.path() );
    if ( !top.mkpath( m_root ) || !top.mkpath( m_fakeBin ) )
    {
        fail( QStringLiteral( "Could not create the target directories" ) );
        return;
    }
    // The temporary directory is private to root; chrooted programs that
    // drop privileges still need to walk into the target.
    QFile::setPermissions( m_dir.path(),
                           QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                               | QFileDevice::ReadGroup | QFileDevice::ExeGroup | QFileDevice::ReadOther
                               | QFileDevice::ExeOther );

    // Mirror a merged /usr: /bin -> usr/bin and friends.
    for ( const char* name : { "bin", "sbin", "lib", "lib32", "lib64", "libx32" } )
    {
        const QFileInfo host( QStringLiteral( "/" ) + QLatin1String( name ) );
        if ( host.isSymLink() )
        {
            // symLinkTarget() gives an absolute path such as /usr/bin. The link is made with
            // usr/bin instead, so that it stays inside the target both in the chroot and when the
            // fixture writes through it from the host. An absolute link would lead those writes to
            // the host's own /usr/bin.
            const QString link = QFile::symLinkTarget( host.filePath() );
            const QString relative = QDir( QStringLiteral( "/" ) ).relativeFilePath( link );
            // The link's destination must exist before files are copied through the link.
            top.mkpath( path( relative ) );
            if ( !QFile::link( relative, path( QLatin1String( name ) ) ) )
            {
                fail( QStringLiteral( "Could not link " ) + QLatin1String( name ) );
                return;
            }
        }
    }
    for ( const char* dir : { "etc", "tmp", "dev", "proc", "root", "usr/bin", "usr/sbin" } )
    {
        top.mkpath( path( QLatin1String( dir ) ) );
    }
    // Open to everyone, so that programs running as another user in the target can create files
    // there.
    QFile::setPermissions( path( QStringLiteral( "tmp" ) ),
                           QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner
                               | QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                               | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther );

    // The fakes start with #!/bin/sh, so the target needs a shell. This comes after the links, as
    // the copy goes through /bin where that is one.
    m_valid = addProgram( QStringLiteral( "/bin/sh" ) );
}

// Puts back the PATH saved by the first addFakeProgram() call. With two such fixtures alive, the
// later one must go first, or it restores a PATH that still names the other's directory.
ChrootFixture::~ChrootFixture()
{
    if ( m_pathChanged )
    {
        qputenv( "PATH", m_savedPath );
    }
}

// Maps a path in the target to the host path of the same file. With or without leading slashes the
// result is the same: /etc/passwd and etc/passwd both give root/etc/passwd, and "/" or an empty
// path gives the root itself. Parts like ".." are not resolved, so callers must not pass them.
QString
ChrootFixture::path( const QString& pathInTarget ) const
{
    QString relative = pathInTarget;
    while ( relative.startsWith( QLatin1Char( '/' ) ) )
    {
        relative.remove( 0, 1 );
    }
    return relative.isEmpty() ? m_root : m_root + QLatin1Char( '/' ) + relative;
}

// Returns false so that callers can record the message and leave in one statement. A later failure
// replaces the message, and success does not clear it.
bool
ChrootFixture::fail( const QString& message )
{
    m_error = message;
    return false;
}

// Copies a host file to the same path in the target. Something already there is kept and counts as
// success, so libraries shared by several programs are copied once and a fake put there earlier is
// not overwritten.
bool
ChrootFixture::copyIntoTarget( const QString& hostPath )
{
    const QString destination = path( hostPath );
    if ( QFileInfo::exists( destination ) )
    {
        return true;
    }
    if ( !QDir().mkpath( QFileInfo( destination ).path() ) )
    {
        return fail( QStringLiteral( "Could not create the directory for " ) + destination );
    }
    // QFile::copy follows links, so the target gets the file itself.
    if ( !QFile::copy( hostPath, destination ) )
    {
        return fail( QStringLiteral( "Could not copy " ) + hostPath );
    }
    // QFileDevice has no flag for setuid, so a copied program does not carry that bit.
    QFile::setPermissions( destination, QFileInfo( hostPath ).permissions() );
    return true;
}

// Copies the libraries that ldd lists for a host file. ldd also lists the libraries of those
// libraries, so no recursion is needed.
bool
ChrootFixture::copyLibrariesOf( const QString& hostPath )
{
    QProcess ldd;
    ldd.start( QStringLiteral( "ldd" ), { hostPath } );
    // Also false when ldd could not be started.
    if ( !ldd.waitForFinished( 30000 ) )
    {
        return fail( QStringLiteral( "ldd did not run for " ) + hostPath );
    }
    // Statically linked programs and scripts have no libraries to copy.
    if ( ldd.exitCode() != 0 )
    {
        return true;
    }
    // "libc.so.6 => /lib/x86_64-linux-gnu/libc.so.6 (0x...)" and "/lib64/ld-linux-x86-64.so.2 (0x...)"
    static const QRegularExpression library( QStringLiteral( "(?:=>\\s*)?(/\\S+)\\s+\\(0x[0-9a-f]+\\)" ) );
    const auto lines = QString::fromLocal8Bit( ldd.readAllStandardOutput() ).split( QLatin1Char( '\n' ) );
    for ( const QString& line : lines )
    {
        // Tested before the pattern, because such a line has no path with an address. It would
        // just not match, and the gap would show up only when the program runs in the target.
        if ( line.contains( QStringLiteral( "not found" ) ) )
        {
            return fail( QStringLiteral( "Missing library for " ) + hostPath + QStringLiteral( ": " )
                         + line.trimmed() );
        }
        // Lines without a path, such as the one for linux-vdso.so.1, do not match and are skipped,
        // as there is no file to copy.
        const auto match = library.match( line );
        if ( match.hasMatch() && !copyIntoTarget( match.captured( 1 ) ) )
        {
            return false;
        }
    }
    return true;
}

// Copies a host program and its libraries, to the path where the host has it. A script's
// interpreter is not copied, so callers add it themselves unless it is /bin/sh.
bool
ChrootFixture::addProgram( const QString& program )
{
    QString hostPath = program;
    if ( !QDir::isAbsolutePath( program ) )
    {
        QStringList dirs = QString::fromLocal8Bit( qgetenv( "PATH" ) ).split( QLatin1Char( ':' ), Qt::SkipEmptyParts );
        // Without this, a name faked by addFakeProgram() would be found first and the fake copied
        // in place of the real program.
        dirs.removeAll( m_fakeBin );
        // An ordinary user's PATH often lacks the sbin directories. Added at the end, they do not
        // override what PATH finds.
        dirs << QStringLiteral( "/usr/local/sbin" ) << QStringLiteral( "/usr/sbin" ) << QStringLiteral( "/sbin" )
             << QStringLiteral( "/usr/bin" ) << QStringLiteral( "/bin" );
        hostPath = QStandardPaths::findExecutable( program, dirs );
        if ( hostPath.isEmpty() )
        {
            return fail( QStringLiteral( "No program " ) + program + QStringLiteral( " on the host" ) );
        }
    }
    if ( !QFileInfo( hostPath ).isExecutable() )
    {
        return fail( QStringLiteral( "Not an executable: " ) + hostPath );
    }
    return copyIntoTarget( hostPath ) && copyLibrariesOf( hostPath );
}

// Stops at the first failure; programs copied before it stay in the target.
bool
ChrootFixture::addPrograms( const QStringList& programs )
{
    for ( const QString& p : programs )
    {
        if ( !addProgram( p ) )
        {
            return false;
        }
    }
    return true;
}

// For libraries loaded at run time, such as plugins, which ldd does not list for the program that
// loads them.
bool
ChrootFixture::addLibrary( const QString& hostPath )
{
    return copyIntoTarget( hostPath ) && copyLibrariesOf( hostPath );
}

// Writes a minimal set of accounts, with root as the one user and "*" as a password that matches
// nothing. The host must have /etc/login.defs. A second call resets the accounts, since
// writeFile() replaces files, but keeps the login.defs already copied.
bool
ChrootFixture::addUserDatabase()
{
    return addFile( QStringLiteral( "/etc/login.defs" ) )
        && writeFile( QStringLiteral( "etc/passwd" ), "root:x:0:0:root:/root:/bin/sh\n" )
        && writeFile( QStringLiteral( "etc/shadow" ), "root:*:19000:0:99999:7:::\n" )
        && writeFile( QStringLiteral( "etc/group" ), "root:x:0:\nsudo:x:27:\naudio:x:29:\nvideo:x:44:\nusers:x:100:\n" )
        && writeFile( QStringLiteral( "etc/gshadow" ), "root:*::\nsudo:*::\naudio:*::\nvideo:*::\nusers:*::\n" )
        && QFile::setPermissions( path( QStringLiteral( "etc/shadow" ) ),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner )
        && QFile::setPermissions( path( QStringLiteral( "etc/gshadow" ) ),
                                  QFileDevice::ReadOwner | QFileDevice::WriteOwner );
}

// Copies the host's PAM configuration and modules. The modules are loaded at run time by the names
// in the configuration, so addProgram() does not bring them along.
bool
ChrootFixture::addPamSupport()
{
    if ( !addFile( QStringLiteral( "/etc/pam.d" ) ) )
    {
        return false;
    }
    if ( QFileInfo::exists( QStringLiteral( "/etc/security" ) ) && !addFile( QStringLiteral( "/etc/security" ) ) )
    {
        return false;
    }
    // pam_unix runs this helper as a separate program, so it goes through addProgram() to get its
    // libraries too. A host without it is accepted.
    const QString helper = QStandardPaths::findExecutable(
        QStringLiteral( "unix_chkpwd" ), { QStringLiteral( "/usr/sbin" ), QStringLiteral( "/sbin" ) } );
    if ( !helper.isEmpty() && !addProgram( helper ) )
    {
        return false;
    }
    for ( const char* dir : { "/usr/lib/x86_64-linux-gnu/security",
                              "/usr/lib/aarch64-linux-gnu/security",
                              "/lib/x86_64-linux-gnu/security",
                              "/usr/lib64/security",
                              "/usr/lib/security" } )
    {
        const QDir modules { QString::fromLatin1( dir ) };
        // The first directory holding pam_unix.so is taken as the host's module directory, and the
        // others are not looked at. The modules keep their path in the target, where the copied
        // PAM library expects them.
        if ( !modules.exists( QStringLiteral( "pam_unix.so" ) ) )
        {
            continue;
        }
        const auto names = modules.entryList( { QStringLiteral( "*.so" ) }, QDir::Files );
        for ( const QString& name : names )
        {
            if ( !addLibrary( modules.absoluteFilePath( name ) ) )
            {
                return false;
            }
        }
        return true;
    }
    return fail( QStringLiteral( "No PAM modules found on the host" ) );
}

// Copies a file, or a directory with all its contents, without looking for libraries. A relative
// path is taken from the current directory.
bool
ChrootFixture::addFile( const QString& hostPath )
{
    const QFileInfo info( hostPath );
    if ( !info.exists() )
    {
        return fail( QStringLiteral( "No file " ) + hostPath + QStringLiteral( " on the host" ) );
    }
    if ( !info.isDir() )
    {
        return copyIntoTarget( info.absoluteFilePath() );
    }
    QDir().mkpath( path( info.absoluteFilePath() ) );
    // The iterator does not descend into links to directories, so such a link becomes an empty
    // directory in the target.
    QDirIterator it( info.absoluteFilePath(),
                     QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                     QDirIterator::Subdirectories );
    while ( it.hasNext() )
    {
        const QFileInfo entry( it.next() );
        if ( entry.isDir() )
        {
            QDir().mkpath( path( entry.absoluteFilePath() ) );
        }
        else if ( !copyIntoTarget( entry.absoluteFilePath() ) )
        {
            return false;
        }
    }
    return true;
}

// Creates or replaces a file in the target, unlike copyIntoTarget(), which keeps what is there. If
// the path is a link, the data goes to the file it leads to.
bool
ChrootFixture::writeFile( const QString& pathInTarget, const QByteArray& contents, bool executable )
{
    const QString destination = path( pathInTarget );
    if ( !QDir().mkpath( QFileInfo( destination ).path() ) )
    {
        return fail( QStringLiteral( "Could not create the directory for " ) + destination );
    }
    QFile file( destination );
    if ( !file.open( QIODevice::WriteOnly | QIODevice::Truncate ) || file.write( contents ) != contents.size() )
    {
        return fail( QStringLiteral( "Could not write " ) + destination );
    }
    // Writes out buffered data and ends write access, as Linux refuses to run a file that is still
    // open for writing.
    file.close();
    return !executable || makeExecutable( destination ) || fail( QStringLiteral( "Could not chmod " ) + destination );
}

QByteArray
ChrootFixture::fakeScript( const QString& logPath, int exitCode, const QByteArray& output )
{
    // One record a call: the number of arguments, then each on its own line.
    QString script = QStringLiteral(
                         "#!/bin/sh\n"
                         "{ printf '%s\\n' \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } >> %1\n" )
                         .arg( shellQuoted( logPath.toUtf8() ) );
    if ( !output.isEmpty() )
    {
        // With '%s' as the format, percent signs and backslashes in the output are printed as they
        // are, and no newline is added.
        script += QStringLiteral( "printf '%s' %1\n" ).arg( shellQuoted( output ) );
    }
    script += QStringLiteral( "exit %1\n" ).arg( exitCode );
    return script.toUtf8();
}

QList< QStringList >
ChrootFixture::readCalls( const QString& logPath )
{
    QList< QStringList > calls;
    QFile file( logPath );
    if ( !file.open( QIODevice::ReadOnly ) )
    {
        return calls;
    }
    QStringList lines = QString::fromUtf8( file.readAll() ).split( QLatin1Char( '\n' ) );
    int i = 0;
    while ( i < lines.count() )
    {
        bool ok = false;
        const int count = lines.at( i ).toInt( &ok );
        // Ends the loop at the empty string after the last newline, and at a record whose lines
        // are not all there.
        if ( !ok || i + count >= lines.count() )
        {
            break;
        }
        calls.append( lines.mid( i + 1, count ) );
        i += count + 1;
    }
    return calls;
}

// Puts a fake ahead of the real program for this process and the children it starts later. Adding
// the same name again changes the exit code and output but keeps the calls logged so far.
bool
ChrootFixture::addFakeProgram( const QString& name, int exitCode, const QByteArray& output )
{
    const QString logPath = m_fakeBin + QLatin1Char( '/' ) + name + QStringLiteral( ".calls" );
    const QString script = m_fakeBin + QLatin1Char( '/' ) + name;
    QFile file( script );
    if ( !file.open( QIODevice::WriteOnly | QIODevice::Truncate ) )
    {
        return fail( QStringLiteral( "Could not write the fake " ) + script );
    }
    file.write( fakeScript( logPath, exitCode, output ) );
    file.close();
    if ( !makeExecutable( script ) )
    {
        return fail( QStringLiteral( "Could not chmod the fake " ) + script );
    }
    // Done for the first fake only; a second pass would save the changed PATH as the one to
    // restore.
    if ( !m_pathChanged )
    {
        m_savedPath = qgetenv( "PATH" );
        m_pathChanged = true;
        qputenv( "PATH", m_fakeBin.toLocal8Bit() + ':' + m_savedPath );
    }
    return true;
}

// Places a fake inside the target, in /usr/bin unless a path is given. The log is named after the
// program and not its path, so fakes of one name in two places share a log.
bool
ChrootFixture::addFakeProgramInTarget( const QString& name,
                                       int exitCode,
                                       const QByteArray& output,
                                       const QString& pathInTarget )
{
    const QString where = pathInTarget.isEmpty() ? QStringLiteral( "/usr/bin/" ) + name : pathInTarget;
    const QString logInTarget = s_targetCallDir + QLatin1Char( '/' ) + name + QStringLiteral( ".calls" );
    // The script's >> creates the log file but not its directory.
    if ( !QDir().mkpath( path( s_targetCallDir ) ) )
    {
        return fail( QStringLiteral( "Could not create " ) + path( s_targetCallDir ) );
    }
    // Replace a copied program, never write through it (it may be a link).
    QFile::remove( path( where ) );
    return writeFile( where, fakeScript( logInTarget, exitCode, output ), true );
}

QList< QStringList >
ChrootFixture::fakeCalls( const QString& name ) const
{
    return readCalls( m_fakeBin + QLatin1Char( '/' ) + name + QStringLiteral( ".calls" ) );
}

// The script wrote to the log by its path inside the chroot; path() turns that into the host's
// path to the same file.
QList< QStringList >
ChrootFixture::fakeCallsInTarget( const QString& name ) const
{
    return readCalls( path( s_targetCallDir + QLatin1Char( '/' ) + name + QStringLiteral( ".calls" ) ) );
}

}  // namespace SelvaneTest
