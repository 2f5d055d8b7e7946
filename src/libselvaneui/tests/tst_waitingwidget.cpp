/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "widgets/waitingspinnerwidget.h"
#include "widgets/waitingwidget.h"

#include <QLabel>
#include <QLayout>
#include <QTest>

// Checks that a waiting widget shows its text in a centred label and runs a spinner sized from
// that label's font. The two parts are found as child objects, so the tests depend on their types
// and not on how the widget stores them.
class tst_WaitingWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testLayout();
    void testSetText();
};

void
tst_WaitingWidget::testLayout()
{
    WaitingWidget widget( QStringLiteral( "Loading location data..." ) );
    auto* label = widget.findChild< QLabel* >();
    QVERIFY( label );
    QCOMPARE( label->text(), QStringLiteral( "Loading location data..." ) );
    QCOMPARE( label->alignment(), Qt::AlignCenter );

    auto* spinner = widget.findChild< WaitingSpinnerWidget* >();
    QVERIFY( spinner );
    QCOMPARE( spinner->parentWidget(), &widget );
    QVERIFY( spinner->isSpinning() );
    // The running spinner disables its parent, which here is the waiting widget itself.
    QVERIFY( !widget.isEnabled() );

    // Sized from the label's font: s = 4 line heights.
    const int s = label->fontMetrics().height() * 4;
    // With a line height of 16, s is 64: radius and line length 32, line width 8, and a spinner of
    // 128 × 128.
    QCOMPARE( spinner->innerRadius(), s / 2 );
    QCOMPARE( spinner->lineLength(), s / 2 );
    QCOMPARE( spinner->lineWidth(), s / 8 );
    QCOMPARE( spinner->size(), QSize( 2 * ( s / 2 + s / 2 ), 2 * ( s / 2 + s / 2 ) ) );

    QCOMPARE( widget.layout()->contentsMargins(), QMargins() );
    QCOMPARE( widget.layout()->spacing(), 0 );
}

void
tst_WaitingWidget::testSetText()
{
    QWidget parent;
    // Owned by the parent, which deletes it at the end of the test.
    auto* widget = new WaitingWidget( QString(), &parent );
    widget->setText( QStringLiteral( "Requirements checking for module <i>welcome</i> is complete." ) );
    QCOMPARE( widget->findChild< QLabel* >()->text(),
              QStringLiteral( "Requirements checking for module <i>welcome</i> is complete." ) );
    QCOMPARE( widget->parentWidget(), &parent );
}

QTEST_MAIN( tst_WaitingWidget )

#include "tst_waitingwidget.moc"
