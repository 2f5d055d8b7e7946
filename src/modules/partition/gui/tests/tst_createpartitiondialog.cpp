/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "loopdevice.h"
#include "viewsfixture.h"

#include "core/createpartitionjob.h"
#include "core/kpmhelpers.h"
#include "core/partitioninfo.h"
#include "core/partutils.h"
#include "createpartitiondialog.h"
#include "encryptwidget.h"

#include "globalstorage.h"
#include "jobqueue.h"

#include <kpmcore/fs/luks.h>

#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

/** The create-partition dialog on in-memory disks, with kpmcore's real
 *  file-system support (which asks the root helper, hence the test rig).
 */
class tst_CreatePartitionDialog : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // QtTest runs initTestCase() once, then init() before each test function and again before each
    // of its data rows. A slot whose name ends in _data fills the rows for the test of the same
    // name.
    void initTestCase();
    void init();
    void testRoles_data();
    void testRoles();
    void testExtended();
    void testEncryption();
    void testMountPoint();
    void testTypedMountPoint_data();
    void testTypedMountPoint();
    void testUnmountable_data();
    void testUnmountable();
    void testNoDefaultFileSystem();
    void testFlags_data();
    void testFlags();
    void testReEdit();
    void testReEditEncrypted();
    void testScreenshot();

private:
    // A child of the test object, which therefore deletes it. The tests use its global storage to
    // set the file system that a dialog starts with.
    Selvane::JobQueue* m_queue = nullptr;
};

namespace
{
// Reaches a control by type and object name, searching the whole widget tree, so the tests need no
// access to the dialog's private form. In debug builds the assertion stops the run at a name that
// the form does not carry.
template < typename T >
T*
child( QWidget& w, const char* name )
{
    T* found = w.findChild< T* >( QString::fromLatin1( name ) );
    Q_ASSERT( found );
    return found;
}

// The button stays the property of its box. The tests read its enabled state to learn whether the
// dialog would accept the present input.
QPushButton*
okOf( QWidget& w )
{
    return child< QDialogButtonBox >( w, "buttonBox" )->button( QDialogButtonBox::Ok );
}

/// The largest free space of @p parent that starts at or after @p from.
Partition*
freeSpaceIn( PartitionNode* parent, qint64 from = 0 )
{
    // Stays null when nothing matches, so callers that cannot be sure of a free space have to
    // check the result.
    Partition* largest = nullptr;
    // Only direct children are visited: free space inside an extended partition is found only when
    // that partition itself is passed as the parent.
    for ( Partition* p : parent->children() )
    {
        // Positions are in sectors, and so are the MiB and GiB constants used with them here. Of
        // two equally long spaces the first wins, because only a strictly longer one replaces it.
        if ( p->roles().has( PartitionRole::Unallocated ) && p->firstSector() >= from
             && ( !largest || p->length() > largest->length() ) )
        {
            largest = p;
        }
    }
    return largest;
}

// An MS-DOS table holds at most one extended partition, so the first match is the right one. The
// result is null on a table without one.
Partition*
extendedOf( Device& disk )
{
    for ( Partition* p : disk.partitionTable()->children() )
    {
        if ( p->roles().has( PartitionRole::Extended ) )
        {
            return p;
        }
    }
    return nullptr;
}

/// Picks @p name in the file-system box as the user does.
void
chooseFileSystem( QWidget& dlg, const QString& name )
{
    auto* fs = child< QComboBox >( dlg, "fsComboBox" );
    const int row = fs->findText( name );
    // On a missing name QVERIFY2 records the failure and leaves only this helper; the calling test
    // runs on.
    QVERIFY2( row >= 0, qPrintable( name ) );
    fs->setCurrentIndex( row );
    // Qt emits activated() for a user's choice but not for setCurrentIndex(). Sending it by hand
    // makes the dialog treat this as a pick, even when the row was already the current one.
    Q_EMIT fs->activated( row );
}

// The keys are added to what the fields already hold, so a second call on the same dialog needs
// them emptied first. testEncryption() gets that by picking a file system in between.
void
confirmPassphrase( QWidget& dlg, const QString& passphrase, const QString& confirmation )
{
    auto* encrypt = child< EncryptWidget >( dlg, "encryptWidget" );
    child< QCheckBox >( *encrypt, "m_encryptCheckBox" )->setChecked( true );
    QTest::keyClicks( child< QLineEdit >( *encrypt, "m_passphraseLineEdit" ), passphrase );
    QTest::keyClicks( child< QLineEdit >( *encrypt, "m_confirmLineEdit" ), confirmation );
}

// Returns the names in list order, so that comparing the result checks the sorting as well as the
// content.
QStringList
flagTexts( QWidget& dlg )
{
    QStringList texts;
    auto* list = child< QListWidget >( dlg, "m_listFlags" );
    for ( int i = 0; i < list->count(); ++i )
    {
        texts << list->item( i )->text();
    }
    return texts;
}
}  // namespace

