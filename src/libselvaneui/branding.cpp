/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "branding.h"

#include "globalstorage.h"
#include "utils/logger.h"
#include "utils/variant.h"
#include "utils/yaml.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QSvgRenderer>

namespace
{

using Selvane::Branding;

// The words accepted for windowExpanding, looked up in read(). The table is built on the first
// call and the same object is returned after that.
const SelvaneUtils::NamedEnumTable< Branding::WindowExpansion >&
expansionNames()
{
    static const SelvaneUtils::NamedEnumTable< Branding::WindowExpansion > names {
        { QStringLiteral( "normal" ), Branding::WindowExpansion::Normal },
        { QStringLiteral( "fullscreen" ), Branding::WindowExpansion::Fullscreen },
        { QStringLiteral( "noexpand" ), Branding::WindowExpansion::Fixed },
    };
    return names;
}

// The constructor puts these into m_styles before the descriptor is read, so an entry that is
// missing or not a valid colour there keeps its value from here. A new style entry needs a case,
// or it starts out as an empty string.
QString
defaultStyle( Branding::StyleEntry entry )
{
    switch ( entry )
    {
    case Branding::SidebarBackground:
        return QStringLiteral( "#263238" );
    case Branding::SidebarText:
        return QStringLiteral( "#eceff1" );
    case Branding::CurrentStepText:
        return QStringLiteral( "#263238" );
    case Branding::CurrentStepBackground:
        return QStringLiteral( "#80cbc4" );
    }
    return QString();
}

// Goes by the file name alone, so logo.SVGZ counts whatever it holds. The answer picks the
// renderer in loadFitted().
bool
isSvg( const QString& path )
{
    return path.endsWith( QLatin1String( ".svg" ), Qt::CaseInsensitive )
        || path.endsWith( QLatin1String( ".svgz" ), Qt::CaseInsensitive );
}

/// The image in @p path, as large as fits into @p size with its aspect ratio kept.
QPixmap
loadFitted( const QString& path, const QSize& size )
{
    if ( path.isEmpty() || size.isEmpty() )
    {
        return QPixmap();
    }
    if ( isSvg( path ) )
    {
        // Rendered at the size asked for, so that a logo stays sharp at any size.
        QSvgRenderer renderer( path );
        if ( !renderer.isValid() )
        {
            return QPixmap();
        }
        // A drawing of 200x100 asked for at 64x64 becomes 64x32. One without a usable default size
        // has no ratio to keep and is stretched over the whole size.
        const QSize fitted = renderer.defaultSize().isEmpty()
            ? size
            : renderer.defaultSize().scaled( size, Qt::KeepAspectRatio );
        QPixmap pixmap( fitted );
        // A new QPixmap has undefined content; without this, the parts the drawing leaves bare
        // would show stray pixels.
        pixmap.fill( Qt::transparent );
        QPainter painter( &pixmap );
        renderer.render( &painter );
        return pixmap;
    }
    QImageReader reader( path );
    const QImage image = reader.read();
    if ( image.isNull() )
    {
        return QPixmap();
    }
    // Scales in both directions: 400x100 asked for at 100x100 becomes 100x25, and a 10x10 image
    // grows to 100x100.
    return QPixmap::fromImage( image.scaled( size, Qt::KeepAspectRatio, Qt::SmoothTransformation ) );
}

// Used for the unknown-key warning alone. A key that read() learns to use has to be added here as
// well, or it takes effect but is reported as ignored.
QStringList
knownKeys()
{
    return { QStringLiteral( "componentName" ),
             QStringLiteral( "strings" ),
             QStringLiteral( "images" ),
             QStringLiteral( "style" ),
             QStringLiteral( "slideshow" ),
             QStringLiteral( "slideshowAPI" ),
             QStringLiteral( "windowSize" ),
             QStringLiteral( "windowExpanding" ),
             QStringLiteral( "translations" ),
             QStringLiteral( "welcomeStyleSelvane" ),
             QStringLiteral( "welcomeExpandingLogo" ) };
}

}  // namespace

