/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "licenseentry.h"
#include "licensewidget.h"

#include "utils/yaml.h"

#include <QDesktopServices>
#include <QFile>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QToolButton>

// Tests how LicenseEntry reads a configuration map and how LicenseWidget presents the result. Data
// rows feed YAML to the entry and name, vendor and type to the title, while the fold and link
// tests click real widgets. Two recorders stand in for the outside: a message handler that
// collects warnings, and a URL handler that collects opened addresses. Both keep their state
// between tests, so a test that compares their contents depends on what was cleared before. The
// declaration here lets the Type enum travel through the data columns.
Q_DECLARE_METATYPE( LicenseEntry::Type )

namespace
{
// Lives at file level because a Qt message handler is a plain function and cannot carry an object.
QStringList s_warnings;

// While installed it replaces the handler of the test framework, so messages of other kinds are
// dropped without a trace.
void
captureWarnings( QtMsgType type, const QMessageLogContext&, const QString& message )
{
    if ( type == QtWarningMsg )
    {
        s_warnings << message;
    }
}

// YAML that does not parse gives an empty map, which LicenseEntry turns into an invalid entry; a
// typing error in a row thus shows up as a failed check of valid.
QVariantMap
entryMap( const QByteArray& yaml )
{
    bool ok = false;
    const QVariantMap map = SelvaneUtils::loadYamlData( yaml, "test entry", &ok );
    return ok ? map : QVariantMap();
}
}  // namespace

/// Stands in for the desktop's browser: records the addresses it is asked to open.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList< QUrl > urls;

public Q_SLOTS:
    // Called by name through QDesktopServices, so it has to remain a slot named "open" that takes
    // one QUrl.
    void open( const QUrl& url ) { urls.append( url ); }
};

class tst_LicenseEntry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // Qt Test runs initTestCase() first, cleanupTestCase() last and the tests in the order
    // declared here. testLocalFold() expects the URL recorder to be empty without clearing it, so
    // a test that opens addresses belongs after it.
    void initTestCase();
    void cleanupTestCase();

    void testEntry_data();
    void testEntry();
    void testTypeNames();

    void testTitle_data();
    void testTitle();
    void testLocalFold();
    void testMissingLocalFile();
    void testWebLink();

private:
    // Holds the licence files the tests write and removes them when the test object is destroyed.
    QTemporaryDir m_dir;
    UrlRecorder m_browser;
};

void
tst_LicenseEntry::initTestCase()
{
    QVERIFY( m_dir.isValid() );
    // Sends https addresses to the recorder, so that no real browser starts. Other schemes still
    // go to the desktop, which is why the web test uses an https address.
    QDesktopServices::setUrlHandler( QStringLiteral( "https" ), &m_browser, "open" );
}

void
tst_LicenseEntry::cleanupTestCase()
{
    // The recorder is a member of this object, so the handler must be gone before the object is.
    QDesktopServices::unsetUrlHandler( QStringLiteral( "https" ) );
}

// Each row gives the YAML of one entry and, in column order, what the entry must hold after
// reading it. The last column is the complete warning text, empty when none is expected.
void
tst_LicenseEntry::testEntry_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< bool >( "valid" );
    QTest::addColumn< LicenseEntry::Type >( "type" );
    QTest::addColumn< QString >( "vendor" );
    QTest::addColumn< bool >( "required" );
    QTest::addColumn< bool >( "local" );
    QTest::addColumn< QString >( "warning" );

    // Lacks the url on purpose: rows that should be valid append one, and the "no url" row uses it
    // as it is.
    const QByteArray base( "id: a\nname: A\n" );
    QTest::newRow( "web, defaults" ) << base + "url: https://example.org/eula\n"
                                     << true << LicenseEntry::Software << QString() << false << false << QString();
    // Type names match without regard to case, so "GpuDRIVER" finds "gpudriver".
    QTest::newRow( "gpudriver, mixed case" )
        << base + "url: https://example.org/eula\ntype: GpuDRIVER\nvendor: V\nrequired: true\n"
        << true << LicenseEntry::GpuDriver << QStringLiteral( "V" ) << true << false << QString();
    // An unknown type does not make the entry invalid; it becomes Software and leaves one warning.
    QTest::newRow( "unknown type" ) << base + "url: https://example.org/eula\ntype: firmware\n"
                                    << true << LicenseEntry::Software << QString() << false << false
                                    << QStringLiteral(
                                           "WARNING: License entry a has unknown type firmware (using 'software')" );
    QTest::newRow( "file scheme is local" ) << base + "url: file:///usr/share/eula.txt\ntype: codec\n"
                                            << true << LicenseEntry::Codec << QString() << false << true << QString();
    // Without the file scheme a path is not a local file to QUrl, so the widget would offer it as
    // a link instead of unfolding it.
    QTest::newRow( "bare path is a link" ) << base + "url: /usr/share/eula.txt\ntype: package\n"
                                           << true << LicenseEntry::Package << QString() << false << false << QString();
    // A missing key ends the constructor early, so the remaining columns hold the member defaults.
    QTest::newRow( "no url" ) << base << false << LicenseEntry::Software << QString() << false << false << QString();
    QTest::newRow( "no name" ) << QByteArray( "id: a\nurl: https://example.org\n" ) << false << LicenseEntry::Software
                               << QString() << false << false << QString();
    // Read in full before the step drops it, so the bad type is still reported.
    QTest::newRow( "empty id" ) << QByteArray( "id: \"\"\nname: A\nurl: https://example.org\ntype: firmware\n" )
                                << false << LicenseEntry::Software << QString() << false << false
                                << QStringLiteral(
                                       "WARNING: License entry  has unknown type firmware (using 'software')" );
}