void
tst_CreatePartitionDialog::initTestCase()
{
    REQUIRE_TEST_RIG();
    m_queue = new Selvane::JobQueue( this );
    QVERIFY( TestRig::initKpmcore() );
    // The file systems these tests pick must be creatable here.
    for ( auto type : { FileSystem::Ext4, FileSystem::LinuxSwap, FileSystem::Luks } )
    {
        // Whether kpmcore can create a file system depends on the tools installed. A missing one
        // is reported here by name instead of surfacing later as an absent row in the box.
        QVERIFY2( FileSystemFactory::map().value( type )->supportCreate() != FileSystem::cmdSupportNone,
                  qPrintable( FileSystem::nameForType( type ) ) );
    }
}

void
tst_CreatePartitionDialog::init()
{
    // Both settings outlive a test function. Writing them before each one undoes the change made
    // by testNoDefaultFileSystem() and keeps the results independent of how the machine was
    // booted.
    m_queue->globalStorage()->insert( QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "ext4" ) );
    PartUtils::overrideEfiSystem( false );
}

void
tst_CreatePartitionDialog::testRoles_data()
{
    QTest::addColumn< int >( "tableType" );
    QTest::addColumn< bool >( "inExtended" );
    // An empty text means that the user chooses the role, so the radio buttons show instead of the
    // label; the role column then names the button checked at the start.
    QTest::addColumn< QString >( "fixedText" );
    QTest::addColumn< int >( "role" );

    // GPT does not distinguish primary from logical partitions, so the label names the table type
    // while the partition still carries kpmcore's Primary role.
    QTest::newRow( "gpt" ) << int( PartitionTable::gpt ) << false << QStringLiteral( "GPT" )
                           << int( PartitionRole::Primary );
    // Without an extended partition the user chooses; primary is checked.
    QTest::newRow( "msdos, free choice" )
        << int( PartitionTable::msdos ) << false << QString() << int( PartitionRole::Primary );
    // Since the table can take no second extended partition, only a primary one is possible beside
    // the first and only a logical one inside it. The dialog has nothing to ask in either case.
    QTest::newRow( "msdos beside an extended" )
        << -1 << false << QStringLiteral( "Primary" ) << int( PartitionRole::Primary );
    QTest::newRow( "msdos inside the extended" )
        << -1 << true << QStringLiteral( "Logical" ) << int( PartitionRole::Logical );
}

