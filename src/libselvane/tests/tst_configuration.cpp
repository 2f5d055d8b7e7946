/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "geoip/geoipjson.h"
#include "settings.h"
#include "utils/variant.h"
#include "utils/yaml.h"

#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace SelvaneUtils;

// Checks how YAML text becomes typed values and then settings, and how bad input is refused and
// reported. Text goes through loadYamlData into a QVariantMap, which the get functions read with a
// default to fall back on; the Settings tests write the text to a temporary file and let the
// constructor read it. Qt Test runs a slot once per row of the slot named the same plus _data.
// Expected warnings are announced with ignoreMessage beforehand, since one that does not come
// fails the test. Hostile documents go to a forked child whose exit status is the verdict.
class tst_Configuration : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testYamlTyping_data();
    void testYamlTyping();
    void testReaders_data();
    void testReaders();
    void testSubMap();
    void testWrongTypeWarns_data();
    void testWrongTypeWarns();
    void testHostileYaml_data();
    void testHostileYaml();
    void testSettings_data();
    void testSettings();
    void testSettingsMistakes_data();
    void testSettingsMistakes();
    void testLongValuesInLog();
    void testDeepNestingExplained();
};

void
tst_Configuration::testYamlTyping_data()
{
    QTest::addColumn< QString >( "yaml" );
    QTest::addColumn< int >( "type" );  // QVariant::Type of the value of key "v"
    QTest::addColumn< QVariant >( "value" );

    QTest::newRow( "true" ) << "v: true" << int( QVariant::Bool ) << QVariant( true );
    QTest::newRow( "False" ) << "v: False" << int( QVariant::Bool ) << QVariant( false );
    QTest::newRow( "quoted false" ) << "v: \"false\"" << int( QVariant::String )
                                    << QVariant( QStringLiteral( "false" ) );
    // The loader leaves "no" as text; getBool gives the word its meaning later, see the row "word
    // no" in testReaders_data.
    QTest::newRow( "plain no stays text" ) << "v: no" << int( QVariant::String ) << QVariant( QStringLiteral( "no" ) );
    QTest::newRow( "single-quoted 12" ) << "v: '12'" << int( QVariant::String ) << QVariant( QStringLiteral( "12" ) );
    QTest::newRow( "int" ) << "v: 42" << int( QVariant::Int ) << QVariant( 42 );
    QTest::newRow( "negative" ) << "v: -7" << int( QVariant::Int ) << QVariant( -7 );
    // 8589934592 is 2 to the power 33, past a 32-bit int, so the loader has to step up to
    // LongLong.
    QTest::newRow( "big" ) << "v: 8589934592" << int( QVariant::LongLong ) << QVariant( qlonglong( 8589934592LL ) );
    QTest::newRow( "double" ) << "v: 2.5" << int( QVariant::Double ) << QVariant( 2.5 );
    QTest::newRow( "version-like text" ) << "v: 1.2.3" << int( QVariant::String )
                                         << QVariant( QStringLiteral( "1.2.3" ) );
    QTest::newRow( "leading zero text" ) << "v: 0755" << int( QVariant::String )
                                         << QVariant( QStringLiteral( "0755" ) );
    // value() also gives an invalid QVariant for a missing key, so the two null rows hold whether
    // the loader stores the key or leaves it out.
    QTest::newRow( "null" ) << "v: ~" << int( QVariant::Invalid ) << QVariant();
    QTest::newRow( "empty" ) << "v:" << int( QVariant::Invalid ) << QVariant();
    QTest::newRow( "list" ) << "v: [1, a]" << int( QVariant::List )
                            << QVariant( QVariantList { 1, QStringLiteral( "a" ) } );
    QTest::newRow( "map" ) << "v: { k: true }" << int( QVariant::Map )
                           << QVariant( QVariantMap { { QStringLiteral( "k" ), true } } );
}

