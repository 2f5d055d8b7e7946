/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "partitionmodel.h"

#include "colorutils.h"
#include "kpmhelpers.h"
#include "partitioninfo.h"

#include "utils/logger.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/partition.h>
#include <kpmcore/core/partitiontable.h>
#include <kpmcore/fs/filesystem.h>

#include <KFormat>

#include <QLocale>
#include <QMutexLocker>

namespace
{
// The entry that os-prober reported for the file system of @p partition.
// Only the UUID identifies it: paths change between the probe and the
// installation, names are not unique.
const OsproberEntry*
osproberEntryFor( const OsproberEntryList& entries, const Partition* partition )
{
    const FileSystem& fs = partition->fileSystem();
    // Without the empty check, a file system that has no UUID would match the first entry whose
    // own UUID is empty too.
    if ( fs.supportGetUUID() == FileSystem::cmdSupportNone || fs.uuid().isEmpty() )
    {
        return nullptr;
    }
    for ( const OsproberEntry& entry : entries )
    {
        if ( entry.probedUuid == fs.uuid() )
        {
            // This points into the caller's list, so it is good only while that list stays
            // unchanged; data() holds m_lock for as long as it uses the result.
            return &entry;
        }
    }
    return nullptr;
}

// Gives one decimal in the user's locale: 1048576 bytes come out as "1.0 MiB" with binary units
// and an English locale.
QString
formatSize( qint64 bytes )
{
    return KFormat( QLocale() ).formatByteSize( double( bytes ), 1 );
}
}  // namespace

PartitionModel::ResetHelper::ResetHelper( PartitionModel* model )
    : m_model( model )
{
    // Reset signals go out without the lock held: a view that reads the
    // model from its reset slots would otherwise wait on it for ever.
    m_model->beginResetModel();
    // The mutex is not recursive. While the helper lives, its own thread must not call
    // partitionForIndex() or anything built on it, such as rowCount() or data(), or it blocks on
    // itself.
    m_model->m_lock.lock();
}

PartitionModel::ResetHelper::~ResetHelper()
{
    m_model->m_lock.unlock();
    m_model->endResetModel();
}

PartitionModel::PartitionModel( QObject* parent )
    : QAbstractItemModel( parent )
{
}

void
PartitionModel::init( Device* device, const OsproberEntryList& osproberEntries )
{
    // Follows the same order as ResetHelper: the lock covers just the two assignments and is
    // released at the inner brace, so views that call back during endResetModel() can take it.
    // Indexes handed out earlier point at the previous device's partitions and must not be used
    // after this.
    beginResetModel();
    {
        QMutexLocker lock( &m_lock );
        m_device = device;
        m_osproberEntries = osproberEntries;
    }
    endResetModel();
}

int
PartitionModel::columnCount( const QModelIndex& ) const
{
    return ColumnCount;
}

int
PartitionModel::rowCount( const QModelIndex& parent ) const
{
    // A partition answers with its own children, so an extended one reports its logical partitions
    // and the others report none. A null result means either the invisible root, which is handled
    // below, or an index without a partition.
    if ( Partition* partition = partitionForIndex( parent ) )
    {
        return partition->children().count();
    }
    if ( parent.isValid() || !m_device || !m_device->partitionTable() )
    {
        return 0;
    }
    return m_device->partitionTable()->children().count();
}

QModelIndex
PartitionModel::index( int row, int column, const QModelIndex& parent ) const
{
    PartitionNode* parentNode = nullptr;
    if ( parent.isValid() )
    {
        parentNode = partitionForIndex( parent );
    }
    else if ( m_device )
    {
        // An invalid parent stands for the root, whose node is the partition table itself. The
        // table may be null, which the next check catches.
        parentNode = m_device->partitionTable();
    }
    if ( !parentNode )
    {
        return QModelIndex();
    }
    const auto children = parentNode->children();
    if ( row < 0 || row >= children.count() || column < 0 || column >= ColumnCount )
    {
        return QModelIndex();
    }
    // The Partition pointer stored here is what partitionForIndex() casts back, so both sides have
    // to use the same pointer type.
    return createIndex( row, column, children.at( row ) );
}

QModelIndex
PartitionModel::parent( const QModelIndex& child ) const
{
    Partition* partition = partitionForIndex( child );
    if ( !partition || !m_device )
    {
        return QModelIndex();
    }
    PartitionNode* parentNode = partition->parent();
    PartitionTable* table = m_device->partitionTable();
    // Children of the table are top-level rows, and their parent is the invalid root index.
    if ( !table || parentNode == table )
    {
        return QModelIndex();
    }
    // A parent index needs the row at which the parent itself sits, and that is found by counting
    // through the table. Searching the top level is enough because the tree is two levels deep.
    // Column 0 is used since by Qt convention only the first column has children.
    int row = 0;
    for ( Partition* candidate : table->children() )
    {
        if ( candidate == parentNode )
        {
            return createIndex( row, 0, candidate );
        }
        ++row;
    }
    cWarning() << "No parent found!";
    return QModelIndex();
}

