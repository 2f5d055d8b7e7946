/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

// A whole installation into a disk: the end-to-end configuration of
// data/e2e, run by the real application object in this process onto a loop
// device over an image file that the test made, every page walked through
// its widgets as a user would, every job run, and then the disk checked
// from outside.
//
// SELVANE_E2E_VARIANT picks the run: "plain" (erase the disk), "luks"
// (erase with encryption; needs device-mapper) or "fail" (a job that fails
// right after the unpacking). One application per process, so one variant
// per test.

#include "selvaneapplication.h"
#include "windowchecks.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "utils/dirs.h"
#include "utils/logger.h"
#include "utils/string.h"
#include "viewmanager.h"
#include "viewpages/executionviewstep.h"
#include "widgets/prettyradiobutton.h"

#include "loopdevice.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTemporaryDir>
#include <QTest>
#include <QThreadPool>
#include <QTimer>
#include <QTreeView>

#include <crypt.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <functional>
#include <memory>

namespace
{
const QString s_password = QStringLiteral( "Difference-Engine-1822" );
const QString s_passphrase = QStringLiteral( "Jacquard-Loom-1804" );
const QString s_hostname = QStringLiteral( "selvane-e2e" );

QString
readFile( const QString& path )
{
    QFile f( path );
    return f.open( QIODevice::ReadOnly ) ? QString::fromUtf8( f.readAll() ) : QString();
}

bool
writeFile( const QString& path, const QByteArray& contents )
{
    QFile f( path );
    return f.open( QIODevice::WriteOnly | QIODevice::Truncate ) && f.write( contents ) == contents.size();
}

/// Runs @p action when it goes out of scope: cleans up also after a failed QVERIFY.
class ScopeGuard
{
public:
    explicit ScopeGuard( std::function< void() > action )
        : m_action( std::move( action ) )
    {
    }
    ~ScopeGuard() { m_action(); }

private:
    std::function< void() > m_action;
};

/// Mount points (from /proc/self/mounts) whose path starts with @p prefix.
QStringList
mountsBelow( const QString& prefix )
{
    QStringList points;
    for ( const auto& line : readFile( QStringLiteral( "/proc/self/mounts" ) ).split( QLatin1Char( '\n' ) ) )
    {
        const QString point = line.section( QLatin1Char( ' ' ), 1, 1 );
        if ( point.startsWith( prefix ) )
        {
            points << point;
        }
    }
    return points;
}

bool
hasDeviceMapper()
{
    return readFile( QStringLiteral( "/proc/misc" ) ).contains( QStringLiteral( "device-mapper" ) );
}

/// The line of @p file (passwd, shadow, group) whose first field is @p name.
QStringList
entry( const QString& file, const QString& name )
{
    for ( const auto& line : readFile( file ).split( QLatin1Char( '\n' ) ) )
    {
        const QStringList fields = line.split( QLatin1Char( ':' ) );
        if ( fields.first() == name )
        {
            return fields;
        }
    }
    return {};
}

bool
hashVerifies( const QString& password, const QString& hash )
{
    struct crypt_data data = {};
    const QByteArray h = hash.toUtf8();
    const char* result = crypt_r( password.toUtf8().constData(), h.constData(), &data );
    return result && h == result;
}

/// The secrets typed during the walk, each in the clear and as the global storage scrambles it.
QStringList
secretForms()
{
    QStringList forms;
    for ( const QString& secret : { s_password, s_passphrase } )
    {
        forms << secret << SelvaneUtils::obscure( secret );
    }
    return forms;
}

/** @brief The files among @p paths (directories searched whole) that hold any of secretForms().
 *
 * Byte for byte, binary files and disk images included; device nodes are
 * skipped. Sets @p ok to false when the search itself failed.
 */
QString
filesWithSecrets( const QStringList& paths, bool* ok )
{
    QTemporaryDir dir;
    const QString patterns = dir.filePath( QStringLiteral( "patterns" ) );
    *ok = dir.isValid() && writeFile( patterns, secretForms().join( QLatin1Char( '\n' ) ).toUtf8() + '\n' );
    if ( !*ok )
    {
        return QString();
    }
    int code = -1;
    const QString found = TestRig::run( QStringList { QStringLiteral( "env" ),
                                                      QStringLiteral( "LC_ALL=C" ),
                                                      QStringLiteral( "grep" ),
                                                      QStringLiteral( "-r" ),
                                                      QStringLiteral( "-l" ),
                                                      QStringLiteral( "-a" ),
                                                      QStringLiteral( "-F" ),
                                                      QStringLiteral( "-D" ),
                                                      QStringLiteral( "skip" ),
                                                      QStringLiteral( "-f" ),
                                                      patterns,
                                                      QStringLiteral( "--" ) }
                                            + paths,
                                        &code );
    // grep: 0 found, 1 nothing found, anything else an error.
    *ok = code == 0 || code == 1;
    return code == 0 ? found.trimmed() : QString();
}

/// The measurements of one run, printed at the end.
struct Figures
{
    qint64 scanMs = -1;
    qint64 queueMs = -1;
    qint64 longestStallMs = 0;
    qint64 confirmationStallMs = -1;
    /// When the longest stall ended (since the confirmation) and what ran then.
    qint64 longestStallAtMs = 0;
    QString longestStallDuring;
    QList< QPair< QString, qint64 > > jobs;
    /// The main thread's longest pause in each user action, from the event loop at rest.
    QList< QPair< QString, qint64 > > actions;
};
}  // namespace

class tst_Install : public QObject
{
    Q_OBJECT
public:
    tst_Install( const QString& variant, LoopDevice* disk, const QString& logDir, const QString& commandLog )
        : m_variant( variant )
        , m_disk( disk )
        , m_logDir( logDir )
        , m_commandLog( commandLog )
    {
    }

    /// Follows the partition page's scan and the main thread's pauses from the start.
    void watch( QElapsedTimer* sinceStart );

public Q_SLOTS:
    void onScanLoaded() { m_figures.scanMs = m_clock.elapsed(); }

private Q_SLOTS:
    void init()
    {
        if ( !m_skipInstall.isEmpty() )
        {
            QSKIP( qPrintable( m_skipInstall ) );
        }
    }
    void cleanupTestCase();
    void testWalkAndInstall();
    void testDiskFromOutside();
    void testFailure();
    void testFigures();

private:
    QWidget* window() const { return SelvaneApplication::instance()->mainWindow(); }
    QPushButton* next() const { return window()->findChild< QPushButton* >( QStringLiteral( "view-button-next" ) ); }
    QWidget* page() const;
    QString module() const;
    void screenshot( const QString& name );

