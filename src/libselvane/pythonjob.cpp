/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include <boost/python.hpp>

#include "pythonjob.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "python/globalstoragepythonwrapper.h"
#include "python/interpreter.h"
#include "python/pythonjobinterface.h"
#include "python/variant.h"
#include "utils/logger.h"
#include "utils/string.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace bp = boost::python;

namespace Selvane
{

namespace
{
// Runs a job's script in the shared Python interpreter and turns the outcome into a JobResult.
// exec() checks the directory and the script before it starts Python, takes the interpreter lock,
// publishes the job and the global storage on the libselvane package, executes the source in a new
// dict and calls its run(). ModuleDirectoryScope surrounds that part, adding the script's
// directory to sys.path and dropping the modules loaded from it afterwards. Python errors travel
// as bp::error_already_set while their details stay in the interpreter, where takePythonError()
// collects them for the result.
bp::object
objectOrNone( PyObject* p )
{
    return p ? bp::object( bp::handle<>( p ) ) : bp::object();
}

/// Takes the current Python error and formats it as Python would print it, traceback included.
QString
takePythonError()
{
    PyObject* type = nullptr;
    PyObject* value = nullptr;
    PyObject* traceback = nullptr;
    // Clears the error and hands over the three references. Value and traceback may be null, hence
    // objectOrNone(), whose objects release the references on return.
    PyErr_Fetch( &type, &value, &traceback );
    if ( !type )
    {
        return QStringLiteral( "Unknown Python error" );
    }
    // The fetched value may be null or just the constructor argument; this makes it an instance of
    // the type, as format_exception() expects.
    PyErr_NormalizeException( &type, &value, &traceback );
    if ( value && traceback )
    {
        PyException_SetTraceback( value, traceback );
    }
    const bp::object typeObject = objectOrNone( type );
    const bp::object valueObject = objectOrNone( value );
    const bp::object tracebackObject = objectOrNone( traceback );
    try
    {
        const bp::object lines
            = bp::import( "traceback" ).attr( "format_exception" )( typeObject, valueObject, tracebackObject );
        return SelvanePython::stringFromPyObject( bp::str( "" ).join( lines ) ).trimmed();
    }
    catch ( const bp::error_already_set& )
    {
        PyErr_Clear();
        // Formatting itself failed, so only the form "ValueError: text" is left, without a
        // traceback.
        return SelvanePython::stringFromPyObject( typeObject.attr( "__name__" ) ) + QStringLiteral( ": " )
            + SelvanePython::stringFromPyObject( valueObject );
    }
}

/// The last line of a formatted exception: "ValueError: what went wrong".
QString
summaryOf( const QString& formattedError )
{
    const QStringList lines = formattedError.split( QLatin1Char( '\n' ), Qt::SkipEmptyParts );
    return lines.isEmpty() ? QString() : lines.last().trimmed();
}

/** Forgets the modules a run imported from its module directory.
 *
 * The interpreter, and with it sys.modules, is shared by every Python job:
 * a helper left there would be what the next module gets when it imports a
 * helper of the same name from its own directory.
 */
const char s_forgetModulesCode[] = R"PY(
def forget(directory):
    import os, sys
    prefix = os.path.join(os.path.realpath(directory), "")
    def inside(place):
        return isinstance(place, str) and os.path.realpath(place).startswith(prefix)
    for name, module in list(sys.modules.items()):
        try:
            places = [getattr(module, "__file__", None)]
            places.extend(getattr(module, "__path__", None) or [])
            if any(inside(place) for place in places):
                sys.modules.pop(name, None)
        except Exception:
            pass
)PY";

/** Puts the module directory first on sys.path for one run, so scripts can
 * import their neighbours, and forgets those neighbours afterwards.
 */
class ModuleDirectoryScope
{
public:
    // m_added records whether this object inserted the entry. A directory that was already on
    // sys.path keeps its place and stays there after the run.
    explicit ModuleDirectoryScope( const QString& directory )
        : m_path( bp::import( "sys" ).attr( "path" ) )
        , m_entry( SelvanePython::stringToPyObject( directory ) )
    {
        if ( !PySequence_Contains( m_path.ptr(), m_entry.ptr() ) )
        {
            // Position 0 lets a helper beside the script win over an installed module of the same
            // name, unless that one is already in sys.modules.
            m_path.attr( "insert" )( 0, m_entry );
            m_added = true;
        }
    }
    ~ModuleDirectoryScope()
    {
        // Runs during error handling too: never let a Python error escape.
        PyObject *type, *value, *traceback;
        // Sets aside the error that may be unwinding the stack: the Python calls below need a
        // state without one, and the handler in exec() still has to find it after PyErr_Restore().
        PyErr_Fetch( &type, &value, &traceback );
        if ( m_added )
        {
            // If the script has taken the entry out itself, remove() raises ValueError, which is
            // dropped.
            PyObject* r = PyObject_CallMethod( m_path.ptr(), "remove", "O", m_entry.ptr() );
            Py_XDECREF( r );
            PyErr_Clear();
        }
        forgetModules();
        PyErr_Restore( type, value, traceback );
    }

private:
    // Runs the code above in a throwaway dict. It compares real paths with a trailing separator,
    // so for /x/grub a module from /x/grub2 stays loaded. Looking at __path__ as well finds
    // packages that have no __file__.
    void forgetModules()
    {
        PyObject* globals = PyDict_New();
        if ( !globals )
        {
            PyErr_Clear();
            return;
        }
        PyDict_SetItemString( globals, "__builtins__", PyEval_GetBuiltins() );
        PyObject* defined = PyRun_String( s_forgetModulesCode, Py_file_input, globals, globals );
        PyObject* forget = defined ? PyDict_GetItemString( globals, "forget" ) : nullptr;  // borrowed
        // Each step runs only if the one before it gave a result, so a null r covers a failure in
        // compiling, defining or calling.
        PyObject* r = forget ? PyObject_CallFunctionObjArgs( forget, m_entry.ptr(), nullptr ) : nullptr;
        if ( !r )
        {
            PyErr_Clear();
            cWarning() << "Could not forget the modules imported from" << SelvanePython::stringFromPyObject( m_entry );
        }
        Py_XDECREF( r );
        Py_XDECREF( defined );
        Py_DECREF( globals );
    }

