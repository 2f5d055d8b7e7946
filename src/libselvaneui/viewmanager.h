/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_VIEWMANAGER_H
#define SELVANEUI_VIEWMANAGER_H

#include "selvaneuiexport.h"

#include "viewpages/viewstep.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QObject>
#include <QSize>
#include <QStringList>

class QPushButton;
class QStackedWidget;
class QWidget;

namespace Selvane
{

/** @brief Holds the installer's pages in order and moves between them.
 *
 * The manager shows the current page in a stacked widget above the Back,
 * Next and Cancel buttons (its centralWidget(), which the main window
 * places). Next and Back first move within a page that has inner pages
 * and leave it only at its end or beginning. Before an execution page
 * (Selvane::ExecutionViewStep) the manager can ask for confirmation; the
 * job queue's outcome moves it on or shows the failure.
 *
 * After a failed installation no further execution page is entered and
 * the run is not called complete. Back never returns onto an execution
 * page: its jobs have run already.
 *
 * There is one manager per run; the job queue must exist before it, since
 * the manager follows the queue's failed() and finished().
 *
 * The program's exit status is the manager's exitStatus(): 0 when the
 * installation finished, 2 when it failed, 3 when the user cancelled it.
 */
class SELVANEUI_EXPORT ViewManager : public QObject
{
    Q_OBJECT
public:
    /// @brief How the run ended, as the program's exit status.
    enum ExitStatus : int
    {
        Finished = 0,  ///< the installation finished (or nothing was to be installed)
        Failed = 2,  ///< a job failed
        Cancelled = 3  ///< the user cancelled
    };

    /// @brief The manager, or nullptr before it is created.
    static ViewManager* instance();
    /// @brief Creates the manager (once; later calls return the existing one).
    static ViewManager* instance( QObject* parent );

    ~ViewManager() override;

    /// @brief The pages and the buttons below them.
    QWidget* centralWidget() const { return m_widget; }

    /** @brief Appends @p step, which the manager shows for the run.
     *
     * The manager does not change the step's Qt parent: whoever creates a
     * step gives it one that outlives the run. The view module, the module
     * manager (for execution pages) and onInitFailed() make their steps
     * children of the view manager, so that they go with it. The step's
     * widget moves into the manager's stacked widget, which becomes its Qt
     * parent.
     */
    void addViewStep( ViewStep* step );
    /// @brief Inserts @p step before position @p before; the current index stays as it is. Ownership as addViewStep().
    void insertViewStep( int before, ViewStep* step );

    /// @brief All pages in order, execution pages included.
    ViewStepList viewSteps() const { return m_steps; }
    /// @brief The page being shown; null once the last page has been left.
    ViewStep* currentStep() const;
    int currentStepIndex() const { return m_currentStep; }

    /// @brief Whether the run is over: past the last page, or on the last page at its end.
    bool isAtVeryEnd() const;

    /** @brief Asks whether to quit, where quitting is allowed at all.
     *
     * True at once at the very end; false when cancelling is switched off
     * (always, or while installing); otherwise the user is asked.
     */
    bool confirmCancelInstallation();

    /** @brief Ends the run after the user confirmed a cancel (or at the very end).
     *
     * While jobs run, the queue is cancelled and the application quits once
     * it has stopped; the window stays usable and says that it is stopping.
     * Otherwise the application quits at once with exitStatus().
     */
    void quit();

    /// @brief The status the program exits with, as things stand.
    ExitStatus exitStatus() const;
    /// @brief Whether a cancel waits for the running job to stop.
    bool isStopping() const { return m_stopping; }

public Q_SLOTS:
    void next();
    void back();

    /// @brief Shows the job queue's failure; the application quits when the box is closed.
    void onInstallationFailed( const QString& message, const QString& details );
    /// @brief Puts up a first page that lists the modules that failed to load.
    void onInitFailed( const QStringList& modules );

    void updateButtonLabels();
    void updateCancelEnabled( bool enabled );

Q_SIGNALS:
    void currentStepChanged();
    /// @brief A page asks for the window to grow by @p enlarge.
    void enlarge( QSize enlarge ) const;
    void cancelEnabled( bool enabled );

private:
    explicit ViewManager( QObject* parent );

    bool stepIsExecute( int index ) const;
    /// @brief Back may be pressed on @p index: the page allows it and it leads to no execution page.
    bool backAllowed( int index ) const;
    void updateNavigationButtons( bool executing );
    void setButtonIcon( QPushButton* button, const QString& name );
    /// The branding's button icons, drawn once: the labels are updated for every page added.
    QHash< QString, QIcon > m_buttonIcons;

    static ViewManager* s_instance;

    ViewStepList m_steps;
    int m_currentStep = 0;

    QWidget* m_widget;
    QStackedWidget* m_stack;
    QPushButton* m_back;
    QPushButton* m_next;
    QPushButton* m_quit;

    void onQueueFinished();
    void exitWith( ExitStatus status );

    bool m_installationFailed = false;
    bool m_cancelled = false;
    bool m_stopping = false;
    bool m_executionEntered = false;
};

}  // namespace Selvane

#endif