    void fillLicense();
    /// Chooses entry @p index of @p box with the mouse; fails when the click chooses anything else.
    void chooseInBox( QComboBox* box, int index );
    void fillLocale();
    void fillKeyboard();
    void fillPartition();
    void fillUsers();
    void fillNetinstall();

    /// The key file, the initramfs drop-ins and the clear parts of the disk of the encrypted run.
    void checkEncryption( const QString& root );
    /// Waits until the main thread has had no pause over 15 ms for a quarter of a second (10 s at most).
    void settle();
    /** @brief Runs @p action from a settled event loop and records the longest pause it caused.
     *
     * The window is the action itself and the 300 ms after it (what it
     * starts, such as a page's set-up or a preview, lands there).
     */
    void measureAction( const QString& name, const std::function< void() >& action );

    /// Mounts the installed root read-only at a temporary directory; empty on failure.
    QString mountRoot();
    QString programLog() const;
    /// Fails when a secret of the walk is in the installed tree at @p root, on the disk or in the program's logs.
    void checkNoSecrets( const QString& root );

    QString m_variant;
    LoopDevice* m_disk;
    QString m_logDir;
    QString m_commandLog;
    QString m_username;
    bool m_installed = false;
    QString m_skipInstall;

    QElapsedTimer m_clock;
    QTimer m_heartbeat;
    qint64 m_lastBeat = -1;
    qint64 m_windowGap = 0;
    bool m_executing = false;
    QString m_lastMessage;
    Figures m_figures;
    QElapsedTimer m_queueClock;
    std::unique_ptr< QTemporaryDir > m_rootMount;
};

void
tst_Install::watch( QElapsedTimer* sinceStart )
{
    m_clock = *sinceStart;
    m_heartbeat.setInterval( 5 );
    connect( &m_heartbeat,
             &QTimer::timeout,
             this,
             [ this ]
             {
                 const qint64 now = m_clock.elapsed();
                 if ( m_lastBeat >= 0 )
                 {
                     m_windowGap = qMax( m_windowGap, now - m_lastBeat );
                 }
                 if ( m_executing && m_lastBeat >= 0 )
                 {
                     if ( now - m_lastBeat > m_figures.longestStallMs )
                     {
                         m_figures.longestStallMs = now - m_lastBeat;
                         m_figures.longestStallAtMs = m_queueClock.elapsed();
                         m_figures.longestStallDuring = m_lastMessage;
                     }
                 }
                 m_lastBeat = now;
                 // The scan ends with the step's loaded(); it cannot come before the next event loop turn.
                 static bool connected = false;
                 auto* manager = Selvane::ViewManager::instance();
                 if ( !connected && manager )
                 {
                     for ( auto* step : manager->viewSteps() )
                     {
                         if ( qstrcmp( step->metaObject()->className(), "PartitionViewStep" ) == 0 )
                         {
                             connected = true;
                             // The plug-in's class is not this binary's: connect by the signal's name.
                             QObject::connect( step, SIGNAL( loaded() ), this, SLOT( onScanLoaded() ) );
                         }
                     }
                 }
             } );
    m_heartbeat.start();
}

void
tst_Install::settle()
{
    QElapsedTimer limit;
    limit.start();
    do
    {
        m_windowGap = 0;
        QTest::qWait( 250 );
    } while ( m_windowGap > 15 && limit.elapsed() < 10000 );
}

void
tst_Install::measureAction( const QString& name, const std::function< void() >& action )
{
    settle();
    m_lastBeat = m_clock.elapsed();
    m_windowGap = 0;
    action();
    QTest::qWait( 300 );
    m_figures.actions << qMakePair( name, m_windowGap );
}

QWidget*
tst_Install::page() const
{
    auto* manager = Selvane::ViewManager::instance();
    return manager->viewSteps().at( manager->currentStepIndex() )->widget();
}

QString
tst_Install::module() const
{
    auto* manager = Selvane::ViewManager::instance();
    return manager->viewSteps()
        .at( manager->currentStepIndex() )
        ->moduleInstanceKey()
        .section( QLatin1Char( '@' ), 0, 0 );
}

void
tst_Install::screenshot( const QString& name )
{
    const QString shots = qEnvironmentVariable( "SELVANE_TEST_SCREENSHOT_DIR" );
    if ( !shots.isEmpty() )
    {
        // The whole screen, once the page has reached it, so that a window that leaves it shows.
        window()->repaint();
        QTest::qWait( 100 );
        window()->screen()->grabWindow( 0 ).save( shots
                                                  + QStringLiteral( "/install-%1-%2.png" ).arg( m_variant, name ) );
    }
}

QString
tst_Install::programLog() const
{
    // The log lies in the cache directory that the application's names pick.
    QString log;
    QDirIterator it( m_logDir, { QStringLiteral( "*.log" ) }, QDir::Files, QDirIterator::Subdirectories );
    while ( it.hasNext() )
    {
        const QString path = it.next();
        if ( path != m_commandLog )
        {
            log += readFile( path );
        }
    }
    return log;
}

void
tst_Install::checkNoSecrets( const QString& root )
{
    const QString log = programLog();
    QVERIFY( !log.isEmpty() );
    for ( const QString& form : secretForms() )
    {
        QVERIFY2( !log.contains( form ), "a secret in the program's log" );
    }
    int code = -1;
    const QString image = TestRig::run( { QStringLiteral( "losetup" ),
                                          QStringLiteral( "-n" ),
                                          QStringLiteral( "-O" ),
                                          QStringLiteral( "BACK-FILE" ),
                                          m_disk->node() },
                                        &code )
                              .trimmed();
    QVERIFY2( code == 0 && QFileInfo( image ).isFile(), qPrintable( image ) );
    // The whole tree, the whole disk (deleted files and free blocks too) and the logs' directory.
    bool ok = false;
    const QString found = filesWithSecrets( { root, image, m_logDir }, &ok );
    QVERIFY2( ok, "the search for secrets failed" );
    QVERIFY2( found.isEmpty(), qPrintable( QStringLiteral( "a secret in the clear or scrambled in:\n" ) + found ) );
}

void
tst_Install::fillLicense()
{
    QTRY_VERIFY( !next()->isEnabled() );
    auto* accept = page()->findChild< QCheckBox* >( QStringLiteral( "acceptCheckBox" ) );
    QVERIFY( accept );
    QTest::mouseClick( accept, Qt::LeftButton, Qt::NoModifier, QPoint( 8, accept->height() / 2 ) );
    QVERIFY( accept->isChecked() );
}

