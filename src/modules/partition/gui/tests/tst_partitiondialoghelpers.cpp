/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "viewsfixture.h"

#include "core/partutils.h"
#include "partitiondialoghelpers.h"
#include "partitionsizecontroller.h"

#include "globalstorage.h"
#include "jobqueue.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QSpinBox>
#include <QtTest>

/// The dialogs' mount-point and flag lists, and the size controller against kpmcore's real resizer.
class tst_PartitionDialogHelpers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void testMountPoints_data();
    void testMountPoints();
    void testSelectMountPoint();
    void testFlagList();
    void testFlagsForTableType();
    void testNameValidator_data();
    void testNameValidator();
    void testSizeFirstShow();
    void testSizeCommit_data();
    void testSizeCommit();
    void testSizeFromResizer();
    void testSizeKeepsData();

private:
    // Owned by this object as its QObject parent; the tests reach the global storage through it.
    Selvane::JobQueue* m_queue = nullptr;
};

namespace
{
// The mount points offered without EFI, in sorted order. The expected lists and row counts below
// are derived from it, so a change here carries over to them.
const QStringList bios { QStringLiteral( "/" ),    QStringLiteral( "/boot" ), QStringLiteral( "/home" ),
                         QStringLiteral( "/opt" ), QStringLiteral( "/srv" ),  QStringLiteral( "/usr" ),
                         QStringLiteral( "/var" ) };

// The texts in row order, so that a whole combo box can be compared with one string list.
QStringList
rows( const QComboBox& combo )
{
    QStringList list;
    for ( int i = 0; i < combo.count(); ++i )
    {
        list << combo.itemText( i );
    }
    return list;
}

/** A 1 GiB disk: free space from 1 MiB, an ext4 partition over 100 ... 200 MiB,
 *  free space up to 300 MiB, then an ext4 partition to the end.
 */
struct SizeFixture
{
    // The disk comes first among the members and is destroyed last, after the widgets. The resizer
    // is a plain pointer because its parent window deletes it.
    std::unique_ptr< DiskDevice > disk = makeDisk( 1, PartitionTable::gpt );
    Partition* middle = nullptr;
    QSpinBox spinBox;
    PartResizerWidget* resizer = nullptr;
    QWidget window;

    SizeFixture()
    {
        PartitionTable* table = disk->partitionTable();
        // MiB counts sectors of 512 bytes here, so 100 * MiB is sector 204800. Last sectors are
        // inclusive, hence the - 1.
        middle = addPartition( *disk,
                               table,
                               PartitionRole::Primary,
                               FileSystem::Ext4,
                               100 * MiB,
                               200 * MiB - 1,
                               QStringLiteral( "/dev/sda1" ) );
        // Ends at 900 MiB on a disk of 1024 MiB, so there is free space behind this partition too.
        addPartition( *disk,
                      table,
                      PartitionRole::Primary,
                      FileSystem::Ext4,
                      300 * MiB,
                      900 * MiB - 1,
                      QStringLiteral( "/dev/sda2" ) );
        // Turns the gaps between the partitions into unallocated entries of the table. Without it
        // freeSpaceAfter() would find nothing.
        table->updateUnallocated( *disk );
        resizer = new PartResizerWidget( &window );
        window.resize( 600, 80 );
    }

    // The first free space starting at 200 MiB or later, which is the one from 200 to 300 MiB that
    // follows the middle partition. The one before the middle partition starts too early to match.
    Partition* freeSpaceAfter() const
    {
        for ( Partition* p : disk->partitionTable()->children() )
        {
            if ( p->roles().has( PartitionRole::Unallocated ) && p->firstSector() >= 200 * MiB )
            {
                return p;
            }
        }
        return nullptr;
    }

    // setValue() does not emit editingFinished(), which normally comes with Enter or the loss of
    // focus. It is emitted by hand, as if the user had finished typing.
    void commit( int mib )
    {
        spinBox.setValue( mib );
        Q_EMIT spinBox.editingFinished();
    }
};
}  // namespace

void
tst_PartitionDialogHelpers::initTestCase()
{
    m_queue = new Selvane::JobQueue( this );
}

// Runs after each test function and data row, so that a forced EFI answer does not leak into the
// next one.
void
tst_PartitionDialogHelpers::cleanup()
{
    PartUtils::overrideEfiSystem( std::nullopt );
}

