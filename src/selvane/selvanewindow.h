/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANE_SHELL_SELVANEWINDOW_H
#define SELVANE_SHELL_SELVANEWINDOW_H

#include <QPointer>
#include <QSize>
#include <QWidget>

class QPushButton;

namespace Selvane
{
class DebugWindow;
class ViewManager;
}  // namespace Selvane

/** @brief The installer's one top-level window.
 *
 * A sidebar on the left (the branding's logo, the progress tree of pages
 * and, in debug mode, a button that opens the debug window) and the view
 * manager's pages and buttons on the right. Style sheets address its parts
 * by object name: "mainApp" (the window), "sidebarApp", "logoApp",
 * "sidebarMenuApp" (the progress tree) and "debugButton".
 *
 * The settings, the branding and the job queue must exist before it: the
 * view manager it creates follows the queue.
 */
class SelvaneWindow : public QWidget
{
    Q_OBJECT
public:
    explicit SelvaneWindow( QWidget* parent = nullptr );
    ~SelvaneWindow() override;

    /// @brief The open debug window, or nullptr.
    Selvane::DebugWindow* debugWindow() const;

public Q_SLOTS:
    /// @brief Grows the window's height by @p enlarge, up to the desktop's height.
    void enlarge( QSize enlarge );

protected:
    void closeEvent( QCloseEvent* event ) override;

private:
    void toggleDebugWindow( bool show );

    QPointer< Selvane::DebugWindow > m_debugWindow;
    Selvane::ViewManager* m_viewManager;
    QPushButton* m_debugButton = nullptr;
};

#endif
