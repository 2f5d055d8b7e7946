/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "generalrequirements.h"

#include "partman_devices.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "gui/guihelpers.h"
#include "jobqueue.h"
#include "utils/logger.h"
#include "utils/replylimits.h"
#include "utils/system.h"
#include "utils/units.h"
#include "utils/variant.h"

#include <QDBusConnection>
#include <QDBusInterface>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QMutexLocker>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include <unistd.h>

using SelvaneUtils::isSetupMode;

namespace
{
// Checks whether the machine meets the configured needs for storage, memory, power, network,
// administrator rights and screen size. setConfigurationMap() must run first: it fills the names
// and limits that checkRequirements() reads to run the named checks and build one result entry per
// known name. The screen size takes another path: signals on the GUI thread keep a copy behind a
// mutex, and the worker thread reads that copy. The storage limit and the network result also go
// to the global storage, whose accessor here gives null when there is no job queue.
Selvane::GlobalStorage*
globalStorage()
{
    auto* queue = Selvane::JobQueue::instance();
    return queue ? queue->globalStorage() : nullptr;
}

// YAML gives a list; a map built in code may hold a string list.
bool
isList( const QVariant& v )
{
    return v.type() == QVariant::List || v.type() == QVariant::StringList;
}

// Only a number that YAML gives as an int or a double counts.
bool
isNumber( const QVariant& v )
{
    return v.type() == QVariant::Int || v.type() == QVariant::Double;
}

// Both limits are inclusive and must hold together: an available area of 800x520 passes, 1920x519
// does not.
constexpr int minimumScreenWidth = 800;
constexpr int minimumScreenHeight = 520;

// A PiB of disk or memory: far above any machine, far below what a byte count can hold.
constexpr double maxRequiredGiB = 1024.0 * 1024.0;

/** @brief Whether @p v (a number) is a size a check can use; warns naming the file and @p key otherwise.
 *
 * 1e308 GiB overflows the byte count into a negative number, which every
 * disk would satisfy; a negative size is no requirement at all.
 */
bool
isUsableSize( const QVariant& v, const char* key, double fallback )
{
    // Both ends are allowed, so 0 and 1048576 pass. NaN fails both comparisons and is refused like
    // a negative size.
    const double gib = v.toDouble();
    if ( gib >= 0.0 && gib <= maxRequiredGiB )
    {
        return true;
    }
    const QString source = SelvaneUtils::ConfigurationSource::current();
    cWarning() << "GeneralRequirements entry" << QStringLiteral( "'%1'" ).arg( QLatin1String( key ) ) << "in"
               << ( source.isEmpty() ? QStringLiteral( "welcome.conf" ) : source )
               << "is not a size from 0 to 1048576 GiB:" << v.toString() << "- using" << fallback << "GiB.";
    return false;
}
}  // namespace

// Must be constructed on the GUI thread after the application object exists, because the screen
// size is first read here.
GeneralRequirements::GeneralRequirements( QObject* parent )
    : QObject( parent )
    , m_powerSupplyDirectory( QStringLiteral( "/sys/class/power_supply" ) )
{
    watchScreens();
}

GeneralRequirements::~GeneralRequirements() = default;

QString
GeneralRequirements::defaultInternetCheckUrl()
{
    return QStringLiteral( "https://example.com/" );
}

void
GeneralRequirements::watchScreens()
{
    // The checks run on a worker thread, where the GUI's screens must not be
    // touched; the size is kept here, on the thread that owns the screens.
    auto* app = qobject_cast< QGuiApplication* >( QCoreApplication::instance() );
    // The cast gives null without an application object or with one that has no GUI. The stored
    // size then stays invalid, so the screen check fails.
    if ( !app )
    {
        return;
    }
    // The signal reports later changes only, so the current primary screen is picked up by a
    // direct call.
    connect( app, &QGuiApplication::primaryScreenChanged, this, &GeneralRequirements::followPrimaryScreen );
    followPrimaryScreen();
}

