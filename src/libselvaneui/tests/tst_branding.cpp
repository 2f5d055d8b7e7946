/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "branding.h"

#include "globalstorage.h"

#include <QDir>
#include <QFile>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

using Selvane::Branding;

// Tests Branding on two kinds of input: the default branding from the source tree, and small YAML
// descriptors that brandingFrom() writes into a temporary directory. Loading happens in the
// constructor, so expected log messages are announced with ignoreMessage() before the object is
// made. Qt Test fails a function whose announced message does not come, which makes these lists
// checks in their own right. testWindow() runs once for each row of testWindow_data().
class tst_Branding : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void testExample();
    void testExampleSlideshow();
    void testWindow_data();
    void testWindow();
    void testBadValues();
    void testUnreadable();

private:
    /// A branding made from @p yaml in a component directory of its own.
    std::unique_ptr< Branding > brandingFrom( const QByteArray& yaml );

    // Shared by all test functions and removed with the test object.
    QTemporaryDir m_dir;
};

static QString
exampleDescriptor()
{
    return QStringLiteral( SELVANE_DATA_SOURCE "/branding/default/branding.desc" );
}

std::unique_ptr< Branding >
tst_Branding::brandingFrom( const QByteArray& yaml )
{
    // Static, so that directory names stay unique across test functions and data rows: b1, b2 and
    // so on.
    static int count = 0;
    QDir component( m_dir.path() );
    const QString name = QStringLiteral( "b%1" ).arg( ++count );
    component.mkdir( name );
    component.cd( name );
    QFile f( component.filePath( QStringLiteral( "branding.desc" ) ) );
    // write() returns the bytes written or -1, so a short write gives null, which the tests check
    // before using the pointer. Empty text passes as 0 == 0 and leaves an empty descriptor, as the
    // "defaults" row needs.
    if ( !f.open( QIODevice::WriteOnly ) || f.write( yaml ) != yaml.size() )
    {
        return nullptr;
    }
    // Flushes the buffered text; Branding opens the file by name and might otherwise find it
    // empty.
    f.close();
    return std::make_unique< Branding >( f.fileName() );
}

void
tst_Branding::testExample()
{
    Branding b( exampleDescriptor() );
    QVERIFY( b.isValid() );
    // The starred entries further down name no object, so they depend on this one being the
    // instance.
    QCOMPARE( Branding::instance(), &b );
    QCOMPARE( b.componentName(), QStringLiteral( "default" ) );

    // Every string entry is set in the example; the welcome page shows 8 to 10.
    for ( int i = Branding::ProductName; i <= Branding::ReleaseNotesUrl; ++i )
    {
        // The index is cast to the enum, so the values must be contiguous. An entry added after
        // ReleaseNotesUrl would not be checked until the loop's end is moved. On failure the
        // message names the missing key.
        QVERIFY2( !b.string( Branding::StringEntry( i ) ).isEmpty(),
                  qPrintable( Branding::stringKey( Branding::StringEntry( i ) ) ) );
    }
    QCOMPARE( *Branding::ProductName, QStringLiteral( "Selvane Linux" ) );
    QCOMPARE( *Branding::ShortVersionedName, QStringLiteral( "Selvane 2026.1" ) );

    for ( auto entry : { Branding::SidebarLogo, Branding::WindowIcon, Branding::WelcomeImage } )
    {
        QVERIFY( QFile::exists( b.imagePath( entry ) ) );
        const QPixmap p = b.image( entry, QSize( 80, 80 ) );
        QVERIFY( !p.isNull() );
        // The image must fit the box and, with the next check, fill it in at least one direction:
        // 80 by 40 passes, 40 by 40 and 90 by 80 do not.
        QVERIFY( p.width() <= 80 && p.height() <= 80 );
        QVERIFY( p.width() == 80 || p.height() == 80 );
    }
    // The SVG logo is drawn at the size asked for, not scaled from its own.
    QCOMPARE( b.image( Branding::SidebarLogo, QSize( 300, 300 ) ).size(), QSize( 300, 300 ) );

    for ( const char* name : { "go-previous", "go-next", "run-install", "dialog-cancel", "dialog-ok-apply" } )
    {
        QCOMPARE( b.image( QString::fromLatin1( name ), QSize( 22, 22 ) ).size(), QSize( 22, 22 ) );
    }
    QCOMPARE( b.image( QStringLiteral( "icon.png" ), QSize( 16, 16 ) ).size(), QSize( 16, 16 ) );
    // An unknown name has to give a null pixmap, not a substitute picture.
    QVERIFY( b.image( QStringLiteral( "no-such-icon" ), QSize( 22, 22 ) ).isNull() );

    QCOMPARE( b.styleString( Branding::SidebarBackground ), QStringLiteral( "#263238" ) );
    QVERIFY( b.stylesheet().contains( QStringLiteral( "#sidebarApp" ) ) );
    QVERIFY( b.windowExpands() );
    QVERIFY( !b.windowMaximize() );
    QCOMPARE( b.windowSize().first.value(), 800 );
    QCOMPARE( b.windowSize().second.unit(), Branding::WindowDimensionUnit::Pixels );
    QVERIFY( b.translationsDirectory().isEmpty() );

    Selvane::GlobalStorage storage;
    b.setGlobals( &storage );
    // The strings lie in a map of their own under "branding", so that map is taken out first.
    QCOMPARE( storage.value( QStringLiteral( "branding" ) ).toMap().value( QStringLiteral( "supportUrl" ) ).toString(),
              *Branding::SupportUrl );
}

