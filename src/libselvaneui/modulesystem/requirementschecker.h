/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_MODULESYSTEM_REQUIREMENTSCHECKER_H
#define SELVANEUI_MODULESYSTEM_REQUIREMENTSCHECKER_H

#include "selvaneuiexport.h"

#include "modulesystem/requirement.h"

#include <QFutureWatcher>
#include <QObject>
#include <QVector>

#include <memory>

class QTimer;

namespace Selvane
{

class Module;

/** @brief Checks the requirements of all modules at once, on the global thread pool.
 *
 * Each module's checkRequirements() runs as a task of its own. While they
 * run, requirementsProgress() tells which are still busy (every 1.2 s);
 * each module's entries arrive through requirementsResult(); at the end,
 * requirementsComplete() gives the one verdict: true unless a mandatory
 * requirement is not satisfied. done() follows.
 *
 * @code
 * auto* checker = new Selvane::RequirementsChecker( loadedModules, this );
 * connect( checker, &Selvane::RequirementsChecker::requirementsComplete, this, &Me::setAllowed );
 * connect( checker, &Selvane::RequirementsChecker::done, checker, &QObject::deleteLater );
 * checker->run();
 * @endcode
 *
 * The modules must outlive the checks: destroying the checker waits for
 * the checks that still run, so the owner of the modules destroys the
 * checker first. A module's check therefore must not wait for the main
 * thread.
 *
 * Quitting does not wait (a check may take seconds): abandon() (connected
 * to aboutToQuit) drops whatever the running checks still find, and the
 * application then ends its process without tearing the modules down.
 */
class SELVANEUI_EXPORT RequirementsChecker : public QObject
{
    Q_OBJECT
public:
    /// @brief Checks @p modules, which it does not own.
    RequirementsChecker( QVector< Module* > modules, QObject* parent = nullptr );
    ~RequirementsChecker() override;

    /// @brief Starts all checks and returns at once.
    void run();

    /// @brief Adds one module's entries; called from the checks' threads.
    void addCheckedRequirements( RequirementsList requirements );

    /// @brief Stops waiting for the checks: nothing they find later is added, emitted or judged.
    void abandon();
    bool isAbandoned() const;

public Q_SLOTS:
    /// @brief A check has finished: gives the verdict once every check has.
    void finished();
    /// @brief Tells which checks are still running.
    void reportProgress();

Q_SIGNALS:
    /// @brief One module's entries (only for modules that have any).
    void requirementsResult( RequirementsList requirements );
    void requirementsProgress( const QString& message );
    /// @brief The verdict: whether installing may go on.
    void requirementsComplete( bool acceptable );
    void done();

private:
    /// @brief Blocks until every started check has returned.
    void waitForChecks();

    struct Delivery;
    /// Shared with the checks, which may still run when the checker has been abandoned.
    std::shared_ptr< Delivery > m_delivery;
    QVector< Module* > m_modules;
    QVector< QFutureWatcher< void >* > m_watchers;
    RequirementsList m_requirements;
    QTimer* m_progressTimer = nullptr;
    unsigned m_progressTimeouts = 0;
};

}  // namespace Selvane

#endif