void
tst_PartitionDialogHelpers::testMountPoints_data()
{
    QTest::addColumn< bool >( "efi" );
    QTest::addColumn< QString >( "espMountPoint" );
    QTest::addColumn< QStringList >( "expected" );

    QTest::newRow( "bios" ) << false << QStringLiteral( "/boot/efi" ) << bios;
    QStringList efi = bios;
    // Index 2 lies between "/boot" and "/home", where sorting puts "/boot/efi".
    efi.insert( 2, QStringLiteral( "/boot/efi" ) );
    QTest::newRow( "efi" ) << true << QStringLiteral( "/boot/efi" ) << efi;
    // "/boot" is in the standard list already and must not turn up twice.
    QTest::newRow( "efi on /boot" ) << true << QStringLiteral( "/boot" ) << bios;
    QStringList efiAtEnd = bios;
    // "/vfat" sorts behind "/var", as 'f' follows 'a': this catches an insertion that forgets the
    // end of the list.
    efiAtEnd << QStringLiteral( "/vfat" );
    QTest::newRow( "efi sorted last" ) << true << QStringLiteral( "/vfat" ) << efiAtEnd;
}

void
tst_PartitionDialogHelpers::testMountPoints()
{
    QFETCH( bool, efi );
    QFETCH( QString, espMountPoint );
    QFETCH( QStringList, expected );

    PartUtils::overrideEfiSystem( efi );
    // Also set for the BIOS row, where the path must be ignored because the system is not EFI.
    m_queue->globalStorage()->insert( QStringLiteral( "efiSystemPartition" ), espMountPoint );
    QCOMPARE( standardMountPoints(), expected );

    QComboBox combo;
    // Filling the combo box has to replace its old rows, so this one must be gone afterwards.
    combo.addItem( QStringLiteral( "stale" ) );
    standardMountPoints( combo );
    QCOMPARE( rows( combo ), QStringList { QStringLiteral( "(no mount point)" ) } + expected );
    for ( int i = 0; i < combo.count(); ++i )
    {
        // The rows carry text and no user data, so a selection has to be read from the text.
        QVERIFY( !combo.itemData( i ).isValid() );
    }
}

void
tst_PartitionDialogHelpers::testSelectMountPoint()
{
    PartUtils::overrideEfiSystem( false );
    QComboBox combo;
    combo.setEditable( true );
    // The overload with a path fills the list and selects that path in one step.
    standardMountPoints( combo, QStringLiteral( "/home" ) );
    QCOMPARE( combo.currentText(), QStringLiteral( "/home" ) );
    QCOMPARE( selectedMountPoint( combo ), QStringLiteral( "/home" ) );

    // A path the list lacks is appended and selected.
    setSelectedMountPoint( &combo, QStringLiteral( "/data" ) );
    // Seven standard paths, the "(no mount point)" row and the new one make 9 rows.
    QCOMPARE( combo.count(), bios.count() + 2 );
    QCOMPARE( combo.currentIndex(), combo.count() - 1 );
    // The helpers take the combo box by pointer or by reference; both forms are used in this test.
    QCOMPARE( selectedMountPoint( &combo ), QStringLiteral( "/data" ) );
    // Exact, case-sensitive matching: no second row for the same path, a new one for /Home.
    setSelectedMountPoint( combo, QStringLiteral( "/data" ) );
    QCOMPARE( combo.count(), bios.count() + 2 );
    setSelectedMountPoint( combo, QStringLiteral( "/Home" ) );
    QCOMPARE( combo.count(), bios.count() + 3 );

    // An empty path stands for the first row and reads back as empty, not as the text shown there.
    setSelectedMountPoint( combo, QString() );
    QCOMPARE( combo.currentIndex(), 0 );
    QCOMPARE( selectedMountPoint( combo ), QString() );

    // A path typed while "(no mount point)" is current is what the user chose.
    combo.lineEdit()->selectAll();
    QTest::keyClicks( combo.lineEdit(), QStringLiteral( "/srv/www" ) );
    // Typing changes the edit text but not the current index. A helper that took index 0 to mean
    // "no mount point" would lose the typed path.
    QCOMPARE( combo.currentIndex(), 0 );
    QCOMPARE( selectedMountPoint( combo ), QStringLiteral( "/srv/www" ) );
    combo.lineEdit()->clear();
    QCOMPARE( selectedMountPoint( combo ), QString() );
}

