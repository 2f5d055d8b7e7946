/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "cppjob.h"

namespace Selvane
{

// Keeps the module instance key for moduleInstanceKey() and gives subclasses a
// setConfigurationMap() that drops its map unless they override it.
CppJob::CppJob( QObject* parent )
    : Job( parent )
{
}

CppJob::~CppJob() = default;

void
CppJob::setModuleInstanceKey( const QString& instanceKey )
{
    m_instanceKey = instanceKey;
}

void
CppJob::setConfigurationMap( const QVariantMap& )
{
}

}  // namespace Selvane