void
tst_CreatePartitionDialog::testRoles()
{
    QFETCH( int, tableType );
    QFETCH( bool, inExtended );
    QFETCH( QString, fixedText );
    QFETCH( int, role );

    // -1: the MS-DOS disk with an extended partition (free space inside it and after sdb3).
    auto disk = tableType < 0 ? makeExtendedDisk() : makeDisk( 20, PartitionTable::TableType( tableType ) );
    if ( tableType >= 0 )
    {
        // Enters the gaps of the table as Unallocated children, which are what freeSpaceIn() looks
        // for.
        disk->partitionTable()->updateUnallocated( *disk );
    }
    // The branches yield a Partition and a PartitionTable pointer; casting one to the shared base
    // class gives the conditional operator a common type.
    PartitionNode* parent = inExtended ? static_cast< PartitionNode* >( extendedOf( *disk ) ) : disk->partitionTable();
    // At the top level of the extended disk the search starts at 91 GiB to reach the space behind
    // the last partition. In the other cases it starts at 0 and takes the largest space there is.
    Partition* freeSpace = freeSpaceIn( parent, tableType < 0 && !inExtended ? 91 * GiB : 0 );
    QVERIFY( freeSpace );

    // The arguments after the disk are the node that the new partition will belong to, the planned
    // partition being edited (none here) and the mount points already in use.
    CreatePartitionDialog dlg( disk.get(), parent, nullptr, {} );
    dlg.initFromFreeSpace( freeSpace );
    dlg.show();
    // A child widget counts as visible only while its window is shown, so the visibility checks
    // below would fail on a dialog that is still hidden.
    QVERIFY( QTest::qWaitForWindowExposed( &dlg ) );
    QCOMPARE( dlg.windowTitle(), QStringLiteral( "Create a Partition" ) );
    auto* fixed = child< QLabel >( dlg, "fixedPartitionLabel" );
    auto* primary = child< QRadioButton >( dlg, "primaryRadioButton" );
    // The label and the radio buttons exclude each other: exactly one of the two forms shows,
    // depending on whether the role is fixed.
    QCOMPARE( fixed->isVisible(), !fixedText.isEmpty() );
    QCOMPARE( primary->isVisible(), fixedText.isEmpty() );
    QCOMPARE( child< QRadioButton >( dlg, "extendedRadioButton" )->isVisible(), fixedText.isEmpty() );
    if ( !fixedText.isEmpty() )
    {
        QCOMPARE( fixed->text(), fixedText );
    }
    // Not an LVM device: no logical-volume name.
    QVERIFY( !child< QLineEdit >( dlg, "lvNameLineEdit" )->isVisible() );
    QCOMPARE( child< QComboBox >( dlg, "fsComboBox" )->currentText(), QStringLiteral( "ext4" ) );
    QVERIFY( okOf( dlg )->isEnabled() );

    // The whole free space, as a new ext4 partition.
    QCOMPARE( child< QSpinBox >( dlg, "sizeSpinBox" )->value(), int( freeSpace->length() / MiB ) );
    // The caller owns the new partition. Declared after the disk and the dialog, the pointer is
    // destroyed before both of them.
    std::unique_ptr< Partition > p( dlg.createPartition() );
    QVERIFY( p );
    // Compares the whole role mask, so an unexpected extra role such as Luks would fail here too,
    // which has() would not notice.
    QCOMPARE( int( p->roles().roles() ), role );
    QCOMPARE( p->parent(), parent );
    QCOMPARE( p->fileSystem().type(), FileSystem::Ext4 );
    QCOMPARE( p->firstSector(), freeSpace->firstSector() );
    QCOMPARE( p->lastSector(), freeSpace->lastSector() );
    QCOMPARE( p->state(), Partition::State::New );
    // The format mark is part of the plan that createPartition() attaches to the partition; with
    // no mount point chosen, that entry stays empty.
    QVERIFY( PartitionInfo::format( p.get() ) );
    QVERIFY( PartitionInfo::mountPoint( p.get() ).isEmpty() );
}

void
tst_CreatePartitionDialog::testExtended()
{
    auto disk = makeDisk( 20, PartitionTable::msdos );
    disk->partitionTable()->updateUnallocated( *disk );
    Partition* freeSpace = freeSpaceIn( disk->partitionTable() );
    CreatePartitionDialog dlg( disk.get(), disk->partitionTable(), nullptr, {} );
    dlg.initFromFreeSpace( freeSpace );
    dlg.show();
    auto* fs = child< QComboBox >( dlg, "fsComboBox" );
    auto* mountPoint = child< QComboBox >( dlg, "mountPointComboBox" );
    // A mount point is chosen first, so that the empty text checked below proves that switching to
    // extended clears it.
    mountPoint->setCurrentIndex( mountPoint->findText( QStringLiteral( "/home" ) ) );

    child< QRadioButton >( dlg, "extendedRadioButton" )->setChecked( true );
    QVERIFY( !fs->isEnabled() );
    QVERIFY( !child< QLabel >( dlg, "label_2" )->isEnabled() );
    QVERIFY( !mountPoint->isEnabled() );
    QVERIFY( mountPoint->currentText().isEmpty() );

    // An extended partition only holds logical ones, so the file system chosen before must not
    // reach it: its type has to be Extended, not ext4.
    std::unique_ptr< Partition > p( dlg.createPartition() );
    QVERIFY( p );
    QVERIFY( p->roles().has( PartitionRole::Extended ) );
    QCOMPARE( p->fileSystem().type(), FileSystem::Extended );
    QVERIFY( PartitionInfo::mountPoint( p.get() ).isEmpty() );

    // Back to primary: the file system and the mount point come back.
    child< QRadioButton >( dlg, "primaryRadioButton" )->setChecked( true );
    QVERIFY( fs->isEnabled() && mountPoint->isEnabled() );
}