void
tst_Install::chooseInBox( QComboBox* box, int index )
{
    // Open the list with a click on the box, then click the entry in it.
    QVERIFY( box->isVisible() && box->isEnabled() );
    QTest::mouseClick( box, Qt::LeftButton, Qt::NoModifier, box->rect().center() );
    QAbstractItemView* list = box->view();
    QTRY_VERIFY( list->isVisible() );
    const QModelIndex entry = box->model()->index( index, box->modelColumn(), box->rootModelIndex() );
    list->scrollTo( entry );
    const QRect rect = list->visualRect( entry );
    QVERIFY2( list->viewport()->rect().contains( rect.center() ), qPrintable( box->itemText( index ) ) );
    // The pointer goes to the entry first, as a hand on a mouse does; a
    // release without that, right after the opening click, the box takes
    // for the end of that click.
    QTest::mouseMove( list->viewport(), rect.center() );
    QTRY_COMPARE( list->currentIndex(), entry );
    QTest::mouseClick( list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center() );
    QTRY_VERIFY( !list->isVisible() );
    QVERIFY2(
        box->currentIndex() == index,
        qPrintable(
            QStringLiteral( "the click on \"%1\" chose \"%2\"" ).arg( box->itemText( index ), box->currentText() ) ) );
}

void
tst_Install::fillLocale()
{
    // The region and the zone, as the two boxes under the map offer them.
    const auto boxes = page()->findChildren< QComboBox* >();
    QVERIFY( boxes.count() >= 2 );
    QComboBox* region = nullptr;
    QComboBox* zone = nullptr;
    for ( auto* box : boxes )
    {
        if ( box->findData( QStringLiteral( "Europe" ) ) >= 0 )
        {
            region = box;
        }
    }
    QVERIFY( region );
    // Clicks on the map (Tokyo, Kathmandu, Sao Paulo) first; the boxes then choose Berlin.
    QWidget* map = nullptr;
    for ( auto* w : page()->findChildren< QWidget* >() )
    {
        if ( qstrcmp( w->metaObject()->className(), "TimeZoneWidget" ) == 0 )
        {
            map = w;
        }
    }
    QVERIFY( map );
    QVERIFY( QTest::qWaitForWindowExposed( window() ) );
    for ( const auto& at : { QPointF( 0.86, 0.40 ), QPointF( 0.70, 0.45 ), QPointF( 0.33, 0.72 ) } )
    {
        const QPoint point( int( map->width() * at.x() ), int( map->height() * at.y() ) );
        measureAction( QStringLiteral( "map_click" ),
                       [ map, point ] { QTest::mouseClick( map, Qt::LeftButton, Qt::NoModifier, point ); } );
    }
    chooseInBox( region, region->findData( QStringLiteral( "Europe" ) ) );
    if ( QTest::currentTestFailed() )
    {
        return;
    }
    // The zones follow the region.
    const auto findZone = [ & ]
    {
        for ( auto* box : boxes )
        {
            if ( box != region && box->findData( QStringLiteral( "Berlin" ) ) >= 0 )
            {
                zone = box;
            }
        }
        return zone != nullptr;
    };
    QTRY_VERIFY( findZone() );
    chooseInBox( zone, zone->findData( QStringLiteral( "Berlin" ) ) );
}

void
tst_Install::fillKeyboard()
{
    QListWidget* layouts = nullptr;
    const auto itemOf = [ this, &layouts ]( const QString& name ) -> QListWidgetItem*
    {
        for ( auto* list : page()->findChildren< QListWidget* >() )
        {
            for ( int row = 0; row < list->count(); ++row )
            {
                if ( list->item( row )->data( Qt::UserRole ).toString() == name )
                {
                    layouts = list;
                    return list->item( row );
                }
            }
        }
        return nullptr;
    };
    // Each layout's first pick starts ckbcomp; picking one again takes its kept symbols.
    for ( const char* name : { "fr", "us", "fr", "de" } )
    {
        QListWidgetItem* item = itemOf( QLatin1String( name ) );
        QVERIFY( item );
        layouts->scrollToItem( item );
        QTRY_VERIFY( layouts->visualItemRect( item ).isValid() );
        measureAction( QStringLiteral( "layout_click" ),
                       [ layouts, item ]
                       {
                           QTest::mouseClick( layouts->viewport(),
                                              Qt::LeftButton,
                                              Qt::NoModifier,
                                              layouts->visualItemRect( item ).center() );
                       } );
        QTRY_COMPARE( layouts->currentItem(), item );
    }
}

void
tst_Install::fillPartition()
{
    // The page waits for the scan of the disk.
    // The choices are labelled radio buttons; the label carries the text.
    QAbstractButton* erase = nullptr;
    const auto findErase = [ & ]
    {
        for ( auto* choice : page()->findChildren< PrettyRadioButton* >() )
        {
            for ( auto* label : choice->findChildren< QLabel* >() )
            {
                if ( choice->isVisible() && label->text().contains( QStringLiteral( "Erase disk" ) ) )
                {
                    erase = choice->buttonWidget();
                }
            }
        }
        return erase != nullptr;
    };
    QTRY_VERIFY_WITH_TIMEOUT( findErase(), 60000 );
    auto* drives = page()->findChild< QComboBox* >( QStringLiteral( "drivesCombo" ) );
    QVERIFY( drives );
    // The allow-list leaves only the test's disk.
    QCOMPARE( drives->count(), 1 );
    QVERIFY( drives->itemText( 0 ).contains( m_disk->node() ) );
    QTest::mouseClick( erase, Qt::LeftButton, Qt::NoModifier, QPoint( erase->width() / 2, erase->height() / 2 ) );
    QTRY_VERIFY( erase->isChecked() );
    if ( m_variant == QStringLiteral( "luks" ) )
    {
        auto* encrypt = page()->findChild< QCheckBox* >( QStringLiteral( "m_encryptCheckBox" ) );
        QVERIFY( encrypt );
        QTRY_VERIFY( encrypt->isVisible() );
        encrypt->click();
        QVERIFY( encrypt->isChecked() );
        for ( const char* name : { "m_passphraseLineEdit", "m_confirmLineEdit" } )
        {
            auto* field = page()->findChild< QLineEdit* >( QLatin1String( name ) );
            QVERIFY( field );
            // Next stays closed until both boxes hold the same passphrase.
            QTRY_VERIFY( !next()->isEnabled() );
            QTest::keyClicks( field, s_passphrase );
        }
    }
    screenshot( QStringLiteral( "partition" ) );
}

