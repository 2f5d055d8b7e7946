/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANEUI_WIDGETS_CLICKABLELABEL_H
#define SELVANEUI_WIDGETS_CLICKABLELABEL_H

#include "selvaneuiexport.h"

#include <QElapsedTimer>
#include <QLabel>

/** @brief A label that reports short clicks.
 *
 * A press followed by a release within the application's double-click
 * interval emits clicked(); a longer press emits nothing, so that selecting
 * text by dragging does not count as a click.
 */
class SELVANEUI_EXPORT ClickableLabel : public QLabel
{
    Q_OBJECT
public:
    explicit ClickableLabel( QWidget* parent = nullptr );
    explicit ClickableLabel( const QString& text, QWidget* parent = nullptr );
    ~ClickableLabel() override;

Q_SIGNALS:
    void clicked();

protected:
    void mousePressEvent( QMouseEvent* event ) override;
    void mouseReleaseEvent( QMouseEvent* event ) override;

private:
    QElapsedTimer m_time;
};

#endif
