/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "gui/guihelpers.h"
#include "gui/imageregistry.h"
#include "gui/images.h"

#include <QFile>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using SelvaneUtils::ImageMode;
using SelvaneUtils::ImageType;

namespace
{
// A black 40 × 20 block on a transparent 100 × 50 drawing.
const char s_drawing[] = "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='50' viewBox='0 0 100 50'>"
                         "<rect x='30' y='15' width='40' height='20' fill='#000000'/>"
                         "</svg>";
// With an alpha of 0 the registry leaves a drawing in its own colours; testTint() checks that the
// alpha decides this.
const QColor s_noTint( 0, 0, 0, 0 );
}  // namespace

// Tests how the image registry renders and caches files, and the pixmap helpers built around it.
// initTestCase() first writes the shared drawing into a temporary directory, and most tests then
// ask for it in various sizes and tints. The registry is a single instance, so its cache lives on
// from one test to the next; testMissingFileIsNotCached() therefore uses a path that no other test
// asks for.
class tst_ImageRegistry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();

    void testSizes_data();
    void testSizes();
    void testFileKinds_data();
    void testFileKinds();
    void testMissingFileIsNotCached();
    void testTint();
    void testRoundedCorners();
    void testCacheKeepsWholeKey_data();
    void testCacheKeepsWholeKey();
    void testIcon();

    void testDefaultPixmap_data();
    void testDefaultPixmap();

    void testCreateRoundedImage_data();
    void testCreateRoundedImage();

private:
    QString writeFile( const QString& name, const QByteArray& contents );

    QTemporaryDir m_dir;
    QString m_drawing;
};

// Returns the full path, or an empty string if the file cannot be opened. The QFile is closed, and
// so flushed, on return, which lets the caller load the file right away.
QString
tst_ImageRegistry::writeFile( const QString& name, const QByteArray& contents )
{
    const QString path = m_dir.filePath( name );
    QFile f( path );
    if ( !f.open( QIODevice::WriteOnly ) )
    {
        return QString();
    }
    f.write( contents );
    return path;
}

void
tst_ImageRegistry::initTestCase()
{
    QVERIFY( m_dir.isValid() );
    m_drawing = writeFile( QStringLiteral( "block.svg" ), s_drawing );
    QVERIFY( !m_drawing.isEmpty() );
}

// A zero side is derived from the other one and the drawing's 2:1 shape: a height of 48 gives a
// width of 96, and a width of 48 a height of 24. With both sides zero the drawing keeps its own
// size.
void
tst_ImageRegistry::testSizes_data()
{
    QTest::addColumn< QSize >( "requested" );
    QTest::addColumn< QSize >( "expected" );  // invalid: a null pixmap

    QTest::newRow( "0x0 natural" ) << QSize( 0, 0 ) << QSize( 100, 50 );
    QTest::newRow( "0x48 by height" ) << QSize( 0, 48 ) << QSize( 96, 48 );
    QTest::newRow( "48x0 by width" ) << QSize( 48, 0 ) << QSize( 48, 24 );
    QTest::newRow( "exact, aspect ignored" ) << QSize( 30, 30 ) << QSize( 30, 30 );
    // Unlike zero, a negative side is not derived but gives a null pixmap. A default QSize is -1 ×
    // -1 and so belongs to this group as well.
    QTest::newRow( "negative width" ) << QSize( -1, 30 ) << QSize();
    QTest::newRow( "negative height" ) << QSize( 30, -1 ) << QSize();
    QTest::newRow( "default QSize" ) << QSize() << QSize();
}

void
tst_ImageRegistry::testSizes()
{
    QFETCH( QSize, requested );
    QFETCH( QSize, expected );

    const QPixmap p = ImageRegistry::instance()->pixmap( m_drawing, requested, ImageMode::Plain, 1.0f, s_noTint );
    if ( !expected.isValid() )
    {
        QVERIFY( p.isNull() );
        return;
    }
    QCOMPARE( p.size(), expected );
    // Rendered as a drawing: the block is opaque, the margin transparent.
    const QImage image = p.toImage();
    // At every scale the middle falls near (50, 25) of the drawing, well inside the block.
    QCOMPARE( qAlpha( image.pixel( image.width() / 2, image.height() / 2 ) ), 255 );
    QCOMPARE( qAlpha( image.pixel( 0, 0 ) ), 0 );
}

