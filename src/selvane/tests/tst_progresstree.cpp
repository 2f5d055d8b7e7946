/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "progresstree/progresstreedelegate.h"
#include "progresstree/progresstreeitem.h"
#include "progresstree/progresstreemodel.h"
#include "progresstree/progresstreeview.h"
#include "progresstree/viewstepitem.h"

#include "branding.h"
#include "gui/guihelpers.h"
#include "jobqueue.h"
#include "settings.h"
#include "viewmanager.h"
#include "viewpages/viewstep.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{
class FakeStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    // An empty key is allowed: the "Built in" page is created that way and its tool tip then gives
    // "built-in" as the source.
    FakeStep( const QString& name, const QString& key )
        : m_name( name )
        , m_widget( new QWidget )
    {
        setModuleInstanceKey( key );
    }
    ~FakeStep() override
    {
        // Once the widget has a parent, that parent owns and deletes it. Only a widget that was
        // never placed anywhere is still this step's to delete.
        if ( !m_widget->parent() )
        {
            delete m_widget;
        }
    }
    QString prettyName() const override { return m_name; }
    QString prettyStatus() const override { return QStringLiteral( "status of " ) + m_name; }
    QWidget* widget() override { return m_widget; }
    bool isNextEnabled() const override { return true; }
    bool isBackEnabled() const override { return true; }
    bool isAtBeginning() const override { return true; }
    bool isAtEnd() const override { return true; }
    Selvane::JobList jobs() const override { return {}; }

private:
    QString m_name;
    QWidget* m_widget;
};

// Counts paint events on whatever object it is installed on. It declares no signals or slots, so
// it does without Q_OBJECT.
class PaintCounter : public QObject
{
public:
    using QObject::QObject;
    bool eventFilter( QObject*, QEvent* event ) override
    {
        if ( event->type() == QEvent::Paint )
        {
            ++paints;
        }
        // Returning false lets the event go on to the watched object, so counting does not
        // suppress the painting.
        return false;
    }
    int paints = 0;
};

// The colours are repeated as literals in the painting tests: testRowColours expects #abcdef
// behind the current row and #102030 behind the others. Change them together.
const char brandingText[] = "componentName: tree\n"
                            "style:\n"
                            "    sidebarBackground: \"#102030\"\n"
                            "    sidebarText: \"#ffffff\"\n"
                            "    currentStepText: \"#000000\"\n"
                            "    currentStepBackground: \"#abcdef\"\n";
}  // namespace

// The tests share one view manager and run in the order the slots are declared, which matters
// because some of them add steps that stay for the later ones. testModel needs exactly three steps
// at its start, so it comes before anything that adds more.
class tst_ProgressTree : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();

    void testModel();
    void testToolTip_data();
    void testToolTip();
    void testViewFollowsCurrentStep();
    void testDelegatePasses_data();
    void testDelegatePasses();
    void testRowColours();

private:
    // Replaces the settings object with a fresh one in the wanted debug mode.
    void makeSettings( bool debug );

    QTemporaryDir m_dir;
    std::unique_ptr< Selvane::JobQueue > m_queue;
    std::unique_ptr< Selvane::Branding > m_branding;
    std::unique_ptr< Selvane::Settings > m_settings;
    std::unique_ptr< Selvane::ViewManager > m_manager;
    // Every step handed to the manager is also kept here, because cleanupTestCase deletes the
    // steps through this list. A test that adds a step must append it.
    QList< FakeStep* > m_steps;
};

