/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "widgets/clickablelabel.h"
#include "widgets/prettyradiobutton.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QTest>

// Checks PrettyRadioButton from the outside, through the widget tree and layouts that Qt exposes.
// It covers where added combo boxes go, when their row shows, and how a click on the label reaches
// the radio button. testOptions() runs twice, with the button checked or unchecked before the
// boxes are added.
class tst_PrettyRadioButton : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testOptions_data();
    void testOptions();
    void testNullBox();
    void testLabelChecks();
};

void
tst_PrettyRadioButton::testOptions_data()
{
    QTest::addColumn< bool >( "checkedFirst" );
    QTest::newRow( "added while unchecked" ) << false;
    QTest::newRow( "added while checked" ) << true;
}

void
tst_PrettyRadioButton::testOptions()
{
    QFETCH( bool, checkedFirst );

    PrettyRadioButton button;
    button.setText( QStringLiteral( "<strong>Erase disk</strong>" ) );
    // Set before any box exists, so the options row has to pick up the current state when it is
    // made, not just follow later toggles.
    button.buttonWidget()->setChecked( checkedFirst );

    // Created without a parent; being added gives each box the options row as its parent, so the
    // button's widget tree deletes them.
    auto* swap = new QComboBox;
    auto* fs = new QComboBox;
    button.addOptionsComboBox( swap );
    button.addOptionsComboBox( fs );

    QWidget* row = swap->parentWidget();
    QVERIFY( row );
    QCOMPARE( fs->parentWidget(), row );
    auto* grid = qobject_cast< QGridLayout* >( button.layout() );
    QVERIFY( grid );
    // Grid positions count from zero, so this is the second row and second column.
    QCOMPARE( grid->itemAtPosition( 1, 1 )->widget(), row );

    // Left to right in the order added, the stretch last.
    auto* options = qobject_cast< QHBoxLayout* >( row->layout() );
    QVERIFY( options );
    QCOMPARE( options->count(), 3 );
    QCOMPARE( options->itemAt( 0 )->widget(), swap );
    QCOMPARE( options->itemAt( 1 )->widget(), fs );
    QVERIFY( options->itemAt( 2 )->spacerItem() );

    // isVisibleTo() tells whether the row would show if the button did. isVisible() would be false
    // in both cases, as the button is never shown here.
    QCOMPARE( row->isVisibleTo( &button ), checkedFirst );
    button.buttonWidget()->setChecked( !checkedFirst );
    QCOMPARE( row->isVisibleTo( &button ), !checkedFirst );
}

void
tst_PrettyRadioButton::testNullBox()
{
    PrettyRadioButton button;
    // Comparing the count before and after shows that a null box creates neither an options row
    // nor any other widget.
    const int children = button.findChildren< QWidget* >().count();
    button.addOptionsComboBox( nullptr );
    QCOMPARE( button.findChildren< QWidget* >().count(), children );
    QCOMPARE( button.layout()->count(), 2 );
    button.toggleOptions( true );  // nothing to show, nothing breaks
}

void
tst_PrettyRadioButton::testLabelChecks()
{
    // This setting is application-wide and lasts for the rest of the run, so a test added after
    // this one gets the one-minute interval too.
    QApplication::setDoubleClickInterval( 60000 );
    PrettyRadioButton button;
    button.setText( QStringLiteral( "Manual partitioning" ) );
    button.setIconSize( QSize( 24, 24 ) );
    QCOMPARE( button.iconSize(), QSize( 24, 24 ) );
    button.show();
    QVERIFY( QTest::qWaitForWindowExposed( &button ) );

    auto* label = button.findChild< ClickableLabel* >();
    QVERIFY( label );
    QVERIFY( label->wordWrap() );
    QCOMPARE( label->text(), QStringLiteral( "Manual partitioning" ) );
    QCOMPARE( label->buddy(), button.buttonWidget() );

    QVERIFY( !button.buttonWidget()->isChecked() );
    // The click goes to the label and not to the radio button, so the state can change only if the
    // label passes it on.
    QTest::mouseClick( label, Qt::LeftButton );
    QVERIFY( button.buttonWidget()->isChecked() );
}

QTEST_MAIN( tst_PrettyRadioButton )

#include "tst_prettyradiobutton.moc"
