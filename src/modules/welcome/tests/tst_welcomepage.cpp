/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "checkercontainer.h"
#include "localetwocolumndelegate.h"
#include "resultslistwidget.h"
#include "welcomefixture.h"
#include "welcomepage.h"

#include "locale/labelmodel.h"
#include "utils/translation.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

// Run with the system locale de_AT (see CMakeLists.txt): the list has
// German without a country, so the language alone decides. The start-up
// choice runs once more under the C locale.
class tst_WelcomePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs these private slots in the order they are declared, and a slot ending in _data
    // fills the table for its namesake. The installed translation and the default QLocale belong
    // to the whole process, so the tests that switch the language end by picking German again.
    void initTestCase();
    void cleanupTestCase();

    void testInitialLanguage();
    void testLanguageList();
    void testLanguageSwitch();
    void testExternalSelection_data();
    void testExternalSelection();
    void testLinks_data();
    void testLinks();
    void testSupportTextAfterSwitch();
    void testAboutBox();
    void testEscapedHeading();
    void testScreenshots_data();
    void testScreenshots();

private:
    // Finds the list by its object name. Renaming the widget makes this return null, and the
    // callers use the result without a check.
    QComboBox* languages( WelcomePage& page ) const
    {
        return page.findChild< QComboBox* >( QStringLiteral( "languageWidget" ) );
    }
    /// Picks a row as the user does; the translation's language-change events are posted, deliver them.
    void pick( WelcomePage& page, int row ) const
    {
        // Setting the row that is already current emits no change signal, so such a pick leaves
        // the translation as it is.
        languages( page )->setCurrentIndex( row );
        // The null receiver delivers the pending language-change events of every object in this
        // thread. No event loop runs between two steps of a test, so without this call the labels
        // would still hold their old text.
        QCoreApplication::sendPostedEvents( nullptr, QEvent::LanguageChange );
    }
    QString heading( WelcomePage& page ) const
    {
        return page.findChild< QLabel* >( QStringLiteral( "mainText" ) )->text();
    }
    // Turns a translation code into its row in the list, which works because codes and rows share
    // one order. An unknown code gives -1.
    int row( const char* code ) const
    {
        return SelvaneUtils::Locale::availableTranslationCodes().indexOf( QLatin1String( code ) );
    }

    // Shared by all the tests here. testEscapedHeading swaps it for a while and has to put a
    // default one back.
    std::unique_ptr< WelcomeFixture > m_fixture;
};

// If a check fails here, Qt Test runs none of the test functions and goes straight to
// cleanupTestCase.
void
tst_WelcomePage::initTestCase()
{
    // Only testInitialLanguage runs under the C locale too (a second ctest).
    QVERIFY( QLocale::system().name() == QLatin1String( "de_AT" ) || QLocale::system().name() == QLatin1String( "C" ) );
    m_fixture = std::make_unique< WelcomeFixture >();
    QVERIFY( m_fixture->isValid() );
}

void
tst_WelcomePage::cleanupTestCase()
{
    // Resetting an empty pointer does nothing, so this also holds when initTestCase failed before
    // it made the fixture.
    m_fixture.reset();
}

