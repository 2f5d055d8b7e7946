/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "utils/belowroot.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace SelvaneUtils;

/* A "host" directory beside a "target" root whose links point at the
 * host by absolute and by relative path: nothing written below the target
 * may land in the host directory.
 */
class tst_BelowRoot : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest calls init and cleanup around each data row, not once per test function, so a row
    // that overwrites target/etc/passwd cannot affect the next one.
    void init();
    void cleanup();

    void testLinksStayInside_data();
    void testLinksStayInside();
    void testMakePath();
    void testRemoveLink();
    void testStat();
    void testCheckTargetRoot_data();
    void testCheckTargetRoot();

private:
    // This and target() only join strings and resolve no link, so a test can name the link itself
    // as well as the file behind it.
    QString host( const QString& name ) const { return m_dir->filePath( QStringLiteral( "host/" ) + name ); }
    QString target( const QString& name ) const { return m_dir->filePath( QStringLiteral( "target/" ) + name ); }
    bool write( const QString& path, const QByteArray& data )
    {
        QFile f( path );
        return f.open( QIODevice::WriteOnly ) && f.write( data ) == data.size();
    }
    // A missing file and an empty one both give an empty array. The comparisons here expect
    // non-empty text, so they also prove that the file exists.
    QByteArray read( const QString& path )
    {
        QFile f( path );
        return f.open( QIODevice::ReadOnly ) ? f.readAll() : QByteArray();
    }

    // Null while the _data functions run, because QtTest calls those before init. Rows that need a
    // real path therefore carry a placeholder, which the test function replaces.
    std::unique_ptr< QTemporaryDir > m_dir;
};

// The two passwd files hold different text, so reading them back shows which one an operation
// reached. A QVERIFY that fails in init makes QtTest skip the test body for that row.
void
tst_BelowRoot::init()
{
    m_dir = std::make_unique< QTemporaryDir >();
    QVERIFY( m_dir->isValid() );
    QVERIFY( QDir( m_dir->path() ).mkpath( QStringLiteral( "host/etc" ) ) );
    QVERIFY( QDir( m_dir->path() ).mkpath( QStringLiteral( "target/etc" ) ) );
    QVERIFY( write( host( QStringLiteral( "etc/passwd" ) ), "host\n" ) );
    QVERIFY( write( target( QStringLiteral( "etc/passwd" ) ), "target\n" ) );
}

void
tst_BelowRoot::cleanup()
{
    // Destroying the QTemporaryDir deletes the whole tree, including links and files a test added.
    m_dir.reset();
}

void
tst_BelowRoot::testLinksStayInside_data()
{
    QTest::addColumn< QString >( "linkName" );
    QTest::addColumn< QString >( "linkTarget" );  // "@HOST@" stands for the host directory
    QTest::addColumn< QString >( "path" );  // what the job opens below the target
    QTest::addColumn< QString >( "lands" );  // where the bytes must land, inside the target

    // An absolute link in a target means the target's own file, as it does after chroot.
    QTest::newRow( "absolute file link" ) << "etc/hostname"
                                          << "/etc/passwd"
                                          << "/etc/hostname"
                                          << "etc/passwd";
    // Here the link is a directory in the middle of the path: /conf/passwd goes through conf to
    // /etc, read from the target's root, and ends at the target's etc/passwd.
    QTest::newRow( "absolute directory link" ) << "conf"
                                               << "/etc"
                                               << "/conf/passwd"
                                               << "etc/passwd";
    QTest::newRow( "link to the host's real path" ) << "etc/shadow"
                                                    << "@HOST@/etc/passwd"
                                                    << "/etc/shadow"
                                                    << "";
    QTest::newRow( "dot-dot link" ) << "up"
                                    << "../../host/etc"
                                    << "/up/passwd"
                                    << "";
    // No link is made for this row, as linkName is empty. The path itself climbs: joined to the
    // target directory by plain string handling, it would name the host's passwd.
    QTest::newRow( "dot-dot path" ) << ""
                                    << ""
                                    << "/../host/etc/passwd"
                                    << "";
}

