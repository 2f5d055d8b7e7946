/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANE_SHELL_SELVANEAPPLICATION_H
#define SELVANE_SHELL_SELVANEAPPLICATION_H

#include <QApplication>
#include <QStringList>

class SelvaneWindow;

namespace Selvane
{
class ModuleManager;
}

/** @brief The installer's application object.
 *
 * The entry point makes one, sets the debug flag and the directory
 * overrides, and calls init(). Start-up finds the QML directory,
 * settings.conf and the branding from fixed candidate lists, then lets the
 * module manager's signals carry it on: job queue, process runner and main
 * window once the descriptors are read, the first page once the modules
 * are loaded. A missing item or an empty sequence ends the process with
 * exit status 1 after logging a "FATAL:" line.
 *
 * @code
 * SelvaneApplication app( argc, argv );
 * app.setDebug( true );
 * app.init();
 * SelvaneApplication::endProcess( app.exec() );
 * @endcode
 */
class SelvaneApplication : public QApplication
{
    Q_OBJECT
public:
    SelvaneApplication( int& argc, char** argv );
    ~SelvaneApplication() override;

    /// @brief The start-up sequence; may end the process (status 1).
    void init();

    /// @brief The running application, or nullptr when it is not a SelvaneApplication.
    static SelvaneApplication* instance();

    /** @brief Ends the process with @p status at once, after the event loop has ended.
     *
     * The log is flushed and closed; nothing is torn down, so no scan or
     * check still running on a worker is waited for (they have dropped
     * their results on aboutToQuit), and no thread writes anything after.
     */
    [[noreturn]] static void endProcess( int status );

    void setDebug( bool enabled );
    bool isDebug() const;

    /// @brief The main window; nullptr before the module descriptors are read.
    QWidget* mainWindow();
    const QWidget* mainWindow() const;

    /// @brief The candidates for the QML directory, in the order they are tried.
    QStringList qmlPathCandidates() const;
    /// @brief The candidates for settings.conf, in the order they are tried.
    QStringList settingsPathCandidates() const;
    /// @brief The candidates for the branding descriptor of @p componentName.
    QStringList brandingPathCandidates( const QString& componentName ) const;

private Q_SLOTS:
    void initView();
    void initViewSteps();
    void initFailed( const QStringList& failedModules );

private:
    void initQmlPath();
    void initSettings();
    void initBranding();
    void initModuleManager();
    void initJobQueue();
    void populateProgressTree();
    void announceFirstPage();

    SelvaneWindow* m_mainwindow;
    Selvane::ModuleManager* m_moduleManager;
    bool m_debugMode;
};

#endif