namespace Selvane
{

// Set by the first Branding constructed while it is null; further ones leave it alone. It does not
// own the object.
Branding* Branding::s_instance = nullptr;

const SelvaneUtils::NamedEnumTable< Branding::WindowDimensionUnit >&
Branding::WindowDimension::suffixes()
{
    static const SelvaneUtils::NamedEnumTable< WindowDimensionUnit > names {
        { QStringLiteral( "px" ), WindowDimensionUnit::Pixels },
        { QStringLiteral( "em" ), WindowDimensionUnit::FontHeights },
    };
    return names;
}

Branding::WindowDimension::WindowDimension( int value, WindowDimensionUnit unit )
    : NamedSuffix( value, unit )
{
}

// Trimming allows a blank after the comma of windowSize: in "800px, 520px" the second part arrives
// as " 520px".
Branding::WindowDimension::WindowDimension( const QString& text )
    : NamedSuffix( suffixes(), text.trimmed() )
{
}

bool
Branding::WindowDimension::isValid() const
{
    // A known unit is not enough: "0px" names one but gives a window no extent, so it is refused
    // too.
    return unit() != WindowDimensionUnit::None && value() > 0;
}

// One spelling serves two places: read() looks it up under strings in the descriptor, and
// setGlobals() uses it as the key in the published map. Changing a word here changes both. An
// enumerator without a case gives an empty key.
QString
Branding::stringKey( StringEntry entry )
{
    switch ( entry )
    {
    case ProductName:
        return QStringLiteral( "productName" );
    case Version:
        return QStringLiteral( "version" );
    case ShortVersion:
        return QStringLiteral( "shortVersion" );
    case VersionedName:
        return QStringLiteral( "versionedName" );
    case ShortVersionedName:
        return QStringLiteral( "shortVersionedName" );
    case ShortProductName:
        return QStringLiteral( "shortProductName" );
    case NewRootLabel:
        return QStringLiteral( "newRootLabel" );
    case ProductUrl:
        return QStringLiteral( "productUrl" );
    case SupportUrl:
        return QStringLiteral( "supportUrl" );
    case KnownIssuesUrl:
        return QStringLiteral( "knownIssuesUrl" );
    case ReleaseNotesUrl:
        return QStringLiteral( "releaseNotesUrl" );
    }
    return QString();
}

// read() walks from SidebarLogo to WelcomeImage and looks each name up under images, so an entry
// declared outside that span would not be filled.
QString
Branding::imageKey( ImageEntry entry )
{
    switch ( entry )
    {
    case SidebarLogo:
        return QStringLiteral( "sidebarLogo" );
    case WindowIcon:
        return QStringLiteral( "windowIcon" );
    case WelcomeImage:
        return QStringLiteral( "welcomeImage" );
    }
    return QString();
}

// A new style entry needs a name here, a default in defaultStyle() and a place between
// SidebarBackground and CurrentStepBackground, the ends of the loops that fill m_styles.
QString
Branding::styleKey( StyleEntry entry )
{
    switch ( entry )
    {
    case SidebarBackground:
        return QStringLiteral( "sidebarBackground" );
    case SidebarText:
        return QStringLiteral( "sidebarText" );
    case CurrentStepText:
        return QStringLiteral( "currentStepText" );
    case CurrentStepBackground:
        return QStringLiteral( "currentStepBackground" );
    }
    return QString();
}

// The fallbacks are in place before the descriptor is opened: the window size here, then the
// directory, the component name and the styles. If loading fails, the object keeps these values
// and has no strings or images.
Branding::Branding( const QString& descriptorPath, QObject* parent )
    : QObject( parent )
    , m_descriptorPath( descriptorPath )
    , m_windowSize( WindowDimension( 800, WindowDimensionUnit::Pixels ),
                    WindowDimension( 520, WindowDimensionUnit::Pixels ) )
{
    if ( !s_instance )
    {
        s_instance = this;
    }

    // For /a/plain/branding.yaml the directory is /a/plain and the component name is plain. Both
    // must be set before read(), which resolves files against the directory and compares the name.
    const QFileInfo info( descriptorPath );
    m_componentDirectory = info.absolutePath();
    m_componentName = info.dir().dirName();
    for ( int i = SidebarBackground; i <= CurrentStepBackground; ++i )
    {
        m_styles.insert( StyleEntry( i ), defaultStyle( StyleEntry( i ) ) );
    }

    cDebug() << "Using branding" << descriptorPath;
    bool ok = false;
    const QVariantMap descriptor = SelvaneUtils::loadYaml( descriptorPath, &ok );
    if ( !ok )
    {
        cError() << "Could not read the branding descriptor" << descriptorPath << "- using default branding values.";
        return;
    }
    // Says that the file was loaded, not that each entry was good: read() warns about bad values
    // and carries on. An empty file counts as loaded too.
    m_valid = true;
    read( descriptor );
}

Branding::~Branding()
{
    // Only the registered object clears the pointer. Another Branding that is still alive does not
    // take over, so instance() returns null until a new one is constructed.
    if ( s_instance == this )
    {
        s_instance = nullptr;
    }
}

Branding*
Branding::instance()
{
    return s_instance;
}

QString
Branding::localFile( const QString& relativeOrAbsolute ) const
{
    // A relative name is taken from the descriptor's directory, not from the working directory; an
    // absolute path comes back unchanged.
    return QDir( m_componentDirectory ).absoluteFilePath( relativeOrAbsolute );
}

void
Branding::read( const QVariantMap& descriptor )
{
    const QStringList known = knownKeys();
    for ( auto it = descriptor.cbegin(); it != descriptor.cend(); ++it )
    {
        if ( !known.contains( it.key() ) )
        {
            cWarning() << "Branding" << m_descriptorPath << "has the unknown key" << it.key() << "(ignored).";
        }
    }

    // Has to be settled before the translations are handled below, because their prefix is built
    // from m_componentName.
    const QString name = SelvaneUtils::getString( descriptor, QStringLiteral( "componentName" ) ).trimmed();
    if ( !name.isEmpty() && name != m_componentName )
    {
        cWarning() << "Branding" << m_descriptorPath << "calls itself" << name << "but lies in the directory"
                   << m_componentName << "- using" << name;
        m_componentName = name;
    }

    // getSubMap() demands the flag, but its value is not looked at here: a missing section gives
    // an empty map, and the loops then find nothing in it.
    bool ok = false;
    const QVariantMap strings = SelvaneUtils::getSubMap( descriptor, QStringLiteral( "strings" ), ok );
    QStringList stringKeys;
    for ( int i = ProductName; i <= ReleaseNotesUrl; ++i )
    {
        const auto entry = StringEntry( i );
        stringKeys << stringKey( entry );
        // Stored even when the descriptor lacks it, so setGlobals() publishes absent strings as
        // empty ones instead of leaving their keys out.
        m_strings.insert( entry, SelvaneUtils::getString( strings, stringKey( entry ) ) );
    }
    for ( auto it = strings.cbegin(); it != strings.cend(); ++it )
    {
        if ( !stringKeys.contains( it.key() ) )
        {
            cWarning() << "Branding" << m_descriptorPath << "has the unknown string" << it.key() << "(ignored).";
        }
    }
    if ( m_strings.value( ProductName ).isEmpty() )
    {
        cWarning() << "Branding" << m_descriptorPath << "sets no strings/productName.";
    }

    const QVariantMap images = SelvaneUtils::getSubMap( descriptor, QStringLiteral( "images" ), ok );
    for ( int i = SidebarLogo; i <= WelcomeImage; ++i )
    {
        const auto entry = ImageEntry( i );
        const QString file = SelvaneUtils::getString( images, imageKey( entry ) ).trimmed();
        if ( file.isEmpty() )
        {
            continue;
        }
        const QString path = localFile( file );
        // isFile() also turns down a directory. An entry skipped here has no path, so image()
        // gives a null pixmap for it.
        if ( !QFileInfo( path ).isFile() )
        {
            cWarning() << "Branding" << m_descriptorPath << "image" << imageKey( entry ) << "does not exist:" << path;
            continue;
        }
        m_images.insert( entry, path );
    }

    const QVariantMap style = SelvaneUtils::getSubMap( descriptor, QStringLiteral( "style" ), ok );
    for ( int i = SidebarBackground; i <= CurrentStepBackground; ++i )
    {
        const auto entry = StyleEntry( i );
        // In the descriptor a colour such as #263238 must stand in quotes. Without them YAML reads
        // a comment, the value is null, and the default stays in place with no warning.
        const QString colour = SelvaneUtils::getString( style, styleKey( entry ) ).trimmed();
        if ( colour.isEmpty() )
        {
            continue;
        }
        if ( !QColor::isValidColor( colour ) )
        {
            cWarning() << "Branding" << m_descriptorPath << "style" << styleKey( entry )
                       << "is not a colour:" << colour;
            continue;
        }
        m_styles.insert( entry, colour );
    }

    // Found by its fixed name next to the descriptor, with no key of its own. Its absence is
    // normal and is not logged.
    QFile sheet( localFile( QStringLiteral( "stylesheet.qss" ) ) );
    if ( sheet.exists() )
    {
        if ( sheet.open( QIODevice::ReadOnly ) )
        {
            m_stylesheet = QString::fromUtf8( sheet.readAll() );
        }
        else
        {
            cWarning() << "Branding style sheet" << sheet.fileName() << "cannot be read:" << sheet.errorString();
        }
    }

    const QString slideshow = SelvaneUtils::getString( descriptor, QStringLiteral( "slideshow" ) ).trimmed();
    if ( !slideshow.isEmpty() )
    {
        const QString path = localFile( slideshow );
        if ( QFileInfo( path ).isFile() )
        {
            m_slideshowPath = path;
        }
        else
        {
            cWarning() << "Branding" << m_descriptorPath << "slideshow does not exist:" << path
                       << "- there will be no slideshow.";
        }
    }
    if ( descriptor.contains( QStringLiteral( "slideshowAPI" ) ) )
    {
        // The default 0 lies outside the accepted values, so text that is no number ends in the
        // same warning as a 3 would.
        const auto api = SelvaneUtils::getInteger( descriptor, QStringLiteral( "slideshowAPI" ), 0 );
        if ( api == 1 || api == 2 )
        {
            m_slideshowAPI = int( api );
        }
        else
        {
            cWarning() << "Branding" << m_descriptorPath << "slideshowAPI must be 1 or 2, not"
                       << descriptor.value( QStringLiteral( "slideshowAPI" ) ).toString() << "- using 1.";
        }
    }

    const QString size = SelvaneUtils::getString( descriptor, QStringLiteral( "windowSize" ) ).trimmed();
    if ( !size.isEmpty() )
    {
        const QStringList sides = size.split( QLatin1Char( ',' ) );
        const WindowDimension width = sides.count() == 2 ? WindowDimension( sides.at( 0 ) ) : WindowDimension();
        const WindowDimension height = sides.count() == 2 ? WindowDimension( sides.at( 1 ) ) : WindowDimension();
        // Both sides or neither: "800px,0px" leaves the whole default of 800 by 520 pixels in
        // place, so a good width is not paired with a height from elsewhere.
        if ( width.isValid() && height.isValid() )
        {
            m_windowSize = qMakePair( width, height );
        }
        else
        {
            cWarning() << "Branding" << m_descriptorPath << "windowSize" << size
                       << "is not two sizes such as 800px,520px or 40em,30em - using the default.";
        }
    }

    const QString expansion = SelvaneUtils::getString( descriptor, QStringLiteral( "windowExpanding" ) ).trimmed();
    if ( !expansion.isEmpty() )
    {
        bool known = false;
        const auto mode = expansionNames().find( expansion, known );
        if ( known )
        {
            m_windowExpansion = mode;
        }
        else
        {
            cWarning() << "Branding" << m_descriptorPath << "windowExpanding" << expansion
                       << "is not one of normal, fullscreen, noexpand - using normal.";
        }
    }

    const QString translations = SelvaneUtils::getString( descriptor, QStringLiteral( "translations" ) ).trimmed();
    if ( !translations.isEmpty() )
    {
        const QString dir = localFile( translations );
        if ( QFileInfo( dir ).isDir() )
        {
            // This is a path prefix, not a file: with the component plain in /a/plain and
            // translations set to lang, it is /a/plain/lang/plain.
            m_translationsPrefix = QDir( dir ).absoluteFilePath( m_componentName );
        }
        else
        {
            cWarning() << "Branding" << m_descriptorPath << "translations directory does not exist:" << dir;
        }
    }

    // The two defaults differ: an absent key means false for the first and true for the second.
    // getBool() also reads words, so a plain no switches the second one off.
    m_welcomeStyleSelvane = SelvaneUtils::getBool( descriptor, QStringLiteral( "welcomeStyleSelvane" ), false );
    m_welcomeExpandingLogo = SelvaneUtils::getBool( descriptor, QStringLiteral( "welcomeExpandingLogo" ), true );
}

QString
Branding::string( StringEntry entry ) const
{
    return m_strings.value( entry );
}

QString
Branding::imagePath( ImageEntry entry ) const
{
    return m_images.value( entry );
}

QPixmap
Branding::image( ImageEntry entry, const QSize& size ) const
{
    return loadFitted( imagePath( entry ), size );
}

QPixmap
Branding::image( const QString& name, const QSize& size ) const
{
    if ( name.isEmpty() )
    {
        return QPixmap();
    }
    const QString base = localFile( name );
    QStringList candidates;
    // A bare name such as "logo" is tried as logo.svg, logo.svgz and logo.png, in that order.
    // Whatever follows the last dot counts as a suffix, so "logo.v2" is looked up as it stands.
    if ( QFileInfo( name ).suffix().isEmpty() )
    {
        candidates << base + QStringLiteral( ".svg" ) << base + QStringLiteral( ".svgz" )
                   << base + QStringLiteral( ".png" );
    }
    else
    {
        candidates << base;
    }
    for ( const QString& path : qAsConst( candidates ) )
    {
        if ( QFileInfo( path ).isFile() )
        {
            // The first file that exists decides. If it cannot be loaded the result is a null
            // pixmap, and the later candidates are not tried.
            return loadFitted( path, size );
        }
    }
    return QPixmap();
}

QString
Branding::styleString( StyleEntry entry ) const
{
    return m_styles.value( entry );
}

void
Branding::setGlobals( GlobalStorage* storage ) const
{
    if ( !storage )
    {
        return;
    }
    // Only the strings are published, under the same names as in the descriptor. When the
    // descriptor could not be loaded the map is empty but is still inserted, so the branding key
    // is there either way.
    QVariantMap strings;
    for ( auto it = m_strings.cbegin(); it != m_strings.cend(); ++it )
    {
        strings.insert( stringKey( it.key() ), it.value() );
    }
    storage->insert( QStringLiteral( "branding" ), strings );
}

}  // namespace Selvane
