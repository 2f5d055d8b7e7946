/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "debugwindow.h"

#include "progresstree/progresstreeview.h"
#include "selvanewindow.h"
#include "windowsizing.h"

#include "branding.h"
#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "gui/guihelpers.h"
#include "jobqueue.h"
#include "models/qjsonmodel.h"
#include "settings.h"
#include "viewmanager.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <memory>

namespace
{
class Page : public Selvane::ViewStep
{
public:
    ~Page() override
    {
        if ( m_widget && !m_widget->parent() )
        {
            delete m_widget;
        }
    }
    QString prettyName() const override { return QStringLiteral( "Page" ); }
    QWidget* widget() override { return m_widget; }
    bool isNextEnabled() const override { return true; }
    bool isBackEnabled() const override { return true; }
    bool isAtBeginning() const override { return true; }
    bool isAtEnd() const override { return true; }
    Selvane::JobList jobs() const override { return {}; }

private:
    QPointer< QWidget > m_widget = new QWidget;
};

int
openDebugWindows()
{
    int count = 0;
    for ( QWidget* w : QApplication::topLevelWidgets() )
    {
        count += qobject_cast< Selvane::DebugWindow* >( w ) ? 1 : 0;
    }
    return count;
}

/// @brief Every text in column @p column of @p model, at any depth.
QStringList
allTexts( const QAbstractItemModel* model, int column, const QModelIndex& parent = QModelIndex() )
{
    QStringList texts;
    for ( int row = 0; row < model->rowCount( parent ); ++row )
    {
        texts << model->index( row, column, parent ).data().toString();
        texts << allTexts( model, column, model->index( row, 0, parent ) );
    }
    return texts;
}
}  // namespace

class tst_SelvaneWindow : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();

    void testLayout_data();
    void testLayout();
    void testDebugButton();
    void testDebugWindowMasksSecrets();
    void testEnlarge();
    void testCloseRefusedWithoutCancel();

private:
    void makeSettings( const QByteArray& extra, bool debug );

    QTemporaryDir m_dir;
    std::unique_ptr< Selvane::JobQueue > m_queue;
    std::unique_ptr< Selvane::Branding > m_branding;
    std::unique_ptr< Selvane::Settings > m_settings;
    std::unique_ptr< SelvaneWindow > m_window;
};

void
tst_SelvaneWindow::initTestCase()
{
    SelvaneUtils::setDefaultFontSize( 10 );
    m_queue = std::make_unique< Selvane::JobQueue >();
    m_branding = std::make_unique< Selvane::Branding >(
        QStringLiteral( SELVANE_DATA_SOURCE "/branding/default/branding.desc" ) );
    QVERIFY( m_branding->isValid() );
}

void
tst_SelvaneWindow::cleanup()
{
    m_window.reset();
    m_settings.reset();
}

void
tst_SelvaneWindow::makeSettings( const QByteArray& extra, bool debug )
{
    const QString path = m_dir.filePath( QStringLiteral( "settings.conf" ) );
    QFile f( path );
    QVERIFY( f.open( QIODevice::WriteOnly ) );
    f.write( "sequence: [ { show: [ welcome ] } ]\nbranding: default\n" + extra );
    f.close();
    m_settings = std::make_unique< Selvane::Settings >( path, debug );
}

void
tst_SelvaneWindow::testLayout_data()
{
    QTest::addColumn< bool >( "debug" );
    QTest::addColumn< bool >( "setupMode" );
    QTest::addColumn< QString >( "title" );

    QTest::newRow( "installer, debug" ) << true << false << "Selvane Linux Installer";
    QTest::newRow( "setup program" ) << false << true << "Selvane Linux Setup Program";
}

