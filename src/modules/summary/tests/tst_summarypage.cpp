/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "summarypage.h"
#include "summaryviewstep.h"

#include "gui/guihelpers.h"
#include "jobqueue.h"
#include "settings.h"
#include "viewmanager.h"
#include "viewpages/executionviewstep.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace
{
/// A page with a fixed summary: a text, and a widget of a given height (none for 0).
class TestStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    // With the defaults the step has neither text nor widget, which is the case the summary page
    // skips.
    TestStep( const QString& name, const QString& status = QString(), int widgetHeight = 0 )
        : m_name( name )
        , m_status( status )
        , m_widgetHeight( widgetHeight )
    {
    }
    ~TestStep() override
    {
        // The pointer is null if the view manager's stack has already deleted the page, and a page
        // with a parent is left to that parent.
        if ( m_widget && !m_widget->parent() )
        {
            delete m_widget;
        }
    }
    QString prettyName() const override { return m_name; }
    QString prettyStatus() const override { return m_status; }
    QWidget* createSummaryWidget() const override
    {
        if ( m_widgetHeight <= 0 )
        {
            return nullptr;
        }
        // Each call makes a new widget without a parent, and the summary's layout takes it over.
        // The object name, such as "a-summary", lets a test find it again in the content.
        auto* w = new QWidget;
        w->setObjectName( m_name + QStringLiteral( "-summary" ) );
        // A plain QWidget has no size hint of its own; the fixed height makes it count with
        // exactly this many pixels in the layout.
        w->setFixedHeight( m_widgetHeight );
        return w;
    }
    QWidget* widget() override { return m_widget; }
    bool isNextEnabled() const override { return true; }
    bool isBackEnabled() const override { return true; }
    bool isAtBeginning() const override { return true; }
    bool isAtEnd() const override { return true; }
    Selvane::JobList jobs() const override { return {}; }

private:
    QString m_name;
    QString m_status;
    int m_widgetHeight;
    // Every TestStep makes its own page, so a QApplication must exist before the first one is
    // constructed.
    QPointer< QWidget > m_widget = new QWidget;
};

bool
writeSettings( const QString& path, bool setupMode )
{
    QFile f( path );
    // Truncating lets a second call on the same path replace the first settings completely. The
    // file is closed when f goes out of scope, so the caller can read it right after the return.
    if ( !f.open( QIODevice::WriteOnly | QIODevice::Truncate ) )
    {
        return false;
    }
    f.write( QByteArray( "branding: default\nsequence:\n  - show: [ summary ]\nsetupMode: " )
             + ( setupMode ? "true" : "false" ) + "\n" );
    return true;
}

QStringList
labelTexts( const QWidget* content )
{
    QStringList texts;
    // The search goes through all levels and yields children in the order they were added, so a
    // title comes directly before the text of its step.
    for ( const QLabel* label : content->findChildren< QLabel* >() )
    {
        texts << label->text();
    }
    return texts;
}
}  // namespace

// Each test works on a fresh job queue and view manager. Steps added to the manager are also kept
// in m_steps, and cleanup() takes everything down again, even after a failed check has ended the
// test early.
class tst_SummaryPage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void testStep();
    void testStepsForSummary_data();
    void testStepsForSummary();
    void testContent_data();
    void testContent();
    void testLeave();
    void testEnlarge_data();
    void testEnlarge();
    void testHeader();

private:
    /// Adds steps named by @p names to a new view manager: "E" an execution step, "S" the summary step under test.
    void buildSequence( const QStringList& names );
    // Does not own the step: it points to an entry of m_steps or, in testStepsForSummary(), to a
    // step held by a local pointer.
    SummaryViewStep* m_summary = nullptr;
    // Owns its steps, which have no QObject parent; cleanup() deletes them.
    QList< Selvane::ViewStep* > m_steps;

    QTemporaryDir m_dir;
    std::unique_ptr< Selvane::JobQueue > m_queue;
};

void
tst_SummaryPage::initTestCase()
{
    // The title font is twice this size, which is where the 20 points in testContent() and
    // testEnlarge() come from.
    SelvaneUtils::setDefaultFontSize( 10 );
    QVERIFY( m_dir.isValid() );
}

