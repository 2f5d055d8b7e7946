/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "logger.h"

#include "globalstoragekeys.h"
#include "utils/dirs.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QTextStream>

#include <cstdio>
#include <sys/stat.h>

namespace Logger
{
const char SubEntry[] = "    ..";
const char Continuation[] = "\n   ";

namespace
{
// Guards s_logFile and s_logFilePath. It is not recursive, so code that holds it must not log.
QMutex s_mutex;
QFile s_logFile;
QString s_logFilePath;
unsigned int s_threshold = LOGDEBUG;
bool s_echo = false;

const char*
prefixFor( unsigned int level )
{
    if ( level <= LOGERROR )
    {
        return "ERROR: ";
    }
    if ( level == LOGWARNING )
    {
        return "WARNING: ";
    }
    return "";
}

void
writeLine( unsigned int level, const QString& text )
{
    // A higher level means more detail, so a line passes when its level is at or below the
    // threshold.
    if ( level > s_threshold )
    {
        return;
    }
    const QByteArray line = QByteArray( prefixFor( level ) ) + text.toUtf8();

    QMutexLocker lock( &s_mutex );
    // An open file alone is not enough: once the application object is gone, late lines take Qt's
    // path as well.
    const bool haveFile = s_logFile.isOpen() && QCoreApplication::instance();
    if ( haveFile )
    {
        const QByteArray stamp
            = QDateTime::currentDateTime().toString( QStringLiteral( "yyyy-MM-dd HH:mm:ss" ) ).toUtf8();
        s_logFile.write( stamp + " [" + QByteArray::number( level ) + "]: " + line + '\n' );
        // Flushed after each line, so that the last lines before a crash reach the file.
        s_logFile.flush();
    }
    if ( !haveFile )
    {
        // Without a log file (early start-up, tools, tests) lines take Qt's
        // message path, so a test can expect a warning with ignoreMessage().
        lock.unlock();
        // The mutex is released by now, because an installed Qt message handler may itself log and
        // come back into this function.
        const QMessageLogger logger;
        if ( level <= LOGERROR )
        {
            logger.critical( "%s", line.constData() );
        }
        else if ( level == LOGWARNING )
        {
            logger.warning( "%s", line.constData() );
        }
        else
        {
            logger.debug( "%s", line.constData() );
        }
    }
    else if ( s_echo || level <= LOGWARNING )
    {
        // Beside a log file, warnings and errors are repeated on standard error whatever s_echo
        // says; other levels need it set.
        fprintf( stderr, "%s\n", line.constData() );
        fflush( stderr );
    }
}
}  // namespace

// The stream operators collect their items in m_msg and the destructor writes them, so one
// statement makes one log line. noquote() keeps strings free of quotes and escapes.
CLog::CLog( unsigned int level )
    : QDebug( &m_msg )
    , m_level( level )
{
    noquote();
}

CLog::~CLog()
{
    // QDebug leaves a blank after the last item in space mode.
    QString text = m_msg;
    while ( text.endsWith( QLatin1Char( ' ' ) ) )
    {
        text.chop( 1 );
    }
    writeLine( m_level, text );
}

CDebug::CDebug( unsigned int level, const char* )
    : CLog( level )
{
}

CDebug::~CDebug() = default;

void
setupLogfile()
{
    const QDir dir = SelvaneUtils::appLogDir();
    const QString name = QCoreApplication::applicationName().isEmpty() ? QStringLiteral( "selvane" )
                                                                       : QCoreApplication::applicationName().toLower();
    const QString path = dir.filePath( name + QStringLiteral( ".log" ) );

    {
        QMutexLocker lock( &s_mutex );
        if ( s_logFile.isOpen() )
        {
            s_logFile.close();
        }
        const QString old = path + QStringLiteral( ".old" );
        if ( QFileInfo::exists( path ) )
        {
            // QFile::rename() does not overwrite, so the older copy has to go first. One earlier
            // log is kept this way.
            QFile::remove( old );
            QFile::rename( path, old );
        }
        // The log holds device names, user names and commands: not for other users.
        const mode_t oldMask = ::umask( 077 );
        // The mask applies to the whole process, so it is narrowed just around the open and put
        // back whether or not that succeeds.
        s_logFile.setFileName( path );
        // Append mode keeps the earlier lines if the rename failed and the file is still there.
        const bool opened = s_logFile.open( QIODevice::WriteOnly | QIODevice::Append );
        ::umask( oldMask );
        if ( opened )
        {
            // Needed for a file that already existed, since the mask shapes only newly created
            // ones.
            s_logFile.setPermissions( QFileDevice::ReadOwner | QFileDevice::WriteOwner );
            s_logFilePath = path;
        }
        else
        {
            // Printed directly, because a log statement here would wait for the mutex this block
            // holds.
            fprintf( stderr, "warning: could not open log file %s\n", qPrintable( path ) );
            s_logFilePath.clear();
        }
    }
    // Stands outside the block above, because the temporary's destructor ends in writeLine(),
    // which takes the same mutex.
    CDebug( LOGDEBUG ) << "Log file" << path;
}

// Must be the last use of the logger. Afterwards a line that passes the threshold, or a call of
// logFile(), waits for ever, on the calling thread too.
void
closeForExit()
{
    s_mutex.lock();  // never unlocked: see the header
    if ( s_logFile.isOpen() )
    {
        s_logFile.flush();
        s_logFile.close();
    }
    fflush( stderr );
}

QString
logFile()
{
    QMutexLocker lock( &s_mutex );
    return s_logFilePath;
}

void
setupLogLevel( unsigned int level )
{
    // Larger values are cut to LOGVERBOSE, so logLevel() can return less than was asked for.
    s_threshold = qMin( level, static_cast< unsigned int >( LOGVERBOSE ) );
}

unsigned int
logLevel()
{
    return s_threshold;
}

bool
logLevelEnabled( unsigned int level )
{
    // The same test as in writeLine(), for callers that want to skip building a costly text.
    return level <= s_threshold;
}

void
setEchoToStderr( bool echo )
{
    s_echo = echo;
}

bool
isSecretKey( const QString& key )
{
    return SelvaneUtils::isSecretKey( key );
}

QVariantMap
maskSecrets( const QVariantMap& map )
{
    return SelvaneUtils::maskedMap( map );
}

namespace
{
QString plainString( const QVariant& v );
}

QString
toString( const QVariant& v )
{
    // The order matters: plainString() masks nothing itself, so a value must go through
    // maskedVariant() before it is formatted.
    return plainString( SelvaneUtils::maskedVariant( v ) );
}

QString
excerpt( const QString& text, int maxLength )
{
    if ( text.length() <= maxLength )
    {
        return text;
    }
    // The note comes on top of maxLength, so the result is longer than the limit: "abcdefghij"
    // with a limit of 4 gives "abcd... (10 characters)".
    return text.left( maxLength ) + QStringLiteral( "... (%1 characters)" ).arg( text.length() );
}

namespace
{
QString
plainString( const QVariant& v )
{
    switch ( v.type() )
    {
    case QVariant::Invalid:
        return QStringLiteral( "<invalid>" );
    case QVariant::Bool:
        return v.toBool() ? QStringLiteral( "true" ) : QStringLiteral( "false" );
    case QVariant::StringList:
        // Joined without brackets, unlike a general list: "a, b" here, "[a, b]" below.
        return v.toStringList().join( QStringLiteral( ", " ) );
    case QVariant::List:
    {
        QStringList items;
        for ( const auto& item : v.toList() )
        {
            items << plainString( item );
        }
        return QLatin1Char( '[' ) + items.join( QStringLiteral( ", " ) ) + QLatin1Char( ']' );
    }
    case QVariant::Map:
    {
        QStringList items;
        const QVariantMap map = v.toMap();
        // QMap iterates in key order, so equal maps give equal text. A nested value recurses: "{a:
        // 1, b: [true, x]}".
        for ( auto it = map.cbegin(); it != map.cend(); ++it )
        {
            items << it.key() + QStringLiteral( ": " ) + plainString( it.value() );
        }
        return QLatin1Char( '{' ) + items.join( QStringLiteral( ", " ) ) + QLatin1Char( '}' );
    }
    default:
        // Types that QVariant cannot convert to a string come out empty.
        return v.toString();
    }
}
}  // namespace

}  // namespace Logger
