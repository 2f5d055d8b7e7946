/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "yaml.h"

#include "utils/logger.h"

#include <QFile>
#include <QRegularExpression>
#include <QSaveFile>

#include <limits>
#include <vector>

namespace SelvaneUtils
{
namespace
{
// The most text the converter below accepts, too.
constexpr qint64 maxFileSize = 64 * 1024 * 1024;

// Leaves numbers with a leading zero alone: "0" and "-12" match, but "007", "0755" and "0x1F" do
// not, so yamlScalarToVariant() keeps them as text with every digit.
const QRegularExpression&
integerPattern()
{
    static const QRegularExpression re( QStringLiteral( "^[-+]?(0|[1-9][0-9]*)$" ) );
    return re;
}

// Needs a point or an exponent: "1.5", "1.", ".5" and "1e3" match, "1.2.3" does not. A text such
// as "007", refused by integerPattern(), is refused here as well and so does not become a number.
const QRegularExpression&
decimalPattern()
{
    static const QRegularExpression re(
        QStringLiteral( "^[-+]?([0-9]+\\.[0-9]*|\\.[0-9]+)([eE][-+]?[0-9]+)?$|^[-+]?[0-9]+[eE][-+]?[0-9]+$" ) );
    return re;
}

bool
isQuoted( const YAML::Node& node )
{
    // yaml-cpp tags quoted scalars "!" and leaves plain scalars "?".
    return node.Tag() == "!";
}

// Declared ahead because emitMap() and emitVariant() call each other for nested maps.
void emitVariant( YAML::Emitter& out, const QVariant& v );

// QVariantMap iterates in key order, so the output is sorted by key whatever order the values were
// put in. Keys are quoted, so one such as "true" or "5" is written as text.
void
emitMap( YAML::Emitter& out, const QVariantMap& map )
{
    out << YAML::BeginMap;
    for ( auto it = map.cbegin(); it != map.cend(); ++it )
    {
        out << YAML::Key << YAML::DoubleQuoted << it.key().toStdString();
        out << YAML::Value;
        emitVariant( out, it.value() );
    }
    out << YAML::EndMap;
}

void
emitVariant( YAML::Emitter& out, const QVariant& v )
{
    switch ( v.type() )
    {
    case QVariant::Invalid:
        out << YAML::Null;
        break;
    case QVariant::Bool:
        out << v.toBool();
        break;
    case QVariant::Int:
    case QVariant::LongLong:
        out << static_cast< long long >( v.toLongLong() );
        break;
    case QVariant::UInt:
    case QVariant::ULongLong:
        out << static_cast< unsigned long long >( v.toULongLong() );
        break;
    case QVariant::Double:
        out << v.toDouble();
        break;
    case QVariant::Map:
        emitMap( out, v.toMap() );
        break;
    case QVariant::List:
    case QVariant::StringList:
        out << YAML::BeginSeq;
        // toList() also turns a QStringList into variants, so both kinds of list take the same
        // recursive path.
        for ( const auto& item : v.toList() )
        {
            emitVariant( out, item );
        }
        out << YAML::EndSeq;
        break;
    default:
        // Strings are quoted so they read back as strings, whatever they say.
        out << YAML::DoubleQuoted << v.toString().toStdString();
        break;
    }
}
}  // namespace

QVariant
yamlScalarToVariant( const YAML::Node& node )
{
    const QString text = QString::fromStdString( node.Scalar() );
    // Has to come before the tests below, or "true" and "12" in quotes would turn into a boolean
    // and a number.
    if ( isQuoted( node ) )
    {
        return text;
    }
    // Words such as yes, no, on and off stay text here; getBool() gives them their meaning when
    // the key is read.
    if ( text == QLatin1String( "true" ) || text == QLatin1String( "True" ) || text == QLatin1String( "TRUE" ) )
    {
        return true;
    }
    if ( text == QLatin1String( "false" ) || text == QLatin1String( "False" ) || text == QLatin1String( "FALSE" ) )
    {
        return false;
    }
    if ( integerPattern().match( text ).hasMatch() )
    {
        bool ok = false;
        const qlonglong n = text.toLongLong( &ok );
        // A match can still be too big: 9223372036854775808 is one past the qlonglong range, so ok
        // is false, decimalPattern() does not match either, and the digits are returned as text.
        if ( ok )
        {
            // 2147483647 is stored as int, 2147483648 as qlonglong. Code that looks at the
            // variant's type must expect both, as isNumber() in variant.cpp does.
            if ( n >= std::numeric_limits< int >::min() && n <= std::numeric_limits< int >::max() )
            {
                return int( n );
            }
            return n;
        }
    }
    if ( decimalPattern().match( text ).hasMatch() )
    {
        bool ok = false;
        const double d = text.toDouble( &ok );
        if ( ok )
        {
            return d;
        }
    }
    return text;
}

namespace
{
/** @brief Follows aliases with care while a document becomes variants.
 *
 * yaml-cpp shares an aliased node instead of copying it, so a document can
 * hold itself ("&a [ *a ]") or, with nested aliases, expand a few hundred
 * bytes into billions of nodes. Both would end the process (a stack
 * overflow, or memory); they give a YAML error instead.
 */
class Converter
{
public:
    QVariant convert( const YAML::Node& node )
    {
        switch ( node.Type() )
        {
        case YAML::NodeType::Scalar:
            count( node, node.Scalar().size() );
            return yamlScalarToVariant( node );
        case YAML::NodeType::Sequence:
        {
            // Lives until the loop has ended, so the node stays on m_path while its children are
            // converted and an alias back to it is noticed.
            Enter enter( *this, node );
            QVariantList list;
            for ( const auto& item : node )
            {
                list.append( convert( item ) );
            }
            return list;
        }
        case YAML::NodeType::Map:
        {
            Enter enter( *this, node );
            QVariantMap map;
            for ( const auto& item : node )
            {
                const YAML::Node& key = item.first;
                if ( !key.IsScalar() )
                {
                    throw YAML::Exception( key.Mark(), "a map key must be a scalar" );
                }
                // Keys count as nodes too: a map of three scalar values adds 7, one for the map,
                // three for the keys and three for the values.
                count( key, key.Scalar().size() );
                // The key is kept as text whatever it looks like, so an entry 1: a is found under
                // "1". insert() replaces, so of two equal keys the later one wins.
                map.insert( QString::fromStdString( key.Scalar() ), convert( item.second ) );
            }
            return map;
        }
        case YAML::NodeType::Null:
        case YAML::NodeType::Undefined:
            count( node, 0 );
            return QVariant();
        }
        return QVariant();
    }

private:
    // Far above any configuration file or service reply, far below what hurts.
    static constexpr std::size_t s_maxNodes = 1000000;
    static constexpr std::size_t s_maxBytes = 64 * 1024 * 1024;
    static constexpr int s_maxDepth = 256;

