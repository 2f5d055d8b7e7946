/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "preservefiles.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "testsupport/chrootfixture.h"
#include "testsupport/jobfixture.h"
#include "utils/system.h"

#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

using SelvaneTest::configurationMap;
using SelvaneTest::modeOf;
using SelvaneTest::readFile;

namespace
{
// Writes a fixture file on the host side and gives it an exact mode. A short write counts as
// failure, and empty data passes because write() then returns 0, which equals the size.
bool
writeHostFile( const QString& path, const QByteArray& data, int mode = 0644 )
{
    QFile f( path );
    if ( !f.open( QIODevice::WriteOnly ) || f.write( data ) != data.size() )
    {
        return false;
    }
    // Closed first, so that buffered data is on disk before the mode changes. The explicit chmod
    // makes the mode independent of the process umask, which would otherwise mask bits of the mode
    // a new file gets.
    f.close();
    return ::chmod( QFile::encodeName( path ).constData(), mode_t( mode ) ) == 0;
}
}  // namespace

// Runs the job against one target tree that is shared by the whole run, with fresh job
// surroundings for each test. Expected warnings are announced through QTest::ignoreMessage before
// the call that emits them; an announced message that does not come fails the test, so these lines
// are checks as well. What one test leaves in the target is still there for the next, which is why
// the order of the slots below matters.
class tst_PreserveFiles : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testFactory();
    void testPermissions_data();
    void testPermissions();
    // Qt Test finds initTestCase(), init() and cleanup() by name, so their place in this list has
    // no effect. The test slots, in contrast, run in the order of their declaration.
    void initTestCase();
    void init();
    void cleanup();

    void testConfiguration_data();
    void testConfiguration();
    void testPreserveInTarget();
    void testLinksStayInTarget();
    void testNoTargetRoot_data();
    void testNoTargetRoot();
    void testNotOntoItself();
    void testSpecialFiles_data();
    void testSpecialFiles();
    void testCancelStopsCopy();
    // Fakes replace the real chown, chgrp and chmod from here on.
    void testPermissionCommands();

private:
    // Returns a job that is configured but not yet run. Configuration warnings come out during
    // this call, so they must be announced before it.
    std::unique_ptr< PreserveFiles > makeJob( const QByteArray& yaml );

    // Built once in initTestCase() and kept for the whole run. It is declared before m_run, which
    // is built on it: members are destroyed in reverse order, so m_run goes first.
    std::unique_ptr< SelvaneTest::ChrootFixture > m_target;
    // Replaced by init() before every test and data row, so changes to the global storage do not
    // reach the next one.
    std::unique_ptr< SelvaneTest::JobFixture > m_run;
};

void
tst_PreserveFiles::testFactory()
{
    // Loads the built plugin from its file, as an application would, instead of constructing the
    // class directly. This also covers the exported factory and the plugin's unresolved symbols.
    QPluginLoader loader( QStringLiteral( SELVANE_PLUGIN_FILE ) );
    auto* factory = qobject_cast< Selvane::PluginFactory* >( loader.instance() );
    QVERIFY2( factory, qPrintable( loader.errorString() ) );
    std::unique_ptr< Selvane::CppJob > job( factory->create< Selvane::CppJob >() );
    QVERIFY( job );
    // The factory hands out a base-class pointer; the meta-object shows which class was really
    // created.
    QCOMPARE( job->metaObject()->className(), "PreserveFiles" );
    // The unique_ptr must be the sole owner. A QObject parent would delete the job a second time.
    QVERIFY( !job->parent() );
}

void
tst_PreserveFiles::testPermissions_data()
{
    // Rows with valid = false leave the last three columns empty, and testPermissions() does not
    // read them.
    QTest::addColumn< QString >( "text" );
    QTest::addColumn< bool >( "valid" );
    QTest::addColumn< QString >( "user" );
    QTest::addColumn< QString >( "group" );
    QTest::addColumn< QString >( "octal" );

    // The octal text loses its leading zero: "0400" is expected back as "400", which is also the
    // form that testPermissionCommands() finds in the chmod call.
    QTest::newRow( "default" ) << "root:root:0400" << true << "root"
                               << "root"
                               << "400";
    QTest::newRow( "no leading zero" ) << "alice:adm:640" << true << "alice"
                                       << "adm"
                                       << "640";
    QTest::newRow( "two parts" ) << "root:0400" << false << ""
                                 << ""
                                 << "";
    // 8 is not an octal digit, so the whole text is refused and not cut down to "04".
    QTest::newRow( "not octal" ) << "root:root:0488" << false << ""
                                 << ""
                                 << "";
    QTest::newRow( "empty group" ) << "root::0400" << false << ""
                                   << ""
                                   << "";
    // The user name becomes an argument of chown, where a leading dash would be read as an option.
    QTest::newRow( "option-like user" ) << "-R:root:0400" << false << ""
                                        << ""
                                        << "";
    QTest::newRow( "empty" ) << "" << false << ""
                             << ""
                             << "";
}

