/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "localepage.h"

#include "lclocaledialog.h"
#include "settimezonejob.h"
#include "timezonewidget.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "locale/label.h"
#include "settings.h"
#include "utils/logger.h"
#include "utils/retranslator.h"
#include "utils/system.h"

#include <QBoxLayout>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QtConcurrent>

namespace
{
const QString&
supportedLocalesPath()
{
    static const QString path = QStringLiteral( "/usr/share/i18n/SUPPORTED" );
    return path;
}

Selvane::GlobalStorage*
globalStorage()
{
    return Selvane::JobQueue::instance()->globalStorage();
}

// Both spellings are needed: SUPPORTED and locale.gen write "en_US.UTF-8", while `locale -a` lists
// "en_US.utf8".
bool
mentionsUtf8( const QString& line )
{
    return line.contains( QLatin1String( "UTF-8" ), Qt::CaseInsensitive )
        || line.contains( QLatin1String( "utf8" ), Qt::CaseInsensitive );
}
}  // namespace

// Builds the widgets and connections only; the lists stay empty until init() fills them. The
// handlers connected below keep the map, the region list and the zone list in step, and a change
// that they accept ends in updateGlobalStorage().
LocalePage::LocalePage( QWidget* parent )
    : QWidget( parent )
{
    // With more threads, two timedatectl calls could run side by side and the older choice might
    // be applied last.
    m_liveTimezonePool.setMaxThreadCount( 1 );
    auto* mainLayout = new QVBoxLayout;

    auto* tzwLayout = new QHBoxLayout;
    m_tzWidget = new TimeZoneWidget( this );
    tzwLayout->addStretch();
    tzwLayout->addWidget( m_tzWidget );
    tzwLayout->addStretch();
    mainLayout->addLayout( tzwLayout );

    auto* zoneAndRegionLayout = new QHBoxLayout;
    m_regionLabel = new QLabel( this );
    m_regionCombo = new QComboBox( this );
    m_zoneLabel = new QLabel( this );
    m_zoneCombo = new QComboBox( this );
    m_regionLabel->setBuddy( m_regionCombo );
    m_zoneLabel->setBuddy( m_zoneCombo );
    zoneAndRegionLayout->addWidget( m_regionLabel );
    zoneAndRegionLayout->addWidget( m_regionCombo );
    zoneAndRegionLayout->addSpacing( 20 );
    zoneAndRegionLayout->addWidget( m_zoneLabel );
    zoneAndRegionLayout->addWidget( m_zoneCombo );
    m_regionCombo->setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Preferred );
    m_zoneCombo->setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Preferred );
    mainLayout->addLayout( zoneAndRegionLayout );

    mainLayout->addStretch();

    auto* localeLayout = new QHBoxLayout;
    m_localeLabel = new QLabel( this );
    m_localeLabel->setWordWrap( true );
    m_localeLabel->setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Preferred );
    m_localeLabel->setWordWrap( true );
    m_localeChangeButton = new QPushButton( this );
    m_localeChangeButton->setSizePolicy( QSizePolicy::Preferred, QSizePolicy::Preferred );
    localeLayout->addWidget( m_localeLabel );
    localeLayout->addWidget( m_localeChangeButton );
    mainLayout->addLayout( localeLayout );

    auto* formatsLayout = new QHBoxLayout;
    m_formatsLabel = new QLabel( this );
    m_formatsLabel->setWordWrap( true );
    m_formatsLabel->setSizePolicy( QSizePolicy::Expanding, QSizePolicy::Preferred );
    m_formatsLabel->setWordWrap( true );
    m_formatsChangeButton = new QPushButton( this );
    m_formatsChangeButton->setSizePolicy( QSizePolicy::Preferred, QSizePolicy::Preferred );
    formatsLayout->addWidget( m_formatsLabel );
    formatsLayout->addWidget( m_formatsChangeButton );
    mainLayout->addLayout( formatsLayout );

    setLayout( mainLayout );

    connect(
        m_regionCombo, QOverload< int >::of( &QComboBox::currentIndexChanged ), this, &LocalePage::onRegionChanged );
    connect( m_zoneCombo, QOverload< int >::of( &QComboBox::currentIndexChanged ), this, &LocalePage::onZoneChanged );
    connect( m_tzWidget, &TimeZoneWidget::locationChanged, this, &LocalePage::onMapLocationChanged );
    connect( m_localeChangeButton, &QPushButton::clicked, this, &LocalePage::changeLanguage );
    connect( m_formatsChangeButton, &QPushButton::clicked, this, &LocalePage::changeFormats );

    // Attached after all widgets exist, because the callback sets their texts and, through
    // updateLocaleLabels(), may ask the map for its location.
    SelvaneUtils::Retranslator::attachRetranslator( this,
                                                    [ this ]
                                                    {
                                                        m_regionLabel->setText( tr( "Region:" ) );
                                                        m_zoneLabel->setText( tr( "Zone:" ) );
                                                        updateLocaleLabels();
                                                        m_localeChangeButton->setText( tr( "C&hange..." ) );
                                                        m_formatsChangeButton->setText( tr( "Ch&ange..." ) );
                                                    } );
}

