/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "dracutlukscfgjob.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "testsupport/jobfixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{
// Compares the drop-in that DracutLuksCfgJob writes byte for byte for different partition lists,
// and checks that refused runs write nothing. Each test has its own job queue, whose global
// storage is the job's only input, and a temporary directory as target root. Tests describe
// partitions with part(), which adds the LUKS keys only on request because the job looks at their
// presence. They store the list, run the job and look below the temporary root. One further test
// loads the built plugin and creates the job through its factory.
QVariantMap
part( const QString& mountPoint, const QString& fs, bool luks, const QString& uuid = QString() )
{
    QVariantMap m { { QStringLiteral( "mountPoint" ), mountPoint }, { QStringLiteral( "fs" ), fs } };
    if ( luks )
    {
        m.insert( QStringLiteral( "luksMapperName" ), QStringLiteral( "luks-x" ) );
    }
    if ( !uuid.isEmpty() )
    {
        m.insert( QStringLiteral( "luksUuid" ), uuid );
    }
    return m;
}

// The expected text is spelled out and not taken from the job's constants, so that an accidental
// change to those constants fails the tests.
const QByteArray header = "# Configuration file automatically written by the Selvane system installer\n"
                          "# (This file is written once at install time and should be safe to edit.)\n"
                          "# Enables support for LUKS full disk encryption with single sign on from GRUB.\n"
                          "\n";
const QByteArray keyfileLines = "# force installing /etc/crypttab even if hostonly=\"no\", install the keyfile\n"
                                "install_items+=\" /etc/crypttab /crypto_keyfile.bin \"\n";
const QByteArray crypttabLines = "# force installing /etc/crypttab even if hostonly=\"no\"\n"
                                 "install_items+=\" /etc/crypttab \"\n";
const QString skipName = QStringLiteral(
    "Skip writing LUKS configuration for Dracut: \"/\" partition is not encrypted" );
}  // namespace

class tst_DracutLuksCfgJob : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testFactory();
    void init();
    void cleanup();

    void testDropIn_data();
    void testDropIn();
    void testReplacesExisting();
    void testNoTargetRoot();
    void testLinkOutOfTarget();
    void testBadSwapUuid_data();
    void testBadSwapUuid();
    void testRunningSystemRefused();

private:
    // Built from m_root, so it is valid only between init() and cleanup().
    QString dropIn() const { return m_root->path() + QStringLiteral( "/etc/dracut.conf.d/selvane-luks.conf" ); }

    // The job is never handed this queue. It finds it through JobQueue::instance(), so the queue
    // must exist before the job is asked for its name or run.
    std::unique_ptr< Selvane::JobQueue > m_queue;
    std::unique_ptr< QTemporaryDir > m_root;
};

void
tst_DracutLuksCfgJob::testFactory()
{
    QPluginLoader loader( QStringLiteral( SELVANE_PLUGIN_FILE ) );
    // instance() gives null when loading fails, and qobject_cast passes null on, so the check
    // below covers both a failed load and a wrong type and prints the loader's error.
    auto* factory = qobject_cast< Selvane::PluginFactory* >( loader.instance() );
    QVERIFY2( factory, qPrintable( loader.errorString() ) );
    std::unique_ptr< Selvane::CppJob > job( factory->create< Selvane::CppJob >() );
    QVERIFY( job );
    // The name comes from the object's own meta-object, so no cast to the concrete class in the
    // plugin is needed.
    QCOMPARE( job->metaObject()->className(), "DracutLuksCfgJob" );
}

void
tst_DracutLuksCfgJob::init()
{
    m_queue = std::make_unique< Selvane::JobQueue >();
    m_root = std::make_unique< QTemporaryDir >();
    QVERIFY( m_root->isValid() );
    // The default target root. Tests about other roots overwrite this value.
    m_queue->globalStorage()->insert( QStringLiteral( "rootMountPoint" ), m_root->path() );
}