// Reads what the page chose on its own while it was built: nothing is picked first, and the system
// locale decides which set of texts is expected.
void
tst_WelcomePage::testInitialLanguage()
{
    WelcomePage page;
    if ( QLocale::system().name() == QLatin1String( "C" ) )
    {
        // No language matches "C": American English, which also becomes the default locale.
        QCOMPARE( languages( page )->currentIndex(), row( "en" ) );
        QCOMPARE( SelvaneUtils::translatorLocaleName(), QStringLiteral( "en_US" ) );
        QCOMPARE( QLocale().name(), QStringLiteral( "en_US" ) );
        QCOMPARE( heading( page ), QStringLiteral( "<h1>Welcome to the Selvane Linux 2026.1 LTS installer.</h1>" ) );
        return;
    }
    // de_AT: no German of Austria in the list, so German by its language alone.
    QCOMPARE( languages( page )->currentIndex(), row( "de" ) );
    // The two names differ: the translation is named after the list entry that matched, de_DE,
    // while the default QLocale keeps the system's country, de_AT, for formats such as dates and
    // numbers.
    QCOMPARE( SelvaneUtils::translatorLocaleName(), QStringLiteral( "de_DE" ) );
    QCOMPARE( QLocale().name(), QStringLiteral( "de_AT" ) );
    QCOMPARE( heading( page ),
              QStringLiteral( "<h1>Willkommen beim Installationsprogramm von Selvane Linux 2026.1 LTS.</h1>" ) );
    QCOMPARE( page.findChild< QPushButton* >( QStringLiteral( "aboutButton" ) )->text(), QStringLiteral( "Ü&ber" ) );
}

void
tst_WelcomePage::testLanguageList()
{
    WelcomePage page;
    QComboBox* list = languages( page );
    QCOMPARE( list->model(), SelvaneUtils::Locale::availableTranslations() );
    // testExternalSelection_data relies on this count: row 46 is the last valid one and 47 the
    // first past the end. A change in the number of translations has to be made in both places.
    QCOMPARE( list->count(), 47 );
    QVERIFY( qobject_cast< LocaleTwoColumnDelegate* >( list->itemDelegate() ) );
    // As a child of the list, the delegate is deleted together with it.
    QCOMPARE( list->itemDelegate()->parent(), list );

    // The row's native name on the left, its English name on the right.
    const QModelIndex german = list->model()->index( row( "de" ), 0 );
    QCOMPARE( german.data().toString(), QStringLiteral( "Deutsch (Deutschland)" ) );
    QCOMPARE( german.data( SelvaneUtils::Locale::LabelModel::EnglishLabelRole ).toString(),
              QStringLiteral( "German (Germany)" ) );
    // A view normally fills in this option before it calls the delegate. Here it is built by hand,
    // so that one row of 600 by 30 pixels can be painted onto a white image and examined.
    QStyleOptionViewItem option;
    option.rect = QRect( 0, 0, 600, 30 );
    option.palette = list->palette();
    option.widget = list;
    option.font = list->font();
    option.fontMetrics = list->fontMetrics();
    QImage image( option.rect.size(), QImage::Format_ARGB32 );
    image.fill( Qt::white );
    {
        // The inner block ends the painter before the image is read.
        QPainter painter( &image );
        list->itemDelegate()->paint( &painter, option, german );
    }
    // Tells whether a band of columns holds any pixel that is not pure white. The band includes
    // from and excludes to, so inked( 0, 100 ) looks at columns 0 to 99.
    const auto inked = [ &image ]( int from, int to )
    {
        for ( int x = from; x < to; ++x )
        {
            for ( int y = 0; y < image.height(); ++y )
            {
                if ( image.pixel( x, y ) != qRgb( 255, 255, 255 ) )
                {
                    return true;
                }
            }
        }
        return false;
    };
    // Ink at both ends and none between 250 and 399 shows two separate columns. A single text
    // running on from the left would leave 500 to 599 white, and centred text would touch the
    // middle band.
    QVERIFY( inked( 0, 100 ) );
    QVERIFY( !inked( 250, 400 ) );
    QVERIFY( inked( 500, 600 ) );
}