void
tst_Configuration::testYamlTyping()
{
    QFETCH( QString, yaml );
    QFETCH( int, type );
    QFETCH( QVariant, value );

    bool ok = false;
    const QVariantMap m = loadYamlData( yaml.toUtf8(), "test data", &ok );
    QVERIFY( ok );
    // Compared apart from the value, because QVariant equality converts between number types: an
    // Int 42 equals a LongLong 42, so the value check alone would let a wrong type pass.
    QCOMPARE( int( m.value( QStringLiteral( "v" ) ).type() ), type );
    QCOMPARE( m.value( QStringLiteral( "v" ) ), value );
}

void
tst_Configuration::testReaders_data()
{
    QTest::addColumn< QString >( "yaml" );
    QTest::addColumn< bool >( "boolValue" );  // getBool(..., default true)
    QTest::addColumn< qint64 >( "intValue" );  // getInteger(..., default -1)
    QTest::addColumn< QString >( "stringValue" );

    // With the key absent the readers hand back their defaults: true, -1 and an empty string. The
    // cell is qint64( -1 ) because a bare -1 is an int and would not match the column type.
    QTest::newRow( "absent" ) << "other: 1" << true << qint64( -1 ) << QString();
    QTest::newRow( "bool false" ) << "v: false" << false << qint64( -1 ) << "false";
    // A string "no" must not read as true: that would flip dontChroot.
    QTest::newRow( "word no" ) << "v: no" << false << qint64( -1 ) << "no";
    QTest::newRow( "word Yes" ) << "v: Yes" << true << qint64( -1 ) << "Yes";
    QTest::newRow( "quoted no" ) << "v: \"no\"" << false << qint64( -1 ) << "no";
    QTest::newRow( "garbage bool" ) << "v: maybe" << true << qint64( -1 ) << "maybe";
    // A number is no boolean, so getBool keeps its default true; the row "boolean as a number"
    // further down expects a warning for this. getString turns the number into text.
    QTest::newRow( "number" ) << "v: 30" << true << qint64( 30 ) << "30";
    QTest::newRow( "number as text" ) << "v: \"30\"" << true << qint64( 30 ) << "30";
    QTest::newRow( "list" ) << "v: [1]" << true << qint64( -1 ) << QString();
}

void
tst_Configuration::testReaders()
{
    QFETCH( QString, yaml );
    QFETCH( bool, boolValue );
    QFETCH( qint64, intValue );
    QFETCH( QString, stringValue );

    bool ok = false;
    const QVariantMap m = loadYamlData( yaml.toUtf8(), "test data", &ok );
    QVERIFY( ok );
    QCOMPARE( getBool( m, QStringLiteral( "v" ), true ), boolValue );
    QCOMPARE( getInteger( m, QStringLiteral( "v" ), -1 ), intValue );
    QCOMPARE( getString( m, QStringLiteral( "v" ) ), stringValue );
}

void
tst_Configuration::testSubMap()
{
    const QVariantMap m { { QStringLiteral( "sub" ), QVariantMap { { QStringLiteral( "a" ), 1 } } },
                          { QStringLiteral( "flat" ), 3 } };
    bool ok = false;
    QCOMPARE( getSubMap( m, QStringLiteral( "sub" ), ok ).value( QStringLiteral( "a" ) ).toInt(), 1 );
    QVERIFY( ok );
    // A key that is there but holds no map is answered like a missing one. ok is still true from
    // the call before, so this call itself has to set it to false.
    QVERIFY( getSubMap( m, QStringLiteral( "flat" ), ok ).isEmpty() );
    QVERIFY( !ok );
    QVERIFY( getSubMap( m, QStringLiteral( "absent" ), ok ).isEmpty() );
    QVERIFY( !ok );
    QCOMPARE( getStringList( m, QStringLiteral( "absent" ) ), QStringList() );
    QCOMPARE( getDouble( m, QStringLiteral( "flat" ), 0.5 ), 3.0 );
}