void
tst_DracutLuksCfgJob::cleanup()
{
    m_root.reset();
    // Released here because init() would otherwise construct the next queue before the assignment
    // destroyed this one.
    m_queue.reset();
}

void
tst_DracutLuksCfgJob::testDropIn_data()
{
    // A QVariant and not a list, so that rows can also pass no value or one of the wrong type.
    QTest::addColumn< QVariant >( "partitions" );
    QTest::addColumn< QByteArray >( "contents" );  // empty: no file

    // The invalid QVariant makes testDropIn() leave the key unset, which differs from storing an
    // empty value.
    QTest::newRow( "no partitions" ) << QVariant() << QByteArray();
    QTest::newRow( "not a list" ) << QVariant( QStringLiteral( "/" ) ) << QByteArray();
    QTest::newRow( "plain root" ) << QVariant(
        QVariantList { part( QStringLiteral( "/" ), QStringLiteral( "ext4" ), false ) } )
                                  << QByteArray();
    // The lookup stops at the first "/" entry. As that one is plain, the encrypted second entry
    // must not trigger a drop-in.
    QTest::newRow( "only the first root counts" )
        << QVariant( QVariantList { part( QStringLiteral( "/" ), QStringLiteral( "ext4" ), false ),
                                    part( QStringLiteral( "/" ), QStringLiteral( "ext4" ), true ) } )
        << QByteArray();
    // No /boot entry means that /boot lies on the encrypted root, so the key file is included.
    QTest::newRow( "encrypted root" ) << QVariant(
        QVariantList { part( QStringLiteral( "/" ), QStringLiteral( "ext4" ), true ) } )
                                      << header + keyfileLines;
    QTest::newRow( "plain /boot" ) << QVariant(
        QVariantList { part( QStringLiteral( "/" ), QStringLiteral( "ext4" ), true ),
                       part( QStringLiteral( "/boot" ), QStringLiteral( "ext4" ), false ) } )
                                   << header + crypttabLines;
    // An encrypted separate /boot is treated like none at all: only an unencrypted one drops the
    // key file.
    QTest::newRow( "encrypted /boot" ) << QVariant(
        QVariantList { part( QStringLiteral( "/" ), QStringLiteral( "ext4" ), true ),
                       part( QStringLiteral( "/boot" ), QStringLiteral( "ext4" ), true ) } )
                                       << header + keyfileLines;
    // The plain swap comes first and carries text that is no UUID. If the job looked at it, the
    // run would be refused, so success proves that it was passed over.
    QTest::newRow( "encrypted swap after a plain one" ) << QVariant( QVariantList {
        part( QStringLiteral( "" ), QStringLiteral( "linuxswap" ), false, QStringLiteral( "plain-uuid" ) ),
        part( QStringLiteral( "/" ), QStringLiteral( "ext4" ), true ),
        part( QStringLiteral( "" ),
              QStringLiteral( "linuxswap" ),
              true,
              QStringLiteral( "0b1c3a5e-29f4-4d6a-9c1e-7f3b2a6d8e90" ) ) } )
                                                        << header + keyfileLines
            + "# enable automatic resume from swap\n"
              "add_device+=\" /dev/disk/by-uuid/0b1c3a5e-29f4-4d6a-9c1e-7f3b2a6d8e90 \"\n";
    // Capital hexadecimal digits are valid and are written unchanged, not converted to lower case.
    QTest::newRow( "encrypted swap, UUID in capitals" )
        << QVariant( QVariantList { part( QStringLiteral( "/" ), QStringLiteral( "ext4" ), true ),
                                    part( QString(),
                                          QStringLiteral( "linuxswap" ),
                                          true,
                                          QStringLiteral( "0B1C3A5E-29F4-4D6A-9C1E-7F3B2A6D8E90" ) ) } )
        << header + keyfileLines
            + "# enable automatic resume from swap\n"
              "add_device+=\" /dev/disk/by-uuid/0B1C3A5E-29F4-4D6A-9C1E-7F3B2A6D8E90 \"\n";
    // A missing UUID is no error: the job succeeds and only the resume line is absent.
    QTest::newRow( "encrypted swap without UUID" )
        << QVariant( QVariantList { part( QStringLiteral( "/" ), QStringLiteral( "ext4" ), true ),
                                    part( QStringLiteral( "" ), QStringLiteral( "linuxswap" ), true ) } )
        << header + keyfileLines;
}

