/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "localeglobal.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QTextStream>
#include <QTimeZone>

// Reads the system's time zones and locale definitions into process-wide tables and hands out
// copies of them. The zone table is filled at once by init() or initLocations(); for the locales
// init() only notes the directory, and the first getLocales() parses the files unless
// initLocales() has loaded them by then. A mutex guards the locale table and the noted directory.
// The zone table has no lock, so loading must be finished before another thread calls
// getLocations().
LocaleGlobal::LocationTable LocaleGlobal::locations;
LocaleGlobal::LocaleTable LocaleGlobal::locales;
QString LocaleGlobal::pendingLocales;

namespace
{
// The locale table may be asked for on any thread, first use reading it.
QMutex&
localesLock()
{
    // Built on the first call, which C++ makes thread-safe, so it does not depend on the order in
    // which global objects are constructed.
    static QMutex m;
    return m;
}

LocaleGlobal::LocaleTable readLocales( const QString& directory );
}  // namespace

QString
LocaleGlobal::Location::pretty( const QString& s )
{
    return QString( s ).replace( QLatin1Char( '_' ), QLatin1Char( ' ' ) ).simplified();
}

QString
LocaleGlobal::Location::comment() const
{
    const QTimeZone tz( QStringLiteral( "%1/%2" ).arg( region, zone ).toLatin1() );
    return tz.comment();
}

void
LocaleGlobal::init()
{
    {
        // The table is cleared and the path noted under one lock, so a concurrent getLocales()
        // cannot find an emptied table without a directory to read.
        QMutexLocker lock( &localesLock() );
        locales.clear();
        pendingLocales = QLatin1String( localesPath );
    }
    initLocations();
}

LocaleGlobal::LocationTable
LocaleGlobal::getLocations()
{
    return locations;
}

LocaleGlobal::LocaleTable
LocaleGlobal::getLocales()
{
    // Held during the whole read: a second caller waits for the filled table instead of parsing
    // the files again. readLocales() must not take this lock itself, as the mutex is not
    // recursive.
    QMutexLocker lock( &localesLock() );
    if ( !pendingLocales.isEmpty() )
    {
        locales = readLocales( pendingLocales );
        pendingLocales.clear();
    }
    return locales;
}

void
LocaleGlobal::initLocales( const QString& directory )
{
    // Reading before taking the lock keeps getLocales() callers from waiting for it. Clearing the
    // pending directory afterwards stops a later getLocales() from replacing this table.
    const LocaleTable table = readLocales( directory );
    QMutexLocker lock( &localesLock() );
    locales = table;
    pendingLocales.clear();
}

namespace
{
LocaleGlobal::LocaleTable
readLocales( const QString& directory )
{
    using Locale = LocaleGlobal::Locale;
    LocaleGlobal::LocaleTable locales;

    // A blank outside double quotes separates fields: title "English locale for the USA".
    static const QRegularExpression separator( QStringLiteral( " (?=[^\"]*(\"[^\"]*\"[^\"]*)*$)" ) );

    const QDir dir( directory );
    const QStringList files = dir.entryList( QDir::Files, QDir::Name );
    for ( const QString& fileName : files )
    {
        QFile file( dir.filePath( fileName ) );
        if ( !file.open( QIODevice::ReadOnly | QIODevice::Text ) )
        {
            continue;
        }

        QString commentChar = QStringLiteral( "%" );
        Locale locale;
        locale.locale = fileName;
        QString language;
        QString territory;

        QTextStream in( &file );
        while ( !in.atEnd() )
        {
            QString line = in.readLine().trimmed();
            const int commentAt = line.indexOf( commentChar );
            if ( commentAt >= 0 )
            {
                line.truncate( commentAt );
            }
            const QStringList parts = line.split( separator, Qt::SkipEmptyParts );
            // Blank lines and section names end here, and so does "comment_char %": its "%" is cut
            // off first, which leaves one field, and the default stays.
            if ( parts.size() < 2 )
            {
                continue;
            }
            const QString key = QString( parts.at( 0 ) ).remove( QLatin1Char( '"' ) );
            const QString value = QString( parts.at( 1 ) ).remove( QLatin1Char( '"' ) );
            if ( key == QLatin1String( "comment_char" ) )
            {
                commentChar = value;
            }
            else if ( key == QLatin1String( "title" ) )
            {
                locale.description = value;
            }
            else if ( key == QLatin1String( "territory" ) )
            {
                territory = value;
            }
            else if ( key == QLatin1String( "language" ) )
            {
                language = value;
            }
        }

        // Stored only at the end of the file, since title, language and territory may come in any
        // order. A file lacking language or territory is left out.
        if ( !language.isEmpty() && !territory.isEmpty() )
        {
            locales[ language ][ territory ].append( locale );
        }
    }
    return locales;
}
}  // namespace

