/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_BRANDING_H
#define SELVANEUI_BRANDING_H

#include "selvaneuiexport.h"

#include "utils/namedenum.h"
#include "utils/namedsuffix.h"

#include <QMap>
#include <QObject>
#include <QPair>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QStringList>

namespace Selvane
{

class GlobalStorage;

/** @brief The distribution's look and words: product names, images, colours, slideshow.
 *
 * Read once from a branding component's branding.desc, a YAML file whose
 * keys are described in data/branding/default/branding.desc. Paths in it
 * are relative to the component's directory. Problems in the file are
 * logged and fall back to defaults; isValid() tells whether the file could
 * be read at all.
 *
 * @code
 * setWindowTitle( tr( "%1 Installer" ).arg( *Selvane::Branding::ProductName ) );
 * logo->setPixmap( Selvane::Branding::instance()->image( Selvane::Branding::SidebarLogo, QSize( 80, 80 ) ) );
 * @endcode
 */
class SELVANEUI_EXPORT Branding : public QObject
{
    Q_OBJECT
public:
    /// @brief The product texts; the numbers are fixed.
    enum StringEntry : short
    {
        ProductName = 0,
        Version = 1,
        ShortVersion = 2,
        VersionedName = 3,
        ShortVersionedName = 4,
        ShortProductName = 5,
        NewRootLabel = 6,
        ProductUrl = 7,
        SupportUrl = 8,
        KnownIssuesUrl = 9,
        ReleaseNotesUrl = 10
    };
    Q_ENUM( StringEntry )

    /// @brief The branding's images; the numbers are fixed.
    enum ImageEntry : short
    {
        SidebarLogo = 0,
        WindowIcon = 1,
        WelcomeImage = 2
    };
    Q_ENUM( ImageEntry )

    /// @brief The sidebar's colours, as text that QColor accepts.
    enum StyleEntry : short
    {
        SidebarBackground = 0,
        SidebarText = 1,
        CurrentStepText = 2,
        CurrentStepBackground = 3
    };
    Q_ENUM( StyleEntry )

    enum class WindowDimensionUnit
    {
        None = 0,
        Pixels = 1,
        FontHeights = 2
    };

    /** @brief One side of the window size, such as "800px" or "40em" (font heights).
     *
     * Invalid (and so counted as 0) without a known suffix or with a value
     * that is not above zero.
     */
    class SELVANEUI_EXPORT WindowDimension
        : public SelvaneUtils::NamedSuffix< WindowDimensionUnit, WindowDimensionUnit::None >
    {
    public:
        static const SelvaneUtils::NamedEnumTable< WindowDimensionUnit >& suffixes();

        WindowDimension() = default;
        WindowDimension( int value, WindowDimensionUnit unit );
        explicit WindowDimension( const QString& text );

        bool isValid() const;
    };

    /// @brief What the main window may do with its size.
    enum class WindowExpansion
    {
        Normal = 0,  ///< grows when a page asks for it
        Fullscreen = 1,  ///< maximised, without a frame
        Fixed = 2  ///< keeps its size
    };

    /** @brief Reads the branding from @p descriptorPath (an absolute path to branding.desc).
     *
     * The first branding made becomes instance(); the application makes one
     * for the run.
     */
    explicit Branding( const QString& descriptorPath, QObject* parent = nullptr );
    ~Branding() override;

    /// @brief The run's branding, or nullptr when none exists.
    static Branding* instance();

    /// @brief Whether branding.desc could be read and parsed.
    bool isValid() const { return m_valid; }
    QString descriptorPath() const { return m_descriptorPath; }
    /// @brief The component's directory, where its images and files are.
    QString componentDirectory() const { return m_componentDirectory; }
    QString componentName() const { return m_componentName; }

    /// @brief The product text of @p entry; empty when branding.desc gives none.
    QString string( StringEntry entry ) const;
    /// @brief The absolute path of the image of @p entry; empty when there is none.
    QString imagePath( ImageEntry entry ) const;
    /// @brief The image of @p entry fitted into @p size; null when there is none.
    QPixmap image( ImageEntry entry, const QSize& size ) const;
    /** @brief A named image of the component fitted into @p size.
     *
     * @p name is a file name relative to the component's directory; without
     * a suffix, name.svg, name.svgz and name.png are tried in that order.
     * Null when the component has no such image: callers then show none.
     */
    QPixmap image( const QString& name, const QSize& size ) const;
    QString styleString( StyleEntry entry ) const;
    /// @brief The component's stylesheet.qss, for the main window; empty when it has none.
    QString stylesheet() const { return m_stylesheet; }

    /// @brief Local path of the slideshow's QML file; empty means no slideshow.
    QString slideshowPath() const { return m_slideshowPath; }
    /// @brief 1: the slideshow is loaded when shown; 2: it is loaded early and told onActivate()/onLeave().
    int slideshowAPI() const { return m_slideshowAPI; }
    /// @brief Width, then height.
    QPair< WindowDimension, WindowDimension > windowSize() const { return m_windowSize; }
    WindowExpansion windowExpansion() const { return m_windowExpansion; }
    bool windowMaximize() const { return m_windowExpansion == WindowExpansion::Fullscreen; }
    bool windowExpands() const { return m_windowExpansion != WindowExpansion::Fixed; }
    /** @brief Prefix of the component's translation files, for SelvaneUtils::installTranslator().
     *
     * "<component directory>/<translations>/<component name>": the files are
     * named "<component name>_<locale>.qm". Empty when there are none.
     */
    QString translationsDirectory() const { return m_translationsPrefix; }
    /// @brief Whether the welcome texts name the installer program rather than only the product.
    bool welcomeStyleSelvane() const { return m_welcomeStyleSelvane; }
    /// @brief Whether the welcome image grows and shrinks with the page.
    bool welcomeExpandingLogo() const { return m_welcomeExpandingLogo; }

    /** @brief Publishes the product texts in @p storage for job modules.
     *
     * Stores the map "branding" with the keys of the "strings" section.
     */
    void setGlobals( GlobalStorage* storage ) const;

    /// @brief The key of @p entry in the "strings" section.
    static QString stringKey( StringEntry entry );
    /// @brief The key of @p entry in the "images" section.
    static QString imageKey( ImageEntry entry );
    /// @brief The key of @p entry in the "style" section.
    static QString styleKey( StyleEntry entry );

private:
    void read( const QVariantMap& descriptor );
    QString localFile( const QString& relativeOrAbsolute ) const;

    static Branding* s_instance;

    QString m_descriptorPath;
    QString m_componentDirectory;
    QString m_componentName;
    bool m_valid = false;

    QMap< StringEntry, QString > m_strings;
    QMap< ImageEntry, QString > m_images;
    QMap< StyleEntry, QString > m_styles;
    QString m_stylesheet;

    QString m_slideshowPath;
    int m_slideshowAPI = 1;
    QPair< WindowDimension, WindowDimension > m_windowSize;
    WindowExpansion m_windowExpansion = WindowExpansion::Normal;
    QString m_translationsPrefix;
    bool m_welcomeStyleSelvane = false;
    bool m_welcomeExpandingLogo = true;
};

/// @brief The branding's text of @p entry: *Branding::ProductName. Only once the branding exists.
inline QString
operator*( Branding::StringEntry entry )
{
    return Branding::instance()->string( entry );
}

}  // namespace Selvane

#endif
