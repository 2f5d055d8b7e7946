/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "netinstallpage.h"

#include "packagemodel.h"
#include "ui_netinstallpage.h"

#include "utils/logger.h"
#include "utils/replylimits.h"
#include "utils/retranslator.h"
#include "utils/yaml.h"

#include <QHeaderView>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QtConcurrent/QtConcurrentRun>

namespace
{
/// Whether scripts from @p url may be believed: nobody on the way could have changed them.
bool
isTrustedSource( const QUrl& url )
{
    // A local file or the https scheme gives true, plain http false. QUrl stores schemes in lower
    // case, so an address written with HTTPS compares equal too.
    return url.isLocalFile() || url.scheme() == QLatin1String( "https" );
}
}  // namespace

// What the worker thread hands to the window's thread. It travels as a shared pointer, because
// QFutureWatcher::result() returns a copy: copying the pointer leaves the tree inside where it is.
// While ok is false, groups holds nothing usable.
struct NetInstallPage::ParsedGroups
{
    PackageModel::Groups groups;
    bool ok = false;
};

NetInstallPage::NetInstallPage( QWidget* parent )
    : QWidget( parent )
    , ui( std::make_unique< Ui_Page_NetInst >() )
    , m_networkManager( this )
{
    ui->setupUi( this );
    m_timeout.setSingleShot( true );
    m_timeout.setInterval( 30000 );
    connect( &m_timeout,
             &QTimer::timeout,
             this,
             [ this ]
             {
                 // The reply may be gone or finished by the time the timer fires, so both are
                 // checked before aborting.
                 if ( m_reply && m_reply->isRunning() )
                 {
                     m_timedOut = true;
                     // Finishes the reply with OperationCanceledError: the answer becomes a failure.
                     m_reply->abort();
                 }
             } );
}

NetInstallPage::~NetInstallPage()
{
    // A list still being parsed is dropped when the worker is done with it.
    m_parsing.disconnect( this );
    // The model is made without a parent, so no QObject tree deletes it.
    delete m_groups;
}

void
NetInstallPage::loadGroupList( const QString& url )
{
    m_requestUrl = QUrl( url, QUrl::TolerantMode );
    QNetworkRequest request( m_requestUrl );
    // Redirects are followed, but never from https to http.
    request.setAttribute( QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy );
    request.setRawHeader( QByteArrayLiteral( "User-Agent" ), QByteArrayLiteral( "Mozilla/5.0 (compatible; Selvane)" ) );

    // Without the unique connection, a second call would connect the slot again and dataIsHere()
    // would run twice for each reply.
    connect(
        &m_networkManager, &QNetworkAccessManager::finished, this, &NetInstallPage::dataIsHere, Qt::UniqueConnection );
    m_timedOut = false;
    // Overwriting m_reply is what makes an earlier request stale: dataIsHere() compares against
    // this pointer and drops the other replies.
    m_reply = m_networkManager.get( request );
    SelvaneUtils::Network::limitBody( m_reply, m_maxDownloadSize );
    m_timeout.start();
}

void
NetInstallPage::onActivate()
{
    ui->groupswidget->setFocus();
}

QList< PackageTreeItem::ItemData >
NetInstallPage::selectedPackages() const
{
    if ( m_groups )
    {
        return m_groups->getPackages();
    }
    cWarning() << "no netinstall groups are available.";
    return QList< PackageTreeItem::ItemData >();
}

NetInstallPage::ParseResult
NetInstallPage::parseGroups( const QByteArray& yamlData )
{
    // Runs on a worker thread when called from dataIsHere(), so it is static and touches neither
    // the page nor its widgets. A YAML error is logged here and leaves ok false, which is how the
    // caller learns of it.
    auto parsed = std::make_shared< ParsedGroups >();
    try
    {
        const YAML::Node groups = PackageModel::parse( yamlData );
        // Only adds a log line. PackageModel::readGroups() then throws for the same data, so ok
        // stays false.
        if ( !groups.IsSequence() )
        {
            cWarning() << "netinstall groups data does not form a sequence.";
        }
        parsed->groups = PackageModel::readGroups( groups );
        parsed->ok = true;
    }
    catch ( const YAML::Exception& e )
    {
        SelvaneUtils::explainYamlException( e, yamlData, "netinstall groups data" );
    }
    return parsed;
}

bool
NetInstallPage::readGroups( const QByteArray& yamlData, bool scriptsTrusted )
{
    // Does both halves at once on the caller's thread, unlike dataIsHere(), which puts only the
    // parsing on a worker.
    return applyGroups( *parseGroups( yamlData ), scriptsTrusted );
}

