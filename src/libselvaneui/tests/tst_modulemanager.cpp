/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "moduletestfixture.h"

#include "modulesystem/module.h"
#include "modulesystem/modulemanager.h"
#include "viewmanager.h"
#include "viewpages/blankviewstep.h"
#include "viewpages/executionviewstep.h"

#include "selvaneversion.h"
#include "utils/yaml.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Selvane;

namespace
{
// Checks the way from settings.conf to loaded modules: descriptors are found in the search paths,
// the sequence is turned into instances with their configuration, and these become pages, jobs and
// requirements. Apart from testLocalModules(), each test first fills a ModuleTestFixture with
// modules and configuration files, then calls start() with the settings text, and after that
// init() or load(). The results are read from ModuleManager and ViewManager. Expected messages are
// registered just before the call that emits them.
const QString viewDescriptor = QStringLiteral( "name: view\ntype: view\ninterface: qtplugin\n" );
// Like the view descriptor it has no "load" key, so the library is picked by its file name from
// the module's directory.
const QString jobDescriptor = QStringLiteral( "name: job\ntype: job\ninterface: qtplugin\n" );

// The command lands inside a double-quoted YAML string, so a quotation mark or backslash in it
// would have to be escaped by the caller.
QString
processDescriptor( const QString& name, const QString& command )
{
    return QStringLiteral( "name: %1\ntype: job\ninterface: process\ncommand: \"%2\"\n" ).arg( name, command );
}

// "sequence" has to consist of complete, indented list lines with a line break at the end, because
// "rest" follows directly and starts new top-level keys such as instances.
QString
settings( const QString& sequence, const QString& rest = QString() )
{
    return QStringLiteral( "modulesSearch: [ modules ]\nbranding: default\nsequence:\n" ) + sequence + rest;
}
}  // namespace

// The fixtures and managers are local to the test functions, so each data row builds its modules,
// settings and pages anew and takes nothing over from the row before.
class tst_ModuleManager : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testDescriptorSearch();
    void testLocalModules();
    void testLoadSequence();
    void testFailures_data();
    void testFailures();
    void testNamedConfigMissing();
    void testConfigLookup_data();
    void testConfigLookup();
    void testRequirements_data();
    void testRequirements();
};

// Modules are known by the name in their descriptor, not by their directory: "a" holds alpha and
// "zz" holds beta. Unusable descriptors are reported and skipped, and the search goes on.
void
tst_ModuleManager::testDescriptorSearch()
{
    ModuleTestFixture fixture;
    fixture.addModule( QStringLiteral( "a" ),
                       processDescriptor( QStringLiteral( "alpha" ), QStringLiteral( "true" ) ) );
    // Valid YAML, but a list at the top, so there are no keys to read.
    fixture.addModule( QStringLiteral( "broken" ), QStringLiteral( "- a list\n- not a map\n" ) );
    fixture.addModule( QStringLiteral( "nameless" ), QStringLiteral( "type: job\ninterface: process\n" ) );
    fixture.addModule( QStringLiteral( "badtype" ),
                       QStringLiteral( "name: badtype\ntype: page\ninterface: process\n" ) );
    // Sorts after the three unusable directories and has to be found all the same.
    fixture.addModule( QStringLiteral( "zz" ),
                       processDescriptor( QStringLiteral( "beta" ), QStringLiteral( "true" ) ) );
    // A later search path: its "alpha" is hidden by the first; the path is itself a module directory.
    fixture.writeFile( QStringLiteral( "more/dup/module.desc" ),
                       processDescriptor( QStringLiteral( "alpha" ), QStringLiteral( "false" ) ) );
    fixture.writeFile( QStringLiteral( "single/module.desc" ),
                       processDescriptor( QStringLiteral( "gamma" ), QStringLiteral( "true" ) ) );

    // Four kinds of search path: one relative to the fixture's root, an absolute one, one that is
    // itself a module directory, and one that does not exist and must do no harm.
    QVERIFY( fixture.start( QStringLiteral( "modulesSearch: [ modules, %1/more, single, /nonexistent ]\nbranding: "
                                            "default\nsequence:\n  - exec: [ alpha ]\n" )
                                .arg( fixture.root() ) ) );

    // The directory "broken" draws two messages: this one says that the descriptor is ignored, and
    // the one registered last says that the file holds no map. A single message would satisfy only
    // one of the two.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "broken/module.desc.* is ignored" ) ) );
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "nameless/module.desc needs a \"name\"" ) ) );
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "badtype/module.desc has type \"page\"" ) ) );
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "broken/module.desc does not hold a YAML map" ) ) );
    // Connected before init(), so that the signal cannot slip by.
    QSignalSpy initDone( fixture.moduleManager(), &ModuleManager::initDone );
    fixture.moduleManager()->init();
    QVERIFY( initDone.isEmpty() );  // reported from the event loop
    QVERIFY( initDone.wait() );

    ModuleManager* manager = fixture.moduleManager();
    QCOMPARE( ModuleManager::instance(), manager );
    // The names come out sorted, each of them once; alpha is in two search paths but is listed a
    // single time.
    QCOMPARE( manager->availableModules(),
              QStringList( { QStringLiteral( "alpha" ), QStringLiteral( "beta" ), QStringLiteral( "gamma" ) } ) );
    // Both descriptors named alpha differ in their command. "true" belongs to the first search
    // path, "false" to the hidden one.
    QCOMPARE( manager->moduleDescriptor( QStringLiteral( "alpha" ) ).value( QStringLiteral( "command" ) ).toString(),
              QStringLiteral( "true" ) );
    // Asking for a rejected name gives an empty map, just as if the module were not there.
    QVERIFY( manager->moduleDescriptor( QStringLiteral( "badtype" ) ).isEmpty() );
}

