/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "netinstallviewstep.h"

#include "netinstallpage.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "utils/logger.h"
#include "utils/variant.h"

// Makes the step available to the plugin loader. Its life then runs from setConfigurationMap(),
// which starts the download, through nextIsReady(), which opens or blocks the way on when the page
// has its answer, to onLeave(), which turns the ticked packages into a global storage entry.
SELVANE_PLUGIN_FACTORY_DEFINITION( NetInstallViewStepFactory, registerPlugin< NetInstallViewStep >(); )

NetInstallViewStep::NetInstallViewStep( QObject* parent )
    : Selvane::ViewStep( parent )
    , m_widget( new NetInstallPage() )
{
    connect( m_widget.data(), &NetInstallPage::checkReady, this, &NetInstallViewStep::nextIsReady );
}

NetInstallViewStep::~NetInstallViewStep()
{
    // The page is created without a parent. Once a container has adopted it, that parent deletes
    // it; only a page that is still alive and was never adopted has to be disposed of here.
    if ( m_widget && !m_widget->parent() )
    {
        m_widget->deleteLater();
    }
}

QString
NetInstallViewStep::prettyName() const
{
    return tr( "Package selection" );
}

QString
NetInstallViewStep::prettyStatus() const
{
    return m_prettyStatus;
}

QWidget*
NetInstallViewStep::widget()
{
    return m_widget;
}

bool
NetInstallViewStep::isNextEnabled() const
{
    // False until the page first emits checkReady(), so the user cannot move on while the list is
    // still being fetched.
    return m_nextEnabled;
}

bool
NetInstallViewStep::isBackEnabled() const
{
    return true;
}

bool
NetInstallViewStep::isAtBeginning() const
{
    // The step has a single page, so it is at its beginning and its end at the same time.
    return true;
}

bool
NetInstallViewStep::isAtEnd() const
{
    return true;
}

Selvane::JobList
NetInstallViewStep::jobs() const
{
    return m_jobs;
}

void
NetInstallViewStep::onActivate()
{
    m_widget->onActivate();
}

QVariantList
NetInstallViewStep::packageOperations( const QList< PackageTreeItem::ItemData >& packages )
{
    QVariantList installPackages;
    QVariantList tryInstallPackages;
    for ( const auto& package : packages )
    {
        QVariant element = package.packageName;
        // One script is enough to switch from the bare name to the map, and the map then carries
        // both script keys, the missing one as an empty string.
        if ( !package.preScript.isEmpty() || !package.postScript.isEmpty() )
        {
            element = QVariantMap { { QStringLiteral( "pre-script" ), package.preScript },
                                    { QStringLiteral( "package" ), package.packageName },
                                    { QStringLiteral( "post-script" ), package.postScript } };
        }
        ( package.isCritical ? installPackages : tryInstallPackages ).append( element );
    }

    QVariantList operations;
    // An empty list gets no entry. With two non-critical packages and no critical one, the result
    // is a single try_install map; with no packages it is an empty list, which onLeave() takes as
    // nothing chosen.
    if ( !installPackages.isEmpty() )
    {
        operations.append( QVariantMap { { QStringLiteral( "install" ), installPackages } } );
        cDebug() << Logger::SubEntry << installPackages.count() << "critical packages.";
    }
    if ( !tryInstallPackages.isEmpty() )
    {
        operations.append( QVariantMap { { QStringLiteral( "try_install" ), tryInstallPackages } } );
        cDebug() << Logger::SubEntry << tryInstallPackages.count() << "non-critical packages.";
    }
    return operations;
}

void
NetInstallViewStep::onLeave()
{
    cDebug() << "Leaving netinstall, adding packages to be installed"
             << "to global storage";

    const QList< PackageTreeItem::ItemData > packages = m_widget->selectedPackages();
    cDebug() << "Processing" << packages.count() << "packages from netinstall.";

    const QVariantList operations = packageOperations( packages );
    auto* gs = Selvane::JobQueue::instance()->globalStorage();
    if ( !operations.isEmpty() )
    {
        gs->insert( Selvane::GSKeys::packageOperations(), operations );
        m_wroteOperations = true;
    }
    else if ( m_wroteOperations )
    {
        // The user cleared every choice since the last visit: what was chosen then must not be installed.
        gs->remove( Selvane::GSKeys::packageOperations() );
        m_wroteOperations = false;
    }
}

void
NetInstallViewStep::setConfigurationMap( const QVariantMap& configurationMap )
{
    // Set before the request is sent, because the page consults it when a fetch or a parse fails.
    m_widget->setRequired( SelvaneUtils::getBool( configurationMap, QStringLiteral( "required" ), false ) );

    const QString groupsUrl = SelvaneUtils::getString( configurationMap, QStringLiteral( "groupsUrl" ) );
    if ( !groupsUrl.isEmpty() )
    {
        Selvane::JobQueue::instance()->globalStorage()->insert( Selvane::GSKeys::groupsUrl(), groupsUrl );
        m_widget->loadGroupList( groupsUrl );
    }
}

void
NetInstallViewStep::nextIsReady( bool ready )
{
    // Stored before the signal goes out, so that a listener asking isNextEnabled() in response
    // gets the new value.
    m_nextEnabled = ready;
    Q_EMIT nextStatusChanged( ready );
}