void
tst_CreatePartitionDialog::testEncryption()
{
    auto disk = makeDisk( 20, PartitionTable::gpt );
    disk->partitionTable()->updateUnallocated( *disk );
    Partition* freeSpace = freeSpaceIn( disk->partitionTable() );
    CreatePartitionDialog dlg( disk.get(), disk->partitionTable(), nullptr, {} );
    dlg.initFromFreeSpace( freeSpace );
    dlg.show();
    QVERIFY( QTest::qWaitForWindowExposed( &dlg ) );
    auto* encrypt = child< EncryptWidget >( dlg, "encryptWidget" );
    QVERIFY( encrypt->isVisible() );
    QCOMPARE( child< QCheckBox >( *encrypt, "m_encryptCheckBox" )->text(), QStringLiteral( "En&crypt" ) );

    // Typed but not confirmed: a plain partition.
    confirmPassphrase( dlg, QStringLiteral( "secret" ), QStringLiteral( "secre" ) );
    // The state depends on both fields agreeing: "secret" against "secre" leaves the encryption
    // unconfirmed.
    QCOMPARE( encrypt->state(), EncryptWidget::EncryptionUnconfirmed );
    // An unconfirmed passphrase does not make createPartition() fail; the result merely lacks the
    // container, which is why a successful return alone would prove nothing.
    std::unique_ptr< Partition > plain( dlg.createPartition() );
    QVERIFY( plain );
    QVERIFY( !plain->roles().has( PartitionRole::Luks ) );
    QCOMPARE( plain->fileSystem().type(), FileSystem::Ext4 );

    // Picking a file system again discards what was typed.
    QTest::keyClicks( child< QLineEdit >( *encrypt, "m_confirmLineEdit" ), QStringLiteral( "t" ) );
    // The added letter completes "secre" to "secret", so both fields now match.
    QCOMPARE( encrypt->state(), EncryptWidget::EncryptionConfirmed );
    // The box already stands on ext4, so the index does not change and the reset comes from the
    // activated() signal alone.
    chooseFileSystem( dlg, QStringLiteral( "ext4" ) );
    QCOMPARE( encrypt->state(), EncryptWidget::EncryptionDisabled );

    // Confirmed: a LUKS container holding ext4.
    confirmPassphrase( dlg, QStringLiteral( "correct horse" ), QStringLiteral( "correct horse" ) );
    std::unique_ptr< Partition > luks( dlg.createPartition() );
    QVERIFY( luks );
    QVERIFY( luks->roles().has( PartitionRole::Luks ) );
    // The Luks role is added to the primary one and does not take its place.
    QVERIFY( luks->roles().has( PartitionRole::Primary ) );
    // The cast yields null for any other file system, so it is checked before the inner file
    // system and the passphrase are read.
    auto* fs = dynamic_cast< FS::luks* >( &luks->fileSystem() );
    QVERIFY( fs );
    QCOMPARE( fs->innerFS()->type(), FileSystem::Ext4 );
    QCOMPARE( fs->passphrase(), QStringLiteral( "correct horse" ) );

    // A file system that LUKS cannot hold: the widget goes away, and with it the passphrase.
    FileSystem::Type plainOnly = FileSystem::Unknown;
    // Which file systems qualify depends on the installed tools, so one is searched for instead of
    // named: creatable, refused by LUKS and not Extended, which the box does not list.
    for ( FileSystem* candidate : FileSystemFactory::map() )
    {
        if ( candidate->supportCreate() != FileSystem::cmdSupportNone && candidate->type() != FileSystem::Extended
             && !FS::luks::canEncryptType( candidate->type() ) )
        {
            plainOnly = candidate->type();
            break;
        }
    }
    // Unknown is the starting value; finding it here means that no candidate passed the filter,
    // and the rest of the check would have nothing to pick.
    QVERIFY( plainOnly != FileSystem::Unknown );
    chooseFileSystem( dlg, FileSystem::nameForType( plainOnly ) );
    QVERIFY( !encrypt->isVisible() );
    QCOMPARE( encrypt->state(), EncryptWidget::EncryptionDisabled );
}

void
tst_CreatePartitionDialog::testMountPoint()
{
    auto disk = makeDisk( 20, PartitionTable::gpt );
    disk->partitionTable()->updateUnallocated( *disk );
    CreatePartitionDialog dlg(
        disk.get(), disk->partitionTable(), nullptr, { QStringLiteral( "/" ), QStringLiteral( "/home" ) } );
    dlg.initFromFreeSpace( freeSpaceIn( disk->partitionTable() ) );
    auto* mountPoint = child< QComboBox >( dlg, "mountPointComboBox" );
    auto* warning = child< QLabel >( dlg, "labelMountPoint" );
    // Row 0 stands for no mount point. Returning to it further down clears the warning and enables
    // OK again.
    QCOMPARE( mountPoint->currentIndex(), 0 );
    QVERIFY( okOf( dlg )->isEnabled() );

    // A mount point in use is still offered in the list; choosing it brings the warning and
    // switches OK off.
    mountPoint->setCurrentIndex( mountPoint->findText( QStringLiteral( "/home" ) ) );
    QCOMPARE( warning->text(), QStringLiteral( "Mountpoint already in use. Please select another one." ) );
    QVERIFY( !okOf( dlg )->isEnabled() );
    mountPoint->setCurrentIndex( 0 );
    QVERIFY( warning->text().isEmpty() );
    QVERIFY( okOf( dlg )->isEnabled() );

    mountPoint->setCurrentIndex( mountPoint->findText( QStringLiteral( "/var" ) ) );
    QVERIFY( okOf( dlg )->isEnabled() );
    // "/var" is not among the used paths, so it is accepted and must arrive in the plan attached
    // to the new partition.
    std::unique_ptr< Partition > p( dlg.createPartition() );
    QCOMPARE( PartitionInfo::mountPoint( p.get() ), QStringLiteral( "/var" ) );
}

