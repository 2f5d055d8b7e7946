/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "licensepage.h"
#include "licenseviewstep.h"
#include "licensewidget.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "gui/guihelpers.h"
#include "jobqueue.h"
#include "modulesystem/pluginfactory.h"
#include "utils/variant.h"
#include "utils/yaml.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QPluginLoader>
#include <QRegularExpression>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QTranslator>

#include <memory>

namespace
{
// Tests the licence page both directly and through its view step. Entries go in as parsed YAML or
// as hand-made objects, and the tests then compare what the page shows, whether Next is enabled,
// the style of the accept frame and the agreement held in global storage. Each run starts with a
// new job queue from init(), because that queue owns the storage that agree() reads. Functions
// ending in _data fill the table whose rows the function of the same name fetches. Child widgets
// are looked up by object name, so renaming them in the page breaks these tests.
const QString s_red = QStringLiteral(
    "#acceptFrame { border: 1px solid red;background-color: #fff8f8;border-radius: 4px;padding: 2px; }" );
// Differs from s_red only in the background, #fff6f6 instead of #fff8f8. It is expected on a page
// that has just been constructed, before setEntries() has run.
const QString s_firstRed = QStringLiteral(
    "#acceptFrame { border: 1px solid red;background-color: #fff6f6;border-radius: 4px;padding: 2px; }" );
// Expected whenever the user may go on: after accepting, or when no entry is required.
const QString s_plain = QStringLiteral( "#acceptFrame { padding: 3px }" );

// Returns an empty map when the YAML does not parse, so a typo in a test's text shows up as a page
// without entries.
QVariantMap
config( const QByteArray& yaml )
{
    bool ok = false;
    const QVariantMap map = SelvaneUtils::loadYamlData( yaml, "test configuration", &ok );
    return ok ? map : QVariantMap();
}

// The name is the id in upper case, so id "r" is shown as "R", which testRetranslation() relies
// on. The url is filled in because an entry without one counts as incomplete.
LicenseEntry
entry( const QString& id, bool required )
{
    return LicenseEntry(
        QVariantMap { { QStringLiteral( "id" ), id },
                      { QStringLiteral( "name" ), id.toUpper() },
                      { QStringLiteral( "url" ), QString( QStringLiteral( "https://example.org/" ) + id ) },
                      { QStringLiteral( "required" ), required } } );
}

/// A "translation" that marks every text it is asked for, so a test can see what was re-translated.
class MarkingTranslator : public QTranslator
{
public:
    // A QTranslator that has loaded no file counts as empty, and installing an empty one sends no
    // LanguageChange event. Without this override the page would never be told to translate itself
    // again.
    bool isEmpty() const override { return false; }
    // Context, disambiguation and plural count are ignored, so every source text just gains the
    // prefix: "Form" becomes "T:Form".
    QString translate( const char*, const char* sourceText, const char* = nullptr, int = -1 ) const override
    {
        return QStringLiteral( "T:" ) + QString::fromUtf8( sourceText );
    }
};
}  // namespace

// Qt Test finds the tests through the private slots, so a new test must be declared there,
// together with its _data partner if it has one. The helpers below the slots are plain methods and
// are not run as tests.
class tst_LicensePage : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();

    void testFactory();
    void testConfiguration_data();
    void testConfiguration();
    void testExampleConfiguration();
    void testConstruction();
    void testAcceptance_data();
    void testAcceptance();
    void testRetranslation();
    void testTextTakesTheHeight_data();
    void testTextTakesTheHeight();
    void testScreenshot();

private:
    // Needs a live m_queue, so it can't be used after testConstruction() has reset the queue.
    QVariant agree() const { return m_queue->globalStorage()->value( Selvane::GSKeys::licenseAgree() ); }
    QFrame* frame( LicensePage& page ) const { return page.findChild< QFrame* >( QStringLiteral( "acceptFrame" ) ); }
    QCheckBox* box( LicensePage& page ) const
    {
        return page.findChild< QCheckBox* >( QStringLiteral( "acceptCheckBox" ) );
    }
    // The name must be that of an existing QLabel, as the search result is used at once.
    QString text( LicensePage& page, const char* name ) const
    {
        return page.findChild< QLabel* >( QLatin1String( name ) )->text();
    }

    std::unique_ptr< Selvane::JobQueue > m_queue;
};

