/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

/* txload <master> [<subsidiary> ...]
 *
 * Compares the translations of Qt translation source files: every message of
 * a subsidiary file must exist in the master, and translations that differ
 * from the master's are shown. The master is written back, re-serialised, as
 * <master>.new. Messages go through Qt's message logging, so they reach the
 * standard error stream.
 */

#include <QDebug>
#include <QDomDocument>
#include <QDomElement>
#include <QDomProcessingInstruction>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QXmlStreamReader>

namespace
{
const char usage[] = "Usage: txload <master> [<subsidiary> ...]\n\n"
                     "Reads a .ts source file <master> and zero or more .ts <subsidiary>\n"
                     "files, and does a comparison between the translations. Source (English)\n"
                     "strings that are untranslated are flagged in each of the translation\n"
                     "files, while differences in the translations are themselves also shown.\n\n"
                     "Outputs to stdout a human-readable list of differences between the\n"
                     "translations.\n";

// Translation files are often larger than a MiB, but none comes near this.
constexpr qint64 maxFileSize = 64 * 1024 * 1024;
// A translation file nests five levels deep; writing a document back recurses once a level.
constexpr int maxDepth = 256;

/// @brief Where the elements of @p bytes nest deeper than maxDepth; false when they do not.
bool
nestedTooDeeply( const QByteArray& bytes, qint64& line, qint64& column )
{
    QXmlStreamReader reader( bytes );
    int depth = 0;
    while ( !reader.atEnd() )
    {
        switch ( reader.readNext() )
        {
        case QXmlStreamReader::StartElement:
            if ( ++depth > maxDepth )
            {
                line = reader.lineNumber();
                column = reader.columnNumber();
                return true;
            }
            break;
        case QXmlStreamReader::EndElement:
            --depth;
            break;
        default:
            break;
        }
    }
    // Other errors are the document parser's to report.
    return false;
}

bool
load_file( const char* path, QDomDocument& document )
{
    QFile file( QString::fromLocal8Bit( path ) );
    if ( !file.open( QIODevice::ReadOnly ) )
    {
        qDebug() << "Could not open" << path;
        return false;
    }
    // A device such as /dev/zero has no size and never ends: read one byte past the bound.
    if ( file.size() > maxFileSize )
    {
        qDebug() << "Could not read" << path << ": the file is larger than 64 MiB";
        return false;
    }
    const QByteArray bytes = file.read( maxFileSize + 1 );
    if ( bytes.size() > maxFileSize )
    {
        qDebug() << "Could not read" << path << ": the file is larger than 64 MiB";
        return false;
    }
    if ( file.error() != QFileDevice::NoError )
    {
        qDebug() << "Could not read" << path << ':' << file.errorString();
        return false;
    }
    qDebug() << "Read" << bytes.length() << "bytes from" << path;

    qint64 deepLine = 0;
    qint64 deepColumn = 0;
    if ( nestedTooDeeply( bytes, deepLine, deepColumn ) )
    {
        qDebug() << "Could not read" << path << ':' << deepLine << ':' << deepColumn
                 << QStringLiteral( "elements nested more than %1 deep" ).arg( maxDepth );
        return false;
    }

    QString errorMessage;
    int errorLine = 0;
    int errorColumn = 0;
    if ( !document.setContent( bytes, false, &errorMessage, &errorLine, &errorColumn ) )
    {
        qDebug() << "Could not read" << path << ':' << errorLine << ':' << errorColumn << errorMessage;
        return false;
    }
    return true;
}

/** @brief Declares UTF-8 in @p document's XML declaration, if it has one.
 *
 * The output is always written in UTF-8; under the master's own declaration
 * of another encoding (ISO-8859-1, say) every reader would misread it.
 */
void
declareUtf8( QDomDocument& document )
{
    QDomProcessingInstruction declaration = document.firstChild().toProcessingInstruction();
    if ( declaration.isNull() || declaration.target() != QLatin1String( "xml" ) )
    {
        return;
    }
    static const QRegularExpression encoding( QStringLiteral( "encoding\\s*=\\s*(\"[^\"]*\"|'[^']*')" ) );
    QString data = declaration.data();
    data.replace( encoding, QStringLiteral( "encoding=\"UTF-8\"" ) );
    declaration.setData( data );
}

/// The text of the first child element of @p parent named @p tag; empty when there is none.
QString
firstChildText( const QDomElement& parent, const QString& tag )
{
    return parent.firstChildElement( tag ).text();
}

QDomElement
find_context( const QDomDocument& master, const QString& name )
{
    for ( QDomElement context = master.documentElement().firstChildElement( QStringLiteral( "context" ) );
          !context.isNull();
          context = context.nextSiblingElement( QStringLiteral( "context" ) ) )
    {
        const QDomElement nameElement = context.firstChildElement( QStringLiteral( "name" ) );
        if ( !nameElement.isNull() && nameElement.text() == name )
        {
            return context;
        }
    }
    return QDomElement();
}

QDomElement
find_message( const QDomElement& context, const QString& source )
{
    for ( QDomElement message = context.firstChildElement( QStringLiteral( "message" ) ); !message.isNull();
          message = message.nextSiblingElement( QStringLiteral( "message" ) ) )
    {
        const QDomElement sourceElement = message.firstChildElement( QStringLiteral( "source" ) );
        if ( !sourceElement.isNull() && sourceElement.text() == source )
        {
            return message;
        }
    }
    return QDomElement();
}

bool
merge_into( const QDomElement& masterContext, const QDomElement& context )
{
    for ( QDomElement message = context.firstChildElement( QStringLiteral( "message" ) ); !message.isNull();
          message = message.nextSiblingElement( QStringLiteral( "message" ) ) )
    {
        const QString source = firstChildText( message, QStringLiteral( "source" ) );
        const QString translation = firstChildText( message, QStringLiteral( "translation" ) );

        const QDomElement masterMessage = find_message( masterContext, source );
        if ( masterMessage.isNull() )
        {
            qDebug() << "No master translation for" << source;
            return false;
        }
        const QString masterTranslation = firstChildText( masterMessage, QStringLiteral( "translation" ) );
        if ( !translation.isEmpty() && translation != masterTranslation )
        {
            qDebug() << "\n\n\nSource:" << source << "\nTL1:" << masterTranslation << "\nTL2:" << translation;
        }
    }
    return true;
}

bool
merge_into( const QDomDocument& master, const QDomElement& context )
{
    const QDomElement nameElement = context.firstChildElement( QStringLiteral( "name" ) );
    if ( nameElement.isNull() )
    {
        return false;
    }
    const QString name = nameElement.text();
    const QDomElement masterContext = find_context( master, name );
    if ( masterContext.isNull() )
    {
        qDebug() << "Master document has no context" << name;
        return false;
    }
    return merge_into( masterContext, context );
}

bool
merge_into( const QDomDocument& master, const QDomDocument& subsidiary )
{
    for ( QDomElement child = subsidiary.documentElement().firstChildElement(); !child.isNull();
          child = child.nextSiblingElement() )
    {
        if ( child.tagName() == QLatin1String( "context" ) && !merge_into( master, child ) )
        {
            return false;
        }
    }
    return true;
}
}  // namespace

int
main( int argc, char** argv )
{
    if ( argc < 2 )
    {
        qWarning( "%s", usage );
        return 1;
    }

    QDomDocument master( QStringLiteral( "master" ) );
    if ( !load_file( argv[ 1 ], master ) )
    {
        return 1;
    }

    for ( int i = 2; i < argc; ++i )
    {
        QDomDocument subsidiary( QStringLiteral( "subsidiary" ) );
        if ( !load_file( argv[ i ], subsidiary ) || !merge_into( master, subsidiary ) )
        {
            return 1;
        }
    }

    const QString outputName = QString::fromLocal8Bit( argv[ 1 ] ) + QStringLiteral( ".new" );
    QFile output( outputName );
    if ( !output.open( QIODevice::WriteOnly | QIODevice::Truncate ) )
    {
        qDebug() << "Could not open" << outputName;
        return 1;
    }
    declareUtf8( master );
    const QByteArray bytes = master.toByteArray( 4 );
    // A full disk must not pass for a written file.
    if ( output.write( bytes ) != bytes.size() || !output.flush() )
    {
        qDebug() << "Could not write" << outputName;
        return 1;
    }
    output.close();
    return 0;
}
