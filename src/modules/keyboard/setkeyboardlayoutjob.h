/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_KEYBOARD_SETKEYBOARDLAYOUTJOB_H
#define SELVANE_KEYBOARD_SETKEYBOARDLAYOUTJOB_H

#include "job.h"

class QIODevice;

/** @brief Writes the chosen keyboard into the target: console, X11 and /etc/default/keyboard.
 *
 * The console keymap comes from a directory of keymaps converted from X11
 * layouts when there is one, else from the best row of the kbd-model-map
 * table built into the module, else it is the X11 layout name itself.
 *
 * Every file is opened below the target root as the target sees it: a
 * symbolic link in the target never leads to a file of the host.
 */
class SetKeyboardLayoutJob : public Selvane::Job
{
    Q_OBJECT
public:
    SetKeyboardLayoutJob( const QString& model,
                          const QString& layout,
                          const QString& variant,
                          const QString& xOrgConfFileName,
                          const QString& convertedKeymapPath,
                          bool writeEtcDefaultKeyboard );

    QString prettyName() const override;
    Selvane::JobResult exec() override;

    /** @brief The console keymap of the best-scoring row of a kbd-model-map @p table.
     *
     * Empty when no row matches the layout at all. The job reads the table
     * built into the module (":/kbd-model-map").
     */
    static QString findLegacyKeymap( QIODevice& table,
                                     const QString& model,
                                     const QString& layout,
                                     const QString& variant );

private:
    QString findConvertedKeymap( const QString& convertedKeymapPath ) const;
    QString findLegacyKeymap() const;
    bool writeVConsoleData( const QString& vconsoleConfPath, const QString& convertedKeymapPath ) const;
    bool writeX11Data( const QString& keyboardConfPath ) const;
    bool writeDefaultKeyboardData( const QString& defaultKeyboardPath ) const;

    QString m_model;
    QString m_layout;
    QString m_variant;
    QString m_xOrgConfFileName;
    QString m_convertedKeymapPath;
    bool m_writeEtcDefaultKeyboard;
    /// The target root while exec() runs; the paths the write functions get lie below it.
    QString m_root;
};

#endif
