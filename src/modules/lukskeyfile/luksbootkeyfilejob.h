/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LUKSKEYFILE_LUKSBOOTKEYFILEJOB_H
#define SELVANE_LUKSKEYFILE_LUKSBOOTKEYFILEJOB_H

#include "cppjob.h"
#include "modulesystem/pluginfactory.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>

/** @brief One encrypted partition of the installation, from a "partitions" entry.
 *
 * An entry counts when it has a "luksMapperName" and either a mount point
 * or the file system "linuxswap".
 */
struct LuksDevice
{
    LuksDevice() = default;
    explicit LuksDevice( const QVariantMap& map );

    bool isValid = false;
    bool isRoot = false;
    QString device;
    QString passphrase;
};

/// @brief The encrypted partitions of a "partitions" value; invalid when the value is no list.
struct LuksDeviceList
{
    explicit LuksDeviceList( const QVariant& partitions );

    QList< LuksDevice > devices;
    bool isValid = false;
};

/** @brief Adds a random key file to every encrypted partition of the target.
 *
 * The key file /crypto_keyfile.bin is made new in the target (mode 0600) and
 * added to the root partition first, then to every other encrypted one, so
 * that the passphrase asked for at boot unlocks them all. Each passphrase
 * reaches cryptsetup on its standard input only.
 */
class LuksBootKeyFileJob : public Selvane::CppJob
{
    Q_OBJECT
public:
    explicit LuksBootKeyFileJob( QObject* parent = nullptr );
    ~LuksBootKeyFileJob() override;

    QString prettyName() const override;
    Selvane::JobResult exec() override;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( LuksBootKeyFileJobFactory )

#endif
