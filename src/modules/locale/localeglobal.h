/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LOCALE_LOCALEGLOBAL_H
#define SELVANE_LOCALE_LOCALEGLOBAL_H

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

/** @brief The system's time-zone table and locale definitions, read once into process-wide tables.
 *
 * The locale step fills the time-zone table on a worker thread before the
 * page is set up; afterwards it is only read, on the main thread. The
 * locale table (some 500 files, which no page shows) is read on the first
 * getLocales() after init(), on the caller's thread:
 * @code
 * LocaleGlobal::init();   // worker thread
 * // ... after the worker has finished, on the main thread:
 * const auto europe = LocaleGlobal::getLocations().value( QStringLiteral( "Europe" ) );
 * @endcode
 */
class LocaleGlobal
{
public:
    /// @brief One row of the time-zone table.
    struct Location
    {
        QString region;  ///< "America"
        QString zone;  ///< "North_Dakota/Beulah": everything after the first "/"
        QString country;  ///< two-letter country code
        double latitude = 0.0;  ///< degrees, north positive
        double longitude = 0.0;  ///< degrees, east positive

        /// @brief Display form of a region or zone name: "_" becomes a blank.
        static QString pretty( const QString& s );
        /// @brief The system's comment on the zone region/zone; empty when it has none.
        QString comment() const;
    };

    /// @brief One locale definition file.
    struct Locale
    {
        QString description;  ///< the file's title
        QString locale;  ///< the file name, such as de_DE
    };

    using LocationTable = QHash< QString, QList< Location > >;
    using LocaleTable = QHash< QString, QHash< QString, QList< Locale > > >;

    static constexpr const char* zoneTabPath = "/usr/share/zoneinfo/zone.tab";
    static constexpr const char* localesPath = "/usr/share/i18n/locales";

    /// @brief Reads the time-zone table from its system path; the locale files follow on the first getLocales().
    static void init();

    /// @brief Fills the locale table from the definition files in @p directory (cleared first), at once.
    static void initLocales( const QString& directory = QLatin1String( localesPath ) );
    /// @brief Fills the location table from the zone table at @p path (cleared first).
    static void initLocations( const QString& path = QLatin1String( zoneTabPath ) );

    static LocationTable getLocations();
    static LocaleTable getLocales();

    /** @brief One ISO 6709 coordinate component ("+4043", "-07400", "+404251") in degrees.
     *
     * Seconds are ignored; a component of any other length gives 0.
     */
    static double getRightGeoLocation( QString str );

private:
    static LocationTable locations;
    static LocaleTable locales;
    /// The directory that getLocales() reads first; empty once the table is filled.
    static QString pendingLocales;
};

Q_DECLARE_METATYPE( LocaleGlobal::Location )

#endif
