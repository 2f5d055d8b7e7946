/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_PARTITIONLAYOUT_H
#define SELVANE_PARTITION_CORE_PARTITIONLAYOUT_H

#include "core/plannotice.h"
#include "selvanepartitionexport.h"

#include "partition/partitionsize.h"

#include <kpmcore/fs/filesystem.h>

#include <QList>
#include <QString>

class Device;
class Partition;
class PartitionNode;
class PartitionRole;

/** @brief The partitions that the automatic actions lay out over a stretch of free sectors.
 *
 * Entries are laid out in the order added, each right after the one before:
 * @code
 * PartitionLayout layout;
 * layout.addEntry( QStringLiteral( "/" ), QStringLiteral( "20%" ) );
 * layout.addEntry( QStringLiteral( "/home" ), QStringLiteral( "100%" ) );
 * const auto partitions = layout.execute( device, first, last, QString(), device->partitionTable(), role );
 * @endcode
 * Percentages are taken of the whole range, absolute sizes are rounded up
 * to whole MiB; an entry with no maximum takes at most what is left. Each
 * partition starts on a MiB boundary, its size within a MiB of that.
 */
class SELVANEPARTITION_EXPORT PartitionLayout
{
public:
    struct SELVANEPARTITION_EXPORT PartitionEntry
    {
        QString entryLabel;  ///< file-system label for the new partition; empty for none
        QString entryMountPoint;
        FileSystem::Type entryFsType = FileSystem::Type::Unknown;
        SelvaneUtils::Partition::PartitionSize entrySize;
        SelvaneUtils::Partition::PartitionSize entryMinSize;
        SelvaneUtils::Partition::PartitionSize entryMaxSize;

        PartitionEntry() = default;
        PartitionEntry( const QString& size, const QString& minSize, const QString& maxSize );

        /// @brief The size is valid and no minimum exceeds the maximum.
        bool isValid() const;
    };

    PartitionLayout();
    /// @brief A layout holding @p entry unchecked.
    explicit PartitionLayout( const PartitionEntry& entry );

    bool addEntry( const PartitionEntry& entry );
    bool addEntry( const QString& mountPoint,
                   const QString& size,
                   const QString& minSize = QString(),
                   const QString& maxSize = QString() );
    /// @brief An entry with a label and a file system (@p fs names it; unknown names mean the default type).
    bool addEntry( const QString& label,
                   const QString& mountPoint,
                   const QString& fs,
                   const QString& size,
                   const QString& minSize,
                   const QString& maxSize );

    /** @brief Creates the layout's partitions over @p firstSector ... @p lastSector.
     *
     * Each partition is marked for formatting, carries its mount point and
     * starts on a MiB boundary; with a passphrase each is a LUKS container.
     * Entries that get no sectors, or whose partition cannot be made, are
     * skipped; those and the ones cut short are added to @p notices. The
     * caller owns the partitions, in layout order.
     */
    QList< Partition* > execute( Device* dev,
                                 qint64 firstSector,
                                 qint64 lastSector,
                                 QString luksPassphrase,
                                 PartitionNode* parent,
                                 const PartitionRole& role,
                                 PlanNotices* notices = nullptr );

    const QList< PartitionEntry >& entries() const { return m_layoutEntries; }
    FileSystem::Type defaultFsType() const { return m_defaultFsType; }

private:
    FileSystem::Type m_defaultFsType;
    QList< PartitionEntry > m_layoutEntries;
};

#endif
