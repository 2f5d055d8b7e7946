/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "viewsfixture.h"

#include "encryptwidget.h"

#include "utils/images.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QtTest>

/// The passphrase entry's states, pictures and signals, driven through its real child widgets.
class tst_EncryptWidget : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testWalkThrough();
    void testEmptyEntries();
    void testUncheckClears();
    void testResetQuiet();
    void testLanguageChange();
    void testScreenshot();
};

namespace
{
// Borrowed pointers to the children of one widget, valid only as long as that widget lives.
struct Parts
{
    QCheckBox* box;
    QLineEdit* passphrase;
    QLineEdit* confirm;
    QLabel* icon;
};

// A child that is not found gives a null pointer. testWalkThrough() checks all four; the other
// tests use them directly.
Parts
partsOf( EncryptWidget& w )
{
    return { w.findChild< QCheckBox* >( QStringLiteral( "m_encryptCheckBox" ) ),
             w.findChild< QLineEdit* >( QStringLiteral( "m_passphraseLineEdit" ) ),
             w.findChild< QLineEdit* >( QStringLiteral( "m_confirmLineEdit" ) ),
             w.findChild< QLabel* >( QStringLiteral( "m_iconLabel" ) ) };
}

// Renders the expected picture at the label's current size, so it can be compared pixel by pixel
// with the shown one. Images are used because QPixmap has no comparison of content.
QImage
picture( SelvaneUtils::ImageType type, const QLabel* label )
{
    return SelvaneUtils::defaultPixmap( type, SelvaneUtils::ImageMode::Plain, label->size() ).toImage();
}

// Unpacks the single argument of the emission with index i. The callers compare the spy's count
// first, so that i is in range.
EncryptWidget::State
stateAt( const QSignalSpy& spy, int i )
{
    return spy.at( i ).at( 0 ).value< EncryptWidget::State >();
}
}  // namespace

void
tst_EncryptWidget::testWalkThrough()
{
    EncryptWidget w;
    w.show();
    QVERIFY( QTest::qWaitForWindowExposed( &w ) );
    Parts p = partsOf( w );
    QVERIFY( p.box && p.passphrase && p.confirm && p.icon );
    QCOMPARE( p.box->text(), QStringLiteral( "En&crypt system" ) );
    QCOMPARE( p.passphrase->echoMode(), QLineEdit::Password );
    // Means something only because the window is exposed: in a hidden window isVisible() is false
    // for every child.
    QVERIFY( !p.passphrase->isVisible() && !p.confirm->isVisible() && !p.icon->isVisible() );
    QCOMPARE( w.state(), EncryptWidget::EncryptionDisabled );

    QSignalSpy spy( &w, &EncryptWidget::stateChanged );
    // Clicks near the left edge, on the box itself. If the widget is wider than its text, its
    // centre may lie outside the area that reacts to clicks.
    QTest::mouseClick( p.box, Qt::LeftButton, Qt::NoModifier, QPoint( 4, p.box->height() / 2 ) );
    QCOMPARE( spy.count(), 1 );
    QCOMPARE( stateAt( spy, 0 ), EncryptWidget::EncryptionUnconfirmed );
    QVERIFY( p.passphrase->isVisible() && p.confirm->isVisible() );
    QVERIFY( p.passphrase->text().isEmpty() && p.confirm->text().isEmpty() );
    // pixmap() returns a null pointer when none was ever set, while a cleared label may hold a
    // null pixmap. Both count as no picture.
    QVERIFY( !p.icon->pixmap() || p.icon->pixmap()->isNull() );

    // One character in the first entry: the mismatch picture and its tool tip, still unconfirmed.
    QTest::keyClicks( p.passphrase, QStringLiteral( "s" ) );
    // The text changed but the state did not, so no second signal may come.
    QCOMPARE( spy.count(), 1 );
    QVERIFY( p.icon->isVisible() );
    QVERIFY( p.icon->pixmap() );
    QCOMPARE( p.icon->pixmap()->toImage(), picture( SelvaneUtils::ImageType::No, p.icon ) );
    QCOMPARE( p.icon->toolTip(), QStringLiteral( "Please enter the same passphrase in both boxes." ) );
    // The passphrase is handed out only once confirmed; until then callers get an empty string.
    QVERIFY( w.passphrase().isEmpty() );

    // The same in the confirmation: confirmed, once.
    QTest::keyClicks( p.confirm, QStringLiteral( "s" ) );
    QCOMPARE( spy.count(), 2 );
    QCOMPARE( stateAt( spy, 1 ), EncryptWidget::EncryptionConfirmed );
    QCOMPARE( p.icon->pixmap()->toImage(), picture( SelvaneUtils::ImageType::Yes, p.icon ) );
    QVERIFY( p.icon->toolTip().isEmpty() );
    QCOMPARE( w.passphrase(), QStringLiteral( "s" ) );

    // Case matters and nothing is trimmed.
    QTest::keyClicks( p.confirm, QStringLiteral( " " ) );
    QCOMPARE( w.state(), EncryptWidget::EncryptionUnconfirmed );
    QVERIFY( w.passphrase().isEmpty() );
    QTest::keyClick( p.confirm, Qt::Key_Backspace );
    QCOMPARE( w.state(), EncryptWidget::EncryptionConfirmed );
    // This empties the confirmation, which already makes it unconfirmed. The "S" typed next
    // changes the picture's reason at most, not the state.
    QTest::keyClick( p.confirm, Qt::Key_Backspace );
    QTest::keyClicks( p.confirm, QStringLiteral( "S" ) );
    QCOMPARE( w.state(), EncryptWidget::EncryptionUnconfirmed );
    // Two signals from before, then one each for the space, for its removal and for the emptied
    // confirmation. Typing "S" adds none.
    QCOMPARE( spy.count(), 5 );
}