void
GeneralRequirements::followPrimaryScreen()
{
    if ( QScreen* screen = QGuiApplication::primaryScreen() )
    {
        // When the primary screen goes from A to B and back to A, the unique connection keeps A
        // from being connected twice. A former primary screen stays connected, which does no harm:
        // updateScreenSize() reads the current primary screen, whichever screen sent the signal.
        connect( screen,
                 &QScreen::availableGeometryChanged,
                 this,
                 &GeneralRequirements::updateScreenSize,
                 Qt::UniqueConnection );
    }
    updateScreenSize();
}

void
GeneralRequirements::updateScreenSize()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a screen the size is QSize(), which is -1 by -1 and so below both minimums.
    const QSize size = screen ? screen->availableGeometry().size() : QSize();
    // Locked after the geometry has been read, so the worker thread waits for no more than the
    // copy.
    QMutexLocker lock( &m_screenMutex );
    m_screenSize = size;
}

QSize
GeneralRequirements::screenSize() const
{
    QMutexLocker lock( &m_screenMutex );
    return m_screenSize;
}

// Handles every entry separately, so one bad value does not discard the others. A bad size or URL
// is replaced by its default, while a missing list leaves the member as it was. The incomplete
// flag does not stop anything; it makes the whole map appear in the log at the end.
void
GeneralRequirements::setConfigurationMap( const QVariantMap& configurationMap )
{
    bool incomplete = false;

    const QString checkKey = QStringLiteral( "check" );
    if ( isList( configurationMap.value( checkKey ) ) )
    {
        m_checkNames = configurationMap.value( checkKey ).toStringList();
    }
    else
    {
        cWarning() << "GeneralRequirements entry 'check' is incomplete.";
        incomplete = true;
    }

    const QString requiredKey = QStringLiteral( "required" );
    if ( isList( configurationMap.value( requiredKey ) ) )
    {
        m_requiredNames = configurationMap.value( requiredKey ).toStringList();
    }
    else
    {
        cWarning() << "GeneralRequirements entry 'required' is incomplete.";
        incomplete = true;
    }

    for ( const QString& name : qAsConst( m_requiredNames ) )
    {
        // Only a warning: results are built from m_checkNames, so a name that is required but not
        // checked yields no entry and cannot block anything.
        if ( !m_checkNames.contains( name ) )
        {
            cWarning() << "GeneralRequirements requires" << name << "but does not check it.";
        }
    }

    // Three outcomes: a number out of range, such as -1, and a value that is no number, such as
    // the string "5", both fall back to 3.0 GiB with their own warning; a usable number is taken
    // as it is.
    const QVariant storage = configurationMap.value( QStringLiteral( "requiredStorage" ) );
    if ( isNumber( storage ) && !isUsableSize( storage, "requiredStorage", 3.0 ) )
    {
        m_storageGiB = 3.0;
        incomplete = true;
    }
    else if ( isNumber( storage ) )
    {
        m_storageGiB = storage.toDouble();
        if ( auto* gs = globalStorage() )
        {
            // Published only when the configured size is usable; the fallback branches leave the
            // key untouched.
            gs->insert( Selvane::GSKeys::requiredStorageGiB(), m_storageGiB );
        }
    }
    else
    {
        cWarning() << "GeneralRequirements entry 'requiredStorage' is missing.";
        m_storageGiB = 3.0;
        incomplete = true;
    }

    // Follows the same three outcomes as the storage size, with 1.0 GiB as the fallback, but is
    // not published in the global storage.
    const QVariant ram = configurationMap.value( QStringLiteral( "requiredRam" ) );
    if ( isNumber( ram ) && !isUsableSize( ram, "requiredRam", 1.0 ) )
    {
        m_ramGiB = 1.0;
        incomplete = true;
    }
    else if ( isNumber( ram ) )
    {
        m_ramGiB = ram.toDouble();
    }
    else
    {
        cWarning() << "GeneralRequirements entry 'requiredRam' is missing.";
        m_ramGiB = 1.0;
        incomplete = true;
    }

    const QVariant url = configurationMap.value( QStringLiteral( "internetCheckUrl" ) );
    if ( url.type() == QVariant::String )
    {
        // Trimmed before the test, so a value of blanks counts as empty and gives the default
        // address.
        m_internetCheckUrl = url.toString().trimmed();
        if ( m_internetCheckUrl.isEmpty() || !QUrl( m_internetCheckUrl, QUrl::TolerantMode ).isValid() )
        {
            cWarning() << "GeneralRequirements entry 'internetCheckUrl' is invalid in welcome.conf"
                       << m_internetCheckUrl << "reverting to default (" << defaultInternetCheckUrl() << ").";
            m_internetCheckUrl = defaultInternetCheckUrl();
            incomplete = true;
        }
    }
    else
    {
        cWarning() << "GeneralRequirements entry 'internetCheckUrl' is undefined in welcome.conf,reverting to default ("
                   << defaultInternetCheckUrl() << ").";
        m_internetCheckUrl = defaultInternetCheckUrl();
        incomplete = true;
    }

    if ( incomplete )
    {
        cWarning() << "GeneralRequirements configuration map:" << Logger::DebugMap( configurationMap );
    }
}