void
tst_DracutLuksCfgJob::testDropIn()
{
    QFETCH( QVariant, partitions );
    QFETCH( QByteArray, contents );
    if ( partitions.isValid() )
    {
        m_queue->globalStorage()->insert( QStringLiteral( "partitions" ), partitions );
    }

    DracutLuksCfgJob job;
    // An empty expectation stands for a skipped job, so the same column decides which name is due.
    QCOMPARE( job.prettyName(),
              contents.isEmpty()
                  ? skipName
                  : QStringLiteral( "Write LUKS configuration for Dracut to /etc/dracut.conf.d/selvane-luks.conf" ) );
    QVERIFY( job.exec() );
    // The directory and its parents are made when missing.
    QCOMPARE( QFileInfo::exists( dropIn() ), !contents.isEmpty() );
    // An absent file also has to read as empty here, which is why existence is compared separately
    // above.
    QCOMPARE( SelvaneTest::readFile( dropIn() ), contents );
}

void
tst_DracutLuksCfgJob::testReplacesExisting()
{
    QVERIFY( QDir( m_root->path() ).mkpath( QStringLiteral( "etc/dracut.conf.d" ) ) );
    {
        // The inner scope closes the file and so writes out its buffer before the job opens the
        // same path.
        QFile f( dropIn() );
        QVERIFY( f.open( QIODevice::WriteOnly ) );
        // 4096 bytes are more than the new contents, so without truncation a tail of "#" would
        // remain and the comparison would fail.
        f.write( QByteArray( 4096, '#' ) );
    }
    m_queue->globalStorage()->insert( QStringLiteral( "partitions" ),
                                      QVariantList { part( QStringLiteral( "/" ), QStringLiteral( "ext4" ), true ) } );
    DracutLuksCfgJob job;
    QVERIFY( job.exec() );
    QCOMPARE( SelvaneTest::readFile( dropIn() ), header + keyfileLines );
}

void
tst_DracutLuksCfgJob::testNoTargetRoot()
{
    // The host's own /etc must never receive the drop-in.
    const QString hostDropIn = QStringLiteral( "/etc/dracut.conf.d/selvane-luks.conf" );
    // The machine running the test may already have such a file, so the state is compared before
    // and after instead of requiring absence.
    const bool existed = QFileInfo::exists( hostDropIn );
    m_queue->globalStorage()->insert( QStringLiteral( "rootMountPoint" ), QString() );
    m_queue->globalStorage()->insert( QStringLiteral( "partitions" ),
                                      QVariantList { part( QStringLiteral( "/" ), QStringLiteral( "ext4" ), true ) } );
    DracutLuksCfgJob job;
    const auto result = job.exec();
    QVERIFY( !result );
    // With an empty root, the reported path is the bare configuration path.
    QCOMPARE( result.message(), QStringLiteral( "Failed to open /etc/dracut.conf.d/selvane-luks.conf" ) );
    QCOMPARE( QFileInfo::exists( hostDropIn ), existed );
}