void
tst_LicenseEntry::testEntry()
{
    QFETCH( QByteArray, yaml );
    QFETCH( bool, valid );
    QFETCH( LicenseEntry::Type, type );
    QFETCH( QString, vendor );
    QFETCH( bool, required );
    QFETCH( bool, local );
    QFETCH( QString, warning );

    // Rows share the list, so warnings of the previous row have to go first.
    s_warnings.clear();
    // The handler is in place just while the entry is built. It is restored before the first
    // QCOMPARE, because a failed comparison returns from the function and would leave it
    // installed.
    const QtMessageHandler previous = qInstallMessageHandler( captureWarnings );
    const LicenseEntry entry( entryMap( yaml ) );
    qInstallMessageHandler( previous );
    // Compares the whole list, so an unexpected extra warning fails the row as well as a missing
    // one.
    QCOMPARE( s_warnings, warning.isEmpty() ? QStringList() : QStringList { warning } );
    QCOMPARE( entry.isValid(), valid );
    QCOMPARE( entry.type, type );
    QCOMPARE( entry.prettyVendor, vendor );
    QCOMPARE( entry.required, required );
    QCOMPARE( entry.isLocal(), local );
}

void
tst_LicenseEntry::testTypeNames()
{
    bool ok = false;
    // The table stores "browserplugin"; the mixed-case spelling has to find it.
    QCOMPARE( LicenseEntry::typeNames().find( QStringLiteral( "BrowserPlugin" ), ok ), LicenseEntry::BrowserPlugin );
    QVERIFY( ok );
    // The constructor of LicenseEntry relies on this pair of results: Software as the value, and
    // ok false to trigger the warning.
    QCOMPARE( LicenseEntry::typeNames().find( QStringLiteral( "firmware" ), ok ), LicenseEntry::Software );
    QVERIFY( !ok );
    // The lookup also works the other way, from value to configuration name.
    QCOMPARE( LicenseEntry::typeNames().find( LicenseEntry::Driver, ok ), QStringLiteral( "driver" ) );
}