void
tst_WelcomePage::testLanguageSwitch()
{
    WelcomePage page;
    page.setUpLinks( true, true, false );
    auto* checker = page.findChild< CheckerContainer* >();
    QVERIFY( checker );
    // One entry that is neither satisfied nor mandatory, as the two closing false values say. It
    // produces a result row without making the overall verdict fail, hence the true passed to
    // requirementsComplete below.
    checker->requirementsChecked( { { QStringLiteral( "power" ),
                                      [] { return QStringLiteral( "is plugged in to a power source" ); },
                                      [] {
                                          // The text is produced by a function, not stored, so
                                          // each call looks it up in the translation installed at
                                          // that moment. A finished string would stay in the first
                                          // language after a switch. The context name has to match
                                          // the one in the translation files.
                                          return QCoreApplication::translate(
                                              "GeneralRequirements",
                                              "The system is not plugged in to a power source." );
                                      },
                                      false,
                                      false } } );
    checker->requirementsComplete( true );
    const auto explanation = [ &page ]
    { return page.findChild< QLabel* >( QStringLiteral( "resultsExplanation" ) )->text(); };
    // Collects the texts of the result rows. Labels with an object name, such as
    // resultsExplanation, are left out, and so are labels without text. The labels are searched
    // for on each call, so no pointer outlives a rebuilt list.
    const auto rowText = [ &page ]
    {
        QStringList texts;
        for ( auto* l : page.findChild< ResultsListWidget* >()->findChildren< QLabel* >() )
        {
            if ( l->objectName().isEmpty() && !l->text().isEmpty() )
            {
                texts << l->text();
            }
        }
        return texts;
    };
    QVERIFY( explanation().startsWith( QStringLiteral( "Dieser Computer" ) ) );

    // Picking English changes every text at once: heading, buttons, results.
    pick( page, row( "en" ) );
    QCOMPARE( SelvaneUtils::translatorLocaleName(), QStringLiteral( "en_US" ) );
    QCOMPARE( QLocale().name(), QStringLiteral( "en_US" ) );
    QCOMPARE( heading( page ), QStringLiteral( "<h1>Welcome to the Selvane Linux 2026.1 LTS installer.</h1>" ) );
    QCOMPARE( page.findChild< QPushButton* >( QStringLiteral( "aboutButton" ) )->text(), QStringLiteral( "&About" ) );
    QCOMPARE( page.findChild< QPushButton* >( QStringLiteral( "knownIssuesButton" ) )->text(),
              QStringLiteral( "&Known issues" ) );
    QVERIFY( explanation().startsWith( QStringLiteral( "This computer does not satisfy some of the recommended" ) ) );
    // Comparing whole lists also proves that there is exactly one row, so old rows left beside the
    // new ones would fail here.
    QCOMPARE( rowText(), QStringList { QStringLiteral( "The system is not plugged in to a power source." ) } );

    pick( page, row( "de" ) );
    QCOMPARE( heading( page ),
              QStringLiteral( "<h1>Willkommen beim Installationsprogramm von Selvane Linux 2026.1 LTS.</h1>" ) );
    QCOMPARE( page.findChild< QPushButton* >( QStringLiteral( "knownIssuesButton" ) )->text(),
              QStringLiteral( "Bekannte &Probleme" ) );
    QVERIFY( explanation().startsWith( QStringLiteral( "Dieser Computer" ) ) );
    QCOMPARE( rowText(), QStringList { QStringLiteral( "Das System ist nicht an eine Stromquelle angeschlossen." ) } );
}

void
tst_WelcomePage::testExternalSelection_data()
{
    QTest::addColumn< int >( "selected" );
    QTest::addColumn< bool >( "changes" );

    QTest::newRow( "English" ) << row( "en" ) << true;
    QTest::newRow( "last row" ) << 46 << true;
    // -1 and 47 are the nearest values outside the valid rows 0 to 46. Both must be ignored, not
    // clamped to the first or last row.
    QTest::newRow( "minus one" ) << -1 << false;
    QTest::newRow( "row count" ) << 47 << false;
}

// Calls the page's slot directly with a row number from outside. A valid row becomes the current
// one, and an invalid one must leave the row chosen at construction.
void
tst_WelcomePage::testExternalSelection()
{
    QFETCH( int, selected );
    QFETCH( bool, changes );

    WelcomePage page;
    const int before = languages( page )->currentIndex();
    page.externallySelectedLanguage( selected );
    QCOMPARE( languages( page )->currentIndex(), changes ? selected : before );
    // Also delivers the language-change events still pending from a valid selection, unless German
    // was current all along.
    pick( page, row( "de" ) );
}