void
tst_DracutLuksCfgJob::testLinkOutOfTarget()
{
    // /etc/dracut.conf.d in the target links to a directory outside it.
    QTemporaryDir outside;
    // Only "etc" is created, which leaves the name dracut.conf.d free for the link.
    QVERIFY( QDir( m_root->path() ).mkpath( QStringLiteral( "etc" ) ) );
    QVERIFY( QFile::link( outside.path(), m_root->path() + QStringLiteral( "/etc/dracut.conf.d" ) ) );
    m_queue->globalStorage()->insert( QStringLiteral( "partitions" ),
                                      QVariantList { part( QStringLiteral( "/" ), QStringLiteral( "ext4" ), true ) } );
    DracutLuksCfgJob job;
    QVERIFY( !job.exec() );
    // A failing job alone would not prove enough: the directory behind the link must not have
    // received a file either.
    QVERIFY( QDir( outside.path() ).isEmpty() );
}

void
tst_DracutLuksCfgJob::testBadSwapUuid_data()
{
    QTest::addColumn< QString >( "uuid" );
    QTest::newRow( "short" ) << "1234-abcd";
    // Starts with a complete UUID, so a pattern that matched only the beginning would accept it.
    QTest::newRow( "shell" ) << "0b1c3a5e-29f4-4d6a-9c1e-7f3b2a6d8e90 \"; touch /pwned; \"";
    QTest::newRow( "command substitution" ) << "$(reboot)";
    // The text after the line break would become a setting of its own in the drop-in, so matching
    // just the first line must not be enough.
    QTest::newRow( "line break after a UUID" ) << "0b1c3a5e-29f4-4d6a-9c1e-7f3b2a6d8e90\nadd_drivers+=\" x \"";
    // Has the right length and grouping, with a single "g" as the last digit.
    QTest::newRow( "not hexadecimal" ) << "0b1c3a5e-29f4-4d6a-9c1e-7f3b2a6d8e9g";
    // The right 32 digits without grouping are refused as well: only the form with dashes passes.
    QTest::newRow( "no dashes" ) << "0b1c3a5e29f44d6a9c1e7f3b2a6d8e90";
}

void
tst_DracutLuksCfgJob::testBadSwapUuid()
{
    QFETCH( QString, uuid );
    m_queue->globalStorage()->insert( QStringLiteral( "partitions" ),
                                      QVariantList { part( QStringLiteral( "/" ), QStringLiteral( "ext4" ), true ),
                                                     part( QString(), QStringLiteral( "linuxswap" ), true, uuid ) } );
    DracutLuksCfgJob job;
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "is no UUID" ) ) );
    const auto result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "Failed to write %1" ).arg( dropIn() ) );
    // Only the fixed part of the sentence is compared, since the details also quote the value in
    // HTML-escaped form.
    QVERIFY( result.details().contains( QStringLiteral( "is not a valid UUID" ) ) );
    // The UUID is checked before the file is opened, so not even an empty drop-in may exist.
    QVERIFY( !QFileInfo::exists( dropIn() ) );
}

void
tst_DracutLuksCfgJob::testRunningSystemRefused()
{
    // No settings: an installation into a target. The swap UUID would stop
    // the job before anything is written, should the root ever pass.
    m_queue->globalStorage()->insert( QStringLiteral( "rootMountPoint" ), QStringLiteral( "/" ) );
    m_queue->globalStorage()->insert(
        QStringLiteral( "partitions" ),
        QVariantList { part( QStringLiteral( "/" ), QStringLiteral( "ext4" ), true ),
                       part( QString(), QStringLiteral( "linuxswap" ), true, QStringLiteral( "$(x)" ) ) } );
    DracutLuksCfgJob job;
    // The critical message must come from the root check. Had that check passed, the job would
    // have stopped at the swap UUID with a different message.
    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "running system" ) ) );
    const auto result = job.exec();
    QVERIFY( !result );
    QCOMPARE( result.message(), QStringLiteral( "The target system is the running system." ) );
}

// The job needs no window system, so a main function without a GUI is enough. The .moc include
// after it belongs to the Q_OBJECT class defined in this source file.
QTEST_GUILESS_MAIN( tst_DracutLuksCfgJob )

#include "tst_dracutlukscfgjob.moc"
