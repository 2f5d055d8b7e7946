/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "moduletestfixture.h"

#include "modulesystem/cppjobmodule.h"
#include "modulesystem/moduleloaders.h"
#include "modulesystem/processjobmodule.h"
#include "modulesystem/viewmodule.h"
#include "viewmanager.h"

#include "cppjob.h"
#include "jobqueue.h"
#include "jobresult.h"
#include "utils/variant.h"
#include "utils/yaml.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using namespace Selvane;

// Checks how a module descriptor becomes a loader object, and how that loader then brings in a
// plug-in, a script or a shell command. Most tests write a module directory into a fresh
// ModuleTestFixture, obtain the Module through make(), and compare its getters before and after
// loadSelf(). Instance id and configuration are set before loadSelf(), because the job or page is
// made there and takes them along. Expected warnings are registered with ignoreMessage() ahead of
// the call that emits them; Qt Test fails a test whose registered message never comes.
class tst_Loaders : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test finds these slots by name: a slot ending in _data fills the table for the test of
    // the same name without that ending, so the two have to be renamed together.
    void testPluginFileName_data();
    void testPluginFileName();
    void testKind_data();
    void testKind();
    void testProcessDescriptor_data();
    void testProcessDescriptor();
    void testProcessJobRuns();
    void testBooleanKeys_data();
    void testBooleanKeys();
    void testPythonJobModule();
    void testPythonScriptMissing_data();
    void testPythonScriptMissing();
    void testViewModule();
    void testCppJobModule();
    void testBadPlugin_data();
    void testBadPlugin();

private:
    /// @brief A loader for @p descriptor (YAML) in the module directory @p dir of @p fixture.
    std::unique_ptr< Module > make( ModuleTestFixture& fixture,
                                    const QString& dir,
                                    const QString& descriptor,
                                    const QString& plugin = QString() );
};

// Lets the fixture write the directory, then reads module.desc back from disk, so the descriptor
// passes through the YAML reader rather than being a map built by hand. The caller owns the
// result, which is null when moduleFromDescriptor() refuses the descriptor, as in some rows of
// testKind(). With the second argument left null, a module named k gets the key k@k.
std::unique_ptr< Module >
tst_Loaders::make( ModuleTestFixture& fixture, const QString& dir, const QString& descriptor, const QString& plugin )
{
    const QString moduleDir = fixture.addModule( dir, descriptor, plugin );
    const QVariantMap map = SelvaneUtils::loadYaml( QDir( moduleDir ).filePath( QStringLiteral( "module.desc" ) ) );
    return std::unique_ptr< Module >( moduleFromDescriptor( map, QString(), moduleDir ) );
}

// "files" are created in the module directory, "load" is the value of the descriptor key, with a
// null string for a key that is not set, and "expected" is relative to the directory, with a null
// string for no result.
void
tst_Loaders::testPluginFileName_data()
{
    QTest::addColumn< QStringList >( "files" );
    QTest::addColumn< QString >( "load" );
    QTest::addColumn< QString >( "expected" );

    // The text file is passed over, although nothing names the library.
    QTest::newRow( "no load, one library" )
        << QStringList { QStringLiteral( "notes.txt" ), QStringLiteral( "libm.so" ) } << QString() << "libm.so";
    // Without "load" the choice would fall on liba.so, as the next row shows, so libb.so proves
    // that the key decides.
    QTest::newRow( "load wins" ) << QStringList { QStringLiteral( "liba.so" ), QStringLiteral( "libb.so" ) }
                                 << "libb.so"
                                 << "libb.so";
    // The files are written in the order libb, liba; the answer liba.so shows that the name
    // decides, not the order of creation.
    QTest::newRow( "first of two" ) << QStringList { QStringLiteral( "libb.so" ), QStringLiteral( "liba.so" ) }
                                    << QString() << "liba.so";
    // A "load" that names an existing file which is no library gives way to a library found beside
    // it.
    QTest::newRow( "load not a library" )
        << QStringList { QStringLiteral( "notes.txt" ), QStringLiteral( "libm.so" ) } << "notes.txt"
        << "libm.so";
    // With no library to fall back on, the name given is returned as it stands, and the failure is
    // left to loading.
    QTest::newRow( "load, no library at all" ) << QStringList { QStringLiteral( "notes.txt" ) } << "notes.txt"
                                               << "notes.txt";
    QTest::newRow( "nothing" ) << QStringList {} << QString() << QString();
    // "load" may be a relative path: it is resolved against the module directory, here to
    // m/lib/libx.so below the fixture's root.
    QTest::newRow( "load in subdirectory" ) << QStringList { QStringLiteral( "lib/libx.so" ) } << "lib/libx.so"
                                            << "lib/libx.so";
}