    // Marks a sequence or map as open for the length of a scope. The checks and the count come
    // before push_back(): if one of them throws, the destructor does not run, so nothing may have
    // been pushed yet. Guards further out pop their own nodes while the exception unwinds.
    struct Enter
    {
        Enter( Converter& c, const YAML::Node& node )
            : m_c( c )
        {
            // is() compares identity, not content. Only open ancestors are searched, so one anchor
            // used twice side by side is accepted and only a node inside itself is refused.
            for ( const YAML::Node& open : m_c.m_path )
            {
                if ( open.is( node ) )
                {
                    throw YAML::Exception( node.Mark(), "an alias refers to the node that contains it" );
                }
            }
            // With 256 containers open the next one is refused, which bounds the recursion of
            // convert().
            if ( int( m_c.m_path.size() ) >= s_maxDepth )
            {
                throw YAML::Exception( node.Mark(), "the data is nested too deeply" );
            }
            m_c.count( node, 0 );
            m_c.m_path.push_back( node );
        }
        ~Enter() { m_c.m_path.pop_back(); }
        Converter& m_c;
    };

    // An aliased node is counted on each visit, because each visit makes a new variant. The check
    // follows the addition, so exactly 1000000 nodes pass and the next one throws.
    void count( const YAML::Node& node, std::size_t bytes )
    {
        ++m_nodes;
        m_bytes += bytes;
        if ( m_nodes > s_maxNodes )
        {
            throw YAML::Exception( node.Mark(), "the data holds more than 1000000 values (aliases used too often?)" );
        }
        if ( m_bytes > s_maxBytes )
        {
            throw YAML::Exception( node.Mark(), "the data's text is larger than 64 MiB" );
        }
    }

