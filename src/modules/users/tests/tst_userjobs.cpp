/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

// The user, password and host-name jobs against a real chroot target that
// holds the shadow tools: what they leave in passwd, group, shadow and the
// sudoers drop-in is read back afterwards.

#include "createuserjob.h"
#include "sethostnamejob.h"
#include "setpasswordjob.h"
#include "targetroot.h"
#include "usersviewstep.h"

#include "globalstorage.h"
#include "testsupport/chrootfixture.h"
#include "testsupport/escapefixture.h"
#include "testsupport/jobfixture.h"
#include "utils/yaml.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <crypt.h>
#include <sys/stat.h>

#include <memory>

using SelvaneTest::readFile;

namespace
{
// Static because a Qt message handler is a plain function and cannot reach the test object. init()
// empties it, so a test sees the lines of its own run. No lock guards it; the tests call exec() on
// their own thread.
QStringList s_messages;
// The handler that was in place when initTestCase() put recordMessages() in front, which is the
// test framework's own.
QtMessageHandler s_previousHandler = nullptr;

// Every line the jobs log, to prove that no password or hash is among them.
void
recordMessages( QtMsgType type, const QMessageLogContext& context, const QString& message )
{
    s_messages << message;
    // Warnings and errors have to be passed on, because QTest::ignoreMessage() works in the
    // framework's handler. Debug lines stop here, so in this program an ignoreMessage() for a
    // debug line would never be met.
    if ( type != QtDebugMsg && s_previousHandler )
    {
        s_previousHandler( type, context, message );
    }
}

/// The line of @p file (passwd, group, shadow) for @p name, split at ':'; empty when there is none.
QStringList
entry( const QByteArray& file, const QString& name )
{
    const QStringList lines = QString::fromUtf8( file ).split( QLatin1Char( '\n' ) );
    for ( const QString& line : lines )
    {
        const QStringList fields = line.split( QLatin1Char( ':' ) );
        // The whole first field is compared, so "alice" does not find "alice2". A blank line still
        // splits into one empty field, so first() is valid for it too.
        if ( fields.first() == name )
        {
            return fields;
        }
    }
    return QStringList();
}

// Hashes the password again with the stored hash as the setting: crypt takes the method and the
// salt from its start and ignores the rest. The same password therefore gives the same string.
bool
cryptMatches( const QString& password, const QString& hash )
{
    // Kept on the heap because the structure is large, tens of kilobytes; make_unique also zeroes
    // it. The string that crypt_rn returns lies inside it, so it has to live until the comparison
    // is done.
    auto data = std::make_unique< struct crypt_data >();
    const char* again = crypt_rn(
        password.toUtf8().constData(), hash.toLatin1().constData(), data.get(), int( sizeof( struct crypt_data ) ) );
    return again && QString::fromLatin1( again ) == hash;
}

// Uses lstat, so a link is judged itself and not the file behind it. The mask drops the file type
// and keeps the permission bits. A missing file gives 0, which matches none of the modes expected
// here.
mode_t
fileMode( const QString& path )
{
    struct stat st;
    return ::lstat( QFile::encodeName( path ).constData(), &st ) == 0 ? ( st.st_mode & 07777 ) : mode_t( 0 );
}
}  // namespace

// One target serves the whole run, while init() renews what the jobs change most: the user
// database, the homes and the sudoers directory. A test that alters something else in the target,
// such as a program in usr/sbin or etc/hostname, has to put it back itself. The tests run a job
// directly through exec() and then read the target's files from outside.
class tst_UserJobs : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void testCreateUser_data();
    void testCreateUser();
    void testSudoersGroupRefused_data();
    void testSudoersGroupRefused();
    void testSudoersNoLinks();
    void testNoGroupFile();
    void testUseraddFails();
    void testReuseHome();

    void testPassword_data();
    void testPassword();
    void testDisableRoot();
    void testSalt_data();
    void testSalt();
    void testCryptFailure();
    void testPasswordEscapes_data();
    void testPasswordEscapes();

    void testHostName();
    void testHostNameNoEtc();
    void testHostNameLinkOut();

    void testTargetRoot_data();
    void testTargetRoot();
    void testRunningSystemWithoutChroot();

    void testWholeModule();

private:
    QString gsString( const char* key ) const;
    // Declared before m_run, which is built on it, so that m_run is destroyed first.
    std::unique_ptr< SelvaneTest::ChrootFixture > m_target;
    std::unique_ptr< SelvaneTest::JobFixture > m_run;
};

void
tst_UserJobs::initTestCase()
{
    // A failed check here ends the run before the first test, so the tests can rely on a complete
    // target.
    m_target = std::make_unique< SelvaneTest::ChrootFixture >();
    QVERIFY2( m_target->isValid(), qPrintable( m_target->errorString() ) );
    QVERIFY2( m_target->addPrograms( { QStringLiteral( "useradd" ),
                                       QStringLiteral( "usermod" ),
                                       QStringLiteral( "groupadd" ),
                                       QStringLiteral( "chpasswd" ),
                                       QStringLiteral( "passwd" ),
                                       QStringLiteral( "chown" ),
                                       QStringLiteral( "mkdir" ),
                                       QStringLiteral( "mv" ),
                                       QStringLiteral( "ln" ),
                                       QStringLiteral( "rm" ) } ),
              qPrintable( m_target->errorString() ) );
    // The shadow tools may go through PAM, which then needs its modules and configuration inside
    // the target, since the tools run in the chroot.
    QVERIFY2( m_target->addPamSupport(), qPrintable( m_target->errorString() ) );
    // Installed only now, so that the building of the target is not recorded.
    s_previousHandler = qInstallMessageHandler( recordMessages );
}