void
tst_Loaders::testPluginFileName()
{
    QFETCH( QStringList, files );
    QFETCH( QString, load );
    QFETCH( QString, expected );

    ModuleTestFixture fixture;
    // Only names count here; whether a file loads shows in loadSelf().
    for ( const QString& f : files )
    {
        fixture.writeFile( QStringLiteral( "m/" ) + f, QStringLiteral( "x" ) );
    }
    const QString dir = QDir( fixture.root() ).filePath( QStringLiteral( "m" ) );
    // Needed for the row without files, where no writeFile() call has created the directory.
    QDir().mkpath( dir );
    // isNull() tells a missing key from a given one; the missing key is passed as an invalid
    // QVariant.
    const QString result = pluginFileName( dir, load.isNull() ? QVariant() : QVariant( load ) );
    // The empty case is kept apart because filePath() of an empty name still yields the
    // directory's path, not an empty string.
    QCOMPARE( result, expected.isEmpty() ? QString() : QDir( dir ).filePath( expected ) );
}

// "type" and "interface" hold the enum values as integers: 0 is a job and 1 a view; 0 is qtplugin,
// 1 python and 2 process. Reordering either enum breaks these rows. Where "made" is false the two
// numbers are not looked at.
void
tst_Loaders::testKind_data()
{
    QTest::addColumn< QString >( "descriptor" );
    QTest::addColumn< bool >( "made" );
    QTest::addColumn< int >( "type" );
    QTest::addColumn< int >( "interface" );
    QTest::addColumn< QString >( "warning" );

    QTest::newRow( "view" ) << "type: view\ninterface: qtplugin\n" << true << 1 << 0 << QString();
    // The capitals show that both words are matched without regard to case.
    QTest::newRow( "job plug-in" ) << "type: Job\ninterface: QtPlugin\n" << true << 0 << 0 << QString();
    QTest::newRow( "process" ) << "type: job\ninterface: process\n" << true << 0 << 2 << QString();
    QTest::newRow( "python" ) << "type: job\ninterface: python\n" << true << 0 << 1 << QString();
    // Both words are valid by themselves; it is the pair that is refused.
    QTest::newRow( "view python" ) << "type: view\ninterface: python\n"
                                   << false << 0 << 0 << "describes a view module with interface Python";
    // A missing type is reported like an empty one, hence the empty quotes in the message.
    QTest::newRow( "no type" ) << "interface: process\n" << false << 0 << 0 << "has type \"\"";
    QTest::newRow( "bad interface" ) << "type: job\ninterface: shell\n" << false << 0 << 0 << "has interface \"shell\"";
}

void
tst_Loaders::testKind()
{
    QFETCH( QString, descriptor );
    QFETCH( bool, made );
    QFETCH( int, type );
    QFETCH( int, interface );
    QFETCH( QString, warning );

    ModuleTestFixture fixture;
    if ( !warning.isEmpty() )
    {
        // The texts in the table are literal, so they are escaped before they serve as a pattern.
        // For a refused descriptor the warning is part of what is tested, not just noise to hide.
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QRegularExpression::escape( warning ) ) );
    }
    // The rows leave out the name, which is the same for all and which the key k@k below depends
    // on.
    auto m = make( fixture, QStringLiteral( "k" ), QStringLiteral( "name: k\n" ) + descriptor );
    QCOMPARE( bool( m ), made );
    if ( m )
    {
        QCOMPARE( int( m->type() ), type );
        QCOMPARE( int( m->interface() ), interface );
        QCOMPARE( m->instanceKey(), QStringLiteral( "k@k" ) );
        QCOMPARE( m->location(), QDir( fixture.modulesDir() ).filePath( QStringLiteral( "k" ) ) );
    }
}

