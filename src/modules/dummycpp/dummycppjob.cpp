/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "dummycppjob.h"

#include "globalstorage.h"
#include "jobqueue.h"
#include "selvaneversion.h"
#include "utils/logger.h"

#include <QDateTime>
#include <QDebug>
#include <QProcess>
#include <QStringList>
#include <QThread>

// Shows what a plug-in job can do: exec() runs a shell command, gathers one report text from the
// configuration and a fixed series of global-storage calls, logs it, then logs the storage entry
// by entry. setConfigurationMap() has to run first, or the report shows an empty map. The
// configuration passes through maskedMap() and the storage dump through maskSecrets() before
// either becomes text, so new output of those maps should take the same route.
SELVANE_PLUGIN_FACTORY_DEFINITION( DummyCppJobFactory, registerPlugin< DummyCppJob >(); )

namespace
{
QString
boolText( bool b )
{
    return b ? QStringLiteral( "true" ) : QStringLiteral( "false" );
}

/// @brief How Qt's debug stream prints @p value.
QString
debugText( const QVariant& value )
{
    QString text;
    // Without nospace() the stream would append a blank after the value, and the test compares
    // "item3\tQVariant(int, 3)" exactly.
    QDebug( &text ).nospace() << value;
    return text;
}
}  // namespace

DummyCppJob::DummyCppJob( QObject* parent )
    : Selvane::CppJob( parent )
{
}

DummyCppJob::~DummyCppJob() = default;

QString
DummyCppJob::prettyName() const
{
    return tr( "Dummy C++ Job" );
}

QString
DummyCppJob::variantToText( const QVariant& value )
{
    // Containers recurse on each element until a value reaches the default branch. Both list types
    // share a branch because toList() also converts a string list.
    switch ( value.type() )
    {
    case QVariant::Map:
    {
        const QVariantMap map = value.toMap();
        QStringList entries;
        // A QVariantMap iterates in key order, so the text is stable: b={x,y} and a=1 give
        // "[a=1,b={x,y}]". An empty map gives "[]".
        for ( auto it = map.cbegin(); it != map.cend(); ++it )
        {
            entries << it.key() + QLatin1Char( '=' ) + variantToText( it.value() );
        }
        return QLatin1Char( '[' ) + entries.join( QLatin1Char( ',' ) ) + QLatin1Char( ']' );
    }
    case QVariant::List:
    case QVariant::StringList:
    {
        QStringList elements;
        for ( const QVariant& element : value.toList() )
        {
            elements << variantToText( element );
        }
        return QLatin1Char( '{' ) + elements.join( QLatin1Char( ',' ) ) + QLatin1Char( '}' );
    }
    case QVariant::Hash:
    {
        const QVariantHash hash = value.toHash();
        QStringList entries;
        // A QHash has no defined iteration order, so several entries may print in any sequence.
        for ( auto it = hash.cbegin(); it != hash.cend(); ++it )
        {
            entries << it.key() + QLatin1Char( '=' ) + variantToText( it.value() );
        }
        return QLatin1Char( '<' ) + entries.join( QLatin1Char( ',' ) ) + QLatin1Char( '>' );
    }
    default:
        return value.toString();
    }
}

Selvane::JobResult
DummyCppJob::exec()
{
    // The one command, run directly on the host; its outcome does not matter.
    QProcess::execute( QStringLiteral( "/bin/sh" ),
                       { QStringLiteral( "-c" ), QStringLiteral( "touch ~/selvane-dummycpp" ) } );

    // A JobQueue has to exist before the job runs, because the storage is reached through its
    // instance.
    Selvane::GlobalStorage* gs = Selvane::JobQueue::instance()->globalStorage();

    QString report;
    report += QDateTime::currentDateTimeUtc().toString( Qt::ISODate ) + QLatin1Char( '\n' );
    report += QStringLiteral( "Selvane version: " ) + QStringLiteral( SELVANE_VERSION ) + QLatin1Char( '\n' );
    report += QStringLiteral( "This job's name: " ) + prettyName() + QLatin1Char( '\n' );
    report += QStringLiteral( "Configuration map: %1\n" )
                  .arg( variantToText( SelvaneUtils::maskedMap( m_configurationMap ) ) );
    report += QStringLiteral( "   *** globalstorage test ***\n" );
    report += QStringLiteral( "lala: " ) + boolText( gs->contains( QStringLiteral( "lala" ) ) ) + QLatin1Char( '\n' );
    report += QStringLiteral( "foo: " ) + boolText( gs->contains( QStringLiteral( "foo" ) ) ) + QLatin1Char( '\n' );
    // Counted before the two inserts below, so an empty storage reports 0 although the "keys" line
    // then lists item2 and item3.
    report += QStringLiteral( "count: " ) + QString::number( gs->count() ) + QLatin1Char( '\n' );
    gs->insert( QStringLiteral( "item2" ), QStringLiteral( "value2" ) );
    gs->insert( QStringLiteral( "item3" ), 3 );
    report += QStringLiteral( "keys: %1\n" ).arg( gs->keys().join( QLatin1Char( ',' ) ) );
    report += QStringLiteral( "remove: %1\n" ).arg( gs->remove( QStringLiteral( "item2" ) ) );
    // item2 is already removed here and yields an empty string, which leaves two neighbouring
    // blanks: "values: bar  3". The three-argument arg() substitutes in one pass, so a "%2" inside
    // a stored value stays as it is.
    report += QStringLiteral( "values: %1 %2 %3\n" )
                  .arg( gs->value( QStringLiteral( "foo" ) ).toString(),
                        gs->value( QStringLiteral( "item2" ) ).toString(),
                        gs->value( QStringLiteral( "item3" ) ).toString() );

    Q_EMIT progress( 0.1 );
    cDebug() << QStringLiteral( "[DUMMYCPP]: " ) + report;

    // Qt prints nested maps in full: the secrets go before anything is printed.
    const QVariantMap contents = Logger::maskSecrets( gs->data() );
    // Walks the masked map in key order, which the test matches against the order of keys().
    for ( auto it = contents.cbegin(); it != contents.cend(); ++it )
    {
        cDebug() << it.key() + QLatin1Char( '\t' ) + debugText( it.value() );
    }

    Q_EMIT progress( 0.5 );
    // Blocks the thread that called exec() for three seconds.
    QThread::sleep( 3 );
    return Selvane::JobResult::ok();
}

void
DummyCppJob::setConfigurationMap( const QVariantMap& configurationMap )
{
    m_configurationMap = configurationMap;
}