    // The open containers from the root down to the current one. The two counters below only grow,
    // so the limits hold for the whole life of a Converter.
    std::vector< YAML::Node > m_path;
    std::size_t m_nodes = 0;
    std::size_t m_bytes = 0;
};
}  // namespace

// A node of another type gives an empty list, not an exception. Each call starts a new Converter,
// so its counts begin at zero.
QVariantList
yamlSequenceToVariant( const YAML::Node& node )
{
    return node.IsSequence() ? Converter().convert( node ).toList() : QVariantList();
}

QVariantMap
yamlMapToVariant( const YAML::Node& node )
{
    return node.IsMap() ? Converter().convert( node ).toMap() : QVariantMap();
}

QVariant
yamlToVariant( const YAML::Node& node )
{
    return Converter().convert( node );
}

void
explainYamlException( const YAML::Exception& e, const QByteArray& data, const char* label )
{
    explainYamlException( e, data, QString::fromUtf8( label ) );
}

void
explainYamlException( const YAML::Exception& e, const QByteArray& data, const QString& label )
{
    constexpr int excerptLength = 200;
    // yaml-cpp's own nesting guard reports "bad file"; these texts never come
    // from a file that yaml-cpp opened, so that can only mean the nesting.
    QString what = QString::fromStdString( e.what() );
    if ( e.msg == YAML::ErrorMsg::BAD_FILE && what.endsWith( QString::fromStdString( e.msg ) ) )
    {
        // Removes just the message and keeps the position that what() puts in front of it.
        what.chop( int( e.msg.size() ) );
        what += QStringLiteral( "the data is nested too deeply" );
    }
    cWarning() << "YAML error" << what << "in" << label << '.';
    // Marks count lines from 0 and hold -1 when there is no position, in which case there is no
    // text to show.
    const int line = e.mark.line;
    if ( line < 0 || data.isEmpty() )
    {
        return;
    }
    const QList< QByteArray > lines = data.split( '\n' );
    const int from = qMax( 0, line - 2 );
    const int to = qMin( lines.count() - 1, line + 2 );
    for ( int i = from; i <= to; ++i )
    {
        // A line may hold megabytes; the log shows where, not all of it.
        const QByteArray& text = lines.at( i );
        const QString shown = text.size() > excerptLength
            ? QString::fromUtf8( text.left( excerptLength ) ) + QStringLiteral( "... (%1 bytes)" ).arg( text.size() )
            : QString::fromUtf8( text );
        cWarning() << Logger::SubEntry << ( i == line ? ">" : " " ) << ( i + 1 ) << shown;
    }
}

QVariantMap
loadYamlData( const QByteArray& data, const char* label, bool* ok )
{
    if ( ok )
    {
        *ok = false;
    }
    try
    {
        // Load() and the conversion can both throw, so both sit inside the try block, and ok
        // becomes true only once the conversion has finished.
        const YAML::Node doc = YAML::Load( data.toStdString() );
        if ( doc.IsMap() )
        {
            QVariantMap map = yamlMapToVariant( doc );
            if ( ok )
            {
                *ok = true;
            }
            return map;
        }
        if ( doc.IsNull() )
        {
            // An empty file is an empty configuration, not an error.
            if ( ok )
            {
                *ok = true;
            }
            return QVariantMap();
        }
        cWarning() << label << "does not hold a YAML map.";
    }
    catch ( const YAML::Exception& e )
    {
        explainYamlException( e, data, label );
    }
    return QVariantMap();
}

QVariantMap
loadYaml( const QString& filename, bool* ok )
{
    if ( ok )
    {
        *ok = false;
    }
    QFile f( filename );
    if ( !f.open( QIODevice::ReadOnly ) )
    {
        if ( f.exists() )
        {
            cWarning() << "The YAML file" << filename << "is not readable:" << f.errorString();
        }
        else
        {
            cWarning() << "The YAML file" << filename << "does not exist.";
        }
        return QVariantMap();
    }
    // Stops an oversized file before anything is read. The size can change afterwards, as with a
    // file still being written, so the read below is capped as well: one byte over the limit is
    // enough to notice.
    if ( f.size() > maxFileSize )
    {
        cWarning() << "The YAML file" << filename << "is larger than 64 MiB.";
        return QVariantMap();
    }
    const QByteArray data = f.read( maxFileSize + 1 );
    if ( data.size() > maxFileSize )
    {
        cWarning() << "The YAML file" << filename << "is larger than 64 MiB.";
        return QVariantMap();
    }
    return loadYamlData( data, filename.toUtf8().constData(), ok );
}

bool
saveYaml( const QString& filename, const QVariantMap& map )
{
    // The whole text is built and checked before the file is touched, so data that cannot be
    // emitted leaves the old file as it was.
    YAML::Emitter out;
    emitMap( out, map );
    if ( !out.good() )
    {
        cWarning() << "Could not turn the data into YAML:" << out.GetLastError().c_str();
        return false;
    }
    QSaveFile f( filename );
    if ( !f.open( QIODevice::WriteOnly ) )
    {
        cWarning() << "Could not open" << filename << "for writing:" << f.errorString();
        return false;
    }
    const QByteArray bytes = QByteArray( out.c_str() ) + '\n';
    // QSaveFile writes to a temporary file and commit() moves it into place; returning without a
    // commit keeps the old content. A short write counts as a failure.
    if ( f.write( bytes ) != bytes.size() || !f.commit() )
    {
        cWarning() << "Could not write" << filename << ':' << f.errorString();
        return false;
    }
    return true;
}

}  // namespace SelvaneUtils