// "keys" is appended to a minimal process descriptor. Where "warns" is true the value of timeout
// is refused and the default of 30 seconds stays in force.
void
tst_Loaders::testProcessDescriptor_data()
{
    QTest::addColumn< QString >( "keys" );
    QTest::addColumn< QString >( "command" );
    QTest::addColumn< int >( "timeout" );
    QTest::addColumn< bool >( "chroot" );
    QTest::addColumn< bool >( "warns" );

    QTest::newRow( "defaults" ) << QString() << QString() << 30 << false << false;
    QTest::newRow( "all given" ) << "command: \"echo hi\"\ntimeout: 5\nchroot: true\n"
                                 << "echo hi" << 5 << true << false;
    // The tilde is YAML's null; it counts as a key that is not set and brings the default without
    // a warning.
    QTest::newRow( "null timeout" ) << "timeout: ~\nchroot: ~\n" << QString() << 30 << false << false;
    // Zero is a valid setting that means no time limit, so it must stay distinct from a value that
    // cannot be read.
    QTest::newRow( "no limit" ) << "timeout: 0\n" << QString() << 0 << false << false;
    // A string is accepted as long as it reads as a whole number.
    QTest::newRow( "quoted number" ) << "timeout: \"45\"\n" << QString() << 45 << false << false;
    // Read as 0 these would silently lift the time limit.
    QTest::newRow( "text" ) << "timeout: soon\n" << QString() << 30 << false << true;
    // The value has to be a whole number of zero or more: -5 is refused, 2.5 is not cut down to 2,
    // and true does not count as 1.
    QTest::newRow( "negative" ) << "timeout: -5\n" << QString() << 30 << false << true;
    QTest::newRow( "fraction" ) << "timeout: 2.5\n" << QString() << 30 << false << true;
    QTest::newRow( "bool" ) << "timeout: true\n" << QString() << 30 << false << true;
    QTest::newRow( "list" ) << "timeout: [ 1 ]\n" << QString() << 30 << false << true;
}

void
tst_Loaders::testProcessDescriptor()
{
    QFETCH( QString, keys );
    QFETCH( QString, command );
    QFETCH( int, timeout );
    QFETCH( bool, chroot );
    QFETCH( bool, warns );

    ModuleTestFixture fixture;
    if ( warns )
    {
        // The message has to name the module, the key and the value used instead.
        QTest::ignoreMessage( QtWarningMsg,
                              QRegularExpression( QStringLiteral( "Module p has \"timeout\" .* using 30" ) ) );
    }
    auto m = make(
        fixture, QStringLiteral( "p" ), QStringLiteral( "name: p\ntype: job\ninterface: process\n" ) + keys );
    // The cast gives null both for a loader of another class and for a null module, so the check
    // below covers a refused descriptor too.
    auto* p = dynamic_cast< ProcessJobModule* >( m.get() );
    QVERIFY( p );
    QCOMPARE( p->command(), command );
    QCOMPARE( p->timeoutSeconds(), timeout );
    QCOMPARE( p->runInChroot(), chroot );
    // A loader has no jobs until loadSelf() has run, even with a complete descriptor.
    QVERIFY( p->jobs().isEmpty() );
}