// Without a time limit waitForDone() also waits for queued calls, so the limit given to each
// command in updateGlobalStorage() matters here as well.
LocalePage::~LocalePage()
{
    // A call still running holds no pointer to the page, but it should end before the program does.
    m_liveTimezonePool.waitForDone();
}

void
LocalePage::onRegionChanged( int )
{
    const QString region = m_regionCombo->currentData().toString();
    const auto locations = LocaleGlobal::getLocations();
    const auto it = locations.constFind( region );
    if ( it == locations.constEnd() )
    {
        return;
    }

    // Clearing the list and adding its first item both change the current index. Unblocked, those
    // signals would move the map and write half-finished choices to the global storage.
    m_zoneCombo->blockSignals( true );
    m_zoneCombo->clear();
    for ( const auto& location : it.value() )
    {
        // The text is for display, the data is the real name: "New York" is shown, "New_York" is
        // looked up and stored.
        m_zoneCombo->addItem( LocaleGlobal::Location::pretty( location.zone ), location.zone );
    }
    // The region's first zone stays current, wherever sorting moves it.
    m_zoneCombo->model()->sort( 0 );
    m_zoneCombo->blockSignals( false );

    // Called by hand once the list is complete, as its signals were blocked.
    onZoneChanged( m_zoneCombo->currentIndex() );
}

void
LocalePage::onZoneChanged( int )
{
    // updateGlobalStorage() takes the location from the map, not from the lists, so the map has to
    // be set first. When the change came from the map itself, the flag skips this step.
    if ( !m_blockTzWidgetSet )
    {
        m_tzWidget->setCurrentLocation( m_regionCombo->currentData().toString(),
                                        m_zoneCombo->currentData().toString() );
    }
    updateGlobalStorage();
}

void
LocalePage::onMapLocationChanged( const LocaleGlobal::Location& location )
{
    // The lists follow the map here; they must not move it back.
    m_blockTzWidgetSet = true;

    const int region = m_regionCombo->findData(
        location.region, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive );
    if ( region < 0 )
    {
        // Each way out has to clear the flag, or later choices in the lists would no longer move
        // the map.
        m_blockTzWidgetSet = false;
        return;
    }
    // If the region differs, onRegionChanged() runs inside this call and refills the zone list, so
    // the zone can only be looked up afterwards.
    m_regionCombo->setCurrentIndex( region );

    const int zone = m_zoneCombo->findData( location.zone, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive );
    if ( zone < 0 )
    {
        m_blockTzWidgetSet = false;
        return;
    }
    m_zoneCombo->setCurrentIndex( zone );

    m_blockTzWidgetSet = false;
    // setCurrentIndex() emits nothing when the index stays the same, so without this call a
    // location that the lists already show would not be stored.
    updateGlobalStorage();
}

void
LocalePage::changeLanguage()
{
    auto* dialog = new LCLocaleDialog( effectiveConfiguration().language(), m_localeGenLines, this );
    dialog->exec();
    // Accepting without a selection counts as cancelling, so an empty name cannot replace the
    // language.
    if ( dialog->result() == QDialog::Accepted && !dialog->selectedLCLocale().isEmpty() )
    {
        m_selectedLocaleConfiguration.setLanguage( dialog->selectedLCLocale() );
        // Without this mark the next updateGlobalStorage() or onActivate() would put a new guess
        // in place of the choice.
        m_selectedLocaleConfiguration.languageChosen = true;
        updateGlobalLocale();
        updateLocaleLabels();
    }
    dialog->deleteLater();
}