void
tst_Install::fillUsers()
{
    QTRY_VERIFY( !next()->isEnabled() );
    auto* fullName = page()->findChild< QLineEdit* >( QStringLiteral( "textBoxFullName" ) );
    QVERIFY( fullName );
    QTest::keyClicks( fullName, QStringLiteral( "Ada Lovelace" ) );
    auto* host = page()->findChild< QLineEdit* >( QStringLiteral( "textBoxHostname" ) );
    QVERIFY( host );
    host->selectAll();
    QTest::keyClick( host, Qt::Key_Backspace );
    QTest::keyClicks( host, s_hostname );
    for ( const char* name : { "textBoxUserPassword", "textBoxUserVerifiedPassword" } )
    {
        auto* field = page()->findChild< QLineEdit* >( QLatin1String( name ) );
        QVERIFY( field );
        QTest::keyClicks( field, s_password );
    }
    m_username = page()->findChild< QLineEdit* >( QStringLiteral( "textBoxUsername" ) )->text();
    QVERIFY( !m_username.isEmpty() );
}

void
tst_Install::fillNetinstall()
{
    auto* tree = page()->findChild< QTreeView* >( QStringLiteral( "groupswidget" ) );
    QVERIFY( tree );
    QAbstractItemModel* model = tree->model();
    QTRY_VERIFY( model && model->rowCount() > 0 );
    const QModelIndexList found = model->match(
        model->index( 0, 0 ), Qt::DisplayRole, QStringLiteral( "Editors" ), 1, Qt::MatchExactly );
    QCOMPARE( found.count(), 1 );
    QVERIFY( model->data( found.first(), Qt::CheckStateRole ).toInt() != Qt::Checked );
    // A click on the group's check box, where the view's style draws it.
    tree->scrollTo( found.first() );
    QStyleOptionViewItem option;
    option.initFrom( tree->viewport() );
    option.rect = tree->visualRect( found.first() );
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    option.index = found.first();
    const QRect box = tree->style()->subElementRect( QStyle::SE_ItemViewItemCheckIndicator, &option, tree );
    QVERIFY( tree->viewport()->rect().contains( box.center() ) );
    measureAction( QStringLiteral( "package_tick" ),
                   [ tree, box ]
                   { QTest::mouseClick( tree->viewport(), Qt::LeftButton, Qt::NoModifier, box.center() ); } );
    QVERIFY2( model->data( found.first(), Qt::CheckStateRole ).toInt() == Qt::Checked,
              "the click on the check box of \"Editors\" did not tick it" );
}

void
tst_Install::testWalkAndInstall()
{
    SelvaneApplication* app = SelvaneApplication::instance();
    QTRY_VERIFY_WITH_TIMEOUT( app->mainWindow() && app->mainWindow()->isVisible(), 30000 );
    QVERIFY( QTest::qWaitForWindowExposed( app->mainWindow() ) );
    Selvane::ViewManager* manager = Selvane::ViewManager::instance();
    QVERIFY( next() );

    const QStringList expected { QStringLiteral( "welcome" ),    QStringLiteral( "license" ),
                                 QStringLiteral( "locale" ),     QStringLiteral( "keyboard" ),
                                 QStringLiteral( "partition" ),  QStringLiteral( "users" ),
                                 QStringLiteral( "netinstall" ), QStringLiteral( "oemid" ),
                                 QStringLiteral( "summary" ) };
    QStringList walked;
    int index = manager->currentStepIndex();
    while ( !qobject_cast< Selvane::ExecutionViewStep* >( manager->viewSteps().at( index ) ) )
    {
        const QString name = module();
        walked << name;
        if ( name == QStringLiteral( "license" ) )
        {
            fillLicense();
        }
        else if ( name == QStringLiteral( "locale" ) )
        {
            fillLocale();
        }
        else if ( name == QStringLiteral( "keyboard" ) )
        {
            fillKeyboard();
        }
        else if ( name == QStringLiteral( "partition" ) )
        {
            fillPartition();
        }
        else if ( name == QStringLiteral( "users" ) )
        {
            fillUsers();
        }
        else if ( name == QStringLiteral( "netinstall" ) )
        {
            fillNetinstall();
        }
        if ( QTest::currentTestFailed() )
        {
            return;
        }
        QTRY_VERIFY_WITH_TIMEOUT( next()->isEnabled(), 30000 );
        const QStringList problems = pageProblems( window() );
        QVERIFY2( problems.isEmpty(), qPrintable( problems.join( QLatin1Char( '\n' ) ) ) );
        screenshot( QStringLiteral( "%1-%2" ).arg( index + 1 ).arg( name ) );
        if ( name == QStringLiteral( "summary" ) && m_variant == QStringLiteral( "luks" ) && !hasDeviceMapper() )
        {
            // Everything up to the confirmation runs here: the summary lists the encrypted root.
            // The partition part of the summary comes from a worker thread: wait for it.
            const auto summary = [ this ]
            {
                QStringList texts;
                for ( auto* label : page()->findChildren< QLabel* >() )
                {
                    texts << label->text();
                }
                return texts.join( QLatin1Char( '\n' ) );
            };
            // (Its texts name the file system inside the container, as for a plain root.)
            QTRY_VERIFY_WITH_TIMEOUT( summary().contains( QStringLiteral( "system partition" ) ), 60000 );
            for ( const QString& form : secretForms() )
            {
                QVERIFY2( !programLog().contains( form ), "a secret in the program's log" );
            }
            m_skipInstall = QStringLiteral( "the kernel has no device-mapper (/proc/misc lists none): the encrypted "
                                            "root cannot be opened to make its file system here" );
            QSKIP( qPrintable( m_skipInstall ) );
        }
        if ( name == QStringLiteral( "summary" ) )
        {
            connect( Selvane::JobQueue::instance(),
                     &Selvane::JobQueue::progress,
                     this,
                     [ this ]( qreal, const QString& message ) { m_lastMessage = message; } );
            // The Install click, from a window at rest; the installation's own pauses count after it.
            measureAction( QStringLiteral( "install_click" ),
                           [ this ]
                           {
                               m_queueClock.start();
                               next()->click();
                           } );
            m_figures.confirmationStallMs = m_figures.actions.last().second;
            m_executing = true;
        }
        else
        {
            measureAction( QStringLiteral( "next_on_%1" ).arg( name ), [ this ] { next()->click(); } );
        }
        QTRY_COMPARE( manager->currentStepIndex(), index + 1 );
        ++index;
    }
    QCOMPARE( walked, expected );

    // The jobs run on their own: the finish page, or the failure dialog.
    QTRY_VERIFY_WITH_TIMEOUT(
        manager->currentStepIndex() == index + 1
            || ( m_variant == QStringLiteral( "fail" )
                 && window()->findChild< QWidget* >( QStringLiteral( "failureDialog" ) ) )
            ||
            []
            {
                for ( auto* w : QApplication::topLevelWidgets() )
                {
                    if ( w->objectName() == QStringLiteral( "failureDialog" ) )
                    {
                        return true;
                    }
                }
                return false;
            }(),
        600000 );
    // The queue's end: emergency jobs run after a failure too.
    QTRY_VERIFY_WITH_TIMEOUT( !Selvane::JobQueue::instance()->isRunning(), 120000 );
    m_figures.queueMs = m_queueClock.elapsed();
    m_executing = false;
    screenshot( QStringLiteral( "end" ) );
    if ( m_variant != QStringLiteral( "fail" ) )
    {
        QCOMPARE( manager->exitStatus(), Selvane::ViewManager::Finished );
        QCOMPARE( manager->currentStepIndex(), index + 1 );
        m_installed = true;
    }
}