// Builds the table as a product: process has two keys and the other two interfaces one, each with
// six values, which makes 24 rows. A new boolean key belongs in the list of keys for its
// interface.
void
tst_Loaders::testBooleanKeys_data()
{
    QTest::addColumn< QString >( "interface" );
    QTest::addColumn< QString >( "key" );
    QTest::addColumn< QString >( "value" );
    QTest::addColumn< bool >( "expected" );
    QTest::addColumn< bool >( "warns" );

    // Every boolean of every loader's descriptor, read by one rule.
    const QStringList interfaces { QStringLiteral( "process" ),
                                   QStringLiteral( "python" ),
                                   QStringLiteral( "qtplugin" ) };
    for ( const QString& interface : interfaces )
    {
        QStringList keys { QStringLiteral( "emergency" ) };
        if ( interface == QLatin1String( "process" ) )
        {
            // chroot is tested for process alone, since its getter belongs to ProcessJobModule.
            keys << QStringLiteral( "chroot" );
        }
        for ( const QString& key : keys )
        {
            // The prefix makes each row name unique, for example "process chroot yes", so that a
            // failure points at interface, key and value.
            const QString row = interface + QLatin1Char( ' ' ) + key + QLatin1Char( ' ' );
            QTest::newRow( qPrintable( row + QLatin1String( "no" ) ) ) << interface << key << "no" << false << false;
            QTest::newRow( qPrintable( row + QLatin1String( "off" ) ) ) << interface << key << "off" << false << false;
            QTest::newRow( qPrintable( row + QLatin1String( "false" ) ) )
                << interface << key << "false" << false << false;
            QTest::newRow( qPrintable( row + QLatin1String( "yes" ) ) ) << interface << key << "yes" << true << false;
            QTest::newRow( qPrintable( row + QLatin1String( "true" ) ) ) << interface << key << "true" << true << false;
            // A word that is neither true nor false counts as false, but not silently.
            QTest::newRow( qPrintable( row + QLatin1String( "perhaps" ) ) )
                << interface << key << "perhaps" << false << true;
        }
    }
}

void
tst_Loaders::testBooleanKeys()
{
    QFETCH( QString, interface );
    QFETCH( QString, key );
    QFETCH( QString, value );
    QFETCH( bool, expected );
    QFETCH( bool, warns );

    ModuleTestFixture fixture;
    // Does by hand what make() does, because the descriptor's path is needed before the loader is
    // built. The script key goes into the descriptors of all three interfaces, though it means
    // something to python only.
    const QString moduleDir = fixture.addModule(
        QStringLiteral( "b" ),
        QStringLiteral( "name: b\ntype: job\ninterface: %1\nscript: main.py\n%2: %3\n" ).arg( interface, key, value ) );
    const QString descriptorPath = QDir( moduleDir ).filePath( QStringLiteral( "module.desc" ) );
    const QVariantMap map = SelvaneUtils::loadYaml( descriptorPath );
    if ( warns )
    {
        // The path is escaped because the dot of module.desc and characters of the directory name
        // could otherwise act as pattern syntax.
        QTest::ignoreMessage( QtWarningMsg,
                              QRegularExpression( QStringLiteral( "Configuration %1 key %2 is not true or false" )
                                                      .arg( QRegularExpression::escape( descriptorPath ), key ) ) );
    }
    // Has to be alive while moduleFromDescriptor() reads the keys, as the expected warning names
    // this very file.
    SelvaneUtils::ConfigurationSource source( descriptorPath );
    std::unique_ptr< Module > m( moduleFromDescriptor( map, QString(), moduleDir ) );
    QVERIFY( m );
    // The two keys have getters in different classes: runInChroot() needs the process loader,
    // while isEmergency() is there on Module.
    if ( key == QLatin1String( "chroot" ) )
    {
        auto* p = dynamic_cast< ProcessJobModule* >( m.get() );
        QVERIFY( p );
        QCOMPARE( p->runInChroot(), expected );
    }
    else
    {
        QCOMPARE( m->isEmergency(), expected );
    }
}