void
LocalePage::changeFormats()
{
    auto* dialog = new LCLocaleDialog( effectiveConfiguration().lc_numeric, m_localeGenLines, this );
    dialog->exec();
    if ( dialog->result() == QDialog::Accepted && !dialog->selectedLCLocale().isEmpty() )
    {
        m_selectedLocaleConfiguration.setFormats( dialog->selectedLCLocale() );
        m_selectedLocaleConfiguration.formatsChosen = true;
        // The global storage needs no update here: its locale entry is the BCP47 tag, which
        // follows the language alone.
        updateLocaleLabels();
    }
    dialog->deleteLater();
}

// Meant to run once per page: the region list is not cleared first, so a second call would add the
// regions again. The lists start on the first region; then the map is given the start zone and the
// lists follow it.
void
LocalePage::init( const QString& initialRegion, const QString& initialZone, const QString& localeGenPath )
{
    m_regionCombo->blockSignals( true );
    m_zoneCombo->blockSignals( true );

    const auto locations = LocaleGlobal::getLocations();
    QStringList regions = locations.keys();
    regions.sort();
    for ( const QString& region : qAsConst( regions ) )
    {
        m_regionCombo->addItem( LocaleGlobal::Location::pretty( region ), region );
    }

    m_regionCombo->blockSignals( false );
    m_zoneCombo->blockSignals( false );
    onRegionChanged( m_regionCombo->currentIndex() );

    bool known = false;
    // Region and zone must match as a pair: "Europe" with "New_York" is not in the table and gives
    // the fallback. An unknown region yields an empty list here and ends the same way.
    for ( const auto& location : locations.value( initialRegion ) )
    {
        if ( location.zone == initialZone )
        {
            known = true;
            break;
        }
    }
    if ( known )
    {
        m_tzWidget->setCurrentLocation( initialRegion, initialZone );
    }
    else
    {
        m_tzWidget->setCurrentLocation( QStringLiteral( "America" ), QStringLiteral( "New_York" ) );
    }
    Q_EMIT m_tzWidget->locationChanged( m_tzWidget->getCurrentLocation() );

    // Guesses made earlier in this function could not draw on this list, so updateGlobalStorage()
    // has to run once more after reading it.
    m_localeGenLines = readAvailableLocales( supportedLocalesPath(), localeGenPath );
    updateGlobalStorage();
}

