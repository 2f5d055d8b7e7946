/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_INITRAMFS_INITRAMFSJOB_H
#define SELVANE_INITRAMFS_INITRAMFSJOB_H

#include "cppjob.h"
#include "modulesystem/pluginfactory.h"

#include <QVariantMap>

/** @brief Rebuilds the target's initial RAM disk with update-initramfs.
 *
 * Unless "be_unsafe" is set, an initramfs-tools drop-in makes the tool
 * create its images with the mask 077, and the images in the target's
 * /boot are left readable by root only after the rebuild:
 * @code
 * kernel: "$uname"     # the running kernel; default "all"
 * be_unsafe: false
 * @endcode
 */
class InitramfsJob : public Selvane::CppJob
{
    Q_OBJECT
public:
    explicit InitramfsJob( QObject* parent = nullptr );
    ~InitramfsJob() override;

    QString prettyName() const override;
    Selvane::JobResult exec() override;
    void setConfigurationMap( const QVariantMap& configurationMap ) override;

    QString kernel() const { return m_kernel; }
    bool isUnsafe() const { return m_unsafe; }

    /// @brief The drop-in's path inside the target.
    static QString dropInPath();

private:
    QString m_kernel;
    bool m_unsafe = false;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( InitramfsJobFactory )

#endif
