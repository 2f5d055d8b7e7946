/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "namedjob.h"

#include <QCoreApplication>

namespace Selvane
{

// Keeps a fixed name and shows it in a translated title.
NamedJob::NamedJob( const QString& name, QObject* parent )
    : Job( parent )
    , m_name( name )
{
}

NamedJob::~NamedJob() = default;

QString
NamedJob::prettyName() const
{
    // The name is inserted after the translation lookup, so the catalogue needs only the pattern.
    return QCoreApplication::translate( "Selvane::Job", "Example job (%1)" ).arg( m_name );
}

}  // namespace Selvane