void
tst_CreatePartitionDialog::testTypedMountPoint_data()
{
    QTest::addColumn< QString >( "typed" );
    // The paths handed to the dialog as taken by other partitions; a row can replace the usual
    // pair to test how they are compared.
    QTest::addColumn< QStringList >( "used" );
    QTest::addColumn< QString >( "message" );  // empty: accepted

    const QString invalid = QStringLiteral(
        "A mount point is an absolute path such as /home, without \".\" or \"..\" parts and without doubled or "
        "trailing slashes." );
    const QString inUse = QStringLiteral( "Mountpoint already in use. Please select another one." );
    const QStringList used { QStringLiteral( "/" ), QStringLiteral( "/home" ) };
    // The path starts with a slash and so looks absolute, but its ".." parts would lead above the
    // root directory of the new system.
    QTest::newRow( "leaves the root" ) << QStringLiteral( "/../../etc" ) << used << invalid;
    QTest::newRow( "relative" ) << QStringLiteral( "home" ) << used << invalid;
    // Without its last slash this would be the used "/home", yet the expected message is about the
    // form: the form is judged before the use. The row with "//" shows the same for the root.
    QTest::newRow( "trailing slash" ) << QStringLiteral( "/home/" ) << used << invalid;
    QTest::newRow( "doubled slash" ) << QStringLiteral( "//" ) << used << invalid;
    QTest::newRow( "dot part" ) << QStringLiteral( "/srv/./data" ) << used << invalid;
    QTest::newRow( "used" ) << QStringLiteral( "/home" ) << used << inUse;
    // Used paths are compared in a normalized form: "/srv//data/" counts as "/srv/data" and
    // collides with the typed path although the strings differ.
    QTest::newRow( "used, written otherwise there" )
        << QStringLiteral( "/srv/data" ) << QStringList { QStringLiteral( "/srv//data/" ) } << inUse;
    QTest::newRow( "free" ) << QStringLiteral( "/srv/data" ) << used << QString();
}

void
tst_CreatePartitionDialog::testTypedMountPoint()
{
    QFETCH( QString, typed );
    QFETCH( QStringList, used );
    QFETCH( QString, message );

    auto disk = makeDisk( 20, PartitionTable::gpt );
    disk->partitionTable()->updateUnallocated( *disk );
    CreatePartitionDialog dlg( disk.get(), disk->partitionTable(), nullptr, used );
    dlg.initFromFreeSpace( freeSpaceIn( disk->partitionTable() ) );
    dlg.show();
    QVERIFY( QTest::qWaitForWindowExposed( &dlg ) );
    auto* mountPoint = child< QComboBox >( dlg, "mountPointComboBox" );
    auto* warning = child< QLabel >( dlg, "labelMountPoint" );
    QVERIFY( mountPoint->isEnabled() );

    // Typed as the user types it.
    mountPoint->lineEdit()->clear();
    // The text passes through shorter paths on the way: "/srv/data" begins as "/", which is in
    // use. Only the verdict on the finished text is compared.
    QTest::keyClicks( mountPoint->lineEdit(), typed );
    QCOMPARE( warning->text(), message );
    QCOMPARE( okOf( dlg )->isEnabled(), message.isEmpty() );
    if ( message.isEmpty() )
    {
        std::unique_ptr< Partition > p( dlg.createPartition() );
        // An accepted path is stored exactly as it was typed.
        QCOMPARE( PartitionInfo::mountPoint( p.get() ), typed );
    }
    else
    {
        QVERIFY( warning->isVisible() );
        // Return does not accept the dialog while OK is off.
        QTest::keyClick( mountPoint->lineEdit(), Qt::Key_Return );
        QVERIFY( dlg.isVisible() );
    }
}

void
tst_CreatePartitionDialog::testUnmountable_data()
{
    // The rows are types that cannot be mounted as a directory, so the dialog has to withdraw the
    // mount point for each of them.
    QTest::addColumn< int >( "type" );
    QTest::newRow( "swap" ) << int( FileSystem::LinuxSwap );
    QTest::newRow( "lvm pv" ) << int( FileSystem::Lvm2_PV );
    QTest::newRow( "unformatted" ) << int( FileSystem::Unformatted );
}