void
tst_UserJobs::init()
{
    // A fresh user database, home and sudoers directory for every test.
    QVERIFY2( m_target->addUserDatabase(), qPrintable( m_target->errorString() ) );
    QDir( m_target->path( QStringLiteral( "home" ) ) ).removeRecursively();
    QDir( m_target->path( QStringLiteral( "etc/sudoers.d" ) ) ).removeRecursively();
    // testSudoersNoLinks() puts links under this name, and a check that fails there leaves one
    // behind. A link has to go as a file; mkpath() below would otherwise accept it as the existing
    // directory.
    QFile::remove( m_target->path( QStringLiteral( "etc/sudoers.d" ) ) );
    QVERIFY( QDir().mkpath( m_target->path( QStringLiteral( "home" ) ) ) );
    QVERIFY( QDir().mkpath( m_target->path( QStringLiteral( "etc/sudoers.d" ) ) ) );
    m_run = std::make_unique< SelvaneTest::JobFixture >( *m_target );
    QVERIFY( m_run->isValid() );
    // Last, so that lines logged while the fixture was set up do not count as the job's.
    s_messages.clear();
}

void
tst_UserJobs::cleanup()
{
    // Without this, init() would build the next fixture while the old one still exists, because
    // the assignment destroys the old one only after the new one is made.
    m_run.reset();
}

// memberOf holds the supplementary groups expected afterwards. The test looks at five fixed group
// names, so a row that uses another one needs it added there as well.
void
tst_UserJobs::testCreateUser_data()
{
    QTest::addColumn< QStringList >( "defaultGroups" );
    QTest::addColumn< bool >( "autologin" );
    QTest::addColumn< QString >( "autologinGroup" );
    QTest::addColumn< QString >( "sudoersGroup" );
    QTest::addColumn< QString >( "shell" );
    QTest::addColumn< QStringList >( "memberOf" );

    QTest::newRow( "existing and new groups, sudoers wheel" )
        << QStringList { QStringLiteral( "audio" ), QStringLiteral( "wheel" ) } << false << QString()
        << QStringLiteral( "wheel" ) << QStringLiteral( "/bin/bash" )
        << QStringList { QStringLiteral( "audio" ), QStringLiteral( "wheel" ) };
    QTest::newRow( "autologin group appended" )
        << QStringList { QStringLiteral( "video" ) } << true << QStringLiteral( "autologin" ) << QString()
        << QStringLiteral( "/bin/sh" ) << QStringList { QStringLiteral( "video" ), QStringLiteral( "autologin" ) };
    // An empty shell means that the test does not compare the shell field. The sudoers group is
    // also one that the user does not join: the drop-in is written from the setting alone.
    QTest::newRow( "autologin group without default groups" )
        << QStringList() << true << QStringLiteral( "autologin" ) << QStringLiteral( "sudo" ) << QString()
        << QStringList { QStringLiteral( "autologin" ) };
    // The group is configured but autologin is off, so it must neither be joined nor created.
    QTest::newRow( "autologin group ignored without autologin" )
        << QStringList { QStringLiteral( "users" ) } << false << QStringLiteral( "autologin" ) << QString() << QString()
        << QStringList { QStringLiteral( "users" ) };
    QTest::newRow( "no groups at all" ) << QStringList() << false << QString() << QString() << QString()
                                        << QStringList();
}

void
tst_UserJobs::testCreateUser()
{
    QFETCH( QStringList, defaultGroups );
    QFETCH( bool, autologin );
    QFETCH( QString, autologinGroup );
    QFETCH( QString, sudoersGroup );
    QFETCH( QString, shell );
    QFETCH( QStringList, memberOf );

    auto* gs = m_run->globalStorage();
    // An empty value leaves the key out of the storage altogether, which is the case of a setting
    // that was not given. The shell below is different: it is inserted even when empty.
    if ( !autologinGroup.isEmpty() )
    {
        gs->insert( QStringLiteral( "autologinGroup" ), autologinGroup );
    }
    if ( !sudoersGroup.isEmpty() )
    {
        gs->insert( QStringLiteral( "sudoersGroup" ), sudoersGroup );
    }
    gs->insert( QStringLiteral( "userShell" ), shell );

    CreateUserJob job( QStringLiteral( "alice" ), QStringLiteral( "Alice Liddell, Room 3" ), autologin, defaultGroups );
    const auto result = job.exec();
    QVERIFY2( result, qPrintable( result.message() + QLatin1Char( ' ' ) + result.details() ) );

    const QStringList passwd = entry( readFile( m_target->path( QStringLiteral( "etc/passwd" ) ) ),
                                      QStringLiteral( "alice" ) );
    // A passwd line has seven fields: name, password mark, user number, group number, comment,
    // home and shell. The check returns early on any other count, which keeps the at() calls below
    // in range.
    QCOMPARE( passwd.count(), 7 );
    // The blanks and the comma have to arrive in one piece in the comment field.
    QCOMPARE( passwd.at( 4 ), QStringLiteral( "Alice Liddell, Room 3" ) );
    QCOMPARE( passwd.at( 5 ), QStringLiteral( "/home/alice" ) );
    // With no shell given the target's own default applies, and that is not for this test to fix.
    if ( !shell.isEmpty() )
    {
        QCOMPARE( passwd.at( 6 ), shell );
    }
    QVERIFY( QFileInfo( m_target->path( QStringLiteral( "home/alice" ) ) ).isDir() );
    // The file is looked at from the host, where the name alice may mean nothing, so the owner is
    // compared by number with the target's passwd entry.
    QCOMPARE( QFileInfo( m_target->path( QStringLiteral( "home/alice" ) ) ).ownerId(), passwd.at( 2 ).toUInt() );

    const QByteArray groupFile = readFile( m_target->path( QStringLiteral( "etc/group" ) ) );
    // useradd -U: a group of the user's own name.
    QCOMPARE( entry( groupFile, QStringLiteral( "alice" ) ).value( 2 ), passwd.at( 3 ) );
    for ( const QString& group : { QStringLiteral( "audio" ),
                                   QStringLiteral( "video" ),
                                   QStringLiteral( "users" ),
                                   QStringLiteral( "wheel" ),
                                   QStringLiteral( "autologin" ) } )
    {
        // A group that does not exist gives an empty list, and value( 3 ) then an empty text, so
        // the user counts as no member instead of the test reading out of range.
        const QStringList line = entry( groupFile, group );
        const bool member = line.value( 3 ).split( QLatin1Char( ',' ) ).contains( QStringLiteral( "alice" ) );
        // Compared both ways: a group joined without being asked for fails just like one that was
        // missed.
        QVERIFY2( member == memberOf.contains( group ), qPrintable( group ) );
        if ( memberOf.contains( group ) )
        {
            QCOMPARE( line.count(), 4 );  // created where it was missing
        }
    }
    // Asked for without autologin: never created.
    if ( !autologin )
    {
        QVERIFY( entry( groupFile, QStringLiteral( "autologin" ) ).isEmpty() );
    }

    const QString dropIn = m_target->path( QStringLiteral( "etc/sudoers.d/10-installer" ) );
    if ( sudoersGroup.isEmpty() )
    {
        QVERIFY( !QFileInfo::exists( dropIn ) );
    }
    else
    {
        // For the first row this is "%wheel ALL=(ALL) ALL" with a newline. The percent sign makes
        // the name a group in sudoers syntax.
        QCOMPARE( readFile( dropIn ), QByteArray( "%" ) + sudoersGroup.toUtf8() + " ALL=(ALL) ALL\n" );
        QCOMPARE( fileMode( dropIn ), mode_t( 0440 ) );
    }
}

