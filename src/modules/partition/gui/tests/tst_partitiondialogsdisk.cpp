/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "loopdevice.h"
#include "viewsfixture.h"

#include "core/kpmhelpers.h"
#include "core/partitioncoremodule.h"
#include "core/partitioninfo.h"
#include "core/partutils.h"
#include "createpartitiondialog.h"
#include "editexistingpartitiondialog.h"
#include "jobs/resizevolumegroupjob.h"
#include "partitiondialoghelpers.h"
#include "resizevolumegroupdialog.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/system.h"

#include <kpmcore/core/device.h>
#include <kpmcore/core/lvmdevice.h>
#include <kpmcore/util/capacity.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QtConcurrent>
#include <QtTest>

/** The dialogs end to end on loop disks: what the user picks in them is
 *  queued by the partition core, run, and found on the disk by sfdisk and
 *  blkid; and the volume-group dialogs over a real group.
 */
class tst_PartitionDialogsDisk : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void testCreateAndEdit();
    void testBackendFlags_data();
    void testBackendFlags();
    void testVolumeGroup();
    void testVolumeGroupRoomUsed();

private:
    // Owned by this object; its global storage feeds the dialogs and receives the partition list
    // handed over at the end.
    Selvane::JobQueue* m_queue = nullptr;
};

namespace
{
// Finds a widget at any depth by type and object name, so the names have to match those the
// dialogs set. The assertion stops a debug build at a wrong name; the pointer stays owned by the
// dialog.
template < typename T >
T*
child( QWidget& w, const char* name )
{
    T* found = w.findChild< T* >( QString::fromLatin1( name ) );
    Q_ASSERT( found );
    return found;
}

QPushButton*
okOf( QWidget& w )
{
    return child< QDialogButtonBox >( w, "buttonBox" )->button( QDialogButtonBox::Ok );
}

// Hands the command to TestRig::run(). Callers that pass a code check it afterwards, and the input
// carries scripts for sfdisk.
QString
sh( const QStringList& args, int* code = nullptr, const QByteArray& input = QByteArray() )
{
    return TestRig::run( args, code, input );
}

using TestRig::blkid;

/// sfdisk's row for partition @p node ("... : start=..., size=..., type=...").
QString
sfdiskRow( const QString& disk, const QString& node )
{
    // Yields an empty string if the partition has no row, which field() in turn reports as -1.
    for ( const auto& line :
          sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), disk } ).split( QLatin1Char( '\n' ) ) )
    {
        // The blank after the node keeps partition 1 from matching the row of partition 10.
        if ( line.startsWith( node + QLatin1Char( ' ' ) ) )
        {
            return line;
        }
    }
    return QString();
}

// sfdisk pads its numbers, so blanks are allowed after the equals sign: "size=       65536" gives
// 65536. A missing field gives -1, which no size or start can equal.
qint64
field( const QString& row, const QString& name )
{
    const auto m = QRegularExpression( name + QStringLiteral( "=\\s*(\\d+)" ) ).match( row );
    return m.hasMatch() ? m.captured( 1 ).toLongLong() : -1;
}

// init() runs in a worker thread while this one waits, which is also why capturing the local by
// reference works. The events are processed afterwards to deliver what the scan queued for the
// main thread. Devices and partitions taken from the result are valid only as long as the module
// lives.
std::unique_ptr< PartitionCoreModule >
scannedCore()
{
    auto core = std::make_unique< PartitionCoreModule >();
    QtConcurrent::run( [ &core ]() { core->init(); } ).waitForFinished();
    QCoreApplication::processEvents();
    return core;
}

// Loop disks are looked up by node, volume groups by name. Null if nothing matches; the device
// still belongs to the module.
Device*
deviceNamed( const PartitionCoreModule& core, const QString& nodeOrName )
{
    for ( Device* d : core.devices() )
    {
        if ( d->deviceNode() == nodeOrName || d->name() == nodeOrName )
        {
            return d;
        }
    }
    return nullptr;
}