    // The list that was sys.path at construction; the insertion and the removal both act on this
    // object.
    bp::object m_path;
    bp::object m_entry;
    bool m_added = false;
};
}  // namespace

// Only stores its arguments; the paths are not looked at until exec().
PythonJob::PythonJob( const QString& scriptFile,
                      const QString& workingPath,
                      const QVariantMap& moduleConfiguration,
                      QObject* parent )
    : Job( parent )
    , m_scriptFile( scriptFile )
    , m_workingPath( workingPath )
    , m_configuration( moduleConfiguration )
{
}

PythonJob::~PythonJob() = default;

// For the directory /usr/lib/selvane/modules/grub and the script main.py the name shows
// grub/main.py.
QString
PythonJob::prettyName() const
{
    return tr( "Run script %1" ).arg( QDir( m_workingPath ).dirName() + QLatin1Char( '/' ) + m_scriptFile );
}

// The parameter hides the signal of the same name, so this-> is needed to reach it. The value is
// passed on without clamping.
void
PythonJob::emitProgress( qreal progress )
{
    Q_EMIT this->progress( progress );
}

JobResult
PythonJob::exec()
{
    // The empty path is tested by itself because QDir takes it to mean the current directory,
    // which would pass the other tests.
    const QDir workingDir( m_workingPath );
    if ( m_workingPath.isEmpty() || !workingDir.exists() || !workingDir.isReadable() )
    {
        return JobResult::error(
            tr( "Bad working directory path" ),
            tr( "Working directory %1 for Python job %2 is not readable." ).arg( m_workingPath, prettyName() ) );
    }
    const QString scriptPath = workingDir.absoluteFilePath( m_scriptFile );
    QFile scriptFile( scriptPath );
    // An empty script name resolves to the directory itself. isFile() turns directories away
    // before they are opened.
    if ( m_scriptFile.isEmpty() || !QFileInfo( scriptPath ).isFile() || !scriptFile.open( QIODevice::ReadOnly ) )
    {
        return JobResult::error(
            tr( "Bad main script file" ),
            tr( "Main script file %1 for Python job %2 is not readable." ).arg( scriptPath, prettyName() ) );
    }
    const QByteArray source = scriptFile.readAll();
    scriptFile.close();
    if ( source.contains( '\0' ) )
    {
        // Python would read the script only up to the first NUL.
        return JobResult::error(
            tr( "Bad main script file" ),
            tr( "Main script file %1 for Python job %2 is not a text file." ).arg( scriptPath, prettyName() ) );
    }

    // Must come before the lock, which needs a running interpreter.
    if ( !SelvanePython::Interpreter::start() )
    {
        return JobResult::error(
            tr( "Python is not available" ),
            tr( "The Python interpreter could not be started for Python job %1." ).arg( prettyName() ) );
    }

    cDebug() << "Running Python job" << scriptPath;
    // Declared outside the try blocks so that it outlives the Python objects in them: their
    // references may only be dropped while the lock is held.
    SelvanePython::Interpreter::Lock lock;
    JobResult result = JobResult::ok();
    try
    {
        // The package is shared between jobs, so each run puts its own job and storage there
        // before the script starts. Without a job queue the storage wrapper is given a null
        // pointer.
        bp::object package = bp::import( "libselvane" );
        auto* queue = JobQueue::instance();
        package.attr( "job" ) = bp::object( SelvanePython::PythonJobInterface( this ) );
        package.attr( "globalstorage" ) = bp::object(
            SelvanePython::GlobalStoragePythonWrapper( queue ? queue->globalStorage() : nullptr ) );

        // A Python error from the script is caught at this level, so control still reaches the
        // line that takes the job off the package. The outer handler covers errors in preparing
        // the package.
        try
        {
            ModuleDirectoryScope moduleDirectory( workingDir.absolutePath() );
            // A new dict for each run keeps names defined by an earlier script out of this one. As
            // __name__ is the directory's name, such as "grub", a block under if __name__ ==
            // "__main__" does not run.
            bp::dict globals;
            globals[ "__builtins__" ] = bp::import( "builtins" );
            globals[ "__name__" ] = SelvanePython::stringToPyObject( QDir( m_workingPath ).dirName() );
            globals[ "__file__" ] = SelvanePython::stringToPyObject( scriptPath );

            const QByteArray fileName = scriptPath.toUtf8();
            // The file name given here is what tracebacks show for the script.
            PyObject* code = Py_CompileStringExFlags(
                source.constData(), fileName.constData(), Py_file_input, nullptr, -1 );
            if ( !code )
            {
                bp::throw_error_already_set();
            }
            // Runs the top-level statements, which define run(). The same dict serves as globals
            // and locals, so the script's functions can see each other. The result is only a
            // reference to release.
            PyObject* module = PyEval_EvalCode( code, globals.ptr(), globals.ptr() );
            Py_DECREF( code );
            if ( !module )
            {
                bp::throw_error_already_set();
            }
            Py_DECREF( module );

            // get() gives None for a missing name; a run that is not callable, as after run = 5,
            // is refused in the same way.
            const bp::object entry = globals.get( "run" );
            if ( entry.is_none() || !PyCallable_Check( entry.ptr() ) )
            {
                result = JobResult::error( tr( "Bad main script file" ),
                                           tr( "Main script file %1 for Python job %2 has no function run()." )
                                               .arg( scriptPath, prettyName() ) );
            }
            else
            {
                const bp::object returned = entry();
                if ( !returned.is_none() )
                {
                    // Only a tuple is taken apart: ("No space", "Need 8 GB") gives message and
                    // details, ("No space",) a message alone, and items after the second are
                    // ignored. Another value becomes the message through its str(), so returning
                    // False fails with "False".
                    const bool isPair = PyTuple_Check( returned.ptr() ) && bp::len( returned ) >= 1;
                    const QString message = SelvanePython::stringFromPyObject( isPair ? returned[ 0 ] : returned );
                    const QString details = isPair && bp::len( returned ) >= 2
                        ? SelvanePython::stringFromPyObject( returned[ 1 ] )
                        : QString();
                    result = JobResult::error(
                        message.isEmpty() ? tr( "Python job %1 failed." ).arg( prettyName() ) : message, details );
                }
            }
        }
        catch ( const bp::error_already_set& )
        {
            const QString traceback = takePythonError();
            // Tracebacks contain text such as "in <module>", which would be taken for a tag if it
            // were not escaped.
            result = JobResult::error( tr( "Python error in job %1: %2" ).arg( prettyName(), summaryOf( traceback ) ),
                                       SelvaneUtils::escapeForRichText( traceback ) );
        }
        // The script may keep threads or references; they must not report to a finished job.
        package.attr( "job" ) = bp::object();
    }
    catch ( const bp::error_already_set& )
    {
        const QString traceback = takePythonError();
        result = JobResult::error( tr( "Python error in job %1: %2" ).arg( prettyName(), summaryOf( traceback ) ),
                                   SelvaneUtils::escapeForRichText( traceback ) );
    }
    catch ( const std::exception& e )
    {
        // Reached by C++ exceptions; bp::error_already_set is not derived from std::exception and
        // has its own handler. Clearing keeps a leftover Python error from reaching the next job.
        PyErr_Clear();
        result = JobResult::error(
            tr( "Python error in job %1: %2" ).arg( prettyName(), QString::fromUtf8( e.what() ) ) );
    }
    return result;
}

}  // namespace Selvane