// Names that would change the meaning of the rule if they were put into it. The newline row would
// end the first line and start a second one, "%users ALL=(ALL) ALL", giving the rule to another
// group as well.
void
tst_UserJobs::testSudoersGroupRefused_data()
{
    QTest::addColumn< QString >( "group" );
    QTest::newRow( "blank" ) << QStringLiteral( "wheel staff" );
    QTest::newRow( "newline" ) << QStringLiteral( "wheel ALL=(ALL) ALL\n%users" );
    QTest::newRow( "tab" ) << QStringLiteral( "wheel\tx" );
    QTest::newRow( "list" ) << QStringLiteral( "wheel,users" );
    QTest::newRow( "rule syntax" ) << QStringLiteral( "wheel=(ALL)" );
}

void
tst_UserJobs::testSudoersGroupRefused()
{
    QFETCH( QString, group );
    m_run->globalStorage()->insert( QStringLiteral( "sudoersGroup" ), group );
    CreateUserJob job( QStringLiteral( "alice" ), QStringLiteral( "Alice" ), false, { QStringLiteral( "audio" ) } );

    // Announced before exec(), since the line is logged during the call.
    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "sudoers group name is not usable" ) ) );
    const auto result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "Cannot create sudoers file for writing." ) );
    // Refused as a whole: the bad name leaves no file, not even an empty one.
    QVERIFY( !QFileInfo::exists( m_target->path( QStringLiteral( "etc/sudoers.d/10-installer" ) ) ) );
    // Nothing after the drop-in ran.
    QVERIFY(
        entry( readFile( m_target->path( QStringLiteral( "etc/passwd" ) ) ), QStringLiteral( "alice" ) ).isEmpty() );
}

// Four scenes on one target, each built on what the one before it left. Only the first job
// succeeds and creates alice; the later ones use the same name and must fail at the sudoers step,
// which comes before useradd would meet the existing user.
void
tst_UserJobs::testSudoersNoLinks()
{
    QTemporaryDir outside;
    QVERIFY( outside.isValid() );
    const QString victim = outside.filePath( QStringLiteral( "victim" ) );
    {
        QFile f( victim );
        QVERIFY( f.open( QIODevice::WriteOnly ) );
        f.write( "untouched\n" );
    }
    // A known mode, whatever the umask was, so that the check for 0600 below notices a chmod that
    // went through the link.
    QVERIFY( QFile::setPermissions( victim, QFileDevice::ReadOwner | QFileDevice::WriteOwner ) );
    m_run->globalStorage()->insert( QStringLiteral( "sudoersGroup" ), QStringLiteral( "sudo" ) );

    // A drop-in that is a link to a file of the host is replaced, not written through.
    const QString dropIn = m_target->path( QStringLiteral( "etc/sudoers.d/10-installer" ) );
    QVERIFY( QFile::link( victim, dropIn ) );
    {
        CreateUserJob job( QStringLiteral( "alice" ), QStringLiteral( "Alice" ), false, {} );
        QVERIFY( job.exec() );
    }
    QCOMPARE( readFile( victim ), QByteArray( "untouched\n" ) );
    QCOMPARE( fileMode( victim ), mode_t( 0600 ) );
    // The name itself must now be a regular file: the link was removed, and its target was neither
    // written nor given the drop-in's mode.
    QVERIFY( !QFileInfo( dropIn ).isSymLink() );
    QCOMPARE( readFile( dropIn ), QByteArray( "%sudo ALL=(ALL) ALL\n" ) );
    QCOMPARE( fileMode( dropIn ), mode_t( 0440 ) );

    // A sudoers directory that is a link out of the target is never entered.
    QVERIFY( QDir( m_target->path( QStringLiteral( "etc/sudoers.d" ) ) ).removeRecursively() );
    // An absolute link to a directory that does exist on the host. Resolved against the target
    // root it leads nowhere, which is why the job reports no directory of the target.
    QVERIFY( QFile::link( outside.path(), m_target->path( QStringLiteral( "etc/sudoers.d" ) ) ) );
    {
        CreateUserJob job( QStringLiteral( "alice" ), QStringLiteral( "Alice" ), false, {} );
        QTest::ignoreMessage(
            QtCriticalMsg, QRegularExpression( QStringLiteral( "/etc/sudoers.d is not a directory of the target" ) ) );
        const auto result = job.exec();
        QVERIFY( !result );
        QCOMPARE( result.message(), QStringLiteral( "Sudoers dir is not writable." ) );
        QCOMPARE( result.details(), QStringLiteral( "/etc/sudoers.d is not a directory of the target system." ) );
    }
    // The file would show up here if the host had followed the link.
    QVERIFY( !QFileInfo::exists( outside.filePath( QStringLiteral( "10-installer" ) ) ) );
    // Removes the link itself and not the directory it names, which frees the name for the next
    // scene.
    QVERIFY( QFile::remove( m_target->path( QStringLiteral( "etc/sudoers.d" ) ) ) );

    // Nor one that stays inside the target: the drop-in follows no link at all.
    QVERIFY( QDir().mkpath( m_target->path( QStringLiteral( "etc/elsewhere" ) ) ) );
    // The relative link resolves beside itself, to etc/elsewhere. The directory check therefore
    // passes, and the refusal comes at the write, with a message different from the scene before.
    QVERIFY( QFile::link( QStringLiteral( "elsewhere" ), m_target->path( QStringLiteral( "etc/sudoers.d" ) ) ) );
    {
        CreateUserJob job( QStringLiteral( "alice" ), QStringLiteral( "Alice" ), false, {} );
        QTest::ignoreMessage( QtCriticalMsg,
                              QRegularExpression( QStringLiteral( "Cannot write the sudoers drop-in" ) ) );
        const auto result = job.exec();
        QVERIFY( !result );
        QCOMPARE( result.message(), QStringLiteral( "Cannot create sudoers file for writing." ) );
    }
    QVERIFY( QDir( m_target->path( QStringLiteral( "etc/elsewhere" ) ) ).isEmpty() );
    // After this etc/sudoers.d does not exist in any form, which is the state the last scene
    // needs.
    QVERIFY( QFile::remove( m_target->path( QStringLiteral( "etc/sudoers.d" ) ) ) );
    // init() does not clean this directory, so it is removed here.
    QVERIFY( QDir( m_target->path( QStringLiteral( "etc/elsewhere" ) ) ).removeRecursively() );

    // No directory at all: the report says so, not that it cannot be written.
    {
        CreateUserJob job( QStringLiteral( "alice" ), QStringLiteral( "Alice" ), false, {} );
        QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "/etc/sudoers.d is missing" ) ) );
        const auto result = job.exec();
        QVERIFY( !result );
        // Differs from the wording for a link out of the target, where the name exists but is no
        // directory there.
        QCOMPARE( result.details(), QStringLiteral( "The target system has no directory /etc/sudoers.d." ) );
    }
}

