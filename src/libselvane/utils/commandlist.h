/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_COMMANDLIST_H
#define SELVANE_UTILS_COMMANDLIST_H

#include "jobresult.h"
#include "selvaneexport.h"
#include "utils/commandline.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>

namespace SelvaneUtils
{

/** @brief Shell commands from a module's configuration, run in order.
 *
 * The configuration value is a string, a map with "command" (and optionally
 * "timeout" in seconds), or a list of strings and such maps:
 * @code
 * script:
 *     - "-rm -f @@ROOT@@/etc/motd"         # leading '-': a failure is ignored
 *     - command: "chown @@USER@@ /home/@@USER@@"
 *       timeout: 5
 * @endcode
 * Each command runs as `/bin/sh -c <text>`, in the target (through chroot)
 * or on the host. "@@ROOT@@" stands for the target root as the command sees
 * it ("/" in the target, "rootMountPoint" on the host) and "@@USER@@" for the
 * global storage's "username"; both are only pasted when they are safe in a
 * shell text. The first failing command that is not marked with '-' ends the
 * run.
 */
class SELVANE_EXPORT CommandList : public QList< CommandLine >
{
public:
    /// @brief An empty list.
    explicit CommandList( bool doChroot = true, int timeout = 10 );
    /// @brief A list built from a configuration value; bad elements are logged and left out.
    CommandList( const QVariant& commands, bool doChroot = true, int timeout = 10 );

    bool doChroot() const { return m_doChroot; }
    /// @brief The limit in seconds of lines without one of their own.
    int timeout() const { return m_timeout; }

    using QList< CommandLine >::append;
    /// @brief Appends @p command with the list's default limit.
    void append( const QString& command );

    /// @brief Runs every line in order; stops at the first failure not marked with '-'.
    Selvane::JobResult run();

private:
    bool m_doChroot;
    int m_timeout;
};

/// @brief The line described by a map with "command" and "timeout"; invalid without a command.
SELVANE_EXPORT CommandLine get_variant_object( const QVariantMap& m );
/// @brief The lines of a configured list; elements that are no string or good map are left out.
SELVANE_EXPORT QList< CommandLine > get_variant_stringlist( const QVariantList& l );

/// @brief Whether the text of any line of @p list contains @p needle.
SELVANE_EXPORT bool findInCommands( const CommandList& list, const QString& needle );

}  // namespace SelvaneUtils

#endif