void
tst_WelcomePage::testLinks_data()
{
    QTest::addColumn< bool >( "support" );
    QTest::addColumn< bool >( "knownIssues" );
    QTest::addColumn< bool >( "releaseNotes" );
    // The names must stand in the order in which testLinks visits the buttons, because the lists
    // are compared element by element.
    QTest::addColumn< QStringList >( "shown" );

    QTest::newRow( "none" ) << false << false << false << QStringList();
    // The branding has no release-notes address: that button stays hidden.
    QTest::newRow( "all" ) << true << true << true
                           << QStringList { QStringLiteral( "supportButton" ), QStringLiteral( "knownIssuesButton" ) };
    QTest::newRow( "known issues only" ) << false << true << false
                                         << QStringList { QStringLiteral( "knownIssuesButton" ) };
}

void
tst_WelcomePage::testLinks()
{
    QFETCH( bool, support );
    QFETCH( bool, knownIssues );
    QFETCH( bool, releaseNotes );
    QFETCH( QStringList, shown );

    WelcomePage page;
    page.setUpLinks( support, knownIssues, releaseNotes );
    // isVisible() is true for a child only once its window is shown. Without this, every button
    // would count as hidden, and the "none" row would pass whatever setUpLinks did.
    page.show();
    QVERIFY( QTest::qWaitForWindowExposed( &page ) );
    QStringList visible;
    for ( const char* name : { "supportButton", "knownIssuesButton", "releaseNotesButton" } )
    {
        if ( page.findChild< QPushButton* >( QLatin1String( name ) )->isVisible() )
        {
            visible << QLatin1String( name );
        }
    }
    QCOMPARE( visible, shown );
    // The about button does not depend on the three flags, so it is expected in each row of the
    // table.
    QVERIFY( page.findChild< QPushButton* >( QStringLiteral( "aboutButton" ) )->isVisible() );
}

// The product name stands last in the German text and first in the English one, so the button's
// text has to be put together anew on a switch. The address flags are given once, before it, and
// must not be needed again.
void
tst_WelcomePage::testSupportTextAfterSwitch()
{
    WelcomePage page;
    page.setUpLinks( true, false, false );
    auto* support = page.findChild< QPushButton* >( QStringLiteral( "supportButton" ) );
    QCOMPARE( support->text(), QStringLiteral( "Hilfe zu Selvane" ) );
    pick( page, row( "en" ) );
    QCOMPARE( support->text(), QStringLiteral( "Selvane support" ) );
    pick( page, row( "de" ) );
}

void
tst_WelcomePage::testAboutBox()
{
    WelcomePage page;
    pick( page, row( "en" ) );
    QString title;
    QString text;
    // The click below returns only after the box is closed, so the code that reads and closes it
    // has to be queued beforehand. The timer fires inside the box's own event loop. If no box is
    // found, title stays empty and the comparison after the click fails.
    QTimer::singleShot( 0,
                        [ & ]
                        {
                            auto* box = page.findChild< QMessageBox* >( QStringLiteral( "aboutBox" ) );
                            if ( box )
                            {
                                title = box->windowTitle();
                                text = box->text();
                                box->button( QMessageBox::Ok )->click();
                            }
                        } );
    page.findChild< QPushButton* >( QStringLiteral( "aboutButton" ) )->click();
    QCOMPARE( title, QStringLiteral( "About Selvane installer" ) );
    QVERIFY( text.startsWith(
        QStringLiteral( "<h1>Selvane</h1><br/><strong>3.2.11<br/>for Selvane Linux 2026.1 LTS</strong><br/><br/>" ) ) );
    // The box is a child of the page while it is open, so finding none shows that it was deleted
    // after closing and that repeated clicks do not pile up boxes.
    QVERIFY( !page.findChild< QMessageBox* >() );
    pick( page, row( "de" ) );
}