// Runs in two passes: first the checks named in the configuration, then the entries in the order
// of those names. It blocks while the internet check waits for its reply, so it belongs on the
// worker thread.
Selvane::RequirementsList
GeneralRequirements::checkRequirements()
{
    // Read from the stored copy, since this thread must not touch QScreen.
    const QSize screen = screenSize();
    const bool screenOk = screen.width() >= minimumScreenWidth && screen.height() >= minimumScreenHeight;

    // A check that is not named is skipped and keeps false. The log below shows it as false too,
    // which there does not mean that it failed.
    bool enoughStorage = false;
    bool enoughRam = false;
    bool hasPower = false;
    bool hasInternet = false;
    bool isRoot = false;

    // Converted and logged even when storage is not checked. The default of 3.0 GiB gives
    // 3221225472 bytes.
    const qint64 requiredStorageB = SelvaneUtils::GiBtoBytes( m_storageGiB );
    cDebug() << "Need at least storage bytes:" << requiredStorageB;
    if ( m_checkNames.contains( QStringLiteral( "storage" ) ) )
    {
        enoughStorage = checkEnoughStorage( requiredStorageB );
    }

    const qint64 requiredRamB = SelvaneUtils::GiBtoBytes( m_ramGiB );
    cDebug() << "Need at least ram bytes:" << requiredRamB;
    if ( m_checkNames.contains( QStringLiteral( "ram" ) ) )
    {
        enoughRam = checkEnoughRam( requiredRamB );
    }

    if ( m_checkNames.contains( QStringLiteral( "power" ) ) )
    {
        hasPower = checkHasPower();
    }
    if ( m_checkNames.contains( QStringLiteral( "internet" ) ) )
    {
        hasInternet = checkHasInternet();
    }
    if ( m_checkNames.contains( QStringLiteral( "root" ) ) )
    {
        isRoot = checkIsRoot();
    }

    cDebug() << "GeneralRequirements output:" << Logger::DebugRow( QStringLiteral( "enoughStorage" ), enoughStorage )
             << Logger::DebugRow( QStringLiteral( "enoughRam" ), enoughRam )
             << Logger::DebugRow( QStringLiteral( "hasPower" ), hasPower )
             << Logger::DebugRow( QStringLiteral( "hasInternet" ), hasInternet )
             << Logger::DebugRow( QStringLiteral( "isRoot" ), isRoot );

    // Local copies let the text functions below capture plain numbers instead of this, so they
    // stay valid after this object is gone. The texts are functions so that tr() runs when a text
    // is asked for and uses the language of that moment.
    const double storageGiB = m_storageGiB;
    const double ramGiB = m_ramGiB;
    Selvane::RequirementsList result;
    // A name that matches no branch adds no entry, and a name listed twice adds two.
    for ( const QString& name : qAsConst( m_checkNames ) )
    {
        const bool mandatory = m_requiredNames.contains( name );
        if ( name == QLatin1String( "storage" ) )
        {
            result.append(
                { name,
                  [ storageGiB ] { return tr( "has at least %1 GiB available drive space" ).arg( storageGiB ); },
                  [ storageGiB ]
                  { return tr( "There is not enough drive space. At least %1 GiB is required." ).arg( storageGiB ); },
                  enoughStorage,
                  mandatory } );
        }
        else if ( name == QLatin1String( "ram" ) )
        {
            result.append( { name,
                             [ ramGiB ] { return tr( "has at least %1 GiB working memory" ).arg( ramGiB ); },
                             [ ramGiB ]
                             {
                                 return tr( "The system does not have enough working memory. At least %1 GiB is "
                                            "required." )
                                     .arg( ramGiB );
                             },
                             enoughRam,
                             mandatory } );
        }
        else if ( name == QLatin1String( "power" ) )
        {
            result.append( { name,
                             [] { return tr( "is plugged in to a power source" ); },
                             [] { return tr( "The system is not plugged in to a power source." ); },
                             hasPower,
                             mandatory } );
        }
        else if ( name == QLatin1String( "internet" ) )
        {
            result.append( { name,
                             [] { return tr( "is connected to the Internet" ); },
                             [] { return tr( "The system is not connected to the Internet." ); },
                             hasInternet,
                             mandatory } );
        }
        else if ( name == QLatin1String( "root" ) )
        {
            result.append( { name,
                             [] { return QString(); },
                             []
                             {
                                 return isSetupMode()
                                     ? tr( "The setup program is not running with administrator rights." )
                                     : tr( "The installer is not running with administrator rights." );
                             },
                             isRoot,
                             mandatory } );
        }
        else if ( name == QLatin1String( "screen" ) )
        {
            // A small screen makes the pages awkward, not the installation impossible.
            result.append( { name,
                             [] { return QString(); },
                             []
                             {
                                 return isSetupMode() ? tr( "The screen is too small to display the setup program." )
                                                      : tr( "The screen is too small to display the installer." );
                             },
                             screenOk,
                             false } );
        }
    }
    return result;
}

