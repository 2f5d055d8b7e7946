/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "keyboardpreview.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// Tests the keyboard preview, from its parsing of single symbols up to its size on screen. Most
// tests of the tool run put a shell script named ckbcomp first on PATH; it records its arguments
// and answers with one fixed key, so the tests can tell how often and with what it ran. Tests that
// need real symbols are skipped where ckbcomp is not installed. loadShown() is the shared path:
// show the preview, set layout and variant, wait for the symbols. PATH belongs to the whole
// process, so each test that changes it saves it first and puts it back at the end.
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
    void testToolTooSlow();
    void testCompiledOnce();
    void testGeometry_data();
    void testGeometry();
    void screenshots();

private:
    /// A stand-in ckbcomp first on PATH that writes its arguments to @p record.
    bool fakeTool( QTemporaryDir& dir, const QString& record, const QByteArray& before = QByteArray() );
    /// Shows @p preview, sets the layout and variant, and waits for the symbols.
    static bool loadShown( KeyBoardPreview& preview, const QString& layout, const QString& variant = QString() );
};

bool
TestKeyBoardPreview::loadShown( KeyBoardPreview& preview, const QString& layout, const QString& variant )
{
    // The preview starts the tool only once it is shown, so it has to be exposed before the layout
    // is set.
    preview.show();
    if ( !QTest::qWaitForWindowExposed( &preview ) )
    {
        return false;
    }
    // The spy must exist before the setters: for a layout that is already compiled the signal may
    // come from within setVariant().
    QSignalSpy loaded( &preview, &KeyBoardPreview::codesLoaded );
    preview.setLayout( layout );
    preview.setVariant( variant );
    // wait() only sees signals that arrive after it is called. Without looking at the count first,
    // a signal already received would cost the full 20 seconds and then fail.
    return loaded.count() > 0 || loaded.wait( 20000 );
}

void
TestKeyBoardPreview::testFromUnicodeString_data()
{
    QTest::addColumn< QString >( "raw" );
    QTest::addColumn< QString >( "character" );
    QTest::newRow( "U+" ) << "U+0031"
                          << "1";
    // The first three characters "+Ux" are dropped and the rest is read as hexadecimal: 0061 is
    // "a".
    QTest::newRow( "+U skips three" ) << "+Ux0061"
                                      << "a";
    // Key names and unknown prefixes give an empty string, which leaves the key blank.
    QTest::newRow( "a name" ) << "Escape" << QString();
    QTest::newRow( "lower-case u" ) << "u+0041" << QString();
    // The result is a single 16-bit QChar, so 0x1F600 keeps only its low 16 bits, 0xF600.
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
    // The size follows the highest key code, 5, and not the four keycode lines. Key code n is at
    // position n - 1, so codes[ 1 ] below is key code 2.
    QCOMPARE( codes.size(), 5 );
    QCOMPARE( codes[ 1 ].regular, QStringLiteral( "1" ) );
    QCOMPARE( codes[ 1 ].shift, QStringLiteral( "!" ) );
    // The third and fourth symbols of key code 2 are both U+0031, the same as the first. Such a
    // repeat is expected to be empty, so the key doesn't show "1" three times.
    QCOMPARE( codes[ 1 ].ctrl, QString() );
    QCOMPARE( codes[ 1 ].alt, QString() );
    QCOMPARE( codes[ 2 ].regular, QString() );
    // Three symbols are not enough: key code 4 stays empty altogether instead of being filled in
    // part.
    QCOMPARE( codes[ 3 ].regular, QString() );
    QCOMPARE( codes[ 4 ].regular, QStringLiteral( "4" ) );
    // The fourth symbol is U+00a4; the "= extra" after it must not disturb the line.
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
    // German swaps z and y, so key code 21, "y" on a US keyboard, carries "z".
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
    QVERIFY( loadShown( preview, layout ) );
    QCOMPARE( preview.regular_text( code ), regular );
    QCOMPARE( preview.shift_text( code ), shift );
    // Key codes start at 1, so 0 has no entry, and 100000 lies far beyond the list. Both must give
    // an empty string and not read outside it.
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
    // Names are compared with their case, so "US" gets the 105 keys used for layouts without an
    // arrangement of their own.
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
    QVERIFY( loadShown( preview, layout ) );
    qputenv( "PATH", oldPath );
    const KeyBoardPreview::KB* expected = arrangement == 104 ? &preview.arrangement104()
        : arrangement == 105                                 ? &preview.arrangement105()
                                                             : &preview.arrangement106();
    // arrangement() points at one of the preview's own members, so comparing addresses tells which
    // one is in use, not merely one that looks equal.
    QCOMPARE( preview.arrangement(), expected );
    QCOMPARE( preview.arrangement106().rows[ 0 ].size(), 14 );
    QCOMPARE( preview.arrangement106().rows[ 3 ].last(), 54 );
}