// No sudoers group is set, so no drop-in stands between the job and the reading of the groups, and
// the missing file is the failure that is reported. init() supplies a new database for the next
// test.
void
tst_UserJobs::testNoGroupFile()
{
    QVERIFY( QFile::remove( m_target->path( QStringLiteral( "etc/group" ) ) ) );
    CreateUserJob job( QStringLiteral( "alice" ), QStringLiteral( "Alice" ), false, { QStringLiteral( "audio" ) } );
    const auto result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "Cannot open groups file for reading." ) );
}

void
tst_UserJobs::testUseraddFails()
{
    // A fixed shell makes the whole useradd command line predictable, since the report is compared
    // with it below.
    m_run->globalStorage()->insert( QStringLiteral( "userShell" ), QStringLiteral( "/bin/bash" ) );
    // root exists already: useradd refuses, and the job says which command failed.
    CreateUserJob job( QStringLiteral( "root" ), QStringLiteral( "Root" ), false, { QStringLiteral( "audio" ) } );
    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "useradd failed" ) ) );
    const auto result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "External command finished with errors." ) );
    // The comment, here the full name "Root", follows -c, and the login name "root" ends the line.
    // The details have to show the command as it ran.
    QVERIFY2( result.details().contains( QStringLiteral( "useradd -m -U -s /bin/bash -c Root root" ) ),
              qPrintable( result.details() ) );
    // usermod never ran: root joined no group.
    QVERIFY( !entry( readFile( m_target->path( QStringLiteral( "etc/group" ) ) ), QStringLiteral( "audio" ) )
                  .value( 3 )
                  .contains( QStringLiteral( "root" ) ) );
}

// With reuseHome set, the job moves the dot files of an existing home into a backup directory
// before it creates the user. The home is prepared with a dot file, a dot directory with a file in
// it, and an ordinary file that has to stay where it is.
void
tst_UserJobs::testReuseHome()
{
    // A name that a shell would run as a command, were it pasted into the command text.
    const QString name = QStringLiteral( "bob$(touch pwned)" );
    const QString home = m_target->path( QStringLiteral( "home/" ) + name );
    QVERIFY( m_target->writeFile( QStringLiteral( "home/" ) + name + QStringLiteral( "/.bashrc" ), "old bashrc\n" ) );
    QVERIFY( m_target->writeFile( QStringLiteral( "home/" ) + name + QStringLiteral( "/.config/app.conf" ), "x\n" ) );
    QVERIFY( m_target->writeFile( QStringLiteral( "home/" ) + name + QStringLiteral( "/notes.txt" ), "kept\n" ) );
    m_run->globalStorage()->insert( QStringLiteral( "reuseHome" ), true );

    CreateUserJob job( name, name, false, {} );
    // useradd then refuses the name; the backup before it is what counts here.
    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "useradd failed" ) ) );
    QVERIFY( !job.exec() );

    // The two likely places for the file if the name had been run as a command: the root of the
    // target and the home itself.
    QVERIFY( !QFileInfo::exists( m_target->path( QStringLiteral( "pwned" ) ) ) );
    QVERIFY( !QFileInfo::exists( home + QStringLiteral( "/pwned" ) ) );
    // The backup's own name does not start with a dot, so it is listed without QDir::Hidden, and
    // the job does not have to move it into itself.
    const QStringList backups = QDir( home ).entryList( { QStringLiteral( "dotfiles_backup_*" ) }, QDir::Dirs );
    QCOMPARE( backups.count(), 1 );
    // Year, month and day, an underscore, then hours, minutes and seconds, joined by dashes, so
    // the name holds neither blanks nor colons.
    QVERIFY( QRegularExpression( QStringLiteral( "^dotfiles_backup_\\d{4}-\\d\\d-\\d\\d_\\d\\d-\\d\\d-\\d\\d$" ) )
                 .match( backups.first() )
                 .hasMatch() );
    const QString backup = home + QLatin1Char( '/' ) + backups.first();
    // Moved and not copied: the file is in the backup with its old contents, and the check further
    // down finds it gone from the home.
    QCOMPARE( readFile( backup + QStringLiteral( "/.bashrc" ) ), QByteArray( "old bashrc\n" ) );
    QVERIFY( QFileInfo::exists( backup + QStringLiteral( "/.config/app.conf" ) ) );
    QVERIFY( !QFileInfo::exists( home + QStringLiteral( "/.bashrc" ) ) );
    QCOMPARE( readFile( home + QStringLiteral( "/notes.txt" ) ), QByteArray( "kept\n" ) );
}

