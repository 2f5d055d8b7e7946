/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "viewsfixture.h"

#include "bootinfowidget.h"
#include "deviceinfowidget.h"
#include "restoreselectedbootloader.h"

#include "core/bootloadermodel.h"
#include "core/partutils.h"

#include "gui/guihelpers.h"

#include <QComboBox>
#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

// Checks the texts, icons and tool tips of the disk and firmware labels, and how a boot loader
// choice is found again in a combo box. Neither part needs a real disk: table types, firmware and
// model rows are supplied by the tests.
class tst_InfoWidgets : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanupTestCase();
    void testDeviceInfo_data();
    void testDeviceInfo();
    void testBootInfo_data();
    void testBootInfo();
    void testRestoreSelectedBootLoader_data();
    void testRestoreSelectedBootLoader();
};

namespace
{
// The full remainder of the GPT tool tip, since that row is compared for equality. A change of
// wording in the widget has to be repeated here.
const QString GPT_ADVICE = QStringLiteral(
    "<br><br>This is the recommended partition table type for modern systems which start from an <strong>EFI</strong> "
    "boot environment." );
// Only the beginning of the remainder: the MBR tool tip goes on after it, so testDeviceInfo()
// looks for it as a part.
const QString MBR_WARNING_START = QStringLiteral(
    "<br><br>This partition table type is only advisable on older systems which start from a <strong>BIOS</strong> "
    "boot environment." );
// The complete tool tip. It does not use the common first sentence, because a loop device has no
// partition table to name.
const QString LOOP_TEXT = QStringLiteral(
    "This is a <strong>loop</strong> device.<br><br>It is a pseudo-device with no partition table that makes a file "
    "accessible as a block device. This kind of setup usually only contains a single filesystem." );
}  // namespace

void
tst_InfoWidgets::cleanupTestCase()
{
    // testBootInfo() leaves its last firmware override in place; an empty value takes it off
    // again.
    PartUtils::overrideEfiSystem( std::nullopt );
}

void
tst_InfoWidgets::testDeviceInfo_data()
{
    // The table type travels as an int, which QtTest can store and print without a registered enum
    // type, and is cast back when used.
    QTest::addColumn< int >( "type" );
    QTest::addColumn< QString >( "shortName" );
    QTest::addColumn< QString >( "toolTip" );
    // Builds the sentence shared by the ordinary table types. A type without advice of its own,
    // such as "Amiga", has this as its whole tool tip.
    const auto first = []( const QString& name )
    { return QStringLiteral( "This device has a <strong>%1</strong> partition table." ).arg( name ); };
    QTest::newRow( "gpt" ) << int( PartitionTable::gpt ) << QStringLiteral( "GPT" )
                           << first( QStringLiteral( "GPT" ) ) + GPT_ADVICE;
    QTest::newRow( "msdos" ) << int( PartitionTable::msdos ) << QStringLiteral( "MBR" )
                             << first( QStringLiteral( "MBR" ) ) + MBR_WARNING_START;
    // Both MS-DOS variants must look the same to the user, so this row expects what the one above
    // does.
    QTest::newRow( "msdos, sector based" ) << int( PartitionTable::msdos_sectorbased ) << QStringLiteral( "MBR" )
                                           << first( QStringLiteral( "MBR" ) ) + MBR_WARNING_START;
    QTest::newRow( "loop" ) << int( PartitionTable::loop ) << QStringLiteral( "loop" ) << LOOP_TEXT;
    QTest::newRow( "amiga" ) << int( PartitionTable::amiga ) << QStringLiteral( "Amiga" )
                             << first( QStringLiteral( "Amiga" ) );
    QTest::newRow( "mac" ) << int( PartitionTable::mac ) << QStringLiteral( "Mac" ) << first( QStringLiteral( "Mac" ) );
    QTest::newRow( "sun" ) << int( PartitionTable::sun ) << QStringLiteral( "Sun" ) << first( QStringLiteral( "Sun" ) );
    QTest::newRow( "bsd: kpmcore's name" )
        << int( PartitionTable::bsd ) << QStringLiteral( "BSD" ) << first( QStringLiteral( "BSD" ) );
    QTest::newRow( "dvh: kpmcore's name" )
        << int( PartitionTable::dvh ) << QStringLiteral( "DVH" ) << first( QStringLiteral( "DVH" ) );
    // The same short text that the widget shows before a type is set, so for this row the tool tip
    // is the more telling check.
    QTest::newRow( "unknown" ) << int( PartitionTable::unknownTableType ) << QStringLiteral( " ? " )
                               << QStringLiteral( "This installer <strong>cannot detect a partition table</strong>" );
}