void
tst_ProgressTree::initTestCase()
{
    QVERIFY( m_dir.isValid() );
    const QString brandingPath = m_dir.filePath( QStringLiteral( "branding.desc" ) );
    QFile f( brandingPath );
    QVERIFY( f.open( QIODevice::WriteOnly ) );
    f.write( brandingText );
    // Closing flushes the buffered text to disk before Branding reads the file by its path.
    f.close();

    // testDelegatePasses compares font sizes with this default, so it is fixed here instead of
    // depending on the desktop's font.
    SelvaneUtils::setDefaultFontSize( 10 );
    m_queue = std::make_unique< Selvane::JobQueue >();
    m_branding = std::make_unique< Selvane::Branding >( brandingPath );
    QVERIFY( m_branding->isValid() );
    makeSettings( false );

    // The manager is created without a parent, which leaves the unique_ptr as its sole owner.
    m_manager.reset( Selvane::ViewManager::instance( nullptr ) );
    // The order of adding is the row order: Welcome is row 0, Built in row 1 and Finish row 2.
    m_steps << new FakeStep( QStringLiteral( "Welcome" ), QStringLiteral( "welcome@welcome" ) )
            << new FakeStep( QStringLiteral( "Built in" ), QString() )
            << new FakeStep( QStringLiteral( "Finish" ), QStringLiteral( "finished@finished" ) );
    for ( FakeStep* step : qAsConst( m_steps ) )
    {
        m_manager->addViewStep( step );
    }
}

void
tst_ProgressTree::cleanupTestCase()
{
    // The manager goes before the steps, so it never holds pointers to steps that are already
    // deleted.
    m_manager.reset();
    qDeleteAll( m_steps );
}

void
tst_ProgressTree::makeSettings( bool debug )
{
    // The old object is destroyed before the new one is built. Assigning the result of make_unique
    // alone would have both alive for a moment.
    m_settings.reset();
    const QString path = m_dir.filePath( QStringLiteral( "settings.conf" ) );
    QFile f( path );
    QVERIFY( f.open( QIODevice::WriteOnly ) );
    f.write( "sequence: [ { show: [ welcome ] } ]\nbranding: tree\n" );
    f.close();
    m_settings = std::make_unique< Selvane::Settings >( path, debug );
}

void
tst_ProgressTree::testModel()
{
    ProgressTreeModel model;
    QCOMPARE( model.rowCount(), 3 );
    QCOMPARE( model.columnCount(), 1 );

    const QModelIndex first = model.index( 0, 0 );
    QVERIFY( first.isValid() );
    QCOMPARE( first.data( Qt::DisplayRole ).toString(), QStringLiteral( "Welcome" ) );
    QCOMPARE( model.index( 2, 0 ).data().toString(), QStringLiteral( "Finish" ) );
    // With three rows the valid range is 0 to 2, so 3 and -1 test the first value past each end.
    QVERIFY( !model.index( 3, 0 ).isValid() );
    QVERIFY( !model.index( -1, 0 ).isValid() );
    QVERIFY( !model.parent( first ).isValid() );
    QCOMPARE( model.rowCount( first ), 0 );
    QCOMPARE( model.flags( first ), Qt::ItemIsEnabled );
    QCOMPARE( model.flags( QModelIndex() ), Qt::NoItemFlags );
    QVERIFY( !model.headerData( 0, Qt::Horizontal, Qt::DisplayRole ).isValid() );
    QVERIFY( !first.data( Qt::DecorationRole ).isValid() );

    QVERIFY( !model.indexFromItem( nullptr ).isValid() );
    // The index carries its item as the internal pointer, which makes the round trip from index to
    // item and back testable. The item's parent is the invisible root, which has no index of its
    // own.
    auto* item = static_cast< ProgressTreeItem* >( model.index( 1, 0 ).internalPointer() );
    QCOMPARE( model.indexFromItem( item ), model.index( 1, 0 ) );
    QVERIFY( !model.indexFromItem( item->parent() ).isValid() );

    // A page row takes no children (and leaves the offered item to its owner).
    ViewStepItem stepRow( m_steps.first() );
    // Both items live on the stack, so if appendChild took ownership, the second one would be
    // destroyed twice.
    ViewStepItem other( m_steps.last() );
    stepRow.appendChild( &other );
    QCOMPARE( stepRow.childCount(), 0 );
    QVERIFY( !stepRow.child( 0 ) );

    // Pages added after the model exist do not appear in it.
    m_steps << new FakeStep( QStringLiteral( "Late" ), QStringLiteral( "late@late" ) );
    // The fourth step stays in the shared manager, so models built by later tests have at least
    // four rows.
    m_manager->addViewStep( m_steps.last() );
    QCOMPARE( model.rowCount(), 3 );
    ProgressTreeModel later;
    QCOMPARE( later.rowCount(), 4 );
}

