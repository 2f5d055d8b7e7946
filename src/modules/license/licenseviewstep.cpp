/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "licenseviewstep.h"

#include "licenseentry.h"
#include "licensepage.h"

#include "utils/logger.h"
#include "utils/variant.h"

#include <QVariantList>
#include <QVariantMap>

// Connects the licence page to the installer's sequence of steps. The step owns the page until a
// parent widget takes it, forwards its Next signal and answers isNextEnabled() from it.
// setConfigurationMap() turns the "entries" list into LicenseEntry objects, logs what it drops and
// hands the rest to the page in one call.
SELVANE_PLUGIN_FACTORY_DEFINITION( LicenseViewStepFactory, registerPlugin< LicenseViewStep >(); )

LicenseViewStep::LicenseViewStep( QObject* parent )
    : Selvane::ViewStep( parent )
    , m_widget( new LicensePage() )
{
    connect( m_widget.data(), &LicensePage::nextStatusChanged, this, &LicenseViewStep::nextStatusChanged );
}

// A page that was given a parent is deleted by that parent; one that was never placed in a window
// is released here. The QPointer is null if the page went first.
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

// Gives false once the page is gone.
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

// The step is a single page, so it is at its beginning and at its end at once.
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
    // A distribution that lists agreements must hear of each one the user will not see.
    const QString source = SelvaneUtils::ConfigurationSource::current();
    QList< LicenseEntry > entries;
    const QVariant value = configurationMap.value( QStringLiteral( "entries" ) );
    if ( value.type() == QVariant::List )
    {
        const QVariantList items = value.toList();
        for ( int i = 0; i < items.count(); ++i )
        {
            // Positions in the warnings count from 0: the second element is reported as item 1.
            const QVariant& item = items.at( i );
            if ( item.type() != QVariant::Map )
            {
                cWarning() << "Configuration" << source << "key entries item" << i
                           << "is not a map of id, name, url ...:" << Logger::excerpt( Logger::toString( item ) )
                           << "- it is not shown.";
                continue;
            }
            LicenseEntry entry( item.toMap() );
            if ( entry.isValid() )
            {
                entries.append( entry );
            }
            else
            {
                // An invalid entry does not tell which key it lacked, so the map is examined
                // again. A map with just a name is reported as having no "id, url".
                QStringList missing;
                for ( const char* key : { "id", "name", "url" } )
                {
                    if ( SelvaneUtils::getString( item.toMap(), QString::fromLatin1( key ) ).isEmpty() )
                    {
                        missing << QString::fromLatin1( key );
                    }
                }
                cWarning() << "Configuration" << source << "key entries item" << i << "has no"
                           << missing.join( QStringLiteral( ", " ) ) << "- it is not shown.";
            }
        }
    }
    else if ( configurationMap.contains( QStringLiteral( "entries" ) ) )
    {
        cWarning() << "Configuration" << source
                   << "key entries is not a list of licence entries:" << Logger::excerpt( Logger::toString( value ) )
                   << "- the page shows none.";
    }
    // Called for an empty list too: the page starts with Next disabled, and this call is what
    // enables it when there is nothing to accept.
    m_widget->setEntries( entries );
}
