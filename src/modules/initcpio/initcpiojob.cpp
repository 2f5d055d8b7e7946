/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "initcpiojob.h"

#include "initramfssupport.h"

#include "utils/logger.h"
#include "utils/system.h"
#include "utils/umask.h"

// Runs mkinitcpio in the target and, unless be_unsafe is set, puts the matching images at mode
// 0600 before and after that run. setConfigurationMap() has to come before exec(), because the
// kernel name starts out empty and goes to -p as it stands. exec() asks checkTarget() first and
// returns its refusal before it changes or runs anything. The tool's result is turned into the
// job's result only after the second pass, so a failed rebuild has its images restricted as well.
SELVANE_PLUGIN_FACTORY_DEFINITION( InitcpioJobFactory, registerPlugin< InitcpioJob >(); )

namespace
{
const QString s_name = QStringLiteral( "initcpio" );
const QStringList s_images { QStringLiteral( "initramfs*" ) };
}  // namespace

InitcpioJob::InitcpioJob( QObject* parent )
    : Selvane::CppJob( parent )
{
}

InitcpioJob::~InitcpioJob() = default;

QString
InitcpioJob::prettyName() const
{
    return tr( "Creating initramfs with mkinitcpio." );
}

void
InitcpioJob::setConfigurationMap( const QVariantMap& configurationMap )
{
    const auto c = InitramfsSupport::readConfiguration( configurationMap, QStringLiteral( "*initcpio*" ) );
    m_kernel = c.kernel;
    m_unsafe = c.unsafe;
}

Selvane::JobResult
InitcpioJob::exec()
{
    if ( const Selvane::JobResult refused = InitramfsSupport::checkTarget(); !refused )
    {
        return refused;
    }
    // Set before the branch so that mkinitcpio inherits it with be_unsafe too; that setting skips
    // only the two passes over the images.
    SelvaneUtils::UMask mask( SelvaneUtils::UMask::Safe );

    if ( m_unsafe )
    {
        cDebug() << "Skipping mitigations for unsafe initramfs permissions.";
    }
    else
    {
        // A file-creation mask does not alter files that already exist, so images already in /boot
        // need their mode changed here.
        InitramfsSupport::restrictImages( s_images, s_name );
    }

    cDebug() << "Updating initramfs with kernel" << m_kernel;
    const QStringList command { QStringLiteral( "mkinitcpio" ), QStringLiteral( "-p" ), m_kernel };
    const auto r = SelvaneUtils::System::instance()->targetEnvCommand( command );
    if ( !m_unsafe )
    {
        // A hook may write an image of its own mode; leave none readable by others.
        InitramfsSupport::restrictImages( s_images, s_name );
    }
    return r.explainProcess( QStringLiteral( "mkinitcpio" ), 10 );
}