void
tst_PreserveFiles::testPermissions()
{
    QFETCH( QString, text );
    QFETCH( bool, valid );
    const Permissions p( text );
    QCOMPARE( p.isValid(), valid );
    // Only the validity is checked for a refused text; what the other getters return then is left
    // open.
    if ( valid )
    {
        QTEST( p.username(), "user" );
        QTEST( p.group(), "group" );
        QTEST( p.octal(), "octal" );
    }
}

void
tst_PreserveFiles::initTestCase()
{
    // If a check in this function fails, Qt Test runs none of the tests, so they can rely on
    // everything set up here.
    m_target = std::make_unique< SelvaneTest::ChrootFixture >();
    QVERIFY2( m_target->isValid(), qPrintable( m_target->errorString() ) );
    // The job changes owner, group and mode with programs run inside the target, so the target
    // needs its own copies of them.
    QVERIFY2(
        m_target->addPrograms( { QStringLiteral( "chown" ), QStringLiteral( "chgrp" ), QStringLiteral( "chmod" ) } ),
        qPrintable( m_target->errorString() ) );
    // Names such as adm, audio and video are looked up inside the target, so it needs a user and
    // group database.
    QVERIFY( m_target->addUserDatabase() );
    // The .keep files are there for their directories: etc, var/log and home/alice must exist,
    // because a destination in a missing directory makes an item fail.
    QVERIFY( m_target->writeFile( QStringLiteral( "etc/.keep" ), QByteArray() ) );
    QVERIFY( m_target->writeFile( QStringLiteral( "var/log/.keep" ), QByteArray() ) );
    QVERIFY( m_target->writeFile( QStringLiteral( "home/alice/.keep" ), QByteArray() ) );
}

void
tst_PreserveFiles::init()
{
    m_run = std::make_unique< SelvaneTest::JobFixture >( *m_target );
    QVERIFY( m_run->isValid() );
}

void
tst_PreserveFiles::cleanup()
{
    // Dropped here and not only on the next init(), so that it is gone before m_target in every
    // case.
    m_run.reset();
}

std::unique_ptr< PreserveFiles >
tst_PreserveFiles::makeJob( const QByteArray& yaml )
{
    auto job = std::make_unique< PreserveFiles >();
    job->setConfigurationMap( configurationMap( yaml ) );
    return job;
}

