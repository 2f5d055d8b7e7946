/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_DUMMYCPP_DUMMYCPPJOB_H
#define SELVANE_DUMMYCPP_DUMMYCPPJOB_H

#include "cppjob.h"
#include "modulesystem/pluginfactory.h"

#include <QVariantMap>

/** @brief The example of a plug-in job module.
 *
 * Shows a module author what a job can do: it runs a harmless command on
 * the host (touching ~/selvane-dummycpp), prints its configuration and a
 * few global-storage operations to the log, leaves "item3" = 3 in the
 * global storage, reports progress twice and waits three seconds. It does
 * nothing for the installation and never fails.
 */
class DummyCppJob : public Selvane::CppJob
{
    Q_OBJECT
public:
    explicit DummyCppJob( QObject* parent = nullptr );
    ~DummyCppJob() override;

    QString prettyName() const override;
    Selvane::JobResult exec() override;

    void setConfigurationMap( const QVariantMap& configurationMap ) override;

    /** @brief The compact text form of a configuration value, as the report prints it.
     *
     * Maps print as [k=v,...], lists as {a,b,...}, hashes as <k=v,...>,
     * recursively and without blanks; anything else as its string form.
     */
    static QString variantToText( const QVariant& value );

private:
    QVariantMap m_configurationMap;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( DummyCppJobFactory )

#endif