void
tst_BelowRoot::testLinksStayInside()
{
    QFETCH( QString, linkName );
    QFETCH( QString, linkTarget );
    QFETCH( QString, path );
    QFETCH( QString, lands );

    if ( !linkName.isEmpty() )
    {
        linkTarget.replace( QStringLiteral( "@HOST@" ), m_dir->filePath( QStringLiteral( "host" ) ) );
        QVERIFY( QFile::link( linkTarget, target( linkName ) ) );
    }

    // O_TRUNC matters for the final comparison: writing the 4 bytes "new\n" over "target\n"
    // without it would leave "new\net\n". O_CREAT allows a path that names nothing yet to become a
    // fresh file.
    const int fd = openBelowRoot(
        m_dir->filePath( QStringLiteral( "target" ) ), path, O_WRONLY | O_CREAT | O_TRUNC, 0600 );
    // A refusal is no failure at this point, since rows with an empty "lands" allow it. Rows that
    // name a landing place check the descriptor further down.
    if ( fd >= 0 )
    {
        QCOMPARE( ::write( fd, "new\n", 4 ), 4 );
        ::close( fd );
    }

    // Whatever the link says, the host's file is untouched.
    QCOMPARE( read( host( QStringLiteral( "etc/passwd" ) ) ), QByteArray( "host\n" ) );
    // Catches a stray file created directly in the host directory, which comparing etc/passwd
    // alone would not show.
    QVERIFY( !QFileInfo::exists( host( QStringLiteral( "passwd" ) ) ) );
    if ( lands.isEmpty() )
    {
        // Resolved inside the target, the link names nothing that exists: a fresh file there, or a refusal.
        QCOMPARE( read( target( QStringLiteral( "etc/passwd" ) ) ), QByteArray( "target\n" ) );
    }
    else
    {
        // The descriptor is closed by now, but its number still tells whether the open succeeded.
        QVERIFY( fd >= 0 );
        QCOMPARE( read( target( lands ) ), QByteArray( "new\n" ) );
    }
}

void
tst_BelowRoot::testMakePath()
{
    const QString root = m_dir->filePath( QStringLiteral( "target" ) );
    QVERIFY( QFile::link( m_dir->filePath( QStringLiteral( "host/etc" ) ),
                          target( QStringLiteral( "etc/dracut.conf.d" ) ) ) );

    // The link is taken inside the target, where it leads nowhere.
    QVERIFY( !makePathBelowRoot( root, QStringLiteral( "/etc/dracut.conf.d/sub" ) ) );
    // Had the link been followed on the host, the new directory would have appeared as
    // host/etc/sub.
    QVERIFY( !QFileInfo::exists( host( QStringLiteral( "etc/sub" ) ) ) );

    // init creates only etc in the target, so var, lib and new must all be made by this one call.
    QVERIFY( makePathBelowRoot( root, QStringLiteral( "/var/lib/new" ), 0700 ) );
    QVERIFY( QFileInfo( target( QStringLiteral( "var/lib/new" ) ) ).isDir() );
    QVERIFY( makePathBelowRoot( root, QStringLiteral( "/var/lib/new" ) ) );  // again: nothing to do
}

void
tst_BelowRoot::testRemoveLink()
{
    const QString root = m_dir->filePath( QStringLiteral( "target" ) );
    QVERIFY( QFile::link( host( QStringLiteral( "etc/passwd" ) ), target( QStringLiteral( "key" ) ) ) );

    // The link itself must go, not the file it points at, so the host's passwd is read again
    // below.
    QVERIFY( removeBelowRoot( root, QStringLiteral( "/key" ) ) );
    // isSymLink looks at the directory entry, whereas an existence check would follow the link and
    // answer for its destination.
    QVERIFY( !QFileInfo( target( QStringLiteral( "key" ) ) ).isSymLink() );
    QCOMPARE( read( host( QStringLiteral( "etc/passwd" ) ) ), QByteArray( "host\n" ) );
    QVERIFY( removeBelowRoot( root, QStringLiteral( "/key" ) ) );  // gone already
}