void
tst_UserJobs::testPassword_data()
{
    QTest::addColumn< bool >( "withChpasswd" );
    QTest::addColumn< QString >( "user" );
    QTest::addColumn< QString >( "password" );

    // The blank and the letter outside ASCII show that the job hashes the password as UTF-8, the
    // encoding that cryptMatches() uses.
    QTest::newRow( "chpasswd" ) << true << QStringLiteral( "alice" ) << QStringLiteral( "s3cret pässword" );
    QTest::newRow( "usermod without chpasswd" )
        << false << QStringLiteral( "alice" ) << QStringLiteral( "an0ther one" );
    // Only root with an empty password is disabled. For another user the empty password is hashed
    // and set like any other.
    QTest::newRow( "empty password for a user" ) << true << QStringLiteral( "alice" ) << QString();
    QTest::newRow( "root with a password" ) << true << QStringLiteral( "root" ) << QStringLiteral( "r00t pw" );
}

void
tst_UserJobs::testPassword()
{
    QFETCH( bool, withChpasswd );
    QFETCH( QString, user );
    QFETCH( QString, password );

    const QString chpasswd = m_target->path( QStringLiteral( "usr/sbin/chpasswd" ) );
    const QString hidden = chpasswd + QStringLiteral( ".hidden" );
    if ( !withChpasswd )
    {
        // The job has to notice that the target has no chpasswd. The program is renamed rather
        // than deleted because the tests after this one use the same target.
        QVERIFY( QFile::rename( chpasswd, hidden ) );
    }
    // root is in the fresh database already; any other user has to be created before it can be
    // given a password.
    if ( user != QStringLiteral( "root" ) )
    {
        CreateUserJob create( user, user, false, {} );
        QVERIFY( create.exec() );
    }

    SetPasswordJob job( user, password );
    const auto result = job.exec();
    // Put back before the result is checked: a failing QVERIFY2 returns at once and would leave
    // the later tests without chpasswd.
    if ( !withChpasswd )
    {
        QVERIFY( QFile::rename( hidden, chpasswd ) );
    }
    QVERIFY2( result, qPrintable( result.message() + QLatin1Char( ' ' ) + result.details() ) );

    const QStringList shadow = entry( readFile( m_target->path( QStringLiteral( "etc/shadow" ) ) ), user );
    const QString hash = shadow.value( 1 );
    QVERIFY2( hash.startsWith( QStringLiteral( "$6$" ) ), qPrintable( hash ) );
    // Split at the dollar signs, "$6$salt$hash" gives an empty part, "6", the salt and the hash,
    // so part 2 is the salt. It has to be 16 characters long.
    QCOMPARE( hash.section( QLatin1Char( '$' ), 2, 2 ).length(), 16 );
    QVERIFY( cryptMatches( password, hash ) );
    // Guards the comparison itself: a cryptMatches() that accepted any password would fail here.
    QVERIFY( !cryptMatches( password + QLatin1Char( 'x' ), hash ) );

    // Neither the password nor its hash reached a log line.
    for ( const QString& line : qAsConst( s_messages ) )
    {
        // The hash is known to be non-empty at this point; an empty one would be found in every
        // line.
        QVERIFY2( !line.contains( hash ), qPrintable( line ) );
        // An empty password is contained in any text, so that row has to skip this half.
        QVERIFY2( password.isEmpty() || !line.contains( password ), qPrintable( line ) );
    }
    // The user-creation job before has run usermod -aG: only "-p" tells the password's usermod.
    const bool ranUsermod = std::any_of( s_messages.cbegin(),
                                         s_messages.cend(),
                                         []( const QString& line )
                                         {
                                             return line.contains( QStringLiteral( "Running" ) )
                                                 && line.contains( QStringLiteral( "usermod" ) )
                                                 && line.contains( QStringLiteral( "-p" ) );
                                         } );
    // Checked in both directions: usermod -p must run without chpasswd, and must not run when
    // chpasswd is there, since it would show the hash in its argument list.
    QCOMPARE( ranUsermod, !withChpasswd );
}

void
tst_UserJobs::testDisableRoot()
{
    // Replaces the whole file with one root line that carries a hash, so that there is a password
    // to delete and its removal can be seen.
    QVERIFY( m_target->writeFile(
        QStringLiteral( "etc/shadow" ),
        "root:$6$abcdefgh$Ixwq0N2vVJbm3g0yA0sTHQ7Vr6p5Oy/1ZCKP/3P5l/3mFtW4vH7zQ/:19000:0:99999:7:::\n" ) );
    SetPasswordJob job( QStringLiteral( "root" ), QString() );
    const auto result = job.exec();
    QVERIFY2( result, qPrintable( result.message() + QLatin1Char( ' ' ) + result.details() ) );
    // Locking puts an exclamation mark in front of the field. A root that was only locked would
    // still have its hash behind the mark, with dollar signs in it, so both conditions are needed.
    const QString field
        = entry( readFile( m_target->path( QStringLiteral( "etc/shadow" ) ) ), QStringLiteral( "root" ) ).value( 1 );
    // No password, and locked.
    QVERIFY2( field.startsWith( QLatin1Char( '!' ) ) && !field.contains( QLatin1Char( '$' ) ), qPrintable( field ) );
}