// Puts the script's directory in front of PATH so that it is found before an installed ckbcomp.
// The caller saves PATH beforehand and restores it. Text in the before argument is placed directly
// after the first line of the script and has to end with a newline. The arguments are appended to
// the record, one line per run, so its number of lines is the number of runs.
bool
TestKeyBoardPreview::fakeTool( QTemporaryDir& dir, const QString& record, const QByteArray& before )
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
    tool.write( "#!/bin/sh\n" + before + "echo \"$@\" >> '" + record.toUtf8()
                + "'\necho \"keycode 2 = U+0031 U+0021 U+0031 U+0031\"\n" );
    // The script must be closed before it is run: this writes out the buffered text, and Linux
    // refuses to execute a file that is still open for writing. A newly created file is not
    // executable either, hence the permissions.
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
    preview.show();
    QVERIFY( QTest::qWaitForWindowExposed( &preview ) );
    preview.setLayout( QStringLiteral( "de" ) );
    // The record appears with the first run, so its absence shows that setLayout() alone starts
    // nothing.
    QVERIFY( !QFile::exists( record ) );
    QVERIFY( loadShown( preview, QStringLiteral( "de" ) ) );
    QVERIFY( loadShown( preview, QStringLiteral( "de" ), QStringLiteral( "nodeadkeys" ) ) );
    // Created only after the two loads above, so the count of 0 below speaks for the empty layout
    // alone.
    QSignalSpy loaded( &preview, &KeyBoardPreview::codesLoaded );
    preview.setLayout( QString() );
    preview.setVariant( QString() );
    QVERIFY( !preview.isLoading() );
    QCOMPARE( loaded.count(), 0 );

    QFile calls( record );
    QVERIFY( calls.open( QIODevice::ReadOnly ) );
    // Two lines for two runs: -variant is passed only when there is one, and the empty layout
    // never reached the tool.
    QCOMPARE(
        calls.readAll(),
        QByteArray( "-model pc106 -layout de -compact\n-model pc106 -layout de -compact -variant nodeadkeys\n" ) );
    // The empty layout does not clear the symbols of the one before it.
    QCOMPARE( preview.regular_text( 2 ), QStringLiteral( "1" ) );
    qputenv( "PATH", oldPath );
}

void
TestKeyBoardPreview::testToolMissing()
{
    const QByteArray oldPath = qgetenv( "PATH" );
    QTemporaryDir empty;
    // PATH is replaced here, not extended, so that an installed ckbcomp can't be found either.
    qputenv( "PATH", empty.path().toUtf8() );
    KeyBoardPreview preview;
    preview.show();
    QVERIFY( QTest::qWaitForWindowExposed( &preview ) );
    preview.setLayout( QStringLiteral( "de" ) );
    // The expected warning has to be announced before the call that may print it; the test also
    // fails if it never comes.
    QTest::ignoreMessage( QtWarningMsg, "WARNING: ckbcomp not found , keyboard preview disabled" );
    preview.setVariant( QString() );
    // With its symbols loaded, "de" would have switched to the 105 keys. The 104 keys seen below
    // show that a failed run changes nothing.
    QTRY_VERIFY( !preview.isLoading() );
    // The arrangement stays as it was.
    QCOMPARE( preview.arrangement(), &preview.arrangement104() );
    qputenv( "PATH", oldPath );
}

void
TestKeyBoardPreview::testToolTooSlow()
{
    const QByteArray oldPath = qgetenv( "PATH" );
    QTemporaryDir dir;
    const QString record = dir.filePath( QStringLiteral( "calls" ) );
    // The script sleeps for 20 seconds against a limit of 300 ms, so only the timeout can end the
    // run within the 10 seconds allowed below.
    QVERIFY( fakeTool( dir, record, "sleep 20\n" ) );
    KeyBoardPreview preview;
    preview.setToolTimeout( 300 );
    preview.show();
    QVERIFY( QTest::qWaitForWindowExposed( &preview ) );
    QSignalSpy loaded( &preview, &KeyBoardPreview::codesLoaded );
    preview.setLayout( QStringLiteral( "de" ) );
    QTest::ignoreMessage( QtWarningMsg, "WARNING: ckbcomp failed, keyboard preview disabled" );
    QElapsedTimer clock;
    // Started before setVariant(), so a setter that blocked until the tool was done would count
    // against the limit too.
    clock.start();
    preview.setVariant( QString() );
    // The window goes on meanwhile: setting the variant only starts the tool.
    QVERIFY( preview.isLoading() );
    QTRY_VERIFY_WITH_TIMEOUT( !preview.isLoading(), 10000 );
    QVERIFY( clock.elapsed() < 10000 );
    // A stopped run must not announce symbols; arrangement and key texts stay as they were in a
    // new preview.
    QCOMPARE( loaded.count(), 0 );
    QCOMPARE( preview.arrangement(), &preview.arrangement104() );
    QCOMPARE( preview.regular_text( 2 ), QString() );
    qputenv( "PATH", oldPath );
}

