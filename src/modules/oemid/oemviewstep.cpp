/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "oemviewstep.h"

#include "idjob.h"
#include "oempage.h"

#include "utils/variant.h"

#include <QDate>

// Carries the batch identifier from the configuration through the page to the job.
// setConfigurationMap() stores the proposal with the date filled in, the first onActivate() shows
// it, and onLeave() reads the field back. prettyStatus() and jobs() use that stored text, so an
// edit counts only once the page has been left.
SELVANE_PLUGIN_FACTORY_DEFINITION( OEMViewStepFactory, registerPlugin< OEMViewStep >(); )

QString
substitute( QString text )
{
    const QString marker = QStringLiteral( "@@DATE@@" );
    if ( text.contains( marker ) )
    {
        text.replace( marker, QDate::currentDate().toString( Qt::ISODate ) );
    }
    return text;
}

OEMViewStep::OEMViewStep( QObject* parent )
    : Selvane::ViewStep( parent )
{
}

OEMViewStep::~OEMViewStep()
{
    // A page with a parent is deleted by that parent. The QPointer is null if this has already
    // happened.
    if ( m_widget && !m_widget->parent() )
    {
        m_widget->deleteLater();
    }
}

QString
OEMViewStep::prettyName() const
{
    return tr( "OEM Configuration" );
}

QString
OEMViewStep::prettyStatus() const
{
    // The summary is rich text; the identifier is whatever the user typed.
    return tr( "Set the OEM Batch Identifier to <code>%1</code>." ).arg( m_user_batchIdentifier.toHtmlEscaped() );
}

QWidget*
OEMViewStep::widget()
{
    if ( !m_widget )
    {
        m_widget = new OEMPage;
    }
    return m_widget;
}

bool
OEMViewStep::isNextEnabled() const
{
    return true;
}

bool
OEMViewStep::isBackEnabled() const
{
    return true;
}

bool
OEMViewStep::isAtBeginning() const
{
    return true;
}

bool
OEMViewStep::isAtEnd() const
{
    return true;
}

void
OEMViewStep::onActivate()
{
    // Makes sure that there is a page to fill, even if none was requested before.
    widget();
    if ( !m_visited && m_widget )
    {
        m_widget->setBatchIdentifier( m_user_batchIdentifier );
    }
    m_visited = true;
    Selvane::ViewStep::onActivate();
}

void
OEMViewStep::onLeave()
{
    if ( m_widget )
    {
        m_user_batchIdentifier = m_widget->batchIdentifier();
    }
    Selvane::ViewStep::onLeave();
}

Selvane::JobList
OEMViewStep::jobs() const
{
    // An empty identifier still gives a job. The job keeps its own copy of the text.
    return { Selvane::job_ptr( new IDJob( m_user_batchIdentifier, nullptr ) ) };
}

void
OEMViewStep::setConfigurationMap( const QVariantMap& configurationMap )
{
    m_conf_batchIdentifier = SelvaneUtils::getString( configurationMap, QStringLiteral( "batch-identifier" ) );
    // The date is fixed here, when the configuration is read, not when the file is written.
    m_user_batchIdentifier = substitute( m_conf_batchIdentifier );
}
