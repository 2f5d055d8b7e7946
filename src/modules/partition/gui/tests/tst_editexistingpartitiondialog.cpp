/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "loopdevice.h"
#include "viewsfixture.h"

#include "core/kpmhelpers.h"
#include "core/partitioncoremodule.h"
#include "core/partitioninfo.h"
#include "core/partutils.h"
#include "editexistingpartitiondialog.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/system.h"

#include <kpmcore/core/device.h>
#include <kpmcore/gui/partresizerwidget.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtConcurrent>
#include <QtTest>

/** The edit-existing-partition dialog on a loop disk scanned by the real
 *  partition core: what each way through applyChanges() queues.
 *  The disk holds ext4 (1 ... 65 MiB) and swap (128 ... 160 MiB) with free
 *  space around them.
 */
class tst_EditExistingPartitionDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Runs once and builds the disk. init() and cleanup() run around each test and each data row,
    // so a row gets a fresh scan of the same disk.
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void testApply_data();
    void testApply();
    void testFlagsLastChoice_data();
    void testFlagsLastChoice();
    void testSwapMountPoint();
    void testBackToKeep();
    void testUsedMountPoint();
    void testTypedMountPoint();
    void testScreenshot();

private:
    // The scanned disk inside the current core, looked up at each call because init() replaces the
    // core. Null when the scan did not find the loop node.
    Device* device() const;
    // The number is the one in the partition table: 1 for ext4, 2 for swap. The result lives in
    // the core's scanned device, so it must not be kept past cleanup().
    Partition* partition( int number ) const;

    // Child of this test object, which deletes it. Here it gives access to the global storage and
    // its start is never called, so queued jobs stay unexecuted.
    Selvane::JobQueue* m_queue = nullptr;
    // Declared before the core, so that on destruction the core goes first, while the loop device
    // still exists.
    std::unique_ptr< LoopDevice > m_loop;
    std::unique_ptr< PartitionCoreModule > m_core;
    // Name of a file system this machine can create, chosen once in initTestCase(). It varies with
    // the machine, so tests must not assume a particular one.
    QString m_otherFs;
};

namespace
{
// Searches the whole widget tree by object name and type. The names are those set in the dialog's
// form or code, so renaming a widget there stops a debug build at the assertion.
template < typename T >
T*
child( QWidget& w, const char* name )
{
    T* found = w.findChild< T* >( QString::fromLatin1( name ) );
    Q_ASSERT( found );
    return found;
}

QPushButton*
okOf( QWidget& w )
{
    return child< QDialogButtonBox >( w, "buttonBox" )->button( QDialogButtonBox::Ok );
}

/// The queued jobs that change the disk, by class (clearing and hand-over left out).
QStringList
changeJobs( const PartitionCoreModule& core )
{
    // Names are gathered in queue order and the callers compare whole lists, so a wrong order or
    // an extra job fails as clearly as a missing one.
    QStringList names;
    for ( const auto& job : core.jobs() )
    {
        const QString name = QString::fromLatin1( job->metaObject()->className() );
        if ( name != QStringLiteral( "ClearTempMountsJob" ) && name != QStringLiteral( "ClearMountsJob" )
             && name != QStringLiteral( "FillGlobalStorageJob" ) )
        {
            names << name;
        }
    }
    return names;
}

// setValue() does not emit editingFinished(), which normally comes with Return or the loss of
// focus, so it is emitted by hand. The spin box holds the value within its range, so it can end up
// different from mib.
void
commitSize( QWidget& dlg, int mib )
{
    auto* spin = child< QSpinBox >( dlg, "sizeSpinBox" );
    spin->setValue( mib );
    Q_EMIT spin->editingFinished();
}
}  // namespace

