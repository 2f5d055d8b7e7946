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
    if ( !findSection( file, "! model" ) )
    {
        return models;
    }

    QRegExp rx( s_entryPattern );
    while ( !file.atEnd() )
    {
        const QByteArray line = file.readLine();
        if ( line.startsWith( '!' ) )
        {
            break;
        }
        if ( rx.indexIn( QString::fromUtf8( line ) ) != -1 )
        {
            const QString name = rx.cap( 1 );
            QString description = rx.cap( 2 );
            if ( name == QLatin1String( "pc105" ) )
            {
                description += QStringLiteral( "  -  " ) + QObject::tr( "Default Keyboard Model" );
            }
            models.insert( description, name );
        }
    }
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

    if ( findSection( file, "! layout" ) )
    {
        QRegExp rx( s_entryPattern );
        while ( !file.atEnd() )
        {
            const QByteArray line = file.readLine();
            if ( line.startsWith( '!' ) )
            {
                break;
            }
            if ( rx.indexIn( QString::fromUtf8( line ) ) != -1 )
            {
                KeyboardInfo info;
                info.description = rx.cap( 2 );
                info.variants.insert( QObject::tr( "Default" ), QString() );
                layouts.insert( rx.cap( 1 ), info );
            }
        }
    }

    file.seek( 0 );
    if ( findSection( file, "! variant" ) )
    {
        QRegExp rx( s_variantPattern );
        while ( !file.atEnd() )
        {
            const QByteArray line = file.readLine();
            if ( line.startsWith( '!' ) )
            {
                break;
            }
            if ( rx.indexIn( QString::fromUtf8( line ) ) != -1 )
            {
                const QString variant = rx.cap( 1 );
                const QString layout = rx.cap( 2 );
                const QString description = rx.cap( 3 );
                auto it = layouts.find( layout );
                if ( it != layouts.end() )
                {
                    it->variants.insert( description, variant );
                }
                else
                {
                    KeyboardInfo info;
                    info.description = layout;
                    info.variants.insert( QObject::tr( "Default" ), QString() );
                    info.variants.insert( description, variant );
                    layouts.insert( layout, info );
                }
            }
        }
    }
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
