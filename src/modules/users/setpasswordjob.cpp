/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "setpasswordjob.h"

#include "targetroot.h"

#include "utils/belowroot.h"
#include "utils/logger.h"
#include "utils/system.h"

#include <crypt.h>
#include <sys/stat.h>

#include <algorithm>
#include <memory>
#include <random>

namespace
{
// These are the 64 characters that crypt accepts in a salt. make_salt() takes indexes from six
// bits, 0 to 63, so the count must stay 64 and the terminating null is never picked.
const char s_alphabet[] = "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

/** @brief Whether the target has @p program in one of the usual directories.
 *
 * Looked up as the target's own commands see it: a link there that names a
 * host program by absolute path does not count.
 */
bool
targetHasProgram( const TargetRoot& root, const QString& program )
{
    for ( const char* dir : { "usr/sbin", "usr/bin", "sbin", "bin" } )
    {
        struct stat info;
        // A directory or a file with no execute bit does not count; one execute bit, whether for
        // owner, group or others, is enough.
        if ( SelvaneUtils::statBelowRoot( root.path(), QLatin1String( dir ) + QLatin1Char( '/' ) + program, info )
             && S_ISREG( info.st_mode ) && ( info.st_mode & 0111 ) )
        {
            return true;
        }
    }
    return false;
}
}  // namespace

SetPasswordJob::SetPasswordJob( const QString& userName, const QString& newPassword )
    : Selvane::Job( nullptr )
    , m_userName( userName )
    , m_newPassword( newPassword )
{
}

QString
SetPasswordJob::prettyName() const
{
    return tr( "Set password for user %1" ).arg( m_userName );
}

QString
SetPasswordJob::prettyStatusMessage() const
{
    return tr( "Setting password for user %1." ).arg( m_userName );
}

QString
SetPasswordJob::make_salt( int length )
{
    std::random_device device;
    // Eight values from the system's random source seed the engine, as a single 32-bit value would
    // leave far fewer possible salts.
    std::seed_seq seed { device(), device(), device(), device(), device(), device(), device(), device() };
    std::mt19937_64 engine( seed );

    QString salt;
    salt.reserve( length + 10 );
    while ( salt.length() < length )
    {
        quint64 number = engine();
        // One 64-bit number yields ten characters of six bits each, and its last four bits go
        // unused. For a length of 16 the first number gives ten characters and the second gives
        // six, where the length test ends the loop.
        for ( int i = 0; i < 10 && salt.length() < length; ++i )
        {
            salt.append( QLatin1Char( s_alphabet[ number & 0x3f ] ) );
            number >>= 6;
        }
    }
    salt.truncate( length );
    // The prefix "$6$" selects SHA-512 in crypt, and the closing "$" ends the salt. A length of
    // 16, the longest salt this method uses, makes 20 characters in all.
    return QStringLiteral( "$6$" ) + salt + QLatin1Char( '$' );
}

QString
SetPasswordJob::hashPassword( const QString& password, const QString& salt )
{
    // struct crypt_data is large (about 32 KiB): not for a worker thread's stack.
    auto data = std::make_unique< struct crypt_data >();
    // make_unique zeroes the structure, which crypt_rn needs before its first use. The temporary
    // byte arrays live until the call returns, so their pointers are valid throughout.
    const char* hash = crypt_rn(
        password.toUtf8().constData(), salt.toUtf8().constData(), data.get(), int( sizeof( struct crypt_data ) ) );
    // libxcrypt marks failures with a string beginning '*' ("*0", "*1"), never a valid hash.
    if ( !hash || hash[ 0 ] == '\0' || hash[ 0 ] == '*' )
    {
        // The empty string is the failure signal; exec() tests for it before it runs any command
        // that would store a hash.
        return QString();
    }
    // The hash lies inside the buffer that is freed on return, so it must be copied into a QString
    // here.
    return QString::fromLatin1( hash );
}

Selvane::JobResult
SetPasswordJob::exec()
{
    const TargetRoot root = TargetRoot::fromGlobalStorage();
    if ( root.status() != TargetRoot::Status::Ok )
    {
        return root.failure( Selvane::JobResult::error( tr( "Bad destination system path." ),
                                                        tr( "rootMountPoint is %1" ).arg( root.absolutePath() ) ) );
    }
    auto* system = SelvaneUtils::System::instance();

    // This case must come before the hashing, or an empty root password would be hashed and set
    // like any other. With -d and -l, passwd deletes the password and locks the account. An empty
    // password for another user does not stop here and is hashed below.
    if ( m_userName == QStringLiteral( "root" ) && m_newPassword.isEmpty() )
    {
        const int r = system->targetEnvCall( { QStringLiteral( "passwd" ), QStringLiteral( "-dl" ), m_userName } );
        if ( r != 0 )
        {
            return Selvane::JobResult::error( tr( "Cannot disable root account." ),
                                              tr( "passwd terminated with error code %1." ).arg( r ) );
        }
        return Selvane::JobResult::ok();
    }

    // Each run draws a new salt, so the same password gives a different hash every time.
    const QString hash = hashPassword( m_newPassword, make_salt( 16 ) );
    if ( hash.isEmpty() )
    {
        cError() << "crypt gave no SHA-512 hash for the password of" << m_userName;
        return Selvane::JobResult::error( tr( "Cannot set password for user %1." ).arg( m_userName ),
                                          tr( "The password could not be encrypted." ) );
    }

    // chpasswd is preferred because it reads its line from standard input, which keeps the hash
    // out of the command's arguments. A target without it gets usermod below.
    if ( targetHasProgram( root, QStringLiteral( "chpasswd" ) ) )
    {
        // One "name:hash" line: a name with a colon or a line break would be another line.
        const bool plainName = std::none_of(
            m_userName.cbegin(),
            m_userName.cend(),
            []( QChar c ) { return c == QLatin1Char( ':' ) || c.category() == QChar::Other_Control; } );
        if ( !plainName )
        {
            return Selvane::JobResult::error( tr( "Cannot set password for user %1." ).arg( m_userName ),
                                              tr( "The user name is not valid." ) );
        }
        // The -e tells chpasswd that the text after the colon is already a hash; without it the
        // hash itself would become the password. The account must exist by now, so the job that
        // creates it has to run first.
        const int r = system->targetEnvCall( { QStringLiteral( "chpasswd" ), QStringLiteral( "-e" ) },
                                             QString(),
                                             m_userName + QLatin1Char( ':' ) + hash + QLatin1Char( '\n' ) );
        if ( r != 0 )
        {
            return Selvane::JobResult::error( tr( "Cannot set password for user %1." ).arg( m_userName ),
                                              tr( "chpasswd terminated with error code %1." ).arg( r ) );
        }
        return Selvane::JobResult::ok();
    }

    // The runner masks the hash in its log.
    const int r = system->targetEnvCall( { QStringLiteral( "usermod" ), QStringLiteral( "-p" ), hash, m_userName } );
    // As with chpasswd -e, usermod -p stores the given text unchanged, so it too must receive the
    // hash and not the password.
    if ( r != 0 )
    {
        return Selvane::JobResult::error( tr( "Cannot set password for user %1." ).arg( m_userName ),
                                          tr( "usermod terminated with error code %1." ).arg( r ) );
    }
    return Selvane::JobResult::ok();
}