void
tst_Install::cleanupTestCase()
{
    // A failed check can leave the jobs running: the application may go only once they stopped.
    QTRY_VERIFY_WITH_TIMEOUT( !Selvane::JobQueue::instance()->isRunning(), 600000 );
    // The same for the summary's disk reading on a worker: quitting while it runs does not return.
    QTRY_VERIFY_WITH_TIMEOUT( QThreadPool::globalInstance()->activeThreadCount() == 0, 120000 );
}

QString
tst_Install::mountRoot()
{
    QString rootDevice;
    QString luksMapperName;
    bool encrypted = false;
    for ( const auto& v :
          Selvane::JobQueue::instance()->globalStorage()->value( QStringLiteral( "partitions" ) ).toList() )
    {
        if ( v.toMap().value( QStringLiteral( "mountPoint" ) ).toString() == QStringLiteral( "/" ) )
        {
            rootDevice = v.toMap().value( QStringLiteral( "device" ) ).toString();
            luksMapperName = v.toMap().value( QStringLiteral( "luksMapperName" ) ).toString();
            encrypted = !luksMapperName.isEmpty();
        }
    }
    if ( rootDevice.isEmpty() || !rootDevice.startsWith( m_disk->node() ) )
    {
        qWarning() << "no root partition on the test disk:" << rootDevice;
        return QString();
    }
    int code = -1;
    if ( encrypted )
    {
        // The installation leaves its own mapping open, as a live system would until it
        // restarts; closed first, so that the open below proves the passphrase.
        TestRig::run( { QStringLiteral( "cryptsetup" ), QStringLiteral( "close" ), luksMapperName } );
        // The container opens with the passphrase typed on the partition page.
        TestRig::run( { QStringLiteral( "cryptsetup" ),
                        QStringLiteral( "open" ),
                        QStringLiteral( "--key-file" ),
                        QStringLiteral( "-" ),
                        rootDevice,
                        QStringLiteral( "selvane-e2e-check" ) },
                      &code,
                      s_passphrase.toUtf8() );
        if ( code != 0 )
        {
            qWarning() << "the encrypted root does not open with the passphrase";
            return QString();
        }
        // LoopDevice::release() closes it with whatever else is stacked on the disk.
        rootDevice = QStringLiteral( "/dev/mapper/selvane-e2e-check" );
    }
    m_rootMount = std::make_unique< QTemporaryDir >();
    TestRig::run(
        { QStringLiteral( "mount" ), QStringLiteral( "-o" ), QStringLiteral( "ro" ), rootDevice, m_rootMount->path() },
        &code );
    return code == 0 ? m_rootMount->path() : QString();
}