void
tst_ProgressTree::testToolTip_data()
{
    QTest::addColumn< bool >( "debug" );
    QTest::addColumn< int >( "row" );
    QTest::addColumn< QString >( "tooltip" );

    // Without debug mode the model returns an invalid variant, which converts to the empty string
    // listed here.
    QTest::newRow( "no debug mode: none" ) << false << 0 << QString();
    QTest::newRow( "module page" )
        << true << 0
        << "<b>Debug information</b><br/>Type:\tViewStep<br/>Pretty:\tWelcome<br/>Status:\tstatus of Welcome"
           "<br/>Source:\twelcome@welcome";
    QTest::newRow( "page without a module" )
        << true << 1
        << "<b>Debug information</b><br/>Type:\tViewStep<br/>Pretty:\tBuilt in<br/>Status:\tstatus of Built in"
           "<br/>Source:\tbuilt-in";
}

void
tst_ProgressTree::testToolTip()
{
    QFETCH( bool, debug );
    QFETCH( int, row );
    QFETCH( QString, tooltip );

    // Each data row sets its own mode before building the model, so the rows do not depend on one
    // another.
    makeSettings( debug );
    ProgressTreeModel model;
    const QVariant value = model.index( row, 0 ).data( Qt::ToolTipRole );
    QCOMPARE( value.isValid(), debug );
    QCOMPARE( value.toString(), tooltip );

    // A row built from callables has no step behind it, so its debug text has only the type and
    // the painted name, without status or source.
    ViewStepItem delegateRow( [] { return QStringLiteral( "Painted" ); }, [] { return nullptr; } );
    QCOMPARE( delegateRow.data( Qt::ToolTipRole ).toString(),
              debug ? QStringLiteral( "<b>Debug information</b><br/>Type:\tDelegate<br/>Pretty:\tPainted" )
                    : QString() );
    makeSettings( false );
}

void
tst_ProgressTree::testViewFollowsCurrentStep()
{
    QWidget sidebar;
    // The sidebar is the view's parent and deletes it when the test returns.
    ProgressTreeView* view = new ProgressTreeView( &sidebar );
    QCOMPARE( ProgressTreeView::instance(), view );
    QCOMPARE( view->objectName(), QStringLiteral( "sidebarMenuApp" ) );
    QCOMPARE( view->selectionMode(), QAbstractItemView::NoSelection );

    ProgressTreeModel model, second;
    view->setModel( &model );
    // The first model sticks: a second call to setModel leaves the view as it was.
    view->setModel( &second );
    QCOMPARE( view->model(), &model );

    sidebar.resize( 200, 400 );
    sidebar.show();
    // A window that is not yet exposed gets no paint events, and the count below would stay at
    // zero.
    QVERIFY( QTest::qWaitForWindowExposed( &sidebar ) );

    auto isCurrent = [ & ]( int row )
    { return model.index( row, 0 ).data( ProgressTreeModel::CurrentStepRole ).toBool(); };
    QCOMPARE( m_manager->currentStepIndex(), 0 );
    QVERIFY( isCurrent( 0 ) );
    QVERIFY( !isCurrent( 1 ) );

    PaintCounter counter;
    view->viewport()->installEventFilter( &counter );
    // Paints still pending from showing the window are delivered first and then dropped from the
    // count, so what is counted afterwards follows the step change.
    QCoreApplication::processEvents();
    counter.paints = 0;

    m_manager->next();
    QCOMPARE( m_manager->currentStepIndex(), 1 );
    QVERIFY( !isCurrent( 0 ) );
    QVERIFY( isCurrent( 1 ) );
    // Repaints arrive through the event loop and not inside next(), so this keeps processing
    // events until one is seen or the wait times out.
    QTRY_VERIFY( counter.paints > 0 );

    // Going back also restores step 0 as the current one in the shared manager.
    m_manager->back();
    QVERIFY( isCurrent( 0 ) );
}

void
tst_ProgressTree::testDelegatePasses_data()
{
    QTest::addColumn< int >( "row" );
    QTest::addColumn< int >( "passes" );

    QTest::newRow( "short name: one pass" ) << 0 << 1;
    // Row -1 is a marker, not an index: the test then adds a step with an overlong name itself and
    // paints the last row.
    QTest::newRow( "name that never fits: five passes" ) << -1 << 5;
}