// Runs a real command and reads its effect from the output file, which proves both that the job
// executes and where.
void
tst_Loaders::testProcessJobRuns()
{
    ModuleTestFixture fixture;
    // The command runs in the module's directory.
    auto m = make( fixture,
                   QStringLiteral( "p" ),
                   QStringLiteral( "name: p\ntype: job\ninterface: process\ncommand: \"pwd > %1\"\n" )
                       .arg( fixture.outputFile() ) );
    m->loadSelf();
    QVERIFY( m->isLoaded() );
    // The list is kept so that the job in it can be compared by pointer with the one found after
    // the second loadSelf().
    const JobList jobs = m->jobs();
    QCOMPARE( jobs.count(), 1 );
    m->loadSelf();
    QCOMPARE( m->jobs().first(), jobs.first() );  // a second loadSelf() makes no second job

    QVERIFY( jobs.first()->exec() );
    // The shell may print its directory with symbolic links resolved, so the module's location is
    // resolved as well before comparing; a temporary directory behind a link would fail otherwise.
    QCOMPARE( fixture.outputLines(), QStringList { QFileInfo( m->location() ).canonicalFilePath() } );
}

// Takes a Python job from descriptor to result. The script writes its working path and one
// configuration value to the output file, so the two lines show what reached it.
void
tst_Loaders::testPythonJobModule()
{
    ModuleTestFixture fixture;
    // The path is relative to the fixture's root and has to match the directory "py" given to
    // make() below, since the script is looked up beside module.desc.
    fixture.writeFile( QStringLiteral( "modules/py/main.py" ),
                       QStringLiteral( "import libselvane\n"
                                       "def run():\n"
                                       "    with open(libselvane.job.configuration['output'], 'a') as f:\n"
                                       "        f.write(libselvane.job.working_path + '\\n')\n"
                                       "        f.write(libselvane.job.configuration['line'] + '\\n')\n"
                                       "    return None\n" ) );
    auto m = make( fixture,
                   QStringLiteral( "py" ),
                   QStringLiteral( "name: py\ntype: job\ninterface: python\nscript: main.py\n" ) );
    // Set before loadSelf(), which makes the job that hands these values to the script as
    // libselvane.job.configuration.
    m->setConfigurationMap( { { QStringLiteral( "output" ), fixture.outputFile() },
                              { QStringLiteral( "line" ), QStringLiteral( "from python" ) } } );
    QVERIFY( m->jobs().isEmpty() );
    m->loadSelf();
    QVERIFY( m->isLoaded() );
    const JobList jobs = m->jobs();
    QCOMPARE( jobs.count(), 1 );
    m->loadSelf();
    QCOMPARE( m->jobs().first(), jobs.first() );

    const JobResult result = jobs.first()->exec();
    // On failure the message and details are printed, which is where the cause of a failed script
    // can be read.
    QVERIFY2( result, qPrintable( result.message() + QLatin1Char( ' ' ) + result.details() ) );
    // Unlike the output of pwd in testProcessJobRuns(), working_path is the location string
    // itself, so no links are resolved here.
    QCOMPARE( fixture.outputLines(), QStringList( { m->location(), QStringLiteral( "from python" ) } ) );
}

// The first warning is literal text, while the other two are patterns whose end is anchored to the
// full script path; testPythonScriptMissing() treats them accordingly.
void
tst_Loaders::testPythonScriptMissing_data()
{
    QTest::addColumn< QString >( "script" );
    QTest::addColumn< QString >( "warning" );

    QTest::newRow( "no key" ) << QString() << "has no script (\"script\" is not set)";
    QTest::newRow( "no file" ) << "script: gone.py\n"
                               << "has no script .*/py/gone.py$";
    // The path exists here, but a directory does not pass for a script.
    QTest::newRow( "a directory" ) << "script: sub\n"
                                   << "has no script .*/py/sub$";
}

void
tst_Loaders::testPythonScriptMissing()
{
    QFETCH( QString, script );
    QFETCH( QString, warning );

    ModuleTestFixture fixture;
    // Writing a file inside it is what creates the directory "sub" for the last row.
    fixture.writeFile( QStringLiteral( "modules/py/sub/x.py" ), QStringLiteral( "def run(): pass\n" ) );
    // The descriptor is accepted in all three rows; the missing script is to be reported by
    // loadSelf().
    auto m = make(
        fixture, QStringLiteral( "py" ), QStringLiteral( "name: py\ntype: job\ninterface: python\n" ) + script );
    // Only the text with the opening parenthesis is escaped. Escaping the other two would turn
    // their wildcard and end anchor into plain characters, and they would match nothing.
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "^WARNING: Python module py@py " )
                                              + ( warning.startsWith( QStringLiteral( "has no script (" ) )
                                                      ? QRegularExpression::escape( warning )
                                                      : warning ) ) );
    m->loadSelf();
    QVERIFY( !m->isLoaded() );
    QVERIFY( m->jobs().isEmpty() );
}