void
tst_WelcomePage::testEscapedHeading()
{
    // Released first, because assigning straight away would build the second fixture while the
    // first still exists.
    m_fixture.reset();
    // The second argument ends up as the product name in the heading. The heading is rich text, so
    // a name with markup has to appear as characters: < becomes &lt; and > becomes &gt;, while the
    // page's own h1 tags stay.
    m_fixture = std::make_unique< WelcomeFixture >( false, "<a href='file:///etc'>Evil</a>" );
    QVERIFY( m_fixture->isValid() );
    {
        // The inner block destroys the page before its fixture is replaced.
        WelcomePage page;
        pick( page, row( "en" ) );
        QCOMPARE( heading( page ),
                  QStringLiteral(
                      "<h1>Welcome to the &lt;a href='file:///etc'&gt;Evil&lt;/a&gt; 2026.1 LTS installer.</h1>" ) );
        pick( page, row( "de" ) );
    }
    // Puts the default branding back for testScreenshots, which runs next.
    m_fixture.reset();
    m_fixture = std::make_unique< WelcomeFixture >();
    QVERIFY( m_fixture->isValid() );
}

void
tst_WelcomePage::testScreenshots_data()
{
    QTest::addColumn< bool >( "mandatoryFailed" );
    // The row names become part of the file names, for example welcome-all-met.png.
    QTest::newRow( "all-met" ) << false;
    QTest::newRow( "mandatory-failed" ) << true;
}

void
tst_WelcomePage::testScreenshots()
{
    QFETCH( bool, mandatoryFailed );

    WelcomePage page;
    page.setUpLinks( true, true, false );
    pick( page, row( "en" ) );
    auto* checker = page.findChild< CheckerContainer* >();
    if ( mandatoryFailed )
    {
        // One mandatory and one optional entry, both unsatisfied. The mandatory one is what makes
        // the verdict false.
        checker->requirementsChecked(
            { { QStringLiteral( "storage" ),
                [] { return QStringLiteral( "has at least 5.5 GiB available drive space" ); },
                [] { return QStringLiteral( "There is not enough drive space. At least 5.5 GiB is required." ); },
                false,
                true },
              { QStringLiteral( "power" ),
                [] { return QStringLiteral( "is plugged in to a power source" ); },
                [] { return QStringLiteral( "The system is not plugged in to a power source." ); },
                false,
                false } } );
    }
    checker->requirementsComplete( !mandatoryFailed );
    QCOMPARE( page.verdict(), !mandatoryFailed );

    page.resize( 800, 520 );
    page.show();
    QVERIFY( QTest::qWaitForWindowExposed( &page ) );
    // With the variable unset no picture is written, and the checks on the verdict and the window
    // still run.
    const QString shots = qEnvironmentVariable( "SELVANE_TEST_SCREENSHOT_DIR" );
    if ( !shots.isEmpty() )
    {
        QVERIFY( page.grab().save( shots + QStringLiteral( "/welcome-" ) + QLatin1String( QTest::currentDataTag() )
                                   + QStringLiteral( ".png" ) ) );
        // The picture of the open list has one fixed file name, so it is taken for one row of the
        // table instead of being written twice.
        if ( !mandatoryFailed )
        {
            // The open list, with its two columns of names.
            languages( page )->showPopup();
            // The list opens in a top-level window of its own, which a grab of the page would not
            // include.
            QWidget* popup = languages( page )->view()->window();
            QVERIFY( QTest::qWaitForWindowExposed( popup ) );
            QVERIFY( popup->grab().save( shots + QStringLiteral( "/welcome-languages.png" ) ) );
            languages( page )->hidePopup();
        }
    }
    pick( page, row( "de" ) );
}

QTEST_MAIN( tst_WelcomePage )

#include "tst_welcomepage.moc"
