/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANEUI_VIEWPAGES_BLANKVIEWSTEP_H
#define SELVANEUI_VIEWPAGES_BLANKVIEWSTEP_H

#include "viewpages/viewstep.h"

#include <QPointer>

namespace Selvane
{

/** @brief A page with a title, a description and optional details, and no way out.
 *
 * Used for the page that lists the modules that failed to load: Next and
 * Back are both off on it. The description and details are rich text.
 */
class SELVANEUI_EXPORT BlankViewStep : public ViewStep
{
    Q_OBJECT
public:
    BlankViewStep( const QString& title,
                   const QString& description,
                   const QString& details = QString(),
                   QObject* parent = nullptr );
    ~BlankViewStep() override;

    QString prettyName() const override;
    QWidget* widget() override;

    void next() override;
    void back() override;

    bool isNextEnabled() const override;
    bool isBackEnabled() const override;

    bool isAtBeginning() const override;
    bool isAtEnd() const override;

    JobList jobs() const override;

private:
    QPointer< QWidget > m_widget;
};

}  // namespace Selvane

#endif