void
tst_ImageRegistry::testFileKinds_data()
{
    QTest::addColumn< QString >( "name" );
    QTest::addColumn< bool >( "compress" );

    QTest::newRow( "upper-case .SVG is a drawing" ) << "BLOCK.SVG" << false;
    QTest::newRow( ".svgz is a plain image" ) << "block.svgz" << true;
}

// Asks for both kinds of file at opacity 0, which tells them apart: a drawing vanishes, while a
// plain image remains visible.
void
tst_ImageRegistry::testFileKinds()
{
    QFETCH( QString, name );
    QFETCH( bool, compress );

    QByteArray contents( s_drawing );
    if ( compress )
    {
        // Qt's image reader takes .svgz as gzip-compressed; use the library's own to get one.
        QFile resource( QStringLiteral( ":/data/images/yes.svgz" ) );
        QVERIFY( resource.open( QIODevice::ReadOnly ) );
        contents = resource.readAll();
        QVERIFY( contents.startsWith( "\x1f\x8b" ) );
    }
    const QString path = writeFile( name, contents );

    // A drawing follows the opacity; a plain image ignores it.
    const QPixmap p = ImageRegistry::instance()->pixmap( path, QSize( 48, 48 ), ImageMode::Plain, 0.0f, s_noTint );
    QVERIFY( !p.isNull() );
    QCOMPARE( p.size(), QSize( 48, 48 ) );
    const QImage image = p.toImage();
    // The greatest alpha in the whole image stays 0 only if every pixel is fully transparent.
    int maxAlpha = 0;
    for ( int y = 0; y < image.height(); ++y )
    {
        for ( int x = 0; x < image.width(); ++x )
        {
            maxAlpha = qMax( maxAlpha, qAlpha( image.pixel( x, y ) ) );
        }
    }
    // The compress flag doubles as "this is a plain image", so the .svgz row must show something
    // and the .SVG row nothing.
    QCOMPARE( maxAlpha > 0, compress );
}

void
tst_ImageRegistry::testMissingFileIsNotCached()
{
    const QString path = m_dir.filePath( QStringLiteral( "later.svg" ) );
    QTest::ignoreMessage( QtWarningMsg, QRegularExpression( QStringLiteral( "Cannot open file .*later\\.svg" ) ) );
    QVERIFY( ImageRegistry::instance()->pixmap( path, QSize( 10, 10 ), ImageMode::Plain, 1.0f, s_noTint ).isNull() );

    // The second request repeats the first in every argument. Had the null pixmap been cached, it
    // would come back here although the file now exists.
    QVERIFY( !writeFile( QStringLiteral( "later.svg" ), s_drawing ).isEmpty() );
    QCOMPARE( ImageRegistry::instance()->pixmap( path, QSize( 10, 10 ), ImageMode::Plain, 1.0f, s_noTint ).size(),
              QSize( 10, 10 ) );
}

void
tst_ImageRegistry::testTint()
{
    ImageRegistry* registry = ImageRegistry::instance();
    // The tint is red but has an alpha of 0. The block must stay black, so the colour part alone
    // has no effect.
    const QPixmap plain = registry->pixmap(
        m_drawing, QSize( 100, 50 ), ImageMode::Plain, 1.0f, QColor( 255, 0, 0, 0 ) );
    QCOMPARE( plain.toImage().pixel( 50, 25 ), qRgba( 0, 0, 0, 255 ) );

    // Screen over black gives the tint; the margin stays transparent.
    const QImage red = registry->pixmap( m_drawing, QSize( 100, 50 ), ImageMode::Plain, 1.0f, Qt::red ).toImage();
    QCOMPARE( red.pixel( 50, 25 ), qRgba( 255, 0, 0, 255 ) );
    QCOMPARE( qAlpha( red.pixel( 2, 2 ) ), 0 );
    QCOMPARE( qAlpha( red.pixel( 97, 47 ) ), 0 );
}

void
tst_ImageRegistry::testRoundedCorners()
{
    const QString path = writeFile( QStringLiteral( "full.svg" ),
                                    "<svg xmlns='http://www.w3.org/2000/svg' width='100' height='100'>"
                                    "<rect width='100' height='100' fill='#0000ff'/></svg>" );
    const QImage image = ImageRegistry::instance()
                             ->pixmap( path, QSize( 100, 100 ), ImageMode::RoundedCorners, 1.0f, s_noTint )
                             .toImage();
    QCOMPARE( image.size(), QSize( 100, 100 ) );
    QCOMPARE( qAlpha( image.pixel( 1, 1 ) ), 0 );
    QCOMPARE( qAlpha( image.pixel( 98, 98 ) ), 0 );
    QCOMPARE( image.pixel( 50, 50 ), qRgba( 0, 0, 255, 255 ) );
    // The middle of the top edge stays opaque, so only the corners are cut away and not a border
    // all round.
    QCOMPARE( image.pixel( 50, 1 ), qRgba( 0, 0, 255, 255 ) );
}