void
tst_Install::testDiskFromOutside()
{
    if ( m_variant == QStringLiteral( "fail" ) )
    {
        QSKIP( "the failed installation is checked by testFailure" );
    }
    QVERIFY2( m_installed, "the installation did not finish" );
    const auto* gs = Selvane::JobQueue::instance()->globalStorage();

    // Nothing of the run stays mounted, and its temporary root is gone.
    const QString runRoot = gs->value( QStringLiteral( "rootMountPoint" ) ).toString();
    QVERIFY( runRoot.startsWith( QDir::tempPath() + QStringLiteral( "/selvane-" ) ) );
    QVERIFY( mountsBelow( runRoot ).isEmpty() );
    QVERIFY( !QFileInfo::exists( runRoot ) );

    // The partition table and the file systems.
    int code = -1;
    const QString table = TestRig::run( { QStringLiteral( "sfdisk" ), QStringLiteral( "-d" ), m_disk->node() }, &code );
    QCOMPARE( code, 0 );
    QVERIFY( table.contains( QStringLiteral( "label:" ) ) );
    QStringList rows;
    for ( const auto& line : table.split( QLatin1Char( '\n' ) ) )
    {
        if ( line.startsWith( m_disk->node() ) )
        {
            rows << line;
        }
    }
    QVERIFY2( !rows.isEmpty(), qPrintable( table ) );
    qInfo().noquote() << "sfdisk -d:\n" << table;
    TestRig::run( { QStringLiteral( "udevadm" ), QStringLiteral( "settle" ) } );
    const QString root = mountRoot();
    QVERIFY( !root.isEmpty() );
    ScopeGuard unmount( [ &root ] { TestRig::run( { QStringLiteral( "umount" ), root } ); } );
    const QString rootNode = TestRig::run( { QStringLiteral( "findmnt" ),
                                             QStringLiteral( "-n" ),
                                             QStringLiteral( "-o" ),
                                             QStringLiteral( "SOURCE" ),
                                             root } )
                                 .trimmed();
    QCOMPARE( TestRig::run( { QStringLiteral( "blkid" ),
                              QStringLiteral( "-p" ),
                              QStringLiteral( "-s" ),
                              QStringLiteral( "TYPE" ),
                              QStringLiteral( "-o" ),
                              QStringLiteral( "value" ),
                              rootNode } )
                  .trimmed(),
              QStringLiteral( "ext4" ) );
    TestRig::run( { QStringLiteral( "e2fsck" ), QStringLiteral( "-f" ), QStringLiteral( "-n" ), rootNode }, &code );
    QCOMPARE( code, 0 );

    // The user: account, password hash, groups, home.
    const QStringList passwd = entry( root + QStringLiteral( "/etc/passwd" ), m_username );
    QCOMPARE( passwd.count(), 7 );
    QCOMPARE( passwd.at( 4 ), QStringLiteral( "Ada Lovelace" ) );
    QCOMPARE( passwd.at( 5 ), QStringLiteral( "/home/" ) + m_username );
    QCOMPARE( passwd.at( 6 ), QStringLiteral( "/bin/bash" ) );
    for ( const QString& account : { m_username, QStringLiteral( "root" ) } )
    {
        const QStringList shadow = entry( root + QStringLiteral( "/etc/shadow" ), account );
        QVERIFY( shadow.count() > 2 );
        QVERIFY2( shadow.at( 1 ).startsWith( QStringLiteral( "$6$" ) ), qPrintable( account ) );
        QVERIFY2( hashVerifies( s_password, shadow.at( 1 ) ), qPrintable( account ) );
        QVERIFY( !hashVerifies( s_password + QLatin1Char( 'x' ), shadow.at( 1 ) ) );
    }
    for ( const QString& group : { QStringLiteral( "users" ), QStringLiteral( "audio" ), QStringLiteral( "video" ) } )
    {
        const QStringList g = entry( root + QStringLiteral( "/etc/group" ), group );
        QVERIFY2( g.count() == 4 && g.at( 3 ).split( QLatin1Char( ',' ) ).contains( m_username ), qPrintable( group ) );
    }
    QFileInfo home( root + QStringLiteral( "/home/" ) + m_username );
    QVERIFY( home.isDir() );
    QCOMPARE( QString::number( home.ownerId() ), passwd.at( 2 ) );

    // Host name and hosts.
    QCOMPARE( readFile( root + QStringLiteral( "/etc/hostname" ) ).trimmed(), s_hostname );
    QVERIFY( readFile( root + QStringLiteral( "/etc/hosts" ) ).contains( s_hostname ) );

    // Time zone and locale.
    QCOMPARE( QFileInfo( root + QStringLiteral( "/etc/localtime" ) ).symLinkTarget(),
              QStringLiteral( "/usr/share/zoneinfo/Europe/Berlin" ) );
    QCOMPARE( readFile( root + QStringLiteral( "/etc/timezone" ) ).trimmed(), QStringLiteral( "Europe/Berlin" ) );
    // No job of this configuration writes the locale files: the choice is in the global storage.
    QVERIFY( gs->value( QStringLiteral( "localeConf" ) ).toMap().contains( QStringLiteral( "LANG" ) ) );

    // The keyboard.
    QVERIFY(
        readFile( root + QStringLiteral( "/etc/default/keyboard" ) ).contains( QStringLiteral( "XKBLAYOUT=\"de\"" ) ) );
    QVERIFY( readFile( root + QStringLiteral( "/etc/X11/xorg.conf.d/00-keyboard.conf" ) )
                 .contains( QStringLiteral( "\"de\"" ) ) );

    // The OEM batch identifier.
    QCOMPARE( readFile( root + QStringLiteral( "/var/log/installer/oem-id" ) ),
              QStringLiteral( "e2e-%1\n" ).arg( QDate::currentDate().toString( Qt::ISODate ) ) );

    // The initramfs configuration: images readable by root only.
    QCOMPARE( readFile( root + QStringLiteral( "/etc/initramfs-tools/conf.d/selvane-safe-initramfs.conf" ) ),
              QStringLiteral( "UMASK=0077\n" ) );

    if ( m_variant == QStringLiteral( "luks" ) )
    {
        checkEncryption( root );
    }

    // The preserved log and global storage: root's only, and without the password.
    for ( const char* name : { "/var/log/selvane-install.log", "/var/log/selvane-global-storage.json" } )
    {
        const QString path = root + QLatin1String( name );
        QVERIFY2( QFileInfo( path ).size() > 0, name );
        struct stat st = {};
        QCOMPARE( ::stat( QFile::encodeName( path ).constData(), &st ), 0 );
        QCOMPARE( st.st_mode & 07777, mode_t( 0400 ) );
        QCOMPARE( st.st_uid, uid_t( 0 ) );
    }
    QVERIFY( readFile( root + QStringLiteral( "/var/log/selvane-global-storage.json" ) ).contains( m_username ) );
    QVERIFY( readFile( root + QStringLiteral( "/var/log/selvane-install.log" ) )
                 .contains( QStringLiteral( "unpacktree" ) ) );

    // The package group ticked on the page is in the package operations.
    QVERIFY(
        QString::fromUtf8( QJsonDocument::fromVariant( gs->value( QStringLiteral( "packageOperations" ) ) ).toJson() )
            .contains( QStringLiteral( "nano" ) ) );

    // No secret anywhere: not in the target, not on the disk, not in the logs.
    checkNoSecrets( root );
    if ( QTest::currentTestFailed() )
    {
        return;
    }
    // Nothing changed this machine's own settings.
    QVERIFY2( !QFileInfo::exists( m_commandLog ), qPrintable( readFile( m_commandLog ) ) );
}

void
tst_Install::checkEncryption( const QString& root )
{
    // The key file: root's only, and it opens every encrypted partition of the disk.
    const QString keyFile = root + QStringLiteral( "/crypto_keyfile.bin" );
    struct stat st = {};
    QCOMPARE( ::stat( QFile::encodeName( keyFile ).constData(), &st ), 0 );
    QCOMPARE( st.st_mode & 077, mode_t( 0 ) );
    QCOMPARE( st.st_size, off_t( 2048 ) );
    int encrypted = 0;
    for ( const auto& v :
          Selvane::JobQueue::instance()->globalStorage()->value( QStringLiteral( "partitions" ) ).toList() )
    {
        const QVariantMap p = v.toMap();
        if ( p.value( QStringLiteral( "luksMapperName" ) ).toString().isEmpty() )
        {
            continue;
        }
        ++encrypted;
        const QString device = p.value( QStringLiteral( "device" ) ).toString();
        int code = -1;
        TestRig::run( { QStringLiteral( "cryptsetup" ),
                        QStringLiteral( "open" ),
                        QStringLiteral( "--test-passphrase" ),
                        QStringLiteral( "--key-file" ),
                        keyFile,
                        device },
                      &code );
        QVERIFY2( code == 0, qPrintable( device ) );
    }
    QVERIFY( encrypted > 0 );

    // The drop-ins that put the key file into the initramfs, and keep the initramfs root's only.
    QVERIFY( readFile( root + QStringLiteral( "/etc/dracut.conf.d/selvane-luks.conf" ) )
                 .contains( QStringLiteral( "install_items+=\" /etc/crypttab /crypto_keyfile.bin \"" ) ) );
    QCOMPARE( readFile( root + QStringLiteral( "/etc/initramfs-tools/conf.d/selvane-safe-initramfs.conf" ) ),
              QStringLiteral( "UMASK=0077\n" ) );

    // The disk in the clear: everything before the encrypted payload (table, LUKS header).
    const QString status = TestRig::run(
        { QStringLiteral( "cryptsetup" ), QStringLiteral( "status" ), QStringLiteral( "selvane-e2e-check" ) } );
    static const QRegularExpression offsetLine( QStringLiteral( "offset:\\s+(\\d+) sectors" ) );
    const auto offset = offsetLine.match( status );
    QVERIFY2( offset.hasMatch(), qPrintable( status ) );
    // mountRoot() opened the root's container under this name: its partition holds the payload.
    const QString partition
        = status.section( QStringLiteral( "device:" ), 1 ).section( QLatin1Char( '\n' ), 0, 0 ).trimmed();
    QVERIFY2( partition.startsWith( m_disk->node() ), qPrintable( status ) );
    const QString start
        = readFile( QStringLiteral( "/sys/class/block/%1/start" ).arg( QFileInfo( partition ).fileName() ) ).trimmed();
    QVERIFY( !start.isEmpty() );
    QFile disk( m_disk->node() );
    QVERIFY( disk.open( QIODevice::ReadOnly ) );
    const QByteArray clear = disk.read( ( start.toLongLong() + offset.captured( 1 ).toLongLong() ) * 512 );
    QVERIFY( clear.size() > 0 );
    QVERIFY( !clear.contains( s_passphrase.toUtf8() ) );
}

