/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "testviewstep.h"

#include "linejob.h"
#include "viewmanager.h"

#include <QLabel>
#include <QStackedWidget>

// Provides a page with two inner pages that tests steer through its configuration.
// setConfigurationMap() keeps the map and records how far loading had come; jobs() and
// checkRequirements() later work from the kept map, so both lists are empty before it is set. The
// stacked widget's current index is the only navigation state: 0 is the beginning, 1 the end.
SELVANE_PLUGIN_FACTORY_DEFINITION( TestViewStepFactory, registerPlugin< TestViewStep >(); )

TestViewStep::TestViewStep( QObject* parent )
    : Selvane::ViewStep( parent )
    , m_widget( new QStackedWidget() )
{
    m_widget->addWidget( new QLabel( QStringLiteral( "first" ) ) );
    m_widget->addWidget( new QLabel( QStringLiteral( "second" ) ) );
}

TestViewStep::~TestViewStep()
{
    // A widget that was given a parent is deleted by that parent; only one without is deleted
    // here.
    if ( !m_widget->parent() )
    {
        delete m_widget;
    }
}

QString
TestViewStep::prettyName() const
{
    return QStringLiteral( "Test page %1" ).arg( moduleInstanceKey() );
}

QWidget*
TestViewStep::widget()
{
    return m_widget;
}

void
TestViewStep::next()
{
    m_widget->setCurrentIndex( 1 );
}

void
TestViewStep::back()
{
    m_widget->setCurrentIndex( 0 );
}

bool
TestViewStep::isAtBeginning() const
{
    return m_widget->currentIndex() == 0;
}

bool
TestViewStep::isAtEnd() const
{
    return m_widget->currentIndex() == 1;
}

void
TestViewStep::setConfigurationMap( const QVariantMap& configurationMap )
{
    m_configuration = configurationMap;
    setProperty( "keyAtConfiguration", moduleInstanceKey() );
    const auto* manager = Selvane::ViewManager::instance();
    // False when ViewModule::loadSelf() makes the call, because it adds the step to the manager
    // only afterwards.
    setProperty( "inViewManagerAtConfiguration", manager && manager->viewSteps().contains( this ) );
}

Selvane::JobList
TestViewStep::jobs() const
{
    if ( !m_configuration.contains( QStringLiteral( "output" ) ) )
    {
        return {};
    }
    auto* job = new LineJob;
    // Names the job, and is also the line it writes when the configuration has no "line".
    job->setModuleInstanceKey( moduleInstanceKey() );
    job->setConfigurationMap( m_configuration );
    return { Selvane::job_ptr( job ) };
}

Selvane::RequirementsList
TestViewStep::checkRequirements()
{
    // A missing entry or one that is not a map gives an empty map, hence no requirement. A missing
    // flag reads as false: with only "satisfied: true" the entry is satisfied and optional.
    const QVariantMap r = m_configuration.value( QStringLiteral( "requirement" ) ).toMap();
    if ( r.isEmpty() )
    {
        return {};
    }
    Selvane::RequirementEntry e;
    e.name = moduleInstanceKey();
    e.checkText = [] { return QStringLiteral( "is tested" ); };
    e.failureText = [] { return QStringLiteral( "is not as tested" ); };
    e.isSatisfied = r.value( QStringLiteral( "satisfied" ) ).toBool();
    e.isMandatory = r.value( QStringLiteral( "mandatory" ) ).toBool();
    return { e };
}
