/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_MODULESYSTEM_MODULELOADERS_H
#define SELVANEUI_MODULESYSTEM_MODULELOADERS_H

#include "selvaneuiexport.h"

#include "modulesystem/module.h"

#include <QString>
#include <QVariant>
#include <QVariantMap>

namespace Selvane
{

/** @brief Makes the loader of one module instance from the module's descriptor.
 *
 * Picks ViewModule, CppJobModule, ProcessJobModule or PythonJobModule by the
 * descriptor's "type" ("view" or "job") and "interface" ("qtplugin",
 * "python" or "process"), sets the instance id and the module directory,
 * and reads the descriptor (initFrom()). The configuration map and
 * loadSelf() are the caller's.
 *
 * @code
 * std::unique_ptr< Selvane::Module > m( Selvane::moduleFromDescriptor( desc, QStringLiteral( "before" ), dir ) );
 * if ( m )
 * {
 *     m->setConfigurationMap( configuration );
 *     m->loadSelf();
 * }
 * @endcode
 *
 * Returns null, with a warning, for a kind that no loader handles (a view
 * module that is not a Qt plug-in, or an unknown type or interface).
 */
SELVANEUI_EXPORT Module* moduleFromDescriptor( const QVariantMap& moduleDescriptor,
                                               const QString& instanceId,
                                               const QString& moduleDirectory );

/** @brief Reads a descriptor's "type" and "interface".
 *
 * False, with a warning naming @p descriptorPath, when either is missing or
 * is not one of the known names (compared without regard to case).
 */
SELVANEUI_EXPORT bool descriptorKind( const QVariantMap& moduleDescriptor,
                                      const QString& descriptorPath,
                                      Module::Type& type,
                                      Module::Interface& interface );

/** @brief The plug-in file that a Qt-plug-in module loads.
 *
 * @p load (the descriptor's "load") made absolute against @p moduleDirectory
 * when it is a library name; otherwise the first library of the directory
 * in listing order. When the directory has none, the rejected or empty name.
 */
SELVANEUI_EXPORT QString pluginFileName( const QString& moduleDirectory, const QVariant& load );

}  // namespace Selvane

#endif
