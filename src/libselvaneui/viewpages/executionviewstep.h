/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_VIEWPAGES_EXECUTIONVIEWSTEP_H
#define SELVANEUI_VIEWPAGES_EXECUTIONVIEWSTEP_H

#include "selvaneuiexport.h"

#include "viewpages/viewstep.h"

#include <QStringList>

#include <QPointer>

class QLabel;
class QProgressBar;
class QQmlComponent;
class QQmlEngine;
class QQuickItem;
class QQuickWidget;

namespace Selvane
{

/** @brief The page shown while the installation runs.
 *
 * The module manager makes one per "exec" phase and appends the keys of
 * that phase's module instances. Entering the page enqueues the jobs of
 * those instances, in order (the jobs of an emergency module marked as
 * emergency jobs), and starts the job queue; the page then shows the
 * queue's progress, the current job's text and the branding's slideshow.
 *
 * Slideshow interface 1 loads the QML file when the page is entered.
 * Interface 2 compiles it when the page is made and calls the QML functions
 * onActivate() and onLeave() of its root item when the page is entered and
 * left; the root item is deleted on leaving.
 *
 * The job queue must exist before the page.
 */
class SELVANEUI_EXPORT ExecutionViewStep : public ViewStep
{
    Q_OBJECT
public:
    explicit ExecutionViewStep( QObject* parent = nullptr );
    ~ExecutionViewStep() override;

    QString prettyName() const override;
    QWidget* widget() override;

    void next() override;
    void back() override;
    bool isNextEnabled() const override;
    bool isBackEnabled() const override;
    bool isAtBeginning() const override;
    bool isAtEnd() const override;

    void onActivate() override;
    void onLeave() override;

    /// @brief Always empty: the page runs the jobs of other modules.
    JobList jobs() const override;

    /// @brief Adds the instance "module@id" whose jobs run on this page, after the ones added before.
    void appendJobModuleInstanceKey( const QString& instanceKey );
    QStringList jobModuleInstanceKeys() const { return m_jobInstanceKeys; }

public Q_SLOTS:
    /// @brief Shows @p percent (0..1 of the whole queue) and the current job's @p message.
    void updateFromJobQueue( qreal percent, const QString& message );

private:
    void loadQmlV2();
    void loadQmlV2Complete();

    QPointer< QWidget > m_widget;
    QProgressBar* m_progressBar;
    QLabel* m_label;
    // The step owns the engine, so the slideshow's compilation outlives a
    // destroyed window instead of completing from inside a dying engine.
    QQmlEngine* m_qmlEngine;
    QPointer< QQuickWidget > m_qmlShow;
    QPointer< QQmlComponent > m_qmlComponent;
    QPointer< QQuickItem > m_qmlObject;
    QStringList m_jobInstanceKeys;
};

}  // namespace Selvane

#endif
