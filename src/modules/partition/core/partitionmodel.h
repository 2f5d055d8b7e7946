/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_PARTITIONMODEL_H
#define SELVANE_PARTITION_CORE_PARTITIONMODEL_H

#include "osproberentry.h"
#include "selvanepartitionexport.h"

#include <QAbstractItemModel>
#include <QList>
#include <QMutex>

class Device;
class Partition;

/** @brief The partitions of one disk, as a two-level tree.
 *
 * The top level holds the children of the device's partition table in the
 * table's own order; the logical partitions of an extended partition are its
 * children. Every index carries the Partition it stands for as its internal
 * pointer. The model owns nothing: the device and its partitions belong to
 * the partition core and to kpmcore.
 *
 * The partition core changes a device's partitions under a live model only
 * inside a ResetHelper:
 * @code
 * {
 *     PartitionModel::ResetHelper guard( model );
 *     device->partitionTable()->removeUnallocated();
 *     // ... change the table ...
 * }
 * @endcode
 */
class SELVANEPARTITION_EXPORT PartitionModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    /** @brief Brackets a change of the device's partitions.
     *
     * Views are told before the lock is taken and again after it is released,
     * so a view that reads the model from its reset slots never waits on the
     * lock that its own reset is holding.
     */
    class SELVANEPARTITION_EXPORT ResetHelper
    {
    public:
        explicit ResetHelper( PartitionModel* model );
        ~ResetHelper();

        ResetHelper( const ResetHelper& ) = delete;
        ResetHelper& operator=( const ResetHelper& ) = delete;

    private:
        PartitionModel* m_model;
    };

    enum Column
    {
        NameColumn = 0,
        FileSystemColumn,
        MountPointColumn,
        SizeColumn,
        ColumnCount  // Not a column: the number of columns
    };

    enum Role
    {
        // The size in bytes, as qint64.
        SizeRole = Qt::UserRole + 1,
        IsFreeSpaceRole,
        IsPartitionNewRole,
        FileSystemLabelRole,
        FileSystemTypeRole,
        PartitionPathRole,
        PartitionPtrRole,  // the Partition*, as a void* variant
        OsproberNameRole,
        OsproberPathRole,
        OsproberCanBeResizedRole,
        OsproberRawLineRole,
        OsproberHomePartitionPathRole
    };

    explicit PartitionModel( QObject* parent = nullptr );

    /// @brief Shows @p device; @p osproberEntries name the systems found on its partitions.
    void init( Device* device, const OsproberEntryList& osproberEntries );

    QModelIndex index( int row, int column, const QModelIndex& parent = QModelIndex() ) const override;
    QModelIndex parent( const QModelIndex& child ) const override;
    int rowCount( const QModelIndex& parent = QModelIndex() ) const override;
    int columnCount( const QModelIndex& parent = QModelIndex() ) const override;
    QVariant data( const QModelIndex& index, int role = Qt::DisplayRole ) const override;
    QVariant headerData( int section, Qt::Orientation orientation, int role = Qt::DisplayRole ) const override;

    /// @brief The partition behind @p index; null for an invalid index.
    Partition* partitionForIndex( const QModelIndex& index ) const;

    Device* device() const { return m_device; }

    /// @brief Announces changed texts of the existing rows, without a reset.
    void update();

private:
    Device* m_device = nullptr;
    OsproberEntryList m_osproberEntries;
    mutable QMutex m_lock;
};

#endif
