/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_KEYBOARD_KEYBOARDVIEWSTEP_H
#define SELVANE_KEYBOARD_KEYBOARDVIEWSTEP_H

#include "modulesystem/pluginfactory.h"
#include "viewpages/viewstep.h"

#include <QPointer>

class KeyboardPage;

/** @brief The keyboard step: shows the keyboard page and, on leaving, takes its job.
 *
 * Configuration keys: "xOrgConfFileName", "convertedKeymapPath" and
 * "writeEtcDefaultKeyboard" (see keyboard.conf), handed to the job.
 */
class KeyboardViewStep : public Selvane::ViewStep
{
    Q_OBJECT
public:
    explicit KeyboardViewStep( QObject* parent = nullptr );
    ~KeyboardViewStep() override;

    QString prettyName() const override;
    QString prettyStatus() const override;
    QWidget* widget() override;

    bool isNextEnabled() const override;
    bool isBackEnabled() const override;
    bool isAtBeginning() const override;
    bool isAtEnd() const override;

    void onActivate() override;
    void onLeave() override;

    Selvane::JobList jobs() const override;
    void setConfigurationMap( const QVariantMap& configurationMap ) override;

    /// The values the page's job factory receives, for tests.
    QString xOrgConfFileName() const { return m_xOrgConfFileName; }
    QString convertedKeymapPath() const { return m_convertedKeymapPath; }
    bool writeEtcDefaultKeyboard() const { return m_writeEtcDefaultKeyboard; }

private:
    // The view manager's stack may delete the page before the step.
    QPointer< KeyboardPage > m_widget;
    bool m_nextEnabled = false;
    QString m_prettyStatus;
    QString m_xOrgConfFileName;
    QString m_convertedKeymapPath;
    bool m_writeEtcDefaultKeyboard = true;
    Selvane::JobList m_jobs;
};

SELVANE_PLUGIN_FACTORY_DECLARATION( KeyboardViewStepFactory )

#endif
