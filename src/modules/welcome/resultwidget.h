/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_WELCOME_RESULTWIDGET_H
#define SELVANE_WELCOME_RESULTWIDGET_H

#include <QWidget>

class QLabel;

/// @brief One requirement as a row: a state icon and a text.
class ResultWidget : public QWidget
{
    Q_OBJECT
public:
    /// @brief The icon shows @p satisfied, or, when not, whether it was @p mandatory.
    explicit ResultWidget( bool satisfied, bool mandatory = false, QWidget* parent = nullptr );

    void setText( const QString& text );

private:
    QLabel* m_textLabel;
    QLabel* m_iconLabel;
};

#endif