bool
GeneralRequirements::checkEnoughStorage( qint64 requiredSpace )
{
    // The partition helper answers with an int; any value other than zero counts as enough.
    return check_big_enough( requiredSpace ) != 0;
}

bool
GeneralRequirements::checkEnoughRam( qint64 requiredRam )
{
    // The kernel keeps some memory for itself; allow for it.
    const double total = double( SelvaneUtils::System::instance()->getTotalMemoryB().first );
    // Five percent may be missing: for 1 GiB, 1073741824 bytes, a total of about 1020054733 bytes
    // is enough. The comparison is done in double to keep the fraction.
    return total >= 0.95 * double( requiredRam );
}

bool
GeneralRequirements::checkBatteryExists()
{
    const QDir supplies( m_powerSupplyDirectory );
    // Without the directory no battery is reported, and checkHasPower() then assumes mains power.
    if ( !supplies.exists() )
    {
        return false;
    }
    // The kernel lists the supplies as symbolic links to directories, which the Dirs filter
    // follows. Order is irrelevant, as one battery settles the question.
    const QStringList entries = supplies.entryList( QDir::Dirs | QDir::Readable | QDir::NoDotAndDotDot,
                                                    QDir::Unsorted );
    for ( const QString& entry : entries )
    {
        QFile typeFile( supplies.filePath( QStringLiteral( "%1/type" ).arg( entry ) ) );
        // A supply whose type cannot be read is passed over, not taken for a battery.
        if ( !typeFile.open( QIODevice::ReadOnly | QIODevice::Text ) )
        {
            continue;
        }
        // Compared by prefix because the kernel ends the value with a newline.
        if ( typeFile.readAll().startsWith( "Battery" ) )
        {
            return true;
        }
    }
    return false;
}