void
tst_Install::testFailure()
{
    if ( m_variant != QStringLiteral( "fail" ) )
    {
        QSKIP( "only the failing variant" );
    }
    auto* manager = Selvane::ViewManager::instance();
    QCOMPARE( manager->exitStatus(), Selvane::ViewManager::Failed );
    QWidget* dialog = nullptr;
    for ( auto* w : QApplication::topLevelWidgets() )
    {
        if ( w->objectName() == QStringLiteral( "failureDialog" ) )
        {
            dialog = w;
        }
    }
    QVERIFY2( dialog, "the failure is shown" );
    QTRY_VERIFY( dialog->isVisible() );
    screenshot( QStringLiteral( "failure" ) );
    dialog->close();

    const auto* gs = Selvane::JobQueue::instance()->globalStorage();
    const QString runRoot = gs->value( QStringLiteral( "rootMountPoint" ) ).toString();
    QVERIFY( runRoot.startsWith( QDir::tempPath() + QStringLiteral( "/selvane-" ) ) );
    // The emergency job unmounted everything and removed the root.
    QVERIFY( mountsBelow( runRoot ).isEmpty() );
    QVERIFY( !QFileInfo::exists( runRoot ) );
    QVERIFY( gs->value( QStringLiteral( "unpacktreeMounts" ) ).toList().isEmpty() );

    // The tree was unpacked, but no later job ran.
    const QString root = mountRoot();
    QVERIFY( !root.isEmpty() );
    ScopeGuard unmount( [ &root ] { TestRig::run( { QStringLiteral( "umount" ), root } ); } );
    QVERIFY( QFileInfo::exists( root + QStringLiteral( "/etc/debian_version" ) ) );
    QVERIFY( !QFileInfo::exists( root + QStringLiteral( "/var/log/installer/oem-id" ) ) );
    QVERIFY( !QFileInfo::exists( root + QStringLiteral( "/var/log/selvane-install.log" ) ) );
    QVERIFY( entry( root + QStringLiteral( "/etc/passwd" ), m_username ).isEmpty() );
    QVERIFY( programLog().contains( QStringLiteral( "Skipping non-emergency job" ) ) );
    checkNoSecrets( root );
}

void
tst_Install::testFigures()
{
    // Each job's time, from the queue's log lines, in the order they ran.
    static const QRegularExpression line( QStringLiteral( "Job (.*) took (\\d+) ms" ) );
    auto it = line.globalMatch( programLog() );
    while ( it.hasNext() )
    {
        const auto m = it.next();
        m_figures.jobs << qMakePair( m.captured( 1 ).remove( QLatin1Char( '"' ) ), m.captured( 2 ).toLongLong() );
    }
    QVERIFY( !m_figures.jobs.isEmpty() );
    qint64 partitioning = 0, unpacking = 0, configuring = 0, sum = 0;
    int phase = 0;
    for ( const auto& job : qAsConst( m_figures.jobs ) )
    {
        if ( job.first.contains( QStringLiteral( "unpacktree" ) ) )
        {
            phase = 1;
            unpacking += job.second;
        }
        else if ( phase == 0 )
        {
            partitioning += job.second;
        }
        else
        {
            configuring += job.second;
        }
        sum += job.second;
        qInfo().noquote() << QStringLiteral( "FIGURE job %1 ms %2" ).arg( job.second, 7 ).arg( job.first );
    }
    struct rusage usage = {};
    getrusage( RUSAGE_SELF, &usage );
    const qint64 overhead = m_figures.queueMs - sum;
    qInfo().noquote() << QStringLiteral( "FIGURE scan_ms %1" ).arg( m_figures.scanMs );
    qInfo().noquote() << QStringLiteral( "FIGURE partitioning_ms %1" ).arg( partitioning );
    qInfo().noquote() << QStringLiteral( "FIGURE unpacking_ms %1" ).arg( unpacking );
    qInfo().noquote() << QStringLiteral( "FIGURE configuration_ms %1" ).arg( configuring );
    qInfo().noquote() << QStringLiteral( "FIGURE queue_wall_ms %1" ).arg( m_figures.queueMs );
    qInfo().noquote() << QStringLiteral( "FIGURE jobs_sum_ms %1" ).arg( sum );
    qInfo().noquote() << QStringLiteral( "FIGURE queue_overhead_percent %1" )
                             .arg( sum > 0 ? 100.0 * overhead / sum : 0.0, 0, 'f', 2 );
    qInfo().noquote() << QStringLiteral( "FIGURE peak_rss_mib %1" ).arg( usage.ru_maxrss / 1024.0, 0, 'f', 1 );
    // The main thread's longest pause while the jobs ran, after the click that started them.
    qInfo().noquote() << QStringLiteral( "FIGURE longest_stall_ms %1" ).arg( m_figures.longestStallMs );
    qInfo().noquote() << QStringLiteral( "FIGURE confirmation_click_ms %1" ).arg( m_figures.confirmationStallMs );
    for ( const auto& action : qAsConst( m_figures.actions ) )
    {
        qInfo().noquote() << QStringLiteral( "FIGURE action %1 ms %2" ).arg( action.second ).arg( action.first );
    }
    qInfo().noquote() << QStringLiteral( "longest stall ended %1 ms after the confirmation, during \"%2\"" )
                             .arg( m_figures.longestStallAtMs )
                             .arg( m_figures.longestStallDuring );
}