// Works on the modules actually built, so the expected names are gathered from the directory at
// run time and not written down here.
void
tst_ModuleManager::testLocalModules()
{
    // "local", run from the build tree, is the build's module directory, where
    // selvane_add_plugin() puts each plug-in beside its descriptor.
    const QDir local( QStringLiteral( SELVANE_BUILD_MODULEDIR ) );
    const auto dirs = local.entryInfoList( QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name );
    QStringList expected;
    for ( const QFileInfo& dir : dirs )
    {
        const QString path = QDir( dir.absoluteFilePath() ).filePath( QStringLiteral( "module.desc" ) );
        if ( !QFileInfo::exists( path ) )
        {
            continue;  // CMake's own directories live here, too
        }
        const QVariantMap d = SelvaneUtils::loadYaml( path );
        // A descriptor without a name is left out, as the manager does not list such modules
        // either.
        if ( !d.value( QStringLiteral( "name" ) ).toString().isEmpty() )
        {
            expected << d.value( QStringLiteral( "name" ) ).toString();
        }
    }
    if ( expected.isEmpty() )
    {
        // Without any module the comparison below would prove nothing, so the test is skipped
        // rather than passed.
        QSKIP( "No module is built yet." );
    }
    // The directories were read in the order of their own names, while availableModules() is
    // ordered by module name.
    expected.sort();

    // No fixture and no settings file are needed here, since the search paths go straight to the
    // constructor.
    ModuleManager manager( { QStringLiteral( "local" ) } );
    QSignalSpy initDone( &manager, &ModuleManager::initDone );
    manager.init();
    QVERIFY( initDone.wait() );
    QCOMPARE( manager.availableModules(), expected );
    for ( const QString& name : expected )
    {
        const QVariantMap d = manager.moduleDescriptor( name );
        // Process and Python modules have no library to look for.
        if ( d.value( QStringLiteral( "interface" ) ).toString() == QLatin1String( "qtplugin" ) )
        {
            // This path counts on the build directory bearing the module's name; a module built
            // under another directory name would fail here.
            const QString plugin
                = QDir( local.filePath( name ) ).filePath( d.value( QStringLiteral( "load" ) ).toString() );
            QVERIFY2( QFileInfo::exists( plugin ), qPrintable( plugin ) );
        }
    }
}

