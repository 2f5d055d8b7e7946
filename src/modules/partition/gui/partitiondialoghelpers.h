/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_PARTITIONDIALOGHELPERS_H
#define SELVANE_PARTITION_GUI_PARTITIONDIALOGHELPERS_H

#include <kpmcore/core/partitiontable.h>

#include <QStringList>

class QComboBox;
class QListWidget;
class QObject;
class QValidator;

/** @brief The mount-point combo box and flag list that both partition dialogs share.
 *
 * Row 0 of the mount-point combo box is always "(no mount point)"; it reads
 * back as the empty string. The flag list holds one checkable item per
 * flag, the flag's bit under Qt::UserRole:
 * @code
 * standardMountPoints( *ui->mountPointComboBox, PartitionInfo::mountPoint( partition ) );
 * setFlagList( *ui->m_listFlags, partition->availableFlags(), PartitionInfo::flags( partition ) );
 * ...
 * const QString mountPoint = selectedMountPoint( ui->mountPointComboBox );
 * const PartitionTable::Flags flags = flagsFromList( *ui->m_listFlags );
 * @endcode
 */

/// @brief "/", "/boot", "/home", "/opt", "/srv", "/usr", "/var", and the EFI mount point on EFI machines; sorted.
QStringList standardMountPoints();
/// @brief Refills @p combo with "(no mount point)" and the standard mount points.
void standardMountPoints( QComboBox& combo );
/// @brief As above, then selects @p selected.
void standardMountPoints( QComboBox& combo, const QString& selected );

/// @brief The chosen mount point: empty for "(no mount point)", else the combo box's text.
QString selectedMountPoint( QComboBox& combo );
inline QString
selectedMountPoint( QComboBox* combo )
{
    return selectedMountPoint( *combo );
}

/// @brief Selects @p mountPoint ("(no mount point)" when empty), appending it when the list lacks it.
void setSelectedMountPoint( QComboBox& combo, const QString& mountPoint );
inline void
setSelectedMountPoint( QComboBox* combo, const QString& mountPoint )
{
    setSelectedMountPoint( *combo, mountPoint );
}

/// @brief The flags of the checked items (partially checked ones do not count).
PartitionTable::Flags flagsFromList( const QListWidget& list );

/** @brief Appends one item per flag in @p available, checked when in @p checked.
 *
 * Every flag kpmcore names is a candidate, in ascending bit order; the list
 * is not cleared first.
 */
void setFlagList( QListWidget& list, PartitionTable::Flags available, PartitionTable::Flags checked );

/** @brief The flags that kpmcore's back-end can set on a partition in a table of @p type.
 *
 * A new partition carries no available flags of its own yet; this is what
 * the back-end will give it once it exists (msdos: boot; GPT: boot, which
 * the back-end writes as the EFI system type, and bios-grub). Other tables
 * take no flags.
 */
PartitionTable::Flags flagsForTableType( PartitionTable::TableType type );

/** @brief A validator for volume-group and logical-volume names, owned by @p parent.
 *
 * Word characters, hyphens, dots and plus signs; not starting with an
 * underscore, a dot or a hyphen (lvm takes a leading hyphen for an option
 * and refuses such names).
 */
QValidator* lvmNameValidator( QObject* parent );

#endif