void
tst_EditExistingPartitionDialog::initTestCase()
{
    REQUIRE_TEST_RIG();
    m_queue = new Selvane::JobQueue( this );
    new SelvaneUtils::System( false, this );
    QVERIFY( TestRig::initKpmcore() );

    m_loop = std::make_unique< LoopDevice >( 256 );
    QVERIFY2( m_loop->isValid(), qPrintable( m_loop->errorString() ) );
    // Starts at a value other than 0, so the first comparison cannot pass by accident if no exit
    // code is stored.
    int code = -1;
    // The numbers are sectors of 512 bytes: 2048 is 1 MiB and 131072 is 64 MiB, so the first
    // partition ends at 65 MiB. The second starts at 262144, or 128 MiB, and takes 32 MiB. The 63
    // MiB between them let the tests grow the first partition to 96 or 100 MiB.
    TestRig::run( { QStringLiteral( "sfdisk" ), QStringLiteral( "--quiet" ), m_loop->node() },
                  &code,
                  "label: gpt\nstart=2048, size=131072, type=L\nstart=262144, size=65536, type=S\n" );
    QCOMPARE( code, 0 );
    // The kernel has to know the new partitions before the two commands below can open their
    // nodes.
    TestRig::run( { QStringLiteral( "partx" ), QStringLiteral( "-u" ), m_loop->node() } );
    TestRig::run(
        { QStringLiteral( "mkfs.ext4" ), QStringLiteral( "-q" ), QStringLiteral( "-F" ), m_loop->partitionNode( 1 ) },
        &code );
    QCOMPARE( code, 0 );
    TestRig::run( { QStringLiteral( "mkswap" ), m_loop->partitionNode( 2 ) }, &code );
    QCOMPARE( code, 0 );
    TestRig::allowDevices( { m_loop->node() } );

    // Some creatable file system other than ext4, for the reformatting rows.
    for ( auto type : { FileSystem::Fat32, FileSystem::Btrfs, FileSystem::Xfs, FileSystem::Ext2 } )
    {
        // What can be created depends on the tools installed on the machine. The first match in
        // list order wins, so Fat32 is taken whenever it is available.
        if ( FileSystemFactory::map().value( type )->supportCreate() != FileSystem::cmdSupportNone )
        {
            m_otherFs = FileSystem::nameForType( type );
            break;
        }
    }
    // A failure in initTestCase() makes QtTest skip the test functions, so none of them runs with
    // an empty name.
    QVERIFY( !m_otherFs.isEmpty() );
}

void
tst_EditExistingPartitionDialog::cleanupTestCase()
{
    // The core holds devices scanned from the loop disk, so it is dropped before the disk goes
    // away.
    m_core.reset();
    m_loop.reset();
}

void
tst_EditExistingPartitionDialog::init()
{
    // Fixes the firmware answer to BIOS, so the results do not depend on how the test machine was
    // started.
    PartUtils::overrideEfiSystem( false );
    m_queue->globalStorage()->insert( QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) );
    // A new core drops the jobs, mount points and flags chosen by the previous row. Since the
    // queued jobs are never run, the disk keeps its layout and can be shared by all tests.
    m_core = std::make_unique< PartitionCoreModule >();
    // The scan goes to the thread pool while this thread waits without an event loop. Signals
    // queued for this thread in the meantime are delivered by processEvents() below.
    QtConcurrent::run( [ this ]() { m_core->init(); } ).waitForFinished();
    QCoreApplication::processEvents();
    // Checked before partition(), which puts device() into the list it searches. The tests then
    // use these pointers without checking them again.
    QVERIFY( device() );
    QVERIFY( partition( 1 ) && partition( 2 ) );
}

void
tst_EditExistingPartitionDialog::cleanup()
{
    m_core.reset();
}

Device*
tst_EditExistingPartitionDialog::device() const
{
    for ( Device* d : m_core->devices() )
    {
        if ( d->deviceNode() == m_loop->node() )
        {
            return d;
        }
    }
    return nullptr;
}

Partition*
tst_EditExistingPartitionDialog::partition( int number ) const
{
    return KPMHelpers::findPartitionByPath( { device() }, m_loop->partitionNode( number ) );
}

