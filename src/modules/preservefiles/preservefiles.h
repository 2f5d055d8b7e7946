/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PRESERVEFILES_PRESERVEFILES_H
#define SELVANE_PRESERVEFILES_PRESERVEFILES_H

#include "permissions.h"

#include "cppjob.h"
#include "modulesystem/pluginfactory.h"

#include <QList>
#include <QVariantMap>

/** @brief Keeps files of the live system in the installed one.
 *
 * Each configured item is a file of the running system, the installer's log
 * or a copy of the global storage (without its secrets), written below the
 * target root and then given its configured owner, group and mode:
 * @code
 * perm: root:root:0400
 * files:
 *     - /etc/example.conf                      # same path in the target
 *     - from: log
 *       dest: /var/log/installer/install.log
 *       perm: root:adm:0640
 * @endcode
 * Files are created private (0600) and only then opened up to their mode,
 * and nothing is written through a link that leads out of the target.
 */
class PreserveFiles : public Selvane::CppJob
{
    Q_OBJECT
public:
    enum class ItemType
    {
        None = 0,
        Plain = 1,
        Log = 2,
        Config = 3
    };

    struct Item
    {
        QString source;
        QString dest;
        Permissions perm;
        ItemType type = ItemType::None;
    };

    explicit PreserveFiles( QObject* parent = nullptr );
    ~PreserveFiles() override;

    QString prettyName() const override;
    Selvane::JobResult exec() override;
    void setConfigurationMap( const QVariantMap& configurationMap ) override;

    QList< Item > items() const { return m_items; }

private:
    bool preserve( const Item& item, const QString& prefix );

    QList< Item > m_items;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( PreserveFilesFactory )

#endif