void
tst_PreserveFiles::testConfiguration_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< QStringList >( "dests" );
    // The numbers are the values of ItemType: 1 is Plain, 2 is Log and 3 is Config.
    QTest::addColumn< QList< int > >( "types" );
    QTest::addColumn< QStringList >( "perms" );  // octal()

    QTest::newRow( "no files" ) << QByteArray( "perm: root:root:0600\n" ) << QStringList() << QList< int >()
                                << QStringList();
    // A bare string is not taken as a list of one; the job ends up with no items.
    QTest::newRow( "not a list" ) << QByteArray( "files: /etc/a\n" ) << QStringList() << QList< int >()
                                  << QStringList();
    QTest::newRow( "empty list" ) << QByteArray( "files: []\n" ) << QStringList() << QList< int >() << QStringList();
    // Each entry breaks one rule: an empty path, "Log" in the wrong case, a destination without a
    // source, an unknown source, a log without a destination, a number, and a nested list. None of
    // them may leave a half-filled item behind.
    QTest::newRow( "only rejected" ) << QByteArray( "files:\n"
                                                    "  - \"\"\n"
                                                    "  - { from: Log, dest: /a }\n"
                                                    "  - { dest: /b }\n"
                                                    "  - { from: other, dest: /c }\n"
                                                    "  - { from: log }\n"
                                                    "  - 42\n"
                                                    "  - [ /d ]\n" )
                                     << QStringList() << QList< int >() << QStringList();
    // The first two items take the top-level perm, giving 640 twice, and the third overrides it
    // with its own, giving 400.
    QTest::newRow( "kinds and permissions" )
        << QByteArray( "perm: root:adm:0640\n"
                       "files:\n"
                       "  - /etc/example.conf\n"
                       "  - { from: log, dest: /var/log/i.log }\n"
                       "  - { from: config, dest: /var/log/gs.json, perm: root:root:0400 }\n" )
        << QStringList { QStringLiteral( "/etc/example.conf" ),
                         QStringLiteral( "/var/log/i.log" ),
                         QStringLiteral( "/var/log/gs.json" ) }
        << QList< int > { 1, 2, 3 }
        << QStringList { QStringLiteral( "640" ), QStringLiteral( "640" ), QStringLiteral( "400" ) };
    // With nothing usable at the top level, the built-in root:root:0400 applies, hence 400.
    QTest::newRow( "empty perm takes the default" )
        << QByteArray( "perm: \"\"\nfiles: [ /etc/a ]\n" ) << QStringList { QStringLiteral( "/etc/a" ) }
        << QList< int > { 1 } << QStringList { QStringLiteral( "400" ) };
    // A perm that is no mode takes the default, and the distribution hears of it.
    QTest::newRow( "perm without a mode" )
        << QByteArray( "perm: root:adm:0640\nfiles: [ { from: log, dest: /a, perm: \"root:root:rw\" } ]\n" )
        << QStringList { QStringLiteral( "/a" ) } << QList< int > { 2 } << QStringList { QStringLiteral( "640" ) };
    // A mode alone is not enough: "0644" lacks user and group, so the result is 400 and not 644.
    QTest::newRow( "default perm not a mode" )
        << QByteArray( "perm: \"0644\"\nfiles: [ /etc/a ]\n" ) << QStringList { QStringLiteral( "/etc/a" ) }
        << QList< int > { 1 } << QStringList { QStringLiteral( "400" ) };
}

void
tst_PreserveFiles::testConfiguration()
{
    QFETCH( QByteArray, yaml );
    QFETCH( QStringList, dests );
    QFETCH( QList< int >, types );
    QFETCH( QStringList, perms );

    // The row is recognised by its YAML text. The warning has to be announced before makeJob(),
    // which is where the configuration is parsed. Entries are counted from 0, so the only entry is
    // "files entry 0".
    if ( yaml.contains( "root:root:rw" ) )
    {
        QTest::ignoreMessage(
            QtWarningMsg,
            QRegularExpression( QStringLiteral( "key \"?files entry 0 perm\"? is not user:group:mode.*"
                                                "root:root:rw.* - using \"?root:adm:0640" ) ) );
    }
    if ( yaml.contains( "perm: \"0644\"" ) )
    {
        QTest::ignoreMessage( QtWarningMsg,
                              QRegularExpression( QStringLiteral(
                                  "key \"?perm\"? is not user:group:mode.*0644.* - using \"?root:root:0400" ) ) );
    }
    auto job = makeJob( yaml );
    const auto items = job->items();
    // QCOMPARE leaves the function on a mismatch, so the loop below cannot index past the end of
    // the expected lists.
    QCOMPARE( items.count(), dests.count() );
    for ( int i = 0; i < items.count(); ++i )
    {
        QCOMPARE( items.at( i ).dest, dests.at( i ) );
        QCOMPARE( int( items.at( i ).type ), types.at( i ) );
        QCOMPARE( items.at( i ).perm.octal(), perms.at( i ) );
        // A plain item is read from the path it is written to, so source and destination are
        // equal. Log and config items have no source path at this point.
        QCOMPARE( items.at( i ).source,
                  items.at( i ).type == PreserveFiles::ItemType::Plain ? dests.at( i ) : QString() );
    }
    // With nothing configured, running the job is an error and not a silent success.
    if ( items.isEmpty() )
    {
        const auto result = job->exec();
        QVERIFY( !result );
        QCOMPARE( result.message(), QStringLiteral( "No files configured to save for later." ) );
    }
}

