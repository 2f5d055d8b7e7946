/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "trackingjobs.h"

#include "utils/logger.h"
#include "utils/replylimits.h"
#include "utils/system.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QTimer>
#include <QUrl>

namespace
{
// The distribution's release server, asked by the target's release upgrader.
const char s_releaseServer[] = "http://changelogs.vexa.example";
}  // namespace

TrackingInstallJob::TrackingInstallJob( const QString& url )
    : m_url( url )
{
}

TrackingInstallJob::~TrackingInstallJob()
{
    delete m_networkManager;
}

QString
TrackingInstallJob::prettyName() const
{
    return tr( "Installation feedback" );
}

QString
TrackingInstallJob::prettyDescription() const
{
    return prettyName();
}

QString
TrackingInstallJob::prettyStatusMessage() const
{
    return tr( "Sending installation feedback." );
}

Selvane::JobResult
TrackingInstallJob::exec()
{
    delete m_networkManager;
    m_networkManager = new QNetworkAccessManager();

    QNetworkRequest request;
    request.setUrl( QUrl( m_url, QUrl::TolerantMode ) );
    request.setAttribute( QNetworkRequest::FollowRedirectsAttribute, true );
    request.setRawHeader( "User-Agent", "Mozilla/5.0 (compatible; Selvane)" );

    QTimer timer;
    timer.setSingleShot( true );
    QEventLoop loop;

    // The job lives on the main thread but runs on the queue's: the reply is
    // handled here, where the manager and the loop live.
    connect( m_networkManager,
             &QNetworkAccessManager::finished,
             m_networkManager,
             [ this ]( QNetworkReply* r ) { dataIsHere( r ); } );
    connect( m_networkManager, &QNetworkAccessManager::finished, &loop, &QEventLoop::quit );
    connect( &timer, &QTimer::timeout, &loop, &QEventLoop::quit );

    QPointer< QNetworkReply > reply = m_networkManager->get( request );
    // The report is sent by asking for the address; what the server answers is never read.
    SelvaneUtils::Network::discardBody( reply );
    timer.start( timeoutMs );
    loop.exec();

    if ( !timer.isActive() )
    {
        // The report is optional: an unreachable server must not fail the
        // installation, and the request must not linger after its time.
        cWarning() << "install-tracking request timed out.";
        if ( reply )
        {
            reply->abort();
        }
    }
    timer.stop();
    // Made on this thread, so released on it, with the replies it owns.
    delete m_networkManager;
    m_networkManager = nullptr;
    return Selvane::JobResult::ok();
}

void
TrackingInstallJob::dataIsHere( QNetworkReply* reply )
{
    const int status = reply->attribute( QNetworkRequest::HttpStatusCodeAttribute ).toInt();
    if ( reply->error() == QNetworkReply::NoError
         || ( SelvaneUtils::Network::bodyDiscarded( reply ) && status >= 200 && status < 300 ) )
    {
        cDebug() << "Installation feedback request OK";
    }
    else if ( SelvaneUtils::Network::bodyDiscarded( reply ) )
    {
        cWarning() << "Installation feedback request failed: HTTP status" << status;
    }
    else if ( reply->error() != QNetworkReply::OperationCanceledError )
    {
        cWarning() << "Installation feedback request failed:" << reply->errorString();
    }
    reply->deleteLater();
}

TrackingMachineVexaJob::TrackingMachineVexaJob() = default;

QString
TrackingMachineVexaJob::prettyName() const
{
    return tr( "Machine feedback" );
}

QString
TrackingMachineVexaJob::prettyDescription() const
{
    return prettyName();
}

QString
TrackingMachineVexaJob::prettyStatusMessage() const
{
    return tr( "Configuring machine feedback." );
}

QString
TrackingMachineVexaJob::script()
{
    const QString server = QString::fromLatin1( s_releaseServer );
    // The identifier goes into a configuration file: only 32 hexadecimal
    // digits are one. Machine feedback is optional, so whatever is missing
    // skips the write with a word on standard output, and the script succeeds.
    return QStringLiteral(
               "skip() { echo \"$1 Machine feedback is not configured.\"; exit 0; }\n"
               "MACHINE_ID=`cat /etc/machine-id 2>/dev/null`\n"
               "case \"${MACHINE_ID}\" in *[!0-9a-f]*) skip \"/etc/machine-id holds no identifier.\" ;; esac\n"
               "[ ${#MACHINE_ID} -eq 32 ] || skip \"/etc/machine-id holds no identifier.\"\n"
               "[ -f /etc/update-manager/meta-release ] || skip \"There is no "
               "/etc/update-manager/meta-release.\"\n"
               "sed -i \"s,URI =.*,URI = %1/meta-release/${MACHINE_ID},\" /etc/update-manager/meta-release "
               "|| skip \"Could not edit /etc/update-manager/meta-release.\"\n"
               "sed -i \"s,URI_LTS =.*,URI_LTS = %1/meta-release-lts/${MACHINE_ID},\" "
               "/etc/update-manager/meta-release || skip \"Could not edit "
               "/etc/update-manager/meta-release.\"\n" )
        .arg( server );
}

Selvane::JobResult
TrackingMachineVexaJob::exec()
{
    const SelvaneUtils::ProcessResult result = SelvaneUtils::System::instance()->targetEnvCommand(
        QStringList { QStringLiteral( "/bin/sh" ) }, QString(), script(), 1 );
    const int r = result.getExitCode();
    if ( r == 0 )
    {
        if ( !result.getOutput().isEmpty() )
        {
            cWarning() << result.getOutput();
        }
        return Selvane::JobResult::ok();
    }
    if ( r > 0 )
    {
        return Selvane::JobResult::error(
            tr( "Error in machine feedback configuration." ),
            tr( "Could not configure machine feedback correctly, script error %1." ).arg( r ) );
    }
    return Selvane::JobResult::error(
        tr( "Error in machine feedback configuration." ),
        tr( "Could not configure machine feedback correctly, Selvane error %1." ).arg( r ) );
}
