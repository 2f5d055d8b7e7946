/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

// The three developer tools run as programs: their exit status and the exact
// lines on their streams are what translators and distributors see.

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace
{
// The tests build a temporary directory of small, broken, huge and deeply nested input files, then
// start the real programs in it and compare exit status and output byte for byte. The functions up
// here only produce translation file text. initTestCase() writes the files before anything else
// runs, since the table of testTools() takes expected byte counts from their sizes on disk. Every
// start goes through run(). The last three tests look at the .new file that txload leaves beside
// its master.
QByteArray
ts( const QByteArray& contexts )
{
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE TS>\n<TS version=\"2.1\" language=\"de\">\n"
        + contexts + "</TS>\n";
}

// Each pair is a source text and its translation. The texts are inserted without escaping, so they
// must not contain markup characters such as < or &.
QByteArray
context( const QByteArray& name, const QList< QPair< QByteArray, QByteArray > >& messages )
{
    QByteArray s = "<context>\n<name>" + name + "</name>\n";
    for ( const auto& m : messages )
    {
        s += "<message>\n<source>" + m.first + "</source>\n<translation>" + m.second + "</translation>\n</message>\n";
    }
    return s + "</context>\n";
}

/// A translation file of more than a MiB whose last message matters.
QByteArray
largeTs()
{
    // 20000 messages of well over 100 bytes each make more than 2 MiB, so a reader that stops
    // after its first MiB would cut the document in the middle.
    QList< QPair< QByteArray, QByteArray > > messages;
    for ( int i = 0; i < 20000; ++i )
    {
        messages.append( { "Message number " + QByteArray::number( i ) + " of a long file",
                           "Nachricht " + QByteArray::number( i ) } );
    }
    return ts( context( "Big", messages ) );
}

/// A master nested far deeper than any translation file, as a hostile file would be.
QByteArray
deepTs()
{
    // The second line opens with the 4 characters of <TS>, followed by 3 characters for each <a>.
    // The column expected in the row for deep.ts depends on exactly this layout.
    return "<?xml version=\"1.0\"?>\n<TS>" + QByteArray( "<a>" ).repeated( 20000 )
        + QByteArray( "</a>" ).repeated( 20000 ) + "</TS>\n";
}
}  // namespace

// QtTest runs the private slots in the order of their declaration, with initTestCase() first. All
// of them share one directory, so files written by one run are still there for the next.
class TestTools : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void testTools_data();
    void testTools();
    void testTxloadOutput();
    void testTxloadMasterUnchanged();
    void testTxloadDeclaresUtf8();

private:
    // The result of one program run. An exit code of -1 means that the program did not start, did
    // not finish in time or crashed, so it matches no expected status.
    struct Run
    {
        int exitCode = -1;
        QByteArray out;
        QByteArray err;
    };
    // This returns a value, and QVERIFY and QCOMPARE can only leave a function that returns
    // nothing. Failures are therefore reported through the exit code.
    Run run( const QString& program, const QStringList& args, const QByteArray& input = QByteArray() );

    // The directory and its contents are removed when the test object is destroyed.
    QTemporaryDir m_dir;
};