void
tst_UserJobs::testSalt_data()
{
    QTest::addColumn< int >( "length" );
    QTest::newRow( "8" ) << 8;
    QTest::newRow( "11" ) << 11;
    QTest::newRow( "16" ) << 16;
    QTest::newRow( "25" ) << 25;
}

void
tst_UserJobs::testSalt()
{
    QFETCH( int, length );
    static const QString alphabet = QStringLiteral(
        "./0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz" );
    const QString salt = SetPasswordJob::make_salt( length );
    // Four more than asked for: three for "$6$" and one for the closing "$", so length 8 gives 12.
    QCOMPARE( salt.length(), length + 4 );
    QVERIFY( salt.startsWith( QStringLiteral( "$6$" ) ) );
    QVERIFY( salt.endsWith( QLatin1Char( '$' ) ) );
    // Skips the three characters of the prefix and stops before the closing dollar sign, which is
    // not part of the alphabet.
    for ( QChar c : salt.mid( 3, length ) )
    {
        QVERIFY( alphabet.contains( c ) );
    }
    // Two evenly drawn salts of 8 characters, the shortest here, agree once in 64 to the power of
    // 8, about 2.8e14 pairs, so an equal pair means that the salt is not drawn anew.
    QVERIFY( SetPasswordJob::make_salt( length ) != salt );
}

void
tst_UserJobs::testCryptFailure()
{
    // libxcrypt's failure marks must never pass for a hash.
    QVERIFY( SetPasswordJob::hashPassword( QStringLiteral( "pw" ), QStringLiteral( "$unknown$salt$" ) ).isEmpty() );
    // This is itself one of the marks that crypt returns on failure, given as a salt.
    QVERIFY( SetPasswordJob::hashPassword( QStringLiteral( "pw" ), QStringLiteral( "*0" ) ).isEmpty() );
    QVERIFY( SetPasswordJob::hashPassword( QStringLiteral( "pw" ), QString() ).isEmpty() );
    // The counterpart to the failures above: with a proper salt the same function gives a hash
    // that verifies.
    const QString hash = SetPasswordJob::hashPassword( QStringLiteral( "pw" ), SetPasswordJob::make_salt( 16 ) );
    QVERIFY( cryptMatches( QStringLiteral( "pw" ), hash ) );
}

void
tst_UserJobs::testPasswordEscapes_data()
{
    // Supplies the columns "escape" and "pathInTarget" that the test fetches.
    SelvaneTest::addEscapeRows( { QStringLiteral( "usr/sbin/chpasswd" ) } );
}

void
tst_UserJobs::testPasswordEscapes()
{
    QFETCH( SelvaneTest::Escape, escape );
    QFETCH( QString, pathInTarget );
    // The user is created while the target is still whole; only then is the path to chpasswd
    // turned outwards.
    CreateUserJob create( QStringLiteral( "alice" ), QStringLiteral( "alice" ), false, {} );
    QVERIFY( create.exec() );
    SelvaneTest::EscapeFixture escaping( escape, m_target->root(), pathInTarget );
    QVERIFY2( escaping.isValid(), qPrintable( escaping.errorString() ) );
    // From here on the list holds only what the password job logs, and not the commands that
    // created the user.
    s_messages.clear();

    SetPasswordJob job( QStringLiteral( "alice" ), QStringLiteral( "pw" ) );
    const auto result = job.exec();
    // Comes before any check of the result, because nothing outside may change whether the job
    // succeeds or not.
    QVERIFY2( escaping.outsideChanges().isEmpty(), qPrintable( escaping.outsideChanges() ) );
    // A chpasswd of the host is none of the target's: the job never turns to it.
    for ( const QString& line : qAsConst( s_messages ) )
    {
        // Both words are needed for a failure: a line may mention chpasswd as long as it does not
        // report running it.
        QVERIFY2( !( line.contains( QStringLiteral( "Running" ) ) && line.contains( QStringLiteral( "chpasswd" ) ) ),
                  qPrintable( line ) );
    }
    // For LinkedParent the outcome of the job is left open, and only the two checks above apply.
    if ( escape != SelvaneTest::Escape::LinkedParent )
    {
        // usermod, beside it in the target's /usr/sbin, sets the password instead.
        QVERIFY2( result, qPrintable( result.message() + QLatin1Char( ' ' ) + result.details() ) );
    }
}

void
tst_UserJobs::testHostName()
{
    // The old entries must be gone afterwards: the job writes the file anew and does not merge.
    QVERIFY( m_target->writeFile( QStringLiteral( "etc/hosts" ), "10.0.0.1\told-entry\n192.168.1.1 router\n" ) );
    // Longer than the new name on purpose. Written over without truncation, the six bytes of
    // "mybox" and its newline would leave "us-name-that-is-longer" behind them.
    QVERIFY( m_target->writeFile( QStringLiteral( "etc/hostname" ), "previous-name-that-is-longer\n" ) );
    SetHostNameJob job( QStringLiteral( "mybox" ) );
    QVERIFY( job.exec() );
    QCOMPARE( readFile( m_target->path( QStringLiteral( "etc/hostname" ) ) ), QByteArray( "mybox\n" ) );
    QCOMPARE( readFile( m_target->path( QStringLiteral( "etc/hosts" ) ) ),
              QByteArray( "127.0.0.1\tlocalhost\n"
                          "127.0.1.1\tmybox\n"
                          "::1\tlocalhost ip6-localhost ip6-loopback\n"
                          "ff02::1 ip6-allnodes\n"
                          "ff02::2 ip6-allrouters\n" ) );
}