void
tst_PartitionDialogHelpers::testFlagList()
{
    QListWidget list;
    const PartitionTable::Flags available = PartitionTable::Flag::Boot | PartitionTable::Flag::Lvm
        | PartitionTable::Flag::BiosGrub | PartitionTable::Flag::Irst;
    // Swap is asked to be checked but is not available, so it must not get a row.
    setFlagList( list, available, PartitionTable::Flag::Lvm | PartitionTable::Flag::Irst | PartitionTable::Flag::Swap );

    // Ascending bits, only the available ones, and irst beyond kpmcore's gap in the bits.
    QStringList names;
    QList< uint > bits;
    for ( int i = 0; i < list.count(); ++i )
    {
        names << list.item( i )->text();
        bits << list.item( i )->data( Qt::UserRole ).toUInt();
        // The items are deliberately not selectable: their check boxes are all that counts.
        QCOMPARE( list.item( i )->flags(), Qt::ItemIsUserCheckable | Qt::ItemIsEnabled );
    }
    QCOMPARE( names,
              ( QStringList { PartitionTable::flagName( PartitionTable::Flag::Boot ),
                              PartitionTable::flagName( PartitionTable::Flag::Lvm ),
                              PartitionTable::flagName( PartitionTable::Flag::BiosGrub ),
                              PartitionTable::flagName( PartitionTable::Flag::Irst ) } ) );
    // These are bits 0, 5, 11 and 20. A walk over the bits that stopped at the first one without a
    // name would not get to the last.
    QCOMPARE( bits, ( QList< uint > { 0x1, 0x20, 0x800, 0x100000 } ) );
    QCOMPARE( list.item( 0 )->checkState(), Qt::Unchecked );
    QCOMPARE( list.item( 1 )->checkState(), Qt::Checked );
    // Reading the list back gives the checked flags without Swap, which had no row to be checked
    // in.
    QCOMPARE( flagsFromList( list ), PartitionTable::Flag::Lvm | PartitionTable::Flag::Irst );

    // Partially checked counts as not checked.
    list.item( 0 )->setCheckState( Qt::PartiallyChecked );
    list.item( 1 )->setCheckState( Qt::Unchecked );
    QCOMPARE( flagsFromList( list ), PartitionTable::Flags( PartitionTable::Flag::Irst ) );

    // Appended, not replaced.
    setFlagList( list, PartitionTable::Flag::Hidden, PartitionTable::Flag::None );
    // The four rows from before plus one: a caller who wants a fresh list has to clear it first.
    QCOMPARE( list.count(), 5 );

    // Every flag kpmcore names can be listed.
    QListWidget all;
    // All 32 bits are offered; those without a name must not produce empty rows, or the count
    // would exceed the number of named flags.
    setFlagList( all, PartitionTable::Flags( 0xffffffff ), PartitionTable::Flag::None );
    QCOMPARE( all.count(), PartitionTable::flagList().count() );
}

void
tst_PartitionDialogHelpers::testFlagsForTableType()
{
    QCOMPARE( flagsForTableType( PartitionTable::msdos ), PartitionTable::Flags( PartitionTable::Flag::Boot ) );
    QCOMPARE( flagsForTableType( PartitionTable::msdos_sectorbased ),
              PartitionTable::Flags( PartitionTable::Flag::Boot ) );
    QCOMPARE( flagsForTableType( PartitionTable::gpt ), PartitionTable::Flag::Boot | PartitionTable::Flag::BiosGrub );
    // An empty set is a proper answer: this table type gets no flags to choose from.
    QCOMPARE( flagsForTableType( PartitionTable::vmd ), PartitionTable::Flags() );
}

void
tst_PartitionDialogHelpers::testNameValidator_data()
{
    // Underscore, dot and hyphen are fine inside a name but not at its start, while slash and
    // blank are refused in later positions too.
    QTest::addColumn< QString >( "name" );
    QTest::addColumn< bool >( "acceptable" );
    QTest::newRow( "plain" ) << QStringLiteral( "vg0" ) << true;
    QTest::newRow( "punctuation" ) << QStringLiteral( "my-vg.data+1_x" ) << true;
    QTest::newRow( "underscore first" ) << QStringLiteral( "_vg" ) << false;
    QTest::newRow( "dot first" ) << QStringLiteral( ".vg" ) << false;
    QTest::newRow( "hyphen first" ) << QStringLiteral( "-vg" ) << false;
    QTest::newRow( "slash" ) << QStringLiteral( "vg/root" ) << false;
    QTest::newRow( "blank" ) << QStringLiteral( "vg root" ) << false;
}