// Each row names the edits and the exact list of jobs they must leave, in order. The mount point
// is set in every row without being a column, because it queues no change of its own.
void
tst_EditExistingPartitionDialog::testApply_data()
{
    QTest::addColumn< int >( "sizeMiB" );  // 0: unchanged
    QTest::addColumn< bool >( "format" );
    QTest::addColumn< bool >( "otherFs" );
    QTest::addColumn< bool >( "boot" );
    QTest::addColumn< QStringList >( "jobs" );

    const QString resize = QStringLiteral( "ResizePartitionJob" );
    const QString flags = QStringLiteral( "SetPartFlagsJob" );
    const QString format = QStringLiteral( "FormatPartitionJob" );
    // A new file system type, or a new size together with formatting, is handled as deletion and
    // creation instead of a change in place.
    const QStringList replace { QStringLiteral( "DeletePartitionJob" ), QStringLiteral( "CreatePartitionJob" ), flags };

    QTest::newRow( "no change" ) << 0 << false << false << false << QStringList();
    QTest::newRow( "flags only" ) << 0 << false << false << true << QStringList { flags };
    // Growing from 64 to 96 MiB moves the end from 65 to 97 MiB, still short of the swap partition
    // at 128 MiB.
    QTest::newRow( "resize, keep" ) << 96 << false << false << false << QStringList { resize };
    QTest::newRow( "resize, keep, flags" ) << 96 << false << false << true << QStringList { resize, flags };
    // Formatting with the type and size unchanged keeps the partition entry, so a single format
    // job is enough.
    QTest::newRow( "format, same fs" ) << 0 << true << false << false << QStringList { format };
    QTest::newRow( "format, same fs, flags" ) << 0 << true << false << true << QStringList { format, flags };
    QTest::newRow( "format, other fs" ) << 0 << true << true << false << replace;
    // The flags follow the creation in a job of their own, even unchanged.
    QTest::newRow( "resize and format" ) << 48 << true << false << false << replace;
}

void
tst_EditExistingPartitionDialog::testApply()
{
    QFETCH( int, sizeMiB );
    QFETCH( bool, format );
    QFETCH( bool, otherFs );
    QFETCH( bool, boot );
    QFETCH( QStringList, jobs );

    Partition* p = partition( 1 );
    // Saved before applyChanges(), which may put another partition in the place of p. After that
    // call p is only compared as a pointer and never followed.
    const qint64 first = p->firstSector();
    // The third argument lists the mount points already in use. Empty here, so /home is free.
    EditExistingPartitionDialog dlg( device(), p, {} );
    dlg.show();
    QVERIFY( QTest::qWaitForWindowExposed( &dlg ) );
    QCOMPARE( dlg.windowTitle(), QStringLiteral( "Edit Existing Partition" ) );
    // 131072 sectors of 512 bytes make 64 MiB, the size the disk was given in initTestCase().
    QCOMPARE( child< QSpinBox >( dlg, "sizeSpinBox" )->value(), 64 );
    QCOMPARE( child< QComboBox >( dlg, "fileSystemComboBox" )->currentText(), QStringLiteral( "ext4" ) );
    QVERIFY( !child< QComboBox >( dlg, "fileSystemComboBox" )->isEnabled() );
    // What the back-end offers for this partition, no more.
    auto* flagList = child< QListWidget >( dlg, "m_listFlags" );
    QCOMPARE( flagList->count(), PartitionTable::flagNames( p->availableFlags() ).count() );

    auto* mountPoint = child< QComboBox >( dlg, "mountPointComboBox" );
    // Chosen even in the "no change" row, because the partition is found again by this mount point
    // after applyChanges().
    mountPoint->setCurrentIndex( mountPoint->findText( QStringLiteral( "/home" ) ) );
    if ( format )
    {
        // Must come before the other edits: the file system box is disabled until formatting is
        // chosen, and keeping the content limits how far the partition may shrink.
        child< QRadioButton >( dlg, "formatRadioButton" )->setChecked( true );
        QVERIFY( child< QComboBox >( dlg, "fileSystemComboBox" )->isEnabled() );
        if ( otherFs )
        {
            child< QComboBox >( dlg, "fileSystemComboBox" )->setCurrentText( m_otherFs );
        }
    }
    if ( sizeMiB )
    {
        commitSize( dlg, sizeMiB );
    }
    if ( boot )
    {
        // The whole name has to match, since a substring search could also find other flags with
        // "boot" in their names.
        const auto items = flagList->findItems( PartitionTable::flagName( PartitionTable::Flag::Boot ),
                                                Qt::MatchExactly );
        QCOMPARE( items.count(), 1 );
        items.first()->setCheckState( Qt::Checked );
    }
    // Goes through the real button: a disabled OK ignores the click, the result stays Rejected,
    // and the next check fails.
    QTest::mouseClick( okOf( dlg ), Qt::LeftButton );
    QCOMPARE( dlg.result(), int( QDialog::Accepted ) );
    dlg.applyChanges( m_core.get() );

    QCOMPARE( changeJobs( *m_core ), jobs );
    // The partition (or its replacement) carries the mount point.
    Partition* now = m_core->findPartitionByMountPoint( QStringLiteral( "/home" ) );
    QVERIFY( now );
    // Neither resizing nor replacing may move the start; only the end changes.
    QCOMPARE( now->firstSector(), first );
    if ( sizeMiB )
    {
        // length() counts sectors, so 96 MiB must come out as 196608 sectors of 512 bytes.
        QCOMPARE( now->length(), qint64( sizeMiB ) * MiB );
    }
    const bool replaced = jobs.contains( QStringLiteral( "CreatePartitionJob" ) );
    // Flags, resizing and plain formatting work on the same Partition object. Only the deletion
    // and creation path yields a new one.
    QCOMPARE( now != p, replaced );
    if ( replaced )
    {
        QVERIFY( PartitionInfo::format( now ) );
        // In "resize and format" the file system box was left alone, so the replacement must have
        // kept ext4.
        QCOMPARE( now->fileSystem().type(), otherFs ? FileSystem::typeForName( m_otherFs ) : FileSystem::Ext4 );
    }
    // Reads the flags chosen for the partition, not those on the disk, which no job has changed
    // yet.
    QCOMPARE( PartitionInfo::flags( now ).testFlag( PartitionTable::Flag::Boot ), boot );
    QVERIFY( m_core->hasRootMountPoint() == false );
}