void
tst_SelvaneWindow::testLayout()
{
    QFETCH( bool, debug );
    QFETCH( bool, setupMode );
    QFETCH( QString, title );

    makeSettings( setupMode ? "setupMode: true\n" : "", debug );
    m_window = std::make_unique< SelvaneWindow >();

    QCOMPARE( m_window->objectName(), QStringLiteral( "mainApp" ) );
    QCOMPARE( m_window->windowTitle(), title );
    QWidget* sidebar = m_window->findChild< QWidget* >( QStringLiteral( "sidebarApp" ) );
    QVERIFY( sidebar );
    QLabel* logo = sidebar->findChild< QLabel* >( QStringLiteral( "logoApp" ) );
    QVERIFY( logo );
    QCOMPARE( logo->size(), QSize( 80, 80 ) );
    QVERIFY( !logo->pixmap( Qt::ReturnByValue ).isNull() );
    QVERIFY( ProgressTreeView::instance() );
    QCOMPARE( ProgressTreeView::instance()->parentWidget(), sidebar );
    QCOMPARE( ProgressTreeView::instance()->focusPolicy(), Qt::NoFocus );
    QCOMPARE( bool( sidebar->findChild< QPushButton* >( QStringLiteral( "debugButton" ) ) ), debug );

    // The view manager's pages and buttons sit right of the sidebar.
    QVERIFY( Selvane::ViewManager::instance() );
    QCOMPARE( Selvane::ViewManager::instance()->centralWidget()->parentWidget(), m_window.get() );
    QCOMPARE( m_window->styleSheet(), m_branding->stylesheet() );

    // The branding asks for 800x520 pixels.
    const SelvaneUtils::WindowSizing sizing = SelvaneUtils::windowSizing(
        m_window->screen()->availableGeometry().size(),
        m_branding->windowSize().first,
        m_branding->windowSize().second,
        SelvaneUtils::defaultFontHeight() );
    QCOMPARE( m_window->minimumSize(), sizing.minimum );
    QCOMPARE( m_window->size(), sizing.proposed );
    QCOMPARE( sidebar->width(), sizing.sidebarWidth );

    const QString shots = qEnvironmentVariable( "SELVANE_TEST_SCREENSHOT_DIR" );
    if ( !shots.isEmpty() )
    {
        m_window->show();
        QVERIFY( QTest::qWaitForWindowExposed( m_window.get() ) );
        m_window->grab().save( shots
                               + QStringLiteral( "/window-%1.png" )
                                     .arg( QLatin1String( QTest::currentDataTag() ) )
                                     .replace( QLatin1Char( ' ' ), QLatin1Char( '-' ) ) );
    }
}

void
tst_SelvaneWindow::testDebugButton()
{
    makeSettings( QByteArray(), true );
    m_window = std::make_unique< SelvaneWindow >();
    QPushButton* button = m_window->findChild< QPushButton* >( QStringLiteral( "debugButton" ) );
    QVERIFY( button );
    QVERIFY( button->isCheckable() );
    QCOMPARE( button->toolTip(), QStringLiteral( "Show debug information" ) );
    // Whole where the sidebar is wide enough, its start where it is not: never cut on both sides.
    const QString shown = button->text();
    QVERIFY2( shown == button->toolTip()
                  || ( shown.endsWith( QChar( 0x2026 ) ) && button->toolTip().startsWith( shown.chopped( 1 ) ) ),
              qPrintable( shown ) );
    QVERIFY( button->fontMetrics().horizontalAdvance( shown )
             <= m_window->findChild< QWidget* >( QStringLiteral( "sidebarApp" ) )->width() );

    // On: one debug window. Off: it goes.
    button->click();
    QVERIFY( m_window->debugWindow() );
    QCOMPARE( openDebugWindows(), 1 );
    button->click();
    QVERIFY( !m_window->debugWindow() );
    QTRY_COMPARE( openDebugWindows(), 0 );

    // Closed by the user: the button follows.
    button->click();
    QPointer< Selvane::DebugWindow > debugWindow = m_window->debugWindow();
    QVERIFY( debugWindow );
    QVERIFY( QTest::qWaitForWindowExposed( debugWindow.data() ) );
    debugWindow->close();
    QVERIFY( !button->isChecked() );
    QTRY_VERIFY( !debugWindow );
    QCOMPARE( openDebugWindows(), 0 );
}

