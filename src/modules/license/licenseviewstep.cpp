/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "licenseviewstep.h"

#include "licenseentry.h"
#include "licensepage.h"

#include <QVariantList>
#include <QVariantMap>

SELVANE_PLUGIN_FACTORY_DEFINITION( LicenseViewStepFactory, registerPlugin< LicenseViewStep >(); )

LicenseViewStep::LicenseViewStep( QObject* parent )
    : Selvane::ViewStep( parent )
    , m_widget( new LicensePage() )
{
    connect( m_widget.data(), &LicensePage::nextStatusChanged, this, &LicenseViewStep::nextStatusChanged );
}

LicenseViewStep::~LicenseViewStep()
{
    if ( m_widget && !m_widget->parent() )
    {
        m_widget->deleteLater();
    }
}

QString
LicenseViewStep::prettyName() const
{
    return tr( "License" );
}

QWidget*
LicenseViewStep::widget()
{
    return m_widget;
}

bool
LicenseViewStep::isNextEnabled() const
{
    return m_widget && m_widget->isNextEnabled();
}

bool
LicenseViewStep::isBackEnabled() const
{
    return true;
}

bool
LicenseViewStep::isAtBeginning() const
{
    return true;
}

bool
LicenseViewStep::isAtEnd() const
{
    return true;
}

Selvane::JobList
LicenseViewStep::jobs() const
{
    return Selvane::JobList();
}

void
LicenseViewStep::setConfigurationMap( const QVariantMap& configurationMap )
{
    QList< LicenseEntry > entries;
    const QVariant value = configurationMap.value( QStringLiteral( "entries" ) );
    if ( value.type() == QVariant::List )
    {
        for ( const auto& item : value.toList() )
        {
            if ( item.type() != QVariant::Map )
            {
                continue;
            }
            LicenseEntry entry( item.toMap() );
            if ( entry.isValid() )
            {
                entries.append( entry );
            }
        }
    }
    m_widget->setEntries( entries );
}