// Follows a page from descriptor to view manager, and checks the order in which it receives its
// key, its configuration and its place among the pages.
void
tst_Loaders::testViewModule()
{
    ModuleTestFixture fixture;
    // Declared ahead of the view manager and therefore destroyed after it.
    JobQueue queue;
    // The test owns the manager, so pages added here are gone before another test counts them.
    std::unique_ptr< ViewManager > manager( ViewManager::instance( nullptr ) );

    auto m = make( fixture,
                   QStringLiteral( "v" ),
                   QStringLiteral( "name: v\ntype: view\ninterface: qtplugin\n" ),
                   QStringLiteral( TEST_VIEW_PLUGIN ) );
    // Replaces the default id, which would have made the key v@v; the new key shows up again in
    // the job's output and in the requirement's name.
    m->setInstanceId( QStringLiteral( "second" ) );
    m->setConfigurationMap(
        { { QStringLiteral( "output" ), fixture.outputFile() },
          { QStringLiteral( "requirement" ), QVariantMap { { QStringLiteral( "satisfied" ), true } } } } );
    QVERIFY( m->jobs().isEmpty() );
    // The configuration already holds a requirement, but there is no page yet to report it.
    QVERIFY( m->checkRequirements().isEmpty() );

    m->loadSelf();
    QVERIFY( m->isLoaded() );
    // The descriptor's type and interface settle the class, so no checked cast is used.
    auto* view = static_cast< ViewModule* >( m.get() );
    ViewStep* step = view->viewStep();
    QVERIFY( step );
    QCOMPARE( manager->viewSteps(), ViewStepList { step } );
    // The page becomes a child of the view manager and is deleted with it, not by the loader. The
    // cast gives QCOMPARE two operands of one type.
    QCOMPARE( step->parent(), static_cast< QObject* >( manager.get() ) );
    QCOMPARE( step->moduleInstanceKey(), QStringLiteral( "v@second" ) );
    // The key came before the configuration, and both before the view manager.
    QCOMPARE( step->property( "keyAtConfiguration" ).toString(), QStringLiteral( "v@second" ) );
    QCOMPARE( step->property( "inViewManagerAtConfiguration" ).toBool(), false );

    m->loadSelf();
    // A second loadSelf() must not put the same page into the manager again.
    QCOMPARE( manager->viewSteps().count(), 1 );

    // Jobs and requirements are the page's own.
    const JobList jobs = m->jobs();
    QCOMPARE( jobs.count(), 1 );
    QVERIFY( jobs.first()->exec() );
    QCOMPARE( fixture.outputLines(), QStringList { QStringLiteral( "v@second" ) } );
    const RequirementsList requirements = m->checkRequirements();
    QCOMPARE( requirements.count(), 1 );
    QCOMPARE( requirements.first().name, QStringLiteral( "v@second" ) );
    QVERIFY( requirements.first().isSatisfied );
}

// The counterpart of testViewModule() for a plug-in that supplies a job. No instance id is set, so
// the key takes the module's name twice.
void
tst_Loaders::testCppJobModule()
{
    ModuleTestFixture fixture;
    auto m = make( fixture,
                   QStringLiteral( "j" ),
                   QStringLiteral( "name: j\ntype: job\ninterface: qtplugin\nemergency: true\n" ),
                   QStringLiteral( TEST_JOB_PLUGIN ) );
    m->setConfigurationMap( { { QStringLiteral( "output" ), fixture.outputFile() } } );
    QVERIFY( m->jobs().isEmpty() );
    m->loadSelf();
    QVERIFY( m->isLoaded() );
    QVERIFY( m->isEmergency() );

    const JobList jobs = m->jobs();
    QCOMPARE( jobs.count(), 1 );
    // The list holds shared pointers to the base class; the cast confirms that the plug-in's
    // object really is a CppJob, which is what has a moduleInstanceKey().
    auto* job = qobject_cast< CppJob* >( jobs.first().data() );
    QVERIFY( job );
    QCOMPARE( job->moduleInstanceKey(), QStringLiteral( "j@j" ) );
    QVERIFY( job->exec() );
    // The job writes its own key to the configured file, so this line shows that both key and
    // configuration arrived.
    QCOMPARE( fixture.outputLines(), QStringList { QStringLiteral( "j@j" ) } );
}

