/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "localeviewstep.h"

#include "localeglobal.h"
#include "localepage.h"

#include "geoip/handler.h"
#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "gui/guihelpers.h"
#include "jobqueue.h"
#include "utils/logger.h"
#include "widgets/waitingwidget.h"

#include <QBoxLayout>
#include <QtConcurrent/QtConcurrentRun>

// Takes the time-zone page from a loading message to a usable form and passes its result on. The
// constructor starts the table load on a worker thread, and the watcher's finished signal leads to
// loadFinished(). From there control goes either straight to setUpPage(), or first through
// pollInternet() and, with a network, fetchGeoIpTimezone(), which may replace m_startingTimezone.
// Each path ends in setUpPage(), which swaps in the page and enables Next. onLeave() then stores
// the jobs and status text that jobs() and prettyStatus() hand out.
SELVANE_PLUGIN_FACTORY_DEFINITION( LocaleViewStepFactory, registerPlugin< LocaleViewStep >(); )

namespace
{
Selvane::GlobalStorage*
globalStorage()
{
    return Selvane::JobQueue::instance()->globalStorage();
}

// Needs the loaded zone table. An unknown region yields an empty list and so false, and the zone
// name must match exactly.
bool
hasLocation( const SelvaneUtils::GeoIP::RegionZonePair& tz )
{
    for ( const auto& location : LocaleGlobal::getLocations().value( tz.region() ) )
    {
        if ( location.zone == tz.zone() )
        {
            return true;
        }
    }
    return false;
}
}  // namespace

// m_config is declared before m_startingTimezone in the class, so it is already built when
// startLocation() is called here. Keep that order.
LocaleViewStep::LocaleViewStep( QObject* parent )
    : Selvane::ViewStep( parent )
    , m_widget( new QWidget() )
    , m_actualWidget( new LocalePage() )
    , m_startingTimezone( m_config.startLocation() )
{
    auto* mainLayout = new QHBoxLayout;
    m_widget->setLayout( mainLayout );
    SelvaneUtils::unmarginLayout( mainLayout );

    m_waitingWidget = new WaitingWidget( tr( "Loading location data..." ) );
    mainLayout->addWidget( m_waitingWidget );

    // The poll runs on the main thread: the worker only reads the system's files.
    m_internetPoll.setInterval( 1000 );
    connect( &m_internetPoll, &QTimer::timeout, this, &LocaleViewStep::pollInternet );

    // Connected before setFuture(), so that even a load that ends at once cannot finish unnoticed.
    connect( &m_initWatcher, &QFutureWatcher< void >::finished, this, &LocaleViewStep::loadFinished );
    m_initWatcher.setFuture( QtConcurrent::run( [] { LocaleGlobal::init(); } ) );

    Q_EMIT nextStatusChanged( false );
}

LocaleViewStep::~LocaleViewStep()
{
    // The tables may still be loading; they must not be written after the step is gone.
    m_initWatcher.waitForFinished();
    // Once setUpPage() has put the page into the layout, the container is its parent and deletes
    // it. Only a page that was never shown is deleted here.
    if ( m_actualWidget && !m_actualWidget->parent() )
    {
        delete m_actualWidget;
    }
    if ( m_widget && !m_widget->parent() )
    {
        m_widget->deleteLater();
    }
}

void
LocaleViewStep::loadFinished()
{
    // Without a service URL there is nothing to ask, so the network does not matter and the
    // configured zone stays.
    if ( m_config.geoipUrl().isEmpty() )
    {
        setUpPage();
        return;
    }
    m_pollsLeft = internetPolls;
    pollInternet();
}

void
LocaleViewStep::pollInternet()
{
    // The welcome module's internet check writes the key; stop as soon as it is there.
    if ( !globalStorage()->contains( Selvane::GSKeys::hasInternet() ) && m_pollsLeft > 0 )
    {
        --m_pollsLeft;
        if ( !m_internetPoll.isActive() )
        {
            m_internetPoll.start();
        }
        return;
    }
    m_internetPoll.stop();

    // A key that never appeared reads as an invalid variant and so as false: running out of polls
    // counts as having no network.
    if ( globalStorage()->value( Selvane::GSKeys::hasInternet() ).toBool() )
    {
        fetchGeoIpTimezone();
    }
    else
    {
        setUpPage();
    }
}

