/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_KEYBOARD_KEYBOARDPAGE_H
#define SELVANE_KEYBOARD_KEYBOARDPAGE_H

#include "keyboardglobal.h"

#include "job.h"

#include <QWidget>

class KeyBoardPreview;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;

/** @brief The keyboard page: model, layout and variant, with a preview and a line to type in.
 *
 * The tables come from the X keyboard rules list. Nothing is written
 * anywhere until the step asks for the job.
 */
class KeyboardPage : public QWidget
{
    Q_OBJECT
public:
    explicit KeyboardPage( QWidget* parent = nullptr );

    /// Fills the choices from the system's X keyboard rules; afterwards the page can be shown.
    void init();
    /// Fills the choices from these tables instead.
    void init( const KeyboardGlobal::ModelTable& models, const KeyboardGlobal::LayoutTable& layouts );
    void onActivate();
    /// Settles the current choice; called whenever the step is left.
    void finalize();

    Selvane::JobList createJobs( const QString& xOrgConfFileName,
                                 const QString& convertedKeymapPath,
                                 bool writeEtcDefaultKeyboard );
    QString prettyStatus() const;

    QString model() const { return m_model; }
    QString layout() const { return m_layout; }
    QString variant() const { return m_variant; }

    /// Chooses a layout (and variant) by name, as a click in the lists would.
    bool selectLayout( const QString& layout, const QString& variant = QString() );
    bool selectModel( const QString& model );

    KeyBoardPreview* preview() const { return m_preview; }

private:
    void retranslate();
    void fillVariants();
    void onLayoutChanged();
    void onVariantChanged();
    void updatePreview();

    KeyboardGlobal::ModelTable m_models;
    KeyboardGlobal::LayoutTable m_layouts;

    QString m_model;
    QString m_layout;
    QString m_variant;

    QLabel* m_modelLabel;
    QComboBox* m_modelBox;
    QLabel* m_layoutLabel;
    QListWidget* m_layoutList;
    QLabel* m_variantLabel;
    QListWidget* m_variantList;
    KeyBoardPreview* m_preview;
    QLineEdit* m_testLine;
};

#endif
