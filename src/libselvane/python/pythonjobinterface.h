/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PYTHON_PYTHONJOBINTERFACE_H
#define SELVANE_PYTHON_PYTHONJOBINTERFACE_H

// Python's headers must come before any Qt or standard header.
#include <boost/python/dict.hpp>

#include "selvaneexport.h"

#include <QPointer>

#include <string>

namespace Selvane
{
class PythonJob;
}

namespace SelvanePython
{

/** @brief The running job as its script sees it (`libselvane.job`).
 *
 * Filled once from the job; the script reads `module_name` (the module
 * directory's name), `pretty_name`, `working_path` (the module directory)
 * and `configuration` (the instance's configuration as a dict), and reports
 * progress with `setprogress(fraction)`.
 *
 * Needs the GIL to be constructed, copied and destroyed (it holds a dict).
 */
class SELVANE_EXPORT PythonJobInterface
{
public:
    explicit PythonJobInterface( Selvane::PythonJob* job );

    std::string moduleName;
    std::string prettyName;
    std::string workingPath;
    boost::python::dict configuration;

    /** @brief Reports the job's fraction done, 0 to 1.
     *
     * Other values (NaN too) are ignored without a message. A script that
     * keeps the object beyond its job reports to nobody.
     */
    void setprogress( double progress );

private:
    QPointer< Selvane::PythonJob > m_job;
};

}  // namespace SelvanePython

#endif
