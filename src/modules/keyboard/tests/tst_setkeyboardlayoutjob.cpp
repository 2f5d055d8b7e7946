/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "setkeyboardlayoutjob.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "testsupport/escapefixture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// Returns empty bytes for a file that can't be opened, so a missing file fails a comparison with
// expected contents but looks the same as an empty one.
QByteArray
readFile( const QString& path )
{
    QFile f( path );
    return f.open( QIODevice::ReadOnly ) ? f.readAll() : QByteArray();
}

// Creates missing parent directories first, since QFile won't. A short write counts as failure.
bool
writeFile( const QString& path, const QByteArray& contents )
{
    QDir().mkpath( QFileInfo( path ).path() );
    QFile f( path );
    return f.open( QIODevice::WriteOnly ) && f.write( contents ) == contents.size();
}
}  // namespace

// Runs the keyboard job against a throwaway target root and compares the files it leaves there
// byte for byte. init() prepares the root and publishes its path in global storage, where the job
// finds it; path() maps a name inside the target to the real file on the host. The lookup in the
// keymap table is also tested by itself, without a root.
class TestSetKeyboardLayoutJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();

    void testLegacyKeymap_data();
    void testLegacyKeymap();
    void testBuiltInTable();
    void testFiles();
    void testVConsoleKeepsOtherLines_data();
    void testVConsoleKeepsOtherLines();
    void testConvertedKeymap();
    void testX11FileName_data();
    void testX11FileName();
    void testNoEtcDefault();
    void testFailures();
    void testEscapes_data();
    void testEscapes();
    void testRunningSystemRefused_data();
    void testRunningSystemRefused();

private:
    QString path( const QString& inTarget ) const { return m_root->filePath( inTarget ); }
    Selvane::JobResult run( SetKeyboardLayoutJob& job ) { return job.exec(); }

    // One queue serves all the tests, so its global storage outlives each of them. Tests may
    // remove or replace the root mount point because init() sets it again.
    Selvane::JobQueue m_queue;
    // Replacing the pointer deletes the former directory with its contents, so no test sees the
    // files of another.
    std::unique_ptr< QTemporaryDir > m_root;
};

void
TestSetKeyboardLayoutJob::initTestCase()
{
    // The job reaches global storage through the queue's instance, which the member m_queue has to
    // have set up by now.
    QVERIFY( Selvane::JobQueue::instance() );
}

// Qt Test calls this before each test function and again before each data row, so every row starts
// with an empty target.
void
TestSetKeyboardLayoutJob::init()
{
    m_root = std::make_unique< QTemporaryDir >();
    QVERIFY( m_root->isValid() );
    // The job writes etc/default/keyboard only where this directory exists, so without it
    // testFiles() would find no such file.
    QVERIFY( QDir( m_root->path() ).mkpath( QStringLiteral( "etc/default" ) ) );
    m_queue.globalStorage()->insert( Selvane::GSKeys::rootMountPoint(), m_root->path() );
}

void
TestSetKeyboardLayoutJob::testLegacyKeymap_data()
{
    QTest::addColumn< QByteArray >( "table" );
    QTest::addColumn< QString >( "model" );
    QTest::addColumn< QString >( "layout" );
    QTest::addColumn< QString >( "variant" );
    QTest::addColumn< QString >( "keymap" );

    // A row holds keymap, layout, model, variant and options. Comments and blank lines are
    // skipped, a run of tabs separates like a single one, and "-" stands for an empty variant.
    const QByteArray de = "# comment\n\nde\tde\tpc105\t-\tx\nde-latin1-nodeadkeys\t\tde\tpc105\tnodeadkeys\tx\n";
    QTest::newRow( "exact row wins" ) << de << "pc105"
                                      << "de" << QString() << "de";
    // Both rows fit layout and model; the variant decides, so "nodeadkeys" picks the second row
    // although the first one comes earlier.
    QTest::newRow( "variant picks the other row" ) << de << "pc105"
                                                   << "de"
                                                   << "nodeadkeys"
                                                   << "de-latin1-nodeadkeys";
    // Rows may list several layouts, but the job sets just one, so only the first of the list can
    // match: "mk" finds "mk,us".
    const QByteArray multi = "mk-utf\tmk,us\tpc105\t-\tx\nwin\tus,de\tpc105\t,winkeys\tx\n";
    QTest::newRow( "first of several layouts" ) << multi << "pc105"
                                                << "mk" << QString() << "mk-utf";
    // In ",winkeys" the empty part before the comma belongs to "us". With the comma dropped, the
    // rest equals the wanted "winkeys".
    QTest::newRow( "leading comma of the variant dropped" ) << multi << "pc105"
                                                            << "us"
                                                            << "winkeys"
                                                            << "win";
    // "de" is in the table only as the second layout of "us,de", so the result is an empty string,
    // which means no keymap was found.
    QTest::newRow( "never a later layout of the list" ) << multi << "pc105"
                                                        << "de" << QString() << QString();
    // The two rows are equally good, so a later row has to be strictly better to replace an
    // earlier one. The empty model also shows that a differing model does not rule a row out.
    QTest::newRow( "earlier of equal rows wins" )
        << QByteArray( "one\tfr\tpc105\t-\tx\ntwo\tfr\tpc105\t-\tx\n" ) << QString() << "fr" << QString() << "one";
    // The row would match, but it lacks the fifth field and is skipped as incomplete.
    QTest::newRow( "four fields ignored" )
        << QByteArray( "short\tfr\tpc105\t-\n" ) << QString() << "fr" << QString() << QString();
}

