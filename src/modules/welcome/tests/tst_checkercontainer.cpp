/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "checkercontainer.h"
#include "resultslistwidget.h"
#include "resultwidget.h"
#include "testsupport/labeltext.h"
#include "welcomefixture.h"

#include "utils/translation.h"
#include "widgets/waitingwidget.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

namespace
{
// The language-change events that a new translator brings are posted: deliver them.
void
useLanguage( const char* name )
{
    SelvaneUtils::installTranslator( QLocale( QLatin1String( name ) ), QString(), qApp );
    // The null receiver means that the events of all objects are delivered, so the texts have
    // changed when this returns and a test can compare them at once.
    QCoreApplication::sendPostedEvents( nullptr, QEvent::LanguageChange );
}
}  // namespace

namespace
{
// Builds an entry whose texts give away their source: "ram" yields "check ram" and "failed ram".
// With details false the check text is empty, which keeps the entry out of the details dialog. The
// text functions hold the name by value because they are called long after this returns.
Selvane::RequirementEntry
makeEntry( const char* name, bool satisfied, bool mandatory, bool details = true )
{
    const QString n = QLatin1String( name );
    return { n,
             details
                 ? Selvane::RequirementEntry::TextFunction( [ n ] { return QStringLiteral( "check %1" ).arg( n ); } )
                 : Selvane::RequirementEntry::TextFunction( [] { return QString(); } ),
             [ n ] { return QStringLiteral( "failed %1" ).arg( n ); },
             satisfied,
             mandatory };
}

// Collects the texts of the result rows below the parent, in the order the rows were created. Icon
// labels carry a pixmap and no text, so the empty check drops them. The search is recursive:
// called on the results widget while a details dialog is open, it would return the dialog's rows
// as well.
QStringList
rowTexts( const QWidget* parent )
{
    QStringList texts;
    for ( const auto* row : parent->findChildren< ResultWidget* >() )
    {
        for ( const auto* label : row->findChildren< QLabel* >() )
        {
            if ( !label->text().isEmpty() )
            {
                texts << label->text();
            }
        }
    }
    return texts;
}

// Finds the label by the object name that ResultsListWidget::init() gives it. It is null until the
// results have been built, so the tests call this only after requirementsComplete().
QLabel*
explanation( const QWidget* parent )
{
    return parent->findChild< QLabel* >( QStringLiteral( "resultsExplanation" ) );
}
}  // namespace

// Drives a CheckerContainer by calling its progress, checked and complete methods directly, with
// no real checks behind them, and inspects the widgets it builds. The expected product names rely
// on the branding of the fixture, which has to exist before a container is built.
class tst_CheckerContainer : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs init() before and cleanup() after each test function, and for a data-driven
    // test around each data row, so no row sees the fixture of another.
    void init();
    void cleanup();

    void testWaiting();
    void testResults_data();
    void testResults();
    void testDetailsDialog();
    void testRetranslation();
    void testEscapedProductName();

private:
    std::unique_ptr< WelcomeFixture > m_fixture;
};

void
tst_CheckerContainer::init()
{
    m_fixture = std::make_unique< WelcomeFixture >();
    QVERIFY( m_fixture->isValid() );
}

void
tst_CheckerContainer::cleanup()
{
    // Tests compare English texts and testDetailsDialog() ends in German, so the language is put
    // back here, where it also happens after a failed test.
    useLanguage( "en_US" );
    m_fixture.reset();
}

// Follows one container from the waiting page to the results, then checks that the first
// completion is final.
void
tst_CheckerContainer::testWaiting()
{
    CheckerContainer container;
    auto* waiting = container.findChild< WaitingWidget* >();
    QVERIFY( waiting );
    const auto hasText = [ & ]( const QString& text )
    {
        for ( const auto* l : waiting->findChildren< QLabel* >() )
        {
            if ( l->text() == text )
            {
                return true;
            }
        }
        return false;
    };
    QVERIFY( hasText( QStringLiteral( "Gathering system information..." ) ) );

    container.requirementsProgress( QStringLiteral( "Waiting for 1 module(s)." ) );
    QVERIFY( hasText( QStringLiteral( "Waiting for 1 module(s)." ) ) );
    // Before completion the verdict reads false, so a page still waiting does not count as passed.
    QVERIFY( !container.verdict() );

    container.requirementsChecked( { makeEntry( "ram", false, false ) } );
    // The verdict is true despite the failed "ram" entry, because that entry is not mandatory.
    container.requirementsComplete( true );
    QVERIFY( container.verdict() );
    QVERIFY( container.findChild< ResultsListWidget* >() );
    // The spinner goes; later progress texts and reports change nothing.
    QTRY_VERIFY( !container.findChild< WaitingWidget* >() );
    // The late report carries the opposite verdict on purpose: if it were taken over, verdict()
    // would turn false, and if it built the page again, there would be two result lists.
    container.requirementsProgress( QStringLiteral( "late" ) );
    container.requirementsComplete( false );
    QVERIFY( container.verdict() );
    QCOMPARE( container.findChildren< ResultsListWidget* >().count(), 1 );
}

