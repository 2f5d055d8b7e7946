/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "localetwocolumndelegate.h"

#include "locale/labelmodel.h"

#include <QApplication>
#include <QStyle>

// Paints each row in two passes: the base delegate draws its usual contents, then the style adds
// the English label, right-aligned in the same rectangle.
void
LocaleTwoColumnDelegate::paint( QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index ) const
{
    // Goes first, since the item background it draws would otherwise cover the English label.
    QStyledItemDelegate::paint( painter, option, index );

    const QWidget* widget = option.widget;
    const QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawItemText( painter,
                         option.rect,
                         Qt::AlignRight | Qt::AlignVCenter,
                         option.palette,
                         false,
                         index.data( SelvaneUtils::Locale::LabelModel::EnglishLabelRole ).toString() );
}
