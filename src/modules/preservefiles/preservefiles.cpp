/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "preservefiles.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "utils/belowroot.h"
#include "utils/logger.h"
#include "utils/system.h"
#include "utils/variant.h"

#include <QFile>
#include <QJsonDocument>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

SELVANE_PLUGIN_FACTORY_DEFINITION( PreserveFilesFactory, registerPlugin< PreserveFiles >(); )

namespace
{
constexpr qint64 chunkSize = 1024 * 1024;

Selvane::GlobalStorage*
globalStorage()
{
    auto* queue = Selvane::JobQueue::instance();
    return queue ? queue->globalStorage() : nullptr;
}

QString
substituted( const QString& dest )
{
    auto* gs = globalStorage();
    QString result = dest;
    const QVariant root = gs ? gs->value( Selvane::GSKeys::rootMountPoint() ) : QVariant();
    result.replace( QStringLiteral( "@@ROOT@@" ), root.isValid() ? root.toString() : QStringLiteral( "/" ) );
    result.replace( QStringLiteral( "@@USER@@" ),
                    gs ? gs->value( Selvane::GSKeys::username() ).toString() : QString() );
    return result;
}

/** @brief Opens @p dest below @p root for writing, as a private regular file.
 *
 * A new file is created 0600; an existing one is made 0600 before anything
 * of the new contents reaches it. @p sameAs, when given, is the file being
 * copied: when the target is that very file, @p inPlace is set and nothing
 * is truncated.
 */
bool
openPrivateTarget( QFile& file, const QString& root, const QString& dest, const QFile* sameAs, bool* inPlace )
{
    // O_NONBLOCK: a FIFO in the target's place must not hold the job until a reader comes.
    const int fd = SelvaneUtils::openBelowRoot( root, dest, O_WRONLY | O_CREAT | O_NOCTTY | O_NONBLOCK, 0600 );
    if ( fd < 0 )
    {
        return false;
    }
    struct stat target;
    if ( ::fstat( fd, &target ) != 0 || !S_ISREG( target.st_mode ) )
    {
        ::close( fd );
        errno = EINVAL;
        return false;
    }
    struct stat source;
    if ( sameAs && ::fstat( sameAs->handle(), &source ) == 0 && source.st_dev == target.st_dev
         && source.st_ino == target.st_ino )
    {
        ::close( fd );
        *inPlace = true;
        return true;
    }
    if ( ::fchmod( fd, 0600 ) != 0 || ::ftruncate( fd, 0 ) != 0 )
    {
        const int error = errno;
        ::close( fd );
        errno = error;
        return false;
    }
    if ( !file.open( fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle ) )
    {
        ::close( fd );
        return false;
    }
    return true;
}

enum class Copy
{
    Failed,
    Copied,
    InPlace,
    Stopped
};

/** @brief Opens @p source for reading when it is a regular file.
 *
 * A device would be read for ever (/dev/zero) and a FIFO or a socket could
 * block the job: those are refused. The check is made on the descriptor
 * opened, so nothing can take the file's place in between, and the open does
 * not wait for a FIFO's writer.
 */
bool
openRegularSource( QFile& file, const QString& source )
{
    const auto notRegular = [ &source ]()
    {
        cWarning() << "Could not read" << source
                   << ": it is not a regular file; devices, FIFOs and sockets are not preserved.";
        return false;
    };
    const int fd = ::open( QFile::encodeName( source ).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC );
    struct stat info;
    if ( fd < 0 )
    {
        // A socket cannot be opened at all.
        if ( ::stat( QFile::encodeName( source ).constData(), &info ) == 0 && !S_ISREG( info.st_mode ) )
        {
            return notRegular();
        }
        cWarning() << "Could not read" << source;
        return false;
    }
    if ( ::fstat( fd, &info ) != 0 || !S_ISREG( info.st_mode ) )
    {
        ::close( fd );
        return notRegular();
    }
    // Reads of a regular file never return early, so the flag may stay.
    if ( !file.open( fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle ) )
    {
        ::close( fd );
        cWarning() << "Could not read" << source;
        return false;
    }
    return true;
}

Copy
copyFile( const QString& source, const QString& root, const QString& dest, const QString& targetPath )
{
    QFile sourceFile;
    if ( !openRegularSource( sourceFile, source ) )
    {
        return Copy::Failed;
    }

    QFile targetFile;
    bool inPlace = false;
    if ( !openPrivateTarget( targetFile, root, dest, &sourceFile, &inPlace ) )
    {
        cWarning() << "Could not open" << targetPath << "for writing; could not copy" << source << ':'
                   << qt_error_string();
        return Copy::Failed;
    }
    if ( inPlace )
    {
        // Opening it for writing would have emptied it.
        cDebug() << "Not copying" << source << "onto itself; it is in place already.";
        return Copy::InPlace;
    }

    while ( true )
    {
        // A cancel ends a long copy between two chunks, as it ends a running command.
        if ( Selvane::JobQueue::isStopRequested() )
        {
            cWarning() << "Copying" << source << "to" << targetPath << "stopped by the cancel.";
            targetFile.close();
            // Half a file is worse than none.
            SelvaneUtils::removeBelowRoot( root, dest );
            return Copy::Stopped;
        }
        const QByteArray chunk = sourceFile.read( chunkSize );
        if ( chunk.isEmpty() )
        {
            if ( sourceFile.error() != QFileDevice::NoError )
            {
                cWarning() << "Could not read" << source << sourceFile.errorString();
                return Copy::Failed;
            }
            break;
        }
        if ( targetFile.write( chunk ) != chunk.size() )
        {
            cWarning() << "Could not write" << targetPath << targetFile.errorString();
            return Copy::Failed;
        }
    }
    if ( !targetFile.flush() )
    {
        cWarning() << "Could not write" << targetPath << targetFile.errorString();
        return Copy::Failed;
    }
    targetFile.close();
    return Copy::Copied;
}

bool
writeConfig( const QString& root, const QString& dest )
{
    auto* gs = globalStorage();
    if ( !gs )
    {
        return false;
    }
    // The document GlobalStorage::save() writes, less the secrets; written here so it is confined to the target.
    const QByteArray json = QJsonDocument::fromVariant( Selvane::GlobalStorage::withoutSecrets( gs->data() ) )
                                .toJson( QJsonDocument::Indented );

    QFile file;
    if ( !openPrivateTarget( file, root, dest, nullptr, nullptr ) )
    {
        return false;
    }
    const bool written = file.write( json ) == json.size() && file.flush();
    file.close();
    return written;
}

/// @brief chown, chgrp and chmod in the target; only a failed chmod fails, since the mode is what keeps it safe or usable.
bool
applyPermissions( const Permissions& perm, const QString& dest )
{
    auto* system = SelvaneUtils::System::instance();
    if ( system->targetEnvCall( QStringList { QStringLiteral( "chown" ), perm.username(), dest } ) != 0 )
    {
        cWarning() << "Could not chown target" << dest;
    }
    if ( system->targetEnvCall( QStringList { QStringLiteral( "chgrp" ), perm.group(), dest } ) != 0 )
    {
        cWarning() << "Could not chgrp target" << dest;
    }
    if ( system->targetEnvCall( QStringList { QStringLiteral( "chmod" ), perm.octal(), dest } ) != 0 )
    {
        cWarning() << "Could not chmod target" << dest;
        return false;
    }
    return true;
}

/** @brief The permissions of @p text, or of @p fallback with a warning naming the file and @p key.
 *
 * A perm that is no "user:group:mode" would leave the copy with its private
 * creation mode, which is not what the distribution asked for: it hears of
 * it, and the copy gets the default.
 */
Permissions
checkedPermissions( const QString& text, const QString& key, const QString& fallback )
{
    const Permissions perm( text );
    if ( perm.isValid() )
    {
        return perm;
    }
    cWarning() << "Configuration" << SelvaneUtils::ConfigurationSource::current() << "key" << key
               << "is not user:group:mode with an octal mode (such as root:root:0400):" << Logger::excerpt( text )
               << "- using" << fallback;
    return Permissions( fallback );
}
}  // namespace

