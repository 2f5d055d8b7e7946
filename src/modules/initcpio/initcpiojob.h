/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_INITCPIO_INITCPIOJOB_H
#define SELVANE_INITCPIO_INITCPIOJOB_H

#include "cppjob.h"
#include "modulesystem/pluginfactory.h"

#include <QVariantMap>

/** @brief Rebuilds the target's initial RAM disk with mkinitcpio.
 *
 * The images in the target's /boot are made readable by root only, before
 * and after the rebuild, and mkinitcpio runs under a 077 file-creation mask,
 * unless "be_unsafe" is set:
 * @code
 * kernel: linux        # a preset; "$uname" for the running kernel; default "all"
 * be_unsafe: false
 * @endcode
 */
class InitcpioJob : public Selvane::CppJob
{
    Q_OBJECT
public:
    explicit InitcpioJob( QObject* parent = nullptr );
    ~InitcpioJob() override;

    QString prettyName() const override;
    Selvane::JobResult exec() override;
    void setConfigurationMap( const QVariantMap& configurationMap ) override;

    QString kernel() const { return m_kernel; }
    bool isUnsafe() const { return m_unsafe; }

private:
    QString m_kernel;
    bool m_unsafe = false;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( InitcpioJobFactory )

#endif