void
tst_PreserveFiles::testPreserveInTarget()
{
    // More than one chunk, an empty file, a log without a file, and the store.
    QByteArray big( 3 * 1024 * 1024 + 17, 'x' );
    // Places a differing byte every 4099 positions, for example 'a' at 0 and, as 4099 % 26 is 17,
    // 'r' at 4099. Blocks that are lost, repeated or swapped in the copy then show up in the
    // comparison, which a uniform filling would hide.
    for ( int i = 0; i < big.size(); i += 4099 )
    {
        big[ i ] = char( 'a' + i % 26 );
    }
    const QString bigSource = m_run->scratchFile( QStringLiteral( "big.conf" ) );
    const QString emptySource = m_run->scratchFile( QStringLiteral( "empty.conf" ) );
    QVERIFY( writeHostFile( bigSource, big ) );
    QVERIFY( writeHostFile( emptySource, QByteArray() ) );
    // Plain items land under the same path: the directory must exist in the target.
    QVERIFY( m_target->writeFile( m_run->scratchFile( QStringLiteral( ".keep" ) ), QByteArray() ) );
    // An existing, world-readable target file is made private before it is rewritten.
    const QString emptyCopy = m_target->path( emptySource );
    QVERIFY( m_target->writeFile( emptySource, "old secret" ) );
    // 0666 differs from the 0604 expected at the end, so the later mode check cannot pass on a
    // mode that was merely left over.
    QVERIFY( ::chmod( QFile::encodeName( emptyCopy ).constData(), 0666 ) == 0 );

    auto* gs = m_run->globalStorage();
    // Also fills in @@USER@@ in the first destination below, which becomes /home/alice/gs.json.
    gs->insert( QStringLiteral( "username" ), QStringLiteral( "alice" ) );
    gs->insert( QStringLiteral( "password" ), QStringLiteral( "scrambled" ) );
    // One secret sits inside a map within a list, so filtering only the top-level keys would not
    // be enough. The second entry has no secret and must survive as it is.
    gs->insert( QStringLiteral( "partitions" ),
                QVariantList { QVariantMap { { QStringLiteral( "device" ), QStringLiteral( "/dev/vda2" ) },
                                             { QStringLiteral( "luksPassphrase" ), QStringLiteral( "pässwörd" ) } },
                               QVariantMap { { QStringLiteral( "device" ), QStringLiteral( "/dev/vda3" ) } } } );

    // Six items, two of which must fail: the log, as there is no log file, and the one in a
    // missing directory. The failing log stands second, so the four good items also show that a
    // failure does not stop those after it.
    auto job = makeJob(
        QStringLiteral( "files:\n"
                        "  - { from: config, dest: \"/home/@@USER@@/gs.json\", perm: \"root:audio:0640\" }\n"
                        "  - { from: log, dest: /var/log/install.log }\n"
                        "  - { from: config, dest: /var/log/gs.json, perm: \"not a perm\" }\n"
                        "  - { from: config, dest: /var/log/gs-default.json }\n"
                        "  - %1\n"
                        "  - { from: config, dest: /nonexistent/dir/gs.json }\n" )
            .arg( bigSource )
            .toUtf8() );
    // Kept apart from the first job, whose result is a failure in any case; this one has to
    // succeed as a whole.
    auto emptyJob = makeJob( QStringLiteral( "perm: root:video:0604\nfiles: [ %1 ]\n" ).arg( emptySource ).toUtf8() );

    QTest::ignoreMessage(
        QtWarningMsg,
        QRegularExpression( QStringLiteral( "Skipping unnamed source file for .*/var/log/install.log" ) ) );
    QTest::ignoreMessage(
        QtWarningMsg, QRegularExpression( QStringLiteral( "Could not write config for .*/nonexistent/dir/gs.json" ) ) );
    const auto result = job->exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "Not all of the configured files could be preserved." ) );

    // The store keeps its secrets; the copies lack them.
    QVERIFY( gs->contains( QStringLiteral( "password" ) ) );
    QCOMPARE( gs->value( QStringLiteral( "partitions" ) )
                  .toList()
                  .first()
                  .toMap()
                  .value( QStringLiteral( "luksPassphrase" ) )
                  .toString(),
              QStringLiteral( "pässwörd" ) );
    const QString userCopy = m_target->path( QStringLiteral( "home/alice/gs.json" ) );
    const QByteArray json = readFile( userCopy );
    // Searches the raw text, so a secret is found at any depth, and the key names have to be gone
    // along with the values.
    QVERIFY( !json.contains( "scrambled" ) && !json.contains( "luksPassphrase" ) && !json.contains( "password" ) );
    const QVariantMap copy = QJsonDocument::fromJson( json ).toVariant().toMap();
    QCOMPARE( copy.value( QStringLiteral( "username" ) ).toString(), QStringLiteral( "alice" ) );
    // Both partitions are still listed: only the secret key is removed, not the entry that held
    // it.
    QCOMPARE( copy.value( QStringLiteral( "partitions" ) ).toList().count(), 2 );

    // Permissions as configured; invalid ones take the default.
    QCOMPARE( modeOf( userCopy ), 0640 );
    // The group is compared by number, since the name belongs to the target's database and need
    // not mean the same on the host. 29 is audio there, and 44 further down is video.
    QCOMPARE( QFileInfo( userCopy ).groupId(), 29u );
    QCOMPARE( modeOf( m_target->path( QStringLiteral( "var/log/gs.json" ) ) ), 0400 );
    QCOMPARE( modeOf( m_target->path( QStringLiteral( "var/log/gs-default.json" ) ) ), 0400 );

    const QString bigCopy = m_target->path( bigSource );
    QCOMPARE( readFile( bigCopy ), big );
    QCOMPARE( modeOf( bigCopy ), 0400 );
    QCOMPARE( QFileInfo( bigCopy ).ownerId(), 0u );

    QVERIFY( emptyJob->exec() );
    QVERIFY( QFileInfo::exists( emptyCopy ) );
    // The ten bytes of "old secret" must be gone: an empty source still truncates the existing
    // file.
    QCOMPARE( QFileInfo( emptyCopy ).size(), 0 );
    QCOMPARE( modeOf( emptyCopy ), 0604 );
    QCOMPARE( QFileInfo( emptyCopy ).groupId(), 44u );
}

