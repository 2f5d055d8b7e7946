/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_KEYBOARD_KEYBOARDGLOBAL_H
#define SELVANE_KEYBOARD_KEYBOARDGLOBAL_H

#include <QMap>
#include <QString>

/** @brief The keyboard models, layouts and variants of the X keyboard rules list.
 *
 * The list is read afresh on every call; nothing is cached.
 */
class KeyboardGlobal
{
public:
    /// One layout: its description and its variants (description to variant name).
    struct KeyboardInfo
    {
        QString description;
        QMap< QString, QString > variants;
    };

    /// Model description to model name.
    using ModelTable = QMap< QString, QString >;
    /// Layout name to layout.
    using LayoutTable = QMap< QString, KeyboardInfo >;

    static LayoutTable getKeyboardLayouts();
    static ModelTable getKeyboardModels();

    /// The same tables from another rules list, for tests.
    static LayoutTable parseKeyboardLayouts( const char* filePath );
    static ModelTable parseKeyboardModels( const char* filePath );
};

#endif