// Qt Test calls this before each test function and before each data row, so no agreement recorded
// by one row is seen by the next.
void
tst_LicensePage::init()
{
    m_queue = std::make_unique< Selvane::JobQueue >();
}

// Dropping the queue here means the old one is gone before init() builds its successor.
void
tst_LicensePage::cleanup()
{
    m_queue.reset();
}

// Loads the built plugin the way an application would, which also covers the factory's export and
// not only the step class.
void
tst_LicensePage::testFactory()
{
    QPluginLoader loader( QStringLiteral( SELVANE_PLUGIN_FILE ) );
    // When loading fails, instance() is null and so is the cast, and the check below then prints
    // the loader's own reason.
    auto* factory = qobject_cast< Selvane::PluginFactory* >( loader.instance() );
    QVERIFY2( factory, qPrintable( loader.errorString() ) );
    // The test owns the created step. The unique_ptr frees it even when one of the checks below
    // fails and returns early.
    std::unique_ptr< Selvane::ViewStep > step( factory->create< Selvane::ViewStep >() );
    QVERIFY( step );
    QCOMPARE( step->metaObject()->className(), "LicenseViewStep" );
    QCOMPARE( step->prettyName(), QStringLiteral( "License" ) );
    QVERIFY( step->jobs().isEmpty() );
    QVERIFY( step->isBackEnabled() && step->isAtBeginning() && step->isAtEnd() );
}

void
tst_LicensePage::testConfiguration_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< QStringList >( "ids" );
    QTest::addColumn< bool >( "nextEnabled" );
    QTest::addColumn< QStringList >( "warnings" );  // each mistake is named, with the file and the key

    // The common start of the expected warnings. The file name in it comes from the
    // ConfigurationSource that testConfiguration() opens.
    const QString source = QStringLiteral( "Configuration license.conf key entries" );
    QTest::newRow( "no entries" ) << QByteArray( "other: 1\n" ) << QStringList() << true << QStringList();
    QTest::newRow( "entries is a string" )
        << QByteArray( "entries: nvidia\n" ) << QStringList() << true
        << QStringList { source + QStringLiteral( " is not a list of licence entries: nvidia" ) };
    QTest::newRow( "list of strings" ) << QByteArray( "entries: [ a, b ]\n" ) << QStringList() << true
                                       << QStringList { source + QStringLiteral( " item 0 is not a map" ),
                                                        source + QStringLiteral( " item 1 is not a map" ) };
    // Item numbers count from 0 in the list as written, dropped items included: b is 0, x is 1,
    // the plain string is 2 and a is 3. The survivors keep their order, b before a, and are not
    // sorted.
    QTest::newRow( "one without url dropped" )
        << QByteArray( "entries:\n"
                       "  - { id: b, name: B, url: \"https://example.org/b\" }\n"
                       "  - { id: x, name: X }\n"
                       "  - nonsense\n"
                       "  - { id: a, name: A, url: \"https://example.org/a\" }\n" )
        << QStringList { QStringLiteral( "b" ), QStringLiteral( "a" ) } << true
        << QStringList { source + QStringLiteral( " item 1 has no url - it is not shown." ),
                         source + QStringLiteral( " item 2 is not a map" ) };
    // Both entries are required, but only r is kept, and it alone is enough to hold Next back.
    QTest::newRow( "empty id dropped, required kept" )
        << QByteArray( "entries:\n"
                       "  - { id: \"\", name: E, url: \"https://example.org/e\", required: true }\n"
                       "  - { id: r, name: R, url: \"https://example.org/r\", required: true }\n" )
        << QStringList { QStringLiteral( "r" ) } << false
        << QStringList { source + QStringLiteral( " item 0 has no id - it is not shown." ) };
}