void
tst_CreatePartitionDialog::testUnmountable()
{
    QFETCH( int, type );
    // initTestCase() insists on swap, but not on the other types, so a machine that cannot create
    // one of those skips the row instead of failing it.
    if ( FileSystemFactory::map().value( FileSystem::Type( type ) )->supportCreate() == FileSystem::cmdSupportNone )
    {
        QSKIP( "kpmcore cannot create this file system here" );
    }
    auto disk = makeDisk( 20, PartitionTable::gpt );
    disk->partitionTable()->updateUnallocated( *disk );
    CreatePartitionDialog dlg( disk.get(), disk->partitionTable(), nullptr, {} );
    dlg.initFromFreeSpace( freeSpaceIn( disk->partitionTable() ) );
    auto* mountPoint = child< QComboBox >( dlg, "mountPointComboBox" );
    // Starting from a chosen path shows that the change of file system empties the box and does
    // not just disable it.
    mountPoint->setCurrentIndex( mountPoint->findText( QStringLiteral( "/srv" ) ) );

    chooseFileSystem( dlg, FileSystem::nameForType( FileSystem::Type( type ) ) );
    QVERIFY( !mountPoint->isEnabled() );
    QVERIFY( !child< QLabel >( dlg, "mountPointLabel" )->isEnabled() );
    QVERIFY( mountPoint->currentText().isEmpty() );
    // Checks the plan as well as the controls: the path chosen earlier must not survive in the
    // partition.
    std::unique_ptr< Partition > p( dlg.createPartition() );
    QCOMPARE( int( p->fileSystem().type() ), type );
    QVERIFY( PartitionInfo::mountPoint( p.get() ).isEmpty() );

    chooseFileSystem( dlg, QStringLiteral( "ext4" ) );
    QVERIFY( mountPoint->isEnabled() );
}

void
tst_CreatePartitionDialog::testNoDefaultFileSystem()
{
    // The name matches no file system. The value stays in the global storage after this test,
    // until init() writes ext4 again.
    m_queue->globalStorage()->insert( QStringLiteral( "defaultFileSystemType" ), QStringLiteral( "no-such-fs" ) );
    auto disk = makeDisk( 20, PartitionTable::gpt );
    disk->partitionTable()->updateUnallocated( *disk );
    CreatePartitionDialog dlg( disk.get(), disk->partitionTable(), nullptr, {} );
    dlg.initFromFreeSpace( freeSpaceIn( disk->partitionTable() ) );
    auto* fs = child< QComboBox >( dlg, "fsComboBox" );
    // An index of -1 means no selection: the dialog does not quietly fall back to the first file
    // system in the list.
    QCOMPARE( fs->currentIndex(), -1 );
    QVERIFY( fs->count() > 0 );
    // Only creatable file systems, never "extended".
    QCOMPARE( fs->findText( FileSystem::nameForType( FileSystem::Extended ) ), -1 );
    // Without a file system there is nothing to mount, so the mount point stays off until one is
    // picked.
    QVERIFY( !child< QComboBox >( dlg, "mountPointComboBox" )->isEnabled() );
    chooseFileSystem( dlg, QStringLiteral( "ext4" ) );
    QVERIFY( child< QComboBox >( dlg, "mountPointComboBox" )->isEnabled() );
}

void
tst_CreatePartitionDialog::testFlags_data()
{
    QTest::addColumn< int >( "tableType" );
    QTest::addColumn< QStringList >( "flags" );
    // The names come from kpmcore's own flagName(), so the expectation holds whatever their
    // wording. Their order here matters, because the lists are compared element by element.
    QTest::newRow( "gpt" ) << int( PartitionTable::gpt )
                           << QStringList { PartitionTable::flagName( PartitionTable::Flag::BiosGrub ),
                                            PartitionTable::flagName( PartitionTable::Flag::Boot ) };
    // The BIOS boot partition that BiosGrub marks exists only on GPT, so it must not be offered
    // here.
    QTest::newRow( "msdos" ) << int( PartitionTable::msdos )
                             << QStringList { PartitionTable::flagName( PartitionTable::Flag::Boot ) };
}