PreserveFiles::PreserveFiles( QObject* parent )
    : Selvane::CppJob( parent )
{
}

PreserveFiles::~PreserveFiles() = default;

QString
PreserveFiles::prettyName() const
{
    return tr( "Saving files for later ..." );
}

bool
PreserveFiles::preserve( const Item& item, const QString& prefix )
{
    // The prefix keeps its trailing slash for the messages; files are opened below the root itself.
    const QString root = prefix.length() > 1 ? prefix.left( prefix.length() - 1 ) : prefix;
    const QString dest = substituted( item.dest );
    const QString targetPath = prefix + dest;

    if ( item.type == ItemType::Config )
    {
        if ( !writeConfig( root, dest ) )
        {
            cWarning() << "Could not write config for" << targetPath << ':' << qt_error_string();
            return false;
        }
    }
    else
    {
        const QString source = item.type == ItemType::Log ? Logger::logFile() : item.source;
        if ( source.isEmpty() )
        {
            cWarning() << "Skipping unnamed source file for" << targetPath;
            return false;
        }
        const Copy copied = copyFile( source, root, dest, targetPath );
        if ( copied == Copy::Failed || copied == Copy::Stopped )
        {
            return false;
        }
    }
    return !item.perm.isValid() || applyPermissions( item.perm, dest );
}