// The title column is the exact markup of the label, and shown is what remains for the reader once
// it is rendered, with the line break as "\n".
void
tst_LicenseEntry::testTitle_data()
{
    QTest::addColumn< QString >( "type" );
    QTest::addColumn< QString >( "name" );
    QTest::addColumn< QString >( "vendor" );
    QTest::addColumn< QString >( "title" );
    QTest::addColumn< QString >( "shown" );  // the text a reader sees

    const QString x = QStringLiteral( "X" );
    // The plain driver title is the one without the grey font around the vendor, so the row pins
    // that difference.
    QTest::newRow( "driver is not grey" )
        << QStringLiteral( "driver" ) << x << QStringLiteral( "Y" )
        << QStringLiteral( "<strong>X driver</strong><br/>by Y" ) << QStringLiteral( "X driver\nby Y" );
    QTest::newRow( "software" ) << QStringLiteral( "software" ) << x << QStringLiteral( "Y" )
                                << QStringLiteral( "<strong>X</strong><br/><font color=\"Grey\">by Y</font>" )
                                << QStringLiteral( "X\nby Y" );
    // A missing vendor does not change the layout: the second line stays and ends after "by ".
    QTest::newRow( "empty vendor keeps by" )
        << QStringLiteral( "codec" ) << x << QString()
        << QStringLiteral( "<strong>X codec</strong><br/><font color=\"Grey\">by </font>" )
        << QStringLiteral( "X codec\nby " );
    QTest::newRow( "gpudriver" ) << QStringLiteral( "gpudriver" ) << x << QStringLiteral( "Y" )
                                 << QStringLiteral(
                                        "<strong>X graphics driver</strong><br/><font color=\"Grey\">by Y</font>" )
                                 << QStringLiteral( "X graphics driver\nby Y" );
    QTest::newRow( "browserplugin" ) << QStringLiteral( "browserplugin" ) << x << QStringLiteral( "Y" )
                                     << QStringLiteral(
                                            "<strong>X browser plugin</strong><br/><font color=\"Grey\">by Y</font>" )
                                     << QStringLiteral( "X browser plugin\nby Y" );
    QTest::newRow( "package" ) << QStringLiteral( "package" ) << x << QStringLiteral( "Y" )
                               << QStringLiteral( "<strong>X package</strong><br/><font color=\"Grey\">by Y</font>" )
                               << QStringLiteral( "X package\nby Y" );
    // The values are text: a place marker stays itself, markup is shown as written.
    QTest::newRow( "place marker in the name" )
        << QStringLiteral( "codec" ) << QStringLiteral( "Codec %2 Pack" ) << QStringLiteral( "ACME" )
        << QStringLiteral( "<strong>Codec %2 Pack codec</strong><br/><font color=\"Grey\">by ACME</font>" )
        << QStringLiteral( "Codec %2 Pack codec\nby ACME" );
    // The vendor holds both place markers and an ampersand: the markers must survive the
    // substitution, and "&" turns into "&amp;" in the markup but reads as "&" again when shown.
    QTest::newRow( "place marker in the vendor" )
        << QStringLiteral( "driver" ) << QStringLiteral( "N" ) << QStringLiteral( "%1 & %2" )
        << QStringLiteral( "<strong>N driver</strong><br/>by %1 &amp; %2" ) << QStringLiteral( "N driver\nby %1 & %2" );
    // Angle brackets and quotes in the values become entities, so the img and a tags appear as
    // text, and the stray closing tag does not end the bold part of the message.
    QTest::newRow( "markup in name and vendor" )
        << QStringLiteral( "software" ) << QStringLiteral( "<img src=\"x\">Free</strong>" )
        << QStringLiteral( "<a href=\"https://evil.example\">ACME</a>" )
        << QStringLiteral( "<strong>&lt;img src=&quot;x&quot;&gt;Free&lt;/strong&gt;</strong><br/><font "
                           "color=\"Grey\">by &lt;a href=&quot;https://evil.example&quot;&gt;ACME&lt;/a&gt;</font>" )
        << QStringLiteral( "<img src=\"x\">Free</strong>\nby <a href=\"https://evil.example\">ACME</a>" );
}

void
tst_LicenseEntry::testTitle()
{
    QFETCH( QString, type );
    QFETCH( QString, name );
    QFETCH( QString, vendor );
    QFETCH( QString, title );
    QFETCH( QString, shown );

    QVariantMap conf { { QStringLiteral( "id" ), QStringLiteral( "x" ) },
                       { QStringLiteral( "name" ), name },
                       { QStringLiteral( "url" ), QStringLiteral( "https://example.org" ) },
                       { QStringLiteral( "type" ), type } };
    // An empty vendor is left out of the map, so that row covers a missing key rather than an
    // empty value.
    if ( !vendor.isEmpty() )
    {
        conf.insert( QStringLiteral( "vendor" ), vendor );
    }
    LicenseWidget w { LicenseEntry( conf ) };
    QCOMPARE( w.titleText(), title );

    // Read as the label reads it: rich text, the message's own markup kept.
    QVERIFY( Qt::mightBeRichText( w.titleText() ) );
    QTextDocument document;
    document.setHtml( w.titleText() );
    // Rendering undoes the escaping once: the reader sees the name and vendor as they were
    // configured.
    QCOMPARE( document.toPlainText(), shown );
    // An image taken from the name would reappear as a tag in the document's own HTML; escaped
    // text comes out as "&lt;img" and does not match.
    QCOMPARE( document.toHtml().contains( QLatin1String( "<img" ) ), false );
}

