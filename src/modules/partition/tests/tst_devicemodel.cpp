/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "memorydisk.h"

#include "core/devicemodel.h"

#include "gui/guihelpers.h"

#include <QPixmap>
#include <QtTest>

// Checks the row order, the texts and the change signals of DeviceModel. testOrder() takes one
// model through init, add, swap and remove with devices of known nodes and reads the rows back
// through model indexes, as a view would. Two signal spies tell a reset of the whole model from a
// change of one row. testTexts() runs once per row of testTexts_data() and asks a single index for
// several roles. The tests own the devices and declare the model after them, so the model is
// destroyed first.
class tst_DeviceModel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void testOrder();
    void testTexts_data();
    void testTexts();
};

namespace
{
QStringList
nodes( const DeviceModel& model )
{
    QStringList result;
    for ( int row = 0; row < model.rowCount(); ++row )
    {
        result << model.deviceForIndex( model.index( row ) )->deviceNode();
    }
    return result;
}
}  // namespace

void
tst_DeviceModel::initTestCase()
{
    // The expected text contains "1019.8 MiB" with a decimal point; a default locale with a
    // decimal comma would not match it.
    QLocale::setDefault( QLocale::c() );
}

void
tst_DeviceModel::testOrder()
{
    auto sdz = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sdz" ) );
    auto sda = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sda" ) );
    auto sdm = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/sdm" ) );
    auto nvme = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/nvme0n1" ) );
    auto vda = makeMemoryDisk( PartitionTable::gpt, QStringLiteral( "/dev/vda" ) );

    DeviceModel model;
    QSignalSpy resets( &model, &QAbstractItemModel::modelReset );
    model.init( { sdz.get(), sda.get(), sdm.get() } );
    QCOMPARE(
        nodes( model ),
        ( QStringList { QStringLiteral( "/dev/sda" ), QStringLiteral( "/dev/sdm" ), QStringLiteral( "/dev/sdz" ) } ) );
    QCOMPARE( model.rowCount( model.index( 0 ) ), 0 );
    QCOMPARE( model.deviceForIndex( model.index( 3 ) ), nullptr );
    QCOMPARE( model.deviceForIndex( QModelIndex() ), nullptr );
    QVERIFY( !model.data( model.index( 3 ) ).isValid() );

    model.addDevice( nvme.get() );
    // "/dev/nvme0n1" sorts before "/dev/sda", so the older rows move down by one and sda stands in
    // row 1 for the swap below.
    QCOMPARE( model.deviceForIndex( model.index( 0 ) ), nvme.get() );

    // A swapped device keeps its row, even though /dev/vda sorts last.
    QSignalSpy changed( &model, &QAbstractItemModel::dataChanged );
    model.swapDevice( sda.get(), vda.get() );
    QCOMPARE( model.deviceForIndex( model.index( 1 ) ), vda.get() );
    QCOMPARE( changed.count(), 1 );
    QCOMPARE( changed.at( 0 ).at( 0 ).value< QModelIndex >(), model.index( 1 ) );
    model.swapDevice( sda.get(), sdm.get() );  // no longer there: nothing
    QCOMPARE( changed.count(), 1 );

    model.removeDevice( nvme.get() );
    // Removing sorts again: vda, which the swap had left in row 1, now goes behind sdz.
    QCOMPARE(
        nodes( model ),
        ( QStringList { QStringLiteral( "/dev/sdm" ), QStringLiteral( "/dev/sdz" ), QStringLiteral( "/dev/vda" ) } ) );
    // One reset each from init(), addDevice() and removeDevice(); the swaps add none.
    QCOMPARE( resets.count(), 3 );
}

void
tst_DeviceModel::testTexts_data()
{
    QTest::addColumn< QString >( "name" );
    QTest::addColumn< qint64 >( "cylinders" );
    QTest::addColumn< QString >( "text" );
    // 130 cylinders * 255 heads * 63 sectors * 512 bytes are 1069286400 bytes, or 1019.75 MiB,
    // shown with one decimal.
    QTest::newRow( "name, size and node" )
        << QStringLiteral( "ATA Disk" ) << qint64( 130 ) << QStringLiteral( "ATA Disk - 1019.8 MiB (/dev/sdx)" );
    QTest::newRow( "negative size: no size" )
        << QStringLiteral( "ATA Disk" ) << qint64( -1 ) << QStringLiteral( "ATA Disk - (/dev/sdx)" );
}

void
tst_DeviceModel::testTexts()
{
    QFETCH( QString, name );
    QFETCH( qint64, cylinders );
    DiskDevice disk( name, QStringLiteral( "/dev/sdx" ), 255, 63, cylinders, 512 );
    DeviceModel model;
    model.init( { &disk } );
    const QModelIndex index = model.index( 0 );
    QTEST( index.data().toString(), "text" );
    QTEST( index.data( Qt::ToolTipRole ).toString(), "text" );
    const QPixmap icon = index.data( Qt::DecorationRole ).value< QPixmap >();
    QVERIFY( !icon.isNull() );
    QCOMPARE( icon.size(), SelvaneUtils::defaultIconSize() * 3 );
    QVERIFY( !index.data( Qt::UserRole ).isValid() );
}

// QPixmap needs a GUI application object, so the guiless main would not do here.
QTEST_MAIN( tst_DeviceModel )

#include "tst_devicemodel.moc"
