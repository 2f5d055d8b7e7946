/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_MODULESYSTEM_MODULEMANAGER_H
#define SELVANEUI_MODULESYSTEM_MODULEMANAGER_H

#include "selvaneuiexport.h"

#include "modulesystem/requirement.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace Selvane
{

class Module;

/** @brief Finds the module descriptors and loads the module instances of the sequence.
 *
 * The application makes one manager with the settings' module search
 * paths. Each step reports through a signal connected before the call:
 *
 * @code
 * auto* manager = new Selvane::ModuleManager( settings->modulesSearchPaths(), app );
 * connect( manager, &Selvane::ModuleManager::initDone, app, [ = ] {
 *     // create the job queue and the main window (and so the view manager), then
 *     manager->loadModules();
 * } );
 * connect( manager, &Selvane::ModuleManager::modulesLoaded, app, [ = ] { manager->checkRequirements(); } );
 * connect( manager, &Selvane::ModuleManager::modulesFailed, app, &App::initFailed );
 * manager->init();
 * @endcode
 *
 * Where descriptors and instance configuration files are looked for, and
 * how instances are named, is described in docs/modules.md. Loading needs
 * the settings (for the sequence), the job queue and the view manager.
 * Each view module adds its page to the view manager as it loads; each
 * "exec" phase becomes one Selvane::ExecutionViewStep, added after the
 * pages of the phases before it.
 */
class SELVANEUI_EXPORT ModuleManager : public QObject
{
    Q_OBJECT
public:
    ModuleManager( const QStringList& searchPaths, QObject* parent = nullptr );
    ~ModuleManager() override;

    /// @brief The manager, or nullptr when none exists.
    static ModuleManager* instance();

    /// @brief Reads the module descriptors; emits initDone() from the event loop.
    void init();

    /// @brief The names of the modules whose descriptors were found, sorted.
    QStringList availableModules() const;
    /// @brief The descriptor of module @p name; empty when there is none.
    QVariantMap moduleDescriptor( const QString& name ) const;

    /** @brief The loaded instance with key "module@id", or nullptr.
     *
     * An instance that failed to load is not returned.
     */
    Module* moduleInstance( const QString& instanceKey ) const;

    /** @brief Loads every instance of the settings' sequence, from the event loop.
     *
     * Ends with modulesLoaded(), or with modulesFailed() after the view
     * manager has put up the page that lists the failed instances.
     */
    void loadModules();

    /// @brief Checks the loaded modules' requirements on the thread pool; see the signals.
    void checkRequirements();

Q_SIGNALS:
    void initDone();
    void modulesLoaded();
    /// @brief @p failedModules are the keys ("module@id") of the instances that did not load.
    void modulesFailed( const QStringList& failedModules );

    void requirementsResult( const Selvane::RequirementsList& requirements );
    void requirementsProgress( const QString& message );
    void requirementsComplete( bool canGoNext );

private:
    void doInit();
    void doLoadModules();
    /// @brief The instance for @p sequenceEntry, loaded; nullptr (logged) when it cannot be.
    Module* loadInstance( const QString& sequenceEntry, bool inShowPhase );
    QStringList searchDirectories() const;
    QString configFilePath( const QString& configFileName, const QString& moduleDirectory ) const;

    static ModuleManager* s_instance;

    QStringList m_searchPaths;
    /// Module name to its descriptor, and to its directory.
    QMap< QString, QVariantMap > m_descriptors;
    QMap< QString, QString > m_moduleDirectories;
    /// Instance key to instance; failed instances are kept here as null.
    QMap< QString, Module* > m_instances;
};

}  // namespace Selvane

#endif