// Runs a whole sequence with two show and two exec phases, in which instances are repeated across
// phases, and checks the pages, the job lists and the configuration that come out of it.
void
tst_ModuleManager::testLoadSequence()
{
    ModuleTestFixture fixture;
    fixture.addModule( QStringLiteral( "view" ), viewDescriptor, QStringLiteral( TEST_VIEW_PLUGIN ) );
    fixture.addModule( QStringLiteral( "job" ), jobDescriptor, QStringLiteral( TEST_JOB_PLUGIN ) );
    fixture.addModule( QStringLiteral( "proc" ),
                       processDescriptor( QStringLiteral( "proc" ), QStringLiteral( "echo proc >> output.txt" ) ) );
    // Found by its name alone: the instance view@view has no entry under instances, so the file
    // called after the module applies.
    fixture.writeFile( QStringLiteral( "modules/view.conf" ), QStringLiteral( "line: first\n" ) );
    fixture.writeFile( QStringLiteral( "modules/view-second.conf" ), QStringLiteral( "line: second\n" ) );

    // "view" is short for view@view, and "view@second" is allowed because instances lists it.
    // view@second stands in a show phase and an exec phase, view@view in two show phases, and job
    // in two exec phases.
    QVERIFY( fixture.start( settings( QStringLiteral( "  - show: [ view, view@second ]\n"
                                                      "  - exec: [ job, proc, view@second ]\n"
                                                      "  - show: [ view@view ]\n"
                                                      "  - exec: [ job ]\n" ),
                                      QStringLiteral( "instances:\n  - { module: view, id: second, config: "
                                                      "view-second.conf }\n" ) ) ) );
    QStringList failed;
    QVERIFY2( fixture.load( &failed ), qPrintable( failed.join( QLatin1Char( ',' ) ) ) );

    ModuleManager* manager = fixture.moduleManager();
    const ViewStepList steps = fixture.viewManager()->viewSteps();
    // A page is added once, at its first place; each exec phase is one execution page.
    QCOMPARE( steps.count(), 4 );
    QCOMPARE( steps.at( 0 )->moduleInstanceKey(), QStringLiteral( "view@view" ) );
    QCOMPARE( steps.at( 1 )->moduleInstanceKey(), QStringLiteral( "view@second" ) );
    // The cast gives null when a page of another kind stands at this place, so it checks the order
    // along with the class.
    auto* exec1 = qobject_cast< ExecutionViewStep* >( steps.at( 2 ) );
    auto* exec2 = qobject_cast< ExecutionViewStep* >( steps.at( 3 ) );
    QVERIFY( exec1 && exec2 );
    // A view module may stand in an exec phase as well; it then contributes its jobs under the
    // same key as its page.
    QCOMPARE( exec1->jobModuleInstanceKeys(),
              QStringList(
                  { QStringLiteral( "job@job" ), QStringLiteral( "proc@proc" ), QStringLiteral( "view@second" ) } ) );
    // The same job instance is listed again for the second phase; unlike pages, jobs are not
    // limited to their first place.
    QCOMPARE( exec2->jobModuleInstanceKeys(), QStringList { QStringLiteral( "job@job" ) } );

    for ( const QString& key : { QStringLiteral( "view@view" ),
                                 QStringLiteral( "view@second" ),
                                 QStringLiteral( "job@job" ),
                                 QStringLiteral( "proc@proc" ) } )
    {
        Module* m = manager->moduleInstance( key );
        // The key is printed on failure, since otherwise the loop would not tell which instance is
        // at fault.
        QVERIFY2( m && m->isLoaded(), qPrintable( key ) );
        QCOMPARE( m->instanceKey(), key );
    }
    // An instance that no phase names gives a null pointer.
    QVERIFY( !manager->moduleInstance( QStringLiteral( "view@third" ) ) );
    // Both instances come from one module, yet each has the contents of its own file.
    QCOMPARE( manager->moduleInstance( QStringLiteral( "view@view" ) )
                  ->configurationMap()
                  .value( QStringLiteral( "line" ) )
                  .toString(),
              QStringLiteral( "first" ) );
    QCOMPARE( manager->moduleInstance( QStringLiteral( "view@second" ) )
                  ->configurationMap()
                  .value( QStringLiteral( "line" ) )
                  .toString(),
              QStringLiteral( "second" ) );
    // A module without a configuration file is loaded with an empty map; that is not a failure.
    QVERIFY( manager->moduleInstance( QStringLiteral( "job@job" ) )->configurationMap().isEmpty() );
}