void
tst_Configuration::testSettings_data()
{
    QTest::addColumn< QString >( "yaml" );
    QTest::addColumn< int >( "phases" );
    QTest::addColumn< bool >( "doChroot" );
    QTest::addColumn< bool >( "prompt" );
    QTest::addColumn< QString >( "branding" );

    const QString seq = QStringLiteral(
        "sequence:\n  - show: [welcome, summary]\n  - exec: [shellprocess@before]\n  - show: [finished]\n" );
    QTest::newRow( "defaults" ) << seq + QStringLiteral( "branding: default\n" ) << 3 << true << false << "default";
    // Outer blanks are dropped and inner runs reduced to one, so ' my  brand ' gives "my brand".
    // dontChroot is the inverse of doChroot(), hence true in the file and false in the cell.
    QTest::newRow( "flags" ) << seq
            + QStringLiteral( "branding: ' my  brand '\ndontChroot: true\npromptBeforeExecution: yes\n" )
                             << 3 << false << true << "my brand";
    // A bad value keeps the default: chroot stays on.
    QTest::newRow( "bad flag" ) << seq + QStringLiteral( "branding: b\ndontChroot: perhaps\n" ) << 3 << true << false
                                << "b";
    QTest::newRow( "empty sequence" ) << QString( QStringLiteral( "sequence: []\nbranding: b\n" ) ) << 0 << true
                                      << false << QStringLiteral( "b" );
    // Three entries go in and one phase comes out, yet the branding after them is still read: a
    // bad entry does not cost the whole file.
    QTest::newRow( "bad phases skipped" )
        << QString( QStringLiteral( "sequence:\n  - show: []\n  - dance: [a]\n  - exec: x\nbranding: b\n" ) ) << 1
        << true << false << QStringLiteral( "b" );
    QTest::newRow( "not yaml" ) << QString( QStringLiteral( "sequence: [\n" ) ) << 0 << true << false << QString();
}

void
tst_Configuration::testSettings()
{
    QFETCH( QString, yaml );
    QFETCH( int, phases );
    QFETCH( bool, doChroot );
    QFETCH( bool, prompt );
    QFETCH( QString, branding );

    QTemporaryDir dir;
    const QString path = dir.filePath( QStringLiteral( "settings.conf" ) );
    QFile f( path );
    QVERIFY( f.open( QIODevice::WriteOnly ) );
    f.write( yaml.toUtf8() );
    // Closing writes out QFile's buffer; without it Settings could read an empty file.
    f.close();

    Selvane::Settings s( path, false );
    // instance() has to follow the object of the current row, not one that was destroyed at the
    // end of an earlier row.
    QCOMPARE( Selvane::Settings::instance(), &s );
    QCOMPARE( s.modulesSequence().count(), phases );
    QCOMPARE( s.doChroot(), doChroot );
    QCOMPARE( s.showPromptBeforeExecution(), prompt );
    QCOMPARE( s.brandingComponentName(), branding );
    // The rows that do not expect 3 phases have at most one, so at( 1 ) would be out of range for
    // them.
    if ( phases == 3 )
    {
        QCOMPARE( s.modulesSequence().at( 0 ).first, Selvane::ModuleAction::Show );
        QCOMPARE( s.modulesSequence().at( 1 ).first, Selvane::ModuleAction::Exec );
        QCOMPARE( s.modulesSequence().at( 1 ).second, QStringList { QStringLiteral( "shellprocess@before" ) } );
    }
}

void
tst_Configuration::testSettingsMistakes_data()
{
    QTest::addColumn< QString >( "yaml" );
    QTest::addColumn< QString >( "warning" );
    QTest::addColumn< QStringList >( "instances" );  // key=config file
    QTest::addColumn< QString >( "branding" );

    const QString seq = QStringLiteral( "sequence:\n  - show: [welcome]\n" );
    // Entries are counted from 0, so "entry 1" is the second one. a@x keeps one.conf from the
    // first entry, and a@y, which names no file, gets the module's name plus .conf.
    QTest::newRow( "instance given twice" )
        << seq
            + QStringLiteral( "branding: b\ninstances:\n  - { module: a, id: x, config: one.conf }\n"
                              "  - { module: a, id: x, config: two.conf }\n  - { module: a, id: y }\n" )
        << "key instances entry 1 repeats the instance a@x ; the first one, with one.conf , is used."
        << QStringList { QStringLiteral( "a@x=one.conf" ), QStringLiteral( "a@y=a.conf" ) } << "b";
    QTest::newRow( "branding as a list" )
        << seq + QStringLiteral( "branding: [ a, b ]\n" ) << "key branding is not the name of a branding: [a, b]"
        << QStringList() << QString();
}

