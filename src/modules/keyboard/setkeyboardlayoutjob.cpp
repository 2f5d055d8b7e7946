/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "setkeyboardlayoutjob.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "settings.h"
#include "utils/belowroot.h"
#include "utils/logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace
{
/// Whether @p path, relative to the root, still lies below it once "." and ".." are resolved.
bool
staysBelowRoot( const QString& path )
{
    // The path is resolved as text, without looking at the disk: "etc/../../x" becomes "../x" and
    // is refused, "etc/../x" becomes "x" and passes. Comparing with ".." and "../" separately lets
    // a plain name such as "..conf" pass.
    const QString clean = QDir::cleanPath( path );
    return clean != QStringLiteral( ".." ) && !clean.startsWith( QStringLiteral( "../" ) );
}

/// Opens @p path below @p root for writing, replacing what it held.
bool
openForWriting( QFile& file, const QString& root, const QString& path )
{
    // O_TRUNC empties an existing file at once, so a caller that wants to keep old content has to
    // read it before this call. O_NOCTTY keeps a terminal device at that path from becoming the
    // controlling terminal. The mode matters only for a file that is created here.
    return SelvaneUtils::openFileBelowRoot( file,
                                            root,
                                            path,
                                            O_WRONLY | O_CREAT | O_TRUNC | O_NOCTTY,
                                            QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text,
                                            0644 );
}

bool
existsBelowRoot( const QString& root, const QString& path )
{
    struct stat info;
    return SelvaneUtils::statBelowRoot( root, path, info );
}
}  // namespace

SetKeyboardLayoutJob::SetKeyboardLayoutJob( const QString& model,
                                            const QString& layout,
                                            const QString& variant,
                                            const QString& xOrgConfFileName,
                                            const QString& convertedKeymapPath,
                                            bool writeEtcDefaultKeyboard )
    : Selvane::Job()
    , m_model( model )
    , m_layout( layout )
    , m_variant( variant )
    , m_xOrgConfFileName( xOrgConfFileName )
    , m_convertedKeymapPath( convertedKeymapPath )
    , m_writeEtcDefaultKeyboard( writeEtcDefaultKeyboard )
{
}

QString
SetKeyboardLayoutJob::prettyName() const
{
    return tr( "Set keyboard model to %1, layout to %2-%3" ).arg( m_model, m_layout, m_variant );
}

QString
SetKeyboardLayoutJob::findConvertedKeymap( const QString& convertedKeymapPath ) const
{
    cDebug() << "Looking for converted keymap in" << convertedKeymapPath;
    if ( convertedKeymapPath.isEmpty() )
    {
        // With no directory configured the caller goes on to the legacy table.
        return QString();
    }
    // Layout "de" with variant "nodeadkeys" is looked up as "de-nodeadkeys.map" and then
    // "de-nodeadkeys.map.gz"; without a variant the name is just "de". The name is returned
    // without directory and suffix, as it goes into KEYMAP=.
    const QString name = m_variant.isEmpty() ? m_layout : ( m_layout + QLatin1Char( '-' ) + m_variant );
    const QString stem = convertedKeymapPath + QLatin1Char( '/' ) + name;
    if ( existsBelowRoot( m_root, stem + QStringLiteral( ".map" ) )
         || existsBelowRoot( m_root, stem + QStringLiteral( ".map.gz" ) ) )
    {
        cDebug() << Logger::SubEntry << "Found converted keymap" << name;
        return name;
    }
    return QString();
}