void
tst_PreserveFiles::testLinksStayInTarget()
{
    // A link that resolves on the host to a host file must not overwrite it.
    const QString hostFile = m_run->scratchFile( QStringLiteral( "host-shadow" ) );
    QVERIFY( writeHostFile( hostFile, "host data\n" ) );
    const QString link = m_target->path( QStringLiteral( "etc/evil.conf" ) );
    // QFile::link() does not replace an existing file, so a leftover would make the next step
    // fail.
    QFile::remove( link );
    QVERIFY( QFile::link( hostFile, link ) );
    // "-" is no valid perm, so the item gets the default 0400. Had the job reached the host file,
    // its content or its mode of 0644 could no longer match the checks below.
    auto job = makeJob( QStringLiteral( "perm: \"-\"\nfiles: [ { from: config, dest: /etc/evil.conf } ]\n" ).toUtf8() );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Could not write config for" ) ) );
    QVERIFY( !job->exec() );
    QCOMPARE( readFile( hostFile ), QByteArray( "host data\n" ) );
    QCOMPARE( modeOf( hostFile ), 0644 );
    // The target is shared with the later tests, so the link must not stay in it.
    QFile::remove( link );
}

void
tst_PreserveFiles::testNoTargetRoot_data()
{
    QTest::addColumn< QVariant >( "root" );
    QTest::addColumn< QString >( "message" );
    const QString noRoot = QStringLiteral( "No files could be saved for later." );
    // An invalid QVariant stands for a missing key: the test removes the key and inserts nothing.
    QTest::newRow( "absent" ) << QVariant() << noRoot;
    // A QVariant that holds a null QString is itself valid, so here the key does get inserted,
    // with an empty value.
    QTest::newRow( "empty" ) << QVariant( QString() ) << noRoot;
    QTest::newRow( "the running system" )
        << QVariant( QStringLiteral( "/" ) ) << QStringLiteral( "The target system is the running system." );
}

void
tst_PreserveFiles::testNoTargetRoot()
{
    QFETCH( QVariant, root );
    QFETCH( QString, message );
    auto* gs = m_run->globalStorage();
    // Only the storage of the current m_run is changed; init() builds a new one for the next row.
    gs->remove( QStringLiteral( "rootMountPoint" ) );
    if ( root.isValid() )
    {
        gs->insert( QStringLiteral( "rootMountPoint" ), root );
    }
    // Would land on the host's own path: the job must refuse before touching it.
    const QString source = m_run->scratchFile( QStringLiteral( "keep.conf" ) );
    QVERIFY( writeHostFile( source, "keep me\n" ) );
    auto job = makeJob( QStringLiteral( "files: [ %1 ]\n" ).arg( source ).toUtf8() );
    // Only the "/" row logs a critical message. Announcing it for the other rows would fail them.
    if ( root.toString() == QStringLiteral( "/" ) )
    {
        QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "running system" ) ) );
    }
    const auto result = job->exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), message );
    // Content and mode are both checked, because the default perm would turn 0644 into 0400 even
    // if the data were left alone.
    QCOMPARE( readFile( source ), QByteArray( "keep me\n" ) );
    QCOMPARE( modeOf( source ), 0644 );
}

