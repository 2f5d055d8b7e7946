/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "keyboardpreview.h"

#include <QApplication>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

class TestKeyBoardPreview : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testFromUnicodeString_data();
    void testFromUnicodeString();
    void testParseByKeyCode();
    void testRealTool_data();
    void testRealTool();
    void testArrangement_data();
    void testArrangement();
    void testToolArguments();
    void testToolMissing();
    void testGeometry_data();
    void testGeometry();
    void screenshots();

private:
    /// A stand-in ckbcomp first on PATH that writes its arguments to @p record.
    bool fakeTool( QTemporaryDir& dir, const QString& record );
};

void
TestKeyBoardPreview::testFromUnicodeString_data()
{
    QTest::addColumn< QString >( "raw" );
    QTest::addColumn< QString >( "character" );
    QTest::newRow( "U+" ) << "U+0031"
                          << "1";
    QTest::newRow( "+U skips three" ) << "+Ux0061"
                                      << "a";
    QTest::newRow( "a name" ) << "Escape" << QString();
    QTest::newRow( "lower-case u" ) << "u+0041" << QString();
    QTest::newRow( "beyond 16 bits" ) << "U+1F600" << QString( QChar( 0xF600 ) );
}

void
TestKeyBoardPreview::testFromUnicodeString()
{
    QFETCH( QString, raw );
    QFETCH( QString, character );
    QCOMPARE( KeyBoardPreview::fromUnicodeString( raw ), character );
}

void
TestKeyBoardPreview::testParseByKeyCode()
{
    // Key code 3 is missing and key code 4 has only three symbols: key code 5
    // keeps its own symbols all the same.
    const QByteArray output = "keymaps 0-2\n"
                              "keycode 1 = Escape Escape Escape Escape\n"
                              "keycode 2 = U+0031 U+0021 U+0031 U+0031\n"
                              "keycode 4 = U+0033 U+00a7 U+00b3\n"
                              "keycode 5 = U+0034 U+0024 U+00bc U+00a4 = extra\n";
    const QList< KeyBoardPreview::Code > codes = KeyBoardPreview::parseCodes( output );
    QCOMPARE( codes.size(), 5 );
    QCOMPARE( codes[ 1 ].regular, QStringLiteral( "1" ) );
    QCOMPARE( codes[ 1 ].shift, QStringLiteral( "!" ) );
    QCOMPARE( codes[ 1 ].ctrl, QString() );
    QCOMPARE( codes[ 1 ].alt, QString() );
    QCOMPARE( codes[ 2 ].regular, QString() );
    QCOMPARE( codes[ 3 ].regular, QString() );
    QCOMPARE( codes[ 4 ].regular, QStringLiteral( "4" ) );
    QCOMPARE( codes[ 4 ].alt, QStringLiteral( "¤" ) );
}

void
TestKeyBoardPreview::testRealTool_data()
{
    QTest::addColumn< QString >( "layout" );
    QTest::addColumn< int >( "code" );
    QTest::addColumn< QString >( "regular" );
    QTest::addColumn< QString >( "shift" );
    QTest::newRow( "us 2" ) << "us" << 2 << "1"
                            << "!";
    QTest::newRow( "de z and y swapped" ) << "de" << 21 << "z"
                                          << "Z";
    // ckbcomp never lists key code 85: the key after it keeps its symbols.
    QTest::newRow( "de 86 after the gap" ) << "de" << 86 << "<"
                                           << ">";
    // Japanese lists no key code 41: the keys after it keep theirs.
    QTest::newRow( "jp 44 after the gap" ) << "jp" << 44 << "z"
                                           << "Z";
}

void
TestKeyBoardPreview::testRealTool()
{
    if ( QStandardPaths::findExecutable( QStringLiteral( "ckbcomp" ) ).isEmpty() )
    {
        QSKIP( "ckbcomp (console-setup) is not installed." );
    }
    QFETCH( QString, layout );
    QFETCH( int, code );
    QFETCH( QString, regular );
    QFETCH( QString, shift );

    KeyBoardPreview preview;
    preview.setLayout( layout );
    preview.setVariant( QString() );
    QCOMPARE( preview.regular_text( code ), regular );
    QCOMPARE( preview.shift_text( code ), shift );
    QCOMPARE( preview.regular_text( 0 ), QString() );
    QCOMPARE( preview.regular_text( 100000 ), QString() );
}

void
TestKeyBoardPreview::testArrangement_data()
{
    QTest::addColumn< QString >( "layout" );
    QTest::addColumn< int >( "arrangement" );
    QTest::newRow( "us" ) << "us" << 104;
    QTest::newRow( "th" ) << "th" << 104;
    QTest::newRow( "jp" ) << "jp" << 106;
    QTest::newRow( "gb" ) << "gb" << 105;
    QTest::newRow( "US is not us" ) << "US" << 105;
}

