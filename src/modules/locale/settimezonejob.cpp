/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "settimezonejob.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "settings.h"
#include "utils/belowroot.h"
#include "utils/logger.h"
#include "utils/system.h"

#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
/** @brief Whether the target has @p zoneFile as a readable file.
 *
 * Resolved as the target's own /etc/localtime link will be: a link in the
 * target's zoneinfo that names a host file by absolute path is no zone file.
 */
bool
isReadableZoneFile( const QString& root, const QString& zoneFile )
{
    struct stat info;
    if ( !SelvaneUtils::statBelowRoot( root, zoneFile, info ) || !S_ISREG( info.st_mode ) )
    {
        return false;
    }
    const int fd = SelvaneUtils::openBelowRoot( root, zoneFile, O_RDONLY | O_NONBLOCK | O_NOCTTY );
    if ( fd < 0 )
    {
        return false;
    }
    ::close( fd );
    return true;
}
}  // namespace

SetTimezoneJob::SetTimezoneJob( const QString& region, const QString& zone )
    : Selvane::Job()
    , m_region( region )
    , m_zone( zone )
{
}

QString
SetTimezoneJob::prettyName() const
{
    return tr( "Set timezone to %1/%2" ).arg( m_region, m_zone );
}

Selvane::JobResult
SetTimezoneJob::exec()
{
    auto* system = SelvaneUtils::System::instance();
    const auto* settings = Selvane::Settings::instance();
    const QString timezoneName = m_region + QLatin1Char( '/' ) + m_zone;
    // Without settings the job treats the run as an installation into a target:
    // it then never touches the running system.
    const bool chroot = !settings || settings->doChroot();

    if ( !chroot )
    {
        if ( system->targetEnvCall( { QStringLiteral( "timedatectl" ), QStringLiteral( "set-timezone" ), timezoneName },
                                    QString(),
                                    QString(),
                                    0 )
             == 0 )
        {
            return Selvane::JobResult::ok();
        }
        cDebug() << "timedatectl could not set" << timezoneName << "- writing /etc/localtime instead.";
    }

    QString root
        = Selvane::JobQueue::instance()->globalStorage()->value( Selvane::GSKeys::rootMountPoint() ).toString();
    if ( const Selvane::JobResult refused = SelvaneUtils::checkTargetRoot( root, chroot ); !refused )
    {
        return refused;
    }
    const QString zoneFile = QStringLiteral( "/usr/share/zoneinfo/" ) + timezoneName;
    const QString hostZoneFile = root + zoneFile;
    if ( root.isEmpty() )
    {
        // Only the running system has no root mount point here.
        root = QStringLiteral( "/" );
    }

    const QFileInfo zoneInfo( hostZoneFile );
    if ( !isReadableZoneFile( root, zoneFile ) )
    {
        return Selvane::JobResult::error( tr( "Cannot access selected timezone path." ),
                                          tr( "Bad path: %1" ).arg( zoneInfo.absolutePath() ) );
    }

    const QString linkName = QStringLiteral( "/etc/localtime" );
    // A missing old link is fine: only the new link matters.
    system->targetEnvCall( { QStringLiteral( "rm" ), QStringLiteral( "-f" ), linkName }, QString(), QString(), 0 );

    if ( system->targetEnvCall(
             { QStringLiteral( "ln" ), QStringLiteral( "-s" ), zoneFile, linkName }, QString(), QString(), 0 )
         != 0 )
    {
        return Selvane::JobResult::error(
            tr( "Cannot set timezone." ),
            tr( "Link creation failed, target: %1; link name: %2" ).arg( zoneFile, linkName ) );
    }

    QFile timezoneFile;
    if ( !SelvaneUtils::openFileBelowRoot( timezoneFile,
                                           root,
                                           QStringLiteral( "/etc/timezone" ),
                                           O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY,
                                           QIODevice::WriteOnly | QIODevice::Text | QIODevice::Truncate,
                                           0644 ) )
    {
        return Selvane::JobResult::error( tr( "Cannot set timezone," ), tr( "Cannot open /etc/timezone for writing" ) );
    }
    timezoneFile.write( timezoneName.toUtf8() + '\n' );
    timezoneFile.close();
    return Selvane::JobResult::ok();
}
