/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "idjob.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "settings.h"
#include "utils/logger.h"

#include <QDir>
#include <QFile>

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
    if ( !QDir().mkpath( dirs ) )
    {
        cError() << "Could not create directories" << dirs;
        return Selvane::JobResult::error( tr( "OEM Batch Identifier" ),
                                          tr( "Could not create directories <code>%1</code>." ).arg( dirs ) );
    }

    QFile output( QDir( dirs ).filePath( filename ) );
    if ( output.exists() )
    {
        cWarning() << "Existing OEM Batch ID" << output.fileName() << "overwritten.";
    }
    if ( !output.open( QIODevice::WriteOnly ) )
    {
        cError() << "Could not write to" << output.fileName();
        return Selvane::JobResult::error( tr( "OEM Batch Identifier" ),
                                          tr( "Could not open file <code>%1</code>." ).arg( output.fileName() ) );
    }
    const QByteArray bytes = contents.toUtf8();
    // The line feed, unlike the identifier, is not checked: a file cut
    // short by it still holds the identifier.
    if ( output.write( bytes ) != bytes.size() || !output.flush() )
    {
        cError() << "Write error on" << output.fileName();
        return Selvane::JobResult::error( tr( "OEM Batch Identifier" ),
                                          tr( "Could not write to file <code>%1</code>." ).arg( output.fileName() ) );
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

    if ( root.isEmpty() && chroot )
    {
        return Selvane::JobResult::internalError(
            QStringLiteral( "OEM Batch Identifier" ),
            QStringLiteral( "No rootMountPoint is set, but a chroot is required. "
                            "Is there a module before oemid that sets up the partitions?" ),
            Selvane::JobResult::InvalidConfiguration );
    }

    const QString dirs = chroot ? root + QStringLiteral( "/var/log/installer/" )
                                : QStringLiteral( "/var/log/installer/" );
    return writeId( dirs, QStringLiteral( "oem-id" ), m_batchIdentifier );
}