// "failed" holds the names as the sequence writes them, so it has "nothere" and not
// nothere@nothere, while the error text uses the full key.
void
tst_ModuleManager::testFailures_data()
{
    QTest::addColumn< QString >( "sequence" );
    QTest::addColumn< QStringList >( "failed" );
    QTest::addColumn< QString >( "error" );

    // "view" stands in the same phase and is in order, so only the other name may be reported.
    QTest::newRow( "no such module" ) << "  - show: [ view, nothere ]\n"
                                      << QStringList { QStringLiteral( "nothere" ) }
                                      << "No module nothere for instance nothere@nothere";
    // The module exists, but an id other than the module's own name has to be declared under
    // instances first.
    QTest::newRow( "unlisted id" ) << "  - show: [ view@other ]\n"
                                   << QStringList { QStringLiteral( "view@other" ) }
                                   << "Instance view@other is not listed";
    QTest::newRow( "not an instance name" ) << "  - exec: [ job@a@b ]\n"
                                            << QStringList { QStringLiteral( "job@a@b" ) } << "is not an instance name";
    // The module itself is fine and loads in an exec phase; it is refused here because it has no
    // page to show.
    QTest::newRow( "job in show phase" ) << "  - show: [ view, job ]\n"
                                         << QStringList { QStringLiteral( "job" ) }
                                         << "Job module job@job stands in a show phase";
    QTest::newRow( "wrong class" ) << "  - show: [ wrong ]\n"
                                   << QStringList { QStringLiteral( "wrong" ) }
                                   << "Module wrong@wrong ( View QtPlugin ) failed to load.";
    // A configuration that exists but cannot be used stops the module, whereas a missing one only
    // draws a warning in testNamedConfigMissing().
    QTest::newRow( "bad configuration" ) << "  - exec: [ badconf ]\n"
                                         << QStringList { QStringLiteral( "badconf" ) }
                                         << "badconf.conf of badconf@badconf is not a YAML map";
    QTest::newRow( "configuration is a directory" )
        << "  - exec: [ dirconf ]\n"
        << QStringList { QStringLiteral( "dirconf" ) } << "dirconf.conf is a directory or a device, not a file.";
    // The missing module is named in two phases but reported once, and the sound modules around it
    // are not reported.
    QTest::newRow( "several, once each" ) << "  - show: [ nothere, view ]\n  - exec: [ nothere, job ]\n"
                                          << QStringList { QStringLiteral( "nothere" ) } << "No module nothere";
}

// All rows share one set of modules, and the sequence alone decides which mistake comes into play.
// load() has to return false, name the culprits and still leave a page that tells the user.
void
tst_ModuleManager::testFailures()
{
    QFETCH( QString, sequence );
    QFETCH( QStringList, failed );
    QFETCH( QString, error );

    ModuleTestFixture fixture;
    fixture.addModule( QStringLiteral( "view" ), viewDescriptor, QStringLiteral( TEST_VIEW_PLUGIN ) );
    fixture.addModule( QStringLiteral( "job" ), jobDescriptor, QStringLiteral( TEST_JOB_PLUGIN ) );
    fixture.addModule( QStringLiteral( "wrong" ),
                       QStringLiteral( "name: wrong\ntype: view\ninterface: qtplugin\n" ),
                       QStringLiteral( TEST_WRONGCLASS_PLUGIN ) );
    fixture.addModule( QStringLiteral( "badconf" ),
                       processDescriptor( QStringLiteral( "badconf" ), QStringLiteral( "true" ) ) );
    fixture.writeFile( QStringLiteral( "modules/badconf.conf" ), QStringLiteral( "- a list\n- not a map\n" ) );
    // Not replaced by the module's own file: the distribution's mistake is named.
    const QString dirconf = fixture.addModule(
        QStringLiteral( "dirconf" ), processDescriptor( QStringLiteral( "dirconf" ), QStringLiteral( "true" ) ) );
    // The module brings a usable file of its own, so the row fails only if the directory of the
    // same name next to the settings is not skipped in its favour.
    fixture.writeFile( QDir( dirconf ).filePath( QStringLiteral( "dirconf.conf" ) ),
                       QStringLiteral( "from: module\n" ) );
    // Creates modules/dirconf.conf as a directory, by way of the file inside it.
    fixture.writeFile( QStringLiteral( "modules/dirconf.conf/inside" ), QStringLiteral( "x: 1\n" ) );
    QVERIFY( fixture.start( settings( sequence ) ) );

    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QRegularExpression::escape( error ) ) );
    // The plug-in loader warns about the failed creation itself, in addition to the critical
    // message registered above.
    if ( QLatin1String( QTest::currentDataTag() ) == QLatin1String( "wrong class" ) )
    {
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "create\\(\\) failed" ) ) );
    }
    if ( QLatin1String( QTest::currentDataTag() ) == QLatin1String( "bad configuration" ) )
    {
        // Comes from reading the YAML file, besides the critical message that names the instance.
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "does not hold a YAML map" ) ) );
    }
    QStringList reported;
    QVERIFY( !fixture.load( &reported ) );
    QCOMPARE( reported, failed );

    // The failure page comes first and lists them.
    const ViewStepList steps = fixture.viewManager()->viewSteps();
    QVERIFY( !steps.isEmpty() );
    // Checked by class: the failure page is a BlankViewStep and not a page from one of the
    // modules.
    QVERIFY( qobject_cast< BlankViewStep* >( steps.first() ) );
    for ( const QString& f : failed )
    {
        // moduleInstance() wants the full key, so a bare name is completed first: "nothere"
        // becomes nothere@nothere, while "view@other" is used as it is. A failed instance must not
        // be found under it.
        QVERIFY( !fixture.moduleManager()->moduleInstance(
            f.contains( QLatin1Char( '@' ) ) ? f : f + QLatin1Char( '@' ) + f ) );
    }
}