void
tst_Configuration::testSettingsMistakes()
{
    QFETCH( QString, yaml );
    QFETCH( QString, warning );
    QFETCH( QStringList, instances );
    QFETCH( QString, branding );

    QTemporaryDir dir;
    const QString path = dir.filePath( QStringLiteral( "settings.conf" ) );
    QFile f( path );
    QVERIFY( f.open( QIODevice::WriteOnly ) );
    f.write( yaml.toUtf8() );
    f.close();

    // Named with the file and the key, not taken silently.
    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression( QRegularExpression::escape( QStringLiteral( "Settings %1 " ).arg( path ) + warning ) ) );
    Selvane::Settings s( path, false );
    QStringList found;
    for ( const auto& instance : s.customModuleInstances() )
    {
        found << instance.key() + QLatin1Char( '=' ) + instance.configFileName();
    }
    QCOMPARE( found, instances );
    QCOMPARE( s.brandingComponentName(), branding );
}

void
tst_Configuration::testLongValuesInLog()
{
    // An 80 MB value must not become an 80 MB log line, and the refusal says what was too large.
    static QList< int > lengths;
    // Static because the handler below must be a lambda without captures to convert to the plain
    // function pointer that Qt takes. Statics outlive the call, hence the clear().
    static QStringList messages;
    lengths.clear();
    messages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        []( QtMsgType, const QMessageLogContext&, const QString& message )
        {
            lengths << message.length();
            messages << message.left( 300 );
        } );

    // 65 MiB of text, one more than the 64 MiB limit named in the warning checked below.
    const QByteArray huge = "key: " + QByteArray( 65 * 1024 * 1024, 'x' ) + "\n";
    bool ok = true;
    const QVariantMap map = loadYamlData( huge, "settings.conf", &ok );
    {
        ConfigurationSource source( QStringLiteral( "welcome.conf" ) );
        const QVariantMap wrong { { QStringLiteral( "v" ), QString( 1024 * 1024, QLatin1Char( 'y' ) ) } };
        QCOMPARE( getInteger( wrong, QStringLiteral( "v" ), 3 ), qint64( 3 ) );
    }
    // The old handler goes back before the checks below, as a failing QVERIFY returns at once and
    // would leave the collecting handler installed.
    qInstallMessageHandler( previous );

    QVERIFY( !ok );
    QVERIFY( map.isEmpty() );
    QVERIFY2( messages.filter( QStringLiteral( "the data's text is larger than 64 MiB" ) ).count() == 1,
              qPrintable( messages.join( QLatin1Char( '\n' ) ) ) );
    QVERIFY( messages.filter( QStringLiteral( "aliases" ) ).isEmpty() );
    QVERIFY( messages.filter( QStringLiteral( "key v is not an integer" ) ).count() == 1 );
    QVERIFY( !lengths.isEmpty() );
    // Measured on lengths, since the texts in messages are cut to 300 characters and would pass
    // whatever was logged.
    QVERIFY2( *std::max_element( lengths.cbegin(), lengths.cend() ) < 1000,
              qPrintable( QString::number( *std::max_element( lengths.cbegin(), lengths.cend() ) ) ) );
}

namespace
{
/// @brief Peak resident memory of this process in KiB.
long
peakKiB()
{
    struct rusage usage;
    ::getrusage( RUSAGE_SELF, &usage );
    // Linux gives ru_maxrss in KiB. It is a high-water mark that does not drop when memory is
    // freed, so the difference of two calls shows how far the peak rose between them.
    return usage.ru_maxrss;
}

// Builds a document in which list l0 holds ten texts and list number i holds ten aliases of list i
// - 1, defined just before it as YAML requires. Under l1 that stands for 100 texts; laughs( 9 ) is
// 570 bytes long and stands for 10 to the power 10 under l9.
QByteArray
laughs( int levels )
{
    // Ten times as many nodes a level: 10^levels scalars from a few hundred bytes.
    QByteArray doc = "l0: &l0 [x, x, x, x, x, x, x, x, x, x]\n";
    for ( int i = 1; i <= levels; ++i )
    {
        const QByteArray prev = "*l" + QByteArray::number( i - 1 );
        QByteArray items;
        for ( int k = 0; k < 10; ++k )
        {
            items += ( k ? ", " : "" ) + prev;
        }
        doc += "l" + QByteArray::number( i ) + ": &l" + QByteArray::number( i ) + " [" + items + "]\n";
    }
    return doc;
}
}  // namespace

