/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "widgets/clickablelabel.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

// Checks that ClickableLabel emits clicked() when a left-button press is released within the
// application's double-click interval, and stays silent otherwise. Each row sets that interval
// first, so one synthetic press and release counts as short or long without any real waiting.
class tst_ClickableLabel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void cleanup();
    void testClick_data();
    void testClick();
};

void
tst_ClickableLabel::cleanup()
{
    // The interval is application-wide, so it is put back after every row, including one that
    // stopped at a failed check.
    QApplication::setDoubleClickInterval( 400 );
}

void
tst_ClickableLabel::testClick_data()
{
    QTest::addColumn< int >( "interval" );
    QTest::addColumn< bool >( "press" );
    QTest::addColumn< int >( "clicks" );

    // An interval of 0 makes every press a long one.
    QTest::newRow( "short press" ) << 60000 << true << 1;
    QTest::newRow( "long press" ) << 0 << true << 0;
    // Without a press to measure from, the release must not count as a click, however long the
    // interval.
    QTest::newRow( "release only" ) << 60000 << false << 0;
}

void
tst_ClickableLabel::testClick()
{
    QFETCH( int, interval );
    QFETCH( bool, press );
    QFETCH( int, clicks );

    QApplication::setDoubleClickInterval( interval );
    ClickableLabel label( QStringLiteral( "Erase disk" ), nullptr );
    label.resize( 100, 20 );
    QSignalSpy spy( &label, &ClickableLabel::clicked );

    if ( press )
    {
        QTest::mousePress( &label, Qt::LeftButton );
    }
    QTest::mouseRelease( &label, Qt::LeftButton );
    QCOMPARE( spy.count(), clicks );
}

QTEST_MAIN( tst_ClickableLabel )

#include "tst_clickablelabel.moc"
