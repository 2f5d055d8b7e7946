/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANE_SHELL_DEBUGWINDOW_H
#define SELVANE_SHELL_DEBUGWINDOW_H

#include <QStringList>
#include <QWidget>

class QJsonModel;
class QLabel;
class QListWidget;
class QTreeView;

namespace Selvane
{

/** @brief A window for distributors that shows the installer's state.
 *
 * Three views: the global storage (kept up to date), the loaded module
 * instances with their descriptors' facts and configuration, and the path
 * of the log file. Secret values ("password", "luksPassphrase") are shown
 * masked, never in the clear.
 *
 * The main window opens it from its debug button, in debug mode only.
 */
class DebugWindow : public QWidget
{
    Q_OBJECT
public:
    DebugWindow();
    ~DebugWindow() override;

    /// @brief The keys ("module@id") of the loaded module instances, in sequence order.
    static QStringList loadedInstanceKeys();

Q_SIGNALS:
    /// @brief The user closed the window.
    void closed();

protected:
    void closeEvent( QCloseEvent* event ) override;

private:
    void refreshGlobalStorage();
    void showModule( const QString& instanceKey );

    QJsonModel* m_globalsModel;
    QJsonModel* m_moduleModel;
    QTreeView* m_globalsView;
    QListWidget* m_moduleList;
    QTreeView* m_moduleView;
    QLabel* m_logFileLabel;
};

}  // namespace Selvane

#endif