void
tst_Branding::testExampleSlideshow()
{
    Branding b( exampleDescriptor() );
    QCOMPARE( b.slideshowAPI(), 2 );
    QVERIFY( QFile::exists( b.slideshowPath() ) );

    // Declared first so that it is destroyed last: the component and the root object must not
    // outlive their engine.
    QQmlEngine engine;
    QQmlComponent component( &engine, QUrl::fromLocalFile( b.slideshowPath() ) );
    // A local file is compiled at once, so no waiting is needed. On errors create() returns null
    // and errorString() tells why.
    std::unique_ptr< QObject > root( component.create() );
    QVERIFY2( root, qPrintable( component.errorString() ) );
    // invokeMethod() returns false when the root object has no such method, so the slideshow has
    // to offer both.
    QVERIFY( QMetaObject::invokeMethod( root.get(), "onActivate" ) );
    QVERIFY( QMetaObject::invokeMethod( root.get(), "onLeave" ) );
}

void
tst_Branding::testWindow_data()
{
    QTest::addColumn< QByteArray >( "yaml" );
    QTest::addColumn< QString >( "warning" );  // expected warning, as a pattern
    QTest::addColumn< bool >( "maximize" );
    QTest::addColumn< bool >( "expands" );
    QTest::addColumn< int >( "width" );
    QTest::addColumn< int >( "widthUnit" );
    QTest::addColumn< int >( "height" );

    // The unit columns are plain int; testWindow() casts the branding's unit the same way before
    // comparing.
    const int px = int( Branding::WindowDimensionUnit::Pixels );
    const int em = int( Branding::WindowDimensionUnit::FontHeights );
    QTest::newRow( "defaults" ) << QByteArray() << QString() << false << true << 800 << px << 520;
    QTest::newRow( "fullscreen" ) << QByteArray( "windowExpanding: fullscreen" ) << QString() << true << true << 800
                                  << px << 520;
    QTest::newRow( "noexpand" ) << QByteArray( "windowExpanding: noexpand" ) << QString() << false << false << 800 << px
                                << 520;
    // An unknown mode warns and leaves the default, which expands but does not maximize.
    QTest::newRow( "unknown mode" ) << QByteArray( "windowExpanding: huge" ) << "windowExpanding huge" << false << true
                                    << 800 << px << 520;
    QTest::newRow( "font heights" ) << QByteArray( "windowSize: 40em, 30em" ) << QString() << false << true << 40 << em
                                    << 30;
    // The numbers equal the defaults, so only the expected warning shows that the value was
    // refused for its missing units.
    QTest::newRow( "no units" ) << QByteArray( "windowSize: 800,520" ) << "windowSize 800,520" << false << true << 800
                                << px << 520;
    QTest::newRow( "zero" ) << QByteArray( "windowSize: 0px,520px" ) << "windowSize 0px,520px" << false << true << 800
                            << px << 520;
    // The width would be usable by itself, yet 800 is expected and not 900: a size with one bad
    // side is dropped as a whole.
    QTest::newRow( "one side" ) << QByteArray( "windowSize: 900px" ) << "windowSize 900px" << false << true << 800 << px
                                << 520;
}

