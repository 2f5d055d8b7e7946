/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANEUI_WIDGETS_PRETTYRADIOBUTTON_H
#define SELVANEUI_WIDGETS_PRETTYRADIOBUTTON_H

#include "selvaneuiexport.h"

#include <QWidget>

class ClickableLabel;
class QAbstractButton;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QIcon;
class QRadioButton;

/** @brief A radio button with a word-wrapped, clickable description.
 *
 * Clicking the description checks the button. Drop-down boxes added with
 * addOptionsComboBox() appear in a row under the description, shown only
 * while the button is checked:
 * @code
 * auto* choice = new PrettyRadioButton( page );
 * choice->setText( tr( "<strong>Erase disk</strong><br/>This will delete all data." ) );
 * choice->addOptionsComboBox( swapChoices );
 * group->addButton( choice->buttonWidget() );
 * @endcode
 * The description is shown as a label shows it, rich text included: callers
 * escape any outside text (a device name, a partition label) they put into it.
 */
class SELVANEUI_EXPORT PrettyRadioButton : public QWidget
{
    Q_OBJECT
public:
    explicit PrettyRadioButton( QWidget* parent = nullptr );
    ~PrettyRadioButton() override;

    /// @brief Sets the description.
    void setText( const QString& text );

    void setIconSize( const QSize& size );
    QSize iconSize() const;
    void setIcon( const QIcon& icon );

    /// @brief The radio button itself, for button groups and signals.
    QAbstractButton* buttonWidget() const;

    /** @brief Adds @p box at the end of the options row; a null box is ignored.
     *
     * The first box creates the row, visible only while the button is checked.
     */
    void addOptionsComboBox( QComboBox* box );

public Q_SLOTS:
    /// @brief Shows the options row when @p checked, hides it otherwise.
    void toggleOptions( bool checked );

private:
    ClickableLabel* m_label;
    QRadioButton* m_radio;
    QGridLayout* m_mainLayout;
    QHBoxLayout* m_optionsLayout = nullptr;
};

#endif