void
tst_UserJobs::testHostNameNoEtc()
{
    QTemporaryDir empty;
    QVERIFY( empty.isValid() );
    // Replaces the root for this test alone; the next init() makes a new fixture. The directory
    // exists, so the root is accepted, and the failure comes from opening etc/hostname.
    m_run->globalStorage()->insert( QStringLiteral( "rootMountPoint" ), empty.path() );
    SetHostNameJob job( QStringLiteral( "mybox" ) );
    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "Can't write to hostname file" ) ) );
    const auto result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "Cannot write hostname to target system" ) );
    // The missing etc must not be created on the way to the failure.
    QVERIFY( QDir( empty.path() ).isEmpty() );
}

void
tst_UserJobs::testHostNameLinkOut()
{
    QTemporaryDir outside;
    QVERIFY( outside.isValid() );
    const QString victim = outside.filePath( QStringLiteral( "hosts" ) );
    {
        QFile f( victim );
        QVERIFY( f.open( QIODevice::WriteOnly ) );
        f.write( "host file\n" );
    }
    // Absolute and relative links that would lead out of the target on the host.
    QFile::remove( m_target->path( QStringLiteral( "etc/hosts" ) ) );
    QFile::remove( m_target->path( QStringLiteral( "etc/hostname" ) ) );
    QVERIFY( QFile::link( victim, m_target->path( QStringLiteral( "etc/hosts" ) ) ) );
    // At the top of a file system ".." stays where it is, so the number of steps only has to be
    // large enough to climb out of the target, not to match its depth.
    const QString upwards = QStringLiteral( "../../../../../../../../../../.." ) + victim;
    QVERIFY( QFile::link( upwards, m_target->path( QStringLiteral( "etc/hostname" ) ) ) );

    SetHostNameJob job( QStringLiteral( "mybox" ) );
    // Matches a message about either file, since both the hosts and the hostname link are in
    // place.
    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "Can't write to host" ) ) );
    const auto result = job.exec();
    // Checked before the result, so that a write to the host's file is reported as such even if
    // the job also claims success.
    QCOMPARE( readFile( victim ), QByteArray( "host file\n" ) );
    // Inside the target the links name a path that it does not have.
    QVERIFY( !result );
    // The links are removed here because init() does not touch these two names, and the part below
    // needs etc/hostname free.
    QFile::remove( m_target->path( QStringLiteral( "etc/hosts" ) ) );
    QFile::remove( m_target->path( QStringLiteral( "etc/hostname" ) ) );

    // A link that stays inside the target is followed there.
    QVERIFY( m_target->writeFile( QStringLiteral( "run/hostname" ), "" ) );
    // An absolute link, which on the host would name the machine's own /run/hostname. Taken from
    // the target root it reaches the file written one line above.
    QVERIFY( QFile::link( QStringLiteral( "/run/hostname" ), m_target->path( QStringLiteral( "etc/hostname" ) ) ) );
    SetHostNameJob again( QStringLiteral( "inside" ) );
    QVERIFY( again.exec() );
    QCOMPARE( readFile( m_target->path( QStringLiteral( "run/hostname" ) ) ), QByteArray( "inside\n" ) );
    // Left in place, the link would send the host name of a later test to run/hostname.
    QFile::remove( m_target->path( QStringLiteral( "etc/hostname" ) ) );
}

// The job numbers are 0 for the user, 1 for the password and 2 for the host name. With four roots
// for each of them this makes twelve rows.
void
tst_UserJobs::testTargetRoot_data()
{
    QTest::addColumn< int >( "job" );
    QTest::addColumn< QVariant >( "root" );
    QTest::addColumn< QString >( "message" );
    QTest::addColumn< QString >( "log" );

    // An invalid QVariant stands for a storage without the key, as opposed to a key with an empty
    // value.
    const QVariant none;
    const QVariant slash( QStringLiteral( "/" ) );
    const QVariant missing( QStringLiteral( "/nonexistent/selvane-target" ) );
    const QString internal = QStringLiteral( "Internal Error" );
    const QString running = QStringLiteral( "The target system is the running system." );
    const QString noKey = QStringLiteral( "No rootMountPoint in global storage" );
    const QString noDir = QStringLiteral( "rootMountPoint points to a dir which does not exist" );
    const QString refused = QStringLiteral( "refusing to change it" );

    for ( int job = 0; job < 3; ++job )
    {
        const char* name = job == 0 ? "user" : job == 1 ? "password" : "hostname";
        QTest::addRow( "%s, no key", name ) << job << none << internal << noKey;
        QTest::addRow( "%s, / in chroot mode", name ) << job << slash << running << refused;
        // Another spelling of the root directory: a plain comparison with "/" would let it
        // through.
        QTest::addRow( "%s, // in chroot mode", name )
            << job << QVariant( QStringLiteral( "//." ) ) << running << refused;
        // Each job hands TargetRoot::failure() its own result for a bad path, and the host name
        // job's is the internal error where the other two name the path.
        QTest::addRow( "%s, missing directory", name )
            << job << missing << ( job == 2 ? internal : QStringLiteral( "Bad destination system path." ) ) << noDir;
    }
}

