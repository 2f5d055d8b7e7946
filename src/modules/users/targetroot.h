/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_USERS_TARGETROOT_H
#define SELVANE_USERS_TARGETROOT_H

#include "jobresult.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <sys/types.h>

/** @brief The target root that the users module's jobs work on, and file access below it.
 *
 * Every job starts with TargetRoot::fromGlobalStorage(): the global storage's
 * "rootMountPoint", refused when it is missing, and refused when it names the
 * running system ("/") while the installer works in chroot mode, so that an
 * installation never changes the machine it runs on.
 *
 * Files below the root are opened as the target itself would see them:
 * a symbolic link is resolved against the target root, never against the
 * host's, so no link inside the target leads out of it.
 * @code
 * const TargetRoot root = TargetRoot::fromGlobalStorage();
 * if ( root.status() != TargetRoot::Status::Ok ) { ... }
 * root.writeFile( "etc/hostname", "mybox\n" );
 * @endcode
 */
class TargetRoot
{
    Q_DECLARE_TR_FUNCTIONS( TargetRoot )

public:
    enum class Status
    {
        Ok,
        NoRootMountPoint,  ///< no job queue, or no "rootMountPoint" in its storage
        NotADirectory,  ///< the root does not exist (or is no directory)
        RunningSystem  ///< "/" in chroot mode
    };

    static TargetRoot fromGlobalStorage();

    Status status() const { return m_status; }
    /// @brief The root as the global storage names it.
    QString path() const { return m_path; }
    /// @brief The absolute path of the root, for messages.
    QString absolutePath() const;

    /** @brief The failure for a status other than Ok, or ok().
     *
     * A missing root mount point is logged ("No rootMountPoint in global
     * storage") and gives "Internal Error"; the running system in chroot mode
     * gives a refusal. @p badPath is the job's own failure for a root that
     * does not exist.
     */
    Selvane::JobResult failure( const Selvane::JobResult& badPath ) const;

    /** @brief Writes @p contents to @p relativePath below the root, replacing what it held.
     *
     * Missing directories are not created. Returns false, with @p error set,
     * when the file cannot be opened or written.
     */
    bool writeFile( const QString& relativePath, const QByteArray& contents, QString* error = nullptr ) const;

    /** @brief Writes a new file with mode @p mode that no one else can have opened.
     *
     * An existing file (or link) of that name is removed first and the file
     * is created with @p mode from the start; no symbolic link is followed on
     * the way, not even one that stays inside the target.
     */
    bool replaceFile( const QString& relativePath,
                      const QByteArray& contents,
                      mode_t mode,
                      QString* error = nullptr ) const;

    /// @brief Reads @p relativePath below the root; false (with @p error set) when it cannot be read.
    bool readFile( const QString& relativePath, QByteArray& contents, QString* error = nullptr ) const;

    /// @brief Whether @p relativePath below the root is a directory, as the target sees it.
    bool isDirectory( const QString& relativePath ) const;

private:
    TargetRoot( Status status, const QString& path );

    Status m_status;
    QString m_path;
};

#endif
