/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "viewsfixture.h"

#include "createvolumegroupdialog.h"
#include "listphysicalvolumewidgetitem.h"

#include <kpmcore/util/capacity.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

/// The volume-group dialogs' totals and OK rules over in-memory physical volumes (the resize dialog on a real group is in tst_partitiondialogsdisk).
class tst_VolumeGroupDialogs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs these slots in the order of declaration. Each one builds its own fixture and
    // dialog, so none depends on what an earlier one left behind.
    void testTotals();
    void testOkRules();
    void testUsedSize();
    void testAccept();
    void testCancel();
    void testScreenshot();
};

namespace
{
// Physical volumes of 10, 20 and 100 MiB (and one more of 1 MiB) on one disk.
struct PVFixture
{
    // The pointers in pvs refer to partitions placed on this disk, so the fixture has to outlive
    // the dialogs. The tests declare it first, which makes it the last to be destroyed.
    std::unique_ptr< DiskDevice > disk = makeDisk( 1, PartitionTable::gpt );
    QVector< const Partition* > pvs;

    PVFixture()
    {
        qint64 start = MiB;
        int n = 1;
        // Sizes in MiB, turned into sectors by the factor MiB. The volumes lie back to back from
        // sector 2048: the first takes 2048 to 22527 and the second starts at 22528. Row numbers
        // in the tests follow this order.
        for ( qint64 size : { 10, 20, 100, 1 } )
        {
            pvs << addPartition( *disk,
                                 disk->partitionTable(),
                                 PartitionRole::Primary,
                                 FileSystem::Lvm2_PV,
                                 start,
                                 start + size * MiB - 1,
                                 QStringLiteral( "/dev/sda%1" ).arg( n++ ) );
            start += size * MiB;
        }
    }
};

// The base dialog with its used size under the test's control.
class UsedSizeDialog : public VolumeGroupBaseDialog
{
public:
    UsedSizeDialog( QString& name, QVector< const Partition* > pvs )
        : VolumeGroupBaseDialog( name, pvs )
    {
    }
    // Refreshes the OK button itself, so that the new used size takes effect without waiting for a
    // check-box change.
    void setUsed( qint64 bytes )
    {
        setUsedSizeValue( bytes );
        updateOkButton();
    }
};

// Looks a widget up by object name. Name and type must both match the dialog's, since findChild()
// returns null otherwise and the callers use the result directly.
template < typename T >
T*
child( QWidget& w, const char* name )
{
    return w.findChild< T* >( QString::fromLatin1( name ) );
}

QPushButton*
okOf( QWidget& w )
{
    return child< QDialogButtonBox >( w, "buttonBox" )->button( QDialogButtonBox::Ok );
}

// Ticks a row as a user would. The list's change signal is handled before setCheckState() returns,
// so totals and the OK button can be compared right after.
void
check( QWidget& w, int row, bool on = true )
{
    child< QListWidget >( w, "pvList" )->item( row )->setCheckState( on ? Qt::Checked : Qt::Unchecked );
}
}  // namespace