void
tst_PartitionDialogHelpers::testNameValidator()
{
    QFETCH( QString, name );
    QFETCH( bool, acceptable );
    QObject owner;
    QValidator* validator = lvmNameValidator( &owner );
    // The validator belongs to the object passed in, so the caller need not delete it.
    QCOMPARE( validator->parent(), &owner );
    int pos = 0;
    // An Intermediate result counts as not acceptable here.
    QCOMPARE( validator->validate( name, pos ) == QValidator::Acceptable, acceptable );

    // What the user can type into a line edit carrying it.
    QLineEdit edit;
    edit.setValidator( validator );
    QTest::keyClicks( &edit, name );
    // A refused key is dropped and the following ones still arrive: "_vg" ends up as "vg", which
    // differs from the name.
    QCOMPARE( edit.text() == name, acceptable );
}

void
tst_PartitionDialogHelpers::testSizeFirstShow()
{
    SizeFixture f;
    Partition* freeSpace = f.freeSpaceAfter();
    QVERIFY( freeSpace );
    PartitionSizeController controller;
    // The free space itself is handed in, as when a new partition is about to be created in it.
    controller.init( f.disk.get(), freeSpace, Qt::green );
    // Either order of attaching.
    controller.setSpinBox( &f.spinBox );
    // QSpinBox stops at 99 by default, which would cut the 100 MiB below to 99. The limit
    // therefore has to be raised when the box is attached, before any value is shown.
    QCOMPARE( f.spinBox.maximum(), std::numeric_limits< int >::max() );
    controller.setPartResizerWidget( f.resizer, true );

    QCOMPARE( f.spinBox.value(), 100 );
    QCOMPARE( controller.firstSector(), 200 * MiB );
    QCOMPARE( controller.lastSector(), 300 * MiB - 1 );
    // Filling in the first value is no change by the user, so it must not count as one.
    QVERIFY( !controller.isDirty() );
    QCOMPARE( f.resizer->height(), PartResizerWidget::handleHeight() );
    QCOMPARE( f.resizer->palette().color( QPalette::Button ), QColor( Qt::green ) );
    // Nothing happens to the partition itself.
    QCOMPARE( freeSpace->firstSector(), 200 * MiB );
}

void
tst_PartitionDialogHelpers::testSizeCommit_data()
{
    // Sizes are in MiB, boundaries in sectors. The last row shows both limits at work: 250 MiB
    // from a start at 100 would end at 350, which is 50 past the room, so the start becomes 50 and
    // the end 300.
    QTest::addColumn< int >( "mib" );
    QTest::addColumn< qint64 >( "first" );
    QTest::addColumn< qint64 >( "last" );
    QTest::addColumn< bool >( "dirty" );

    // The partition spans 100 ... 200 MiB; it may grow into 1 ... 300 MiB.
    QTest::newRow( "same size" ) << 100 << 100 * MiB << 200 * MiB - 1 << false;
    QTest::newRow( "smaller" ) << 60 << 100 * MiB << 160 * MiB - 1 << true;
    QTest::newRow( "larger, fits after" ) << 150 << 100 * MiB << 250 * MiB - 1 << true;
    // Past the end of the room: the start moves left by the excess.
    QTest::newRow( "larger than the room after" ) << 250 << 50 * MiB << 300 * MiB - 1 << true;
}

void
tst_PartitionDialogHelpers::testSizeCommit()
{
    QFETCH( int, mib );
    QFETCH( qint64, first );
    QFETCH( qint64, last );
    QFETCH( bool, dirty );

    SizeFixture f;
    PartitionSizeController controller;
    controller.init( f.disk.get(), f.middle, Qt::blue );
    controller.setPartResizerWidget( f.resizer, true );
    // Attached after the resizer, the reverse of the order in testSizeFirstShow().
    controller.setSpinBox( &f.spinBox );
    QCOMPARE( f.spinBox.value(), 100 );
    QVERIFY( !controller.isDirty() );

    f.commit( mib );
    QCOMPARE( controller.firstSector(), first );
    QCOMPARE( controller.lastSector(), last );
    // The size is counted independently of the fixture's constant: 60 MiB are 60 * 1048576 / 512 =
    // 122880 sectors.
    QCOMPARE( controller.lastSector() - controller.firstSector() + 1, qint64( mib ) * 1024 * 1024 / 512 );
    // The new boundaries are written back to the box and must not alter the number just entered.
    QCOMPARE( f.spinBox.value(), mib );
    QCOMPARE( controller.isDirty(), dirty );
    // The controller keeps the new boundaries to itself; the partition still has its old ones
    // after a commit.
    QCOMPARE( f.middle->firstSector(), 100 * MiB );
    QCOMPARE( f.middle->lastSector(), 200 * MiB - 1 );
}