void
TestKeyBoardPreview::testCompiledOnce()
{
    const QByteArray oldPath = qgetenv( "PATH" );
    QTemporaryDir dir;
    const QString record = dir.filePath( QStringLiteral( "calls" ) );
    QVERIFY( fakeTool( dir, record ) );

    // Set up while hidden, as the page is at start-up: nothing runs yet.
    KeyBoardPreview preview;
    preview.setLayout( QStringLiteral( "de" ) );
    preview.setVariant( QString() );
    QVERIFY( !preview.isLoading() );
    QVERIFY( !QFile::exists( record ) );

    // The spy is set up before show(), because showing the preview starts the waiting run and its
    // signal may arrive while the window is still being exposed.
    QSignalSpy loaded( &preview, &KeyBoardPreview::codesLoaded );
    preview.show();
    QVERIFY( QTest::qWaitForWindowExposed( &preview ) );
    QVERIFY( loaded.count() > 0 || loaded.wait( 20000 ) );
    QCOMPARE( preview.arrangement(), &preview.arrangement105() );

    // Quick picks while a run is going: each choice is compiled once and the last one is shown.
    preview.setLayout( QStringLiteral( "us" ) );
    preview.setVariant( QString() );
    preview.setLayout( QStringLiteral( "jp" ) );
    preview.setVariant( QString() );
    // The "us" run is still going when "jp" is chosen. The record below expects both, in that
    // order, and the last choice is the one displayed.
    QTRY_VERIFY( !preview.isLoading() );
    QCOMPARE( preview.arrangement(), &preview.arrangement106() );
    // All three layouts have been compiled by now, so each must load without a process, which the
    // check right after the load confirms.
    for ( const char* layout : { "de", "us", "jp", "de" } )
    {
        QVERIFY( loadShown( preview, QString::fromLatin1( layout ) ) );
        QVERIFY( !preview.isLoading() );
    }
    QCOMPARE( preview.arrangement(), &preview.arrangement105() );
    QCOMPARE( preview.regular_text( 2 ), QStringLiteral( "1" ) );

    QFile calls( record );
    QVERIFY( calls.open( QIODevice::ReadOnly ) );
    // "de" was chosen three times, "us" and "jp" twice each, yet each has a single line.
    QCOMPARE( calls.readAll(),
              QByteArray( "-model pc106 -layout de -compact\n"
                          "-model pc106 -layout us -compact\n"
                          "-model pc106 -layout jp -compact\n" ) );
    qputenv( "PATH", oldPath );
}

void
TestKeyBoardPreview::testGeometry_data()
{
    QTest::addColumn< int >( "width" );
    QTest::addColumn< int >( "keyWidth" );
    QTest::addColumn< int >( "maximumHeight" );
    // The maximum height is four key widths plus 31 in each row: 4 * 31 + 31 = 155, 4 * 40 + 31 =
    // 191 and 4 * 60 + 31 = 271.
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
    // The height asked for is the same in each case, so the differing key widths can come only
    // from the width.
    preview.resize( width, 191 );
    preview.show();
    QVERIFY( QTest::qWaitForWindowExposed( &preview ) );
    QCOMPARE( preview.currentKeyWidth(), keyWidth );
    QCOMPARE( preview.maximumHeight(), maximumHeight );
    // The minimum size does not depend on the current width.
    QCOMPARE( preview.minimumSize(), QSize( 500, 139 ) );
}

void
TestKeyBoardPreview::screenshots()
{
    // Runs only on request: the pictures are for people to look at and are not compared with
    // anything. The variable names the directory that gets "keyboard-preview-us.png" and
    // "keyboard-preview-de.png".
    const QString shots = qEnvironmentVariable( "SELVANE_TEST_SCREENSHOT_DIR" );
    if ( shots.isEmpty() || QStandardPaths::findExecutable( QStringLiteral( "ckbcomp" ) ).isEmpty() )
    {
        QSKIP( "Screenshots only when SELVANE_TEST_SCREENSHOT_DIR is set and ckbcomp is installed." );
    }
    for ( const char* layout : { "us", "de" } )
    {
        KeyBoardPreview preview;
        preview.resize( 800, 220 );
        QVERIFY( loadShown( preview, QString::fromLatin1( layout ) ) );
        QVERIFY( preview.grab().save( shots
                                      + QStringLiteral( "/keyboard-preview-%1.png" ).arg( QLatin1String( layout ) ) ) );
    }
}

// Widgets need a QApplication, which this macro creates; the guiless variant would not do.
QTEST_MAIN( TestKeyBoardPreview )

#include "tst_keyboardpreview.moc"
