/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "welcomeviewstep.h"

#include "generalrequirements.h"
#include "welcomepage.h"

#include "branding.h"
#include "geoip/handler.h"
#include "locale/countrydata.h"
#include "locale/labelmodel.h"
#include "modulesystem/modulemanager.h"
#include "utils/logger.h"
#include "utils/variant.h"

#include <QFutureWatcher>

#include <memory>

// Connects the welcome page to the installer's sequence of steps: it creates the page, passes the
// configuration on and answers the shell's questions about navigation. setConfigurationMap()
// spreads the map over the link buttons, the requirement checks, an optional GeoIP lookup and the
// language icon. The lookup runs in the background, and its answer reaches the page through
// setCountry(), which turns a country code into a row of the language list. The page is held by a
// guarded pointer, since it may be deleted before the step.
SELVANE_PLUGIN_FACTORY_DEFINITION( WelcomeViewStepFactory, registerPlugin< WelcomeViewStep >(); )

namespace
{
void
logGeoIPHandler( SelvaneUtils::GeoIP::Handler* handler )
{
    if ( handler )
    {
        cDebug() << Logger::SubEntry << "Obtained from" << handler->url() << " ("
                 << static_cast< int >( handler->type() ) << handler->selector() << ')';
    }
}
}  // namespace

// The requirements object is a child of the step and goes with it. The page is made without a
// parent, so until it is put into a window the step has to delete it.
WelcomeViewStep::WelcomeViewStep( QObject* parent )
    : Selvane::ViewStep( parent )
    , m_requirements( new GeneralRequirements( this ) )
{
    // Made before the page, so that the step relays the verdict before the page's results take it.
    if ( auto* manager = Selvane::ModuleManager::instance() )
    {
        connect( manager, &Selvane::ModuleManager::requirementsComplete, this, &WelcomeViewStep::nextStatusChanged );
    }
    m_widget = new WelcomePage();
}

// A page with a parent is deleted by that parent; deleting it here as well would free it twice.
// The guarded pointer is null when the page has already gone.
WelcomeViewStep::~WelcomeViewStep()
{
    if ( m_widget && !m_widget->parent() )
    {
        m_widget->deleteLater();
    }
}

QString
WelcomeViewStep::prettyName() const
{
    return tr( "Welcome" );
}

QWidget*
WelcomeViewStep::widget()
{
    return m_widget;
}

bool
WelcomeViewStep::isNextEnabled() const
{
    return m_widget && m_widget->verdict();
}

bool
WelcomeViewStep::isBackEnabled() const
{
    return false;
}

// There is a single page, so the step is at its beginning and at its end at the same time.
bool
WelcomeViewStep::isAtBeginning() const
{
    return true;
}

bool
WelcomeViewStep::isAtEnd() const
{
    return true;
}

Selvane::JobList
WelcomeViewStep::jobs() const
{
    return Selvane::JobList();
}

// The page must still exist, as it is used here without a check. Link buttons left out of the map
// count as not wanted.
void
WelcomeViewStep::setConfigurationMap( const QVariantMap& configurationMap )
{
    m_widget->setUpLinks( SelvaneUtils::getBool( configurationMap, QStringLiteral( "showSupportUrl" ), false ),
                          SelvaneUtils::getBool( configurationMap, QStringLiteral( "showKnownIssuesUrl" ), false ),
                          SelvaneUtils::getBool( configurationMap, QStringLiteral( "showReleaseNotesUrl" ), false ) );

    const QVariant requirements = configurationMap.value( QStringLiteral( "requirements" ) );
    // A missing entry, or one that is not a map, leaves the requirements object unconfigured; the
    // rest of the configuration is still applied.
    if ( requirements.type() == QVariant::Map )
    {
        m_requirements->setConfigurationMap( requirements.toMap() );
    }
    else
    {
        cWarning() << "no valid requirements map found in welcome module configuration.";
    }

    bool ok = false;
    const QVariantMap geoip = SelvaneUtils::getSubMap( configurationMap, QStringLiteral( "geoip" ), ok );
    if ( ok )
    {
        using SelvaneUtils::GeoIP::Handler;
        auto handler = std::make_shared< Handler >( SelvaneUtils::getString( geoip, QStringLiteral( "style" ) ),
                                                    SelvaneUtils::getString( geoip, QStringLiteral( "url" ) ),
                                                    SelvaneUtils::getString( geoip, QStringLiteral( "selector" ) ) );
        // A handler of type None has nothing to look up, so no query is started.
        if ( handler->type() != Handler::Type::None )
        {
            // The lookup owns its watcher and handler; a step that goes first takes them along.
            auto* watcher = new QFutureWatcher< QString >( this );
            // Connected before setFuture(), so that a lookup that ends quickly is not missed. The
            // lambda's copy of the shared pointer keeps the handler alive until the answer has
            // been used.
            connect( watcher,
                     &QFutureWatcher< QString >::finished,
                     this,
                     [ this, watcher, handler ]
                     {
                         const QString result = watcher->future().result();
                         cDebug() << "GeoIP result for welcome=" << result;
                         setCountry( result, handler.get() );
                         watcher->deleteLater();
                     } );
            watcher->setFuture( handler->queryRaw() );
        }
    }

    const QString iconName = SelvaneUtils::getString( configurationMap, QStringLiteral( "languageIcon" ) );
    if ( !iconName.isEmpty() )
    {
        const auto* branding = Selvane::Branding::instance();
        const QPixmap icon = branding ? branding->image( iconName, QSize( 48, 48 ) ) : QPixmap();
        // An icon name that gives no image leaves the page's language icon as it is.
        if ( !icon.isNull() )
        {
            m_widget->setLanguageIcon( icon );
        }
    }
}

Selvane::RequirementsList
WelcomeViewStep::checkRequirements()
{
    return m_requirements->checkRequirements();
}

// The code has to pass three tests: two characters long, a known country, and a country with a
// translation. An empty answer from a failed lookup already stops at the first. The handler is
// used for logging only and may be null.
void
WelcomeViewStep::setCountry( const QString& countryCode, SelvaneUtils::GeoIP::Handler* handler )
{
    if ( countryCode.length() != 2 )
    {
        cDebug() << "Unusable country code" << countryCode;
        logGeoIPHandler( handler );
        return;
    }

    const auto countryData = SelvaneUtils::Locale::countryData( countryCode );
    if ( countryData.first == QLocale::AnyCountry )
    {
        cDebug() << "Unusable country code" << countryCode;
        logGeoIPHandler( handler );
        return;
    }

    // The index counts rows in the same list of translations that the page shows, so it can be
    // passed on as a combo box row.
    const int index = SelvaneUtils::Locale::availableTranslations()->find( countryCode );
    if ( index < 0 )
    {
        cDebug() << "Unusable country code" << countryCode << "(no suitable translation)";
    }
    else if ( m_widget )
    {
        m_widget->externallySelectedLanguage( index );
    }
}