void
LocaleGlobal::initLocations( const QString& path )
{
    locations.clear();

    QFile file( path );
    if ( !file.open( QIODevice::ReadOnly | QIODevice::Text ) )
    {
        return;
    }

    static const QRegularExpression columnSeparator( QStringLiteral( "[\t ]" ) );
    static const QRegularExpression sign( QStringLiteral( "[-+]" ) );

    QTextStream in( &file );
    while ( !in.atEnd() )
    {
        QString line = in.readLine().trimmed();
        const int hash = line.indexOf( QLatin1Char( '#' ) );
        if ( hash >= 0 )
        {
            line = line.left( hash ).trimmed();
        }
        if ( line.isEmpty() )
        {
            continue;
        }

        const QStringList columns = line.split( columnSeparator, Qt::SkipEmptyParts );
        if ( columns.size() < 3 )
        {
            continue;
        }

        QStringList timezone = columns.at( 2 ).split( QLatin1Char( '/' ), Qt::SkipEmptyParts );
        if ( timezone.size() < 2 )
        {
            continue;
        }

        const QString countryCode = columns.at( 0 ).trimmed();
        // Also drops rows that list several countries, such as "CH,DE,LI".
        if ( countryCode.size() != 2 )
        {
            continue;
        }

        Location location;
        location.region = timezone.takeFirst();
        location.zone = timezone.join( QLatin1Char( '/' ) );

        // The latitude's sign is the first character; the longitude starts at the next sign.
        const QString coordinates = columns.at( 1 );
        // For "+404251-0740023" the search starts behind the first sign and finds the next one at
        // 6; adding 1 gives position 7, so the parts are "+404251" and "-0740023".
        const int cooSplitPos = coordinates.mid( 1 ).indexOf( sign ) + 1;
        location.latitude = getRightGeoLocation( coordinates.left( cooSplitPos ) );
        location.longitude = getRightGeoLocation( coordinates.mid( cooSplitPos ) );
        location.country = countryCode;

        locations[ location.region ].append( location );
    }
}

double
LocaleGlobal::getRightGeoLocation( QString str )
{
    // The sign is applied at the end to degrees and minutes together: "-3352" must give -(33 +
    // 52/60), about -33.87.
    double sign = 1.0;
    if ( str.startsWith( QLatin1Char( '-' ) ) )
    {
        sign = -1.0;
        str.remove( 0, 1 );
    }
    else if ( str.startsWith( QLatin1Char( '+' ) ) )
    {
        str.remove( 0, 1 );
    }

    double value = 0.0;
    // Latitudes have two digits of degrees, longitudes three, and the length tells them apart:
    // "404251" gives 40 + 42/60 = 40.7, "0740023" gives 74 + 0/60 = 74.
    if ( str.length() == 4 || str.length() == 6 )
    {
        value = str.left( 2 ).toDouble() + str.mid( 2, 2 ).toDouble() / 60.0;
    }
    else if ( str.length() == 5 || str.length() == 7 )
    {
        value = str.left( 3 ).toDouble() + str.mid( 3, 2 ).toDouble() / 60.0;
    }
    return sign * value;
}