void
TestTools::initTestCase()
{
    QVERIFY( m_dir.isValid() );
    // Names map to contents. Against master.ts, same.ts has an equal and an empty translation,
    // differs.ts another translation, missing.ts a source in lower case and nocontext.ts an
    // unknown context. In latin1.ts the escape \xfc ends before the s, which is no hexadecimal
    // digit, so it is the single byte of a Latin-1 ü.
    const QMap< QString, QByteArray > files {
        { QStringLiteral( "master.ts" ),
          ts( context( "Page", { { "Hello", "Hallo" }, { "Bye", "Tschüs" } } )
              + context( "Dialog", { { "OK", "OK" } } ) ) },
        { QStringLiteral( "same.ts" ), ts( context( "Page", { { "Hello", "Hallo" }, { "Bye", "" } } ) ) },
        { QStringLiteral( "differs.ts" ), ts( context( "Page", { { "Hello", "Servus" } } ) ) },
        { QStringLiteral( "missing.ts" ), ts( context( "Page", { { "hello", "Hallo" }, { "Bye", "Ciao" } } ) ) },
        { QStringLiteral( "nocontext.ts" ), ts( context( "Other", { { "Hello", "Hallo" } } ) ) },
        { QStringLiteral( "broken.ts" ), "<TS>\n<context>\n</TS>\n" },
        { QStringLiteral( "big.ts" ), largeTs() },
        { QStringLiteral( "map.conf" ), "# a module configuration\nzeta: 1\nalpha:\n  - x\nmiddle: true\n" },
        { QStringLiteral( "comment.conf" ), "# nothing but a comment\n" },
        { QStringLiteral( "list.conf" ), "- one\n- two\n" },
        { QStringLiteral( "word.conf" ), "word\n" },
        { QStringLiteral( "syntax.conf" ), "key: [unclosed\n" },
        { QStringLiteral( "deep.ts" ), deepTs() },
        { QStringLiteral( "latin1.ts" ),
          "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n<TS version=\"2.1\" language=\"de\">\n<context>\n"
          "<name>Page</name>\n<message>\n<source>Bye</source>\n<translation>Tsch\xfcs</translation>\n</message>\n"
          "</context>\n</TS>\n" },
    };
    for ( auto it = files.cbegin(); it != files.cend(); ++it )
    {
        QFile f( m_dir.filePath( it.key() ) );
        QVERIFY( f.open( QIODevice::WriteOnly ) );
        // A short write, on a full disk for instance, stops here instead of showing up later as a
        // puzzling parser error. The file is flushed and closed when f goes out of scope.
        QCOMPARE( f.write( it.value() ), it.value().size() );
    }
    // Guards the fixture itself: if the messages became shorter, the row about a file over a MiB
    // would no longer test anything.
    QVERIFY( largeTs().size() > 1024 * 1024 );
    QVERIFY( QDir( m_dir.path() ).mkpath( QStringLiteral( "conf.d" ) ) );
    {
        // Sparse: larger than any int can count, yet it takes no room on the disk.
        QFile huge( m_dir.filePath( QStringLiteral( "huge.ts" ) ) );
        QVERIFY( huge.open( QIODevice::WriteOnly ) );
        // 3 * 1024 * 1024 * 1024 is 3221225472, above the 2147483647 of a 32-bit int. The 64-bit
        // constant comes first so that the whole product is computed in 64 bits.
        QVERIFY( huge.resize( Q_INT64_C( 3 ) * 1024 * 1024 * 1024 ) );
    }
    // Where the output file should go stands a directory: writing it fails even for root.
    QVERIFY( QDir( m_dir.path() ).mkpath( QStringLiteral( "blocked/master.ts.new" ) ) );
    // The copy needs its parent directory, which the mkpath() above has created along with the
    // blocking one.
    QVERIFY( QFile::copy( m_dir.filePath( QStringLiteral( "master.ts" ) ),
                          m_dir.filePath( QStringLiteral( "blocked/master.ts" ) ) ) );
}

TestTools::Run
TestTools::run( const QString& program, const QStringList& args, const QByteArray& input )
{
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Both variables change what Qt programs log on standard error, which many rows compare
    // exactly. A developer's own settings must not decide the result.
    env.remove( QStringLiteral( "QT_MESSAGE_PATTERN" ) );
    env.remove( QStringLiteral( "QT_LOGGING_RULES" ) );
    p.setProcessEnvironment( env );
    // Running inside the directory lets the rows use bare names, and the messages then contain
    // "master.ts" instead of a path that changes with every run.
    p.setWorkingDirectory( m_dir.path() );
    p.start( program, args );
    if ( !p.waitForStarted( 10000 ) )
    {
        return {};
    }
    p.write( input );
    // The end of input must be signalled: test_geoip reads until end of file or its size limit and
    // would otherwise wait for more. Data already written is still delivered first.
    p.closeWriteChannel();
    Run r;
    if ( !p.waitForFinished( 60000 ) )
    {
        // The process is killed and waited for before p is destroyed. The result keeps its -1, and
        // output gathered so far is dropped.
        p.kill();
        p.waitForFinished();
        return r;
    }
    // After a crash exitCode() carries no meaningful status, so it is replaced by -1.
    r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}

