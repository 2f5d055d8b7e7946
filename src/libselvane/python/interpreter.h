/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PYTHON_INTERPRETER_H
#define SELVANE_PYTHON_INTERPRETER_H

#include "selvaneexport.h"

namespace SelvanePython
{

/** @brief The process's one embedded Python interpreter.
 *
 * The interpreter starts on first use and stays until the process ends; it
 * is never finalised, because objects of job scripts (threads among them)
 * may outlive any one job. The module `libselvane` that job scripts import
 * is registered before it starts.
 *
 * Any thread may run Python code, but only while it holds the interpreter
 * lock (GIL):
 * @code
 * if ( !SelvanePython::Interpreter::start() ) { return error; }
 * SelvanePython::Interpreter::Lock lock;
 * boost::python::object o = SelvanePython::variantToPyObject( v );
 * @endcode
 * Python objects must be released before the lock is.
 */
class SELVANE_EXPORT Interpreter
{
public:
    /** @brief Starts the interpreter the first time it is called.
     *
     * Returns whether it runs; a failed start is logged once and is final.
     * The interpreter installs no signal handlers: the installer keeps its
     * own handling of SIGINT.
     */
    static bool start();

    /// @brief Whether start() has succeeded.
    static bool isRunning();

    /** @brief Holds the GIL for the calling thread during its lifetime.
     *
     * Starts the interpreter if needed; test isValid() when start() was
     * not called first. Nests: a thread that already holds the GIL may take
     * it again.
     */
    class SELVANE_EXPORT Lock
    {
    public:
        Lock();
        ~Lock();

        Lock( const Lock& ) = delete;
        Lock& operator=( const Lock& ) = delete;

        /// @brief Whether the GIL is held (false when the interpreter could not start).
        bool isValid() const { return m_valid; }

    private:
        int m_state;
        bool m_valid;
    };

    /** @brief Releases the GIL during its lifetime, when the calling thread holds it.
     *
     * Wrap blocking work (running a command) in it, so that threads of the
     * job script keep running meanwhile. No Python object may be touched
     * until it is destroyed.
     */
    class SELVANE_EXPORT Unlock
    {
    public:
        Unlock();
        ~Unlock();

        Unlock( const Unlock& ) = delete;
        Unlock& operator=( const Unlock& ) = delete;

    private:
        void* m_threadState;
    };
};

}  // namespace SelvanePython

#endif