void
tst_SummaryPage::init()
{
    // The queue is there before a test makes its manager and steps, and cleanup() resets it only
    // after they are gone.
    m_queue = std::make_unique< Selvane::JobQueue >();
}

void
tst_SummaryPage::cleanup()
{
    // The manager's stack holds the pages: it goes first, the steps after.
    delete Selvane::ViewManager::instance();
    // No event loop need run between two tests, so deletions queued with deleteLater() are carried
    // out here, while the steps still exist.
    QCoreApplication::sendPostedEvents( nullptr, QEvent::DeferredDelete );
    qDeleteAll( m_steps );
    // qDeleteAll() leaves the dangling pointers in the list; without clearing it the next
    // cleanup() would delete them a second time.
    m_steps.clear();
    m_summary = nullptr;
    m_queue.reset();
}

void
tst_SummaryPage::buildSequence( const QStringList& names )
{
    auto* manager = Selvane::ViewManager::instance( nullptr );
    for ( const QString& name : names )
    {
        Selvane::ViewStep* step = nullptr;
        if ( name == QStringLiteral( "E" ) )
        {
            step = new Selvane::ExecutionViewStep();
        }
        else if ( name == QStringLiteral( "S" ) )
        {
            // Only "S" is remembered as the step under test; "S2" below is a further summary step
            // that merely takes up a place in the sequence.
            step = m_summary = new SummaryViewStep();
        }
        else if ( name == QStringLiteral( "S2" ) )
        {
            step = new SummaryViewStep();
        }
        else
        {
            // Any other name gives an ordinary page with a text, so "a" reports "status of a" and
            // is shown in the summary.
            step = new TestStep( name, QStringLiteral( "status of " ) + name );
        }
        m_steps << step;
        manager->addViewStep( step );
    }
}

void
tst_SummaryPage::testStep()
{
    SummaryViewStep step;
    QCOMPARE( step.prettyName(), QStringLiteral( "Summary" ) );
    QVERIFY( step.isNextEnabled() && step.isBackEnabled() && step.isAtBeginning() && step.isAtEnd() );
    QVERIFY( step.jobs().isEmpty() );
    // With no text and no widget of its own, a summary step listed by another summary page gets no
    // block there.
    QVERIFY( step.prettyStatus().isEmpty() );
    QVERIFY( !step.createSummaryWidget() );
    QVERIFY( step.widget() );
    QCOMPARE( step.widget()->objectName(), QStringLiteral( "summaryStep" ) );
    QVERIFY( !step.widget()->parent() );

    QWidget parent;
    // The given parent is ignored on purpose, so the page still has none and the view manager can
    // adopt it later.
    SummaryPage page( &step, &parent );
    QVERIFY( !page.parent() );
}

void
tst_SummaryPage::testStepsForSummary_data()
{
    QTest::addColumn< QStringList >( "sequence" );
    QTest::addColumn< QStringList >( "summarised" );

    // The steps after "S" are not reached, so neither the execution step nor "finish" matters
    // here.
    QTest::newRow( "first phase" ) << QStringList {
        QStringLiteral( "welcome" ), QStringLiteral( "locale" ), QStringLiteral( "users" ), QStringLiteral( "S" ),
        QStringLiteral( "E" ),       QStringLiteral( "S2" ),     QStringLiteral( "finish" )
    } << QStringList { QStringLiteral( "welcome" ), QStringLiteral( "locale" ), QStringLiteral( "users" ) };
    // The first "E" drops "welcome" and "S2"; the loop then stops at "S", before the second "E"
    // could drop "users".
    QTest::newRow( "second phase" ) << QStringList {
        QStringLiteral( "welcome" ), QStringLiteral( "S2" ), QStringLiteral( "E" ),     QStringLiteral( "users" ),
        QStringLiteral( "S" ),       QStringLiteral( "E" ),  QStringLiteral( "finish" )
    } << QStringList { QStringLiteral( "users" ) };
    // "E" empties the list and "S" follows at once, so nothing is left to summarise.
    QTest::newRow( "nothing since the execution" ) << QStringList { QStringLiteral( "welcome" ),
                                                                    QStringLiteral( "S2" ),
                                                                    QStringLiteral( "E" ),
                                                                    QStringLiteral( "S" ),
                                                                    QStringLiteral( "finish" ) }
                                                   << QStringList();
    // Only the page's own step ends the loop. "S2" is an ordinary entry and appears under its
    // prettyName(), "Summary".
    QTest::newRow( "other summary page counts" )
        << QStringList { QStringLiteral( "welcome" ), QStringLiteral( "S2" ), QStringLiteral( "S" ) }
        << QStringList { QStringLiteral( "welcome" ), QStringLiteral( "Summary" ) };
    // Without "S" the loop runs to the end of the list, and only "E" cuts off what came before it.
    QTest::newRow( "not in the list" ) << QStringList {
        QStringLiteral( "a" ), QStringLiteral( "E" ), QStringLiteral( "b" ), QStringLiteral( "c" )
    } << QStringList { QStringLiteral( "b" ), QStringLiteral( "c" ) };
}