// The disk starts without the boot flag, so a job is expected only if the last edit leaves it set.
// "10" ends where it began and needs none, while "101" needs exactly one, not one per edit.
void
tst_EditExistingPartitionDialog::testFlagsLastChoice_data()
{
    QTest::addColumn< QString >( "edits" );  // per edit: 1 with the boot flag checked, 0 without
    QTest::addColumn< bool >( "queued" );
    QTest::newRow( "set, then cleared" ) << "10" << false;
    QTest::newRow( "set twice" ) << "11" << true;
    QTest::newRow( "set, cleared, set again" ) << "101" << true;
    QTest::newRow( "cleared only" ) << "0" << false;
}

void
tst_EditExistingPartitionDialog::testFlagsLastChoice()
{
    QFETCH( QString, edits );
    QFETCH( bool, queued );
    Partition* p = partition( 1 );
    // The rows rest on this: with the flag already on the disk, clearing it would be a change and
    // setting it would not.
    QVERIFY( !p->activeFlags().testFlag( PartitionTable::Flag::Boot ) );
    const QString bootName = PartitionTable::flagName( PartitionTable::Flag::Boot );
    bool shown = false;
    for ( const QChar edit : edits )
    {
        // A new dialog for each edit, on the same partition and core, so an earlier choice can
        // only reach it through what applyChanges() stored.
        EditExistingPartitionDialog dlg( device(), p, {} );
        const auto items = child< QListWidget >( dlg, "m_listFlags" )->findItems( bootName, Qt::MatchExactly );
        QCOMPARE( items.count(), 1 );
        // Each edit starts from what the one before chose.
        QCOMPARE( items.first()->checkState() == Qt::Checked, shown );
        // Kept for the next round, where the new dialog must open with this state, and for the
        // final check after the loop.
        shown = edit == QLatin1Char( '1' );
        items.first()->setCheckState( shown ? Qt::Checked : Qt::Unchecked );
        QTest::mouseClick( okOf( dlg ), Qt::LeftButton );
        QCOMPARE( dlg.result(), int( QDialog::Accepted ) );
        dlg.applyChanges( m_core.get() );
    }
    QCOMPARE( PartitionInfo::flags( p ).testFlag( PartitionTable::Flag::Boot ), shown );
    QCOMPARE( changeJobs( *m_core ), queued ? QStringList { QStringLiteral( "SetPartFlagsJob" ) } : QStringList() );
    if ( queued )
    {
        QString description;
        // changeJobs() returns only class names, so the job itself is looked up here. The
        // comparison above has shown that there is exactly one.
        for ( const auto& job : m_core->jobs() )
        {
            if ( QString::fromLatin1( job->metaObject()->className() ) == QStringLiteral( "SetPartFlagsJob" ) )
            {
                description = job->prettyDescription();
            }
        }
        QVERIFY2( description.contains( bootName ), qPrintable( description ) );
    }
}