void
TestSetKeyboardLayoutJob::testLegacyKeymap()
{
    QFETCH( QByteArray, table );
    QFETCH( QString, model );
    QFETCH( QString, layout );
    QFETCH( QString, variant );
    QFETCH( QString, keymap );

    // QBuffer works on the array it is given and does not copy it, so the table must outlive the
    // buffer. The lookup expects a device that is already open.
    QBuffer buffer( &table );
    QVERIFY( buffer.open( QIODevice::ReadOnly | QIODevice::Text ) );
    QCOMPARE( SetKeyboardLayoutJob::findLegacyKeymap( buffer, model, layout, variant ), keymap );
}

void
TestSetKeyboardLayoutJob::testBuiltInTable()
{
    // The table built into the module is systemd's kbd-model-map.
    QFile table( QStringLiteral( ":/kbd-model-map" ) );
    // Opening the resource also proves that it was linked into the test program.
    QVERIFY( table.open( QIODevice::ReadOnly | QIODevice::Text ) );
    QCOMPARE( SetKeyboardLayoutJob::findLegacyKeymap(
                  table, QStringLiteral( "pc105" ), QStringLiteral( "de" ), QStringLiteral( "nodeadkeys" ) ),
              QStringLiteral( "de-latin1-nodeadkeys" ) );
}

// A single run writes all three files. No converted keymap path is given, so the console keymap
// "de" comes from the built-in table.
void
TestSetKeyboardLayoutJob::testFiles()
{
    SetKeyboardLayoutJob job( QStringLiteral( "pc105" ),
                              QStringLiteral( "de" ),
                              QString(),
                              QStringLiteral( "00-keyboard.conf" ),
                              QString(),
                              true );
    QVERIFY( run( job ) );

    QCOMPARE( readFile( path( QStringLiteral( "etc/vconsole.conf" ) ) ), QByteArray( "KEYMAP=de\n" ) );
    // With an empty variant the XkbVariant line is left out altogether, whereas
    // etc/default/keyboard below keeps its key with an empty value.
    QCOMPARE( readFile( path( QStringLiteral( "etc/X11/xorg.conf.d/00-keyboard.conf" ) ) ),
              QByteArray( "# Read and parsed by systemd-localed. It's probably wise not to edit this file\n"
                          "# manually too freely.\n"
                          "Section \"InputClass\"\n"
                          "        Identifier \"system-keyboard\"\n"
                          "        MatchIsKeyboard \"on\"\n"
                          "        Option \"XkbLayout\" \"de\"\n"
                          "        Option \"XkbModel\" \"pc105\"\n"
                          "EndSection\n" ) );
    QCOMPARE( readFile( path( QStringLiteral( "etc/default/keyboard" ) ) ),
              QByteArray( "# KEYBOARD CONFIGURATION FILE\n\n# Consult the keyboard(5) manual page.\n\n"
                          "XKBMODEL=\"pc105\"\nXKBLAYOUT=\"de\"\nXKBVARIANT=\"\"\nXKBOPTIONS=\"\"\n\n"
                          "BACKSPACE=\"guess\"\n" ) );
}

