/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PYTHON_UTILS_H
#define SELVANE_PYTHON_UTILS_H

// Python's headers must come before any Qt or standard header.
#include <boost/python/list.hpp>
#include <boost/python/object.hpp>

#include "selvaneexport.h"
#include "utils/processresult.h"

#include <QStringList>

#include <string>

/** @brief The functions that job scripts call as `libselvane.utils.<name>`.
 *
 * Each needs the GIL, which the script's call already holds; the process
 * calls release it while the command runs. Commands run through
 * SelvaneUtils::System::targetEnvCommand(): in the target in chroot mode,
 * on the host otherwise. A command is either one program name (a string,
 * neither split nor given to a shell) or a list of strings, program first.
 * @p input is standard input (empty for none), @p timeout a limit in
 * seconds (0 for none).
 *
 * A checked call that fails raises subprocess.CalledProcessError in the
 * script, with the exit code (negative for the SelvaneUtils::ProcessResult
 * codes), the command (a list joined by blanks) and, when there was any,
 * the merged output.
 */
namespace SelvanePython
{
SELVANE_EXPORT int target_env_call( const std::string& command, const std::string& input, int timeout );
SELVANE_EXPORT int target_env_call( const boost::python::list& args, const std::string& input, int timeout );

/// @brief 0 on success; raises otherwise.
SELVANE_EXPORT int check_target_env_call( const std::string& command, const std::string& input, int timeout );
SELVANE_EXPORT int check_target_env_call( const boost::python::list& args, const std::string& input, int timeout );

/// @brief The command's merged, trimmed output on success; raises otherwise.
SELVANE_EXPORT std::string check_target_env_output( const std::string& command, const std::string& input, int timeout );
SELVANE_EXPORT std::string check_target_env_output( const boost::python::list& args,
                                                    const std::string& input,
                                                    int timeout );

/// @brief SelvaneUtils::System::mount() on the host.
SELVANE_EXPORT int mount( const std::string& devicePath,
                          const std::string& mountPoint,
                          const std::string& filesystemName,
                          const std::string& options );

/// @brief A debug-level log line "[PYTHON JOB]: " and @p text.
SELVANE_EXPORT void debug( const std::string& text );
/// @brief A warning-level log line "[PYTHON JOB]: " and @p text.
SELVANE_EXPORT void warning( const std::string& text );

/// @brief SelvaneUtils::obscure() of @p text.
SELVANE_EXPORT std::string obscure( const std::string& text );

/** @brief Candidate gettext languages from "localeConf" → "LANG" of the global storage.
 *
 * "de_DE.UTF-8" gives de_DE.UTF-8, de_DE and de; no store or no "LANG"
 * gives an empty list.
 */
SELVANE_EXPORT QStringList gettextLanguages();
/// @brief gettextLanguages() as a Python list of str.
SELVANE_EXPORT boost::python::list gettext_languages();

/** @brief The first directory that holds a translation for one of gettextLanguages().
 *
 * Tries each language in turn against every candidate directory: the
 * "locale" directories of the generic data locations, the installation's
 * share/locale beside the program, the program's directory and the current
 * directory (each preceded by its "lang" subdirectory where there is one).
 * In debug mode the current directory comes first, so translations can be
 * tried out from a source tree; otherwise it comes last and installed
 * translations win. Empty when nothing fits.
 */
SELVANE_EXPORT QString gettextPath();
/// @brief gettextPath() as a Python str, or None.
SELVANE_EXPORT boost::python::object gettext_path();

/// @brief Runs @p args through the process runner without the GIL.
SELVANE_EXPORT SelvaneUtils::ProcessResult _target_env_command( const QStringList& args,
                                                                const std::string& input,
                                                                int timeout );

/// @brief The strings of @p args; raises TypeError for any element that is not a str.
SELVANE_EXPORT QStringList _bp_list_to_qstringlist( const boost::python::list& args );
}  // namespace SelvanePython

#endif
