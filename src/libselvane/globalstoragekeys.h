/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_GLOBALSTORAGEKEYS_H
#define SELVANE_GLOBALSTORAGEKEYS_H

#include <QString>

/** @brief The global-storage keys that more than one module reads or writes.
 *
 * A key that only one module uses stays a literal in that module. A key that
 * crosses modules is named here once, so that a writer and its readers
 * cannot drift apart by a typing error:
 * @code
 * const QString root = gs->value( Selvane::GSKeys::rootMountPoint() ).toString();
 * @endcode
 */
namespace Selvane
{
namespace GSKeys
{
// One line a key, so that the list reads as a table.
// clang-format off
// Target and disks
inline QString rootMountPoint() { return QStringLiteral( "rootMountPoint" ); }
inline QString partitions() { return QStringLiteral( "partitions" ); }
inline QString bootLoader() { return QStringLiteral( "bootLoader" ); }
inline QString firmwareType() { return QStringLiteral( "firmwareType" ); }
inline QString efiSystemPartition() { return QStringLiteral( "efiSystemPartition" ); }
inline QString efiSystemPartitionSize() { return QStringLiteral( "efiSystemPartitionSize" ); }
inline QString requiredStorageGiB() { return QStringLiteral( "requiredStorageGiB" ); }

// Requirements
inline QString hasInternet() { return QStringLiteral( "hasInternet" ); }

// Users
inline QString username() { return QStringLiteral( "username" ); }
inline QString password() { return QStringLiteral( "password" ); }
inline QString hostname() { return QStringLiteral( "hostname" ); }
inline QString reuseHome() { return QStringLiteral( "reuseHome" ); }

// Locale
inline QString locationRegion() { return QStringLiteral( "locationRegion" ); }
inline QString locationZone() { return QStringLiteral( "locationZone" ); }
inline QString locale() { return QStringLiteral( "locale" ); }
inline QString localeConf() { return QStringLiteral( "localeConf" ); }

// Information modules
inline QString licenseAgree() { return QStringLiteral( "licenseAgree" ); }
inline QString packageOperations() { return QStringLiteral( "packageOperations" ); }
inline QString groupsUrl() { return QStringLiteral( "groupsUrl" ); }

// Keys inside each "partitions" entry
inline QString luksPassphrase() { return QStringLiteral( "luksPassphrase" ); }
// clang-format on
}  // namespace GSKeys
}  // namespace Selvane

#endif