// "made" is the number of objects the wrong-class plug-in is expected to create. It is 1 where
// that plug-in is used and 0 in the rows with another plug-in or none.
void
tst_Loaders::testBadPlugin_data()
{
    QTest::addColumn< QString >( "type" );
    QTest::addColumn< QString >( "plugin" );
    QTest::addColumn< QString >( "warning" );
    QTest::addColumn< int >( "made" );

    const QString wrong = QStringLiteral( TEST_WRONGCLASS_PLUGIN );
    QTest::newRow( "view, wrong class" ) << "view" << wrong
                                         << "virtual void Selvane::ViewModule::loadSelf() create() failed" << 1;
    QTest::newRow( "job, wrong class" ) << "job" << wrong << "virtual void Selvane::CppJobModule::loadSelf() " << 1;
    // A job plug-in has no view step, and a view plug-in no job.
    QTest::newRow( "view from job plug-in" ) << "view" << QStringLiteral( TEST_JOB_PLUGIN )
                                             << "virtual void Selvane::ViewModule::loadSelf() create() failed" << 0;
    QTest::newRow( "job from view plug-in" )
        << "job" << QStringLiteral( TEST_VIEW_PLUGIN ) << "virtual void Selvane::CppJobModule::loadSelf() " << 0;
    // Fails one step earlier than the rows above: without a library there is no factory on which
    // create() could be called.
    QTest::newRow( "view, no plug-in" ) << "view" << QString()
                                        << "virtual void Selvane::ViewModule::loadSelf() No factory:" << 0;
    QTest::newRow( "job, no plug-in" ) << "job" << QString() << "virtual void Selvane::CppJobModule::loadSelf() " << 0;
}

// However the plug-in is wrong, the loader has to end up unloaded, with no jobs, requirements or
// pages, and without leaving an object behind.
void
tst_Loaders::testBadPlugin()
{
    QFETCH( QString, type );
    QFETCH( QString, plugin );
    QFETCH( QString, warning );
    QFETCH( int, made );

    ModuleTestFixture fixture;
    JobQueue queue;
    std::unique_ptr< ViewManager > manager( ViewManager::instance( nullptr ) );
    auto m = make( fixture,
                   QStringLiteral( "b" ),
                   QStringLiteral( "name: b\ninterface: qtplugin\ntype: " ) + type + QLatin1Char( '\n' ),
                   plugin );

    // Properties of the application object outlast a row, so both counters start again from zero.
    qApp->setProperty( "wrongClassMade", 0 );
    qApp->setProperty( "wrongClassObjects", 0 );
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression( QStringLiteral( "^WARNING: " ) + QRegularExpression::escape( warning ) ) );
    m->loadSelf();
    QVERIFY( !m->isLoaded() );
    QVERIFY( m->jobs().isEmpty() );
    QVERIFY( m->checkRequirements().isEmpty() );
    QVERIFY( manager->viewSteps().isEmpty() );
    QCOMPARE( qApp->property( "wrongClassMade" ).toInt(), made );
    // An object of the wrong class has to be destroyed before loadSelf() returns. The event loop
    // does not run in between, so a deferred deletion would still be counted.
    QCOMPARE( qApp->property( "wrongClassObjects" ).toInt(), 0 );
}

// Supplies the application object that the pages and the qApp properties rely on, then runs the
// slots in the order of their declaration.
QTEST_MAIN( tst_Loaders )

#include "tst_loaders.moc"