void
tst_CreatePartitionDialog::testFlags()
{
    QFETCH( int, tableType );
    QFETCH( QStringList, flags );
    auto disk = makeDisk( 20, PartitionTable::TableType( tableType ) );
    disk->partitionTable()->updateUnallocated( *disk );
    CreatePartitionDialog dlg( disk.get(), disk->partitionTable(), nullptr, {} );
    dlg.initFromFreeSpace( freeSpaceIn( disk->partitionTable() ) );
    // Only what this kind of table can carry (the list sorts by name).
    QCOMPARE( flagTexts( dlg ), flags );

    // No flag is preset for a new partition: newFlags() reports what is checked in the list, which
    // is nothing yet.
    QCOMPARE( dlg.newFlags(), PartitionTable::Flags() );
    auto* list = child< QListWidget >( dlg, "m_listFlags" );
    // The comparison above has already established that Boot is listed, so first() does not meet
    // an empty result.
    list->findItems( PartitionTable::flagName( PartitionTable::Flag::Boot ), Qt::MatchExactly )
        .first()
        ->setCheckState( Qt::Checked );
    QCOMPARE( dlg.newFlags(), PartitionTable::Flags( PartitionTable::Flag::Boot ) );
    // The flags go to the core beside the partition, which is made without
    // active flags (the flag job writes only what differs from them).
    std::unique_ptr< Partition > p( dlg.createPartition() );
    QCOMPARE( p->activeFlags(), PartitionTable::Flags() );
}

void
tst_CreatePartitionDialog::testReEdit()
{
    auto disk = makeDisk( 20, PartitionTable::gpt );
    PartitionTable* table = disk->partitionTable();
    Partition* planned = addPartition(
        *disk, table, PartitionRole::Primary, FileSystem::LinuxSwap, MiB, 2 * GiB - 1, QString() );
    // Swap cannot use this path. It is planted to show that the dialog goes by the file system and
    // keeps the mount point box off even when the plan holds a path.
    PartitionInfo::setMountPoint( planned, QStringLiteral( "/opt" ) );
    PartitionInfo::setFlags( planned, PartitionTable::Flag::Boot );
    table->updateUnallocated( *disk );

    // The planned partition is passed twice: the constructor learns which one is being edited, and
    // initFromPartitionToCreate() loads its values into the controls.
    CreatePartitionDialog dlg( disk.get(), table, planned, {} );
    dlg.initFromPartitionToCreate( planned );
    QCOMPARE( child< QComboBox >( dlg, "fsComboBox" )->currentText(),
              FileSystem::nameForType( FileSystem::LinuxSwap ) );
    // Swap carries no mount point.
    QVERIFY( !child< QComboBox >( dlg, "mountPointComboBox" )->isEnabled() );
    // The last sector is inclusive, so the partition spans 2 GiB less the first MiB: 2048 - 1 =
    // 2047 MiB.
    QCOMPARE( child< QSpinBox >( dlg, "sizeSpinBox" )->value(), 2047 );
    QCOMPARE( dlg.newFlags(), PartitionTable::Flags( PartitionTable::Flag::Boot ) );
    std::unique_ptr< Partition > p( dlg.createPartition() );
    // With the size untouched, the new partition must cover the very same sectors as the planned
    // one.
    QCOMPARE( p->firstSector(), MiB );
    QCOMPARE( p->lastSector(), 2 * GiB - 1 );

    // An extended partition is not re-edited: the dialog stays as it was built.
    auto mbr = makeExtendedDisk();
    Partition* extended = extendedOf( *mbr );
    CreatePartitionDialog ext( mbr.get(), mbr->partitionTable(), extended, {} );
    // The expected message has to be announced before the call that logs it; QtTest also fails the
    // test if it does not appear.
    QTest::ignoreMessage( QtDebugMsg,
                          QRegularExpression( QStringLiteral( "Editing extended partitions is not supported" ) ) );
    ext.initFromPartitionToCreate( extended );
    QCOMPARE( child< QComboBox >( ext, "fsComboBox" )->currentText(), QStringLiteral( "ext4" ) );
    // ext4 and a size of 0 are what the constructor left behind: a partition that had been loaded
    // would have brought its own size.
    QCOMPARE( child< QSpinBox >( ext, "sizeSpinBox" )->value(), 0 );
}