// Scores each row and keeps the best. The layout decides first: an exact match gives 10, being the
// first of a comma-separated list gives 5, anything else leaves the row at 0. Model and variant
// add one point each, so a list match reaches 7 at most and can't beat an exact layout. For layout
// "de" with no variant, a row "de", matching model, "-" scores 12.
QString
SetKeyboardLayoutJob::findLegacyKeymap( QIODevice& table,
                                        const QString& model,
                                        const QString& layout,
                                        const QString& variant )
{
    int bestScore = 0;
    QString result;
    QTextStream stream( &table );
    while ( !stream.atEnd() )
    {
        const QString line = stream.readLine();
        const QString trimmed = line.trimmed();
        if ( trimmed.isEmpty() || trimmed.startsWith( QLatin1Char( '#' ) ) )
        {
            continue;
        }
        // Runs of tabs count as one separator, so columns may be padded with extra tabs. The
        // columns used are keymap, layout, model and variant; a row must have a fifth one too,
        // although its content is not read.
        const QStringList fields = line.split( QLatin1Char( '\t' ), Qt::SkipEmptyParts );
        if ( fields.size() < 5 )
        {
            continue;
        }

        int score = 0;
        if ( fields[ 1 ] == layout )
        {
            score = 10;
        }
        else if ( fields[ 1 ].startsWith( layout + QLatin1Char( ',' ) ) )
        {
            // The comma is part of the prefix, so that layout "de" matches "de,us" but not a
            // longer name that merely begins with "de".
            score = 5;
        }

        if ( score > 0 )
        {
            // An empty model is no preference and earns the point in every row whose layout
            // matches.
            if ( model.isEmpty() || model == fields[ 2 ] )
            {
                ++score;
            }
            QString rowVariant = fields[ 3 ];
            if ( rowVariant == QLatin1String( "-" ) )
            {
                // The table writes "-" for no variant, while the job holds an empty string;
                // clearing it makes the two compare equal.
                rowVariant.clear();
            }
            else if ( rowVariant.startsWith( QLatin1Char( ',' ) ) )
            {
                // In a list of variants a leading comma means that the first layout has none. Only
                // that one comma goes: ",qwerty" is compared as "qwerty".
                rowVariant.remove( 0, 1 );
            }
            if ( variant == rowVariant )
            {
                ++score;
            }
        }

        // The floor of 1 keeps rows with score 0 out of the log. A row that equals the best so far
        // is logged but does not replace it, so among equal rows the first in the table wins.
        if ( score >= qMax( bestScore, 1 ) )
        {
            cDebug() << Logger::SubEntry << "Found legacy keymap" << fields[ 0 ] << "with score" << score;
            if ( score > bestScore )
            {
                bestScore = score;
                result = fields[ 0 ];
            }
        }
    }
    return result;
}

QString
SetKeyboardLayoutJob::findLegacyKeymap() const
{
    cDebug() << "Looking for legacy keymap in QRC";
    QFile table( QStringLiteral( ":/kbd-model-map" ) );
    if ( !table.open( QIODevice::ReadOnly | QIODevice::Text ) )
    {
        // An empty result makes writeVConsoleData() fall back to the X11 layout name.
        return QString();
    }
    return findLegacyKeymap( table, m_model, m_layout, m_variant );
}

// Picks the keymap from three sources in order, the converted keymaps, the legacy table and the
// layout name, then rewrites the file with only its KEYMAP= lines changed.
bool
SetKeyboardLayoutJob::writeVConsoleData( const QString& vconsoleConfPath, const QString& convertedKeymapPath ) const
{
    QString keymap = findConvertedKeymap( convertedKeymapPath );
    if ( keymap.isEmpty() )
    {
        keymap = findLegacyKeymap();
    }
    if ( keymap.isEmpty() )
    {
        cDebug() << "Trying to use X11 layout" << m_layout << "as the virtual console layout";
        keymap = m_layout;
    }

    // The old lines must all be in memory before openForWriting(), which truncates the file.
    // O_NONBLOCK keeps the open from hanging on a FIFO that has no writer.
    QStringList existingLines;
    QFile file;
    if ( SelvaneUtils::openFileBelowRoot(
             file, m_root, vconsoleConfPath, O_RDONLY | O_NOCTTY | O_NONBLOCK, QIODevice::ReadOnly | QIODevice::Text ) )
    {
        // Only a file has lines to keep; a directory or a FIFO there is an error, not an empty file.
        struct stat info;
        if ( ::fstat( file.handle(), &info ) != 0 || !S_ISREG( info.st_mode ) )
        {
            return false;
        }
        QTextStream in( &file );
        while ( !in.atEnd() )
        {
            existingLines << in.readLine();
        }
        // The same QFile is opened again for writing below, so it has to be closed first. A read
        // error returns before that second open and leaves the old file as it was.
        file.close();
        if ( in.status() != QTextStream::Ok )
        {
            return false;
        }
    }
    else if ( errno != ENOENT )
    {
        return false;
    }

    if ( !openForWriting( file, m_root, vconsoleConfPath ) )
    {
        return false;
    }
    QTextStream out( &file );
    bool replaced = false;
    for ( const QString& line : qAsConst( existingLines ) )
    {
        // Trimming finds indented assignments too, while "#KEYMAP=us" and "KEYMAP_TOGGLE=x" are
        // copied unchanged. If the key occurs several times, each line gets the new value, so it
        // doesn't matter which one a reader uses.
        if ( line.trimmed().startsWith( QLatin1String( "KEYMAP=" ) ) )
        {
            out << "KEYMAP=" << keymap << '\n';
            replaced = true;
        }
        else
        {
            out << line << '\n';
        }
    }
    // This also covers a new or empty file, which then holds just this line.
    if ( !replaced )
    {
        out << "KEYMAP=" << keymap << '\n';
    }
    // The stream buffers its text, so a full disk may show only when it is flushed or the file is
    // closed. The result is therefore read after both.
    out.flush();
    file.close();
    cDebug() << "Written KEYMAP=" << keymap << "to vconsole.conf";
    return out.status() == QTextStream::Ok && file.error() == QFile::NoError;
}

