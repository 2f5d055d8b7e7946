/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "initramfsjob.h"

#include "initramfssupport.h"

#include "utils/belowroot.h"
#include "utils/logger.h"
#include "utils/system.h"
#include "utils/umask.h"

#include <QFile>
#include <QRegularExpression>

#include <cerrno>

#include <fcntl.h>

SELVANE_PLUGIN_FACTORY_DEFINITION( InitramfsJobFactory, registerPlugin< InitramfsJob >(); )

namespace
{
const QString s_name = QStringLiteral( "initramfs" );
// update-initramfs writes initrd.img-<version>; some distributions name them initramfs-*.
const QStringList s_images { QStringLiteral( "initrd.img*" ), QStringLiteral( "initramfs*" ) };
const QByteArray s_dropIn = "UMASK=0077\n";

/** @brief Whether initramfs-tools, reading @p contents, ends up with a mask that keeps group and others out.
 *
 * The file is sourced by the shell: the last assignment counts. No
 * assignment leaves the tool's own, weaker default.
 */
bool
isSafeDropIn( const QByteArray& contents )
{
    static const QRegularExpression assignment( QStringLiteral( "^\\s*(?:export\\s+)?UMASK=[\"']?([^\"'\\s#]*)" ),
                                                QRegularExpression::MultilineOption );
    QString last;
    bool seen = false;
    auto it = assignment.globalMatch( QString::fromUtf8( contents ) );
    while ( it.hasNext() )
    {
        last = it.next().captured( 1 );
        seen = true;
    }
    bool ok = false;
    const int mask = last.toInt( &ok, 8 );
    return seen && ok && ( mask & 077 ) == 077;
}

/// @brief Places the drop-in; an existing one that weakens the mask is rewritten.
bool
placeDropIn()
{
    const QString root = InitramfsSupport::targetRoot();
    if ( root.isEmpty() )
    {
        return false;
    }
    QFile existing;
    if ( !SelvaneUtils::openFileBelowRoot(
             existing, root, InitramfsJob::dropInPath(), O_RDWR | O_NOCTTY | O_NONBLOCK, QIODevice::ReadWrite ) )
    {
        return errno == ENOENT
            && !SelvaneUtils::System::instance()->createTargetFile( InitramfsJob::dropInPath(), s_dropIn ).isEmpty();
    }
    if ( isSafeDropIn( existing.read( 64 * 1024 ) ) )
    {
        cDebug() << Logger::SubEntry << "The existing" << InitramfsJob::dropInPath() << "keeps the safe UMASK.";
        return true;
    }
    cDebug() << Logger::SubEntry << "Rewriting" << InitramfsJob::dropInPath() << "which does not set a safe UMASK.";
    return existing.resize( 0 ) && existing.seek( 0 ) && existing.write( s_dropIn ) == s_dropIn.size()
        && existing.flush();
}
}  // namespace

InitramfsJob::InitramfsJob( QObject* parent )
    : Selvane::CppJob( parent )
{
}

InitramfsJob::~InitramfsJob() = default;

QString
InitramfsJob::dropInPath()
{
    return QStringLiteral( "/etc/initramfs-tools/conf.d/selvane-safe-initramfs.conf" );
}

QString
InitramfsJob::prettyName() const
{
    return tr( "Creating initramfs." );
}

void
InitramfsJob::setConfigurationMap( const QVariantMap& configurationMap )
{
    const auto c = InitramfsSupport::readConfiguration( configurationMap, QStringLiteral( "*initramfs*" ) );
    m_kernel = c.kernel;
    m_unsafe = c.unsafe;
}

Selvane::JobResult
InitramfsJob::exec()
{
    if ( const Selvane::JobResult refused = InitramfsSupport::checkTarget(); !refused )
    {
        return refused;
    }
    SelvaneUtils::UMask mask( SelvaneUtils::UMask::Safe );

    cDebug() << "Updating initramfs with kernel" << m_kernel;
    if ( m_unsafe )
    {
        cDebug() << "Skipping mitigations for unsafe initramfs permissions.";
    }
    else if ( !placeDropIn() )
    {
        cWarning() << Logger::SubEntry << "Could not configure safe UMASK for initramfs.";
    }

    const QStringList command { QStringLiteral( "update-initramfs" ),
                                QStringLiteral( "-k" ),
                                m_kernel,
                                QStringLiteral( "-c" ),
                                QStringLiteral( "-t" ) };
    const auto r = SelvaneUtils::System::instance()->targetEnvCommand( command );
    if ( !m_unsafe )
    {
        // Images the drop-in did not cover (it could not be placed, or a hook set its own mode).
        InitramfsSupport::restrictImages( s_images, s_name );
    }
    return r.explainProcess( QStringLiteral( "update-initramfs" ), 10 );
}