void
tst_ProgressTree::testDelegatePasses()
{
    QFETCH( int, row );
    QFETCH( int, passes );

    ProgressTreeDelegate delegate;
    QImage image( 200, 60, QImage::Format_ARGB32 );
    QPainter painter( &image );
    QStyleOptionViewItem option;
    option.rect = QRect( 0, 0, 200, 60 );

    if ( row >= 0 )
    {
        ProgressTreeModel model;
        QCOMPARE( delegate.paintViewStep( &painter, option, model.index( row, 0 ) ), passes );
    }
    else
    {
        // Three hundred wide letters cannot fit the 184 pixels of text width at any size tried,
        // while the readable start shows which end of the name was cut.
        const QString name = QStringLiteral( "OEM Configuration " ) + QString( 300, QLatin1Char( 'W' ) );
        m_steps << new FakeStep( name, QStringLiteral( "wide@wide" ) );
        m_manager->addViewStep( m_steps.last() );
        ProgressTreeModel model;
        painter.setBrush( QColor( "#102030" ) );
        painter.setPen( Qt::white );
        QCOMPARE( delegate.paintViewStep( &painter, option, model.index( model.rowCount() - 1, 0 ) ), passes );
        // The last try is four points below the item font (default size + 4).
        QCOMPARE( painter.font().pointSize(), SelvaneUtils::defaultFontSize() );
        // What shows is the name cut at its end, not its middle cut out of a
        // centred line that is too long for the sidebar.
        const QFont last = painter.font();
        painter.end();
        QImage expected( image.size(), image.format() );
        QPainter reference( &expected );
        // The fill covers the entire image, which starts with undefined pixels, so the comparison
        // below is exact everywhere.
        reference.fillRect( option.rect, QColor( "#102030" ) );
        reference.setPen( Qt::white );
        reference.setFont( last );
        // An 8 pixel margin on each side turns the 200 by 60 row into a text area of 184 by 44.
        const QRect textRect = option.rect.adjusted( 8, 8, -8, -8 );
        reference.drawText( textRect,
                            Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine,
                            QFontMetrics( last ).elidedText( name, Qt::ElideRight, textRect.width() ) );
        reference.end();
        QCOMPARE( image, expected );
    }
    QVERIFY( delegate.sizeHint( option, QModelIndex() ) == option.rect.size() );
    // The temporary model lives until the end of the full expression, so its index is still valid
    // during the call. A height above 16 means there is room for text beyond the two 8 pixel
    // margins.
    QVERIFY( delegate.sizeHint( option, ProgressTreeModel().index( 0, 0 ) ).height() > 16 );
}

void
tst_ProgressTree::testRowColours()
{
    // The current page in the branding's current-step colour, the others in the sidebar's.
    ProgressTreeModel model;
    ProgressTreeDelegate delegate;
    QStyleOptionViewItem option;
    option.rect = QRect( 0, 0, 120, 40 );

    for ( int row : { 0, 1 } )
    {
        QImage image( 120, 40, QImage::Format_ARGB32 );
        // Starting from transparent ensures that the colour read back was put there by the
        // delegate.
        image.fill( Qt::transparent );
        QPainter painter( &image );
        painter.setBrush( QColor( "#102030" ) );
        delegate.paintViewStep( &painter, option, model.index( row, 0 ) );
        painter.end();
        const bool current = row == m_manager->currentStepIndex();
        // Pixel (1, 1) lies inside the margin, where no text is drawn, so it shows pure
        // background. With step 0 current, row 0 gives #abcdef and row 1 gives #102030.
        QCOMPARE( image.pixelColor( 1, 1 ), current ? QColor( "#abcdef" ) : QColor( "#102030" ) );
    }
}

// Supplies a main() with a QApplication, which the widgets and font drawing need. The moc output
// is included after it because the Q_OBJECT classes are defined in a source file, not a header.
QTEST_MAIN( tst_ProgressTree )

#include "tst_progresstree.moc"
