/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_LOGGER_H
#define SELVANE_UTILS_LOGGER_H

#include "selvaneexport.h"
#include "utils/secrets.h"

#include <QDebug>
#include <QString>
#include <QStringList>
#include <QVariant>

/** @brief The installer's log.
 *
 * One log line is one CDebug object; it is written when the object goes out
 * of scope:
 * @code
 * cWarning() << "Could not read" << path;   // "WARNING: Could not read /x"
 * cDebug() << "Layout" << Logger::DebugMap( map );
 * @endcode
 * Lines go to the log file once setupLogfile() has run; before that (or
 * without an application object) they go to standard error. Warnings and
 * errors always reach standard error as well.
 */
namespace Logger
{
enum : unsigned
{
    LOGDISABLED = 0,
    LOGERROR = 1,
    LOGWARNING = 2,
    LOGDEBUG = 6,
    LOGVERBOSE = 8
};

/// @brief Marks a sub-entry: an indented line that belongs to the line before.
SELVANE_EXPORT extern const char SubEntry[];
/// @brief Starts a continuation line inside one entry.
SELVANE_EXPORT extern const char Continuation[];

/// @brief Holds a line's text; a base of CLog so that it exists before the stream.
struct LogBuffer
{
    QString m_msg;
};

class SELVANE_EXPORT CLog : private LogBuffer, public QDebug
{
public:
    explicit CLog( unsigned int level );
    virtual ~CLog();

private:
    unsigned int m_level;
};

/// @brief One log line at @p level (1 error, 2 warning, 6 debug, 8 verbose).
class SELVANE_EXPORT CDebug : public CLog
{
public:
    explicit CDebug( unsigned int level = LOGDEBUG, const char* func = nullptr );
    ~CDebug() override;
};

/** @brief Opens the run's log file (mode 0600) in SelvaneUtils::appLogDir().
 *
 * The previous run's file is kept with the suffix ".old".
 */
SELVANE_EXPORT void setupLogfile();
/// @brief The log file's path; empty before setupLogfile().
SELVANE_EXPORT QString logFile();
/** @brief Flushes and closes the log file for an immediate end of the process.
 *
 * Lines that other threads try to write from now on wait for ever, so the
 * process can end with none of them written in half. Call it last.
 */
SELVANE_EXPORT void closeForExit();

/// @brief Lines up to and including @p level are written (default: debug).
SELVANE_EXPORT void setupLogLevel( unsigned int level );
SELVANE_EXPORT unsigned int logLevel();
SELVANE_EXPORT bool logLevelEnabled( unsigned int level );
/// @brief Whether every written line is echoed to standard error (debug runs do).
SELVANE_EXPORT void setEchoToStderr( bool echo );

/// @brief A readable form of a variant, with its secrets masked (see utils/secrets.h).
SELVANE_EXPORT QString toString( const QVariant& v );

/** @brief @p text cut to @p maxLength characters, saying how long it was.
 *
 * For values that come from configuration files or replies: one line of
 * the log stays readable even when a value holds megabytes.
 */
SELVANE_EXPORT QString excerpt( const QString& text, int maxLength = 200 );

/// @brief SelvaneUtils::isSecretKey(): the key's name contains "password" or "passphrase", any case.
SELVANE_EXPORT bool isSecretKey( const QString& key );
/// @brief SelvaneUtils::maskedMap(): @p map with every secret, at any depth, replaced by "<masked>".
SELVANE_EXPORT QVariantMap maskSecrets( const QVariantMap& map );

/// @brief Streams each string of a list after a Continuation, masked as a command line.
struct DebugList
{
    explicit DebugList( const QStringList& l )
        : list( l )
    {
    }
    const QStringList& list;
};

/// @brief Streams each entry of a map, in key order, as "key: value" after a Continuation.
struct DebugMap
{
    explicit DebugMap( const QVariantMap& m )
        : map( m )
    {
    }
    const QVariantMap& map;
};

/// @brief Streams one "key: value" row after a Continuation.
struct DebugRow
{
    DebugRow( const QString& k, const QVariant& v )
        : key( k )
        , value( v )
    {
    }
    QString key;
    QVariant value;
};

inline QDebug
operator<<( QDebug s, const DebugList& l )
{
    for ( const auto& item : SelvaneUtils::maskedCommandLine( l.list ) )
    {
        s << Continuation << item;
    }
    return s;
}

inline QDebug
operator<<( QDebug s, const DebugMap& m )
{
    const QVariantMap masked = SelvaneUtils::maskedMap( m.map );
    for ( auto it = masked.cbegin(); it != masked.cend(); ++it )
    {
        s << Continuation << it.key() + QStringLiteral( ": " ) + toString( it.value() );
    }
    return s;
}

inline QDebug
operator<<( QDebug s, const DebugRow& r )
{
    const QString value = SelvaneUtils::isSecretKey( r.key ) ? SelvaneUtils::maskMarker()
        : r.value.type() == QVariant::Bool ? ( r.value.toBool() ? QStringLiteral( "true" ) : QStringLiteral( "false" ) )
                                           : SelvaneUtils::maskedText( r.value.toString() );
    s << Continuation << r.key + QStringLiteral( ": " ) + value;
    return s;
}

}  // namespace Logger

/** @brief Maps reach the log with their secrets masked.
 *
 * Preferred over Qt's template for QMap wherever this header is included, so
 * that streaming a configuration or storage map never prints a password.
 */
inline QDebug
operator<<( QDebug s, const QVariantMap& map )
{
    s << Logger::toString( QVariant( map ) );
    return s;
}

#define cVerbose() Logger::CDebug( Logger::LOGVERBOSE, Q_FUNC_INFO )
#define cDebug() Logger::CDebug( Logger::LOGDEBUG, Q_FUNC_INFO )
#define cWarning() Logger::CDebug( Logger::LOGWARNING, Q_FUNC_INFO )
#define cError() Logger::CDebug( Logger::LOGERROR, Q_FUNC_INFO )

#endif