void
tst_BelowRoot::testStat()
{
    const QString root = m_dir->filePath( QStringLiteral( "target" ) );
    QVERIFY( QFile::link( QStringLiteral( "/etc/passwd" ), target( QStringLiteral( "inside" ) ) ) );
    QVERIFY( QFile::link( host( QStringLiteral( "etc/passwd" ) ), target( QStringLiteral( "outside" ) ) ) );
    // On the host, going up from / stays at /, so surplus dot-dot steps do no harm and the rest of
    // the link is then an absolute path to the host's file.
    QVERIFY( QFile::link( QStringLiteral( "../../../../../../../../../" ) + host( QStringLiteral( "etc/passwd" ) ),
                          target( QStringLiteral( "climbing" ) ) ) );

    struct stat info;
    QVERIFY( statBelowRoot( root, QStringLiteral( "/inside" ), info ) );
    QCOMPARE( qint64( info.st_size ), qint64( 7 ) );  // "target\n", not "host\n"
    // The path has no leading slash here, and is still taken from the root. The mode is read only
    // after the call succeeded, since a failure gives no usable info.
    QVERIFY( statBelowRoot( root, QStringLiteral( "etc" ), info ) && S_ISDIR( info.st_mode ) );
    // Both lead out on the host; inside the target they name nothing.
    QVERIFY( !statBelowRoot( root, QStringLiteral( "/outside" ), info ) );
    QVERIFY( !statBelowRoot( root, QStringLiteral( "/climbing" ), info ) );
}

void
tst_BelowRoot::testCheckTargetRoot_data()
{
    QTest::addColumn< QString >( "root" );
    QTest::addColumn< bool >( "chroot" );
    QTest::addColumn< QString >( "message" );  // empty: accepted

    QTest::newRow( "a target" ) << "@TARGET@" << true << QString();
    QTest::newRow( "/ in chroot mode" ) << "/" << true << "The target system is the running system.";
    // Resolves to / although the text differs, so a check that only compared strings would let it
    // through.
    QTest::newRow( "/ by another name" ) << "/tmp/../." << true << "The target system is the running system.";
    QTest::newRow( "a link to /" ) << "@LINK@" << true << "The target system is the running system.";
    QTest::newRow( "empty in chroot mode" ) << QString() << true << "Internal Error";
    // Without chroot the running system is a legitimate root, so the same "/" that is refused
    // above is accepted here.
    QTest::newRow( "/ without chroot" ) << "/" << false << QString();
    QTest::newRow( "empty without chroot" ) << QString() << false << QString();
}

void
tst_BelowRoot::testCheckTargetRoot()
{
    QFETCH( QString, root );
    QFETCH( bool, chroot );
    QFETCH( QString, message );
    QVERIFY( QFile::link( QStringLiteral( "/" ), m_dir->filePath( QStringLiteral( "slash" ) ) ) );
    root.replace( QStringLiteral( "@TARGET@" ), m_dir->filePath( QStringLiteral( "target" ) ) );
    root.replace( QStringLiteral( "@LINK@" ), m_dir->filePath( QStringLiteral( "slash" ) ) );

    if ( !message.isEmpty() )
    {
        // Must be registered before the call that logs. QtTest also fails the row if the announced
        // message never comes, so each refusal has to log a critical line that mentions
        // rootMountPoint.
        QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "rootMountPoint" ) ) );
    }
    const Selvane::JobResult result = checkTargetRoot( root, chroot );
    QCOMPARE( bool( result ), message.isEmpty() );
    QCOMPARE( result.message(), message );
    // isRunningSystemRoot knows nothing of chroot mode. "/" without chroot is accepted with an
    // empty message yet is still the running system, hence the second condition. The empty root
    // must give false in both modes.
    QCOMPARE( isRunningSystemRoot( root ),
              message.startsWith( QStringLiteral( "The target" ) ) || ( root == QStringLiteral( "/" ) ) );
}

QTEST_GUILESS_MAIN( tst_BelowRoot )

#include "tst_belowroot.moc"