void
tst_Configuration::testWrongTypeWarns_data()
{
    QTest::addColumn< QString >( "reader" );
    QTest::addColumn< QString >( "yaml" );
    QTest::addColumn< QString >( "warning" );  // empty: none

    QTest::newRow( "string as a list" ) << "string"
                                        << "v: [ a, b ]"
                                        << "WARNING: Configuration users.conf key v is not a string";
    QTest::newRow( "string as a map" ) << "string"
                                       << "v: { a: 1 }"
                                       << "WARNING: Configuration users.conf key v is not a string";
    QTest::newRow( "string given" ) << "string"
                                    << "v: text" << QString();
    QTest::newRow( "integer as a word" ) << "integer"
                                         << "v: ten"
                                         << "WARNING: Configuration users.conf key v is not an integer";
    QTest::newRow( "integer given" ) << "integer"
                                     << "v: 10" << QString();
    QTest::newRow( "boolean as a number" ) << "bool"
                                           << "v: 7"
                                           << "WARNING: Configuration users.conf key v is not true or false";
    QTest::newRow( "absent is no fault" ) << "integer"
                                          << "w: 1" << QString();
}

void
tst_Configuration::testWrongTypeWarns()
{
    QFETCH( QString, reader );
    QFETCH( QString, yaml );
    QFETCH( QString, warning );

    bool ok = false;
    // "test" names the data for the loader's own errors; the readers' warnings take the name
    // users.conf from source below.
    const QVariantMap map = SelvaneUtils::loadYamlData( yaml.toUtf8(), "test", &ok );
    QVERIFY( ok );
    // The file is named only while a module reads its configuration.
    SelvaneUtils::ConfigurationSource source( QStringLiteral( "users.conf" ) );
    // Rows with an empty warning announce nothing, since the test would then fail for want of the
    // message.
    if ( !warning.isEmpty() )
    {
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QRegularExpression::escape( warning ) ) );
    }
    if ( reader == QLatin1String( "string" ) )
    {
        QCOMPARE( SelvaneUtils::getString( map, QStringLiteral( "v" ), QStringLiteral( "d" ) ),
                  warning.isEmpty() ? QStringLiteral( "text" ) : QStringLiteral( "d" ) );
    }
    else if ( reader == QLatin1String( "integer" ) )
    {
        // Three cases: "v: 10" gives 10, while "w: 1" (no v at all) and "v: ten" (wrong type) both
        // give the default 3.
        const qint64 expected = warning.isEmpty() ? ( map.contains( QStringLiteral( "v" ) ) ? 10 : 3 ) : 3;
        QCOMPARE( SelvaneUtils::getInteger( map, QStringLiteral( "v" ), 3 ), expected );
    }
    else
    {
        QCOMPARE( SelvaneUtils::getBool( map, QStringLiteral( "v" ), true ), true );
    }
}

void
tst_Configuration::testHostileYaml_data()
{
    QTest::addColumn< QByteArray >( "data" );
    QTest::addColumn< bool >( "geoip" );  // read as a GeoIP reply instead of a configuration

    // The alias points to the list that contains it, so a conversion that simply follows aliases
    // would recurse without end.
    QTest::newRow( "self-referencing list" ) << QByteArray( "a: &a [ 1, *a ]\n" ) << false;
    QTest::newRow( "self-referencing map" ) << QByteArray( "a: &m { k: *m }\n" ) << false;
    QTest::newRow( "expanding aliases" ) << laughs( 9 ) << false;
    QTest::newRow( "geoip self-reference" ) << QByteArray( "{\"time_zone\": &t [ *t ]}" ) << true;
    // A valid time zone follows the aliases, so an empty answer means that the document was
    // refused, not that the key was missing.
    QTest::newRow( "geoip expanding" ) << laughs( 9 ) + "time_zone: Europe/Rome\n" << true;
}