// Looks at direct children only, not inside an extended partition. Of equally large spaces the
// first wins, and without free space the result is null.
Partition*
largestFreeSpace( PartitionNode* parent )
{
    Partition* largest = nullptr;
    for ( Partition* p : parent->children() )
    {
        if ( p->roles().has( PartitionRole::Unallocated ) && ( !largest || p->length() > largest->length() ) )
        {
            largest = p;
        }
    }
    return largest;
}

// Runs the queued jobs in this thread and in their order. It stops at the first failure, since
// later jobs may build on what earlier ones did, and prints the reason for the test log.
bool
runJobs( const PartitionCoreModule& core )
{
    for ( const auto& job : core.jobs() )
    {
        const auto result = job->exec();
        if ( !result )
        {
            qWarning() << job->prettyName() << result.message() << result.details();
            return false;
        }
    }
    return true;
}

void
commitSize( QWidget& dlg, int mib )
{
    auto* spin = child< QSpinBox >( dlg, "sizeSpinBox" );
    spin->setValue( mib );
    // Setting the value does not emit this signal, and it is what tells the dialog that the entry
    // is finished.
    Q_EMIT spin->editingFinished();
}

void
selectMountPoint( QWidget& dlg, const QString& mountPoint )
{
    setSelectedMountPoint( child< QComboBox >( dlg, "mountPointComboBox" ), mountPoint );
}

void
checkFlag( QWidget& dlg, PartitionTable::Flag flag )
{
    const auto items
        = child< QListWidget >( dlg, "m_listFlags" )->findItems( PartitionTable::flagName( flag ), Qt::MatchExactly );
    // Ends this helper before first() is called on an empty list. The calling test is marked as
    // failed but goes on, as the macro returns from here only.
    QCOMPARE( items.count(), 1 );
    items.first()->setCheckState( Qt::Checked );
}

/// Opens the create dialog on the largest free space of @p device, lets @p choose fill it in, and queues the result.
void
createThroughDialog( PartitionCoreModule& core, Device* device, const std::function< void( QDialog& ) >& choose )
{
    Partition* freeSpace = largestFreeSpace( device->partitionTable() );
    QVERIFY( freeSpace );
    // The new partition gets the free space's own parent, so the dialog also works for space that
    // lies inside another node.
    CreatePartitionDialog dlg( device, freeSpace->parent(), nullptr, {} );
    dlg.initFromFreeSpace( freeSpace );
    dlg.show();
    choose( dlg );
    // A click on a disabled button does nothing, so this gives a clearer failure than the missing
    // result below.
    QVERIFY( okOf( dlg )->isEnabled() );
    QTest::mouseClick( okOf( dlg ), Qt::LeftButton );
    QCOMPARE( dlg.result(), int( QDialog::Accepted ) );
    // The partition is made after the dialog was accepted and passed on to the core. The flags go
    // separately, since they are an argument of their own there.
    Partition* p = dlg.createPartition();
    QVERIFY( p );
    core.createPartition( device, p, dlg.newFlags() );
}
}  // namespace

void
tst_PartitionDialogsDisk::initTestCase()
{
    // Comes first, as everything after it works on loop devices and real disk tools.
    REQUIRE_TEST_RIG();
    m_queue = new Selvane::JobQueue( this );
    // Not kept in a member: the parent given here deletes it.
    new SelvaneUtils::System( false, this );
    QVERIFY( TestRig::initKpmcore() );
}

// Runs before each test function and data row, so that all start from the same settings. EFI is
// forced on to keep the results independent of the machine's own firmware.
void
tst_PartitionDialogsDisk::init()
{
    PartUtils::overrideEfiSystem( true );
    auto* gs = m_queue->globalStorage();
    gs->insert( QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) );
    gs->insert( QStringLiteral( "efiSystemPartition" ), QStringLiteral( "/boot/efi" ) );
}

