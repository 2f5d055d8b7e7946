/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_VIEWPAGES_VIEWSTEP_H
#define SELVANEUI_VIEWPAGES_VIEWSTEP_H

#include "selvaneuiexport.h"

#include "job.h"
#include "modulesystem/requirement.h"

#include <QObject>
#include <QSize>
#include <QString>
#include <QVariantMap>

class QWidget;

namespace Selvane
{

/** @brief One page of the installer, as the view manager shows it.
 *
 * A step may hold several inner pages. While isAtEnd() is false, Next goes
 * to the step's own next(); once it is true, Next leaves the step (and
 * likewise Back with isAtBeginning() and back()). The view manager calls
 * onLeave() on the step it leaves and onActivate() on the one it enters.
 *
 * Ownership goes by Qt parenthood. The step is a child of whoever keeps it
 * for the run (the view manager, for every step it shows; see
 * ViewManager::addViewStep()). The step makes its widget without a parent;
 * the view manager puts the widget into its stacked widget, which then
 * becomes its Qt parent and deletes it. A step whose widget was never
 * taken (a step made in a test, or one whose loading failed) deletes it in
 * its destructor.
 */
class SELVANEUI_EXPORT ViewStep : public QObject
{
    Q_OBJECT
public:
    explicit ViewStep( QObject* parent = nullptr );
    ~ViewStep() override;

    /// @brief The step's title, shown in the progress tree.
    virtual QString prettyName() const = 0;
    /// @brief A short summary of the user's choices on this step; empty by default.
    virtual QString prettyStatus() const;
    /// @brief A widget for the summary page (owned by the caller), or null for none.
    virtual QWidget* createSummaryWidget() const;

    virtual QWidget* widget() = 0;

    /// @brief Moves to the step's next inner page (only called while not isAtEnd()).
    virtual void next();
    /// @brief Moves to the step's previous inner page (only called while not isAtBeginning()).
    virtual void back();

    virtual bool isNextEnabled() const = 0;
    virtual bool isBackEnabled() const = 0;

    virtual bool isAtBeginning() const = 0;
    virtual bool isAtEnd() const = 0;

    /// @brief Called when the step becomes the current one.
    virtual void onActivate();
    /// @brief Called when the step stops being the current one.
    virtual void onLeave();

    /// @brief The jobs that carry out the user's choices on this step.
    virtual JobList jobs() const = 0;

    /// @brief The module instance's configuration, handed over once after loading.
    virtual void setConfigurationMap( const QVariantMap& configurationMap );

    /// @brief Checked on a worker thread of the requirements checker; none by default.
    virtual RequirementsList checkRequirements();

    /// @brief Set by the view-module loader before setConfigurationMap().
    void setModuleInstanceKey( const QString& instanceKey );
    QString moduleInstanceKey() const { return m_instanceKey; }

Q_SIGNALS:
    /// @brief Whether Next may be pressed now.
    void nextStatusChanged( bool status );
    /// @brief Asks for the main window to grow by @p enlarge.
    void enlarge( QSize enlarge ) const;

protected:
    QString m_instanceKey;
};

using ViewStepList = QList< ViewStep* >;

}  // namespace Selvane

#endif