// Replaces the whole file; unlike vconsole.conf, nothing of an earlier one is kept.
bool
SetKeyboardLayoutJob::writeX11Data( const QString& keyboardConfPath ) const
{
    QFile file;
    if ( !openForWriting( file, m_root, keyboardConfPath ) )
    {
        return false;
    }
    QTextStream out( &file );
    out << "# Read and parsed by systemd-localed. It's probably wise not to edit this file\n"
           "# manually too freely.\n"
           "Section \"InputClass\"\n"
           "        Identifier \"system-keyboard\"\n"
           "        MatchIsKeyboard \"on\"\n";
    // An empty value leaves its Option line out altogether instead of writing an empty string.
    if ( !m_layout.isEmpty() )
    {
        out << "        Option \"XkbLayout\" \"" << m_layout << "\"\n";
    }
    if ( !m_model.isEmpty() )
    {
        out << "        Option \"XkbModel\" \"" << m_model << "\"\n";
    }
    if ( !m_variant.isEmpty() )
    {
        out << "        Option \"XkbVariant\" \"" << m_variant << "\"\n";
    }
    out << "EndSection\n";
    out.flush();
    file.close();
    cDebug() << "Written XkbLayout" << m_layout << "; XkbModel" << m_model << "; XkbVariant" << m_variant
             << "to X.org file" << QDir( m_root ).absoluteFilePath( keyboardConfPath );
    return out.status() == QTextStream::Ok && file.error() == QFile::NoError;
}

bool
SetKeyboardLayoutJob::writeDefaultKeyboardData( const QString& defaultKeyboardPath ) const
{
    QFile file;
    if ( !openForWriting( file, m_root, defaultKeyboardPath ) )
    {
        return false;
    }
    QTextStream out( &file );
    // All variables are written even when empty, so no variant gives XKBVARIANT="". The previous
    // file is replaced, including any XKBOPTIONS or BACKSPACE it had set.
    out << "# KEYBOARD CONFIGURATION FILE\n\n"
           "# Consult the keyboard(5) manual page.\n\n"
           "XKBMODEL=\""
        << m_model << "\"\nXKBLAYOUT=\"" << m_layout << "\"\nXKBVARIANT=\"" << m_variant
        << "\"\nXKBOPTIONS=\"\"\n\nBACKSPACE=\"guess\"\n";
    out.flush();
    file.close();
    cDebug() << "Written XKBMODEL" << m_model << "; XKBLAYOUT" << m_layout << "; XKBVARIANT" << m_variant
             << "to /etc/default/keyboard file" << QDir( m_root ).absoluteFilePath( defaultKeyboardPath );
    return out.status() == QTextStream::Ok && file.error() == QFile::NoError;
}