void
tst_PartitionDialogsDisk::testCreateAndEdit()
{
    const QString fat32 = FileSystem::nameForType( FileSystem::Fat32 );
    // Checked before a loop device is made, since the test cannot do without a FAT32 file system.
    if ( FileSystemFactory::map().value( FileSystem::Fat32 )->supportCreate() == FileSystem::cmdSupportNone )
    {
        QSKIP( "no mkfs.fat here" );
    }
    LoopDevice loop( 160 );
    QVERIFY2( loop.isValid(), qPrintable( loop.errorString() ) );
    // Confines the scan to the test's own disk, so that the host's disks stay out of it.
    TestRig::allowDevices( { loop.node() } );

    // A new GPT table, then two partitions made in the dialog.
    {
        // The block ends this module's life before the second half scans the disk anew, so no
        // stale partition pointers carry over.
        auto core = scannedCore();
        Device* device = deviceNamed( *core, loop.node() );
        QVERIFY( device );
        // This only queues a job, but the device in memory already has the new table, and the
        // dialogs below look for their free space in it. The disk is written when runJobs() is
        // called.
        core->createPartitionTable( device, PartitionTable::gpt );
        createThroughDialog( *core,
                             device,
                             [ & ]( QDialog& dlg )
                             {
                                 child< QComboBox >( dlg, "fsComboBox" )->setCurrentText( fat32 );
                                 commitSize( dlg, 32 );
                                 selectMountPoint( dlg, QStringLiteral( "/boot/efi" ) );
                                 checkFlag( dlg, PartitionTable::Flag::Boot );
                             } );
        createThroughDialog( *core,
                             device,
                             [ & ]( QDialog& dlg )
                             {
                                 // No file system is picked: the ext4 found on the disk later
                                 // comes from the default that init() stored.
                                 commitSize( dlg, 48 );
                                 selectMountPoint( dlg, QStringLiteral( "/" ) );
                             } );
        QVERIFY( core->hasRootMountPoint() );
        QVERIFY( runJobs( *core ) );
    }

    const QString esp = sfdiskRow( loop.node(), loop.partitionNode( 1 ) );
    // On a GPT disk the boot flag is recorded as the EFI system partition's type.
    QVERIFY2( esp.contains( QStringLiteral( "type=C12A7328-F81F-11D2-BA4B-00A0C93EC93B" ) ), qPrintable( esp ) );
    // sfdisk counts sectors of 512 bytes, 2048 to a MiB, so 32 MiB are 65536.
    QCOMPARE( field( esp, QStringLiteral( "size" ) ), qint64( 32 * 2048 ) );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), loop.partitionNode( 1 ) ), QStringLiteral( "vfat" ) );
    const QString root = sfdiskRow( loop.node(), loop.partitionNode( 2 ) );
    QCOMPARE( field( root, QStringLiteral( "size" ) ), qint64( 48 * 2048 ) );
    // The second partition starts right behind the first, without a gap.
    QCOMPARE( field( root, QStringLiteral( "start" ) ), field( esp, QStringLiteral( "start" ) ) + 32 * 2048 );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), loop.partitionNode( 2 ) ), QStringLiteral( "ext4" ) );
    // Remembered to show later that growing kept this file system: a new one would have another
    // UUID.
    const QString rootUuid = blkid( QStringLiteral( "UUID" ), loop.partitionNode( 2 ) );
    QVERIFY( !rootUuid.isEmpty() );
    // The hand-over names both with their mount points.
    QStringList handedOver;
    for ( const auto& entry : m_queue->globalStorage()->value( QStringLiteral( "partitions" ) ).toList() )
    {
        const QVariantMap m = entry.toMap();
        // Entries without a mount point are left out, so that just the two partitions chosen in
        // the dialogs are compared.
        if ( !m.value( QStringLiteral( "mountPoint" ) ).toString().isEmpty() )
        {
            handedOver << m.value( QStringLiteral( "mountPoint" ) ).toString() + QLatin1Char( '=' )
                    + m.value( QStringLiteral( "device" ) ).toString() + QLatin1Char( ':' )
                    + m.value( QStringLiteral( "fs" ) ).toString();
        }
    }
    // Makes the comparison independent of the list's order. "/=" comes before "/boot/efi=", as '='
    // sorts before 'b'.
    handedOver.sort();
    QCOMPARE(
        handedOver,
        ( QStringList { QStringLiteral( "/=" ) + loop.partitionNode( 2 ) + QStringLiteral( ":ext4" ),
                        QStringLiteral( "/boot/efi=" ) + loop.partitionNode( 1 ) + QStringLiteral( ":fat32" ) } ) );

    // Then the edit dialog: grow the root keeping its content, reformat the ESP as ext4.
    {
        // A fresh scan reads back what the jobs left on the disk, as a later run of the installer
        // would see it.
        auto core = scannedCore();
        Device* device = deviceNamed( *core, loop.node() );
        QVERIFY( device );
        Partition* rootPartition = KPMHelpers::findPartitionByPath( { device }, loop.partitionNode( 2 ) );
        QVERIFY( rootPartition );
        {
            EditExistingPartitionDialog dlg( device, rootPartition, {} );
            dlg.show();
            // From 48 to 64 MiB. The format option is not touched, so the content has to survive.
            commitSize( dlg, 64 );
            selectMountPoint( dlg, QStringLiteral( "/" ) );
            QTest::mouseClick( okOf( dlg ), Qt::LeftButton );
            // Called while the dialog still exists, as it reads the choices from there. The result
            // is queued in the core and runs later, together with the changes from the second
            // dialog.
            dlg.applyChanges( core.get() );
        }
        Partition* espPartition = KPMHelpers::findPartitionByPath( { device }, loop.partitionNode( 1 ) );
        QVERIFY( espPartition );
        {
            EditExistingPartitionDialog dlg( device, espPartition, {} );
            dlg.show();
            child< QRadioButton >( dlg, "formatRadioButton" )->setChecked( true );
            // Formatting is chosen first, so that the file system picked here is the one to be
            // created.
            child< QComboBox >( dlg, "fileSystemComboBox" )->setCurrentText( QStringLiteral( "ext4" ) );
            selectMountPoint( dlg, QStringLiteral( "/srv" ) );
            QTest::mouseClick( okOf( dlg ), Qt::LeftButton );
            dlg.applyChanges( core.get() );
        }
        QVERIFY( runJobs( *core ) );
    }
    const QString grown = sfdiskRow( loop.node(), loop.partitionNode( 2 ) );
    QCOMPARE( field( grown, QStringLiteral( "size" ) ), qint64( 64 * 2048 ) );
    // The same UUID proves that the file system was resized and not created again.
    QCOMPARE( blkid( QStringLiteral( "UUID" ), loop.partitionNode( 2 ) ), rootUuid );
    QCOMPARE( blkid( QStringLiteral( "TYPE" ), loop.partitionNode( 1 ) ), QStringLiteral( "ext4" ) );
    // The boot flag was kept in the reformatted partition's own flag job.
    QVERIFY( sfdiskRow( loop.node(), loop.partitionNode( 1 ) )
                 .contains( QStringLiteral( "C12A7328-F81F-11D2-BA4B-00A0C93EC93B" ) ) );
}