// Each row gives the entries, the verdict handed to the container, the expected failure rows, the
// exact explanation and whether the welcome image appears.
void
tst_CheckerContainer::testResults_data()
{
    QTest::addColumn< Selvane::RequirementsList >( "entries" );
    QTest::addColumn< bool >( "verdict" );
    QTest::addColumn< QStringList >( "rows" );
    QTest::addColumn< QString >( "text" );
    QTest::addColumn< bool >( "image" );

    QTest::newRow( "all met" ) << Selvane::RequirementsList { makeEntry( "ram", true, true ),
                                                              makeEntry( "root", true, true, false ) }
                               << true << QStringList()
                               << QStringLiteral(
                                      "This program will ask you some questions and set up Selvane Linux on "
                                      "your computer." )
                               << true;
    // With no entries nothing can fail, so the outcome is the same welcome as when all are met.
    QTest::newRow( "nothing checked" ) << Selvane::RequirementsList() << true << QStringList()
                                       << QStringLiteral( "This program will ask you some questions and set up Selvane "
                                                          "Linux on your computer." )
                                       << true;
    // Only "power" gets a row, as "ram" is met; the text allows the installation to continue.
    QTest::newRow( "recommended failed" )
        << Selvane::RequirementsList { makeEntry( "ram", true, true ), makeEntry( "power", false, false ) } << true
        << QStringList { QStringLiteral( "failed power" ) }
        << QStringLiteral( "This computer does not satisfy some of the recommended requirements for installing Selvane "
                           "Linux 2026.1.<br/>Installation can continue, but some features might be disabled." )
        << false;
    // One mandatory failure is enough for the blocking text, and the optional failure is still
    // listed, in the order of the entries.
    QTest::newRow( "mandatory failed" )
        << Selvane::RequirementsList { makeEntry( "power", false, false ), makeEntry( "storage", false, true ) }
        << false << QStringList { QStringLiteral( "failed power" ), QStringLiteral( "failed storage" ) }
        << QStringLiteral( "This computer does not satisfy the minimum requirements for installing Selvane Linux "
                           "2026.1.<br/>Installation cannot continue. <a href=\"#details\">Details...</a>" )
        << false;
}

void
tst_CheckerContainer::testResults()
{
    QFETCH( Selvane::RequirementsList, entries );
    QFETCH( bool, verdict );
    QFETCH( QStringList, rows );
    QFETCH( QString, text );
    QFETCH( bool, image );

    CheckerContainer container;
    // Results arrive per module.
    for ( const auto& e : entries )
    {
        // One call per entry, so this also checks that the container gathers the partial lists
        // instead of keeping just the last.
        container.requirementsChecked( { e } );
    }
    container.requirementsComplete( verdict );
    // The verdict is the one passed in above; the explanation and the rows are worked out from the
    // entries, so the data rows must keep the two consistent.
    QCOMPARE( container.verdict(), verdict );

    auto* results = container.findChild< ResultsListWidget* >();
    QVERIFY( results );
    QCOMPARE( rowTexts( results ), rows );
    QCOMPARE( explanation( results )->text(), text );
    QCOMPARE( bool( results->findChild< QLabel* >( QStringLiteral( "welcomeImage" ) ) ), image );
    // No expected rows means the welcome page, the only case in which the explanation is centred.
    if ( rows.isEmpty() )
    {
        QCOMPARE( explanation( results )->alignment(), Qt::AlignCenter );
    }
}