void
tst_SummaryPage::testStepsForSummary()
{
    QFETCH( QStringList, sequence );
    QFETCH( QStringList, summarised );

    const bool inList = sequence.contains( QStringLiteral( "S" ) );
    buildSequence( sequence );
    std::unique_ptr< SummaryViewStep > outside;
    if ( !inList )
    {
        // This step is neither in the manager nor in m_steps, so the local pointer alone deletes
        // it. Its page has no parent and goes through deleteLater(), which cleanup() carries out.
        outside = std::make_unique< SummaryViewStep >();
        m_summary = outside.get();
    }
    auto* page = qobject_cast< SummaryPage* >( m_summary->widget() );
    QVERIFY( page );

    QStringList names;
    for ( const auto* step : page->stepsForSummary( Selvane::ViewManager::instance()->viewSteps() ) )
    {
        names << step->prettyName();
    }
    QCOMPARE( names, summarised );
    if ( outside )
    {
        // The local step dies on return, and the member must not keep pointing to it.
        m_summary = nullptr;
    }
}

void
tst_SummaryPage::testContent_data()
{
    QTest::addColumn< QStringList >( "statuses" );  // of the steps a, b, c
    QTest::addColumn< QList< int > >( "widgetHeights" );
    QTest::addColumn< QStringList >( "labels" );
    QTest::addColumn< QStringList >( "widgets" );

    // Step b has neither text nor widget, so not even its title is expected.
    QTest::newRow( "texts only" ) << QStringList { QStringLiteral( "A" ), QStringLiteral( "" ), QStringLiteral( "C" ) }
                                  << QList< int > { 0, 0, 0 }
                                  << QStringList { QStringLiteral( "a" ),
                                                   QStringLiteral( "A" ),
                                                   QStringLiteral( "c" ),
                                                   QStringLiteral( "C" ) }
                                  << QStringList();
    // Step a gets a title but no text label, which is why "a" is followed directly by "b".
    QTest::newRow( "widget without text" )
        << QStringList { QStringLiteral( "" ), QStringLiteral( "B" ), QStringLiteral( "" ) }
        << QList< int > { 20, 0, 0 }
        << QStringList { QStringLiteral( "a" ), QStringLiteral( "b" ), QStringLiteral( "B" ) }
        << QStringList { QStringLiteral( "a-summary" ) };
    QTest::newRow( "text and widget" ) << QStringList { QStringLiteral( "" ),
                                                        QStringLiteral( "" ),
                                                        QStringLiteral( "C" ) }
                                       << QList< int > { 0, 0, 15 }
                                       << QStringList { QStringLiteral( "c" ), QStringLiteral( "C" ) }
                                       << QStringList { QStringLiteral( "c-summary" ) };
    // Only the closing stretch is left in the layout, so the count checked in testContent() comes
    // to 1.
    QTest::newRow( "nothing to show" ) << QStringList { QStringLiteral( "" ),
                                                        QStringLiteral( "" ),
                                                        QStringLiteral( "" ) }
                                       << QList< int > { 0, 0, 0 } << QStringList() << QStringList();
}

