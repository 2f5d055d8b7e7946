/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "locale/removediacritics.h"

#include <QtTest>

// Feeds names and other text to removeDiacritics and compares the result with the expected plain
// letters. The table and the test slot are paired by name, one run per row.
class tst_RemoveDiacritics : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testRemove_data();
    void testRemove();
};

void
tst_RemoveDiacritics::testRemove_data()
{
    QTest::addColumn< QString >( "text" );
    QTest::addColumn< QString >( "expected" );

    QTest::newRow( "plain" ) << "John Smith"
                             << "John Smith";
    QTest::newRow( "accents" ) << QString::fromUtf8( "Zoë Ångström" ) << "Zoe Angstrom";
    // The two bytes are U+0301, a combining acute accent after a plain "e", so the mark arrives as
    // a character of its own.
    QTest::newRow( "decomposed input" ) << QString::fromUtf8( "Jose\xcc\x81" ) << "Jose";
    QTest::newRow( "Czech" ) << QString::fromUtf8( "Jiří Kovář" ) << "Jiri Kovar";
    QTest::newRow( "Vietnamese stacked marks" ) << QString::fromUtf8( "Nguyễn" ) << "Nguyen";
    // Unicode defines no decomposition for these letters, so stripping marks is not enough. The
    // text can also grow: "ß" becomes "ss".
    QTest::newRow( "letters without decomposition" )
        << QString::fromUtf8( "Łukasz Øster Straße" ) << "Lukasz Oster Strasse";
    QTest::newRow( "punctuation stays" ) << QString::fromUtf8( "O'Brien-Müller, Jr." ) << "O'Brien-Muller, Jr.";
    QTest::newRow( "other scripts stay" ) << QString::fromUtf8( "Иван 김" ) << QString::fromUtf8( "Иван 김" );
    QTest::newRow( "empty" ) << ""
                             << "";
}

void
tst_RemoveDiacritics::testRemove()
{
    QFETCH( QString, text );
    QFETCH( QString, expected );
    QCOMPARE( SelvaneUtils::removeDiacritics( text ), expected );
}

QTEST_GUILESS_MAIN( tst_RemoveDiacritics )
#include "tst_removediacritics.moc"