void
tst_PartitionDialogsDisk::testBackendFlags_data()
{
    // The label is what sfdisk calls the table, the type is kpmcore's value for the same kind.
    QTest::addColumn< QString >( "label" );
    QTest::addColumn< int >( "tableType" );
    QTest::newRow( "gpt" ) << QStringLiteral( "gpt" ) << int( PartitionTable::gpt );
    QTest::newRow( "dos" ) << QStringLiteral( "dos" ) << int( PartitionTable::msdos );
}

void
tst_PartitionDialogsDisk::testBackendFlags()
{
    // The create dialog offers a new partition what the back-end gives an existing one in the same table.
    QFETCH( QString, label );
    QFETCH( int, tableType );
    LoopDevice loop( 32 );
    QVERIFY( loop.isValid() );
    // Starts at -1, so a command that does not set it cannot pass for a success.
    int code = -1;
    sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), loop.node() },
        &code,
        QStringLiteral( "label: %1\nstart=2048, size=8MiB\n" ).arg( label ).toLatin1() );
    QCOMPARE( code, 0 );
    // Makes the kernel take over the new table, so that the partition's node exists for the scan.
    sh( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), loop.node() } );
    // The scanned device belongs to this test, unlike those in the other tests, which belong to a
    // core module.
    std::unique_ptr< Device > device( TestRig::scan( loop.node() ) );
    QVERIFY( device && device->partitionTable() );
    const PartitionTable::TableType type = device->partitionTable()->type();
    // The back-end reads an MS-DOS table as the sector-based kind.
    QVERIFY( type == PartitionTable::TableType( tableType )
             || ( tableType == PartitionTable::msdos && type == PartitionTable::msdos_sectorbased ) );
    Partition* p = KPMHelpers::findPartitionByPath( { device.get() }, loop.partitionNode( 1 ) );
    QVERIFY( p );
    // Compares the dialogs' own table of flags with what the back-end found. If kpmcore changes
    // its flags for a table type, this is the line that tells.
    QCOMPARE( p->availableFlags(), flagsForTableType( type ) );
    // The type read back may be the sector-based one, while a dialog may see the plain type on a
    // new table. Both have to offer the same flags.
    QCOMPARE( flagsForTableType( type ), flagsForTableType( PartitionTable::TableType( tableType ) ) );
}