void
tst_InfoWidgets::testDeviceInfo()
{
    QFETCH( int, type );
    QFETCH( QString, shortName );
    QFETCH( QString, toolTip );

    DeviceInfoWidget widget;
    auto* label = widget.findChild< QLabel* >( QStringLiteral( "deviceInfoLabel" ) );
    auto* icon = widget.findChild< QLabel* >( QStringLiteral( "deviceInfoIcon" ) );
    QVERIFY( label && icon );
    // Until a disk is chosen: the unknown type.
    QCOMPARE( label->text(), QStringLiteral( " ? " ) );
    QCOMPARE( icon->size(), SelvaneUtils::defaultIconSize() );
    // This overload returns a pixmap by value, which is null if none is set, so there is no
    // pointer to check first.
    QVERIFY( !icon->pixmap( Qt::ReturnByValue ).isNull() );
    QVERIFY( icon->toolTip().startsWith( QStringLiteral( "The type of <strong>partition table</strong>" ) ) );

    widget.setPartitionTableType( PartitionTable::TableType( type ) );
    QCOMPARE( label->text(), shortName );
    // For these three types the expected text is only the start of a longer tool tip, so it cannot
    // be compared for equality.
    if ( type == PartitionTable::msdos || type == PartitionTable::msdos_sectorbased
         || type == PartitionTable::unknownTableType )
    {
        // The MBR opening sentence has 55 characters, so 60 reach just into the break after it.
        // The unknown type's text has 63 and is cut inside its closing tag. The full text is
        // checked on the next line.
        QVERIFY2( label->toolTip().startsWith( toolTip.left( 60 ) ), qPrintable( label->toolTip() ) );
        QVERIFY( label->toolTip().contains( toolTip ) );
    }
    else
    {
        // Equality also proves that no advice is appended to types that have none.
        QCOMPARE( label->toolTip(), toolTip );
    }
    QCOMPARE( label->palette().color( QPalette::WindowText ), QColor( QStringLiteral( "#4D4D4D" ) ) );
    QVERIFY( label->autoFillBackground() );
    // The numeric type goes into the name, so each row's picture gets a name of its own, even for
    // the two called "MBR".
    saveScreenshot( &widget, QStringLiteral( "deviceinfo-%1" ).arg( type ) );
}

void
tst_InfoWidgets::testBootInfo_data()
{
    QTest::addColumn< bool >( "efi" );
    QTest::addColumn< QString >( "text" );
    QTest::addColumn< QString >( "toolTipStart" );
    // The space at the end belongs to the expected text and brings it to the four characters of
    // "BIOS". It is trimmed only for the screenshot's name.
    QTest::newRow( "efi" ) << true << QStringLiteral( "EFI " )
                           << QStringLiteral(
                                  "This system was started with an <strong>EFI</strong> boot environment." );
    QTest::newRow( "bios" ) << false << QStringLiteral( "BIOS" )
                            << QStringLiteral(
                                   "This system was started with a <strong>BIOS</strong> boot environment." );
}

void
tst_InfoWidgets::testBootInfo()
{
    QFETCH( bool, efi );
    // Builds the widget under the opposite firmware. If it kept the answer from its construction,
    // the checks after the retranslation would fail.
    PartUtils::overrideEfiSystem( !efi );
    BootInfoWidget widget;
    auto* label = widget.findChild< QLabel* >( QStringLiteral( "bootInfoLabel" ) );
    QVERIFY( label && widget.findChild< QLabel* >( QStringLiteral( "bootInfoIcon" ) ) );

    // The firmware is asked again at every retranslation.
    PartUtils::overrideEfiSystem( efi );
    widget.retranslateUi();
    // Compares directly with the "text" column of the current row, so that column needs no QFETCH.
    QTEST( label->text(), "text" );
    QFETCH( QString, toolTipStart );
    QVERIFY( label->toolTip().startsWith( toolTipStart ) );
    saveScreenshot( &widget, QStringLiteral( "bootinfo-%1" ).arg( label->text().trimmed() ) );
}

void
tst_InfoWidgets::testRestoreSelectedBootLoader_data()
{
    QTest::addColumn< QString >( "path" );
    QTest::addColumn< int >( "expected" );
    // Rows count from 0 in the order sda, sdb, sdc, so sdb is row 1.
    QTest::newRow( "second disk" ) << QStringLiteral( "/dev/sdb" ) << 1;
    QTest::newRow( "gone: the first row" ) << QStringLiteral( "/dev/sdq" ) << 0;
    // No row has an empty path, so this must end like a disk that has disappeared.
    QTest::newRow( "empty: the first row" ) << QString() << 0;
}

void
tst_InfoWidgets::testRestoreSelectedBootLoader()
{
    QFETCH( QString, path );
    QStandardItemModel model;
    for ( const QString& node :
          { QStringLiteral( "/dev/sda" ), QStringLiteral( "/dev/sdb" ), QStringLiteral( "/dev/sdc" ) } )
    {
        auto* item = new QStandardItem( node );
        // The path sits in its own role, as in the real model. The visible text happens to be the
        // same here.
        item->setData( node, BootLoaderModel::BootLoaderPathRole );
        // The model takes ownership of the item, so it is not deleted here.
        model.appendRow( item );
    }
    QComboBox combo;
    combo.setModel( &model );
    // Starts on a row that no data row expects, so both a match and the fallback to row 0 have to
    // move the selection.
    combo.setCurrentIndex( 2 );
    Selvane::restoreSelectedBootLoader( combo, path );
    QTEST( combo.currentIndex(), "expected" );

    // An empty model: the combo is left alone.
    QStandardItemModel empty;
    QComboBox emptyCombo;
    emptyCombo.setModel( &empty );
    Selvane::restoreSelectedBootLoader( emptyCombo, path );
    // With no rows there is nothing to fall back to, so the index must stay at -1, whichever path
    // was asked for.
    QCOMPARE( emptyCombo.currentIndex(), -1 );
}

QTEST_MAIN( tst_InfoWidgets )

#include "tst_infowidgets.moc"