void
tst_Configuration::testHostileYaml()
{
    QFETCH( QByteArray, data );
    QFETCH( bool, geoip );

    // A stack overflow or an exhausted memory cannot be caught: the child
    // process takes it, under a memory limit, and reports by its status.
    const pid_t child = ::fork();
    QVERIFY( child >= 0 );
    // The child leaves through _exit, so it does not return into Qt Test and run the remaining
    // tests a second time. Its status is 0 for refused early, 1 for not refused, 2 for refused
    // after the peak grew by 512 MiB or more, and 3 for an exception.
    if ( child == 0 )
    {
        const long before = peakKiB();
        struct rlimit limit;
        // 2 GiB of address space. The cast comes first because 2048 * 1024 * 1024 is 2147483648,
        // one more than a 32-bit int can hold.
        limit.rlim_cur = limit.rlim_max = rlim_t( 2048 ) * 1024 * 1024;
        ::setrlimit( RLIMIT_AS, &limit );
        limit.rlim_cur = limit.rlim_max = 60;
        ::setrlimit( RLIMIT_CPU, &limit );
        bool refused = false;
        try
        {
            if ( geoip )
            {
                // processReply has no ok flag; an empty region is its sign of failure.
                refused = SelvaneUtils::GeoIP::GeoIPJSON().processReply( data ).first.isEmpty();
            }
            else
            {
                bool ok = true;
                const QVariantMap map = loadYamlData( data, "hostile", &ok );
                refused = !ok && map.isEmpty();
            }
        }
        catch ( ... )
        {
            ::_exit( 3 );
        }
        // Refused early, not after filling the memory.
        const bool small = peakKiB() - before < 512 * 1024;
        ::_exit( refused ? ( small ? 0 : 2 ) : 1 );
    }

    int status = 0;
    QElapsedTimer timer;
    timer.start();
    pid_t done = 0;
    // With WNOHANG waitpid returns 0 as long as the child runs. The bound is 120 seconds of wall
    // time, because the limit of 60 seconds of processor time does not end a child that merely
    // waits.
    while ( ( done = ::waitpid( child, &status, WNOHANG ) ) == 0 && timer.elapsed() < 120000 )
    {
        QTest::qWait( 50 );
    }
    // done is still 0 after a timeout. The child is killed and then waited for without WNOHANG, so
    // that no zombie stays behind.
    if ( done == 0 )
    {
        ::kill( child, SIGKILL );
        ::waitpid( child, &status, 0 );
        QFAIL( "The conversion did not end." );
    }
    // An exit code means something only after a normal exit, so death by a signal, as from a stack
    // overflow, is sorted out first.
    QVERIFY2( WIFEXITED( status ),
              qPrintable( QStringLiteral( "child ended by signal %1" ).arg( WTERMSIG( status ) ) ) );
    QCOMPARE( WEXITSTATUS( status ), 0 );
}

void
tst_Configuration::testDeepNestingExplained()
{
    // Refused by yaml-cpp's own guard, which calls it "bad file": the warning says what is wrong.
    const QByteArray deep = "x: " + QByteArray( 5000, '[' ) + QByteArray( 5000, ']' ) + "\n";
    // The column is left open, as it depends on the depth at which the parser gives up.
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "YAML error .*line 1, column \\d+: the data is "
                                                              "nested too deeply in deep.conf" ) ) );
    // 10003 is the length of the line: 3 for "x: " and twice 5000 brackets, without the line
    // break.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "\\(10003 bytes\\)" ) ) );
    bool ok = true;
    QVERIFY( loadYamlData( deep, "deep.conf", &ok ).isEmpty() );
    QVERIFY( !ok );
}

QTEST_GUILESS_MAIN( tst_Configuration )

#include "tst_configuration.moc"