void
TestSetKeyboardLayoutJob::testVConsoleKeepsOtherLines_data()
{
    QTest::addColumn< QByteArray >( "before" );
    QTest::addColumn< QByteArray >( "after" );
    // The job is run for the layout "gb", which the built-in table maps to the console keymap
    // "uk". Only the KEYMAP line may change; the font setting stays where it was.
    QTest::newRow( "replaced in place" ) << QByteArray( "FONT=lat9w-16\nKEYMAP=us\n" )
                                         << QByteArray( "FONT=lat9w-16\nKEYMAP=uk\n" );
    QTest::newRow( "appended" ) << QByteArray( "FONT=lat9w-16\n" ) << QByteArray( "FONT=lat9w-16\nKEYMAP=uk\n" );
    // Both assignments must change: the file is read as shell-style settings, where a leftover
    // later KEYMAP=fr would override the new one. The indented line is recognised too and loses
    // its blanks.
    QTest::newRow( "every line replaced" )
        << QByteArray( "  KEYMAP=us\nFONT=x\nKEYMAP=fr\n" ) << QByteArray( "KEYMAP=uk\nFONT=x\nKEYMAP=uk\n" );
}

void
TestSetKeyboardLayoutJob::testVConsoleKeepsOtherLines()
{
    QFETCH( QByteArray, before );
    QFETCH( QByteArray, after );
    QVERIFY( writeFile( path( QStringLiteral( "etc/vconsole.conf" ) ), before ) );
    SetKeyboardLayoutJob job( QStringLiteral( "pc105" ),
                              QStringLiteral( "gb" ),
                              QString(),
                              QStringLiteral( "00-keyboard.conf" ),
                              QString(),
                              true );
    QVERIFY( run( job ) );
    QCOMPARE( readFile( path( QStringLiteral( "etc/vconsole.conf" ) ) ), after );
}

void
TestSetKeyboardLayoutJob::testConvertedKeymap()
{
    // The lookup goes by file name, made of layout, hyphen and variant, so one byte of contents is
    // enough even though this is no real gzip file.
    QVERIFY( writeFile( path( QStringLiteral( "usr/share/keymaps/xkb/de-nodeadkeys.map.gz" ) ), "x" ) );
    SetKeyboardLayoutJob job( QStringLiteral( "pc105" ),
                              QStringLiteral( "de" ),
                              QStringLiteral( "nodeadkeys" ),
                              QStringLiteral( "00-keyboard.conf" ),
                              QStringLiteral( "/usr/share/keymaps/xkb" ),
                              true );
    QVERIFY( run( job ) );
    // A converted keymap takes precedence over the table, which would have given
    // "de-latin1-nodeadkeys" for the same choice.
    QCOMPARE( readFile( path( QStringLiteral( "etc/vconsole.conf" ) ) ), QByteArray( "KEYMAP=de-nodeadkeys\n" ) );
    QVERIFY( readFile( path( QStringLiteral( "etc/X11/xorg.conf.d/00-keyboard.conf" ) ) )
                 .contains( "        Option \"XkbVariant\" \"nodeadkeys\"\n" ) );

    // No row of the table and no converted keymap: the X11 layout itself.
    SetKeyboardLayoutJob unknown(
        QString(), QStringLiteral( "zz" ), QString(), QStringLiteral( "00-keyboard.conf" ), QString(), true );
    // This runs in the same target, so it also replaces the KEYMAP line left by the first job.
    QVERIFY( run( unknown ) );
    QCOMPARE( readFile( path( QStringLiteral( "etc/vconsole.conf" ) ) ), QByteArray( "KEYMAP=zz\n" ) );
}