void
tst_EditExistingPartitionDialog::testSwapMountPoint()
{
    EditExistingPartitionDialog dlg( device(), partition( 2 ), {} );
    auto* mountPoint = child< QComboBox >( dlg, "mountPointComboBox" );
    QVERIFY( !mountPoint->isEnabled() );
    // Entry 0 stands for no mount point; testUsedMountPoint() goes back to it to drop a choice.
    QCOMPARE( mountPoint->currentIndex(), 0 );
    // Formatting as swap again: still no mount point.
    child< QRadioButton >( dlg, "formatRadioButton" )->setChecked( true );
    QVERIFY( !mountPoint->isEnabled() );
    // The mount point follows the file system that will be there afterwards, not the swap on the
    // disk now.
    child< QComboBox >( dlg, "fileSystemComboBox" )->setCurrentText( QStringLiteral( "ext4" ) );
    QVERIFY( mountPoint->isEnabled() );
    QVERIFY( child< QLabel >( dlg, "mountPointLabel" )->isEnabled() );
}

void
tst_EditExistingPartitionDialog::testBackToKeep()
{
    Partition* p = partition( 1 );
    EditExistingPartitionDialog dlg( device(), p, {} );
    auto* fs = child< QComboBox >( dlg, "fileSystemComboBox" );
    auto* format = child< QRadioButton >( dlg, "formatRadioButton" );
    format->setChecked( true );
    // Moves away from ext4 on purpose, so that going back to "keep" has something to restore.
    fs->setCurrentText( m_otherFs );
    // Formatting: the partition may shrink to almost nothing.
    commitSize( dlg, 8 );
    QCOMPARE( child< QSpinBox >( dlg, "sizeSpinBox" )->value(), 8 );

    child< QRadioButton >( dlg, "keepRadioButton" )->setChecked( true );
    QCOMPARE( fs->currentText(), QStringLiteral( "ext4" ) );
    QVERIFY( !fs->isEnabled() );
    // Keeping the content: the chosen size stays unless the data needs more.
    const qint64 used = p->fileSystem().sectorsUsed();
    // Without a known usage above zero, the limits checked below would hold for any size and prove
    // nothing.
    QVERIFY( used > 0 );
    const int shown = child< QSpinBox >( dlg, "sizeSpinBox" )->value();
    // The box shows whole MiB, so one MiB of rounding is allowed. With 20.5 MiB used, 41984
    // sectors, a shown 20 gives 40960, which is above 41984 - 2048 = 39936.
    QVERIFY2( qint64( shown ) * MiB >= used - MiB, qPrintable( QString::number( shown ) ) );
    // Asks for less than the data needs. The value left in the box must respect the same limit as
    // above.
    commitSize( dlg, 1 );
    QVERIFY( qint64( child< QSpinBox >( dlg, "sizeSpinBox" )->value() ) * MiB >= used - MiB );
}

