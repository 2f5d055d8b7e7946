/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "gui/guihelpers.h"

#include <QApplication>
#include <QBoxLayout>
#include <QFontMetrics>
#include <QLabel>
#include <QPointer>
#include <QTest>

// Checks the font and layout helpers in SelvaneUtils. The font values must all follow the size
// that was set last, and the layout helpers must reach nested layouts. unmarginLayout() leaves the
// widgets' own margins alone, while clearLayout() schedules the widgets for deletion.
class tst_GuiHelpers : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testFonts_data();
    void testFonts();
    void testUnmarginLayout();
    void testClearLayout();
};

void
tst_GuiHelpers::testFonts_data()
{
    QTest::addColumn< int >( "points" );
    QTest::newRow( "12" ) << 12;
    // The rows share one process, so a height remembered from the 12-point row would be caught
    // here.
    QTest::newRow( "larger, measured again" ) << 20;
    QTest::newRow( "smaller, measured again" ) << 8;
}

void
tst_GuiHelpers::testFonts()
{
    QFETCH( int, points );

    SelvaneUtils::setDefaultFontSize( points );
    QCOMPARE( SelvaneUtils::defaultFontSize(), points );

    // The expected height is measured from the application's own font, so the test does not depend
    // on which fonts are installed.
    QFont font = QApplication::font();
    font.setPointSize( points );
    const int height = QFontMetrics( font ).height();
    QVERIFY( height > 0 );

    QCOMPARE( SelvaneUtils::defaultFontHeight(), height );
    QCOMPARE( SelvaneUtils::defaultFont().pointSize(), points );
    QCOMPARE( SelvaneUtils::defaultFont().family(), QApplication::font().family() );
    QCOMPARE( SelvaneUtils::largeFont().pointSize(), points + 4 );
    // The product is cut, not rounded: a height of 17 gives 27.2 and so an icon size of 27.
    QCOMPARE( SelvaneUtils::defaultIconSize(), QSize( int( 1.6 * height ), int( 1.6 * height ) ) );
}

void
tst_GuiHelpers::testUnmarginLayout()
{
    QWidget widget;
    auto* outer = new QVBoxLayout( &widget );
    auto* middle = new QHBoxLayout;
    auto* inner = new QVBoxLayout;
    outer->addLayout( middle );
    middle->addLayout( inner );
    auto* label = new QLabel( QStringLiteral( "x" ) );
    label->setContentsMargins( 3, 3, 3, 3 );
    inner->addWidget( label );
    // Every margin and the spacing start out non-zero, so a layout that the helper misses shows up
    // below.
    for ( QLayout* l :
          { static_cast< QLayout* >( outer ), static_cast< QLayout* >( middle ), static_cast< QLayout* >( inner ) } )
    {
        l->setContentsMargins( 5, 6, 7, 8 );
        l->setSpacing( 9 );
    }

    SelvaneUtils::unmarginLayout( outer );
    for ( QLayout* l :
          { static_cast< QLayout* >( outer ), static_cast< QLayout* >( middle ), static_cast< QLayout* >( inner ) } )
    {
        QCOMPARE( l->contentsMargins(), QMargins() );
        QCOMPARE( l->spacing(), 0 );
    }
    QCOMPARE( label->contentsMargins(), QMargins( 3, 3, 3, 3 ) );
}

void
tst_GuiHelpers::testClearLayout()
{
    QWidget widget;
    auto* outer = new QVBoxLayout( &widget );
    QPointer< QLabel > top = new QLabel( QStringLiteral( "top" ) );
    outer->addWidget( top );
    auto* nested = new QHBoxLayout;
    outer->addLayout( nested );
    QPointer< QLabel > inside = new QLabel( QStringLiteral( "inside" ) );
    nested->addWidget( inside );
    // A stretch holds neither a widget nor a layout, so this covers the third kind of layout item.
    outer->addStretch();

    SelvaneUtils::clearLayout( outer );
    QCOMPARE( outer->count(), 0 );
    // Widgets go only from the event loop.
    QVERIFY( top );
    QVERIFY( inside );
    // Carries out the pending deleteLater() calls at once, without entering the event loop.
    QCoreApplication::sendPostedEvents( nullptr, QEvent::DeferredDelete );
    QVERIFY( !top );
    QVERIFY( !inside );
    // The emptied layout stays installed on its widget and can be filled again.
    QCOMPARE( widget.layout(), outer );
}

QTEST_MAIN( tst_GuiHelpers )

#include "tst_guihelpers.moc"
