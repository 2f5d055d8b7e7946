/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "widgets/fixedaspectratiolabel.h"

#include <QPainter>
#include <QTest>

// Checks that FixedAspectRatioLabel fits its picture into the label without distorting it, and
// that a label with text survives a resize. Each scaling row sets the pixmap at a first size,
// resizes the label and compares the pixmap it then holds.
class tst_FixedAspectRatioLabel : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testScaling_data();
    void testScaling();
    void testTextLabelKeepsText();
};

void
tst_FixedAspectRatioLabel::testScaling_data()
{
    QTest::addColumn< QSize >( "first" );
    QTest::addColumn< QSize >( "second" );
    QTest::addColumn< QSize >( "shown" );

    // The tighter side limits the 2:1 picture: a height of 100 allows a width of 200, and in the
    // next row a width of 100 allows a height of 50.
    QTest::newRow( "wide box" ) << QSize( 400, 400 ) << QSize( 400, 100 ) << QSize( 200, 100 );
    QTest::newRow( "tall box" ) << QSize( 400, 400 ) << QSize( 100, 400 ) << QSize( 100, 50 );
    // Going small first must not lose the detail when growing again.
    QTest::newRow( "shrink, then grow" ) << QSize( 10, 10 ) << QSize( 200, 200 ) << QSize( 200, 100 );
}

void
tst_FixedAspectRatioLabel::testScaling()
{
    QFETCH( QSize, first );
    QFETCH( QSize, second );
    QFETCH( QSize, shown );

    // 200 × 100: left half red, right half blue, with a sharp edge.
    QPixmap pixmap( 200, 100 );
    pixmap.fill( Qt::blue );
    {
        QPainter p( &pixmap );
        p.fillRect( 0, 0, 100, 100, Qt::red );
    }

    FixedAspectRatioLabel label;
    label.resize( first );
    label.show();
    // Qt holds back resize events for hidden widgets, so the label must be on screen first.
    QVERIFY( QTest::qWaitForWindowExposed( &label ) );
    label.setPixmap( pixmap );
    label.resize( second );
    QTRY_COMPARE( label.pixmap( Qt::ReturnByValue ).size(), shown );

    // At full size the edge at x = 100 must still be sharp. A picture enlarged from the 10 × 5 one
    // would be blurred there.
    if ( shown == pixmap.size() )
    {
        const QImage image = label.pixmap( Qt::ReturnByValue ).toImage();
        QCOMPARE( image.pixel( 97, 50 ), qRgb( 255, 0, 0 ) );
        QCOMPARE( image.pixel( 102, 50 ), qRgb( 0, 0, 255 ) );
    }
}

void
tst_FixedAspectRatioLabel::testTextLabelKeepsText()
{
    FixedAspectRatioLabel label;
    // Setting a pixmap on a QLabel discards its text, so a resize must not set one here.
    label.setText( QStringLiteral( "no picture" ) );
    label.show();
    QVERIFY( QTest::qWaitForWindowExposed( &label ) );
    label.resize( 300, 50 );
    QTRY_COMPARE( label.size(), QSize( 300, 50 ) );
    QCOMPARE( label.text(), QStringLiteral( "no picture" ) );
}

QTEST_MAIN( tst_FixedAspectRatioLabel )

#include "tst_fixedaspectratiolabel.moc"