// Each row is one program call: arguments, standard input, then the expected status and both
// streams. An expected error text of "*" leaves standard error unchecked.
void
TestTools::testTools_data()
{
    QTest::addColumn< QString >( "program" );
    QTest::addColumn< QStringList >( "args" );
    QTest::addColumn< QByteArray >( "input" );
    QTest::addColumn< int >( "exitCode" );
    QTest::addColumn< QByteArray >( "out" );
    QTest::addColumn< QByteArray >( "err" );

    // The program paths are macros that have to be defined when this test is built.
    const QString txload = QStringLiteral( TXLOAD_PROGRAM );
    const QString conf = QStringLiteral( TEST_CONF_PROGRAM );
    const QString geoip = QStringLiteral( TEST_GEOIP_PROGRAM );
    // Sizes are read from disk while the table is filled, so the expected messages follow the
    // fixtures when those change.
    const auto sizeOf = [ this ]( const char* name )
    { return QByteArray::number( QFileInfo( m_dir.filePath( QString::fromLatin1( name ) ) ).size() ); };

    const QByteArray txloadUsage = "Usage: txload <master> [<subsidiary> ...]\n\n"
                                   "Reads a .ts source file <master> and zero or more .ts <subsidiary>\n"
                                   "files, and does a comparison between the translations. Source (English)\n"
                                   "strings that are untranslated are flagged in each of the translation\n"
                                   "files, while differences in the translations are themselves also shown.\n\n"
                                   "Outputs to stdout a human-readable list of differences between the\n"
                                   "translations.\n\n";
    const QByteArray readMaster = "Read " + sizeOf( "master.ts" ) + " bytes from master.ts\n";

    QTest::newRow( "txload no arguments" )
        << txload << QStringList() << QByteArray() << 1 << QByteArray() << txloadUsage;
    // The master alone is a valid call. Nothing is compared, yet testTools() also expects the .new
    // file after it.
    QTest::newRow( "txload master only" )
        << txload << QStringList { QStringLiteral( "master.ts" ) } << QByteArray() << 0 << QByteArray() << readMaster;
    // same.ts leaves "Bye" untranslated. An empty translation is not reported as a difference, so
    // only the two reading messages appear.
    QTest::newRow( "txload equal or empty translations" )
        << txload << QStringList { QStringLiteral( "master.ts" ), QStringLiteral( "same.ts" ) } << QByteArray() << 0
        << QByteArray() << readMaster + "Read " + sizeOf( "same.ts" ) + " bytes from same.ts\n";
    // A difference is no failure: the status stays 0 and the report goes to standard error, with
    // standard output empty.
    QTest::newRow( "txload a different translation" )
        << txload << QStringList { QStringLiteral( "master.ts" ), QStringLiteral( "differs.ts" ) } << QByteArray() << 0
        << QByteArray()
        << readMaster + "Read " + sizeOf( "differs.ts" )
            + " bytes from differs.ts\n\n\n\nSource: \"Hello\" \nTL1: \"Hallo\" \nTL2: \"Servus\"\n";
    // Sources are matched with regard to case, so "hello" does not find "Hello". The missing
    // reading message for same.ts shows that the run stopped before it.
    QTest::newRow( "txload source differs in case, later files not loaded" )
        << txload
        << QStringList { QStringLiteral( "master.ts" ), QStringLiteral( "missing.ts" ), QStringLiteral( "same.ts" ) }
        << QByteArray() << 1 << QByteArray()
        << readMaster + "Read " + sizeOf( "missing.ts" )
            + " bytes from missing.ts\nNo master translation for \"hello\"\n";
    QTest::newRow( "txload context missing in master" )
        << txload << QStringList { QStringLiteral( "master.ts" ), QStringLiteral( "nocontext.ts" ) } << QByteArray()
        << 1 << QByteArray()
        << readMaster + "Read " + sizeOf( "nocontext.ts" )
            + " bytes from nocontext.ts\nMaster document has no context \"Other\"\n";
    QTest::newRow( "txload missing master" ) << txload << QStringList { QStringLiteral( "nothere.ts" ) } << QByteArray()
                                             << 1 << QByteArray() << QByteArray( "Could not open nothere.ts\n" );
    QTest::newRow( "txload broken subsidiary" )
        << txload << QStringList { QStringLiteral( "master.ts" ), QStringLiteral( "broken.ts" ) } << QByteArray() << 1
        << QByteArray()
        << readMaster + "Read " + sizeOf( "broken.ts" )
            + " bytes from broken.ts\nCould not read broken.ts : 3 : 5 \"tag mismatch\"\n";
    QTest::newRow( "txload file over a MiB read whole" )
        << txload << QStringList { QStringLiteral( "big.ts" ) } << QByteArray() << 0 << QByteArray()
        << "Read " + sizeOf( "big.ts" ) + " bytes from big.ts\n";
    // The refusal comes without a reading message, so the program must give up before it reports a
    // byte count.
    QTest::newRow( "txload file over 2 GiB" )
        << txload << QStringList { QStringLiteral( "huge.ts" ) } << QByteArray() << 1 << QByteArray()
        << QByteArray( "Could not read huge.ts : the file is larger than 64 MiB\n" );
    // A device has no useful size to check beforehand, so the limit has to take effect during
    // reading.
    QTest::newRow( "txload endless device" )
        << txload << QStringList { QStringLiteral( "/dev/zero" ) } << QByteArray() << 1 << QByteArray()
        << QByteArray( "Could not read /dev/zero : the file is larger than 64 MiB\n" );
    // Counting <TS> as the first level, the 256th <a> is element 257 and the first one too deep.
    // It ends at column 4 + 256 * 3 = 772.
    QTest::newRow( "txload master nested too deeply" )
        << txload << QStringList { QStringLiteral( "deep.ts" ) } << QByteArray() << 1 << QByteArray()
        << "Read " + sizeOf( "deep.ts" )
            + " bytes from deep.ts\nCould not read deep.ts : 2 : 772 \"elements nested more than 256 deep\"\n";
    // The master is read successfully and only the output fails, so the reading message is still
    // expected before the error.
    QTest::newRow( "txload output cannot be written" )
        << txload << QStringList { QStringLiteral( "blocked/master.ts" ) } << QByteArray() << 1 << QByteArray()
        << "Read " + sizeOf( "master.ts" )
            + " bytes from blocked/master.ts\nCould not open \"blocked/master.ts.new\"\n";

    const QByteArray confUsage = "Usage: test_conf [-v] [-b] <file> ...\n";
    QTest::newRow( "test_conf no arguments" )
        << conf << QStringList() << QByteArray() << 1 << QByteArray() << confUsage;
    // Options alone leave no file name after getopt() has finished, which counts as wrong usage.
    QTest::newRow( "test_conf only options" ) << conf << QStringList { QStringLiteral( "-v" ), QStringLiteral( "-b" ) }
                                              << QByteArray() << 1 << QByteArray() << confUsage;
    // The first line comes from getopt() itself and begins with the program path as it was
    // started; the tool adds its usage text after it.
    QTest::newRow( "test_conf unknown option" )
        << conf << QStringList { QStringLiteral( "-x" ), QStringLiteral( "map.conf" ) } << QByteArray() << 1
        << QByteArray() << conf.toUtf8() + ": invalid option -- 'x'\n" + confUsage;
    QTest::newRow( "test_conf map" ) << conf << QStringList { QStringLiteral( "map.conf" ) } << QByteArray() << 0
                                     << QByteArray() << QByteArray();
    // The keys are deliberately not in alphabetical order, so a sorted listing would fail here.
    QTest::newRow( "test_conf map keys in file order" )
        << conf << QStringList { QStringLiteral( "-v" ), QStringLiteral( "map.conf" ) } << QByteArray() << 0
        << QByteArray() << QByteArray( "Keys:\nzeta\nalpha\nmiddle\n" );
    QTest::newRow( "test_conf map keys through Qt" )
        << conf << QStringList { QStringLiteral( "-b" ), QStringLiteral( "-v" ), QStringLiteral( "map.conf" ) }
        << QByteArray() << 0 << QByteArray() << QByteArray( "Keys:\nzeta\nalpha\nmiddle\n" );
    // A document holding only a comment parses without error to a null node, which is told apart
    // from a node of the wrong kind.
    QTest::newRow( "test_conf only a comment" )
        << conf << QStringList { QStringLiteral( "comment.conf" ) } << QByteArray() << 1 << QByteArray()
        << QByteArray( "WARNING:comment.conf\nWARNING: empty YAML\n" );
    // yaml-cpp numbers its node types: 3 is a sequence, and the 2 in the next row is a scalar.
    QTest::newRow( "test_conf a list" ) << conf << QStringList { QStringLiteral( "list.conf" ) } << QByteArray() << 1
                                        << QByteArray()
                                        << QByteArray( "WARNING:list.conf\nWARNING: not-a-YAML-map (type=3)\n" );
    QTest::newRow( "test_conf one word" )
        << conf << QStringList { QStringLiteral( "word.conf" ) } << QByteArray() << 1 << QByteArray()
        << QByteArray( "WARNING:word.conf\nWARNING: not-a-YAML-map (type=2)\n" );
    QTest::newRow( "test_conf syntax error" )
        << conf << QStringList { QStringLiteral( "syntax.conf" ) } << QByteArray() << 1 << QByteArray()
        << QByteArray( "WARNING:syntax.conf\nWARNING: YAML parser error yaml-cpp: error at line 2, column 1: end "
                       "of sequence flow not found\n" );
    QTest::newRow( "test_conf missing file" )
        << conf << QStringList { QStringLiteral( "nothere.conf" ) } << QByteArray() << 1 << QByteArray()
        << QByteArray( "WARNING:nothere.conf\nWARNING: YAML parser error bad file: nothere.conf\n" );
    // With -b a failed open leaves the document a null node, so the message differs from the row
    // above, where yaml-cpp opens the file and throws.
    QTest::newRow( "test_conf missing file through Qt" )
        << conf << QStringList { QStringLiteral( "-b" ), QStringLiteral( "nothere.conf" ) } << QByteArray() << 1
        << QByteArray() << QByteArray( "WARNING:nothere.conf\nWARNING: empty YAML\n" );
    QTest::newRow( "test_conf a directory" )
        << conf << QStringList { QStringLiteral( "conf.d" ) } << QByteArray() << 1 << QByteArray()
        << QByteArray( "WARNING:conf.d\nWARNING: YAML parser error bad file: conf.d is a directory\n" );
    // The directory check comes before the choice of reader, so both ways give the same text.
    QTest::newRow( "test_conf a directory through Qt" )
        << conf << QStringList { QStringLiteral( "-b" ), QStringLiteral( "conf.d" ) } << QByteArray() << 1
        << QByteArray() << QByteArray( "WARNING:conf.d\nWARNING: YAML parser error bad file: conf.d is a directory\n" );
    // The size is taken from stat() before any reading, which is why the message can name the file
    // and the 3 GiB are never loaded.
    QTest::newRow( "test_conf a file over 64 MiB" )
        << conf << QStringList { QStringLiteral( "huge.ts" ) } << QByteArray() << 1 << QByteArray()
        << QByteArray( "WARNING:huge.ts\nWARNING: YAML parser error bad file: huge.ts is larger than 64 MiB\n" );
    // /dev/zero is not a regular file and passes the check by size. The block-wise reader stops it
    // once the next block would exceed 64 MiB, and its message names no file.
    QTest::newRow( "test_conf endless device through Qt" )
        << conf << QStringList { QStringLiteral( "-b" ), QStringLiteral( "/dev/zero" ) } << QByteArray() << 1
        << QByteArray()
        << QByteArray( "WARNING:/dev/zero\nWARNING: YAML parser error bad file: the file is larger than 64 MiB\n" );
    // syntax.conf would fail if it were read, so status 0 proves that the second name is ignored.
    QTest::newRow( "test_conf only the first file" )
        << conf << QStringList { QStringLiteral( "map.conf" ), QStringLiteral( "syntax.conf" ) } << QByteArray() << 0
        << QByteArray() << QByteArray();

    const QByteArray geoipUsage = "Usage: curl url | test_geoip <format>\n";
    const QByteArray none = "No TimeZone determined from input.\n";
    QTest::newRow( "test_geoip no argument" )
        << geoip << QStringList() << QByteArray( "{}" ) << 1 << QByteArray() << geoipUsage;
    QTest::newRow( "test_geoip two arguments" )
        << geoip << QStringList { QStringLiteral( "json" ), QStringLiteral( "xml" ) } << QByteArray() << 1
        << QByteArray() << geoipUsage;
    // The format is compared exactly, so upper case is refused before any input is read.
    QTest::newRow( "test_geoip format in upper case" )
        << geoip << QStringList { QStringLiteral( "JSON" ) } << QByteArray() << 1 << QByteArray()
        << QByteArray( "Unknown format 'JSON'\n" );
    // Finding no time zone is a normal answer with status 0; the parser may log its reason, hence
    // the "*".
    QTest::newRow( "test_geoip empty input" )
        << geoip << QStringList { QStringLiteral( "json" ) } << QByteArray() << 0 << none << QByteArray( "*" );
    // The name is split at its first slash only, so the zone keeps its own: "America" and
    // "North_Dakota/Beulah".
    QTest::newRow( "test_geoip json" ) << geoip << QStringList { QStringLiteral( "json" ) }
                                       << QByteArray(
                                              R"({"ip": "127.0.0.1", "time_zone": "America/North_Dakota/Beulah"})" )
                                       << 0
                                       << QByteArray( "TimeZone Region=America\nTimeZone Zone=North_Dakota/Beulah\n" )
                                       << QByteArray( "*" );
    QTest::newRow( "test_geoip json without time_zone" )
        << geoip << QStringList { QStringLiteral( "json" ) } << QByteArray( R"({"country": "DE"})" ) << 0 << none
        << QByteArray( "*" );
    QTest::newRow( "test_geoip xml" )
        << geoip << QStringList { QStringLiteral( "xml" ) }
        << QByteArray( "<Response><Ip>127.0.0.1</Ip><TimeZone>Europe/Berlin</TimeZone></Response>" ) << 0
        << QByteArray( "TimeZone Region=Europe\nTimeZone Zone=Berlin\n" ) << QByteArray( "*" );
    // Both spellings of an empty element must count as no time zone rather than give an empty
    // region.
    QTest::newRow( "test_geoip xml with empty TimeZone" )
        << geoip << QStringList { QStringLiteral( "xml" ) }
        << QByteArray( "<Response><TimeZone></TimeZone><TimeZone/></Response>" ) << 0 << none << QByteArray( "*" );
    // Nesting that would overflow a recursive parser's stack is refused before parsing.
    QTest::newRow( "test_geoip xml nested 30000 deep" ) << geoip << QStringList { QStringLiteral( "xml" ) }
                                                        << QByteArray( "<a>" ).repeated( 30000 )
            + "<TimeZone>Europe/Berlin</TimeZone>" + QByteArray( "</a>" ).repeated( 30000 )
                                                        << 0 << none << QByteArray( "*" );
    // The brackets are balanced, so it is the depth and not a syntax error that this input is
    // about.
    QTest::newRow( "test_geoip json nested 30000 deep" )
        << geoip << QStringList { QStringLiteral( "json" ) }
        << QByteArray( "[" ).repeated( 30000 ) + QByteArray( "]" ).repeated( 30000 ) << 0 << none << QByteArray( "*" );
    // A usable time zone stands at the very start, followed by 1 << 20 = 1048576 bytes of padding.
    // None is expected all the same: a reply over the limit is refused as a whole, not evaluated
    // up to the cut.
    QTest::newRow( "test_geoip reads no more than a reply" )
        << geoip << QStringList { QStringLiteral( "xml" ) }
        << "<R><TimeZone>Europe/Berlin</TimeZone><!--" + QByteArray( 1 << 20, '-' ) + "--></R>" << 0 << none
        << QByteArray( "*" );
}