void
tst_EncryptWidget::testEmptyEntries()
{
    EncryptWidget w;
    w.show();
    Parts p = partsOf( w );
    p.box->setChecked( true );
    QTest::keyClicks( p.passphrase, QStringLiteral( "ab" ) );
    QTest::keyClicks( p.confirm, QStringLiteral( "ab" ) );
    QCOMPARE( w.state(), EncryptWidget::EncryptionConfirmed );

    // Emptied one after the other, so the widget passes through a mismatch of "" and "ab" before
    // both are empty. The two equal empty entries must not count as confirmed.
    for ( QLineEdit* e : { p.passphrase, p.confirm } )
    {
        // One key press for each of the two characters; the cursor is still at the end after
        // typing.
        QTest::keyClick( e, Qt::Key_Backspace );
        QTest::keyClick( e, Qt::Key_Backspace );
    }
    // Emptied: no picture, unconfirmed while the box is checked.
    QVERIFY( !p.icon->pixmap() || p.icon->pixmap()->isNull() );
    QVERIFY( p.icon->toolTip().isEmpty() );
    QCOMPARE( w.state(), EncryptWidget::EncryptionUnconfirmed );
    QVERIFY( w.passphrase().isEmpty() );
}

void
tst_EncryptWidget::testUncheckClears()
{
    EncryptWidget w;
    w.show();
    Parts p = partsOf( w );
    p.box->setChecked( true );
    QTest::keyClicks( p.passphrase, QStringLiteral( "secret" ) );
    QTest::keyClicks( p.confirm, QStringLiteral( "secret" ) );
    QCOMPARE( w.state(), EncryptWidget::EncryptionConfirmed );

    // Created only now, so the signals from checking the box and typing are not counted.
    QSignalSpy spy( &w, &EncryptWidget::stateChanged );
    p.box->setChecked( false );
    // Unchecking also clears both entries. Those text changes must not bring signals of their own,
    // such as a passing unconfirmed state.
    QCOMPARE( spy.count(), 1 );
    QCOMPARE( stateAt( spy, 0 ), EncryptWidget::EncryptionDisabled );
    QVERIFY( p.passphrase->text().isEmpty() && p.confirm->text().isEmpty() );
    QVERIFY( !p.passphrase->isVisible() && !p.icon->isVisible() );
    QVERIFY( w.passphrase().isEmpty() );

    // Checked again: the old passphrase is gone.
    p.box->setChecked( true );
    QCOMPARE( w.state(), EncryptWidget::EncryptionUnconfirmed );
    QVERIFY( p.passphrase->text().isEmpty() );

    // reset() from state 2 as well.
    QTest::keyClicks( p.passphrase, QStringLiteral( "x" ) );
    QTest::keyClicks( p.confirm, QStringLiteral( "x" ) );
    QCOMPARE( w.state(), EncryptWidget::EncryptionConfirmed );
    w.reset();
    QCOMPARE( w.state(), EncryptWidget::EncryptionDisabled );
    // reset() has to undo the check mark as well as the texts, so that the box and the state
    // agree.
    QVERIFY( !p.box->isChecked() && p.passphrase->text().isEmpty() && p.confirm->text().isEmpty() );
}