// Opens the dialog through the link, reads it while it is open and closes it. The three entries
// cover a failed one, a satisfied one and one without a check text.
void
tst_CheckerContainer::testDetailsDialog()
{
    CheckerContainer container;
    container.requirementsChecked( { makeEntry( "storage", false, true ),
                                     makeEntry( "ram", true, true ),
                                     makeEntry( "root", false, true, false ) } );
    container.requirementsComplete( false );
    auto* results = container.findChild< ResultsListWidget* >();
    QVERIFY( results );

    QStringList dialogRows;
    QString title;
    // The timer must be set before the link is activated: that call blocks in the dialog's exec(),
    // and the nested event loop there is what fires the timer. The locals captured by reference
    // are still alive, as exec() returns before the test goes on.
    QTimer::singleShot( 0,
                        [ & ]
                        {
                            auto* dialog = results->findChild< QDialog* >( QStringLiteral( "requirementsDetails" ) );
                            // Without a dialog the title stays empty, and the comparison further
                            // down fails.
                            if ( !dialog )
                            {
                                return;
                            }
                            title = dialog->windowTitle();
                            dialogRows = rowTexts( dialog );
                            // Closing the dialog lets exec() return; otherwise the test would hang
                            // in the emit below.
                            dialog->findChild< QDialogButtonBox* >()->button( QDialogButtonBox::Close )->click();
                        } );
    // As a click on the link does.
    Q_EMIT explanation( results )->linkActivated( QStringLiteral( "#details" ) );

    QCOMPARE( title, QStringLiteral( "System requirements" ) );
    // Every entry with a check text, met or not; root has none.
    QCOMPARE( dialogRows, ( QStringList { QStringLiteral( "check storage" ), QStringLiteral( "check ram" ) } ) );
    // The dialog goes once closed; a language change then passes it by.
    QTRY_VERIFY( !results->findChild< QDialog* >() );
    useLanguage( "de_DE" );
    QVERIFY( !explanation( results )->text().contains( QStringLiteral( "Installation cannot continue." ) ) );

    // Another link does nothing.
    Q_EMIT explanation( results )->linkActivated( QStringLiteral( "#elsewhere" ) );
    QVERIFY( !results->findChild< QDialog* >() );
}

// Switches to German and back on a finished page, which shows that the explanation is built anew
// each time and not only when the page is created.
void
tst_CheckerContainer::testRetranslation()
{
    CheckerContainer container;
    container.requirementsChecked( { makeEntry( "power", false, false ) } );
    container.requirementsComplete( true );
    auto* results = container.findChild< ResultsListWidget* >();
    QVERIFY( results );
    const QString english = explanation( results )->text();
    QVERIFY( english.startsWith( QStringLiteral( "This computer does not satisfy some of the recommended" ) ) );

    useLanguage( "de_DE" );
    QVERIFY( explanation( results )->text().startsWith( QStringLiteral( "Dieser Computer erfüllt einige" ) ) );
    // The name comes from the branding and not from the translation, so it has to survive the
    // switch unchanged.
    QVERIFY( explanation( results )->text().contains( QStringLiteral( "Selvane Linux 2026.1" ) ) );
    useLanguage( "en_US" );
    QCOMPARE( explanation( results )->text(), english );
}

void
tst_CheckerContainer::testEscapedProductName()
{
    // The product name comes from the branding; markup in it shows as text.
    m_fixture.reset();
    // The old fixture is released first, because assigning directly would construct the new one
    // while the old one still existed.
    m_fixture = std::make_unique< WelcomeFixture >( true, "<img src=x>Evil & Co" );
    QVERIFY( m_fixture->isValid() );

    CheckerContainer failed;
    failed.requirementsChecked( { makeEntry( "storage", false, true ) } );
    failed.requirementsComplete( false );
    // What the user reads: the name as the branding gives it, in every sentence.
    const QString text = SelvaneTest::shownText( explanation( failed.findChild< ResultsListWidget* >() ) );
    // The mandatory failure selects the "installing" sentence. The tag has to appear letter for
    // letter; taken as markup, it would be missing from the text the user reads.
    QVERIFY2( text.contains( QStringLiteral( "installing <img src=x>Evil & Co 2026.1." ) ), qPrintable( text ) );

    // A name with an ampersand and nothing else that looks like markup.
    m_fixture.reset();
    m_fixture = std::make_unique< WelcomeFixture >( true, "Fish & Chips" );
    QVERIFY( m_fixture->isValid() );
    CheckerContainer met;
    // No entries were reported, so this goes straight to the welcome sentence, which uses the
    // product name without a version.
    met.requirementsComplete( true );
    const QString metText = SelvaneTest::shownText( explanation( met.findChild< ResultsListWidget* >() ) );
    QVERIFY2( metText.contains( QStringLiteral( "set up Fish & Chips on" ) ), qPrintable( metText ) );
}

// Creates the QApplication that the widgets and the qApp in useLanguage() need, then runs the
// tests.
QTEST_MAIN( tst_CheckerContainer )

#include "tst_checkercontainer.moc"