void
tst_LicensePage::testConfiguration()
{
    QFETCH( QByteArray, yaml );
    QFETCH( QStringList, ids );
    QFETCH( bool, nextEnabled );
    QFETCH( QStringList, warnings );

    LicenseViewStep step;
    // The spy must be connected before the map is set, or the status signal sent during
    // configuration would be missed.
    QSignalSpy spy( &step, &Selvane::ViewStep::nextStatusChanged );
    for ( const QString& warning : warnings )
    {
        // Expected warnings are announced beforehand, and Qt Test fails the test if one of them
        // does not appear. Escaping makes the dot in "license.conf" match only a dot.
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QRegularExpression::escape( warning ) ) );
    }
    {
        // Names the file for the warnings given while the map is read. The inner block ends its
        // life right after the configuration call.
        SelvaneUtils::ConfigurationSource source( QStringLiteral( "license.conf" ) );
        step.setConfigurationMap( config( yaml ) );
    }

    auto* page = qobject_cast< LicensePage* >( step.widget() );
    QVERIFY( page );
    QStringList shown;
    for ( const auto* w : page->entryWidgets() )
    {
        // Ids are collected in display order, so the comparison below checks order as well as
        // content.
        shown << w->entry().id;
    }
    QCOMPARE( shown, ids );
    QCOMPARE( step.isNextEnabled(), nextEnabled );
    // The page's status reaches the view manager through the step.
    QCOMPARE( spy.count(), 1 );
    QCOMPARE( spy.first().first().toBool(), nextEnabled );
}

// Reads the real configuration file from a path set at build time, so a mistake in that file fails
// here. It expects a local entry first, a remote one last, and nothing that blocks Next.
void
tst_LicensePage::testExampleConfiguration()
{
    bool ok = false;
    const QVariantMap conf = SelvaneUtils::loadYaml( QStringLiteral( SELVANE_LICENSE_CONF ), &ok );
    QVERIFY( ok );
    LicenseViewStep step;
    step.setConfigurationMap( conf );
    const auto widgets = qobject_cast< LicensePage* >( step.widget() )->entryWidgets();
    QCOMPARE( widgets.count(), 2 );
    // The shipped agreement is found where the built configuration says.
    QVERIFY( widgets.first()->entry().isLocal() );
    QVERIFY( widgets.first()->fullText().contains( QStringLiteral( "Example End User Licence Agreement" ) ) );
    QVERIFY( !widgets.last()->entry().isLocal() );
    QVERIFY( step.isNextEnabled() );
}

void
tst_LicensePage::testConstruction()
{
    // An earlier agreement is planted so that the check below proves the constructor overwrites it
    // with false, rather than finding the key unset.
    m_queue->globalStorage()->insert( Selvane::GSKeys::licenseAgree(), true );
    LicensePage page;
    QCOMPARE( agree(), QVariant( false ) );
    QVERIFY( !page.isNextEnabled() );
    QCOMPARE( frame( page )->styleSheet(), s_firstRed );
    QCOMPARE( box( page )->text(), QStringLiteral( "I accept the terms and conditions above." ) );

    // Without a job queue (a page shown on its own) nothing is recorded, and nothing breaks.
    m_queue.reset();
    LicensePage alone;
    // Called directly instead of through the check box, so acceptance itself runs with no storage
    // to write to.
    alone.checkAcceptance( true );
    QVERIFY( alone.isNextEnabled() );
}

// The list gives the required flag of each entry in turn. One true among them is enough to make
// acceptance mandatory, and the empty list makes it optional.
void
tst_LicensePage::testAcceptance_data()
{
    QTest::addColumn< QList< bool > >( "required" );
    QTest::addColumn< bool >( "mustAccept" );

    QTest::newRow( "one required, two optional" ) << QList< bool > { false, true, false } << true;
    QTest::newRow( "only optional" ) << QList< bool > { false, false } << false;
    QTest::newRow( "none" ) << QList< bool > {} << false;
}