bool
NetInstallPage::applyGroups( ParsedGroups& parsed, bool scriptsTrusted )
{
    if ( !parsed.ok )
    {
        return false;
    }
    // Checked before the old model is touched, so a refusal leaves the current list in place.
    if ( parsed.groups.hasScripts && !scriptsTrusted )
    {
        cWarning() << "netinstall groups data carries pre-install or post-install scripts, but did not come"
                   << "over HTTPS or from a local file; the list is refused, because its scripts would run"
                   << "in the target unchecked.";
        return false;
    }

    delete m_groups;
    // The tree is moved out of parsed, so one result can be applied only once. The model is
    // created here and not in parseGroups(), because a QObject belongs to the thread that creates
    // it and the view needs it on its own.
    m_groups = new PackageModel( std::move( parsed.groups ) );
    SelvaneUtils::Retranslator::attachRetranslator(
        this,
        [ this ]
        {
            // The lambda reads m_groups when it runs instead of capturing the model, so after a
            // list is replaced it labels the new one.
            if ( m_groups )
            {
                m_groups->setHeaderData( 0, Qt::Horizontal, tr( "Name" ), Qt::EditRole );
                m_groups->setHeaderData( 1, Qt::Horizontal, tr( "Description" ), Qt::EditRole );
            }
        } );
    return true;
}

void
NetInstallPage::showGroups()
{
    ui->groupswidget->setModel( m_groups );
    // The resize modes are set per section, and the header has these sections only once the model
    // is attached, so setModel() must come first.
    ui->groupswidget->header()->setSectionResizeMode( 0, QHeaderView::ResizeToContents );
    ui->groupswidget->header()->setSectionResizeMode( 1, QHeaderView::Stretch );
    Q_EMIT checkReady( true );
}

void
NetInstallPage::refuseGroups( const QString& url, const QList< QByteArray >& headers )
{
    cWarning() << "netinstall groups data was received, but invalid.";
    cDebug() << Logger::SubEntry << "Url:     " << url;
    cDebug() << Logger::SubEntry << "Headers: " << headers;
    ui->netinst_status->setText( tr( "Network Installation. (Disabled: Received invalid groups data)" ) );
    // A list that is not required lets the user go on without it; a required one keeps the step
    // blocked.
    Q_EMIT checkReady( !m_required );
}

void
NetInstallPage::dataIsHere( QNetworkReply* reply )
{
    if ( reply != m_reply )
    {
        // Not the request of this page (a stale one); it has been answered for already.
        reply->deleteLater();
        return;
    }
    m_timeout.stop();
    // Cleared so that the timeout handler finds no request to abort. The reply itself is deleted
    // later, because this slot still reads it and runs from the signal of its manager.
    m_reply = nullptr;
    reply->deleteLater();

    // Copies are taken because the reply will be deleted before the worker has finished, and
    // refuseGroups() may need them then.
    const QString url = reply->url().toString();
    const QList< QByteArray > headers = reply->rawHeaderList();
    const QByteArray data = reply->error() == QNetworkReply::NoError ? SelvaneUtils::Network::readBody( reply )
                                                                     : QByteArray();
    // Tested before the general error, so that a download stopped for its size is reported as such
    // and not as a network problem.
    if ( SelvaneUtils::Network::isTooLarge( reply ) )
    {
        cWarning() << "netinstall groups data is larger than" << m_maxDownloadSize
                   << "bytes; the download was stopped.";
        refuseGroups( url, headers );
        return;
    }
    if ( reply->error() != QNetworkReply::NoError )
    {
        cWarning() << "unable to fetch netinstall package lists.";
        cDebug() << Logger::SubEntry << "Netinstall reply error: " << reply->error();
        cDebug() << Logger::SubEntry << "Request for url: " << reply->request().url().toString()
                 << " failed with: " << reply->errorString();
        if ( m_timedOut )
        {
            cDebug() << Logger::SubEntry << "No answer within" << m_timeout.interval() << "ms.";
        }
        ui->netinst_status->setText(
            m_requestUrl.isLocalFile() ? tr( "Network Installation. (Disabled: Unable to read the package list file)" )
                                       : tr( "Network Installation. (Disabled: Unable to fetch package lists, check "
                                             "your network connection)" ) );
        Q_EMIT checkReady( !m_required );
        return;
    }

    // Both ends count: a plain-http request may have been redirected by anyone on the way.
    const bool trusted = isTrustedSource( m_requestUrl ) && isTrustedSource( reply->url() );
    // Drops the handler of an earlier parse; otherwise each finished signal would also run the old
    // lambda with its outdated url and flag.
    m_parsing.disconnect( this );
    connect( &m_parsing,
             &QFutureWatcher< ParseResult >::finished,
             this,
             [ this, trusted, url, headers ]
             {
                 const ParseResult parsed = m_parsing.result();
                 if ( parsed && applyGroups( *parsed, trusted ) )
                 {
                     showGroups();
                 }
                 else
                 {
                     refuseGroups( url, headers );
                 }
             } );
    // Started last, after the handler is connected, so that the finished signal cannot be missed.
    // The byte array is copied into the task and outlives this call.
    m_parsing.setFuture( QtConcurrent::run( &NetInstallPage::parseGroups, data ) );
}