// Settles the root and the paths first, then writes the console, X11 and default files in that
// order. The first failure ends the job; files written before it stay written.
Selvane::JobResult
SetKeyboardLayoutJob::exec()
{
    cDebug() << "Executing SetKeyboardLayoutJob";

    // Without a job queue or global storage the root ends up empty and is refused below, so no
    // null pointer is used.
    Selvane::GlobalStorage* gs = Selvane::JobQueue::instance() ? Selvane::JobQueue::instance()->globalStorage()
                                                               : nullptr;
    const QString rootMountPoint = gs ? gs->value( Selvane::GSKeys::rootMountPoint() ).toString() : QString();
    // Without a root every path below would be relative to the working directory.
    if ( rootMountPoint.isEmpty() )
    {
        return Selvane::JobResult::internalError(
            tr( "Internal Error" ), tr( "No root mount point is set." ), Selvane::JobResult::InvalidConfiguration );
    }
    // Without settings the job takes the run for an installation into a target.
    const bool chroot = !Selvane::Settings::instance() || Selvane::Settings::instance()->doChroot();
    // A JobResult tests true when it is a success, so the body runs only when the root is refused,
    // and passes that result on.
    if ( const Selvane::JobResult refused = SelvaneUtils::checkTargetRoot( rootMountPoint, chroot ); !refused )
    {
        return refused;
    }
    // The helpers and write functions below resolve their paths against m_root, so it is set
    // before the first of them and only once the root has passed the check.
    m_root = rootMountPoint;
    const QDir root( rootMountPoint );
    // Paths inside the target; the messages name them as the host sees them.
    const auto hostPath = [ &root ]( const QString& inTarget ) { return root.absoluteFilePath( inTarget ); };

    const QString vconsoleConfPath = QStringLiteral( "etc/vconsole.conf" );

    QString keyboardConfPath;
    QString xorgDirectory;
    // An absolute name is taken as seen from the target: "/usr/share/kb.conf" becomes
    // "usr/share/kb.conf" in directory "usr/share". A bare "00-keyboard.conf" goes to
    // "etc/X11/xorg.conf.d/00-keyboard.conf".
    if ( QDir::isAbsolutePath( m_xOrgConfFileName ) )
    {
        keyboardConfPath = SelvaneUtils::withoutLeadingSlashes( m_xOrgConfFileName );
        xorgDirectory = QFileInfo( keyboardConfPath ).path();
    }
    else
    {
        xorgDirectory = QStringLiteral( "etc/X11/xorg.conf.d" );
        keyboardConfPath = xorgDirectory + QLatin1Char( '/' ) + m_xOrgConfFileName;
    }
    // Any place in the target will do; a configured name whose ".." climbs above the root will not.
    if ( !staysBelowRoot( keyboardConfPath ) )
    {
        cWarning() << "The X11 keyboard file" << m_xOrgConfFileName << "leaves the target root.";
        return Selvane::JobResult::error( tr( "Failed to write keyboard configuration for X11." ),
                                          tr( "Failed to write to %1" ).arg( hostPath( keyboardConfPath ) ) );
    }
    // This follows the check above, so a refused name creates no directories. The result is not
    // looked at here; a directory that could not be made shows up when writeX11Data() opens its
    // file.
    SelvaneUtils::makePathBelowRoot( m_root, xorgDirectory );

    QString defaultKeyboardPath;
    struct stat etcDefault;
    // The directory is never created: where the target has no etc/default the path stays empty and
    // the file is skipped without an error.
    if ( SelvaneUtils::statBelowRoot( m_root, QStringLiteral( "etc/default" ), etcDefault )
         && S_ISDIR( etcDefault.st_mode ) )
    {
        defaultKeyboardPath = QStringLiteral( "etc/default/keyboard" );
    }

    QString convertedKeymapPath = m_convertedKeymapPath;
    if ( !convertedKeymapPath.isEmpty() )
    {
        convertedKeymapPath = SelvaneUtils::withoutLeadingSlashes( convertedKeymapPath );
    }

    if ( !writeVConsoleData( vconsoleConfPath, convertedKeymapPath ) )
    {
        return Selvane::JobResult::error( tr( "Failed to write keyboard configuration for the virtual console." ),
                                          tr( "Failed to write to %1" ).arg( hostPath( vconsoleConfPath ) ) );
    }
    if ( !writeX11Data( keyboardConfPath ) )
    {
        return Selvane::JobResult::error( tr( "Failed to write keyboard configuration for X11." ),
                                          tr( "Failed to write to %1" ).arg( hostPath( keyboardConfPath ) ) );
    }
    // Both must hold: the target has the directory and the configuration does not turn the file
    // off.
    if ( !defaultKeyboardPath.isEmpty() && m_writeEtcDefaultKeyboard )
    {
        if ( !writeDefaultKeyboardData( defaultKeyboardPath ) )
        {
            return Selvane::JobResult::error(
                tr( "Failed to write keyboard configuration to existing /etc/default directory." ),
                tr( "Failed to write to %1" ).arg( hostPath( defaultKeyboardPath ) ) );
        }
    }
    return Selvane::JobResult::ok();
}