// Each row asks for two different pixmaps whose values add up to the same sum. In the first, 20 ×
// 100 + 10 × 10 and 10 × 100 + 110 × 10 both make 2100, so a cache keyed on the sum would answer
// the second request with the first pixmap.
void
tst_ImageRegistry::testCacheKeepsWholeKey_data()
{
    QTest::addColumn< QSize >( "firstSize" );
    QTest::addColumn< double >( "firstOpacity" );
    QTest::addColumn< QColor >( "firstTint" );
    QTest::addColumn< QSize >( "secondSize" );
    QTest::addColumn< double >( "secondOpacity" );
    QTest::addColumn< QColor >( "secondTint" );
    QTest::addColumn< QRgb >( "secondCentre" );

    // Each pair would share a key made of width × 100 + height × 10 +
    // opacity × 100 + the tint's HSV value.
    QTest::newRow( "sizes" ) << QSize( 20, 10 ) << 1.0 << s_noTint << QSize( 10, 110 ) << 1.0 << s_noTint
                             << qRgba( 0, 0, 0, 255 );
    // Pure red and pure green both have an HSV value of 255, so the sum cannot tell them apart.
    QTest::newRow( "tints of equal value" ) << QSize( 40, 20 ) << 1.0 << QColor( Qt::red ) << QSize( 40, 20 ) << 1.0
                                            << QColor( Qt::green ) << qRgba( 0, 255, 0, 255 );
    // Here 1.0 × 100 + 100 equals 0.0 × 100 + 200. The second pixmap is fully transparent, so a
    // visible centre would mean that the first one came back.
    QTest::newRow( "opacity against tint" ) << QSize( 50, 25 ) << 1.0 << QColor::fromHsv( 0, 0, 100 ) << QSize( 50, 25 )
                                            << 0.0 << QColor::fromHsv( 0, 0, 200 ) << qRgba( 0, 0, 0, 0 );
}

void
tst_ImageRegistry::testCacheKeepsWholeKey()
{
    QFETCH( QSize, firstSize );
    QFETCH( double, firstOpacity );
    QFETCH( QColor, firstTint );
    QFETCH( QSize, secondSize );
    QFETCH( double, secondOpacity );
    QFETCH( QColor, secondTint );
    QFETCH( QRgb, secondCentre );

    ImageRegistry* registry = ImageRegistry::instance();
    const QPixmap first = registry->pixmap( m_drawing, firstSize, ImageMode::Plain, float( firstOpacity ), firstTint );
    const QPixmap second = registry->pixmap(
        m_drawing, secondSize, ImageMode::Plain, float( secondOpacity ), secondTint );

    QCOMPARE( second.size(), secondSize );
    const QImage image = second.toImage();
    const QRgb centre = image.pixel( image.width() / 2, image.height() / 2 );
    QCOMPARE( qAlpha( centre ), qAlpha( secondCentre ) );
    // The colour of a fully transparent pixel has no meaning, so it is compared only where
    // something is visible.
    if ( qAlpha( secondCentre ) )
    {
        QCOMPARE( centre, secondCentre );
    }

    // Both stay cached: asking again gives the very same pixmaps.
    QCOMPARE( registry->pixmap( m_drawing, firstSize, ImageMode::Plain, float( firstOpacity ), firstTint ).cacheKey(),
              first.cacheKey() );
    // Copies of a QPixmap share their cacheKey(), while a newly rendered one gets another. Equal
    // keys therefore prove that the second entry came from the cache.
    QCOMPARE(
        registry->pixmap( m_drawing, secondSize, ImageMode::Plain, float( secondOpacity ), secondTint ).cacheKey(),
        second.cacheKey() );
    // The mode is a level of its own.
    QVERIFY(
        registry->pixmap( m_drawing, firstSize, ImageMode::RoundedCorners, float( firstOpacity ), firstTint ).cacheKey()
        != first.cacheKey() );
}

void
tst_ImageRegistry::testIcon()
{
    // The default icon size follows from the font height, so the font size is fixed before either
    // is used.
    SelvaneUtils::setDefaultFontSize( 10 );
    const QSize size = SelvaneUtils::defaultIconSize();
    QVERIFY( !size.isEmpty() );
    const QIcon icon = ImageRegistry::instance()->icon( m_drawing, ImageMode::Plain );
    // icon() takes no size, so it must hold exactly one pixmap, in the default icon size.
    QCOMPARE( icon.availableSizes(), QList< QSize > { size } );
}

