/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "moduleloaders.h"

#include "modulesystem/cppjobmodule.h"
#include "modulesystem/processjobmodule.h"
#include "modulesystem/pythonjobmodule.h"
#include "modulesystem/viewmodule.h"

#include "utils/logger.h"

#include <QDir>
#include <QLibrary>

namespace Selvane
{

// Turns a module descriptor into a loader object and finds the plug-in file for modules that need
// one. descriptorKind() maps the descriptor's words to enum values, and moduleFromDescriptor()
// picks the class from that pair and prepares the object. pluginFileName() is called back from a
// loader's initFrom(), which is why the directory has to be set before it.
bool
descriptorKind( const QVariantMap& moduleDescriptor,
                const QString& descriptorPath,
                Module::Type& type,
                Module::Interface& interface )
{
    // A missing key becomes an empty string and is refused below like an unknown word. " View " is
    // read as "view".
    const QString typeName = moduleDescriptor.value( QStringLiteral( "type" ) ).toString().trimmed().toLower();
    const QString interfaceName
        = moduleDescriptor.value( QStringLiteral( "interface" ) ).toString().trimmed().toLower();

    if ( typeName == QLatin1String( "view" ) )
    {
        type = Module::Type::View;
    }
    else if ( typeName == QLatin1String( "job" ) )
    {
        type = Module::Type::Job;
    }
    else
    {
        cWarning() << "Module descriptor" << descriptorPath << "has type" << QStringLiteral( "\"%1\"" ).arg( typeName )
                   << "- it must be \"view\" or \"job\".";
        return false;
    }

    // The type has already been written by now, so a caller must not use either output when the
    // result is false.
    if ( interfaceName == QLatin1String( "qtplugin" ) )
    {
        interface = Module::Interface::QtPlugin;
    }
    else if ( interfaceName == QLatin1String( "python" ) )
    {
        interface = Module::Interface::Python;
    }
    else if ( interfaceName == QLatin1String( "process" ) )
    {
        interface = Module::Interface::Process;
    }
    else
    {
        cWarning() << "Module descriptor" << descriptorPath << "has interface"
                   << QStringLiteral( "\"%1\"" ).arg( interfaceName )
                   << "- it must be \"qtplugin\", \"python\" or \"process\".";
        return false;
    }
    return true;
}

Module*
moduleFromDescriptor( const QVariantMap& moduleDescriptor, const QString& instanceId, const QString& moduleDirectory )
{
    const QString descriptorPath = QDir( moduleDirectory ).filePath( QStringLiteral( "module.desc" ) );
    // Both stay uninitialised until descriptorKind() returns true.
    Module::Type type;
    Module::Interface interface;
    if ( !descriptorKind( moduleDescriptor, descriptorPath, type, interface ) )
    {
        return nullptr;
    }

    Module* m = nullptr;
    if ( type == Module::Type::View )
    {
        if ( interface == Module::Interface::QtPlugin )
        {
            m = new ViewModule;
        }
        else
        {
            cWarning() << "Module descriptor" << descriptorPath << "describes a view module with interface"
                       << Module::interfaceName( interface ) << "- view modules are Qt plug-ins.";
            return nullptr;
        }
    }
    else
    {
        // Jobs have a loader for each of the three interfaces; a new enumerator needs a case here,
        // or m would still be null when it is used below.
        switch ( interface )
        {
        case Module::Interface::QtPlugin:
            m = new CppJobModule;
            break;
        case Module::Interface::Python:
            m = new PythonJobModule;
            break;
        case Module::Interface::Process:
            m = new ProcessJobModule;
            break;
        }
    }

    // The id and directory come before initFrom(), which already reads the location, for example
    // to find the plug-in file. The caller owns the returned object.
    m->setInstanceId( instanceId );
    m->setLocation( moduleDirectory );
    m->initFrom( moduleDescriptor );
    return m;
}

QString
pluginFileName( const QString& moduleDirectory, const QVariant& load )
{
    const QDir directory( moduleDirectory );
    const QString loadName = load.toString();
    // An empty name is kept empty because absoluteFilePath() would turn it into the directory's
    // own path.
    QString candidate = loadName.isEmpty() ? QString() : directory.absoluteFilePath( loadName );

    // isLibrary() judges by the file name's suffix and does not look for the file. In /m/welcome,
    // "libwelcome.so" is taken as /m/welcome/libwelcome.so even if it is absent, while "welcome"
    // leads to the search below.
    if ( candidate.isEmpty() || !QLibrary::isLibrary( candidate ) )
    {
        const auto entries = directory.entryInfoList( { QStringLiteral( "*.so" ) } );
        for ( const auto& entry : entries )
        {
            if ( QLibrary::isLibrary( entry.absoluteFilePath() ) )
            {
                candidate = entry.absoluteFilePath();
                break;
            }
        }
    }
    // With no library found, the unusable name is passed on, so the failure shows up when the
    // plug-in is loaded.
    return candidate;
}

}  // namespace Selvane
