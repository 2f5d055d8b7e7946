/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "trackingviewstep.h"

#include "trackingjobs.h"
#include "trackingpage.h"

#include "utils/logger.h"
#include "utils/system.h"
#include "utils/variant.h"

#include <QUrl>

// Turns the module's configuration and the user's choice on the page into a list of jobs.
// setConfigurationMap() records which kinds are allowed and prepares the page, onLeave() copies
// the checked level into the state of each kind, and jobs() reads that state. A kind counts only
// when both of its flags are set, so jobs() gives an empty list until onLeave() has run. The page
// is held through a guarded pointer, because a parent widget may take it over and delete it.
SELVANE_PLUGIN_FACTORY_DEFINITION( TrackingViewStepFactory, registerPlugin< TrackingViewStep >(); )

bool
isValidStyle( const QString& style )
{
    static const QStringList knownStyles { QStringLiteral( "vexa" ) };
    return knownStyles.contains( style );
}

TrackingViewStep::TrackingViewStep( QObject* parent )
    : Selvane::ViewStep( parent )
    , m_widget( new TrackingPage )
{
}

TrackingViewStep::~TrackingViewStep()
{
    // A page that was given a parent is deleted by that parent, and the guarded pointer is null if
    // that has already happened. Only a page without a parent is released here.
    if ( m_widget && !m_widget->parent() )
    {
        m_widget->deleteLater();
    }
}

QString
TrackingViewStep::prettyName() const
{
    return tr( "Feedback" );
}

QWidget*
TrackingViewStep::widget()
{
    return m_widget;
}

bool
TrackingViewStep::isNextEnabled() const
{
    // One radio button is always checked, so there is no incomplete input to wait for.
    return true;
}

bool
TrackingViewStep::isBackEnabled() const
{
    return true;
}

bool
TrackingViewStep::isAtBeginning() const
{
    return true;
}

bool
TrackingViewStep::isAtEnd() const
{
    return true;
}

TrackingViewStep::TrackingEnabled&
TrackingViewStep::tracking( TrackingType t )
{
    switch ( t )
    {
    case UserTracking:
        return m_userTracking;
    case MachineTracking:
        return m_machineTracking;
    default:
        return m_installTracking;
    }
}

void
TrackingViewStep::onLeave()
{
    if ( m_widget )
    {
        // Copies the choice for every kind, allowed or not. A kind that the configuration forbids
        // may get userEnabled here and still stays off through settingEnabled.
        for ( TrackingType t : { InstallTracking, MachineTracking, UserTracking } )
        {
            tracking( t ).userEnabled = m_widget->getTrackingOption( t );
        }
    }
    cDebug() << "Install tracking:" << m_installTracking.enabled();
    cDebug() << "Machine tracking:" << m_machineTracking.enabled();
    cDebug() << "   User tracking:" << m_userTracking.enabled();
}

QString
TrackingViewStep::installTrackingUrl( const QString& pattern, const QString& cpu, quint64 memoryB, quint64 diskB )
{
    // What the machine reports goes into an address: encode it, so that a
    // processor name with "&", "#" or blanks cannot change the request.
    const auto encoded = []( const QString& value ) { return QString::fromLatin1( QUrl::toPercentEncoding( value ) ); };
    QString url = pattern;
    // Encoding also turns "$" into "%24", so a processor name that contains "$MEMORY" is not
    // expanded by the next replacement. The name "A&B #1" becomes "A%26B%20%231".
    return url.replace( QStringLiteral( "$CPU" ), encoded( cpu ) )
        .replace( QStringLiteral( "$MEMORY" ), encoded( QString::number( memoryB ) ) )
        .replace( QStringLiteral( "$DISK" ), encoded( QString::number( diskB ) ) );
}

Selvane::JobList
TrackingViewStep::jobs() const
{
    cDebug() << "Creating tracking jobs ..";
    Selvane::JobList list;
    // Consent alone is not enough: without a configured address there is nowhere to send the
    // report, and no job is made.
    if ( m_installTracking.enabled() && !m_installTrackingUrl.isEmpty() )
    {
        const SelvaneUtils::System* system = SelvaneUtils::System::instance();
        const QString url = installTrackingUrl( m_installTrackingUrl,
                                                system->getCpuDescription(),
                                                system->getTotalMemoryB().first,
                                                system->getTotalDiskB() );
        cDebug() << Logger::SubEntry << "install-tracking URL" << url;
        list.append( Selvane::job_ptr( new TrackingInstallJob( url ) ) );
    }
    if ( m_machineTracking.enabled() && m_machineTrackingStyle == QLatin1String( "vexa" ) )
    {
        list.append( Selvane::job_ptr( new TrackingMachineVexaJob() ) );
    }
    return list;
}

QVariantMap
TrackingViewStep::setTrackingOption( const QVariantMap& configurationMap, const QString& key, TrackingType t )
{
    bool found = false;
    const QVariantMap sub = SelvaneUtils::getSubMap( configurationMap, key, found );
    // A missing section and a section without "enabled" both mean that the kind is not allowed.
    const bool allowed = found && SelvaneUtils::getBool( sub, QStringLiteral( "enabled" ), false );

    tracking( t ).settingEnabled = allowed;
    // Consent is cleared whenever the configuration is read; it comes back only from the page in
    // onLeave().
    tracking( t ).userEnabled = false;
    m_widget->enableTrackingOption( t, allowed );
    m_widget->setTrackingPolicy( t, SelvaneUtils::getString( sub, QStringLiteral( "policy" ) ) );
    return found ? sub : QVariantMap();
}

void
TrackingViewStep::setConfigurationMap( const QVariantMap& configurationMap )
{
    QVariantMap sub = setTrackingOption( configurationMap, QStringLiteral( "install" ), InstallTracking );
    m_installTrackingUrl = SelvaneUtils::getString( sub, QStringLiteral( "url" ) );

    sub = setTrackingOption( configurationMap, QStringLiteral( "machine" ), MachineTracking );
    const QString style = SelvaneUtils::getString( sub, QStringLiteral( "style" ) );
    // An unknown style is not stored. With none stored before, the comparison in jobs() fails and
    // no machine job is made, even if the kind is enabled.
    if ( isValidStyle( style ) )
    {
        m_machineTrackingStyle = style;
    }

    setTrackingOption( configurationMap, QStringLiteral( "user" ), UserTracking );

    m_widget->setGeneralPolicy( SelvaneUtils::getString( configurationMap, QStringLiteral( "policy" ) ) );
    // The default is applied after the three calls that show or hide the groups, since the
    // clamping that follows needs both the checked level and the final visibility.
    m_widget->setTrackingLevel( SelvaneUtils::getString( configurationMap, QStringLiteral( "default" ) ) );
    // Never a level checked that the user cannot see.
    m_widget->clampTrackingLevel();
}
