/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "linejob.h"

#include <QFile>

// Keeps its configuration and, when run, appends one line to the configured file, so the file
// shows which jobs ran and in what order. setConfigurationMap() has to come before exec(): with an
// empty map the file name is empty and opening it fails.
LineJob::LineJob( QObject* parent )
    : Selvane::CppJob( parent )
{
}

LineJob::~LineJob() = default;

QString
LineJob::prettyName() const
{
    return QStringLiteral( "Line of %1" ).arg( moduleInstanceKey() );
}

void
LineJob::setConfigurationMap( const QVariantMap& configurationMap )
{
    m_configuration = configurationMap;
}

Selvane::JobResult
LineJob::exec()
{
    if ( m_configuration.value( QStringLiteral( "fail" ) ).toBool() )
    {
        return Selvane::JobResult::error( QStringLiteral( "%1 failed" ).arg( moduleInstanceKey() ),
                                          QStringLiteral( "as configured" ) );
    }
    QFile f( m_configuration.value( QStringLiteral( "output" ) ).toString() );
    if ( !f.open( QIODevice::Append | QIODevice::Text ) )
    {
        return Selvane::JobResult::error( QStringLiteral( "Cannot write" ), f.fileName() );
    }
    // The key is only the fallback for a missing entry: a "line" that is present but empty writes
    // a bare newline.
    const QString line = m_configuration.value( QStringLiteral( "line" ), moduleInstanceKey() ).toString();
    f.write( line.toUtf8() + '\n' );
    return Selvane::JobResult::ok();
}