void
tst_CreatePartitionDialog::testReEditEncrypted()
{
    auto disk = makeDisk( 20, PartitionTable::gpt );
    PartitionTable* table = disk->partitionTable();
    // Owned by the test, so that each round of the loop can replace it with the partition that the
    // dialog made from it.
    std::unique_ptr< Partition > planned(
        KPMHelpers::createNewEncryptedPartition( table,
                                                 *disk,
                                                 PartitionRole( PartitionRole::Primary ),
                                                 FileSystem::Ext4,
                                                 MiB,
                                                 2 * GiB - 1,
                                                 QStringLiteral( "correct horse" ),
                                                 PartitionTable::Flag::None ) );
    QVERIFY( planned );
    PartitionInfo::setMountPoint( planned.get(), QStringLiteral( "/" ) );

    // Twice over: each edit starts from what the one before planned.
    for ( int round = 0; round < 2; ++round )
    {
        CreatePartitionDialog dlg( disk.get(), table, planned.get(), {} );
        dlg.initFromPartitionToCreate( planned.get() );
        QCOMPARE( child< QComboBox >( dlg, "fsComboBox" )->currentText(), QStringLiteral( "ext4" ) );
        auto* encrypt = child< EncryptWidget >( dlg, "encryptWidget" );
        // The dialog is not shown in this test, so isVisible() would be false for every child;
        // isHidden() tells whether the widget itself was hidden.
        QVERIFY( !encrypt->isHidden() );
        // Nothing has been typed here: the dialog takes the passphrase from the planned container
        // and fills in both fields' worth of confirmation.
        QCOMPARE( encrypt->state(), EncryptWidget::EncryptionConfirmed );
        QVERIFY( child< QCheckBox >( *encrypt, "m_encryptCheckBox" )->isChecked() );
        QVERIFY( okOf( dlg )->isEnabled() );
        std::unique_ptr< Partition > again( dlg.createPartition() );
        QVERIFY( again );
        QVERIFY( again->roles().has( PartitionRole::Luks ) );
        auto* luks = dynamic_cast< FS::luks* >( &again->fileSystem() );
        QVERIFY( luks && luks->innerFS() );
        QCOMPARE( luks->innerFS()->type(), FileSystem::Ext4 );
        QCOMPARE( luks->passphrase(), QStringLiteral( "correct horse" ) );
        QCOMPARE( PartitionInfo::mountPoint( again.get() ), QStringLiteral( "/" ) );
        // The second round thus edits a partition built by createPartition() instead of by
        // KPMHelpers, and would expose an inner file system, passphrase or mount point lost on the
        // way.
        planned = std::move( again );
    }

    // The summary names the container and what it holds.
    CreatePartitionJob job( disk.get(), planned.get() );
    // The description is rich text with emphasis around the names, while the job's name is plain,
    // so the same wording is checked in both forms.
    QVERIFY2( job.prettyDescription().contains( QStringLiteral( "<strong>LUKS</strong> container holding file system "
                                                                "<strong>ext4</strong>" ) ),
              qPrintable( job.prettyDescription() ) );
    QVERIFY2( job.prettyName().contains( QStringLiteral( "LUKS container holding file system ext4" ) ),
              qPrintable( job.prettyName() ) );

    // Another file system picked: the passphrase goes with the old choice.
    CreatePartitionDialog dlg( disk.get(), table, planned.get(), {} );
    dlg.initFromPartitionToCreate( planned.get() );
    // The container held ext4 already, so it is the act of picking, not a different type, that
    // drops the passphrase.
    chooseFileSystem( dlg, QStringLiteral( "ext4" ) );
    QCOMPARE( child< EncryptWidget >( dlg, "encryptWidget" )->state(), EncryptWidget::EncryptionDisabled );
    std::unique_ptr< Partition > plain( dlg.createPartition() );
    QVERIFY( plain && !plain->roles().has( PartitionRole::Luks ) );
    QCOMPARE( plain->fileSystem().type(), FileSystem::Ext4 );
}

void
tst_CreatePartitionDialog::testScreenshot()
{
    auto disk = makeExtendedDisk();
    CreatePartitionDialog dlg( disk.get(), disk->partitionTable(), nullptr, { QStringLiteral( "/" ) } );
    // Starts behind the extended partition, so the picture shows the dialog with a fixed role, as
    // in the matching row of testRoles().
    dlg.initFromFreeSpace( freeSpaceIn( disk->partitionTable(), 91 * GiB ) );
    dlg.show();
    QVERIFY( QTest::qWaitForWindowExposed( &dlg ) );
    auto* mountPoint = child< QComboBox >( dlg, "mountPointComboBox" );
    mountPoint->setCurrentIndex( mountPoint->findText( QStringLiteral( "/home" ) ) );
    confirmPassphrase( dlg, QStringLiteral( "secret" ), QStringLiteral( "secret" ) );
    saveScreenshot( &dlg, QStringLiteral( "createpartitiondialog" ) );
    // The root was handed to the constructor as used, so the second picture shows the warning that
    // the first one lacks.
    mountPoint->setCurrentIndex( mountPoint->findText( QStringLiteral( "/" ) ) );
    saveScreenshot( &dlg, QStringLiteral( "createpartitiondialog-mountpoint-in-use" ) );
}

// Supplies main() with the application object that widgets need. The moc output is included below
// because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN( tst_CreatePartitionDialog )

#include "tst_createpartitiondialog.moc"