// Walks the page through new entries, box ticked, box cleared and new entries again, comparing
// storage, Next and frame at each stage. For { false, true, false } Next goes off, on, off; for {
// false, false } it stays on while only the stored agreement changes.
void
tst_LicensePage::testAcceptance()
{
    QFETCH( QList< bool >, required );
    QFETCH( bool, mustAccept );

    LicensePage page;
    QList< LicenseEntry > entries;
    for ( int i = 0; i < required.count(); ++i )
    {
        entries << entry( QStringLiteral( "e%1" ).arg( i ), required.at( i ) );
    }
    QSignalSpy spy( &page, &LicensePage::nextStatusChanged );
    page.setEntries( entries );
    QCOMPARE( page.entryWidgets().count(), entries.count() );

    QCOMPARE( agree(), QVariant( false ) );
    QCOMPARE( page.isNextEnabled(), !mustAccept );
    QCOMPARE( frame( page )->styleSheet(), mustAccept ? s_red : s_plain );
    // takeFirst() removes the signal it reads, so the later checks look at the emission caused by
    // their own step.
    QCOMPARE( spy.takeFirst().first().toBool(), !mustAccept );
    if ( mustAccept )
    {
        // Required entries are announced with "will install", optional ones with "can install", so
        // the wording must follow the same condition as Next.
        QVERIFY( text( page, "mainText" ).contains( QStringLiteral( "will install proprietary software" ) ) );
        QVERIFY( text( page, "additionalText" ).contains( QStringLiteral( "the setup procedure cannot continue." ) ) );
    }
    else
    {
        QVERIFY( text( page, "mainText" ).contains( QStringLiteral( "can install proprietary software" ) ) );
        QVERIFY( text( page, "additionalText" ).contains( QStringLiteral( "open source alternatives will be used" ) ) );
    }

    box( page )->setChecked( true );
    QCOMPARE( agree(), QVariant( true ) );
    QVERIFY( page.isNextEnabled() );
    QCOMPARE( frame( page )->styleSheet(), s_plain );
    QCOMPARE( spy.takeFirst().first().toBool(), true );

    box( page )->setChecked( false );
    QCOMPARE( agree(), QVariant( false ) );
    // With optional entries only, clearing the box withdraws the agreement but leaves Next
    // enabled.
    QCOMPARE( page.isNextEnabled(), !mustAccept );
    QCOMPARE( frame( page )->styleSheet(), mustAccept ? s_red : s_plain );
    QCOMPARE( spy.takeFirst().first().toBool(), !mustAccept );

    // Configured again: the old widgets go, the box is left as it is.
    box( page )->setChecked( true );
    // Acceptance given for the former entries does not carry over: the new required entry starts
    // out unaccepted and blocks Next.
    page.setEntries( { entry( QStringLiteral( "only" ), true ) } );
    QCOMPARE( page.entryWidgets().count(), 1 );
    QCOMPARE( agree(), QVariant( false ) );
    QVERIFY( !page.isNextEnabled() );
}

void
tst_LicensePage::testRetranslation()
{
    LicensePage page;
    page.setEntries( { entry( QStringLiteral( "r" ), true ) } );
    // The pointer is kept while translators come and go, so the page has to update its entry
    // widgets in place. Rebuilding them on a language change would leave it dangling.
    auto* widget = page.entryWidgets().first();

    MarkingTranslator translator;
    QVERIFY( QCoreApplication::installTranslator( &translator ) );
    // QApplication passes the language change on to top-level widgets through the event loop,
    // hence the polling. Once the main text has changed, the checks after it need no waiting.
    QTRY_VERIFY( text( page, "mainText" ).startsWith( QStringLiteral( "T:<h1>License Agreement</h1>" ) ) );
    QVERIFY( text( page, "additionalText" ).startsWith( QStringLiteral( "T:Please review" ) ) );
    QCOMPARE( box( page )->text(), QStringLiteral( "T:I accept the terms and conditions above." ) );
    QCOMPARE( page.windowTitle(), QStringLiteral( "T:Form" ) );
    // entry() sets no vendor, so nothing follows "by ". The marker stands before the whole
    // template, which shows that the name is filled in after translation.
    QCOMPARE( widget->titleText(), QStringLiteral( "T:<strong>R</strong><br/><font color=\"Grey\">by </font>" ) );
    QVERIFY( widget->viewText().startsWith( QStringLiteral( "T:<a href=" ) ) );

    // Removing the translator sends another language change, and the source texts must come back
    // without the prefix.
    QCoreApplication::removeTranslator( &translator );
    QTRY_COMPARE( box( page )->text(), QStringLiteral( "I accept the terms and conditions above." ) );
    QVERIFY( text( page, "mainText" ).startsWith( QStringLiteral( "<h1>License Agreement</h1>" ) ) );
}