void
tst_PartitionDialogsDisk::testVolumeGroup()
{
    LoopDevice a( 64 ), b( 64 );
    QVERIFY( a.isValid() && b.isValid() );
    int code = -1;
    for ( const LoopDevice* loop : { &a, &b } )
    {
        // Without a size, the partition takes the rest of the disk from sector 2048 on.
        sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), loop->node() },
            &code,
            "label: gpt\nstart=2048, type=lvm\n" );
        QCOMPARE( code, 0 );
        sh( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), loop->node() } );
    }
    // The process id keeps runs at the same time, or leftovers of an earlier one, from clashing
    // over the group's name.
    const QString vgName = QStringLiteral( "selvanedlg%1" ).arg( QCoreApplication::applicationPid() );
    // Both partitions become physical volumes, but the group below is made of the first one only.
    // The second remains as the spare to be offered.
    sh( { QStringLiteral( "pvcreate" ),
          QStringLiteral( "-q" ),
          QStringLiteral( "-y" ),
          a.partitionNode( 1 ),
          b.partitionNode( 1 ) },
        &code );
    QCOMPARE( code, 0 );
    sh( { QStringLiteral( "vgcreate" ),
          QStringLiteral( "-q" ),
          QStringLiteral( "-s" ),
          QStringLiteral( "8M" ),
          vgName,
          a.partitionNode( 1 ) },
        &code );
    QCOMPARE( code, 0 );
    // Also runs when a check returns early. It is declared after the loop devices and so runs
    // before they are detached, while the group's volumes still exist.
    auto removeGroup = qScopeGuard(
        [ & ]() {
            TestRig::removeVolumeGroup( vgName, { a.partitionNode( 1 ), b.partitionNode( 1 ) } );
        } );

    TestRig::allowDevices( { a.node(), b.node() } );
    auto core = scannedCore();
    // The cast gives null both for a group that was not found and for a device that is no volume
    // group, so one check covers the two.
    auto* vg = dynamic_cast< LvmDevice* >( deviceNamed( *core, vgName ) );
    QVERIFY2( vg, "the volume group on the allowed disk was not scanned" );
    QCOMPARE( vg->physicalVolumes().count(), 1 );
    Device* diskB = deviceNamed( *core, b.node() );
    QVERIFY( diskB );
    const Partition* spare = KPMHelpers::findPartitionByPath( { diskB }, b.partitionNode( 1 ) );
    QVERIFY( spare );

    // A new logical volume in the group: it needs a name.
    {
        Partition* freeSpace = largestFreeSpace( vg->partitionTable() );
        QVERIFY( freeSpace );
        // Logical volumes are direct children of the group's table, so that is the parent.
        CreatePartitionDialog dlg( vg, vg->partitionTable(), nullptr, {} );
        dlg.initFromFreeSpace( freeSpace );
        dlg.show();
        // isVisible() is true only for a widget whose window is shown, so the dialog has to be on
        // screen before the name field is checked.
        QVERIFY( QTest::qWaitForWindowExposed( &dlg ) );
        auto* name = child< QLineEdit >( dlg, "lvNameLineEdit" );
        QVERIFY( name->isVisible() );
        QVERIFY( !okOf( dlg )->isEnabled() );
        // The leading underscore is refused as it is typed, and the remaining keys form a valid
        // name.
        QTest::keyClicks( name, QStringLiteral( "_root" ) );
        QCOMPARE( name->text(), QStringLiteral( "root" ) );
        QVERIFY( okOf( dlg )->isEnabled() );
        // This volume is not passed to the core, so the test has to delete it.
        std::unique_ptr< Partition > lv( dlg.createPartition() );
        QVERIFY( lv );
        QCOMPARE( lv->partitionPath(), vg->deviceNode() + QStringLiteral( "/root" ) );
        // No flags in a volume group.
        QCOMPARE( child< QListWidget >( dlg, "m_listFlags" )->count(), 0 );
        // Emptying the field must disable the button again, not just leave it as it was after the
        // first valid name.
        name->clear();
        QVERIFY( !okOf( dlg )->isEnabled() );
        saveScreenshot( &dlg, QStringLiteral( "createpartitiondialog-lvm" ) );
    }

    // Resizing the group: its volume checked, the spare one offered.
    {
        // Passed by reference: the dialog puts the chosen volumes here when it is accepted.
        QVector< const Partition* > selected;
        ResizeVolumeGroupDialog dlg( vg, { spare }, selected );
        QCOMPARE( dlg.windowTitle(), QStringLiteral( "Resize Volume Group" ) );
        auto* list = child< QListWidget >( dlg, "pvList" );
        // The group's own volume comes first, then the spare one. The row numbers below depend on
        // that order.
        QCOMPARE( list->count(), 2 );
        QCOMPARE( list->item( 0 )->checkState(), Qt::Checked );
        QCOMPARE( list->item( 1 )->checkState(), Qt::Unchecked );
        QCOMPARE( child< QLineEdit >( dlg, "vgName" )->text(), vgName );
        QVERIFY( !child< QLineEdit >( dlg, "vgName" )->isEnabled() );
        // The 8 MiB extents given to vgcreate. Name, extent size and type are shown but cannot be
        // edited, as a resize changes just the set of volumes.
        QCOMPARE( child< QSpinBox >( dlg, "peSize" )->value(), 8 );
        QVERIFY( !child< QSpinBox >( dlg, "peSize" )->isEnabled() );
        QVERIFY( !child< QComboBox >( dlg, "vgType" )->isEnabled() );
        // The group's free space is a child of its table, but no logical volume.
        QVERIFY( !vg->partitionTable()->children().isEmpty() );
        // Counting the children of the table would give at least 1 here.
        QCOMPARE( child< QLabel >( dlg, "lvQuantity" )->text(), QStringLiteral( "0" ) );
        QVERIFY( okOf( dlg )->isEnabled() );

        list->item( 1 )->setCheckState( Qt::Checked );
        list->item( 0 )->setCheckState( Qt::Unchecked );
        // Nothing is allocated in the group (logical volumes cannot be made
        // without device-mapper; the refusal for too little room is in
        // tst_volumegroupdialogs): the spare volume alone will do.
        QCOMPARE( vg->allocatedPE(), qint64( 0 ) );
        QCOMPARE( child< QLabel >( dlg, "usedSize" )->text(), Capacity::formatByteSize( 0, 2 ) );
        QVERIFY( okOf( dlg )->isEnabled() );
        // With no volume checked the group could not exist, so the button is disabled even though
        // no room is needed.
        list->item( 1 )->setCheckState( Qt::Unchecked );
        QVERIFY( !okOf( dlg )->isEnabled() );
        list->item( 0 )->setCheckState( Qt::Checked );
        list->item( 1 )->setCheckState( Qt::Checked );
        QVERIFY( okOf( dlg )->isEnabled() );
        saveScreenshot( &dlg, QStringLiteral( "resizevolumegroupdialog" ) );
        QTest::mouseClick( okOf( dlg ), Qt::LeftButton );
        // The pointers are those of the scanned group and the spare handed in, not copies, so they
        // are valid only while the core lives.
        QCOMPARE( selected, ( QVector< const Partition* > { vg->physicalVolumes().first(), spare } ) );
    }
}