// A file named under instances but absent is a mistake worth a warning, yet not a reason to fail:
// the instance is loaded with an empty configuration.
void
tst_ModuleManager::testNamedConfigMissing()
{
    ModuleTestFixture fixture;
    fixture.addModule( QStringLiteral( "view" ), viewDescriptor, QStringLiteral( TEST_VIEW_PLUGIN ) );
    QVERIFY( fixture.start( settings( QStringLiteral( "  - show: [ view@second ]\n" ),
                                      QStringLiteral( "instances:\n  - { module: view, id: second, config: "
                                                      "nothere.conf }\n" ) ) ) );
    // The warning has to name the settings key, the missing file and the instance, so that the
    // entry can be found.
    QTest::ignoreMessage( QtWarningMsg,
                          QRegularExpression( QStringLiteral( "settings.conf key instances: the configuration file "
                                                              "nothere.conf of view@second does not exist" ) ) );
    QVERIFY( fixture.load() );
    const Module* m = fixture.moduleManager()->moduleInstance( QStringLiteral( "view@second" ) );
    QVERIFY( m );
    QVERIFY( m->configurationMap().isEmpty() );
}

// The same file name may exist in two places; "expected" is the value of the "from" key in the
// file that should win.
void
tst_ModuleManager::testConfigLookup_data()
{
    QTest::addColumn< bool >( "debug" );
    QTest::addColumn< bool >( "besideSettings" );
    QTest::addColumn< bool >( "inModuleDir" );
    QTest::addColumn< QString >( "expected" );

    QTest::newRow( "beside settings wins" ) << false << true << true << "settings";
    QTest::newRow( "module's own as fallback" ) << false << false << true << "module";
    // Debug mode reverses the order of the first row: with both files present, the module's own is
    // read.
    QTest::newRow( "debug: module's own first" ) << true << true << true << "module";
    // With neither file the module still loads, and the missing key reads as an empty string.
    QTest::newRow( "none" ) << false << false << false << QString();
}