void
tst_LicensePage::testTextTakesTheHeight_data()
{
    QTest::addColumn< QSize >( "size" );
    QTest::addColumn< int >( "least" );
    const int fh = SelvaneUtils::defaultFontHeight();
    // The page as it stands in an 800 x 520 window, and in a 1280 x 800 one.
    QTest::newRow( "smallest window" ) << QSize( 680, 454 ) << 8 * fh;
    // The large page must give the text two fifths of its height: 734 * 2 / 5 is 293 pixels in
    // integer arithmetic. The small one is measured in font heights instead, so that eight of them
    // fit whatever the font.
    QTest::newRow( "large window" ) << QSize( 1090, 734 ) << 734 * 2 / 5;
}

void
tst_LicensePage::testTextTakesTheHeight()
{
    QFETCH( QSize, size );
    QFETCH( int, least );
    // An unfolded text gets the page's free height, not a strip between two spacers.
    LicenseViewStep step;
    step.setConfigurationMap( config( "entries:\n"
                                      "  - { id: local, name: Example software, vendor: Example Vendor,"
                                      " url: \"file://" SELVANE_LICENSE_EXAMPLE "\", required: true }\n" ) );
    QWidget* page = step.widget();
    // The size is set before showing, so the first layout already uses it.
    page->resize( size );
    page->show();
    QVERIFY( QTest::qWaitForWindowExposed( page ) );
    auto* local = qobject_cast< LicensePage* >( page )->entryWidgets().at( 0 );
    // The entry is local, and this click unfolds its text inside the page.
    QTest::mouseClick( local->expandButton(), Qt::LeftButton );
    auto* area = page->findChild< QScrollArea* >( QStringLiteral( "scrollArea" ) );
    QVERIFY( area );
    // The layout settles only after events have been handled, so the height is polled until it
    // reaches the minimum. On failure the message gives both heights.
    QTRY_VERIFY2(
        area->viewport()->height() >= least,
        qPrintable( QStringLiteral( "viewport %1 of %2" ).arg( area->viewport()->height() ).arg( page->height() ) ) );
    page->hide();
}

void
tst_LicensePage::testScreenshot()
{
    // Taken when asked for, under a real display server: SELVANE_TEST_SCREENSHOT_DIR=/tmp xvfb-run ... -platform xcb
    const QString dir = qEnvironmentVariable( "SELVANE_TEST_SCREENSHOT_DIR" );
    if ( dir.isEmpty() )
    {
        // Skipping reports the test as not run, so an ordinary test run neither writes an image
        // nor fails.
        QSKIP( "SELVANE_TEST_SCREENSHOT_DIR is not set" );
    }
    LicenseViewStep step;
    step.setConfigurationMap( config( "entries:\n"
                                      "  - { id: nvidia, name: NVIDIA, vendor: Nvidia Corporation, type: gpudriver,"
                                      " url: \"https://www.nvidia.com/en-us/drivers/license/\", required: true }\n"
                                      "  - { id: local, name: Example software, vendor: Example Vendor,"
                                      " url: \"file://" SELVANE_LICENSE_EXAMPLE "\" }\n"
                                      "  - { id: codec, name: Fluendo MP3, type: codec, vendor: Fluendo,"
                                      " url: \"https://example.org/mp3\" }\n" ) );
    QWidget* page = step.widget();
    page->resize( 800, 520 );
    page->show();
    QVERIFY( QTest::qWaitForWindowExposed( page ) );
    // Entry 1 is the local one, whose text can be unfolded in the page. Moving the entries in the
    // YAML above means changing this index.
    auto* local = qobject_cast< LicensePage* >( page )->entryWidgets().at( 1 );
    QTest::mouseClick( local->expandButton(), Qt::LeftButton );
    // No condition marks the end of the repainting, so a fixed pause lets it finish before the
    // grab.
    QTest::qWait( 200 );
    // save() does not create directories. If the given one is missing, it returns false and the
    // test fails.
    QVERIFY( page->grab().save( dir + QStringLiteral( "/license-page.png" ) ) );
}

// Widgets need a QApplication, which this main function creates before the tests run. Since the
// Q_OBJECT class is defined in a .cpp file, its moc output has to be included below.
QTEST_MAIN( tst_LicensePage )

#include "tst_licensepage.moc"
