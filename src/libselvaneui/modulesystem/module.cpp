/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "module.h"

#include "utils/logger.h"
#include "utils/variant.h"

namespace Selvane
{

// Holds the identity, directory and configuration that the loaders share. The setters only store
// what they are given; initFrom() takes the name and the emergency flag from the descriptor. The
// instance id and key are worked out on each call, so they follow later changes of either part.
Module::Module() = default;

Module::~Module() = default;

QString
Module::name() const
{
    return m_name;
}

QString
Module::instanceId() const
{
    // The fallback is resolved here and not in setInstanceId(), as the name is not known until
    // initFrom() has run.
    return m_instanceId.isEmpty() ? m_name : m_instanceId;
}

QString
Module::instanceKey() const
{
    // With the name "shell" and no id this gives "shell@shell"; with the id "before",
    // "shell@before".
    return name() + QLatin1Char( '@' ) + instanceId();
}

QString
Module::location() const
{
    return m_directory;
}

QString
Module::typeName( Type t )
{
    switch ( t )
    {
    case Type::Job:
        return QStringLiteral( "Job" );
    case Type::View:
        return QStringLiteral( "View" );
    }
    // Reached only by a value outside the enumerators; a new enumerator needs its own case above
    // or it would have an empty name.
    return QString();
}

QString
Module::interfaceName( Interface i )
{
    switch ( i )
    {
    case Interface::QtPlugin:
        return QStringLiteral( "QtPlugin" );
    case Interface::Python:
        return QStringLiteral( "Python" );
    case Interface::Process:
        return QStringLiteral( "Process" );
    }
    return QString();
}

QString
Module::typeString() const
{
    return typeName( type() );
}

QString
Module::interfaceString() const
{
    return interfaceName( interface() );
}

RequirementsList
Module::checkRequirements()
{
    return RequirementsList();
}

void
Module::initFrom( const QVariantMap& moduleDescriptor )
{
    m_name = SelvaneUtils::getString( moduleDescriptor, QStringLiteral( "name" ) ).trimmed();
    if ( m_name.isEmpty() )
    {
        // The warning can name the directory only if setLocation() was called first.
        cWarning() << "Module descriptor in" << m_directory << "has no \"name\".";
    }
    m_emergency = SelvaneUtils::getBool( moduleDescriptor, QStringLiteral( "emergency" ), false );
}

void
Module::setInstanceId( const QString& id )
{
    m_instanceId = id;
}

void
Module::setLocation( const QString& directory )
{
    m_directory = directory;
}

void
Module::setConfigurationMap( const QVariantMap& configuration )
{
    m_configurationMap = configuration;
}

}  // namespace Selvane