void
tst_PreserveFiles::testNotOntoItself()
{
    // Without chroot the target is "/": the source is its own destination.
    const QString source = m_run->scratchFile( QStringLiteral( "self.conf" ) );
    QVERIFY( writeHostFile( source, "still here\n" ) );
    {
        // Exists only within this block, for the one job that is to run without a chroot.
        SelvaneUtils::System host( false );
        auto job = makeJob( QStringLiteral( "perm: root:root:0640\nfiles: [ %1 ]\n" ).arg( source ).toUtf8() );
        QVERIFY( job->exec() );
    }
    // Opening the destination for writing would empty the source before it was read, so the copy
    // has to be skipped. The permissions still apply, which is why the mode goes from 0644 to
    // 0640.
    QCOMPARE( readFile( source ), QByteArray( "still here\n" ) );
    QCOMPARE( modeOf( source ), 0640 );
}

void
tst_PreserveFiles::testSpecialFiles_data()
{
    QTest::addColumn< QString >( "kind" );
    QTest::newRow( "character device" ) << "device";
    // Opening such a FIFO for reading normally blocks until a writer appears, so a job that just
    // opened its source would hang here.
    QTest::newRow( "FIFO without a writer" ) << "fifo";
    QTest::newRow( "socket" ) << "socket";
}

void
tst_PreserveFiles::testSpecialFiles()
{
    QFETCH( QString, kind );
    // Named as in the live system's /dev or /run; made here, so nothing of the machine is read.
    const QString special = m_run->scratchFile( QStringLiteral( "special" ) );
    const QByteArray name = QFile::encodeName( special );
    int socketFd = -1;
    // Creating a device node needs root privileges, which this row therefore depends on.
    if ( kind == QStringLiteral( "device" ) )
    {
        // The null device: should the job ever copy one, it ends at once instead of filling the disk.
        QVERIFY( ::mknod( name.constData(), S_IFCHR | 0600, makedev( 1, 3 ) ) == 0 );
    }
    else if ( kind == QStringLiteral( "fifo" ) )
    {
        QVERIFY( ::mkfifo( name.constData(), 0600 ) == 0 );
    }
    else
    {
        socketFd = ::socket( AF_UNIX, SOCK_STREAM, 0 );
        struct sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        // sun_path is a small fixed array and qstrcpy() does not check lengths. The strict
        // comparison leaves room for the terminating null byte.
        QVERIFY( size_t( name.size() ) < sizeof( address.sun_path ) );
        qstrcpy( address.sun_path, name.constData() );
        // It is bind() that creates the socket's entry in the file system.
        QVERIFY( ::bind( socketFd, reinterpret_cast< struct sockaddr* >( &address ), sizeof( address ) ) == 0 );
    }
    const QString plain = m_run->scratchFile( QStringLiteral( "plain.conf" ) );
    QVERIFY( writeHostFile( plain, "plain\n" ) );
    QVERIFY( m_target->writeFile( m_run->scratchFile( QStringLiteral( ".keep" ) ), QByteArray() ) );

    // The special file comes first, so the plain file is reached only if the job goes on after the
    // refusal.
    auto job = makeJob( QStringLiteral( "files: [ %1, %2 ]\n" ).arg( special, plain ).toUtf8() );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "not a regular file" ) ) );
    const auto result = job->exec();
    // Closed before the checks, as a failing QVERIFY returns at once and would leave the
    // descriptor open.
    if ( socketFd >= 0 )
    {
        ::close( socketFd );
    }
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "Not all of the configured files could be preserved." ) );
    // The refusal must come before the destination is created; not even an empty file may be left.
    QVERIFY( !QFileInfo::exists( m_target->path( special ) ) );
    // The other item is still preserved.
    QCOMPARE( readFile( m_target->path( plain ) ), QByteArray( "plain\n" ) );
}

