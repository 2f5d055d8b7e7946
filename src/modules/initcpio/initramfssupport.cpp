/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "initramfssupport.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "utils/belowroot.h"
#include "utils/logger.h"
#include "utils/system.h"
#include "utils/variant.h"

#include <QDir>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace InitramfsSupport
{

// Turns a job's settings into a Configuration, finds the target's root and sets images below it to
// mode 0600. In the settings an empty kernel becomes "all", "$uname" is replaced by the host's
// answer, and other names pass through as they are. The root mount point is read from global
// storage on each call and not kept, so it has to be stored before a job runs. A missing job queue
// counts as an empty root.
Configuration
readConfiguration( const QVariantMap& map, const QString& moduleName )
{
    Configuration c;
    c.kernel = SelvaneUtils::getString( map, QStringLiteral( "kernel" ) );
    if ( c.kernel.isEmpty() )
    {
        c.kernel = QStringLiteral( "all" );
    }
    else if ( c.kernel == QStringLiteral( "$uname" ) )
    {
        const auto r = SelvaneUtils::System::runCommand( SelvaneUtils::RunLocation::Host,
                                                         { QStringLiteral( "/bin/uname" ), QStringLiteral( "-r" ) },
                                                         QString(),
                                                         QString(),
                                                         3 );
        if ( r.getExitCode() == 0 )
        {
            // The output ends in a line feed that would otherwise become part of the kernel
            // argument: "6.1.0" plus line feed becomes "6.1.0".
            c.kernel = r.getOutput().trimmed();
            cDebug() << moduleName << "using running kernel" << c.kernel;
        }
        else
        {
            c.kernel = QStringLiteral( "all" );
            cWarning() << moduleName << "could not determine running kernel, using 'all'." << Logger::Continuation
                       << r.getExitCode() << r.getOutput();
        }
    }
    c.unsafe = SelvaneUtils::getBool( map, QStringLiteral( "be_unsafe" ), false );
    return c;
}

QString
targetRoot()
{
    if ( !SelvaneUtils::System::instance()->doChroot() )
    {
        return QStringLiteral( "/" );
    }
    auto* queue = Selvane::JobQueue::instance();
    const QString root = queue ? queue->globalStorage()->value( Selvane::GSKeys::rootMountPoint() ).toString()
                               : QString();
    // A relative value such as "mnt/target" gives an empty string, just like a missing one, and
    // restrictImages() then does nothing.
    return root.startsWith( QLatin1Char( '/' ) ) ? root : QString();
}

Selvane::JobResult
checkTarget()
{
    const bool chroot = SelvaneUtils::System::instance()->doChroot();
    auto* queue = Selvane::JobQueue::instance();
    const QString root = queue ? queue->globalStorage()->value( Selvane::GSKeys::rootMountPoint() ).toString()
                               : QString();
    // Gets the stored value unaltered, not the result of targetRoot(), which would make a relative
    // path look like a missing one.
    return SelvaneUtils::checkTargetRoot( root, chroot );
}

// Works as far as it can and reports nothing to the caller: an image that cannot be opened is
// skipped and the rest are still handled.
void
restrictImages( const QStringList& patterns, const QString& moduleName )
{
    const QString root = targetRoot();
    if ( root.isEmpty() )
    {
        return;
    }
    // The listing only supplies names: each is opened again below the root, without following a link.
    const QDir boot( QDir( root ).filePath( QStringLiteral( "boot" ) ) );
    if ( !boot.exists() )
    {
        return;
    }
    // System also lists FIFOs, devices and broken links; the open flags and the S_ISREG test below
    // sort these out.
    const auto names = boot.entryList( patterns, QDir::Files | QDir::System | QDir::Hidden );
    for ( const QString& name : names )
    {
        const QString path = QStringLiteral( "/boot/" ) + name;
        // O_NONBLOCK keeps the open from waiting when a name belongs to a FIFO without a writer,
        // and O_NOCTTY keeps a terminal device from becoming the controlling one.
        const int fd = SelvaneUtils::openBelowRoot( root, path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY );
        if ( fd < 0 )
        {
            continue;
        }
        struct stat st;
        // Type and mode go through the same descriptor, so the file that was checked is the one
        // changed, even if the name is replaced meanwhile.
        if ( ::fstat( fd, &st ) == 0 && S_ISREG( st.st_mode ) )
        {
            cDebug() << moduleName << "fixing permissions for" << boot.filePath( name );
            ::fchmod( fd, S_IRUSR | S_IWUSR );
        }
        ::close( fd );
    }
}

}  // namespace InitramfsSupport
