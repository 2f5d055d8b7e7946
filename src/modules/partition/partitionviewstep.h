/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_PARTITIONVIEWSTEP_H
#define SELVANE_PARTITION_PARTITIONVIEWSTEP_H

#include "core/partitionactions.h"
#include "gui/choicepage.h"
#include "gui/partitionpage.h"

#include "modulesystem/pluginfactory.h"
#include "viewpages/viewstep.h"
#include "widgets/waitingwidget.h"

#include <QFuture>
#include <QFutureWatcher>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QStackedWidget>

class PartitionCoreModule;

/** @brief The disk page: where the new system goes.
 *
 * While the partition core scans the disks on a worker thread the page shows
 * a waiting widget; then the choice page (alongside, erase, replace, manual)
 * and, after Next with the manual choice, the manual partitioning page.
 * The configuration (see partition.conf) is published in the global storage
 * for the rest of the module and for the modules that install later.
 */
class PartitionViewStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    explicit PartitionViewStep( QObject* parent = nullptr );
    ~PartitionViewStep() override;

    QString prettyName() const override;
    QWidget* createSummaryWidget() const override;
    QWidget* widget() override;

    void next() override;
    void back() override;

    bool isNextEnabled() const override;
    bool isBackEnabled() const override;
    bool isAtBeginning() const override;
    bool isAtEnd() const override;

    void onActivate() override;
    void onLeave() override;

    Selvane::JobList jobs() const override;

    void setConfigurationMap( const QVariantMap& configurationMap ) override;

    Selvane::RequirementsList checkRequirements() override;

    PartitionCoreModule* core() const { return m_core; }
    QSet< PartitionActions::Choices::SwapChoice > swapChoices() const { return m_swapChoices; }
    /// @brief Null until the scan has finished.
    ChoicePage* choicePage() const { return m_choicePage; }
    /// @brief Null unless the manual page is shown.
    PartitionPage* manualPage() const { return m_manualPage; }
    /// @brief Whether the background scan is still running.
    bool isLoading() const { return m_initWatcher != nullptr; }
    /** @brief The program is quitting (connected to aboutToQuit).
     *
     * A scan still running is not waited for, and what it finds is neither
     * put into the core nor shown.
     */
    void abandon();
    /// @brief The scan's future, for tests that wait for an abandoned scan to end.
    QFuture< void > initFuture() const { return m_initFuture; }

Q_SIGNALS:
    /// @brief The choice page exists: the scan has finished.
    void loaded();

private:
    void initPartitionCoreModule();
    void continueLoading();
    /// Covers the current page with a waiting widget while the core reads the disks again.
    void showRescan( bool scanning );
    /// Blocks until every summary still being built on a worker has finished.
    void waitForSummary() const;

    PartitionCoreModule* m_core;
    // The view manager may delete the stack (and the pages in it) before the step.
    QPointer< QStackedWidget > m_stack;
    QPointer< ChoicePage > m_choicePage;
    QPointer< PartitionPage > m_manualPage;
    QPointer< WaitingWidget > m_waitingWidget;
    // While the core reads the disks again: the waiting widget, and the page it covers.
    QPointer< WaitingWidget > m_rescanWidget;
    QPointer< QWidget > m_pageBeforeRescan;
    QFutureWatcher< void >* m_initWatcher = nullptr;
    // The same scan, for waiting from any thread (the watcher lives on the interface thread).
    QFuture< void > m_initFuture;
    QSet< PartitionActions::Choices::SwapChoice > m_swapChoices;
    double m_requiredStorageGiB = 0.0;

    // The summary's "before" scan runs on a worker; one at a time, and never
    // while the user may change the queue again.
    mutable QMutex m_summaryMutex;
    mutable QList< QFuture< void > > m_summaryFutures;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( PartitionViewStepFactory )

#endif