void
tst_PreserveFiles::testCancelStopsCopy()
{
    // A sparse source far larger than any copy finishes in the test's time.
    const QString source = m_run->scratchFile( QStringLiteral( "huge.img" ) );
    {
        QFile f( source );
        // 8 << 30 is 8589934592 bytes, or 8 GiB, which does not fit a 32-bit int, hence the cast
        // before the shift. resize() sets the length without writing data, so the source takes
        // hardly any disk space where sparse files are supported.
        QVERIFY( f.open( QIODevice::WriteOnly ) && f.resize( qint64( 8 ) << 30 ) );
    }
    QVERIFY( m_target->writeFile( m_run->scratchFile( QStringLiteral( ".keep" ) ), QByteArray() ) );
    const QString copy = m_target->path( source );

    auto* queue = Selvane::JobQueue::instance();
    // Connected before the queue starts, so the signal cannot be missed.
    QSignalSpy finished( queue, &Selvane::JobQueue::finished );
    // release() gives the job up to the job_ptr, so that it does not have two owners.
    queue->enqueue(
        Selvane::job_ptr( makeJob( QStringLiteral( "files: [ %1 ]\n" ).arg( source ).toUtf8() ).release() ) );
    queue->start();
    // Waits until bytes have arrived, so that the cancel falls into the middle of the copy and not
    // before it.
    QTRY_VERIFY( QFileInfo( copy ).size() > 0 );
    // All three messages are announced before cancel(), since they may be logged as soon as it is
    // called.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "cancelled by the user" ) ) );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "stopped by the cancel" ) ) );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "ended after the cancel" ) ) );
    queue->cancel();
    // Allows 20 seconds for the job to notice the cancel and clean up. The macro keeps processing
    // events while it waits.
    QTRY_COMPARE_WITH_TIMEOUT( finished.count(), 1, 20000 );
    // Stopped half-way, and the half copy is gone.
    QVERIFY( !QFileInfo::exists( copy ) );
}

void
tst_PreserveFiles::testPermissionCommands()
{
    // The number is the exit status of the fake: chown fails, the other two succeed. The real
    // programs are not put back, so tests that check real owners and modes have to run before this
    // one.
    QVERIFY( m_target->addFakeProgramInTarget( QStringLiteral( "chown" ), 1 ) );
    QVERIFY( m_target->addFakeProgramInTarget( QStringLiteral( "chgrp" ), 0 ) );
    QVERIFY( m_target->addFakeProgramInTarget( QStringLiteral( "chmod" ), 0 ) );
    QVERIFY( m_target->writeFile( QStringLiteral( "etc/example.conf" ), "x" ) );

    // A failing chown leaves the job successful; the commands name the path inside the target.
    auto job = makeJob( QStringLiteral( "files: [ { from: config, dest: /etc/example.conf } ]\n" ).toUtf8() );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Could not chown target" ) ) );
    QVERIFY( job->exec() );
    // last() picks the most recent call. The recorded path starts at the target's root, without
    // the host directory in front, because the command runs inside the target.
    QCOMPARE( m_target->fakeCallsInTarget( QStringLiteral( "chown" ) ).last(),
              QStringList( { QStringLiteral( "root" ), QStringLiteral( "/etc/example.conf" ) } ) );
    QCOMPARE( m_target->fakeCallsInTarget( QStringLiteral( "chgrp" ) ).last(),
              QStringList( { QStringLiteral( "root" ), QStringLiteral( "/etc/example.conf" ) } ) );
    QCOMPARE( m_target->fakeCallsInTarget( QStringLiteral( "chmod" ) ).last(),
              QStringList( { QStringLiteral( "400" ), QStringLiteral( "/etc/example.conf" ) } ) );

    // A failing chmod fails the item: the file keeps its private mode, not the one asked for.
    QVERIFY( m_target->addFakeProgramInTarget( QStringLiteral( "chown" ), 0 ) );
    QVERIFY( m_target->addFakeProgramInTarget( QStringLiteral( "chmod" ), 1 ) );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Could not chmod target" ) ) );
    // Runs the same job a second time: exec() does not use up its items.
    const auto result = job->exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "Not all of the configured files could be preserved." ) );
}

// Needs no display, but still provides the event loop that the job queue and the QTRY macros
// depend on.
QTEST_GUILESS_MAIN( tst_PreserveFiles )

#include "tst_preservefiles.moc"