// Extents are counted whole, so what is left over in a volume does not add to the total. The
// fixture gives sizes in sectors, while the labels are compared in bytes.
void
tst_VolumeGroupDialogs::testTotals()
{
    PVFixture f;
    QString name;
    QVector< const Partition* > selected;
    qint64 peSize = 4;
    CreateVolumeGroupDialog dlg( name, selected, f.pvs, peSize );
    auto* list = child< QListWidget >( dlg, "pvList" );
    QCOMPARE( list->count(), 4 );
    QCOMPARE( list->item( 0 )->text(),
              QStringLiteral( "/dev/sda1 | " ) + Capacity::formatByteSize( 10 * 1024 * 1024, 2 ) );
    QCOMPARE( list->item( 0 )->toolTip(), QStringLiteral( "/dev/sda1" ) );
    QCOMPARE( list->item( 0 )->sizeHint(), QSize( 0, 32 ) );
    QCOMPARE( list->item( 0 )->checkState(), Qt::Unchecked );
    auto* total = child< QLabel >( dlg, "totalSize" );
    auto* extents = child< QLabel >( dlg, "totalSectors" );
    QCOMPARE( extents->text(), QStringLiteral( "0" ) );

    // 10 MiB holds two whole 4 MiB extents.
    check( dlg, 0 );
    QCOMPARE( total->text(), Capacity::formatByteSize( 8 * 1024 * 1024, 2 ) );
    QCOMPARE( extents->text(), QStringLiteral( "2" ) );
    // 20 MiB: five more; the 1 MiB volume adds nothing.
    check( dlg, 1 );
    check( dlg, 3 );
    QCOMPARE( total->text(), Capacity::formatByteSize( 28 * 1024 * 1024, 2 ) );
    QCOMPARE( extents->text(), QStringLiteral( "7" ) );

    // A larger extent changes the count at once, the total only at the next check-box change.
    child< QSpinBox >( dlg, "peSize" )->setValue( 8 );
    // With 8 MiB extents the 10 and 20 MiB volumes hold one and two, hence 3, and 24 MiB once the
    // total is worked out again.
    QCOMPARE( extents->text(), QStringLiteral( "3" ) );
    QCOMPARE( total->text(), Capacity::formatByteSize( 28 * 1024 * 1024, 2 ) );
    // The 1 MiB volume holds no whole extent at either size, so the drop from 28 to 24 MiB comes
    // from the recalculation and not from the volume removed.
    check( dlg, 3, false );
    QCOMPARE( total->text(), Capacity::formatByteSize( 24 * 1024 * 1024, 2 ) );
    QCOMPARE( extents->text(), QStringLiteral( "3" ) );
}

// OK needs both a name and at least one checked volume. Each condition is taken away and given
// back separately, so neither can stand in for the other.
void
tst_VolumeGroupDialogs::testOkRules()
{
    PVFixture f;
    QString name;
    QVector< const Partition* > selected;
    qint64 peSize = 4;
    CreateVolumeGroupDialog dlg( name, selected, f.pvs, peSize );
    QCOMPARE( dlg.windowTitle(), QStringLiteral( "Create Volume Group" ) );
    auto* type = child< QComboBox >( dlg, "vgType" );
    QCOMPARE( type->count(), 2 );
    QCOMPARE( type->currentText(), QStringLiteral( "LVM" ) );
    QVERIFY( !type->isEnabled() );
    QCOMPARE( child< QSpinBox >( dlg, "peSize" )->minimum(), 1 );

    QVERIFY( !okOf( dlg )->isEnabled() );
    check( dlg, 0 );
    QVERIFY( !okOf( dlg )->isEnabled() );  // no name
    auto* edit = child< QLineEdit >( dlg, "vgName" );
    // Typed key by key, because a validator filters keystrokes but does not stop setText(). The
    // three leading characters are refused one at a time and the rest goes in.
    QTest::keyClicks( edit, QStringLiteral( "_.-vg0" ) );
    // The leading underscore, dot and hyphen cannot be typed.
    QCOMPARE( edit->text(), QStringLiteral( "vg0" ) );
    QVERIFY( okOf( dlg )->isEnabled() );
    check( dlg, 0, false );
    QVERIFY( !okOf( dlg )->isEnabled() );
    check( dlg, 2 );
    QVERIFY( okOf( dlg )->isEnabled() );
    edit->clear();
    QVERIFY( !okOf( dlg )->isEnabled() );
}