namespace
{
/** @brief Whether a missing precondition fails the run instead of skipping it.
 *
 * On a CI machine the rig, the tree and the mirror are part of the set-up:
 * an installation that did not run there must not look like one that passed.
 */
bool
preconditionsRequired()
{
    const QString ci = qEnvironmentVariable( "CI" ).trimmed().toLower();
    return ci == QStringLiteral( "true" ) || ci == QStringLiteral( "1" );
}

/// Stands in for the whole run where it cannot happen here: skips, or fails under CI.
class tst_InstallNotRun : public QObject
{
    Q_OBJECT
public:
    tst_InstallNotRun( const QString& reason, bool fail )
        : m_reason( reason )
        , m_fail( fail )
    {
    }

private Q_SLOTS:
    void initTestCase()
    {
        if ( m_fail )
        {
            QFAIL( qPrintable( QStringLiteral( "CI=true and the installation cannot run: " ) + m_reason ) );
        }
        QSKIP( qPrintable( m_reason ) );
    }
    void testWalkAndInstall() { }

private:
    QString m_reason;
    bool m_fail;
};

/// The cached system tree (made once by the script); empty with @p why set when it cannot be had.
QString
targetTree( QString* why )
{
    QProcess script;
    script.setProcessChannelMode( QProcess::ForwardedErrorChannel );
    script.start( QStringLiteral( "bash" ), { QStringLiteral( SELVANE_SOURCE_DIR "/scripts/make-target-tree.sh" ) } );
    if ( !script.waitForFinished( 30 * 60 * 1000 ) || script.exitStatus() != QProcess::NormalExit
         || script.exitCode() != 0 )
    {
        script.kill();
        script.waitForFinished();
        *why = QStringLiteral(
            "no system tree to install: scripts/make-target-tree.sh failed (no debootstrap or no mirror?)" );
        return QString();
    }
    const QString tree
        = QString::fromLocal8Bit( script.readAllStandardOutput() ).trimmed().section( QLatin1Char( '\n' ), -1 );
    if ( !QFileInfo( tree ).isFile() )
    {
        *why = QStringLiteral( "no system tree to install: %1 is missing" ).arg( tree );
        return QString();
    }
    return tree;
}

/// A stand-in first on PATH that records its calls and does nothing.
bool
stub( const QString& dir, const QString& name, const QString& log )
{
    const QString path = dir + QLatin1Char( '/' ) + name;
    return writeFile( path,
                      "#!/bin/sh\necho \"" + name.toUtf8() + " $*\" >> '" + QFile::encodeName( log ) + "'\nexit 0\n" )
        && QFile::setPermissions( path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner );
}

/** @brief The application data: the build tree's branding, QML and example modules, with data/e2e's settings.
 *
 * The "fail" variant runs a shell command that fails right after the unpacking.
 */
bool
composeAppData( const QString& dir, const QString& variant )
{
    const QDir build( QStringLiteral( SELVANE_APPDATA_BUILD_DIR ) );
    for ( const char* name : { "branding", "qml", "example-modules" } )
    {
        if ( !QFile::link( build.filePath( QLatin1String( name ) ), dir + QLatin1Char( '/' ) + QLatin1String( name ) ) )
        {
            return false;
        }
    }
    const QDir e2e( build.filePath( QStringLiteral( "e2e" ) ) );
    QDir().mkpath( dir + QStringLiteral( "/modules" ) );
    QDirIterator files( e2e.path(), QDir::Files, QDirIterator::Subdirectories );
    while ( files.hasNext() )
    {
        const QString from = files.next();
        QByteArray contents = readFile( from ).replace( QStringLiteral( "@E2E_DATA@" ), dir ).toUtf8();
        const QString relative = e2e.relativeFilePath( from );
        if ( relative == QStringLiteral( "settings.conf" ) && variant == QStringLiteral( "fail" ) )
        {
            contents.replace(
                "instances:\n",
                "instances:\n  - id: fail\n    module: shellprocess\n    config: shellprocess-fail.conf\n" );
            contents.replace( "      - unpacktree\n", "      - unpacktree\n      - shellprocess@fail\n" );
        }
        if ( !writeFile( dir + QLatin1Char( '/' ) + relative, contents ) )
        {
            return false;
        }
    }
    return variant != QStringLiteral( "fail" )
        || writeFile( dir + QStringLiteral( "/modules/shellprocess-fail.conf" ),
                      "---\ndontChroot: false\ntimeout: 10\nscript:\n    - \"true\"\n    - \"false\"\n" );
}
}  // namespace

int
main( int argc, char** argv )
{
    const QString variant = qEnvironmentVariable( "SELVANE_E2E_VARIANT", QStringLiteral( "plain" ) );
    QString why = TestRig::skipReason();
    const QString tree = why.isEmpty() ? targetTree( &why ) : QString();
    if ( !why.isEmpty() )
    {
        QCoreApplication app( argc, argv );
        tst_InstallNotRun notRun( why, preconditionsRequired() );
        return QTest::qExec( &notRun, argc, argv );
    }

    QElapsedTimer sinceStart;
    sinceStart.start();
    // Declared first, so that it goes last: whatever a failed check left
    // mounted on it is unmounted and the device detached after the application went.
    LoopDevice disk( 3072 );
    if ( !disk.isValid() )
    {
        qCritical() << "no loop device:" << disk.errorString();
        return 2;
    }
    TestRig::allowDevices( { disk.node() } );

    QTemporaryDir cache;
    QTemporaryDir appData;
    const QString bin = cache.filePath( QStringLiteral( "bin" ) );
    const QString commandLog = cache.filePath( QStringLiteral( "live-system-changes.log" ) );
    if ( !cache.isValid() || !appData.isValid() || !QDir().mkpath( bin ) || !composeAppData( appData.path(), variant ) )
    {
        return 2;
    }
    // What would change this machine's own settings only leaves a note.
    for ( const char* name : { "timedatectl", "localectl", "setxkbmap", "loadkeys" } )
    {
        if ( !stub( bin, QLatin1String( name ), commandLog ) )
        {
            return 2;
        }
    }
    qputenv( "PATH", QFile::encodeName( bin ) + ':' + qgetenv( "PATH" ) );
    qputenv( "XDG_CACHE_HOME", QFile::encodeName( cache.path() ) );
    qputenv( "SELVANE_TARGET_TREE", QFile::encodeName( tree ) );
    qunsetenv( "SELVANE_STARTUP_PROBE" );

    int status = 0;
    {
        SelvaneApplication app( argc, argv );
        Logger::setupLogLevel( Logger::LOGVERBOSE );
        SelvaneUtils::setAppDataDir( QDir( appData.path() ) );
        tst_Install test( variant, &disk, cache.path(), commandLog );
        test.watch( &sinceStart );
        app.init();
        status = QTest::qExec( &test, argc, argv );
    }
    disk.release();
    return status;
}

#include "tst_install.moc"