// A name without a leading slash is resolved against etc/X11/xorg.conf.d in the target, one with a
// leading slash against the target root. Either may contain "..", as long as the result stays
// below the root.
void
TestSetKeyboardLayoutJob::testX11FileName_data()
{
    QTest::addColumn< QString >( "configured" );
    QTest::addColumn< QString >( "written" );
    QTest::addColumn< bool >( "ok" );
    QTest::newRow( "bare name" ) << "00-keyboard.conf"
                                 << "etc/X11/xorg.conf.d/00-keyboard.conf" << true;
    // The doubled slash must neither end up in the path nor make it point at the host's own etc.
    QTest::newRow( "absolute path below the root" ) << "//etc/X11/xorg.conf.d/90-kbd.conf"
                                                    << "etc/X11/xorg.conf.d/90-kbd.conf" << true;
    QTest::newRow( "absolute path elsewhere in etc" ) << "/etc/kbd/x.conf"
                                                      << "etc/kbd/x.conf" << true;
    QTest::newRow( "absolute path outside etc" ) << "/usr/share/X11/xorg.conf.d/00-keyboard.conf"
                                                 << "usr/share/X11/xorg.conf.d/00-keyboard.conf" << true;
    // The three ".." use up xorg.conf.d, X11 and etc, which leads exactly to the root, so the file
    // is still inside the target.
    QTest::newRow( "bare name with .. that stays below the root" ) << "../../../inside.conf"
                                                                   << "inside.conf" << true;
    // The fourth ".." climbs one level above the root, so the job must refuse the name.
    QTest::newRow( "out of the root with .." ) << "../../../../outside.conf"
                                               << "../outside.conf" << false;
    // An absolute name starts at the root itself, so the first ".." already leaves it.
    QTest::newRow( "absolute, out of the root with .." ) << "/../../outside.conf"
                                                         << "../../outside.conf" << false;
}

void
TestSetKeyboardLayoutJob::testX11FileName()
{
    QFETCH( QString, configured );
    QFETCH( QString, written );
    QFETCH( bool, ok );

    SetKeyboardLayoutJob job(
        QStringLiteral( "pc105" ), QStringLiteral( "us" ), QString(), configured, QString(), true );
    if ( !ok )
    {
        // This has to come before the run. It also makes the warning mandatory, since Qt Test
        // fails a test whose expected message never arrives.
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "leaves the target root" ) ) );
    }
    const Selvane::JobResult result = run( job );
    QCOMPARE( bool( result ), ok );
    // cleanPath() resolves the ".." as text: with a root of /tmp/x, "../outside.conf" is looked
    // for at /tmp/outside.conf. For refused names this checks that nothing was created outside.
    QCOMPARE( QFile::exists( QDir::cleanPath( path( written ) ) ), ok );
    if ( !ok )
    {
        // The console file normally comes before the X11 one, so its absence below shows that the
        // X11 name is checked before the first write.
        QCOMPARE( result.message(), QStringLiteral( "Failed to write keyboard configuration for X11." ) );
        // Nothing else was written either.
        QVERIFY( !QFile::exists( path( QStringLiteral( "etc/vconsole.conf" ) ) ) );
    }
}

void
TestSetKeyboardLayoutJob::testNoEtcDefault()
{
    // Undoes what init() prepared. A target without this directory is no error: the job succeeds
    // and does not create it.
    QVERIFY( QDir( path( QStringLiteral( "etc/default" ) ) ).removeRecursively() );
    SetKeyboardLayoutJob job( QStringLiteral( "pc105" ),
                              QStringLiteral( "us" ),
                              QString(),
                              QStringLiteral( "00-keyboard.conf" ),
                              QString(),
                              true );
    QVERIFY( run( job ) );
    QVERIFY( !QFile::exists( path( QStringLiteral( "etc/default/keyboard" ) ) ) );

    // With the switch off, never, even where the directory exists.
    QVERIFY( QDir( m_root->path() ).mkpath( QStringLiteral( "etc/default" ) ) );
    SetKeyboardLayoutJob off( QStringLiteral( "pc105" ),
                              QStringLiteral( "us" ),
                              QString(),
                              QStringLiteral( "00-keyboard.conf" ),
                              QString(),
                              false );
    // The directory is back now, so the switch alone accounts for the missing file.
    QVERIFY( run( off ) );
    QVERIFY( !QFile::exists( path( QStringLiteral( "etc/default/keyboard" ) ) ) );
}

void
TestSetKeyboardLayoutJob::testFailures()
{
    // vconsole.conf is a directory: the first step fails and nothing later is written.
    QVERIFY( QDir( m_root->path() ).mkpath( QStringLiteral( "etc/vconsole.conf" ) ) );
    SetKeyboardLayoutJob job( QStringLiteral( "pc105" ),
                              QStringLiteral( "us" ),
                              QString(),
                              QStringLiteral( "00-keyboard.conf" ),
                              QString(),
                              true );
    Selvane::JobResult result = run( job );
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "Failed to write keyboard configuration for the virtual console." ) );
    // The details name the full path on the host, temporary root included, not the path as seen
    // inside the target.
    QCOMPARE( result.details(),
              QStringLiteral( "Failed to write to %1" ).arg( path( QStringLiteral( "etc/vconsole.conf" ) ) ) );
    QVERIFY( !QFile::exists( path( QStringLiteral( "etc/X11/xorg.conf.d/00-keyboard.conf" ) ) ) );

    // No root mount point: never the working directory.
    m_queue.globalStorage()->remove( Selvane::GSKeys::rootMountPoint() );
    // The same job object is run again, so the root is looked up on each run and not kept from
    // construction. The vconsole.conf directory is still in the way, so the different message
    // shows that the root is checked before any write.
    result = run( job );
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "Internal Error" ) );
}

