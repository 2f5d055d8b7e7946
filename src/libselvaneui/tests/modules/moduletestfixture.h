/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_TESTS_MODULES_MODULETESTFIXTURE_H
#define SELVANEUI_TESTS_MODULES_MODULETESTFIXTURE_H

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace Selvane
{
class JobQueue;
class ModuleManager;
class Settings;
class ViewManager;
}  // namespace Selvane

/** @brief A temporary installer set-up: settings.conf, module directories, and the run's singletons.
 *
 * Modules go into <root>/modules/<dir>/ with their own descriptor; the
 * settings name that directory in "modulesSearch" unless told otherwise.
 */
class ModuleTestFixture
{
public:
    ModuleTestFixture();
    ~ModuleTestFixture();

    bool isValid() const { return m_dir.isValid(); }
    QString root() const { return m_dir.path(); }
    QString modulesDir() const { return m_dir.filePath( QStringLiteral( "modules" ) ); }
    /// @brief A file for the jobs' lines.
    QString outputFile() const { return m_dir.filePath( QStringLiteral( "output.txt" ) ); }
    /// @brief The lines written to outputFile() so far.
    QStringList outputLines() const;

    /// @brief Writes @p text to @p path (relative to root()), making the directories; the absolute path.
    QString writeFile( const QString& path, const QString& text ) const;
    /// @brief Module directory @p dir with @p descriptor as module.desc and, when given, a copy of @p plugin.
    QString addModule( const QString& dir, const QString& descriptor, const QString& plugin = QString() ) const;

    /// @brief Writes settings.conf and makes the job queue, settings, view manager and module manager.
    bool start( const QString& settings, bool debugMode = false );
    /// @brief ModuleManager::init() then loadModules(); true when modulesLoaded() came.
    bool load( QStringList* failed = nullptr );

    Selvane::JobQueue* queue() const { return m_queue.get(); }
    Selvane::ViewManager* viewManager() const { return m_viewManager; }
    Selvane::ModuleManager* moduleManager() const { return m_moduleManager.get(); }

private:
    QTemporaryDir m_dir;
    std::unique_ptr< Selvane::JobQueue > m_queue;
    std::unique_ptr< Selvane::Settings > m_settings;
    Selvane::ViewManager* m_viewManager = nullptr;
    std::unique_ptr< Selvane::ModuleManager > m_moduleManager;
};

#endif
