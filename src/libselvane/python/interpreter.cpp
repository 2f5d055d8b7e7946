/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include <boost/python.hpp>

#include "interpreter.h"

#include "utils/logger.h"

#include <atomic>
#include <mutex>

#include <signal.h>
#include <unistd.h>

// Defined by the module definition of the libselvane Python module.
extern "C" PyObject* PyInit_libselvane();

namespace SelvanePython
{

namespace
{
std::once_flag s_startOnce;
std::atomic< bool > s_running { false };

bool
startInterpreter()
{
    if ( Py_IsInitialized() )
    {
        // The module can only be built in before the interpreter starts.
        cError() << "Python was started by someone else; Python job modules cannot run.";
        return false;
    }
    if ( PyImport_AppendInittab( "libselvane", &PyInit_libselvane ) != 0 )
    {
        cError() << "Could not register the libselvane Python module.";
        return false;
    }

    PyConfig config;
    PyConfig_InitPythonConfig( &config );
    // SIGINT and friends belong to the installer, not to the scripts.
    config.install_signal_handlers = 0;
    config.parse_argv = 0;
    PyStatus status = PyStatus_Ok();
#ifdef SELVANE_PYTHON_EXECUTABLE
    // Without a program name Python looks for "python3" on PATH and derives
    // its prefix (and sys.executable) from whatever it finds there, which
    // need not be the Python that this library links.
    if ( ::access( SELVANE_PYTHON_EXECUTABLE, X_OK ) == 0 )
    {
        status = PyConfig_SetBytesString( &config, &config.program_name, SELVANE_PYTHON_EXECUTABLE );
    }
#endif
    struct sigaction interruptAction;
    const bool haveInterruptAction = ::sigaction( SIGINT, nullptr, &interruptAction ) == 0;
    if ( !PyStatus_Exception( status ) )
    {
        status = Py_InitializeFromConfig( &config );
    }
    PyConfig_Clear( &config );
    if ( PyStatus_Exception( status ) )
    {
        cError() << "Could not start the Python interpreter:" << ( status.func ? status.func : "" )
                 << ( status.err_msg ? status.err_msg : "" );
        return false;
    }

    // Importing "signal" (subprocess does) installs Python's SIGINT handler
    // whatever install_signal_handlers says; Ctrl+C would then only raise
    // KeyboardInterrupt in some script instead of reaching the installer.
    // Import it once now and put the installer's handling back.
    if ( PyObject* signalModule = PyImport_ImportModule( "signal" ) )
    {
        Py_DECREF( signalModule );
    }
    PyErr_Clear();
    if ( haveInterruptAction )
    {
        ::sigaction( SIGINT, &interruptAction, nullptr );
    }

    // A Python other than the one Boost.Python was built for is the usual
    // cause of odd failures: name it in the log.
    cDebug() << "Started Python" << Py_GetVersion();

    // Py_InitializeFromConfig() leaves the GIL with this thread; every user,
    // this thread too, takes it through Lock from now on.
    PyEval_SaveThread();
    return true;
}
}  // namespace

bool
Interpreter::start()
{
    std::call_once( s_startOnce, [] { s_running = startInterpreter(); } );
    return s_running;
}

bool
Interpreter::isRunning()
{
    return s_running;
}

Interpreter::Lock::Lock()
    : m_state( 0 )
    , m_valid( Interpreter::start() )
{
    if ( m_valid )
    {
        m_state = static_cast< int >( PyGILState_Ensure() );
    }
}

Interpreter::Lock::~Lock()
{
    if ( m_valid )
    {
        PyGILState_Release( static_cast< PyGILState_STATE >( m_state ) );
    }
}

Interpreter::Unlock::Unlock()
    : m_threadState( Interpreter::isRunning() && PyGILState_Check() ? PyEval_SaveThread() : nullptr )
{
}

Interpreter::Unlock::~Unlock()
{
    if ( m_threadState )
    {
        PyEval_RestoreThread( static_cast< PyThreadState* >( m_threadState ) );
    }
}

}  // namespace SelvanePython