void
tst_Branding::testWindow()
{
    QFETCH( QByteArray, yaml );
    QFETCH( QString, warning );
    QFETCH( bool, maximize );
    QFETCH( bool, expands );
    QFETCH( int, width );
    QFETCH( int, widthUnit );
    QFETCH( int, height );

    // No row sets productName, so this warning comes with every one of them.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "productName" ) ) );
    if ( !warning.isEmpty() )
    {
        // Escaped, the text matches literally, and it may stand anywhere in the message.
        QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QRegularExpression::escape( warning ) ) );
    }
    auto b = brandingFrom( yaml );
    QVERIFY( b && b->isValid() );
    QCOMPARE( b->windowMaximize(), maximize );
    QCOMPARE( b->windowExpands(), expands );
    QCOMPARE( b->windowSize().first.value(), width );
    QCOMPARE( int( b->windowSize().first.unit() ), widthUnit );
    QCOMPARE( b->windowSize().second.value(), height );
    QVERIFY( b->windowSize().first.isValid() && b->windowSize().second.isValid() );
}

void
tst_Branding::testBadValues()
{
    // Keys are case-sensitive: "windowsize" and "productname" are reported as unknown and not
    // applied. That leaves productName unset, which brings the third warning.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "unknown key windowsize" ) ) );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "unknown string productname" ) ) );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "sets no strings/productName" ) ) );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "image sidebarLogo does not exist" ) ) );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "style sidebarText is not a colour" ) ) );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "slideshow does not exist" ) ) );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "slideshowAPI must be 1 or 2" ) ) );
    auto b = brandingFrom( "windowsize: 800px,600px\n"
                           "strings:\n  productname: Typo\n"
                           "images:\n  sidebarLogo: missing.svg\n"
                           "style:\n  sidebarText: notacolour\n  sidebarBackground: white\n"
                           "slideshow: missing.qml\n"
                           "slideshowAPI: 3\n" );
    // Bad values do not make the branding invalid; each one is reported and falls back separately.
    QVERIFY( b && b->isValid() );
    QVERIFY( b->string( Branding::ProductName ).isEmpty() );
    QVERIFY( b->imagePath( Branding::SidebarLogo ).isEmpty() );
    QVERIFY( b->image( Branding::SidebarLogo, QSize( 80, 80 ) ).isNull() );
    QVERIFY( b->imagePath( Branding::WelcomeImage ).isEmpty() );
    // The one good value in the descriptor has to survive next to the refused colour in the same
    // section.
    QCOMPARE( b->styleString( Branding::SidebarBackground ), QStringLiteral( "white" ) );
    // A refused colour is replaced by a default, whereas a missing image or slideshow leaves an
    // empty path.
    QVERIFY( !b->styleString( Branding::SidebarText ).isEmpty() );
    QVERIFY( b->slideshowPath().isEmpty() );
    // The 3 is out of range and falls back to 1.
    QCOMPARE( b->slideshowAPI(), 1 );
    QVERIFY( b->stylesheet().isEmpty() );
}

void
tst_Branding::testUnreadable()
{
    // Two messages at different levels are expected, a warning about the file and a critical one
    // about the branding; ignoreMessage() matches the level as well as the text.
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "YAML file .* does not exist" ) ) );
    QTest::ignoreMessage( QtCriticalMsg, QRegularExpression( QStringLiteral( "Could not read the branding" ) ) );
    Branding b( m_dir.filePath( QStringLiteral( "nowhere/branding.desc" ) ) );
    QVERIFY( !b.isValid() );
    QVERIFY( b.string( Branding::ProductName ).isEmpty() );
    // Even an invalid branding answers with a usable colour and window width, while its strings
    // are empty.
    QVERIFY( QColor::isValidColor( b.styleString( Branding::CurrentStepBackground ) ) );
    QVERIFY( b.windowSize().first.isValid() );
}

// The pixmaps need a GUI application object, which QTEST_MAIN creates and QTEST_GUILESS_MAIN would
// not.
QTEST_MAIN( tst_Branding )

#include "tst_branding.moc"