// The checked volumes must hold at least what the group already uses. The name is given from the
// start, so only the sizes decide about OK here.
void
tst_VolumeGroupDialogs::testUsedSize()
{
    PVFixture f;
    QString name = QStringLiteral( "vg" );
    UsedSizeDialog dlg( name, f.pvs );
    check( dlg, 0 );
    check( dlg, 1 );
    QVERIFY( okOf( dlg )->isEnabled() );
    // 28 MiB of whole extents checked: exactly that much in use is fine, more is not.
    dlg.setUsed( 28 * 1024 * 1024 );
    QCOMPARE( child< QLabel >( dlg, "usedSize" )->text(), Capacity::formatByteSize( 28 * 1024 * 1024, 2 ) );
    QVERIFY( okOf( dlg )->isEnabled() );
    // Leaves 8 MiB for 28 MiB in use. The used size is not set again, so the check-box change
    // alone has to renew the comparison.
    check( dlg, 1, false );
    QVERIFY( !okOf( dlg )->isEnabled() );
    // 100 MiB adds 25 extents of 4 MiB, which makes 108 MiB and covers the 28 MiB again.
    check( dlg, 2 );
    QVERIFY( okOf( dlg )->isEnabled() );
}

// The caller's name, selection and extent size serve as input and output: the first and last fill
// the form, and accepting writes all three back.
void
tst_VolumeGroupDialogs::testAccept()
{
    PVFixture f;
    QString name = QStringLiteral( "old" );
    const Partition* earlier = f.pvs.at( 3 );
    QVector< const Partition* > selected { earlier };
    qint64 peSize = 16;
    CreateVolumeGroupDialog dlg( name, selected, f.pvs, peSize );
    auto* edit = child< QLineEdit >( dlg, "vgName" );
    QCOMPARE( edit->text(), QStringLiteral( "old" ) );
    QCOMPARE( child< QSpinBox >( dlg, "peSize" )->value(), 16 );
    // Emptied first, as typed text would otherwise be added to "old".
    edit->clear();
    QTest::keyClicks( edit, QStringLiteral( "data-vg" ) );
    // Checked in reverse on purpose: the result below must follow the rows, not the order of
    // ticking.
    check( dlg, 2 );
    check( dlg, 0 );
    child< QSpinBox >( dlg, "peSize" )->setValue( 32 );
    // A click on a disabled button does nothing, so the accepted result also shows that OK was
    // enabled.
    QTest::mouseClick( okOf( dlg ), Qt::LeftButton );

    QCOMPARE( dlg.result(), int( QDialog::Accepted ) );
    QCOMPARE( name, QStringLiteral( "data-vg" ) );
    // Appended behind what the caller had, in list order.
    QCOMPARE( selected, ( QVector< const Partition* > { earlier, f.pvs.at( 0 ), f.pvs.at( 2 ) } ) );
    QCOMPARE( peSize, qint64( 32 ) );
}

// Name, selection and extent size are all changed in the form before rejecting, so a write-back of
// any of them ahead of acceptance would be noticed.
void
tst_VolumeGroupDialogs::testCancel()
{
    PVFixture f;
    QString name = QStringLiteral( "keep" );
    QVector< const Partition* > selected;
    qint64 peSize = 4;
    CreateVolumeGroupDialog dlg( name, selected, f.pvs, peSize );
    child< QLineEdit >( dlg, "vgName" )->setText( QStringLiteral( "other" ) );
    check( dlg, 1 );
    child< QSpinBox >( dlg, "peSize" )->setValue( 64 );
    dlg.reject();
    QCOMPARE( name, QStringLiteral( "keep" ) );
    QVERIFY( selected.isEmpty() );
    QCOMPARE( peSize, qint64( 4 ) );
}

void
tst_VolumeGroupDialogs::testScreenshot()
{
    PVFixture f;
    QString name = QStringLiteral( "vg0" );
    QVector< const Partition* > selected;
    qint64 peSize = 4;
    CreateVolumeGroupDialog dlg( name, selected, f.pvs, peSize );
    check( dlg, 0 );
    check( dlg, 2 );
    dlg.show();
    // A grab needs no visible window, but the wait also checks that the dialog really appears,
    // even when no picture is saved.
    QVERIFY( QTest::qWaitForWindowExposed( &dlg ) );
    saveScreenshot( &dlg, QStringLiteral( "createvolumegroupdialog" ) );
}

QTEST_MAIN( tst_VolumeGroupDialogs )

#include "tst_volumegroupdialogs.moc"
