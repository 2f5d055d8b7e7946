/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_CONTEXTUALPROCESS_CONTEXTUALPROCESSJOB_H
#define SELVANE_CONTEXTUALPROCESS_CONTEXTUALPROCESSJOB_H

#include "cppjob.h"
#include "modulesystem/pluginfactory.h"

#include <QList>
#include <QVariantMap>

class ContextualProcessBinding;

/** @brief Runs shell commands chosen by values that earlier modules left in the global storage.
 *
 * Every top-level key of the configuration other than "dontChroot" and
 * "timeout" names a global-storage variable; its map gives one command list
 * per expected value, and "*" the list for any other value:
 * @code
 * firmwareType:
 *     efi: "-mkdir -p @@ROOT@@/boot/efi"
 *     "*": [ "echo no EFI" ]
 * @endcode
 * The variables are handled in the order of their names; a variable that
 * the global storage lacks is skipped, and the first failing command list
 * ends the job.
 */
class ContextualProcessJob : public Selvane::CppJob
{
    Q_OBJECT
public:
    explicit ContextualProcessJob( QObject* parent = nullptr );
    ~ContextualProcessJob() override;

    QString prettyName() const override;
    Selvane::JobResult exec() override;

    void setConfigurationMap( const QVariantMap& configurationMap ) override;

    /// @brief The number of configured variables.
    int count() const;
    /// @brief The number of value entries ("*" included) of @p variable; -1 when it is not configured.
    int count( const QString& variable ) const;

    /// @brief The configured variables, in the order in which they run.
    const QList< ContextualProcessBinding* >& bindings() const { return m_bindings; }

private:
    QList< ContextualProcessBinding* > m_bindings;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( ContextualProcessJobFactory )

#endif
