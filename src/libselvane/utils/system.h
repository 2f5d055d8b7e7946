/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_SYSTEM_H
#define SELVANE_UTILS_SYSTEM_H

#include "selvaneexport.h"
#include "utils/processresult.h"

#include <QByteArray>
#include <QObject>
#include <QPair>
#include <QString>
#include <QStringList>

#include <type_traits>

namespace SelvaneUtils
{

/** @brief The process runner: runs commands on the host or in the target.
 *
 * The application creates one runner at start-up, with the settings' chroot
 * switch. In chroot mode the target is the directory named by the global
 * storage's "rootMountPoint" and commands for the target run through
 * `chroot`; otherwise the target is the running system itself.
 *
 * Every run blocks its caller and comes back as a ProcessResult; nothing
 * throws.
 * @code
 * auto* system = SelvaneUtils::System::instance();
 * // In the target, with a password on standard input and no time limit:
 * int r = system->targetEnvCall( { "chpasswd" }, QString(), name + ':' + password );
 * // On the host, for at most 3 seconds:
 * auto uname = System::runCommand( System::RunLocation::Host, { "/bin/uname", "-r" }, QString(), QString(), 3 );
 * @endcode
 *
 * Argument lists are never given to a shell; run `{ "/bin/sh", "-c", text }`
 * where a shell is really wanted. Password hashes and the values of
 * password options never reach the log.
 */
class SELVANE_EXPORT System : public QObject
{
    Q_OBJECT
public:
    enum class RunLocation
    {
        Host = 0,  ///< on the running system, through `env`
        Target = 1  ///< inside the target root, through `chroot`
    };

    /** @brief Creates the runner and registers it as the one instance.
     *
     * Without chroot the target is "/", and the global storage (when a job
     * queue exists) gets "rootMountPoint" = "/".
     */
    explicit System( bool doChroot, QObject* parent = nullptr );
    ~System() override;

    /** @brief The registered runner.
     *
     * Before the application has created one, this logs an error and creates
     * a runner in chroot mode, which stays the registered one.
     */
    static System* instance();

    bool doChroot() const { return m_doChroot; }

    /** @brief Runs @p args (program first) at @p location and waits for it.
     *
     * @param workingPath directory to run in; empty for the runner's own.
     * @param stdInput text for standard input (sent as UTF-8); empty for none.
     *        Standard input is closed in every case.
     * @param timeoutSec time limit in seconds; 0 for none. When it passes, the
     *        command and everything it started in its process group end.
     *
     * A target run needs "rootMountPoint" in the global storage naming an
     * existing absolute directory; a program name that `env` or `chroot`
     * would take as an option or a variable assignment is refused. Those,
     * and a working directory that does not exist, give BadParameters
     * without starting anything.
     */
    static ProcessResult runCommand( RunLocation location,
                                     const QStringList& args,
                                     const QString& workingPath = QString(),
                                     const QString& stdInput = QString(),
                                     int timeoutSec = 0 );

    /// @brief runCommand() in the target in chroot mode, else on the host.
    ProcessResult targetEnvCommand( const QStringList& args,
                                    const QString& workingPath = QString(),
                                    const QString& stdInput = QString(),
                                    int timeoutSec = 0 ) const;

    /// @brief The exit code (or negative ProcessResult::Code) of targetEnvCommand().
    int targetEnvCall( const QStringList& args,
                       const QString& workingPath = QString(),
                       const QString& stdInput = QString(),
                       int timeoutSec = 0 ) const;

    /** @brief targetEnvCall() of one program name.
     *
     * @p command names the program: it is not split into words and no shell
     * reads it.
     */
    template < typename String, typename = std::enable_if_t< std::is_convertible< const String&, QString >::value > >
    int targetEnvCall( const String& command,
                       const QString& workingPath = QString(),
                       const QString& stdInput = QString(),
                       int timeoutSec = 0 ) const
    {
        // A template, so that a braced list such as { "chpasswd" } means the argument-list form.
        return targetEnvCall( QStringList { QString( command ) }, workingPath, stdInput, timeoutSec );
    }

    /** @brief Mounts @p devicePath on @p mountPoint on the host.
     *
     * Creates a missing mount point. @p filesystemName and @p options may be
     * empty. Returns mount's exit status, -1 when it crashed, -2 when it
     * could not start, -3 for an empty device or mount point or a mount point
     * that cannot be created.
     */
    int mount( const QString& devicePath,
               const QString& mountPoint,
               const QString& filesystemName = QString(),
               const QString& options = QString() ) const;

    /** @brief The host path of @p path inside the target; empty when there is none.
     *
     * In chroot mode that is "rootMountPoint", "/" and @p path; otherwise
     * "/" and @p path. A path with a ".." component, a relative root, and a
     * path whose parent directory resolves (through symbolic links) outside
     * the target root give an empty result.
     */
    QString targetPath( const QString& path ) const;

    /** @brief Writes a new file at targetPath(@p path) holding @p contents.
     *
     * Never replaces an existing file and never creates directories; links on
     * the way are resolved as inside the target, so none leads out of it.
     * Returns the file's host path, or empty (writing nothing, or removing a
     * partly written file) on failure.
     */
    QString createTargetFile( const QString& path, const QByteArray& contents ) const;

    /// @brief Total RAM in bytes and the factor 1.1; (0, 0) when the kernel does not tell.
    QPair< quint64, float > getTotalMemoryB() const;

    /// @brief The processor's model name from /proc/cpuinfo; empty when unknown.
    QString getCpuDescription() const;

    /// @brief Always 0: the disk size is not measured.
    quint64 getTotalDiskB() const;

private:
    /// @brief The target's root ("/" without chroot); empty, with a warning, when there is none.
    QString targetRoot( const QString& path ) const;

    static System* s_instance;
    bool m_doChroot;
};

using RunLocation = System::RunLocation;

}  // namespace SelvaneUtils

#endif