void
TestSetKeyboardLayoutJob::testEscapes_data()
{
    // The list covers the three files the job writes, the X11 directory itself, and a converted
    // keymap, which the job only looks for.
    SelvaneTest::addEscapeRows( { QStringLiteral( "etc/vconsole.conf" ),
                                  QStringLiteral( "etc/X11/xorg.conf.d/00-keyboard.conf" ),
                                  QStringLiteral( "etc/X11/xorg.conf.d/" ),
                                  QStringLiteral( "etc/default/keyboard" ),
                                  QStringLiteral( "usr/share/keymaps/xkb/de-nodeadkeys.map" ) } );
}

void
TestSetKeyboardLayoutJob::testEscapes()
{
    QFETCH( SelvaneTest::Escape, escape );
    QFETCH( QString, pathInTarget );
    // The existing file has to be in place before the fixture rearranges the target. Its FONT line
    // lets the last check see that the job kept the rest of the file.
    QVERIFY( writeFile( path( QStringLiteral( "etc/vconsole.conf" ) ), "FONT=x\n" ) );
    SelvaneTest::EscapeFixture escaping( escape, m_root->path(), pathInTarget );
    QVERIFY2( escaping.isValid(), qPrintable( escaping.errorString() ) );

    SetKeyboardLayoutJob job( QStringLiteral( "pc105" ),
                              QStringLiteral( "de" ),
                              QStringLiteral( "nodeadkeys" ),
                              QStringLiteral( "00-keyboard.conf" ),
                              QStringLiteral( "/usr/share/keymaps/xkb" ),
                              true );
    const Selvane::JobResult result = run( job );
    // This must hold whether the job succeeded or refused, so the result is not checked for the
    // paths that are written.
    QVERIFY2( escaping.outsideChanges().isEmpty(), qPrintable( escaping.outsideChanges() ) );
    // For the keymap an escape is no failure, only a candidate that doesn't count. Had it been
    // accepted, the line would read KEYMAP=de-nodeadkeys.
    if ( pathInTarget.endsWith( QStringLiteral( ".map" ) ) )
    {
        // A keymap of the host is no keymap of the target: the table's keymap it is.
        QVERIFY( result );
        QCOMPARE( readFile( path( QStringLiteral( "etc/vconsole.conf" ) ) ),
                  QByteArray( "FONT=x\nKEYMAP=de-latin1-nodeadkeys\n" ) );
    }
}

void
TestSetKeyboardLayoutJob::testRunningSystemRefused_data()
{
    QTest::addColumn< QString >( "root" );
    QTest::newRow( "/" ) << "/";
    // "/tmp/.." leads to "/" without being spelled that way, so comparing the configured string
    // with "/" would not be enough.
    QTest::newRow( "/ by another name" ) << "/tmp/..";
}

void
TestSetKeyboardLayoutJob::testRunningSystemRefused()
{
    QFETCH( QString, root );
    // No settings: an installation into a target. The X11 name would fail the
    // job before anything is written, should the root ever pass.
    m_queue.globalStorage()->insert( Selvane::GSKeys::rootMountPoint(), root );
    SetKeyboardLayoutJob job( QStringLiteral( "pc105" ),
                              QStringLiteral( "us" ),
                              QString(),
                              QStringLiteral( "/../../selvane-never.conf" ),
                              QString(),
                              true );
    // The refusal must also be logged as critical; without that message the test fails.
    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "running system" ) ) );
    const Selvane::JobResult result = run( job );
    QVERIFY( !result );
    // The text matters as much as the failure: the X11 name would fail the job as well, but with a
    // different message, so this proves that the check of the root came first.
    QCOMPARE( result.message(), QStringLiteral( "The target system is the running system." ) );
}

// The job needs no widgets, so these tests run with a core application and without a display.
QTEST_GUILESS_MAIN( TestSetKeyboardLayoutJob )

#include "tst_setkeyboardlayoutjob.moc"
