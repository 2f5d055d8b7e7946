/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_DRACUTLUKSCFG_DRACUTLUKSCFGJOB_H
#define SELVANE_DRACUTLUKSCFG_DRACUTLUKSCFGJOB_H

#include "cppjob.h"
#include "modulesystem/pluginfactory.h"

#include <QString>
#include <QVariantList>

/** @brief Writes a dracut drop-in for a target with an encrypted root.
 *
 * The drop-in makes dracut put /etc/crypttab, and the LUKS key file unless
 * /boot is a separate unencrypted partition, into the initial RAM disk, and
 * names an encrypted swap partition as the resume device. Everything is
 * read afresh from the global storage's "partitions" each time.
 */
class DracutLuksCfgJob : public Selvane::CppJob
{
    Q_OBJECT
public:
    explicit DracutLuksCfgJob( QObject* parent = nullptr );
    ~DracutLuksCfgJob() override;

    QString prettyName() const override;
    Selvane::JobResult exec() override;

    static const QString CONFIG_FILE;
    static const char CONFIG_FILE_HEADER[];
    static const char CONFIG_FILE_CRYPTTAB_KEYFILE_LINE[];
    static const char CONFIG_FILE_CRYPTTAB_LINE[];
    static const char CONFIG_FILE_SWAPLINE[];

    static QString rootMountPoint();
    static QVariantList partitions();
    static bool isRootEncrypted();
    static bool hasUnencryptedSeparateBoot();
    static QString swapOuterUuid();
};

SELVANE_PLUGIN_FACTORY_DECLARATION( DracutLuksCfgJobFactory )

#endif
