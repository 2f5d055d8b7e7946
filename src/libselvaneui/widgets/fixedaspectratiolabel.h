/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANEUI_WIDGETS_FIXEDASPECTRATIOLABEL_H
#define SELVANEUI_WIDGETS_FIXEDASPECTRATIOLABEL_H

#include "selvaneuiexport.h"

#include <QLabel>
#include <QPixmap>

/** @brief A label that shows a picture as large as fits, with its aspect ratio kept.
 *
 * Every resize scales the full-size pixmap given to setPixmap() afresh, so
 * growing after shrinking loses no detail.
 */
class SELVANEUI_EXPORT FixedAspectRatioLabel : public QLabel
{
    Q_OBJECT
public:
    explicit FixedAspectRatioLabel( QWidget* parent = nullptr );
    ~FixedAspectRatioLabel() override;

    /// @brief Keeps @p pixmap and shows it scaled to the label (hides QLabel::setPixmap).
    void setPixmap( const QPixmap& pixmap );

protected:
    void resizeEvent( QResizeEvent* event ) override;

private:
    void showScaled();

    QPixmap m_pixmap;
};

#endif
