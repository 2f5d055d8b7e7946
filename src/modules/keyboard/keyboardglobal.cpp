/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "keyboardglobal.h"

#include "utils/logger.h"

#include <QFile>
#include <QObject>
#include <QRegExp>

namespace
{
const char XKB_FILE[] = "/usr/share/X11/xkb/rules/base.lst";

/// Moves @p file to the line after the first one that begins with @p name.
bool
findSection( QFile& file, const char* name )
{
    while ( !file.atEnd() )
    {
        const QByteArray line = file.readLine();
        if ( line.startsWith( name ) )
        {
            return true;
        }
    }
    return false;
}

/** Calls @p take for each line of the section @p name that matches @p rx.
 *
 * The section ends at the next line that begins with "!".
 */
template < typename Take >
void
readSection( QFile& file, const char* name, QRegExp& rx, Take take )
{
    if ( !findSection( file, name ) )
    {
        return;
    }
    while ( !file.atEnd() )
    {
        const QByteArray line = file.readLine();
        if ( line.startsWith( '!' ) )
        {
            break;
        }
        if ( rx.indexIn( QString::fromUtf8( line ) ) != -1 )
        {
            take();
        }
    }
}

// Classic Qt patterns, matched against the whole line with its newline: a
// last line without one does not match.
const QString s_entryPattern = QStringLiteral( "^\\s+(\\S+)\\s+(\\w.*)\n$" );
const QString s_variantPattern = QStringLiteral( "^\\s+(\\S+)\\s+(\\S+): (\\w.*)\n$" );
}  // namespace

KeyboardGlobal::ModelTable
KeyboardGlobal::parseKeyboardModels( const char* filePath )
{
    ModelTable models;
    QFile file( QString::fromLocal8Bit( filePath ) );
    if ( !file.open( QIODevice::ReadOnly | QIODevice::Text ) )
    {
        cDebug() << "X11 Keyboard model definitions not found!";
        return models;
    }
    QRegExp rx( s_entryPattern );
    readSection( file,
                 "! model",
                 rx,
                 [ & ]
                 {
                     const QString name = rx.cap( 1 );
                     QString description = rx.cap( 2 );
                     if ( name == QLatin1String( "pc105" ) )
                     {
                         description += QStringLiteral( "  -  " ) + QObject::tr( "Default Keyboard Model" );
                     }
                     models.insert( description, name );
                 } );
    return models;
}

KeyboardGlobal::LayoutTable
KeyboardGlobal::parseKeyboardLayouts( const char* filePath )
{
    LayoutTable layouts;
    QFile file( QString::fromLocal8Bit( filePath ) );
    if ( !file.open( QIODevice::ReadOnly | QIODevice::Text ) )
    {
        cDebug() << "X11 Keyboard layout definitions not found!";
        return layouts;
    }

    QRegExp layoutRx( s_entryPattern );
    readSection( file,
                 "! layout",
                 layoutRx,
                 [ & ]
                 {
                     KeyboardInfo info;
                     info.description = layoutRx.cap( 2 );
                     info.variants.insert( QObject::tr( "Default" ), QString() );
                     layouts.insert( layoutRx.cap( 1 ), info );
                 } );

    file.seek( 0 );
    QRegExp variantRx( s_variantPattern );
    readSection( file,
                 "! variant",
                 variantRx,
                 [ & ]
                 {
                     const QString variant = variantRx.cap( 1 );
                     const QString layout = variantRx.cap( 2 );
                     const QString description = variantRx.cap( 3 );
                     auto it = layouts.find( layout );
                     if ( it == layouts.end() )
                     {
                         // A variant of a layout the layout section lacks makes that layout.
                         KeyboardInfo info;
                         info.description = layout;
                         info.variants.insert( QObject::tr( "Default" ), QString() );
                         it = layouts.insert( layout, info );
                     }
                     it->variants.insert( description, variant );
                 } );
    return layouts;
}

KeyboardGlobal::LayoutTable
KeyboardGlobal::getKeyboardLayouts()
{
    return parseKeyboardLayouts( XKB_FILE );
}

KeyboardGlobal::ModelTable
KeyboardGlobal::getKeyboardModels()
{
    return parseKeyboardModels( XKB_FILE );
}
