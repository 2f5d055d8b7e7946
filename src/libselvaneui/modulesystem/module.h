/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_MODULESYSTEM_MODULE_H
#define SELVANEUI_MODULESYSTEM_MODULE_H

#include "selvaneuiexport.h"

#include "job.h"
#include "modulesystem/requirement.h"

#include <QString>
#include <QVariantMap>

namespace Selvane
{

/** @brief One configured module instance.
 *
 * A module is the unit that settings.conf names in its sequence; the same
 * module may be configured several times as different instances. The module
 * manager picks a loader class by the descriptor's type and interface, then
 * sets up the object in this order:
 *
 * @code
 * Selvane::Module* m = new Selvane::ViewModule;    // one of the four loaders
 * m->setInstanceId( QStringLiteral( "second" ) );  // before initFrom(); default: the module name
 * m->setLocation( moduleDirectory );               // the directory holding module.desc
 * m->initFrom( descriptorMap );                    // loaders call the base initFrom() first
 * m->setConfigurationMap( instanceConfiguration );
 * m->loadSelf();
 * @endcode
 *
 * The base reads the descriptor keys "name" (required) and "emergency"
 * (bool, default false: whether the module's jobs still run after a
 * failed job). The type and interface are for the module manager to read;
 * the keys of each loader are the loader's.
 */
class SELVANEUI_EXPORT Module
{
public:
    enum class Type
    {
        Job = 0,
        View = 1
    };

    enum class Interface
    {
        QtPlugin = 0,
        Python = 1,
        Process = 2
    };

    virtual ~Module();

    /// @brief The module's name, as its descriptor gives it ("welcome").
    virtual QString name() const;
    /// @brief The instance id; the module name unless another id was set.
    virtual QString instanceId() const;
    /// @brief "name@instanceId", the key under which settings.conf knows the instance.
    virtual QString instanceKey() const;
    /// @brief The module's directory (where its descriptor and plug-in are).
    virtual QString location() const;
    virtual Type type() const = 0;
    /// @brief "Job" or "View", for logs.
    virtual QString typeString() const;
    virtual Interface interface() const = 0;
    /// @brief "QtPlugin", "Python" or "Process", for logs.
    virtual QString interfaceString() const;
    /// @brief Makes the module's view step or job; sets isLoaded() on success.
    virtual void loadSelf() = 0;
    /// @brief The instance's jobs, to be run in the execution phase.
    virtual JobList jobs() const = 0;
    /** @brief The module's requirements, checked before installing.
     *
     * Called on a worker thread of the requirements checker. The base has none.
     */
    virtual RequirementsList checkRequirements();
    /** @brief Reads the module descriptor (the parsed module.desc).
     *
     * Loaders that override this call the base first. A descriptor without
     * a name is logged; the module then has an empty name.
     */
    virtual void initFrom( const QVariantMap& moduleDescriptor );

    void setInstanceId( const QString& id );
    void setLocation( const QString& directory );
    /// @brief The instance's configuration (its .conf file as a map).
    void setConfigurationMap( const QVariantMap& configuration );
    QVariantMap configurationMap() const { return m_configurationMap; }

    bool isLoaded() const { return m_loaded; }
    bool isEmergency() const { return m_emergency; }

    /// @brief The name of @p t as typeString() gives it.
    static QString typeName( Type t );
    /// @brief The name of @p i as interfaceString() gives it.
    static QString interfaceName( Interface i );

protected:
    Module();

    QVariantMap m_configurationMap;
    bool m_loaded = false;
    bool m_emergency = false;

private:
    QString m_name;
    QString m_instanceId;
    QString m_directory;
};

}  // namespace Selvane

#endif