void
tst_ModuleManager::testConfigLookup()
{
    QFETCH( bool, debug );
    QFETCH( bool, besideSettings );
    QFETCH( bool, inModuleDir );
    QFETCH( QString, expected );

    ModuleTestFixture fixture;
    // Modules live apart from settings.conf here, so that its modules/ holds only configuration.
    const QString moduleDir = QDir( fixture.root() ).filePath( QStringLiteral( "lib/job" ) );
    fixture.writeFile( QStringLiteral( "lib/job/module.desc" ), jobDescriptor );
    // Has to follow the writeFile() call above, which creates lib/job; QFile::copy() makes no
    // directories.
    QFile::copy( QStringLiteral( TEST_JOB_PLUGIN ), QDir( moduleDir ).filePath( QStringLiteral( "libjob.so" ) ) );
    if ( besideSettings )
    {
        fixture.writeFile( QStringLiteral( "modules/job.conf" ), QStringLiteral( "from: settings\n" ) );
    }
    if ( inModuleDir )
    {
        fixture.writeFile( QStringLiteral( "lib/job/job.conf" ), QStringLiteral( "from: module\n" ) );
    }
    // The search path is "lib", so that modules/job.conf can exist or be missing without affecting
    // whether the module is found.
    QVERIFY( fixture.start(
        QStringLiteral( "modulesSearch: [ lib ]\nbranding: default\nsequence:\n  - exec: [ job ]\n" ), debug ) );
    QVERIFY( fixture.load() );
    const Module* m = fixture.moduleManager()->moduleInstance( QStringLiteral( "job@job" ) );
    QVERIFY( m );
    QCOMPARE( m->configurationMap().value( QStringLiteral( "from" ) ).toString(), expected );
}

// The verdict is false only for a requirement that is both unmet and mandatory; an optional one
// that fails does not hold up the installation.
void
tst_ModuleManager::testRequirements_data()
{
    QTest::addColumn< bool >( "satisfied" );
    QTest::addColumn< bool >( "mandatory" );
    QTest::addColumn< bool >( "verdict" );

    QTest::newRow( "satisfied" ) << true << true << true;
    QTest::newRow( "optional failure" ) << false << false << true;
    QTest::newRow( "mandatory failure" ) << false << true << false;
}

// Configures the view plug-in to report one requirement, then follows the check through the
// manager's three signals.
void
tst_ModuleManager::testRequirements()
{
    QFETCH( bool, satisfied );
    QFETCH( bool, mandatory );
    QFETCH( bool, verdict );

    ModuleTestFixture fixture;
    fixture.addModule( QStringLiteral( "view" ), viewDescriptor, QStringLiteral( TEST_VIEW_PLUGIN ) );
    fixture.addModule( QStringLiteral( "job" ), jobDescriptor, QStringLiteral( TEST_JOB_PLUGIN ) );
    // Written before load(), since the page takes its requirement from the configuration it is
    // given there.
    fixture.writeFile( QStringLiteral( "modules/view.conf" ),
                       QStringLiteral( "requirement: { satisfied: %1, mandatory: %2 }\n" )
                           .arg( satisfied ? QStringLiteral( "true" ) : QStringLiteral( "false" ),
                                 mandatory ? QStringLiteral( "true" ) : QStringLiteral( "false" ) ) );
    QVERIFY( fixture.start( settings( QStringLiteral( "  - show: [ view ]\n  - exec: [ job ]\n" ) ) ) );
    QVERIFY( fixture.load() );

    ModuleManager* manager = fixture.moduleManager();
    // All three spies are connected before the check starts, so that signals sent during the call
    // itself are counted too.
    QSignalSpy results( manager, &ModuleManager::requirementsResult );
    QSignalSpy progress( manager, &ModuleManager::requirementsProgress );
    QSignalSpy complete( manager, &ModuleManager::requirementsComplete );
    manager->checkRequirements();
    // Keeps the event loop running until the signal arrives, as the check need not be finished
    // when checkRequirements() returns.
    QTRY_COMPARE( complete.count(), 1 );
    QCOMPARE( complete.first().first().toBool(), verdict );
    QCOMPARE( results.count(), 1 );  // the job module has no requirements
    // The first argument of the first emission; it is carried in a QVariant and has to be
    // converted back to the list type.
    const auto list = results.first().first().value< RequirementsList >();
    QCOMPARE( list.count(), 1 );
    QCOMPARE( list.first().name, QStringLiteral( "view@view" ) );
    // A lower bound only: how many progress messages are sent is left open, as long as there are
    // two or more.
    QVERIFY( progress.count() >= 2 );
}

// The modules add real pages and deliver results through the event loop, so the application object
// made here is needed for more than running the slots.
QTEST_MAIN( tst_ModuleManager )

#include "tst_modulemanager.moc"
