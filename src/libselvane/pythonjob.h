/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PYTHONJOB_H
#define SELVANE_PYTHONJOB_H

#include "job.h"
#include "selvaneexport.h"

#include <QString>
#include <QVariantMap>

namespace Selvane
{

/** @brief A job that runs a Python script in the embedded interpreter.
 *
 * The script is executed as a fresh module (its directory first on
 * sys.path), then its function run() is called without arguments. Through
 * `import libselvane` it reaches the job (`libselvane.job`), the global
 * storage (`libselvane.globalstorage`) and the installer's helpers
 * (`libselvane.utils`).
 *
 * run() returning None is a success; returning a tuple (message, details)
 * or a message alone is a failure with those texts. An exception, a syntax
 * error, a missing script or a missing run() is a failure whose details
 * hold the traceback. Nothing of Python's escapes exec().
 *
 * @code
 * # main.py
 * import libselvane
 *
 * def run():
 *     root = libselvane.globalstorage.value("rootMountPoint")
 *     libselvane.utils.check_target_env_call(["update-grub"])
 *     libselvane.job.setprogress(1.0)
 *     return None
 * @endcode
 * @code
 * auto job = Selvane::job_ptr( new Selvane::PythonJob( "main.py", "/usr/lib/selvane/modules/grub", config ) );
 * @endcode
 *
 * exec() may run on any thread; it holds the interpreter lock while the
 * script runs, except while the script's commands run.
 */
class SELVANE_EXPORT PythonJob : public Job
{
    Q_OBJECT
public:
    /** @brief A job for @p scriptFile in the module directory @p workingPath.
     *
     * A relative @p scriptFile is taken relative to @p workingPath.
     */
    explicit PythonJob( const QString& scriptFile,
                        const QString& workingPath,
                        const QVariantMap& moduleConfiguration,
                        QObject* parent = nullptr );
    ~PythonJob() override;

    QString prettyName() const override;
    JobResult exec() override;

    QString scriptFile() const { return m_scriptFile; }
    QString workingPath() const { return m_workingPath; }
    QVariantMap configuration() const { return m_configuration; }

    /// @brief Emits progress() with @p progress, the fraction done (0 to 1).
    void emitProgress( qreal progress );

private:
    QString m_scriptFile;
    QString m_workingPath;
    QVariantMap m_configuration;
};

}  // namespace Selvane

#endif