void
tst_ImageRegistry::testDefaultPixmap_data()
{
    QTest::addColumn< int >( "type" );
    // Stepping through the values as integers relies on the enumerators following each other
    // without gaps from Yes to StateError.
    for ( int t = int( ImageType::Yes ); t <= int( ImageType::StateError ); ++t )
    {
        QTest::addRow( "type %d", t ) << t;
    }
    // Values outside the enumerators are cast all the same and must give a null pixmap.
    QTest::newRow( "past the table" ) << 19;
    QTest::newRow( "negative" ) << -1;
}

void
tst_ImageRegistry::testDefaultPixmap()
{
    QFETCH( int, type );
    // The mode is not applied to the built-in images.
    const QPixmap p = SelvaneUtils::defaultPixmap(
        static_cast< ImageType >( type ), ImageMode::RoundedCorners, QSize( 32, 32 ) );
    if ( type < 0 || type > int( ImageType::StateError ) )
    {
        QVERIFY( p.isNull() );
        return;
    }
    QCOMPARE( p.size(), QSize( 32, 32 ) );
    const QImage image = p.toImage();
    // The right size alone would also fit a blank pixmap, so at least one pixel has to be visible.
    // Both loops stop at the first one found.
    bool drawn = false;
    for ( int y = 0; y < image.height() && !drawn; ++y )
    {
        for ( int x = 0; x < image.width() && !drawn; ++x )
        {
            drawn = qAlpha( image.pixel( x, y ) ) > 0;
        }
    }
    QVERIFY( drawn );
    // Equal keys for the two modes show that they share one cached pixmap, which is possible only
    // if the mode is dropped before the lookup.
    QCOMPARE(
        p.cacheKey(),
        SelvaneUtils::defaultPixmap( static_cast< ImageType >( type ), ImageMode::Plain, QSize( 32, 32 ) ).cacheKey() );
}

void
tst_ImageRegistry::testCreateRoundedImage_data()
{
    QTest::addColumn< QSize >( "source" );
    QTest::addColumn< QSize >( "size" );
    QTest::addColumn< double >( "frame" );
    QTest::addColumn< QSize >( "expected" );  // invalid: a null pixmap
    QTest::addColumn< bool >( "cornerClear" );

    // With a frame of 0 the picture is stretched from 10 × 10 to 40 × 20, regardless of its shape,
    // and its corners stay opaque.
    QTest::newRow( "frame 0 only scales" ) << QSize( 10, 10 ) << QSize( 40, 20 ) << 0.0 << QSize( 40, 20 ) << false;
    QTest::newRow( "rounded" ) << QSize( 10, 10 ) << QSize( 100, 60 ) << 0.2 << QSize( 100, 60 ) << true;
    // A default QSize is empty, so the result takes the size of the source and is still rounded.
    QTest::newRow( "empty size keeps own" ) << QSize( 100, 60 ) << QSize() << 0.2 << QSize( 100, 60 ) << true;
    QTest::newRow( "null source" ) << QSize() << QSize() << 0.2 << QSize() << false;
}

void
tst_ImageRegistry::testCreateRoundedImage()
{
    QFETCH( QSize, source );
    QFETCH( QSize, size );
    QFETCH( double, frame );
    QFETCH( QSize, expected );
    QFETCH( bool, cornerClear );

    QPixmap pixmap;
    // For the null row the pixmap stays as constructed, without any size or content.
    if ( source.isValid() )
    {
        pixmap = QPixmap( source );
        pixmap.fill( Qt::blue );
    }
    const QPixmap p = SelvaneUtils::createRoundedImage( pixmap, size, float( frame ) );
    if ( !expected.isValid() )
    {
        QVERIFY( p.isNull() );
        return;
    }
    QCOMPARE( p.size(), expected );
    const QImage image = p.toImage();
    // One line covers both outcomes: a cut corner has alpha 0 and matches true, while the
    // untouched corner of the frame 0 row has alpha 255 and matches false.
    QCOMPARE( qAlpha( image.pixel( 0, 0 ) ) == 0, cornerClear );
    QCOMPARE( image.pixel( expected.width() / 2, expected.height() / 2 ), qRgba( 0, 0, 255, 255 ) );
}

QTEST_MAIN( tst_ImageRegistry )

#include "tst_imageregistry.moc"
