/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "setkeyboardlayoutjob.h"

#include "globalstorage.h"
#include "globalstoragekeys.h"
#include "jobqueue.h"
#include "utils/logger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTextStream>

namespace
{
QString
withoutLeadingSlashes( QString path )
{
    while ( path.startsWith( QLatin1Char( '/' ) ) )
    {
        path.remove( 0, 1 );
    }
    return path;
}

/// Whether @p path, once "." and ".." are resolved, lies below @p directory.
bool
isBelow( const QString& path, const QString& directory )
{
    const QString cleanDirectory = QDir::cleanPath( directory ) + QLatin1Char( '/' );
    return QDir::cleanPath( path ).startsWith( cleanDirectory );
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
        return QString();
    }
    const QString name = m_variant.isEmpty() ? m_layout : ( m_layout + QLatin1Char( '-' ) + m_variant );
    const QDir directory( convertedKeymapPath );
    if ( directory.exists( name + QStringLiteral( ".map" ) ) || directory.exists( name + QStringLiteral( ".map.gz" ) ) )
    {
        cDebug() << Logger::SubEntry << "Found converted keymap" << name;
        return name;
    }
    return QString();
}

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
            score = 5;
        }

        if ( score > 0 )
        {
            if ( model.isEmpty() || model == fields[ 2 ] )
            {
                ++score;
            }
            QString rowVariant = fields[ 3 ];
            if ( rowVariant == QLatin1String( "-" ) )
            {
                rowVariant.clear();
            }
            else if ( rowVariant.startsWith( QLatin1Char( ',' ) ) )
            {
                rowVariant.remove( 0, 1 );
            }
            if ( variant == rowVariant )
            {
                ++score;
            }
        }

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
        return QString();
    }
    return findLegacyKeymap( table, m_model, m_layout, m_variant );
}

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

    QStringList existingLines;
    QFile file( vconsoleConfPath );
    if ( file.exists() )
    {
        if ( !file.open( QIODevice::ReadOnly | QIODevice::Text ) )
        {
            return false;
        }
        QTextStream in( &file );
        while ( !in.atEnd() )
        {
            existingLines << in.readLine();
        }
        file.close();
        if ( in.status() != QTextStream::Ok )
        {
            return false;
        }
    }

    if ( !file.open( QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text ) )
    {
        return false;
    }
    QTextStream out( &file );
    bool replaced = false;
    for ( const QString& line : qAsConst( existingLines ) )
    {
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
    if ( !replaced )
    {
        out << "KEYMAP=" << keymap << '\n';
    }
    out.flush();
    file.close();
    cDebug() << "Written KEYMAP=" << keymap << "to vconsole.conf";
    return out.status() == QTextStream::Ok && file.error() == QFile::NoError;
}

bool
SetKeyboardLayoutJob::writeX11Data( const QString& keyboardConfPath ) const
{
    QFile file( keyboardConfPath );
    if ( !file.open( QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text ) )
    {
        return false;
    }
    QTextStream out( &file );
    out << "# Read and parsed by systemd-localed. It's probably wise not to edit this file\n"
           "# manually too freely.\n"
           "Section \"InputClass\"\n"
           "        Identifier \"system-keyboard\"\n"
           "        MatchIsKeyboard \"on\"\n";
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
             << "to X.org file" << keyboardConfPath;
    return out.status() == QTextStream::Ok && file.error() == QFile::NoError;
}

bool
SetKeyboardLayoutJob::writeDefaultKeyboardData( const QString& defaultKeyboardPath ) const
{
    QFile file( defaultKeyboardPath );
    if ( !file.open( QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text ) )
    {
        return false;
    }
    QTextStream out( &file );
    out << "# KEYBOARD CONFIGURATION FILE\n\n"
           "# Consult the keyboard(5) manual page.\n\n"
           "XKBMODEL=\""
        << m_model << "\"\nXKBLAYOUT=\"" << m_layout << "\"\nXKBVARIANT=\"" << m_variant
        << "\"\nXKBOPTIONS=\"\"\n\nBACKSPACE=\"guess\"\n";
    out.flush();
    file.close();
    cDebug() << "Written XKBMODEL" << m_model << "; XKBLAYOUT" << m_layout << "; XKBVARIANT" << m_variant
             << "to /etc/default/keyboard file" << defaultKeyboardPath;
    return out.status() == QTextStream::Ok && file.error() == QFile::NoError;
}