// Follows a local entry from folded to unfolded and back, checking the arrow, the text, the tool
// tip and the view text together, since they all have to change in step.
void
tst_LicenseEntry::testLocalFold()
{
    // A name that needs decoding, so the path must be taken fully decoded.
    const QString path = m_dir.filePath( QStringLiteral( "my eula.txt" ) );
    QFile f( path );
    QVERIFY( f.open( QIODevice::WriteOnly ) );
    f.write( "abc" );
    // Closed before the widget is built, so that the content is on disk when the constructor reads
    // it.
    f.close();

    const LicenseEntry entry( QVariantMap { { QStringLiteral( "id" ), QStringLiteral( "l" ) },
                                            { QStringLiteral( "name" ), QStringLiteral( "L" ) },
                                            { QStringLiteral( "url" ), QUrl::fromLocalFile( path ).toString() } } );
    QVERIFY( entry.isLocal() );
    LicenseWidget w( entry );
    // isVisible() is false for any child of a window that is not shown, so without this the
    // visibility checks below could not tell folded from unfolded.
    w.show();
    QVERIFY( QTest::qWaitForWindowExposed( &w ) );

    // The three bytes of the file come back with the line break that loading puts in front.
    QCOMPARE( w.fullText(), QStringLiteral( "\nabc" ) );
    QCOMPARE( w.fullTextLabel()->objectName(), QStringLiteral( "licenseItemFullText" ) );
    QCOMPARE( w.objectName(), QStringLiteral( "licenseItem" ) );

    QCOMPARE( w.expandButton()->arrowType(), Qt::UpArrow );
    QVERIFY( !w.fullTextLabel()->isVisible() );
    QCOMPARE( w.viewText(), QStringLiteral( "Show license agreement" ) );
    QCOMPARE( w.expandButton()->toolTip(), QStringLiteral( "Shows the complete license text" ) );

    QTest::mouseClick( w.expandButton(), Qt::LeftButton );
    QCOMPARE( w.expandButton()->arrowType(), Qt::DownArrow );
    QVERIFY( w.fullTextLabel()->isVisible() );
    QCOMPARE( w.viewText(), QStringLiteral( "Hide license agreement" ) );
    QCOMPARE( w.expandButton()->toolTip(), QStringLiteral( "Hide license text" ) );

    // The second click has to restore the first state, which shows that the arrow works as a
    // toggle.
    QTest::mouseClick( w.expandButton(), Qt::LeftButton );
    QVERIFY( w.isFolded() );
    QVERIFY( !w.fullTextLabel()->isVisible() );
    QCOMPARE( w.viewText(), QStringLiteral( "Show license agreement" ) );
    // Folding stays inside the page: neither click may have asked the desktop to open an address.
    QVERIFY( m_browser.urls.isEmpty() );
}

// The file is never created, so loading fails; the widget must still be built and its button must
// still work.
void
tst_LicenseEntry::testMissingLocalFile()
{
    const QString path = m_dir.filePath( QStringLiteral( "gone ä.txt" ) );
    // Announced before the widget is built, because the constructor is what logs it. The test also
    // fails if the warning does not come.
    QTest::ignoreMessage( QtWarningMsg,
                          qPrintable( QStringLiteral( "WARNING: Could not load license file " ) + path ) );
    LicenseWidget w { LicenseEntry(
        QVariantMap { { QStringLiteral( "id" ), QStringLiteral( "m" ) },
                      { QStringLiteral( "name" ), QStringLiteral( "M" ) },
                      { QStringLiteral( "url" ), QUrl::fromLocalFile( path ).toString() } } ) };
    // The text label exists even though it is empty, so the entry still counts as local and the
    // arrow turns down as usual.
    QTest::mouseClick( w.expandButton(), Qt::LeftButton );
    QCOMPARE( w.expandButton()->arrowType(), Qt::DownArrow );
    QCOMPARE( w.fullText(), QString() );
}

void
tst_LicenseEntry::testWebLink()
{
    // The recorder is shared by the whole test object, and the final comparison needs an exact
    // list.
    m_browser.urls.clear();
    const QUrl url( QStringLiteral( "https://example.org/eula?x=1" ) );
    LicenseWidget w { LicenseEntry( QVariantMap { { QStringLiteral( "id" ), QStringLiteral( "w" ) },
                                                  { QStringLiteral( "name" ), QStringLiteral( "W" ) },
                                                  { QStringLiteral( "url" ), url.toString() } } ) };
    QCOMPARE( w.expandButton()->arrowType(), Qt::RightArrow );
    // No text label is created for a web entry, so the accessor gives null.
    QCOMPARE( w.fullTextLabel(), nullptr );
    QCOMPARE( w.viewText(), QStringLiteral( "<a href=\"https://example.org/eula?x=1\">View license agreement</a>" ) );
    QCOMPARE( w.expandButton()->toolTip(), QStringLiteral( "Opens the license agreement in a browser window." ) );

    // Opening the address leaves the arrow alone; it marks a link here, not a fold state.
    QTest::mouseClick( w.expandButton(), Qt::LeftButton );
    QCOMPARE( w.expandButton()->arrowType(), Qt::RightArrow );
    // The widget opens its own address, whatever the activated link carries.
    Q_EMIT w.viewLicenseLabel()->linkActivated( QStringLiteral( "https://elsewhere.example" ) );
    // One address from the button and one from the link, both the entry's own.
    QCOMPARE( m_browser.urls, ( QList< QUrl > { url, url } ) );
}

// The tests create widgets, so the main function made here has to provide a QApplication.
QTEST_MAIN( tst_LicenseEntry )

#include "tst_licenseentry.moc"
