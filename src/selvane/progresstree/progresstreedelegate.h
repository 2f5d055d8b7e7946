/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANE_SHELL_PROGRESSTREE_PROGRESSTREEDELEGATE_H
#define SELVANE_SHELL_PROGRESSTREE_PROGRESSTREEDELEGATE_H

#include <QStyledItemDelegate>

/** @brief Paints the sidebar's page rows in the branding's colours.
 *
 * The current page gets the branding's current-step colours. A name too
 * wide for the sidebar is drawn up to four points smaller before it is
 * left to be clipped.
 */
class ProgressTreeDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint( const QStyleOptionViewItem& option, const QModelIndex& index ) const override;
    void paint( QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index ) const override;

    /** @brief Draws the row of @p index; returns how many times its text was drawn (1 to 5).
     *
     * Each pass after the first tries a font one point smaller.
     */
    int paintViewStep( QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index ) const;
};

#endif