Selvane::JobResult
SetKeyboardLayoutJob::exec()
{
    cDebug() << "Executing SetKeyboardLayoutJob";

    Selvane::GlobalStorage* gs = Selvane::JobQueue::instance() ? Selvane::JobQueue::instance()->globalStorage()
                                                               : nullptr;
    const QString rootMountPoint = gs ? gs->value( Selvane::GSKeys::rootMountPoint() ).toString() : QString();
    // Without a root every path below would be relative to the working directory.
    if ( rootMountPoint.isEmpty() )
    {
        return Selvane::JobResult::internalError(
            tr( "Internal Error" ), tr( "No root mount point is set." ), Selvane::JobResult::InvalidConfiguration );
    }
    const QDir root( rootMountPoint );
    const QString etc = root.absoluteFilePath( QStringLiteral( "etc" ) );

    const QString vconsoleConfPath = root.absoluteFilePath( QStringLiteral( "etc/vconsole.conf" ) );

    QString keyboardConfPath;
    QString xorgDirectory;
    if ( QDir::isAbsolutePath( m_xOrgConfFileName ) )
    {
        keyboardConfPath = root.absoluteFilePath( withoutLeadingSlashes( m_xOrgConfFileName ) );
        xorgDirectory = QFileInfo( keyboardConfPath ).path();
    }
    else
    {
        xorgDirectory = root.absoluteFilePath( QStringLiteral( "etc/X11/xorg.conf.d" ) );
        keyboardConfPath = QDir( xorgDirectory ).absoluteFilePath( m_xOrgConfFileName );
    }
    // A configured name with ".." must not lead out of the target's etc.
    if ( !isBelow( keyboardConfPath, etc ) )
    {
        cWarning() << "The X11 keyboard file" << m_xOrgConfFileName << "lies outside the target's /etc.";
        return Selvane::JobResult::error( tr( "Failed to write keyboard configuration for X11." ),
                                          tr( "Failed to write to %1" ).arg( keyboardConfPath ) );
    }
    QDir().mkpath( xorgDirectory );

    QString defaultKeyboardPath;
    if ( QFileInfo( root.absoluteFilePath( QStringLiteral( "etc/default" ) ) ).isDir() )
    {
        defaultKeyboardPath = root.absoluteFilePath( QStringLiteral( "etc/default/keyboard" ) );
    }

    QString convertedKeymapPath = m_convertedKeymapPath;
    if ( !convertedKeymapPath.isEmpty() )
    {
        convertedKeymapPath = root.absoluteFilePath( withoutLeadingSlashes( convertedKeymapPath ) );
    }

    if ( !writeVConsoleData( vconsoleConfPath, convertedKeymapPath ) )
    {
        return Selvane::JobResult::error( tr( "Failed to write keyboard configuration for the virtual console." ),
                                          tr( "Failed to write to %1" ).arg( vconsoleConfPath ) );
    }
    if ( !writeX11Data( keyboardConfPath ) )
    {
        return Selvane::JobResult::error( tr( "Failed to write keyboard configuration for X11." ),
                                          tr( "Failed to write to %1" ).arg( keyboardConfPath ) );
    }
    if ( !defaultKeyboardPath.isEmpty() && m_writeEtcDefaultKeyboard )
    {
        if ( !writeDefaultKeyboardData( defaultKeyboardPath ) )
        {
            return Selvane::JobResult::error(
                tr( "Failed to write keyboard configuration to existing /etc/default directory." ),
                tr( "Failed to write to %1" ).arg( defaultKeyboardPath ) );
        }
    }
    return Selvane::JobResult::ok();
}
