/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
/* The Python module `libselvane` that job scripts import:
 *
 *   libselvane.job            the running job (module_name, pretty_name,
 *                             working_path, configuration, setprogress())
 *   libselvane.globalstorage  the run's global storage
 *   libselvane.utils          commands in the target, mount, logging,
 *                             obscure, gettext helpers
 *
 * `job` and `globalstorage` are set afresh for each job run.
 */
#include <boost/python.hpp>

#include "jobqueue.h"
#include "python/globalstoragepythonwrapper.h"
#include "python/pythonjobinterface.h"
#include "python/utils.h"

namespace bp = boost::python;
using namespace SelvanePython;

namespace
{
// Builds the Python module: classes for the job and the global storage, their two module
// attributes, and the utils submodule. The module body runs on import, registers both classes
// first, then sets the attributes and calls defineUtils(). There, defineCommand() publishes the
// command functions in pairs, one overload for a program name and one for a list, under one Python
// name.
template < typename Command, typename Result >
using CommandFunction = Result ( * )( const Command&, const std::string&, int );

// Both parameters have exact function types, so the same overloaded C++ name can be passed twice:
// it resolves to the string version for byName and to the list version for byList.
template < typename Result >
void
defineCommand( const char* name,
               CommandFunction< std::string, Result > byName,
               CommandFunction< bp::list, Result > byList,
               const char* doc )
{
    // One keyword set serves both overloads, so target_env_call( ["ls"], timeout=5 ) leaves stdin
    // empty. It names three arguments, matching the three parameters of CommandFunction.
    const auto keywords = ( bp::arg( "command" ), bp::arg( "stdin" ) = std::string(), bp::arg( "timeout" ) = 0 );
    // Boost.Python tries the overload registered last first: a str matches byName at once, while a
    // list fails that conversion and falls through to byList.
    bp::def( name, byList, keywords, doc );
    bp::def( name, byName, keywords, doc );
}

// PyImport_AddModule() returns a borrowed reference, so it is wrapped in bp::borrowed() to make
// the object take a reference of its own; without that, its destruction would release one it never
// owned.
void
defineUtils( bp::object& package )
{
    // A submodule that is also in sys.modules, so that both
    // "import libselvane.utils" and "from libselvane import utils" work.
    bp::object utils( bp::handle<>( bp::borrowed( PyImport_AddModule( "libselvane.utils" ) ) ) );
    package.attr( "utils" ) = utils;
    // While this object lives, bp::def() puts functions into utils instead of libselvane. The
    // previous scope returns when it is destroyed at the end of the function.
    bp::scope utilsScope( utils );

    defineCommand< int >( "target_env_call",
                          &target_env_call,
                          &target_env_call,
                          "Runs a command (a program name or a list of str) in the target; returns its exit code." );
    defineCommand< int >(
        "check_target_env_call",
        &check_target_env_call,
        &check_target_env_call,
        "Like target_env_call(), but raises subprocess.CalledProcessError unless the exit code is 0." );
    defineCommand< std::string >( "check_target_env_output",
                                  &check_target_env_output,
                                  &check_target_env_output,
                                  "Like check_target_env_call(), but returns the command's trimmed output." );

    // Only the first two arguments are required; a call with just a device and a mount point
    // passes an empty filesystem name and empty options.
    bp::def( "mount",
             &mount,
             ( bp::arg( "device_path" ),
               bp::arg( "mount_point" ),
               bp::arg( "filesystem_name" ) = std::string(),
               bp::arg( "options" ) = std::string() ),
             "Mounts a device on the host; returns mount's exit code." );
    bp::def( "debug", &debug, bp::arg( "text" ), "Writes a debug line to the installer's log." );
    bp::def( "warning", &warning, bp::arg( "text" ), "Writes a warning to the installer's log." );
    bp::def( "obscure", &obscure, bp::arg( "text" ), "Scrambles (and unscrambles) a password." );
    bp::def( "gettext_languages", &gettext_languages, "Candidate gettext languages of the chosen locale." );
    bp::def( "gettext_path", &gettext_path, "Directory holding translations for gettext_languages(), or None." );
}
}  // namespace

// The macro defines PyInit_libselvane(), which the interpreter start-up registers as a built-in
// module.
BOOST_PYTHON_MODULE( libselvane )
{
    // A default-constructed scope refers to the module being initialised.
    bp::object package = bp::scope();

    // With no_init a script cannot create a Job itself, and properties without a setter cannot be
    // assigned. The configuration getter hands out the held dict itself, not a copy of its
    // contents, so an entry changed by the script stays changed in job.configuration.
    bp::class_< PythonJobInterface >( "Job", "The running job.", bp::no_init )
        .add_property(
            "module_name",
            bp::make_getter( &PythonJobInterface::moduleName, bp::return_value_policy< bp::return_by_value >() ) )
        .add_property(
            "pretty_name",
            bp::make_getter( &PythonJobInterface::prettyName, bp::return_value_policy< bp::return_by_value >() ) )
        .add_property(
            "working_path",
            bp::make_getter( &PythonJobInterface::workingPath, bp::return_value_policy< bp::return_by_value >() ) )
        .add_property(
            "configuration",
            bp::make_getter( &PythonJobInterface::configuration, bp::return_value_policy< bp::return_by_value >() ) )
        .def( "setprogress",
              &PythonJobInterface::setprogress,
              bp::arg( "progress" ),
              "Reports the fraction of the job done, 0 to 1; other values are ignored." );

    bp::class_< GlobalStoragePythonWrapper >( "GlobalStorage", "The installation's global storage.", bp::no_init )
        .def( "contains", &GlobalStoragePythonWrapper::contains, bp::arg( "key" ) )
        .def( "count", &GlobalStoragePythonWrapper::count )
        .def( "insert", &GlobalStoragePythonWrapper::insert, ( bp::arg( "key" ), bp::arg( "value" ) ) )
        .def( "keys", &GlobalStoragePythonWrapper::keys )
        .def( "remove", &GlobalStoragePythonWrapper::remove, bp::arg( "key" ) )
        .def( "value", &GlobalStoragePythonWrapper::value, bp::arg( "key" ) );

    // A null store makes the wrapper use the fallback. The assignment copies the wrapper into a
    // Python object, which needs the GlobalStorage class registered above. The job attribute
    // starts as None.
    auto* queue = Selvane::JobQueue::instance();
    package.attr( "globalstorage" ) = GlobalStoragePythonWrapper( queue ? queue->globalStorage() : nullptr );
    package.attr( "job" ) = bp::object();

    defineUtils( package );
}