void
tst_SummaryPage::testContent()
{
    QFETCH( QStringList, statuses );
    QFETCH( QList< int >, widgetHeights );
    QFETCH( QStringList, labels );
    QFETCH( QStringList, widgets );

    auto* manager = Selvane::ViewManager::instance( nullptr );
    const QStringList names { QStringLiteral( "a" ), QStringLiteral( "b" ), QStringLiteral( "c" ) };
    for ( int i = 0; i < names.count(); ++i )
    {
        auto* step = new TestStep( names.at( i ), statuses.at( i ), widgetHeights.at( i ) );
        m_steps << step;
        manager->addViewStep( step );
    }
    // The summary step is added last, so that a, b and c all lie before it.
    m_summary = new SummaryViewStep();
    m_steps << m_summary;
    manager->addViewStep( m_summary );

    auto* page = qobject_cast< SummaryPage* >( m_summary->widget() );
    m_summary->onActivate();
    QWidget* content = page->contentWidget();
    QVERIFY( content );
    // The content must be the very widget the scroll area shows, not just one the page holds.
    QCOMPARE( page->findChild< QScrollArea* >()->widget(), content );
    QCOMPARE( labelTexts( content ), labels );

    QStringList widgetNames;
    // The name suffix picks out the steps' own widgets and passes over the labels, which have no
    // object name.
    for ( const QWidget* w : content->findChildren< QWidget* >( QRegularExpression( QStringLiteral( "-summary$" ) ) ) )
    {
        widgetNames << w->objectName();
    }
    QCOMPARE( widgetNames, widgets );

    // Title, spacing, row for each shown step, 12 pixels between them, a stretch at the end.
    const int shown = labels.count() - statuses.filter( QRegularExpression( QStringLiteral( "." ) ) ).count();
    // Every shown step has one title, and each non-empty status adds one more label, so labels
    // minus statuses gives the shown steps: 4 - 2 = 2 for "texts only".
    const QLayout* layout = content->layout();
    // For two shown steps this is 2 * 3 + 1 + 1 = 8 items; for none it is the stretch alone.
    QCOMPARE( layout->count(), shown * 3 + qMax( 0, shown - 1 ) + 1 );
    QVERIFY( layout->itemAt( layout->count() - 1 )->spacerItem() );
    QCOMPARE( layout->contentsMargins(), QMargins() );
    QCOMPARE( layout->spacing(), 0 );
    if ( shown > 1 )
    {
        // Items 0 to 2 are the first block, so the gap before the second block is item 3.
        QCOMPARE( layout->itemAt( 3 )->spacerItem()->sizeHint().height(), 12 );
    }

    const auto titles = content->findChildren< QLabel* >();
    if ( !titles.isEmpty() )
    {
        // The first label found is the title of the first shown step; 20 is twice the default size
        // set in initTestCase().
        QCOMPARE( titles.first()->font().pointSize(), 20 );
        QCOMPARE( titles.first()->font().weight(), int( QFont::Light ) );
    }
}

void
tst_SummaryPage::testLeave()
{
    buildSequence( { QStringLiteral( "a" ), QStringLiteral( "S" ) } );
    auto* page = qobject_cast< SummaryPage* >( m_summary->widget() );
    m_summary->onActivate();
    // A QPointer turns null when its widget is deleted, which shows that onLeave() really destroys
    // the old content.
    QPointer< QWidget > shown = page->contentWidget();
    QCOMPARE( labelTexts( shown ), ( QStringList { QStringLiteral( "a" ), QStringLiteral( "status of a" ) } ) );

    m_summary->onLeave();
    QVERIFY( !shown );
    QVERIFY( page->contentWidget() );
    QVERIFY( labelTexts( page->contentWidget() ).isEmpty() );
    // The empty content is not yet in the scroll area; until the next activation the page's
    // destructor is responsible for it.
    QVERIFY( !page->contentWidget()->parent() );

    // Each activation shows the steps' current state, not an old one.
    m_summary->onActivate();
    // A second activation without leaving in between must replace the blocks, not append them
    // again.
    m_summary->onActivate();
    QCOMPARE( labelTexts( page->contentWidget() ),
              ( QStringList { QStringLiteral( "a" ), QStringLiteral( "status of a" ) } ) );
}

void
tst_SummaryPage::testEnlarge_data()
{
    QTest::addColumn< int >( "extra" );  // content height beyond the viewport; negative: it fits
    QTest::addColumn< bool >( "enlarges" );

    // The requested growth is 2 more than the excess, so 102 here and 3 in the next row.
    QTest::newRow( "100 too tall" ) << 100 << true;
    QTest::newRow( "1 too tall" ) << 1 << true;
    // Equal heights are the boundary: the page asks for more room only when its content is
    // strictly taller.
    QTest::newRow( "fits exactly" ) << 0 << false;
    QTest::newRow( "fits" ) << -50 << false;
}