// The sources differ in format, so each is first reduced to plain rows; the filter at the end then
// treats them alike. It keeps the source's order and does not remove duplicates.
QStringList
LocalePage::readAvailableLocales( const QString& supportedPath, const QString& localeGenPath )
{
    QStringList lines;

    QFile supported( supportedPath );
    if ( supported.exists() && supported.open( QIODevice::ReadOnly | QIODevice::Text ) )
    {
        const QStringList rows = QString::fromLatin1( supported.readAll() ).split( QLatin1Char( '\n' ) );
        for ( const QString& row : rows )
        {
            lines.append( row.simplified() );
        }
    }
    else
    {
        QByteArray content;
        QFile localeGen( localeGenPath );
        if ( localeGen.open( QIODevice::ReadOnly | QIODevice::Text ) )
        {
            content = localeGen.readAll();
        }
        else
        {
            cWarning() << "Cannot open file" << localeGenPath
                       << ". Assuming the supported languages are already built into the locale archive.";
            QProcess localeA;
            localeA.start( QStringLiteral( "locale" ), { QStringLiteral( "-a" ) } );
            // Blocks the caller for at most 30 seconds. If the program cannot start or prints
            // nothing, no row is added and the warning below is reached.
            localeA.waitForFinished( 30000 );
            content = localeA.readAllStandardOutput();
        }

        const QList< QByteArray > rows = content.split( '\n' );
        for ( const QByteArray& row : rows )
        {
            // In locale.gen a "#" followed by a blank opens a remark, while "#de_DE.UTF-8 UTF-8"
            // is a locale that is merely switched off. It still counts as available, so the "#" is
            // taken off below and the row becomes "de_DE.UTF-8 UTF-8".
            if ( row.startsWith( "## " ) || row.startsWith( "# " ) || row.simplified() == "#" )
            {
                continue;
            }
            QString line = QString::fromLatin1( row.simplified() );
            if ( line.startsWith( QLatin1Char( '#' ) ) )
            {
                line.remove( QLatin1Char( '#' ) );
            }
            line = line.simplified();
            if ( !line.isEmpty() )
            {
                lines.append( line );
            }
        }
    }

    if ( lines.isEmpty() )
    {
        cWarning() << "cannot acquire a list of available locales."
                   << "The locale and localecfg modules will be broken as long as this system does not provide"
                   << "\n\t  "
                   << "* a well-formed" << supportedPath << "\n\tOR"
                   << "* a well-formed"
                   << ( localeGenPath.isEmpty() ? QStringLiteral( "/etc/locale.gen" ) : localeGenPath ) << "\n\tOR"
                   << "* a complete pre-compiled locale-gen database which allows complete locale -a output.";
        return lines;
    }

    QStringList utf8Lines;
    for ( QString line : qAsConst( lines ) )
    {
        // Drops other charsets, such as "de_DE ISO-8859-1", and the empty rows that the SUPPORTED
        // branch lets through.
        if ( !mentionsUtf8( line ) )
        {
            continue;
        }
        // "en_US.UTF-8 UTF-8" names the charset twice; the locale name is enough.
        if ( line.endsWith( QLatin1String( " UTF-8" ) ) )
        {
            // The six characters are the blank and "UTF-8". A name from `locale -a`, such as
            // "de_DE.utf8", has no such ending and stays whole.
            line.chop( 6 );
        }
        utf8Lines.append( line.simplified() );
    }
    return utf8Lines;
}

// Calculated anew on every call from three inputs: the application's default locale, the list of
// available locales and the country of the map's location. The page's selection stays untouched;
// the caller decides whether to keep the result.
LocaleConfiguration
LocalePage::guessLocaleConfiguration() const
{
    return LocaleConfiguration::fromLanguageAndLocation(
        QLocale().name(), m_localeGenLines, m_tzWidget->getCurrentLocation().country );
}

// A single value set in the selection is enough to use it whole; the guess does not fill its empty
// fields.
LocaleConfiguration
LocalePage::effectiveConfiguration() const
{
    return m_selectedLocaleConfiguration.isEmpty() ? guessLocaleConfiguration() : m_selectedLocaleConfiguration;
}

QPair< QString, QString >
LocalePage::prettyLocaleStatus( const LocaleConfiguration& lc ) const
{
    using SelvaneUtils::Locale::Label;
    const Label lang( lc.language(), Label::LabelFormat::IfNeededWithCountry );
    const Label num( lc.lc_numeric, Label::LabelFormat::IfNeededWithCountry );
    return qMakePair( tr( "The system language will be set to %1." ).arg( lang.label() ),
                      tr( "The numbers and dates locale will be set to %1." ).arg( num.label() ) );
}

void
LocalePage::updateLocaleLabels()
{
    const auto labels = prettyLocaleStatus( effectiveConfiguration() );
    m_localeLabel->setText( labels.first );
    m_formatsLabel->setText( labels.second );
}

// Takes the zone from the lists' display texts, unlike createJobs(), which passes on the real
// names: "New York" here, "New_York" there.
QString
LocalePage::prettyStatus() const
{
    const auto labels = prettyLocaleStatus( effectiveConfiguration() );
    return tr( "Set timezone to %1/%2.<br/>" ).arg( m_regionCombo->currentText(), m_zoneCombo->currentText() )
        + labels.first + QStringLiteral( "<br/>" ) + labels.second + QStringLiteral( "<br/>" );
}

Selvane::JobList
LocalePage::createJobs()
{
    const auto location = m_tzWidget->getCurrentLocation();
    return Selvane::JobList { Selvane::job_ptr( new SetTimezoneJob( location.region, location.zone ) ) };
}

QMap< QString, QString >
LocalePage::localesMap()
{
    return effectiveConfiguration().toMap();
}

