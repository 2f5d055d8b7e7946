/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "dracutlukscfgjob.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "settings.h"
#include "utils/belowroot.h"
#include "utils/logger.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <fcntl.h>

// Writes one dracut drop-in into the target when its root partition is encrypted, and otherwise
// reports success without touching anything. exec() first checks for an encrypted root, an
// absolute target root, a root that checkTargetRoot() accepts and a well-formed swap UUID. Only
// then does it create the directory and truncate the file, so a refusal leaves an existing drop-in
// as it was. The static helpers scan the partition list in global storage anew on each call, and
// without a job queue they behave as if nothing were stored.
SELVANE_PLUGIN_FACTORY_DEFINITION( DracutLuksCfgJobFactory, registerPlugin< DracutLuksCfgJob >(); )

const QString DracutLuksCfgJob::CONFIG_FILE = QStringLiteral( "/etc/dracut.conf.d/selvane-luks.conf" );

const char DracutLuksCfgJob::CONFIG_FILE_HEADER[]
    = "# Configuration file automatically written by the Selvane system installer\n"
      "# (This file is written once at install time and should be safe to edit.)\n"
      "# Enables support for LUKS full disk encryption with single sign on from GRUB.\n"
      "\n";

// The spaces inside the quotes matter: += appends to a shell string, and without them the paths
// would run into entries added by other drop-ins.
const char DracutLuksCfgJob::CONFIG_FILE_CRYPTTAB_KEYFILE_LINE[]
    = "# force installing /etc/crypttab even if hostonly=\"no\", install the keyfile\n"
      "install_items+=\" /etc/crypttab /crypto_keyfile.bin \"\n";

const char DracutLuksCfgJob::CONFIG_FILE_CRYPTTAB_LINE[] = "# force installing /etc/crypttab even if hostonly=\"no\"\n"
                                                           "install_items+=\" /etc/crypttab \"\n";

// %1 takes the UUID of the LUKS container, as returned by swapOuterUuid().
const char DracutLuksCfgJob::CONFIG_FILE_SWAPLINE[] = "# enable automatic resume from swap\n"
                                                      "add_device+=\" /dev/disk/by-uuid/%1 \"\n";

namespace
{
// May return null, so callers must test the result before using it.
Selvane::GlobalStorage*
globalStorage()
{
    // Asked for its name before any queue exists (a loader, a test).
    return Selvane::JobQueue::instance() ? Selvane::JobQueue::instance()->globalStorage() : nullptr;
}

/// @brief The first entry whose @p key is exactly @p value, or an empty map.
QVariantMap
firstWith( const QString& key, const QString& value )
{
    for ( const QVariant& p : DracutLuksCfgJob::partitions() )
    {
        // An entry that is not a map becomes an empty map here, and its missing key reads as an
        // empty string, so it cannot match a mount point.
        const QVariantMap map = p.toMap();
        if ( map.value( key ).toString() == value )
        {
            return map;
        }
    }
    return QVariantMap();
}

/// Whether @p uuid is a UUID in its canonical 8-4-4-4-12 hexadecimal form, and nothing else.
bool
isUuid( const QString& uuid )
{
    // \A and \z anchor to the very ends of the text. A "$" would also match before a final line
    // break and let that break through into the shell file.
    static const QRegularExpression form(
        QStringLiteral( "\\A[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}\\z" ) );
    return form.match( uuid ).hasMatch();
}

const QString s_luksMapperName = QStringLiteral( "luksMapperName" );
const QString s_mountPoint = QStringLiteral( "mountPoint" );
}  // namespace

DracutLuksCfgJob::DracutLuksCfgJob( QObject* parent )
    : Selvane::CppJob( parent )
{
}

DracutLuksCfgJob::~DracutLuksCfgJob() = default;

QString
DracutLuksCfgJob::rootMountPoint()
{
    return globalStorage() ? globalStorage()->value( Selvane::GSKeys::rootMountPoint() ).toString() : QString();
}

QVariantList
DracutLuksCfgJob::partitions()
{
    const QVariant v = globalStorage() ? globalStorage()->value( Selvane::GSKeys::partitions() ) : QVariant();
    // Anything but a real list, including an absent value, counts as no partitions, which makes
    // the root count as unencrypted.
    return v.type() == QVariant::List ? v.toList() : QVariantList();
}

bool
DracutLuksCfgJob::isRootEncrypted()
{
    // The presence of the key decides, not its value. Without a "/" entry the map is empty and the
    // answer is false.
    return firstWith( s_mountPoint, QStringLiteral( "/" ) ).contains( s_luksMapperName );
}

bool
DracutLuksCfgJob::hasUnencryptedSeparateBoot()
{
    const QVariantMap boot = firstWith( s_mountPoint, QStringLiteral( "/boot" ) );
    // The isEmpty() test tells a missing /boot entry from an unencrypted one. Without it, a system
    // with /boot on its encrypted root would lose the key file line.
    return !boot.isEmpty() && !boot.contains( s_luksMapperName );
}