void
tst_PartitionDialogHelpers::testSizeFromResizer()
{
    SizeFixture f;
    PartitionSizeController controller;
    controller.init( f.disk.get(), f.middle, Qt::blue );
    controller.setPartResizerWidget( f.resizer, true );
    controller.setSpinBox( &f.spinBox );

    // A move of the handle by less than a MiB keeps the shown size: not dirty.
    QSignalSpy spinChanges( &f.spinBox, QOverload< int >::of( &QSpinBox::valueChanged ) );
    // With alignment on, the end could snap to a boundary and swallow a move by one sector.
    f.resizer->setAlign( false );
    // One sector less leaves 204799 sectors, or 99.9995 MiB, which truncates to 99. A single
    // sector is thus enough to change the shown size and set the dirty mark.
    QVERIFY( f.resizer->updateLastSector( 200 * MiB - 2 ) );
    QCOMPARE( f.spinBox.value(), 99 );
    QVERIFY( controller.isDirty() );

    // Dragging the end shows the new size (truncated to whole MiB).
    SizeFixture g;
    PartitionSizeController other;
    other.init( g.disk.get(), g.middle, Qt::blue );
    other.setSpinBox( &g.spinBox );
    other.setPartResizerWidget( g.resizer, true );
    g.resizer->setAlign( false );
    // From 100 MiB up to this sector are 150 MiB and 101 sectors; the box shows 150.
    QVERIFY( g.resizer->updateLastSector( 250 * MiB + 100 ) );
    QCOMPARE( g.spinBox.value(), 150 );
    QVERIFY( other.isDirty() );
    // The exact sector is kept: the rounded number in the box does not flow back into the
    // boundaries.
    QCOMPARE( other.lastSector(), 250 * MiB + 100 );

    // Re-attaching a fresh resizer starts the dirty mark afresh, keeping the boundaries.
    auto* fresh = new PartResizerWidget( &g.window );
    // Both resizers have the window as parent, so the old one stays alive and could still send
    // signals.
    other.setPartResizerWidget( fresh, true );
    QVERIFY( !other.isDirty() );
    QCOMPARE( other.lastSector(), 250 * MiB + 100 );
    // The old resizer no longer reaches the controller.
    g.resizer->updateLastSector( 210 * MiB );
    QCOMPARE( g.spinBox.value(), 150 );
}

void
tst_PartitionDialogHelpers::testSizeKeepsData()
{
    SizeFixture f;
    // 80 MiB of the 100 MiB are in use.
    f.middle->fileSystem().setSectorsUsed( 80 * MiB );
    PartitionSizeController controller;
    controller.init( f.disk.get(), f.middle, Qt::blue );
    controller.setSpinBox( &f.spinBox );
    // false means that the content is kept, so the used sectors limit how far the partition can
    // shrink; true, as in the other tests, means formatting.
    controller.setPartResizerWidget( f.resizer, false );
    QVERIFY( !controller.isDirty() );

    // Asks for less than the 80 MiB in use, so the request is raised and the box corrected.
    f.commit( 20 );
    QVERIFY2( controller.lastSector() - controller.firstSector() + 1 >= 80 * MiB,
              qPrintable( QString::number( controller.lastSector() - controller.firstSector() + 1 ) ) );
    QVERIFY( f.spinBox.value() >= 80 );

    // Formatting: the same request is granted.
    auto* fresh = new PartResizerWidget( &f.window );
    controller.setPartResizerWidget( fresh, true );
    // With formatting chosen, the used sectors no longer matter and exactly 20 MiB result.
    f.commit( 20 );
    QCOMPARE( controller.lastSector() - controller.firstSector() + 1, 20 * MiB );

    // Back to keeping the content: the 20 MiB chosen meanwhile grow to hold the data again.
    auto* keeping = new PartResizerWidget( &f.window );
    controller.setPartResizerWidget( keeping, false );
    QVERIFY2( controller.lastSector() - controller.firstSector() + 1 >= 80 * MiB,
              qPrintable( QString::number( controller.lastSector() - controller.firstSector() + 1 ) ) );
    // The partition grows at its end; its start has not moved.
    QCOMPARE( controller.firstSector(), 100 * MiB );
    QVERIFY( f.spinBox.value() >= 80 );
}

QTEST_MAIN( tst_PartitionDialogHelpers )

#include "tst_partitiondialoghelpers.moc"
