/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#ifndef SELVANE_TESTSUPPORT_LABELTEXT_H
#define SELVANE_TESTSUPPORT_LABELTEXT_H

#include <QLabel>
#include <QTextDocument>

namespace SelvaneTest
{
/** @brief The text a label shows, decided as the label decides between plain and rich text.
 *
 * For the tests of what a user reads: "&amp;" in a label's source is "&" only
 * when the label takes its text as markup.
 */
inline QString
shownText( const QLabel* label )
{
    const bool rich = label->textFormat() == Qt::RichText
        || ( label->textFormat() == Qt::AutoText && Qt::mightBeRichText( label->text() ) );
    if ( !rich )
    {
        return label->text();
    }
    QTextDocument document;
    document.setHtml( label->text() );
    return document.toPlainText();
}
}  // namespace SelvaneTest

#endif
