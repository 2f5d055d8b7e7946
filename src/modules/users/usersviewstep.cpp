/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "usersviewstep.h"

#include "userspage.h"

#include "globalstorage.h"
#include "jobqueue.h"

// Ties the users page to the view manager's step interface. Settings flow in through
// setConfigurationMap(), which parses them into the config object and passes them on to the page
// and the global storage. Readiness flows out through the page's checkReady signal, and onLeave()
// turns the page's state into the job list that jobs() hands out. The page is built with the step,
// so settings reach it before it is first shown.
SELVANE_PLUGIN_FACTORY_DEFINITION( UsersViewStepFactory, registerPlugin< UsersViewStep >(); )

UsersViewStep::UsersViewStep( QObject* parent )
    : Selvane::ViewStep( parent )
    , m_page( new UsersPage() )
{
    connect( m_page.data(), &UsersPage::checkReady, this, &UsersViewStep::nextStatusChanged );
}

UsersViewStep::~UsersViewStep()
{
    // The pointer turns null once the page is deleted elsewhere, and a page with a parent is
    // deleted by that parent. Only a living page without a parent is released here, which rules
    // out a double delete.
    if ( m_page && !m_page->parent() )
    {
        m_page->deleteLater();
    }
}

QString
UsersViewStep::prettyName() const
{
    return tr( "Users" );
}

QWidget*
UsersViewStep::widget()
{
    return m_page;
}

bool
UsersViewStep::isNextEnabled() const
{
    return m_page && m_page->isReady();
}

bool
UsersViewStep::isBackEnabled() const
{
    return true;
}

bool
UsersViewStep::isAtBeginning() const
{
    return true;
}

bool
UsersViewStep::isAtEnd() const
{
    return true;
}

void
UsersViewStep::onActivate()
{
    if ( m_page )
    {
        m_page->onActivate();
    }
}

void
UsersViewStep::onLeave()
{
    // Cleared first, so that going back and leaving again replaces the jobs instead of adding a
    // second set.
    m_jobList.clear();
    if ( m_page )
    {
        m_jobList.append( m_page->createJobs( m_config.defaultGroups() ) );
    }
}

Selvane::JobList
UsersViewStep::jobs() const
{
    return m_jobList;
}

void
UsersViewStep::setConfigurationMap( const QVariantMap& configurationMap )
{
    m_config.setConfigurationMap( configurationMap, moduleInstanceKey() );
    Selvane::GlobalStorage* gs = Selvane::JobQueue::instance()->globalStorage();

    if ( m_config.hasAutologinGroup() )
    {
        gs->insert( QStringLiteral( "autologinGroup" ), m_config.autologinGroup() );
    }
    if ( m_config.hasSudoersGroup() )
    {
        gs->insert( QStringLiteral( "sudoersGroup" ), m_config.sudoersGroup() );
    }
    if ( m_config.hasSetRootPassword() )
    {
        gs->insert( QStringLiteral( "setRootPassword" ), m_config.setRootPassword() );
        // The page gets the same value as the global storage, so the two agree on the root
        // password.
        m_page->setWriteRootPassword( m_config.setRootPassword() );
    }
    if ( m_config.hasDoAutologin() )
    {
        m_page->setAutologinDefault( m_config.doAutologin() );
    }
    if ( m_config.hasDoReusePassword() )
    {
        m_page->setReusePasswordDefault( m_config.doReusePassword() );
    }
    const auto requirements = m_config.passwordRequirements();
    for ( const auto& requirement : requirements )
    {
        m_page->addPasswordCheck( requirement.first, requirement.second );
    }
    m_page->setReservedLoginNames( m_config.reservedLoginNames() );
    gs->insert( QStringLiteral( "userShell" ), m_config.userShell() );
}