void
LocalePage::onActivate()
{
    m_regionCombo->setFocus( Qt::OtherFocusReason );
    // The default locale may have changed since the last guess, so a language that the user did
    // not choose is guessed again. The formats keep their values here; updateGlobalStorage()
    // renews them.
    if ( m_selectedLocaleConfiguration.isEmpty() || !m_selectedLocaleConfiguration.languageChosen )
    {
        m_selectedLocaleConfiguration.setLanguage( guessLocaleConfiguration().language() );
        updateGlobalLocale();
        updateLocaleLabels();
    }
}

void
LocalePage::updateGlobalLocale()
{
    // Stores the language tag, such as "pt" for "pt_BR.UTF-8", of the selection as it stands at
    // this moment; no guess is made here.
    globalStorage()->insert( Selvane::GSKeys::locale(), m_selectedLocaleConfiguration.toBcp47() );
}

void
LocalePage::updateGlobalStorage()
{
    auto* gs = globalStorage();
    const auto location = m_tzWidget->getCurrentLocation();
    // Compared before the inserts below, which would hide the difference. A repeated call with the
    // same location thus does not start timedatectl again.
    const bool locationChanged = !gs->contains( Selvane::GSKeys::locationRegion() )
        || !gs->contains( Selvane::GSKeys::locationZone() )
        || gs->value( Selvane::GSKeys::locationRegion() ).toString() != location.region
        || gs->value( Selvane::GSKeys::locationZone() ).toString() != location.zone;

    gs->insert( Selvane::GSKeys::locationRegion(), location.region );
    gs->insert( Selvane::GSKeys::locationZone(), location.zone );
    updateGlobalLocale();

    const auto* settings = Selvane::Settings::instance();
    if ( locationChanged && m_adjustLiveTimezone && settings && settings->doChroot() )
    {
        // timedatectl asks systemd over D-Bus, which can take long or hang: not on the interface thread.
        const QStringList command { QStringLiteral( "timedatectl" ),
                                    QStringLiteral( "set-timezone" ),
                                    location.region + QLatin1Char( '/' ) + location.zone };
        QtConcurrent::run(
            &m_liveTimezonePool,
            [ command ]
            {
                // The pool has one thread, so without a limit a call that hangs would hold up all
                // later ones.
                constexpr int timeLimitSeconds = 10;
                SelvaneUtils::System::runCommand(
                    SelvaneUtils::System::RunLocation::Host, command, QString(), QString(), timeLimitSeconds );
            } );
    }

    LocaleConfiguration newLocale = guessLocaleConfiguration();
    // Only chosen parts survive: with the language chosen as "fr_FR.UTF-8", moving the map to
    // Vienna keeps LANG while the formats follow the guess for "AT".
    if ( !m_selectedLocaleConfiguration.isEmpty() && m_selectedLocaleConfiguration.languageChosen )
    {
        newLocale.setLanguage( m_selectedLocaleConfiguration.language() );
    }
    if ( !m_selectedLocaleConfiguration.isEmpty() && m_selectedLocaleConfiguration.formatsChosen )
    {
        newLocale.lc_numeric = m_selectedLocaleConfiguration.lc_numeric;
        newLocale.lc_time = m_selectedLocaleConfiguration.lc_time;
        newLocale.lc_monetary = m_selectedLocaleConfiguration.lc_monetary;
        newLocale.lc_paper = m_selectedLocaleConfiguration.lc_paper;
        newLocale.lc_name = m_selectedLocaleConfiguration.lc_name;
        newLocale.lc_address = m_selectedLocaleConfiguration.lc_address;
        newLocale.lc_telephone = m_selectedLocaleConfiguration.lc_telephone;
        newLocale.lc_measurement = m_selectedLocaleConfiguration.lc_measurement;
        newLocale.lc_identification = m_selectedLocaleConfiguration.lc_identification;
    }
    // A new configuration has both marks false by default; without copying them the choice would
    // survive this call but be lost at the next.
    newLocale.languageChosen = m_selectedLocaleConfiguration.languageChosen;
    newLocale.formatsChosen = m_selectedLocaleConfiguration.formatsChosen;
    m_selectedLocaleConfiguration = newLocale;
    updateLocaleLabels();
}