Selvane::JobResult
PreserveFiles::exec()
{
    if ( m_items.isEmpty() )
    {
        return Selvane::JobResult::error( tr( "No files configured to save for later." ), QString() );
    }

    QString prefix = QStringLiteral( "/" );
    if ( SelvaneUtils::System::instance()->doChroot() )
    {
        auto* gs = globalStorage();
        if ( gs && gs->contains( Selvane::GSKeys::rootMountPoint() ) )
        {
            prefix = gs->value( Selvane::GSKeys::rootMountPoint() ).toString();
            if ( prefix.isEmpty() )
            {
                cDebug() << "RootMountPoint is empty";
            }
        }
        else
        {
            cDebug() << "No rootMountPoint defined";
            prefix.clear();
        }
        // Going on would write the live system's files over themselves, on the host's "/".
        if ( prefix.isEmpty() || !prefix.startsWith( QLatin1Char( '/' ) ) )
        {
            return Selvane::JobResult::error( tr( "No files could be saved for later." ),
                                              tr( "The installation has no target root (rootMountPoint), so "
                                                  "there is nowhere to save the files to." ) );
        }
        if ( const Selvane::JobResult refused = SelvaneUtils::checkTargetRoot( prefix, true ); !refused )
        {
            return refused;
        }
    }
    if ( !prefix.endsWith( QLatin1Char( '/' ) ) )
    {
        prefix.append( QLatin1Char( '/' ) );
    }

    int count = 0;
    for ( const auto& item : qAsConst( m_items ) )
    {
        if ( Selvane::JobQueue::isStopRequested() )
        {
            cWarning() << "The installation is cancelled; no more files are preserved.";
            break;
        }
        if ( preserve( item, prefix ) )
        {
            ++count;
        }
    }
    if ( count == m_items.count() )
    {
        return Selvane::JobResult::ok();
    }
    return Selvane::JobResult::error( tr( "Not all of the configured files could be preserved." ), QString() );
}

void
PreserveFiles::setConfigurationMap( const QVariantMap& configurationMap )
{
    const QString filesKey = QStringLiteral( "files" );
    if ( !configurationMap.contains( filesKey ) )
    {
        cDebug() << moduleInstanceKey() << "No 'files' key for preservefiles.";
        return;
    }
    const QVariant files = configurationMap.value( filesKey );
    if ( files.type() != QVariant::List )
    {
        cDebug() << moduleInstanceKey() << "Configuration key 'files' is not a list for preservefiles.";
        return;
    }

    const QString builtInPermissions = QStringLiteral( "root:root:0400" );
    QString defaultPermissions = SelvaneUtils::getString( configurationMap, QStringLiteral( "perm" ) );
    if ( defaultPermissions.isEmpty() )
    {
        defaultPermissions = builtInPermissions;
    }
    else if ( !Permissions( defaultPermissions ).isValid() )
    {
        checkedPermissions( defaultPermissions, QStringLiteral( "perm" ), builtInPermissions );
        defaultPermissions = builtInPermissions;
    }

    int index = 0;
    for ( const QVariant& element : files.toList() )
    {
        if ( element.type() == QVariant::String )
        {
            const QString path = element.toString();
            if ( path.isEmpty() )
            {
                cDebug() << moduleInstanceKey() << "Empty filename for preservefiles, item" << index;
            }
            else
            {
                m_items.append( Item { path, path, Permissions( defaultPermissions ), ItemType::Plain } );
            }
        }
        else if ( element.type() == QVariant::Map )
        {
            const QVariantMap map = element.toMap();
            const QString dest = SelvaneUtils::getString( map, QStringLiteral( "dest" ) );
            const QString from = SelvaneUtils::getString( map, QStringLiteral( "from" ) );
            QString perm = SelvaneUtils::getString( map, QStringLiteral( "perm" ) );
            if ( perm.isEmpty() )
            {
                perm = defaultPermissions;
            }
            const ItemType type = from == QStringLiteral( "log" ) ? ItemType::Log
                : from == QStringLiteral( "config" )              ? ItemType::Config
                                                                  : ItemType::None;
            if ( dest.isEmpty() )
            {
                cDebug() << moduleInstanceKey() << "Empty dest for preservefiles, item" << index;
            }
            else if ( type == ItemType::None )
            {
                cDebug() << moduleInstanceKey() << "Invalid type for preservefiles, item" << index;
            }
            else
            {
                m_items.append( Item { QString(),
                                       dest,
                                       checkedPermissions( perm,
                                                           QStringLiteral( "files entry %1 perm" ).arg( index ),
                                                           defaultPermissions ),
                                       type } );
            }
        }
        else
        {
            cDebug() << moduleInstanceKey() << "Invalid type for preservefiles, item" << index;
        }
        ++index;
    }
}