QVariant
PartitionModel::data( const QModelIndex& index, int role ) const
{
    Partition* partition = partitionForIndex( index );
    if ( !partition )
    {
        return QVariant();
    }

    // The texts are lambdas so that a request for another role does not pay for them. Free space
    // is tested first, so it is never labelled as a new partition.
    const auto nameText = [ partition ]() -> QString
    {
        if ( KPMHelpers::isPartitionFreeSpace( partition ) )
        {
            return tr( "Free Space" );
        }
        if ( KPMHelpers::isPartitionNew( partition ) )
        {
            return tr( "New partition" );
        }
        return partition->partitionPath();
    };
    const auto fileSystemText = [ partition ]()
    { return KPMHelpers::prettyNameForFileSystemType( partition->fileSystem().type() ); };
    // Both end sectors belong to the partition, hence the + 1: sectors 2048 to 4095 at 512 bytes
    // each are 2048 * 512 = 1048576 bytes.
    const auto sizeInBytes = [ this, partition ]() -> qint64
    { return ( partition->lastSector() - partition->firstSector() + 1 ) * m_device->logicalSize(); };

    switch ( role )
    {
    case Qt::DisplayRole:
        switch ( index.column() )
        {
        case NameColumn:
            return nameText();
        case FileSystemColumn:
            return fileSystemText();
        case MountPointColumn:
            return PartitionInfo::mountPoint( partition );
        case SizeColumn:
            return formatSize( sizeInBytes() );
        default:
            cDebug() << "Unknown column" << index.column();
            return QVariant();
        }
    case Qt::DecorationRole:
        if ( index.column() == NameColumn )
        {
            return ColorUtils::colorForPartition( partition );
        }
        return QVariant();
    case Qt::ToolTipRole:
    {
        const QString name = index.column() == NameColumn ? nameText() : QString();
        return QString( name + QLatin1Char( ' ' ) + fileSystemText() + QLatin1Char( ' ' )
                        + formatSize( sizeInBytes() ) );
    }
    case SizeRole:
        return sizeInBytes();
    case IsFreeSpaceRole:
        return KPMHelpers::isPartitionFreeSpace( partition );
    case IsPartitionNewRole:
        return KPMHelpers::isPartitionNew( partition );
    case FileSystemLabelRole:
    {
        const FileSystem& fs = partition->fileSystem();
        // An unsupported label and an empty one both give an invalid variant, so a view needs only
        // one test.
        if ( fs.supportGetLabel() != FileSystem::cmdSupportNone && !fs.label().isEmpty() )
        {
            return fs.label();
        }
        return QVariant();
    }
    case FileSystemTypeRole:
        return int( partition->fileSystem().type() );
    case PartitionPathRole:
        return partition->partitionPath();
    case PartitionPtrRole:
        return QVariant::fromValue( static_cast< void* >( partition ) );
    case OsproberNameRole:
    case OsproberPathRole:
    case OsproberCanBeResizedRole:
    case OsproberRawLineRole:
    case OsproberHomePartitionPathRole:
    {
        // init() replaces the entries under this lock. Taking it here is possible because
        // partitionForIndex() released it on return. The returned values are put into the variant
        // before the lock goes, so no pointer into the list escapes.
        QMutexLocker lock( &m_lock );
        const OsproberEntry* entry = osproberEntryFor( m_osproberEntries, partition );
        if ( !entry )
        {
            return QVariant();
        }
        switch ( role )
        {
        case OsproberNameRole:
            return entry->displayName;
        case OsproberPathRole:
            return entry->probedPath;
        case OsproberCanBeResizedRole:
            return entry->resizable;
        case OsproberRawLineRole:
            return entry->columns;
        // Only OsproberHomePartitionPathRole is left of the roles that lead into this block; a
        // role added to the outer cases needs its own case here.
        default:
            return entry->homePartitionPath;
        }
    }
    default:
        return QVariant();
    }
}

QVariant
PartitionModel::headerData( int section, Qt::Orientation, int role ) const
{
    if ( role != Qt::DisplayRole )
    {
        return QVariant();
    }
    switch ( section )
    {
    case NameColumn:
        return tr( "Name" );
    case FileSystemColumn:
        return tr( "File System" );
    case MountPointColumn:
        return tr( "Mount Point" );
    case SizeColumn:
        return tr( "Size" );
    default:
        cDebug() << "Unknown column" << section;
        return QVariant();
    }
}

// Waits while another thread changes the partitions inside a ResetHelper. The lock guards only the
// reading of the index and is gone when the pointer is returned, so it does not keep the partition
// alive: an index from before a reset may point at a deleted one.
Partition*
PartitionModel::partitionForIndex( const QModelIndex& index ) const
{
    QMutexLocker lock( &m_lock );
    if ( !index.isValid() )
    {
        return nullptr;
    }
    return reinterpret_cast< Partition* >( index.internalPointer() );
}

void
PartitionModel::update()
{
    // Spans the top-level rows over all columns: with three rows, from (0, 0) to (2, 3). No roles
    // are listed, which tells views that any of them may have changed.
    Q_EMIT dataChanged( index( 0, 0 ), index( rowCount() - 1, columnCount() - 1 ) );
}
