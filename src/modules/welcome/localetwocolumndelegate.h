/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_WELCOME_LOCALETWOCOLUMNDELEGATE_H
#define SELVANE_WELCOME_LOCALETWOCOLUMNDELEGATE_H

#include <QStyledItemDelegate>

/// @brief Paints a language row with its native name on the left and its English name on the right.
class LocaleTwoColumnDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint( QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index ) const override;
};

#endif
