/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LICENSE_LICENSEENTRY_H
#define SELVANE_LICENSE_LICENSEENTRY_H

#include "utils/namedenum.h"

#include <QString>
#include <QUrl>
#include <QVariantMap>

/** @brief One licence agreement of the licence module's configuration.
 *
 * Read from one map of the "entries" list:
 * @code
 * id:       nvidia
 * name:     "NVIDIA"
 * vendor:   "Nvidia Corporation"
 * type:     gpudriver          # software, driver, gpudriver, browserplugin, codec or package
 * url:      "https://www.nvidia.com/en-us/drivers/license/"
 * required: false
 * @endcode
 * An entry without "id", "name" or "url", or with an empty "id", is invalid.
 */
class LicenseEntry
{
public:
    /// @brief The kind of software the agreement belongs to.
    enum Type
    {
        Software = 0,
        Driver = 1,
        GpuDriver = 2,
        BrowserPlugin = 3,
        Codec = 4,
        Package = 5
    };

    LicenseEntry() = default;
    /// @brief Reads one entry; a type name outside typeNames() gives Software and a warning.
    explicit LicenseEntry( const QVariantMap& conf );

    /// @brief Whether the entry has an identifier.
    bool isValid() const { return !id.isEmpty(); }
    /// @brief Whether the agreement is a local file, shown inside the page.
    bool isLocal() const;

    /// @brief The configuration names of the types, "software" first (what an unknown name gives).
    static const SelvaneUtils::NamedEnumTable< Type >& typeNames();

    QString id;
    QString prettyName;
    QString prettyVendor;
    Type type = Software;
    QUrl url;
    bool required = false;
};

#endif