void
tst_PartitionDialogsDisk::testVolumeGroupRoomUsed()
{
    // The kernel lists device-mapper in this file when it is available. If the file cannot be
    // read, the test is skipped as well.
    QFile misc( QStringLiteral( "/proc/misc" ) );
    if ( !misc.open( QIODevice::ReadOnly ) || !misc.readAll().contains( "device-mapper" ) )
    {
        QSKIP( "a logical volume needs device-mapper, which this kernel lacks (tst_partitiondialogsdisk_guest runs "
               "this in the test guest)" );
    }
    // A group on a 64 MiB disk holding a 32 MiB logical volume, and a 16 MiB spare volume.
    LoopDevice a( 64 ), b( 16 );
    QVERIFY( a.isValid() && b.isValid() );
    int code = -1;
    for ( const LoopDevice* loop : { &a, &b } )
    {
        sh( { QStringLiteral( "sfdisk" ), QStringLiteral( "-q" ), loop->node() },
            &code,
            "label: gpt\nstart=2048, type=lvm\n" );
        QCOMPARE( code, 0 );
        sh( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), loop->node() } );
    }
    const QString vgName = QStringLiteral( "selvaneroom%1" ).arg( QCoreApplication::applicationPid() );
    // Set up before the first LVM command, so that a setup that fails halfway is cleaned up too.
    auto removeGroup = qScopeGuard(
        [ & ]() {
            TestRig::removeVolumeGroup( vgName, { a.partitionNode( 1 ), b.partitionNode( 1 ) } );
        } );
    sh( { QStringLiteral( "pvcreate" ),
          QStringLiteral( "-q" ),
          QStringLiteral( "-y" ),
          a.partitionNode( 1 ),
          b.partitionNode( 1 ) },
        &code );
    QCOMPARE( code, 0 );
    // With extents of 4 MiB, the logical volume of 32 MiB takes 8 of them.
    sh( { QStringLiteral( "vgcreate" ),
          QStringLiteral( "-q" ),
          QStringLiteral( "-s" ),
          QStringLiteral( "4M" ),
          vgName,
          a.partitionNode( 1 ) },
        &code );
    QCOMPARE( code, 0 );
    sh( { QStringLiteral( "lvcreate" ),
          QStringLiteral( "-q" ),
          QStringLiteral( "-y" ),
          QStringLiteral( "-L" ),
          QStringLiteral( "32M" ),
          QStringLiteral( "-n" ),
          QStringLiteral( "data" ),
          vgName },
        &code );
    QCOMPARE( code, 0 );
    // Asked again at the end, to show that the volume stayed in use through both resizes. lvs pads
    // its output, hence the trimming.
    const auto active = [ & ]
    {
        return sh( { QStringLiteral( "lvs" ),
                     QStringLiteral( "--noheadings" ),
                     QStringLiteral( "-o" ),
                     QStringLiteral( "lv_active" ),
                     vgName + QStringLiteral( "/data" ) } )
            .trimmed();
    };
    QCOMPARE( active(), QStringLiteral( "active" ) );

    TestRig::allowDevices( { a.node(), b.node() } );
    auto core = scannedCore();
    auto* vg = dynamic_cast< LvmDevice* >( deviceNamed( *core, vgName ) );
    QVERIFY2( vg, "the volume group on the allowed disk was not scanned" );
    // 8 extents of 4 MiB are 33554432 bytes: the scan has to see the room as taken, or the dialog
    // would have nothing to refuse.
    QCOMPARE( vg->allocatedPE() * vg->peSize(), qint64( 32 ) * 1024 * 1024 );
    Device* diskB = deviceNamed( *core, b.node() );
    QVERIFY( diskB );
    const Partition* spare = KPMHelpers::findPartitionByPath( { diskB }, b.partitionNode( 1 ) );
    QVERIFY( spare );
    const Partition* first = vg->physicalVolumes().first();

    // Outside the block, because the job that grows the group needs it after the dialog is gone.
    QVector< const Partition* > selected;
    {
        ResizeVolumeGroupDialog dlg( vg, { spare }, selected );
        auto* list = child< QListWidget >( dlg, "pvList" );
        QCOMPARE( list->count(), 2 );
        QCOMPARE( child< QLabel >( dlg, "usedSize" )->text(),
                  Capacity::formatByteSize( qint64( 32 ) * 1024 * 1024, 2 ) );
        QVERIFY( okOf( dlg )->isEnabled() );
        // The spare volume alone cannot hold the room the logical volume already uses.
        list->item( 1 )->setCheckState( Qt::Checked );
        list->item( 0 )->setCheckState( Qt::Unchecked );
        // 16 MiB cannot hold the 32 MiB in use. In testVolumeGroup() the same choice was accepted,
        // as nothing was allocated there.
        QVERIFY( !okOf( dlg )->isEnabled() );
        list->item( 0 )->setCheckState( Qt::Checked );
        QVERIFY( okOf( dlg )->isEnabled() );
        QTest::mouseClick( okOf( dlg ), Qt::LeftButton );
    }
    // The spare volume was checked before the first one was checked again, yet it comes second:
    // the result follows the rows, not the order of the clicks.
    QCOMPARE( selected, ( QVector< const Partition* > { first, spare } ) );

    // What the dialog chose, done: the group grows by the spare volume, and gives it back.
    const auto volumes = [ & ]
    {
        return sh( { QStringLiteral( "vgs" ),
                     QStringLiteral( "--noheadings" ),
                     QStringLiteral( "-o" ),
                     QStringLiteral( "pv_count" ),
                     vgName } )
            .trimmed();
    };
    // Built directly and not queued through the core, so it uses the very list that the dialog
    // filled.
    ResizeVolumeGroupJob grow( vg, selected );
    auto result = grow.exec();
    QVERIFY2( result, qPrintable( result.message() + QLatin1Char( '\n' ) + result.details() ) );
    QCOMPARE( volumes(), QStringLiteral( "2" ) );
    // As the partition page does after its jobs ran: the disks as they are now.
    core = scannedCore();
    // Assigning the new core destroyed the old one with its devices. The pointers obtained before,
    // among them those in the selection, must not be used any more, so the group is looked up
    // again.
    vg = dynamic_cast< LvmDevice* >( deviceNamed( *core, vgName ) );
    QVERIFY( vg );
    QCOMPARE( vg->physicalVolumes().count(), 2 );
    first = nullptr;
    for ( const Partition* pv : vg->physicalVolumes() )
    {
        // Found by path, as the order of the volumes after a scan is not relied on. The variable
        // was reset to null, so a missing match shows below.
        first = pv->partitionPath() == a.partitionNode( 1 ) ? pv : first;
    }
    QVERIFY( first );
    // The list names the volumes the group shall have afterwards, not those to remove: leaving the
    // spare one out takes it from the group.
    ResizeVolumeGroupJob shrink( vg, { first } );
    result = shrink.exec();
    QVERIFY2( result, qPrintable( result.message() + QLatin1Char( '\n' ) + result.details() ) );
    QCOMPARE( volumes(), QStringLiteral( "1" ) );
    // The data lay on the first volume, which stayed, so the logical volume must still be active.
    QCOMPARE( active(), QStringLiteral( "active" ) );
}

QTEST_MAIN( tst_PartitionDialogsDisk )

#include "tst_partitiondialogsdisk.moc"