// QtTest calls this once per row. The status is compared first, since a wrong one usually explains
// wrong output.
void
TestTools::testTools()
{
    QFETCH( QString, program );
    QFETCH( QStringList, args );
    QFETCH( QByteArray, input );
    QFETCH( int, exitCode );
    QFETCH( QByteArray, out );
    QFETCH( QByteArray, err );

    // The directory is shared by all rows, so a .new file left by an earlier successful row would
    // make a failing one look as if it had written output. These two masters are the ones that
    // succeed in the table.
    QFile::remove( m_dir.filePath( QStringLiteral( "master.ts.new" ) ) );
    QFile::remove( m_dir.filePath( QStringLiteral( "big.ts.new" ) ) );

    const Run r = run( program, args, input );
    QCOMPARE( r.exitCode, exitCode );
    QCOMPARE( r.out, out );
    // "*": the parser's own log lines, which are not the tool's.
    if ( err != "*" )
    {
        QCOMPARE( r.err, err );
    }
    // The row without arguments has no first element to look at. The blocked master is left out
    // because a directory named master.ts.new already exists there and would count as an existing
    // file.
    if ( program.endsWith( QLatin1String( "txload" ) ) && !args.isEmpty()
         && !args.first().startsWith( QLatin1String( "blocked/" ) ) )
    {
        // Only a run that succeeds leaves the master's .new file.
        QCOMPARE( QFile::exists( m_dir.filePath( args.first() + QStringLiteral( ".new" ) ) ), exitCode == 0 );
    }
}