bool
GeneralRequirements::checkHasPower()
{
    // A machine without a battery can only be running on external power, so D-Bus is not asked at
    // all.
    if ( !checkBatteryExists() )
    {
        return true;
    }
    cDebug() << "A battery exists, checking for mains power.";

    QDBusInterface upower( QStringLiteral( "org.freedesktop.UPower" ),
                           QStringLiteral( "/org/freedesktop/UPower" ),
                           QStringLiteral( "org.freedesktop.UPower" ),
                           QDBusConnection::systemBus() );
    if ( !upower.isValid() )
    {
        // No UPower: nothing says that the battery is in use.
        return true;
    }
    // If the property cannot be read, the invalid variant converts to false and the result is that
    // power is present, the same leaning as without UPower.
    return !upower.property( "OnBattery" ).toBool();
}

bool
GeneralRequirements::checkHasInternet()
{
    // The bearer's own guess of accessibility says only that some
    // interface is up; a reply from the check address is what counts.
    QNetworkAccessManager manager;
    // Parsed in the same tolerant mode as in setConfigurationMap(), so an address accepted there
    // is read the same way here.
    QNetworkRequest request( QUrl( m_internetCheckUrl, QUrl::TolerantMode ) );
    // A captive portal answers with a redirect to its login page: not the internet.
    request.setAttribute( QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy );

    // A local event loop turns the asynchronous request into a blocking call. The manager lives on
    // the stack and owns the reply, so the reply is deleted on return and must not be used
    // afterwards.
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot( true );
    QNetworkReply* reply = manager.get( request );
    // Only the status counts: no byte of the body is kept.
    SelvaneUtils::Network::discardBody( reply );
    connect( reply, &QNetworkReply::finished, &loop, &QEventLoop::quit );
    // abort() makes the reply emit finished, so a timeout leaves the loop the same way as an
    // answer does.
    connect( &timer, &QTimer::timeout, reply, &QNetworkReply::abort );
    timer.start( m_internetCheckTimeout );
    // If the reply has already finished, its signal is over and nothing would end the loop, so the
    // loop is entered only while the reply is pending.
    if ( !reply->isFinished() )
    {
        loop.exec();
    }

    // Without an HTTP answer the attribute is invalid and converts to 0, which fails the range
    // test below.
    const int status = reply->attribute( QNetworkRequest::HttpStatusCodeAttribute ).toInt();
    // A reply whose body was discarded counts as answered even if it carries an error. The status
    // still decides: 204 passes, while a portal's 302 does not.
    const bool answered = reply->error() == QNetworkReply::NoError || SelvaneUtils::Network::bodyDiscarded( reply );
    const bool hasInternet = answered && status >= 200 && status < 300;
    if ( !hasInternet )
    {
        // The single-shot timer is inactive once it has fired, so this tells a timeout from a
        // request that failed earlier.
        if ( !timer.isActive() )
        {
            cDebug() << "Internet check of" << m_internetCheckUrl << "had no reply within" << m_internetCheckTimeout
                     << "ms";
        }
        else
        {
            cDebug() << "Internet check of" << m_internetCheckUrl << "failed: status" << status << reply->errorString();
        }
    }

    // The global storage takes its own lock: the locale step polls this key from its worker thread.
    if ( auto* gs = globalStorage() )
    {
        // Written for a failure as well, so a repeated check replaces an outdated true.
        gs->insert( Selvane::GSKeys::hasInternet(), hasInternet );
    }
    return hasInternet;
}

bool
GeneralRequirements::checkIsRoot()
{
    // The effective user counts, so a program started by an ordinary user but running with root's
    // rights passes.
    return geteuid() == 0;
}