void
tst_SelvaneWindow::testDebugWindowMasksSecrets()
{
    makeSettings( QByteArray(), true );
    Selvane::GlobalStorage* gs = m_queue->globalStorage();
    gs->insert( Selvane::GSKeys::password(), QStringLiteral( "hunter2" ) );
    gs->insert( Selvane::GSKeys::partitions(),
                QVariantList { QVariantMap { { QStringLiteral( "device" ), QStringLiteral( "/dev/sdz1" ) },
                                             { QStringLiteral( "luksPassphrase" ), QStringLiteral( "hunter3" ) } } } );
    gs->insert( Selvane::GSKeys::hostname(), QStringLiteral( "box" ) );

    Selvane::DebugWindow window;
    const QTreeView* view = window.findChild< QTreeView* >( QStringLiteral( "globalStorageView" ) );
    QVERIFY( view );
    const QAbstractItemModel* storage = view->model();
    QStringList values = allTexts( storage, 1 );
    QVERIFY( values.contains( QStringLiteral( "box" ) ) );
    QVERIFY( values.contains( QStringLiteral( "/dev/sdz1" ) ) );
    QVERIFY( !values.contains( QStringLiteral( "hunter2" ) ) );
    QVERIFY( !values.contains( QStringLiteral( "hunter3" ) ) );
    QCOMPARE( values.count( QStringLiteral( "<masked>" ) ), 2 );

    const QString shots = qEnvironmentVariable( "SELVANE_TEST_SCREENSHOT_DIR" );
    if ( !shots.isEmpty() )
    {
        window.show();
        QVERIFY( QTest::qWaitForWindowExposed( &window ) );
        window.grab().save( shots + QStringLiteral( "/debugwindow.png" ) );
    }

    // Later changes show up.
    gs->insert( Selvane::GSKeys::locale(), QStringLiteral( "de_DE.UTF-8" ) );
    QTRY_VERIFY( allTexts( storage, 1 ).contains( QStringLiteral( "de_DE.UTF-8" ) ) );

    gs->remove( Selvane::GSKeys::password() );
    gs->remove( Selvane::GSKeys::partitions() );
    gs->remove( Selvane::GSKeys::locale() );
    gs->remove( Selvane::GSKeys::hostname() );
}

void
tst_SelvaneWindow::testEnlarge()
{
    makeSettings( QByteArray(), false );
    m_window = std::make_unique< SelvaneWindow >();
    const int available = m_window->screen()->availableGeometry().height();
    const int width = m_window->width();
    QCOMPARE( m_window->height(), 520 );

    // Low on the screen, as a centred window is on a small one: growing
    // moves it up, so that its buttons stay on the screen.
    const QRect screen = m_window->screen()->availableGeometry();
    m_window->move( screen.left(), screen.bottom() + 1 - 520 );
    m_window->enlarge( QSize( 0, 40 ) );
    QCOMPARE( m_window->height(), qMin( 560, available ) );
    QVERIFY( screen.contains( m_window->frameGeometry() ) );
    m_window->enlarge( QSize( 50, 10000 ) );
    QCOMPARE( m_window->height(), available );
    QCOMPARE( m_window->width(), width );
    QVERIFY( screen.contains( m_window->frameGeometry() ) );

    // The default branding lets pages ask; the request reaches the window.
    Q_EMIT Selvane::ViewManager::instance()->enlarge( QSize( 0, 1 ) );
    QCOMPARE( m_window->height(), available );
}

void
tst_SelvaneWindow::testCloseRefusedWithoutCancel()
{
    makeSettings( "disableCancel: true\n", false );
    m_window = std::make_unique< SelvaneWindow >();
    // With a page to go, the run is not at its end: closing is cancelling.
    Page first, last;
    Selvane::ViewManager::instance()->addViewStep( &first );
    Selvane::ViewManager::instance()->addViewStep( &last );
    QVERIFY( !( m_window->windowFlags() & Qt::WindowCloseButtonHint ) );
    m_window->show();
    QVERIFY( QTest::qWaitForWindowExposed( m_window.get() ) );
    QVERIFY( !m_window->close() );
    QVERIFY( m_window->isVisible() );
    m_window.reset();
}

QTEST_MAIN( tst_SelvaneWindow )

#include "tst_selvanewindow.moc"
