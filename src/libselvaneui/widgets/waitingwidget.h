/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANEUI_WIDGETS_WAITINGWIDGET_H
#define SELVANEUI_WIDGETS_WAITINGWIDGET_H

#include "selvaneuiexport.h"

#include <QWidget>

class QLabel;

/** @brief A turning busy indicator centred above a message, for pages whose data still load.
 *
 * The spinner is sized from the label's font and runs from construction on;
 * the waiting widget is disabled while it runs. Replace the widget with the
 * real page once the data are there:
 * @code
 * auto* waiting = new WaitingWidget( tr( "Loading location data..." ), container );
 * @endcode
 * The message is shown as a label shows it, rich text included: callers
 * escape any outside text they put into it.
 */
class SELVANEUI_EXPORT WaitingWidget : public QWidget
{
    Q_OBJECT
public:
    explicit WaitingWidget( const QString& text, QWidget* parent = nullptr );

    /// @brief Replaces the message.
    void setText( const QString& text );

private:
    QLabel* m_waitingLabel;
};

#endif