void
TestKeyBoardPreview::testArrangement()
{
    QFETCH( QString, layout );
    QFETCH( int, arrangement );

    // The stand-in answers at once; which arrangement is chosen does not depend on it.
    const QByteArray oldPath = qgetenv( "PATH" );
    QTemporaryDir dir;
    QVERIFY( fakeTool( dir, dir.filePath( QStringLiteral( "calls" ) ) ) );
    KeyBoardPreview preview;
    preview.setLayout( layout );
    preview.setVariant( QString() );
    qputenv( "PATH", oldPath );
    const KeyBoardPreview::KB* expected = arrangement == 104 ? &preview.arrangement104()
        : arrangement == 105                                 ? &preview.arrangement105()
                                                             : &preview.arrangement106();
    QCOMPARE( preview.arrangement(), expected );
    QCOMPARE( preview.arrangement106().rows[ 0 ].size(), 14 );
    QCOMPARE( preview.arrangement106().rows[ 3 ].last(), 54 );
}

bool
TestKeyBoardPreview::fakeTool( QTemporaryDir& dir, const QString& record )
{
    if ( !dir.isValid() )
    {
        return false;
    }
    QFile tool( dir.filePath( QStringLiteral( "ckbcomp" ) ) );
    if ( !tool.open( QIODevice::WriteOnly ) )
    {
        return false;
    }
    // The tool gets no environment of ours: the record's path is written into it.
    tool.write( "#!/bin/sh\necho \"$@\" >> '" + record.toUtf8()
                + "'\necho \"keycode 2 = U+0031 U+0021 U+0031 U+0031\"\n" );
    tool.close();
    tool.setPermissions( QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner );
    qputenv( "PATH", dir.path().toUtf8() + ':' + qgetenv( "PATH" ) );
    return true;
}

void
TestKeyBoardPreview::testToolArguments()
{
    const QByteArray oldPath = qgetenv( "PATH" );
    QTemporaryDir dir;
    const QString record = dir.filePath( QStringLiteral( "calls" ) );
    QVERIFY( fakeTool( dir, record ) );

    KeyBoardPreview preview;
    preview.setLayout( QStringLiteral( "de" ) );
    QVERIFY( !QFile::exists( record ) );
    preview.setVariant( QString() );
    preview.setVariant( QStringLiteral( "nodeadkeys" ) );
    preview.setLayout( QString() );
    preview.setVariant( QString() );

    QFile calls( record );
    QVERIFY( calls.open( QIODevice::ReadOnly ) );
    QCOMPARE(
        calls.readAll(),
        QByteArray( "-model pc106 -layout de -compact\n-model pc106 -layout de -compact -variant nodeadkeys\n" ) );
    QCOMPARE( preview.regular_text( 2 ), QStringLiteral( "1" ) );
    qputenv( "PATH", oldPath );
}

void
TestKeyBoardPreview::testToolMissing()
{
    const QByteArray oldPath = qgetenv( "PATH" );
    QTemporaryDir empty;
    qputenv( "PATH", empty.path().toUtf8() );
    KeyBoardPreview preview;
    preview.setLayout( QStringLiteral( "de" ) );
    QTest::ignoreMessage( QtWarningMsg, "WARNING: ckbcomp not found , keyboard preview disabled" );
    preview.setVariant( QString() );
    // The arrangement stays as it was.
    QCOMPARE( preview.arrangement(), &preview.arrangement104() );
    qputenv( "PATH", oldPath );
}

void
TestKeyBoardPreview::testGeometry_data()
{
    QTest::addColumn< int >( "width" );
    QTest::addColumn< int >( "keyWidth" );
    QTest::addColumn< int >( "maximumHeight" );
    QTest::newRow( "smallest window" ) << 560 << 31 << 155;
    QTest::newRow( "medium" ) << 700 << 40 << 191;
    QTest::newRow( "wide" ) << 1000 << 60 << 271;
}

void
TestKeyBoardPreview::testGeometry()
{
    QFETCH( int, width );
    QFETCH( int, keyWidth );
    QFETCH( int, maximumHeight );
    KeyBoardPreview preview;
    preview.resize( width, 191 );
    preview.show();
    QVERIFY( QTest::qWaitForWindowExposed( &preview ) );
    QCOMPARE( preview.currentKeyWidth(), keyWidth );
    QCOMPARE( preview.maximumHeight(), maximumHeight );
    QCOMPARE( preview.minimumSize(), QSize( 500, 139 ) );
}

void
TestKeyBoardPreview::screenshots()
{
    const QString shots = qEnvironmentVariable( "SELVANE_TEST_SCREENSHOT_DIR" );
    if ( shots.isEmpty() || QStandardPaths::findExecutable( QStringLiteral( "ckbcomp" ) ).isEmpty() )
    {
        QSKIP( "Screenshots only when SELVANE_TEST_SCREENSHOT_DIR is set and ckbcomp is installed." );
    }
    for ( const char* layout : { "us", "de" } )
    {
        KeyBoardPreview preview;
        preview.resize( 800, 220 );
        preview.setLayout( QString::fromLatin1( layout ) );
        preview.setVariant( QString() );
        preview.show();
        QVERIFY( QTest::qWaitForWindowExposed( &preview ) );
        QVERIFY( preview.grab().save( shots
                                      + QStringLiteral( "/keyboard-preview-%1.png" ).arg( QLatin1String( layout ) ) ) );
    }
}

QTEST_MAIN( TestKeyBoardPreview )

#include "tst_keyboardpreview.moc"
