/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "keyboardglobal.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

class TestKeyboardGlobal : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testModels();
    void testLayouts();
    void testMissingFile();
    void testRealRulesList();
};

namespace
{
QByteArray
fixture()
{
    return QFINDTESTDATA( "rules.lst" ).toLocal8Bit();
}
}  // namespace

void
TestKeyboardGlobal::testModels()
{
    const KeyboardGlobal::ModelTable models = KeyboardGlobal::parseKeyboardModels( fixture().constData() );
    // pc105 is marked as the default; a later equal description replaces an earlier one.
    QCOMPARE( models.value( QStringLiteral( "Generic 105-key PC  -  Default Keyboard Model" ) ),
              QStringLiteral( "pc105" ) );
    QCOMPARE( models.value( QStringLiteral( "Generic 104-key PC" ) ), QStringLiteral( "late" ) );
    QCOMPARE( models.size(), 2 );
    // Sorted by description.
    QCOMPARE( models.firstKey(), QStringLiteral( "Generic 104-key PC" ) );
}

void
TestKeyboardGlobal::testLayouts()
{
    const KeyboardGlobal::LayoutTable layouts = KeyboardGlobal::parseKeyboardLayouts( fixture().constData() );
    QCOMPARE(
        layouts.keys(),
        QStringList(
            { QStringLiteral( "de" ), QStringLiteral( "fr" ), QStringLiteral( "us" ), QStringLiteral( "zz" ) } ) );

    // A layout without variant lines has only the default.
    QCOMPARE( layouts[ QStringLiteral( "fr" ) ].description, QStringLiteral( "French" ) );
    QCOMPARE( layouts[ QStringLiteral( "fr" ) ].variants.size(), 1 );
    QCOMPARE( layouts[ QStringLiteral( "fr" ) ].variants.value( QStringLiteral( "Default" ), QStringLiteral( "x" ) ),
              QString() );

    // The variant section's entries; "nocolon" does not match, and the
    // option section's line after "!" is not a variant.
    const auto& de = layouts[ QStringLiteral( "de" ) ];
    QCOMPARE( de.variants.size(), 2 );
    QCOMPARE( de.variants.value( QStringLiteral( "German (no dead keys)" ) ), QStringLiteral( "nodeadkeys" ) );

    // A variant of a layout the layout section lacks makes that layout.
    QCOMPARE( layouts[ QStringLiteral( "zz" ) ].description, QStringLiteral( "zz" ) );
    QCOMPARE( layouts[ QStringLiteral( "zz" ) ].variants.value( QStringLiteral( "Only a variant" ) ),
              QStringLiteral( "bare" ) );
    // The section ends at the next "!" line.
    QVERIFY( !layouts.contains( QStringLiteral( "notalayout" ) ) );
}

void
TestKeyboardGlobal::testMissingFile()
{
    QTest::ignoreMessage( QtDebugMsg,
                          QRegularExpression( QStringLiteral( "X11 Keyboard model definitions not found!" ) ) );
    QVERIFY( KeyboardGlobal::parseKeyboardModels( "/nonexistent/base.lst" ).isEmpty() );
    QTest::ignoreMessage( QtDebugMsg,
                          QRegularExpression( QStringLiteral( "X11 Keyboard layout definitions not found!" ) ) );
    QVERIFY( KeyboardGlobal::parseKeyboardLayouts( "/nonexistent/base.lst" ).isEmpty() );
}

void
TestKeyboardGlobal::testRealRulesList()
{
    if ( !QFile::exists( QStringLiteral( "/usr/share/X11/xkb/rules/base.lst" ) ) )
    {
        QSKIP( "The X keyboard rules list is not installed (xkb-data)." );
    }
    const auto layouts = KeyboardGlobal::getKeyboardLayouts();
    QVERIFY( layouts.size() > 50 );
    QCOMPARE( layouts[ QStringLiteral( "de" ) ].variants.value( QStringLiteral( "German (no dead keys)" ) ),
              QStringLiteral( "nodeadkeys" ) );
    const auto models = KeyboardGlobal::getKeyboardModels();
    QVERIFY( models.values().contains( QStringLiteral( "pc105" ) ) );
}

QTEST_GUILESS_MAIN( TestKeyboardGlobal )

#include "tst_keyboardglobal.moc"