void
tst_EncryptWidget::testResetQuiet()
{
    EncryptWidget w;
    QSignalSpy spy( &w, &EncryptWidget::stateChanged );
    // The state is already disabled, so resetting changes nothing and must stay silent.
    w.reset();
    QCOMPARE( spy.count(), 0 );
    QCOMPARE( w.state(), EncryptWidget::EncryptionDisabled );
}

void
tst_EncryptWidget::testLanguageChange()
{
    EncryptWidget w;
    w.show();
    Parts p = partsOf( w );
    // Replaces the form's own text. The language change below must bring the form's text back.
    w.setText( QStringLiteral( "En&crypt" ) );
    QCOMPARE( p.box->text(), QStringLiteral( "En&crypt" ) );
    p.box->setChecked( true );
    // "a" against an empty confirmation is a mismatch, which puts up the picture that the language
    // change has to remove.
    QTest::keyClicks( p.passphrase, QStringLiteral( "a" ) );
    QVERIFY( p.icon->pixmap() && !p.icon->pixmap()->isNull() );

    QEvent change( QEvent::LanguageChange );
    // sendEvent() delivers at once, unlike postEvent(), so the results can be checked on the next
    // line.
    QCoreApplication::sendEvent( &w, &change );
    // The form's texts again: the picture goes with the label's empty text.
    QCOMPARE( p.box->text(), QStringLiteral( "En&crypt system" ) );
    QCOMPARE( p.passphrase->placeholderText(), QStringLiteral( "Passphrase" ) );
    QVERIFY( !p.icon->pixmap() || p.icon->pixmap()->isNull() );
    // Only texts are renewed; the check mark still counts and the state must survive.
    QCOMPARE( w.state(), EncryptWidget::EncryptionUnconfirmed );
}

void
tst_EncryptWidget::testScreenshot()
{
    EncryptWidget w;
    w.resize( 600, w.height() );
    w.show();
    QVERIFY( QTest::qWaitForWindowExposed( &w ) );
    Parts p = partsOf( w );
    p.box->setChecked( true );
    QTest::keyClicks( p.passphrase, QStringLiteral( "hunter2" ) );
    // One character short of the passphrase, which gives the mismatch picture. The "2" typed below
    // completes it, as the cursor is at the end.
    QTest::keyClicks( p.confirm, QStringLiteral( "hunter" ) );
    saveScreenshot( &w, QStringLiteral( "encryptwidget-mismatch" ) );
    QTest::keyClicks( p.confirm, QStringLiteral( "2" ) );
    saveScreenshot( &w, QStringLiteral( "encryptwidget-confirmed" ) );
    QCOMPARE( w.state(), EncryptWidget::EncryptionConfirmed );
}

QTEST_MAIN( tst_EncryptWidget )

#include "tst_encryptwidget.moc"