void
tst_SummaryPage::testEnlarge()
{
    QFETCH( int, extra );
    QFETCH( bool, enlarges );

    auto* manager = Selvane::ViewManager::instance( nullptr );
    m_summary = new SummaryViewStep();
    auto* page = qobject_cast< SummaryPage* >( m_summary->widget() );
    page->resize( 500, 400 );
    page->show();
    // The scroll area gets its real height only once the page's layout has been applied, so it is
    // measured after the window is exposed.
    QVERIFY( QTest::qWaitForWindowExposed( page ) );
    const int viewport = page->findChild< QScrollArea* >()->height();

    // A step with only a widget: its content is the title, the half-height spacing and the widget.
    QLabel probe( QStringLiteral( "w" ) );
    QFont font = page->font();
    font.setWeight( QFont::Light );
    font.setPointSize( 20 );
    probe.setFont( font );
    // The probe has the font of a title label, so its hint is the title's height; what is left for
    // the widget follows by subtraction.
    const int overhead = probe.sizeHint().height() + SelvaneUtils::defaultFontHeight() / 2;
    // The status is empty, so no text label adds height. Title, spacing and widget together come
    // to viewport + extra.
    auto* step = new TestStep( QStringLiteral( "w" ), QString(), viewport + extra - overhead );
    m_steps << step << m_summary;
    manager->addViewStep( step );
    manager->addViewStep( m_summary );

    // Both spies are in place before the activation, as the signal is sent during onActivate()
    // itself.
    QSignalSpy stepSpy( m_summary, &Selvane::ViewStep::enlarge );
    QSignalSpy managerSpy( manager, &Selvane::ViewManager::enlarge );
    m_summary->onActivate();
    // Confirms the height calculation first; if it were off, the signal counts below would test a
    // different case.
    QCOMPARE( page->contentWidget()->sizeHint().height(), viewport + extra );
    QCOMPARE( stepSpy.count(), enlarges ? 1 : 0 );
    // The manager has to pass the step's request on once, and stay silent when there is none.
    QCOMPARE( managerSpy.count(), enlarges ? 1 : 0 );
    if ( enlarges )
    {
        QCOMPARE( stepSpy.first().first().toSize(), QSize( 0, extra + 2 ) );
    }
}

void
tst_SummaryPage::testHeader()
{
    const QString path = m_dir.filePath( QStringLiteral( "settings.conf" ) );
    QVERIFY( writeSettings( path, true ) );
    auto settings = std::make_unique< Selvane::Settings >( path, false );
    QVERIFY( settings->isSetupMode() );

    SummaryViewStep step;
    auto* page = step.widget();
    // Searching direct children only finds the header and leaves out labels inside the scroll
    // area.
    auto header = [ page ]()
    { return page->findChildren< QLabel* >( QString(), Qt::FindDirectChildrenOnly ).first()->text(); };
    QCOMPARE( header(),
              QStringLiteral( "This is an overview of what will happen once you start the setup procedure." ) );

    QVERIFY( writeSettings( path, false ) );
    // The first settings object is still alive when the second is made, which brings this warning.
    // The expectation must be set before the message appears, and the test fails if it never does.
    QTest::ignoreMessage( QtWarningMsg, "WARNING: Settings were loaded twice; the newer ones are used." );
    auto installer = std::make_unique< Selvane::Settings >( path, false );
    QEvent change( QEvent::LanguageChange );
    // sendEvent() delivers at once, so the retranslator has set the header again before the next
    // check. No translation changes here; the new text comes from the changed mode.
    QCoreApplication::sendEvent( page, &change );
    QCOMPARE( header(),
              QStringLiteral( "This is an overview of what will happen once you start the install procedure." ) );
    // The newer settings go first, then the older ones, both while the step and its page still
    // exist.
    installer.reset();
    settings.reset();
}

// With Qt Widgets this main function creates a QApplication, which the widgets need. The moc file
// is included below because classes with Q_OBJECT are defined in this source file.
QTEST_MAIN( tst_SummaryPage )

#include "tst_summarypage.moc"