QString
DracutLuksCfgJob::swapOuterUuid()
{
    for ( const QVariant& p : partitions() )
    {
        const QVariantMap map = p.toMap();
        // Both conditions must hold for the same entry, so firstWith() does not fit: it would stop
        // at a plain swap listed before the encrypted one.
        if ( map.value( QStringLiteral( "fs" ) ).toString() == QStringLiteral( "linuxswap" )
             && map.contains( s_luksMapperName ) )
        {
            // The first encrypted swap decides. If it has no luksUuid the result is empty, just as
            // when there is no encrypted swap.
            return map.value( QStringLiteral( "luksUuid" ) ).toString();
        }
    }
    return QString();
}

QString
DracutLuksCfgJob::prettyName() const
{
    // Evaluated on each call, so the name changes once the partitions have been stored.
    if ( isRootEncrypted() )
    {
        return tr( "Write LUKS configuration for Dracut to %1" ).arg( CONFIG_FILE );
    }
    return tr( "Skip writing LUKS configuration for Dracut: \"/\" partition is not encrypted" );
}

Selvane::JobResult
DracutLuksCfgJob::exec()
{
    if ( !isRootEncrypted() )
    {
        cDebug() << "[DRACUTLUKSCFG]: / not encrypted, skipping";
        return Selvane::JobResult::ok();
    }

    const QString root = rootMountPoint();
    // Used in messages only. The file is opened from root and CONFIG_FILE separately, so that the
    // lookup can be kept below the root.
    const QString path = root + CONFIG_FILE;
    // An empty root would put the drop-in into the installing system's own /etc.
    if ( !root.startsWith( QLatin1Char( '/' ) ) )
    {
        cDebug() << "[DRACUTLUKSCFG]: No target root, not writing" << CONFIG_FILE;
        return Selvane::JobResult::error( tr( "Failed to open %1" ).arg( path ),
                                          tr( "The installation has no target root (rootMountPoint), so the dracut "
                                              "configuration has no place to go." ) );
    }
    // Without settings the job takes the run for an installation into a target.
    const bool chroot = !Selvane::Settings::instance() || Selvane::Settings::instance()->doChroot();
    if ( const Selvane::JobResult refused = SelvaneUtils::checkTargetRoot( root, chroot ); !refused )
    {
        return refused;
    }
    // dracut reads the drop-in as shell: anything but a UUID could run there.
    const QString swapUuid = swapOuterUuid();
    // An empty UUID is accepted and just leaves out the resume line. A value such as "1234-abcd"
    // ends the job here, before an existing file is truncated.
    if ( !swapUuid.isEmpty() && !isUuid( swapUuid ) )
    {
        cWarning() << "[DRACUTLUKSCFG]: The swap partition's luksUuid" << swapUuid << "is no UUID.";
        return Selvane::JobResult::error(
            tr( "Failed to write %1" ).arg( path ),
            tr( "The encrypted swap partition's UUID %1 is not a valid UUID." ).arg( swapUuid.toHtmlEscaped() ) );
    }
    cDebug() << "[DRACUTLUKSCFG]: Writing" << path;

    // The result is not looked at: if the directory could not be made, the open below fails and
    // reports it.
    SelvaneUtils::makePathBelowRoot( root, QFileInfo( CONFIG_FILE ).path() );
    QFile file;
    // O_TRUNC drops the old contents, so no tail of a longer earlier file remains. The mode 0666
    // is still narrowed by the process umask.
    if ( !SelvaneUtils::openFileBelowRoot(
             file, root, CONFIG_FILE, O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY, QIODevice::WriteOnly, 0666 ) )
    {
        cDebug() << "[DRACUTLUKSCFG]: Failed to open" << path;
        return Selvane::JobResult::error( tr( "Failed to open %1" ).arg( path ), QString() );
    }

    QByteArray contents( CONFIG_FILE_HEADER );
    // With an unencrypted /boot, an initial RAM disk stored there would expose the key file to
    // anyone who can read the disk, so only crypttab is installed.
    contents += hasUnencryptedSeparateBoot() ? CONFIG_FILE_CRYPTTAB_LINE : CONFIG_FILE_CRYPTTAB_KEYFILE_LINE;
    if ( !swapUuid.isEmpty() )
    {
        cDebug() << "[DRACUTLUKSCFG]: Swap outer UUID" << swapUuid;
        contents += QString::fromLatin1( CONFIG_FILE_SWAPLINE ).arg( swapUuid ).toUtf8();
    }
    // QFile buffers its output, so write() can accept bytes that never reach the disk. flush()
    // brings out an error such as a full disk before success is reported.
    if ( file.write( contents ) != contents.size() || !file.flush() )
    {
        cDebug() << "[DRACUTLUKSCFG]: Failed to write" << path << file.errorString();
        return Selvane::JobResult::error( tr( "Failed to write %1" ).arg( path ), file.errorString() );
    }
    file.close();
    cDebug() << "[DRACUTLUKSCFG]: Wrote config to" << path;
    return Selvane::JobResult::ok();
}