void
LocaleViewStep::fetchGeoIpTimezone()
{
    SelvaneUtils::GeoIP::Handler handler( m_config.geoipStyle(), m_config.geoipUrl(), m_config.geoipSelector() );
    if ( handler.isValid() )
    {
        // Blocks the page behind the waiting message, for at most the handler's time limit.
        const auto answer = handler.get();
        // A well-formed answer is also refused when the table lacks its zone, so the lookup can
        // only replace the start zone with a known one.
        if ( !answer.isValid() || !hasLocation( answer ) )
        {
            cWarning() << "GeoIP lookup at" << m_config.geoipUrl() << "failed.";
            cDebug() << Logger::SubEntry << "keeping the configured zone" << m_startingTimezone.region()
                     << m_startingTimezone.zone();
        }
        else
        {
            m_startingTimezone = answer;
        }
    }
    else
    {
        cWarning() << "GeoIP Style" << m_config.geoipStyle() << "is not recognized.";
    }
    setUpPage();
}

void
LocaleViewStep::setUpPage()
{
    // The zone table is known only now; a zone that is not in it is a mistake of the configuration.
    const auto configured = m_config.startLocation();
    // Tests the configured zone and not m_startingTimezone, which a lookup may have replaced. A
    // wrong configuration is thus logged even when the lookup supplied a good zone.
    if ( !hasLocation( configured ) )
    {
        cWarning() << "Configuration" << m_config.startLocationSource() << "keys region and zone:"
                   << Logger::excerpt( configured.region() + QLatin1Char( '/' ) + configured.zone() )
                   << "is no zone of the time-zone table - using"
                   << ( hasLocation( m_startingTimezone )
                            ? m_startingTimezone.region() + QLatin1Char( '/' ) + m_startingTimezone.zone()
                            : QStringLiteral( "America/New_York" ) );
    }
    m_actualWidget->setAdjustLiveTimezone( m_config.adjustLiveTimezone() );
    m_actualWidget->init( m_startingTimezone.region(), m_startingTimezone.zone(), m_config.localeGenPath() );

    m_widget->layout()->removeWidget( m_waitingWidget );
    m_waitingWidget->deleteLater();
    // Adding the page to the layout also makes it a child of m_widget, which the destructor relies
    // on.
    m_widget->layout()->addWidget( m_actualWidget );

    // Set before the signals go out, so that a slot calling isNextEnabled() or isPageSetUp() sees
    // the new state.
    m_nextEnabled = true;
    Q_EMIT nextStatusChanged( m_nextEnabled );
    Q_EMIT pageSetUp();
}

QString
LocaleViewStep::prettyName() const
{
    return tr( "Location" );
}

QString
LocaleViewStep::prettyStatus() const
{
    return m_prettyStatus;
}

QWidget*
LocaleViewStep::widget()
{
    return m_widget;
}

bool
LocaleViewStep::isNextEnabled() const
{
    return m_nextEnabled;
}

bool
LocaleViewStep::isBackEnabled() const
{
    return true;
}

// The step has a single page, so it is at its beginning and at its end at the same time.
bool
LocaleViewStep::isAtBeginning() const
{
    return true;
}

bool
LocaleViewStep::isAtEnd() const
{
    return true;
}

void
LocaleViewStep::onActivate()
{
    m_actualWidget->onActivate();
}

void
LocaleViewStep::onLeave()
{
    // The user can come back and leave again; without clearing, the job of the earlier choice
    // would stay in the list.
    m_jobs.clear();
    m_jobs.append( m_actualWidget->createJobs() );

    m_prettyStatus = m_actualWidget->prettyStatus();

    QVariantMap localeConf;
    const auto map = m_actualWidget->localesMap();
    for ( auto it = map.constBegin(); it != map.constEnd(); ++it )
    {
        localeConf.insert( it.key(), it.value() );
    }
    globalStorage()->insert( Selvane::GSKeys::localeConf(), localeConf );
}

Selvane::JobList
LocaleViewStep::jobs() const
{
    return m_jobs;
}

// Has to run before the finished load is handled: loadFinished() reads the GeoIP URL and
// setUpPage() the start zone, and neither looks again later.
void
LocaleViewStep::setConfigurationMap( const QVariantMap& configurationMap )
{
    m_config.setConfigurationMap( configurationMap );
    m_startingTimezone = m_config.startLocation();
}
