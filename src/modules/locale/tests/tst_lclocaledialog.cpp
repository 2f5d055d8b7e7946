/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "lclocaledialog.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>

// Checks the locale chooser without a user: which row it preselects for a guess, what it returns,
// and how OK, a double click and the selection work together. testSelection() runs once for each
// row of its data method, while the other two tests build their own dialogs. Where exec() is
// called, a timer queued beforehand ends the dialog from inside its event loop, since exec() would
// otherwise block the test.
class tst_LCLocaleDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testSelection_data();
    void testSelection();
    void testDoubleClickAccepts();
    void testOkFollowsSelection();
};

void
tst_LCLocaleDialog::testSelection_data()
{
    QTest::addColumn< QString >( "guess" );
    QTest::addColumn< QStringList >( "lines" );
    QTest::addColumn< int >( "row" );

    const QStringList two { QStringLiteral( "de_DE.UTF-8" ), QStringLiteral( "en_US.UTF-8" ) };
    QTest::newRow( "match" ) << QStringLiteral( "en_US.UTF-8" ) << two << 1;
    // An empty guess selects the first line, but a guess that matches no line, as in the next
    // case, selects nothing and gives row -1.
    QTest::newRow( "empty guess" ) << QString() << two << 0;
    QTest::newRow( "no match" ) << QStringLiteral( "fr_FR.UTF-8" ) << two << -1;
    QTest::newRow( "empty list" ) << QStringLiteral( "en_US.UTF-8" ) << QStringList() << -1;
}

void
tst_LCLocaleDialog::testSelection()
{
    QFETCH( QString, guess );
    QFETCH( QStringList, lines );
    QFETCH( int, row );

    LCLocaleDialog dialog( guess, lines );
    QVERIFY( dialog.isModal() );
    QCOMPARE( dialog.windowTitle(), QStringLiteral( "System locale setting" ) );
    QCOMPARE( dialog.localeList()->count(), lines.size() );
    QCOMPARE( dialog.localeList()->currentRow(), row );
    // Row -1 stands for no selection and must give an empty string; lines.at( -1 ) would be out of
    // range.
    QCOMPARE( dialog.selectedLCLocale(), row < 0 ? QString() : lines.at( row ) );
    // OK starts enabled, also with nothing selected; an empty answer is the caller's to ignore.
    QVERIFY( dialog.okButton()->isEnabled() );

    QTimer::singleShot( 0, &dialog, [ &dialog ] { dialog.okButton()->click(); } );
    QCOMPARE( dialog.exec(), int( QDialog::Accepted ) );
}

void
tst_LCLocaleDialog::testDoubleClickAccepts()
{
    LCLocaleDialog dialog( QString(), { QStringLiteral( "de_DE.UTF-8" ), QStringLiteral( "nl_NL.UTF-8" ) } );
    dialog.show();
    // The mouse events below need a window that is shown and laid out, or the item's rectangle
    // would mean nothing.
    QVERIFY( QTest::qWaitForWindowExposed( &dialog ) );
    auto* list = dialog.localeList();
    const QRect rect = list->visualItemRect( list->item( 1 ) );
    // visualItemRect() is in viewport coordinates, so the events go to the viewport and not to the
    // list itself.
    QTest::mouseClick( list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center() );
    QTest::mouseDClick( list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center() );
    QCOMPARE( dialog.result(), int( QDialog::Accepted ) );
    QVERIFY( !dialog.isVisible() );
    QCOMPARE( dialog.selectedLCLocale(), QStringLiteral( "nl_NL.UTF-8" ) );
}

void
tst_LCLocaleDialog::testOkFollowsSelection()
{
    LCLocaleDialog dialog( QStringLiteral( "de" ), { QStringLiteral( "de_DE.UTF-8" ) } );
    QVERIFY( dialog.okButton()->isEnabled() );
    // Unlike at the start, a change of the selection now decides about OK: clearing it disables
    // the button and selecting the line again enables it.
    dialog.localeList()->clearSelection();
    QVERIFY( !dialog.okButton()->isEnabled() );
    dialog.localeList()->item( 0 )->setSelected( true );
    QVERIFY( dialog.okButton()->isEnabled() );

    // Rejecting must report Rejected although a line is selected and OK is enabled.
    QTimer::singleShot( 0, &dialog, [ &dialog ] { dialog.reject(); } );
    QCOMPARE( dialog.exec(), int( QDialog::Rejected ) );
}

QTEST_MAIN( tst_LCLocaleDialog )

#include "tst_lclocaledialog.moc"
