/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_COMMANDLINE_H
#define SELVANE_UTILS_COMMANDLINE_H

#include "selvaneexport.h"

#include <QPair>
#include <QString>

namespace SelvaneUtils
{

/** @brief One configured shell command and its time limit in seconds.
 *
 * A negative limit means "the list's default"; 0 means no limit.
 */
class SELVANE_EXPORT CommandLine : public QPair< QString, int >
{
public:
    /// @brief The invalid line: no text, default limit.
    CommandLine()
        : QPair< QString, int >( QString(), -1 )
    {
    }
    CommandLine( const QString& command, int timeout )
        : QPair< QString, int >( command, timeout )
    {
    }

    QString command() const { return first; }
    int timeout() const { return second; }
    bool isValid() const { return !first.isEmpty(); }
};

}  // namespace SelvaneUtils

#endif