void
tst_UserJobs::testTargetRoot()
{
    QFETCH( int, job );
    QFETCH( QVariant, root );
    QFETCH( QString, message );
    QFETCH( QString, log );

    auto* gs = m_run->globalStorage();
    // Taken out for every row and put back only where the row has a root, because the fixture's
    // own value would hide the missing key.
    gs->remove( QStringLiteral( "rootMountPoint" ) );
    if ( root.isValid() )
    {
        gs->insert( QStringLiteral( "rootMountPoint" ), root );
    }
    // The user job now has a drop-in to write, so the expected message also shows that the root is
    // judged before that step.
    gs->insert( QStringLiteral( "sudoersGroup" ), QStringLiteral( "sudo" ) );

    std::unique_ptr< Selvane::Job > j;
    if ( job == 0 )
    {
        j = std::make_unique< CreateUserJob >(
            QStringLiteral( "alice" ), QStringLiteral( "Alice" ), false, QStringList() );
    }
    else if ( job == 1 )
    {
        // root with an empty password is the case that would run passwd -dl, so here a root that
        // was not refused would lock an account.
        j = std::make_unique< SetPasswordJob >( QStringLiteral( "root" ), QString() );
    }
    else
    {
        j = std::make_unique< SetHostNameJob >( QStringLiteral( "mybox" ) );
    }
    // Escaped because the log texts are meant literally.
    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QRegularExpression::escape( log ) ) );
    const auto result = j->exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), message );
    // Holds for the user and the password job with the missing directory; their details name the
    // path they were given.
    if ( message == QStringLiteral( "Bad destination system path." ) )
    {
        QCOMPARE( result.details(), QStringLiteral( "rootMountPoint is /nonexistent/selvane-target" ) );
    }
    // Nothing ran: no command, so no "Running" line.
    for ( const QString& line : qAsConst( s_messages ) )
    {
        QVERIFY2( !line.contains( QStringLiteral( "Running" ) ), qPrintable( line ) );
    }
}

void
tst_UserJobs::testRunningSystemWithoutChroot()
{
    // Configuring the running system itself: "/" is the target, as it should be.
    // Only the verdict is tested; nothing here writes to the machine.
    SelvaneUtils::System hostSystem( false );
    // Makes sure that the storage names "/" at this point; with another root the verdict below
    // would be Ok for a different reason.
    QCOMPARE( m_run->globalStorage()->value( QStringLiteral( "rootMountPoint" ) ).toString(), QStringLiteral( "/" ) );
    // The path is still that of the running system, but doChroot() is false, so
    // fromGlobalStorage() does not give RunningSystem, as it does for the same path in
    // testTargetRoot().
    QCOMPARE( TargetRoot::fromGlobalStorage().status(), TargetRoot::Status::Ok );
}

// Only the full name and the password are typed. The login "adal" and the host name "ada-pc"
// checked at the end are what the page makes of "Ada Lovelace", and the shell, the groups and the
// sudoers group come from the configuration.
void
tst_UserJobs::testWholeModule()
{
    // The shipped configuration, the page filled in as a user would, and the jobs it hands out.
    const QString conf = QFINDTESTDATA( "../users.conf" );
    QVERIFY( !conf.isEmpty() );
    bool ok = false;
    const QVariantMap map = SelvaneUtils::loadYaml( conf, &ok );
    QVERIFY( ok );

    UsersViewStep step;
    step.setModuleInstanceKey( QStringLiteral( "users@users" ) );
    step.setConfigurationMap( map );
    QWidget* page = step.widget();
    page->show();
    // The fields are found by their object names, so renaming one in the page breaks this test:
    // findChild() would give a null pointer.
    QTest::keyClicks( page->findChild< QLineEdit* >( QStringLiteral( "textBoxFullName" ) ),
                      QStringLiteral( "Ada Lovelace" ) );
    // Both fields need the same text before the page lets the user go on.
    for ( const char* name : { "textBoxUserPassword", "textBoxUserVerifiedPassword" } )
    {
        QTest::keyClicks( page->findChild< QLineEdit* >( QLatin1String( name ) ),
                          QStringLiteral( "Analytical-Engine-1843" ) );
    }
    QVERIFY( step.isNextEnabled() );
    step.onLeave();
    const Selvane::JobList jobs = step.jobs();
    QCOMPARE( jobs.count(), 4 );
    // Run in the order of the list, as the user has to exist before its password can be set. The
    // name of the job is part of the failure text, since the four share this one check.
    for ( const auto& job : jobs )
    {
        const auto result = job->exec();
        QVERIFY2( result,
                  qPrintable( job->prettyName() + QLatin1Char( ' ' ) + result.message() + QLatin1Char( ' ' )
                              + result.details() ) );
    }

    // An entry that was not found is an empty list, and value() then gives empty texts, so the
    // comparisons fail without reading out of range.
    const QStringList passwd = entry( readFile( m_target->path( QStringLiteral( "etc/passwd" ) ) ),
                                      QStringLiteral( "adal" ) );
    QCOMPARE( passwd.value( 4 ), QStringLiteral( "Ada Lovelace" ) );
    QCOMPARE( passwd.value( 6 ), QStringLiteral( "/bin/bash" ) );
    const QByteArray groups = readFile( m_target->path( QStringLiteral( "etc/group" ) ) );
    for ( const QString& group : { QStringLiteral( "users" ), QStringLiteral( "audio" ), QStringLiteral( "video" ) } )
    {
        QVERIFY2( entry( groups, group ).value( 3 ).split( QLatin1Char( ',' ) ).contains( QStringLiteral( "adal" ) ),
                  qPrintable( group ) );
    }
    const QByteArray shadow = readFile( m_target->path( QStringLiteral( "etc/shadow" ) ) );
    QVERIFY( cryptMatches( QStringLiteral( "Analytical-Engine-1843" ),
                           entry( shadow, QStringLiteral( "adal" ) ).value( 1 ) ) );
    // The root password reuses the user's.
    QVERIFY( cryptMatches( QStringLiteral( "Analytical-Engine-1843" ),
                           entry( shadow, QStringLiteral( "root" ) ).value( 1 ) ) );
    QCOMPARE( readFile( m_target->path( QStringLiteral( "etc/sudoers.d/10-installer" ) ) ),
              QByteArray( "%sudo ALL=(ALL) ALL\n" ) );
    QCOMPARE( readFile( m_target->path( QStringLiteral( "etc/hostname" ) ) ), QByteArray( "ada-pc\n" ) );
    QVERIFY( readFile( m_target->path( QStringLiteral( "etc/hosts" ) ) ).contains( "127.0.1.1\tada-pc\n" ) );
}

// The whole-module test shows a real page, so a full QApplication is needed here, and with it a
// display or an offscreen platform plugin.
QTEST_MAIN( tst_UserJobs )

#include "tst_userjobs.moc"
