/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_SHELLPROCESS_SHELLPROCESSJOB_H
#define SELVANE_SHELLPROCESS_SHELLPROCESSJOB_H

#include "cppjob.h"
#include "modulesystem/pluginfactory.h"
#include "utils/commandlist.h"

#include <QVariantMap>

#include <memory>

/** @brief Runs the configured list of shell commands, in the target or on the host.
 *
 * A distribution adds steps to an installation with a module instance
 * configured like this:
 * @code
 * dontChroot: false      # true: run on the host
 * timeout: 10            # seconds, for commands without their own
 * script:
 *     - "-rm -f /etc/motd"                 # leading '-': a failure is ignored
 *     - command: "update-ca-certificates"
 *       timeout: 120
 * @endcode
 * Everything about running the commands is SelvaneUtils::CommandList's;
 * the first failing command that is not marked with '-' fails the job and
 * ends the list.
 */
class ShellProcessJob : public Selvane::CppJob
{
    Q_OBJECT
public:
    explicit ShellProcessJob( QObject* parent = nullptr );
    ~ShellProcessJob() override;

    QString prettyName() const override;
    Selvane::JobResult exec() override;

    void setConfigurationMap( const QVariantMap& configurationMap ) override;

    /// @brief The configured commands; null when the configuration had no "script".
    const SelvaneUtils::CommandList* commands() const { return m_commands.get(); }

private:
    std::unique_ptr< SelvaneUtils::CommandList > m_commands;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( ShellProcessJobFactory )

#endif
