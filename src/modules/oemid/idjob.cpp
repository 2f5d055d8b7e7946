/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "idjob.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "settings.h"
#include "utils/belowroot.h"
#include "utils/logger.h"

#include <QDir>
#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>

// Writes the batch identifier and a line feed into a file below the root of the installation
// target. exec() takes the root from the global storage and the settings, gives up if it is
// missing or refused, and passes the fixed directory and file name to writeId(). It must set
// m_root before that call, because writeId() resolves its paths below it. The first step that
// fails ends the job with an error result.
IDJob::IDJob( const QString& id, QObject* parent )
    : Selvane::Job( parent )
    , m_batchIdentifier( id )
{
}

QString
IDJob::prettyName() const
{
    return tr( "OEM Batch Identifier" );
}

Selvane::JobResult
IDJob::writeId( const QString& dirs, const QString& filename, const QString& contents )
{
    // Below the root as the target sees it: a link in the target never leads to the host's files.
    const QString hostDirs = m_root == QStringLiteral( "/" ) ? dirs : m_root + dirs;
    if ( !SelvaneUtils::makePathBelowRoot( m_root, dirs ) )
    {
        cError() << "Could not create directories" << hostDirs;
        return Selvane::JobResult::error( tr( "OEM Batch Identifier" ),
                                          tr( "Could not create directories <code>%1</code>." ).arg( hostDirs ) );
    }

    // Two forms of one path: with the root "/mnt", path is "/var/log/installer/oem-id" and serves
    // for access below the root, while outputName is "/mnt/var/log/installer/oem-id" and serves
    // for messages.
    const QString path = QDir( dirs ).filePath( filename );
    QFile output;
    const QString outputName = QDir( hostDirs ).filePath( filename );
    struct stat existing;
    // An existing file is no error. It is reported, and O_TRUNC below then empties it, so no rest
    // of a longer identifier remains.
    if ( SelvaneUtils::statBelowRoot( m_root, path, existing ) )
    {
        cWarning() << "Existing OEM Batch ID" << outputName << "overwritten.";
    }
    if ( !SelvaneUtils::openFileBelowRoot(
             output, m_root, path, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, QIODevice::WriteOnly, 0666 ) )
    {
        cError() << "Could not write to" << outputName;
        return Selvane::JobResult::error( tr( "OEM Batch Identifier" ),
                                          tr( "Could not open file <code>%1</code>." ).arg( outputName ) );
    }
    // write() counts bytes, so its result is compared with the UTF-8 size and not with the number
    // of characters. The flush brings out errors that buffering would hold back.
    const QByteArray bytes = contents.toUtf8();
    // The line feed, unlike the identifier, is not checked: a file cut
    // short by it still holds the identifier.
    if ( output.write( bytes ) != bytes.size() || !output.flush() )
    {
        cError() << "Write error on" << outputName;
        return Selvane::JobResult::error( tr( "OEM Batch Identifier" ),
                                          tr( "Could not write to file <code>%1</code>." ).arg( outputName ) );
    }
    output.write( "\n" );
    return Selvane::JobResult::ok();
}

Selvane::JobResult
IDJob::exec()
{
    cDebug() << "Setting OEM Batch ID to" << m_batchIdentifier;

    Selvane::GlobalStorage* gs = Selvane::JobQueue::instance() ? Selvane::JobQueue::instance()->globalStorage()
                                                               : nullptr;
    const QString root = gs ? gs->value( Selvane::GSKeys::rootMountPoint() ).toString() : QString();
    const bool chroot = Selvane::Settings::instance() && Selvane::Settings::instance()->doChroot();

    // An empty root matters only with a chroot; without one the root is "/" in any case.
    if ( root.isEmpty() && chroot )
    {
        return Selvane::JobResult::internalError(
            QStringLiteral( "OEM Batch Identifier" ),
            QStringLiteral( "No rootMountPoint is set, but a chroot is required. "
                            "Is there a module before oemid that sets up the partitions?" ),
            Selvane::JobResult::InvalidConfiguration );
    }

    // "/" would write into the machine the installer runs on.
    if ( const Selvane::JobResult refused = SelvaneUtils::checkTargetRoot( root, chroot ); !refused )
    {
        return refused;
    }

    m_root = chroot ? root : QStringLiteral( "/" );
    return writeId( QStringLiteral( "/var/log/installer/" ), QStringLiteral( "oem-id" ), m_batchIdentifier );
}
