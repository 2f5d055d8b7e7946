/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "sethostnamejob.h"

#include "targetroot.h"

#include "utils/logger.h"

SetHostNameJob::SetHostNameJob( const QString& hostname )
    : Selvane::Job( nullptr )
    , m_hostname( hostname )
{
}

QString
SetHostNameJob::prettyName() const
{
    return tr( "Set hostname %1" ).arg( m_hostname );
}

QString
SetHostNameJob::prettyDescription() const
{
    return tr( "Set hostname <strong>%1</strong>." ).arg( m_hostname );
}

QString
SetHostNameJob::prettyStatusMessage() const
{
    return tr( "Setting hostname %1." ).arg( m_hostname );
}

Selvane::JobResult
SetHostNameJob::exec()
{
    const TargetRoot root = TargetRoot::fromGlobalStorage();
    if ( root.status() != TargetRoot::Status::Ok )
    {
        return root.failure( Selvane::JobResult::error( tr( "Internal Error" ) ) );
    }

    QString error;
    // The name goes out with one line break after it. If this fails, etc/hosts is left as it was.
    if ( !root.writeFile( QStringLiteral( "etc/hostname" ), m_hostname.toUtf8() + '\n', &error ) )
    {
        cError() << "Can't write to hostname file" << error;
        return Selvane::JobResult::error( tr( "Cannot write hostname to target system" ) );
    }

    const QByteArray name = m_hostname.toUtf8();
    const QByteArray hosts = QByteArray( "127.0.0.1\tlocalhost\n" ) + "127.0.1.1\t" + name + '\n'
        + "::1\tlocalhost ip6-localhost ip6-loopback\n" + "ff02::1 ip6-allnodes\n" + "ff02::2 ip6-allrouters\n";
    // This replaces the whole file, so entries that the target had are gone. On failure
    // etc/hostname already holds the new name, as nothing is undone.
    if ( !root.writeFile( QStringLiteral( "etc/hosts" ), hosts, &error ) )
    {
        cError() << "Can't write to hosts file" << error;
        return Selvane::JobResult::error( tr( "Cannot write hostname to target system" ) );
    }
    return Selvane::JobResult::ok();
}