// This starts the program itself instead of relying on a file left by the table, so it can also be
// run alone.
void
TestTools::testTxloadOutput()
{
    const Run r = run( QStringLiteral( TXLOAD_PROGRAM ), { QStringLiteral( "master.ts" ) } );
    QCOMPARE( r.exitCode, 0 );
    QFile out( m_dir.filePath( QStringLiteral( "master.ts.new" ) ) );
    QVERIFY( out.open( QIODevice::ReadOnly ) );
    const QByteArray written = out.readAll();
    // Re-serialised with four blanks a level, in UTF-8.
    QVERIFY2( written.contains( "\n    <context>\n        <name>Page</name>" ), written.constData() );
    QVERIFY( written.contains( "<translation>Tschüs</translation>" ) );
}

// The master is read before and after a comparison that finds a difference, and must keep every
// byte: results belong in the .new file.
void
TestTools::testTxloadMasterUnchanged()
{
    QFile master( m_dir.filePath( QStringLiteral( "master.ts" ) ) );
    QVERIFY( master.open( QIODevice::ReadOnly ) );
    const QByteArray before = master.readAll();
    // An open QFile cannot be opened again. Closing it also makes the second read start at the
    // beginning.
    master.close();
    QCOMPARE( run( QStringLiteral( TXLOAD_PROGRAM ), { QStringLiteral( "master.ts" ), QStringLiteral( "differs.ts" ) } )
                  .exitCode,
              0 );
    QVERIFY( master.open( QIODevice::ReadOnly ) );
    QCOMPARE( master.readAll(), before );
}

// The input declares ISO-8859-1 and holds ü as one byte. Both the declaration and the bytes have
// to change together, or a reader of the output would decode it wrongly.
void
TestTools::testTxloadDeclaresUtf8()
{
    QCOMPARE( run( QStringLiteral( TXLOAD_PROGRAM ), { QStringLiteral( "latin1.ts" ) } ).exitCode, 0 );
    QFile out( m_dir.filePath( QStringLiteral( "latin1.ts.new" ) ) );
    QVERIFY( out.open( QIODevice::ReadOnly ) );
    const QByteArray written = out.readAll();
    // The bytes are UTF-8, so the declaration must say so.
    QVERIFY2( written.startsWith( "<?xml version='1.0' encoding=\"UTF-8\"?>" ), written.constData() );
    // The single byte fc has become the two bytes c3 bc, the UTF-8 form of the same letter.
    QVERIFY( written.contains( "<translation>Tsch\xc3\xbcs</translation>" ) );
}

// The programs run as child processes, so a core application without a display is enough.
QTEST_GUILESS_MAIN( TestTools )

#include "tst_tools.moc"