void
tst_EditExistingPartitionDialog::testUsedMountPoint()
{
    // The root mount point counts as taken by another partition here, so choosing it must block
    // OK.
    EditExistingPartitionDialog dlg( device(), partition( 1 ), { QStringLiteral( "/" ) } );
    auto* mountPoint = child< QComboBox >( dlg, "mountPointComboBox" );
    mountPoint->setCurrentIndex( mountPoint->findText( QStringLiteral( "/" ) ) );
    QCOMPARE( child< QLabel >( dlg, "labelMountPoint" )->text(),
              QStringLiteral( "Mountpoint already in use. Please select another one." ) );
    QVERIFY( !okOf( dlg )->isEnabled() );
    // Having no mount point is valid, so this must both enable OK and remove the warning.
    mountPoint->setCurrentIndex( 0 );
    QVERIFY( okOf( dlg )->isEnabled() );
    QVERIFY( child< QLabel >( dlg, "labelMountPoint" )->text().isEmpty() );
}

void
tst_EditExistingPartitionDialog::testTypedMountPoint()
{
    EditExistingPartitionDialog dlg( device(), partition( 1 ), { QStringLiteral( "/home" ) } );
    dlg.show();
    QVERIFY( QTest::qWaitForWindowExposed( &dlg ) );
    auto* mountPoint = child< QComboBox >( dlg, "mountPointComboBox" );
    auto* warning = child< QLabel >( dlg, "labelMountPoint" );
    // The first path climbs with ".." parts. The second is the used /home with a slash added, so
    // comparing the plain strings would not notice the clash.
    for ( const QString& refused : { QStringLiteral( "/../../etc" ), QStringLiteral( "/home/" ) } )
    {
        // keyClicks() types at the cursor, so text left from the round before would become part of
        // the new path.
        mountPoint->lineEdit()->clear();
        QTest::keyClicks( mountPoint->lineEdit(), refused );
        QVERIFY2( !okOf( dlg )->isEnabled(), qPrintable( refused ) );
        // isVisible() is true only inside a shown window, which is why this test shows the dialog
        // first.
        QVERIFY( warning->isVisible() );
        QVERIFY( !warning->text().isEmpty() );
    }
    mountPoint->lineEdit()->clear();
    QTest::keyClicks( mountPoint->lineEdit(), QStringLiteral( "/srv/data" ) );
    QVERIFY( okOf( dlg )->isEnabled() );
    QVERIFY( warning->text().isEmpty() );
}

void
tst_EditExistingPartitionDialog::testScreenshot()
{
    EditExistingPartitionDialog dlg( device(), partition( 1 ), {} );
    dlg.show();
    QVERIFY( QTest::qWaitForWindowExposed( &dlg ) );
    auto* mountPoint = child< QComboBox >( dlg, "mountPointComboBox" );
    mountPoint->setCurrentIndex( mountPoint->findText( QStringLiteral( "/" ) ) );
    saveScreenshot( &dlg, QStringLiteral( "editexistingpartitiondialog" ) );
    child< QRadioButton >( dlg, "formatRadioButton" )->setChecked( true );
    // Ends at 101 MiB, still within the free space before the swap partition. Together with
    // formatting, this must leave the dialog with a working resizer.
    commitSize( dlg, 100 );
    // The fresh resizer takes the old one's place in the layout and shows up.
    const auto resizers = dlg.findChildren< PartResizerWidget* >();
    // findChildren() finds hidden widgets too, so an old resizer that was merely hidden would make
    // this two.
    QCOMPARE( resizers.count(), 1 );
    // Retries while events are processed, since the layout may show a new child only later.
    QTRY_VERIFY( resizers.first()->isVisible() );
    QCOMPARE( resizers.first()->parentWidget(), &dlg );
    // A child widget that no layout has placed keeps Qt's default width of 100, so a larger width
    // proves that it was laid out.
    QVERIFY( resizers.first()->geometry().width() > 100 );
    saveScreenshot( &dlg, QStringLiteral( "editexistingpartitiondialog-format" ) );
}

QTEST_MAIN( tst_EditExistingPartitionDialog )

#include "tst_editexistingpartitiondialog.moc"
