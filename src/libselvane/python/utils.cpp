/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include <boost/python.hpp>

#include "utils.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "python/globalstoragepythonwrapper.h"
#include "python/interpreter.h"
#include "python/variant.h"
#include "settings.h"
#include "utils/logger.h"
#include "utils/string.h"
#include "utils/system.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace bp = boost::python;

namespace SelvanePython
{

namespace
{
/// Raises subprocess.CalledProcessError in the calling script and leaves through Boost.Python's error path.
[[noreturn]] void
raiseCalledProcessError( int exitCode, const QString& command, const QString& output )
{
    // Building Python objects needs the GIL; _target_env_command() has taken it back by the time
    // it returns to checkedCommand().
    bp::object errorClass = bp::import( "subprocess" ).attr( "CalledProcessError" );
    bp::object error = errorClass( exitCode, stringToPyObject( command ) );
    if ( !output.isEmpty() )
    {
        // Without this the exception's output attribute stays None, so a script sees None rather
        // than an empty string for a silent command.
        error.attr( "output" ) = stringToPyObject( output );
    }
    // The error is stored in the interpreter first; the C++ exception thrown next carries no
    // details and only tells Boost.Python that a Python error is pending.
    PyErr_SetObject( errorClass.ptr(), error.ptr() );
    bp::throw_error_already_set();
    // throw_error_already_set() always throws.
    throw bp::error_already_set();
}

// Any exit code other than 0, negative ones included, raises, so a result that is returned has
// exit code 0. commandText serves only the exception; args is what runs.
SelvaneUtils::ProcessResult
checkedCommand( const QStringList& args, const QString& commandText, const std::string& input, int timeout )
{
    const SelvaneUtils::ProcessResult result = _target_env_command( args, input, timeout );
    if ( result.getExitCode() != 0 )
    {
        raiseCalledProcessError( result.getExitCode(), commandText, result.getOutput() );
    }
    return result;
}

// No splitting takes place: "ls -l" stays a single argument.
QStringList
oneProgram( const std::string& command )
{
    return QStringList { QString::fromStdString( command ) };
}

QString
jobLine( const std::string& text )
{
    return QStringLiteral( "[PYTHON JOB]: " ) + QString::fromStdString( text );
}

// May return null: without a job queue the fallback store exists only once some wrapper has needed
// it.
Selvane::GlobalStorage*
currentStorage()
{
    if ( auto* queue = Selvane::JobQueue::instance() )
    {
        return queue->globalStorage();
    }
    return GlobalStoragePythonWrapper::globalStorageInstance();
}

// Counts as not debugging when there are no settings.
bool
isDebugMode()
{
    const auto* settings = Selvane::Settings::instance();
    return settings && settings->debugMode();
}
}  // namespace

SelvaneUtils::ProcessResult
_target_env_command( const QStringList& args, const std::string& input, int timeout )
{
    const QString stdInput = QString::fromStdString( input );
    SelvaneUtils::System* system = SelvaneUtils::System::instance();
    // Commands may run for minutes; threads of the script keep running meanwhile.
    Interpreter::Unlock unlock;
    // The arguments are Qt values by now, so nothing here touches a Python object while the GIL is
    // released. The unlock object takes the GIL back on return and also when an exception passes
    // through.
    return system->targetEnvCommand( args, QString(), stdInput, timeout );
}

// Converts strictly, with no str() applied to other types: [ "mkfs", 4 ] raises TypeError "command
// list element 1 is int, not str". An empty list gives an empty result.
QStringList
_bp_list_to_qstringlist( const bp::list& args )
{
    QStringList result;
    const Py_ssize_t n = bp::len( args );
    for ( Py_ssize_t i = 0; i < n; ++i )
    {
        bp::object item = args[ i ];
        if ( !PyUnicode_Check( item.ptr() ) )
        {
            PyErr_Format(
                PyExc_TypeError, "command list element %zd is %s, not str", i, Py_TYPE( item.ptr() )->tp_name );
            // Leaves the function by exception, so a partly converted command is never run.
            bp::throw_error_already_set();
        }
        result.append( stringFromPyObject( item ) );
    }
    return result;
}

// Hands back the exit code as it is; a failing command does not raise here.
int
target_env_call( const std::string& command, const std::string& input, int timeout )
{
    return _target_env_command( oneProgram( command ), input, timeout ).getExitCode();
}

int
target_env_call( const bp::list& args, const std::string& input, int timeout )
{
    return _target_env_command( _bp_list_to_qstringlist( args ), input, timeout ).getExitCode();
}

int
check_target_env_call( const std::string& command, const std::string& input, int timeout )
{
    checkedCommand( oneProgram( command ), QString::fromStdString( command ), input, timeout );
    // Reached only after exit code 0, since checkedCommand() raises otherwise.
    return 0;
}

int
check_target_env_call( const bp::list& args, const std::string& input, int timeout )
{
    const QStringList arguments = _bp_list_to_qstringlist( args );
    // The joined text is only for the exception: [ "cp", "a b", "c" ] is reported as "cp a b c"
    // but still runs with three separate arguments.
    checkedCommand( arguments, arguments.join( QLatin1Char( ' ' ) ), input, timeout );
    return 0;
}

std::string
check_target_env_output( const std::string& command, const std::string& input, int timeout )
{
    return checkedCommand( oneProgram( command ), QString::fromStdString( command ), input, timeout )
        .getOutput()
        .toStdString();
}

std::string
check_target_env_output( const bp::list& args, const std::string& input, int timeout )
{
    const QStringList arguments = _bp_list_to_qstringlist( args );
    return checkedCommand( arguments, arguments.join( QLatin1Char( ' ' ) ), input, timeout ).getOutput().toStdString();
}

int
mount( const std::string& devicePath,
       const std::string& mountPoint,
       const std::string& filesystemName,
       const std::string& options )
{
    SelvaneUtils::System* system = SelvaneUtils::System::instance();
    // The conversions below run without the GIL, which works because the parameters are C++
    // strings and not Python objects.
    Interpreter::Unlock unlock;
    return system->mount( QString::fromStdString( devicePath ),
                          QString::fromStdString( mountPoint ),
                          QString::fromStdString( filesystemName ),
                          QString::fromStdString( options ) );
}

void
debug( const std::string& text )
{
    cDebug() << jobLine( text );
}

void
warning( const std::string& text )
{
    cWarning() << jobLine( text );
}

std::string
obscure( const std::string& text )
{
    return SelvaneUtils::obscure( QString::fromStdString( text ) ).toStdString();
}

// Lists names from most to least specific: "de_DE.UTF-8" gives "de_DE.UTF-8", "de_DE" and "de",
// while "C" gives only "C". Without a usable LANG the list is empty.
QStringList
gettextLanguages()
{
    QStringList languages;
    const Selvane::GlobalStorage* store = currentStorage();
    if ( !store )
    {
        return languages;
    }
    const QVariant localeConf = store->value( Selvane::GSKeys::localeConf() );
    if ( localeConf.userType() != QMetaType::QVariantMap && localeConf.userType() != QMetaType::QVariantHash )
    {
        return languages;
    }
    const QVariant lang = localeConf.toMap().value( QStringLiteral( "LANG" ) );
    // A missing LANG yields an invalid QVariant, which cannot convert and ends here.
    if ( !lang.canConvert< QString >() )
    {
        return languages;
    }
    QString name = lang.toString();
    // An empty name would match every candidate directory itself.
    if ( name.isEmpty() )
    {
        return languages;
    }
    languages.append( name );

    const int dot = name.indexOf( QLatin1Char( '.' ) );
    // Position 0 is excluded too: cutting there would leave an empty name, the case ruled out
    // above.
    if ( dot > 0 )
    {
        name.truncate( dot );
        languages.append( name );
    }
    // Searches the name already cut at the dot, so an underscore after the dot has no effect:
    // "C.x_y" gives "C.x_y" and "C".
    const int underscore = name.indexOf( QLatin1Char( '_' ) );
    if ( underscore > 0 )
    {
        name.truncate( underscore );
        languages.append( name );
    }
    return languages;
}

bp::list
gettext_languages()
{
    bp::list result;
    for ( const QString& language : gettextLanguages() )
    {
        result.append( stringToPyObject( language ) );
    }
    return result;
}

// Returns the directory that contains the language directory, not the language directory itself: a
// match on "/usr/share/locale/de" gives "/usr/share/locale". An empty string means no match.
QString
gettextPath()
{
    const QStringList standard = QStandardPaths::locateAll(
        QStandardPaths::GenericDataLocation, QStringLiteral( "locale" ), QStandardPaths::LocateDirectory );

    // Starts with the standard directories so that the groups below do not list them again.
    QStringList seen = standard;
    // A directory, preceded by its "lang" subdirectory where it has one;
    // nothing for an empty directory or one that is already a candidate.
    auto group = [ &seen ]( const QString& dir )
    {
        QStringList entries;
        if ( dir.isEmpty() || seen.contains( dir ) )
        {
            return entries;
        }
        if ( QFileInfo( QDir( dir ).filePath( QStringLiteral( "lang" ) ) ).isDir() )
        {
            entries.append( dir + QStringLiteral( "/lang" ) );
        }
        entries.append( dir );
        // Recording the entries makes the order of the group() calls matter: if the current
        // directory equals the application directory, it stays in the app group and the current
        // group is empty.
        seen.append( entries );
        return entries;
    };

    // Qt can only tell the application directory once an application object exists; without one,
    // the app and share groups stay empty.
    const QString appDir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
    const QStringList app = group( appDir );
    QString shareLocale;
    if ( !appDir.isEmpty() )
    {
        const QFileInfo info( QDir( appDir ).filePath( QStringLiteral( "../share/locale" ) ) );
        if ( info.isDir() )
        {
            // The canonical path removes the "..": "/usr/bin" leads to "/usr/share/locale", which
            // group() can then recognise as a standard directory already seen.
            shareLocale = info.canonicalFilePath();
        }
    }
    const QStringList share = group( shareLocale );
    const QStringList current = group( QDir::current().canonicalPath() );

    // Translations from the current directory are for trying out a source
    // tree; in a real run whoever controls the current directory must not
    // be able to replace the installed ones.
    const QStringList candidates = isDebugMode() ? current + share + app + standard : standard + share + app + current;
    cDebug() << "Determining gettext path from" << candidates;

    const QStringList languages = gettextLanguages();
    // Languages form the outer loop, so a more specific name wins over an earlier directory:
    // "de_DE" in the last candidate beats "de" in the first.
    for ( const QString& language : languages )
    {
        for ( const QString& candidate : candidates )
        {
            const QFileInfo translation( QDir( candidate ).filePath( language ) );
            if ( translation.isDir() )
            {
                cDebug() << Logger::SubEntry << "Found" << language << "in" << translation.canonicalFilePath();
                return candidate;
            }
        }
    }
    cDebug() << Logger::SubEntry << "No translation found for languages" << languages;
    return QString();
}

bp::object
gettext_path()
{
    const QString path = gettextPath();
    // Turns the empty path into None, so a script can test for a missing translation.
    return path.isEmpty() ? bp::object() : stringToPyObject( path );
}

}  // namespace SelvanePython
