/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LICENSE_LICENSEWIDGET_H
#define SELVANE_LICENSE_LICENSEWIDGET_H

#include "licenseentry.h"

#include <QWidget>

class QLabel;
class QToolButton;

/** @brief One agreement inside the licence page: a title line and a way to read the text.
 *
 * A local file is read once, when the widget is built, and unfolds inside
 * the page with the arrow button (up: folded, down: unfolded). Any other
 * address is a link that the desktop opens; its arrow points right.
 */
class LicenseWidget : public QWidget
{
public:
    explicit LicenseWidget( LicenseEntry entry, QWidget* parent = nullptr );
    ~LicenseWidget() override;

    /// @brief Sets the title and the link or fold texts in the current language.
    void retranslateUi();

    const LicenseEntry& entry() const { return m_entry; }
    /// @brief Whether the text of a local agreement is hidden (the arrow points up).
    bool isFolded() const;
    /// @brief The shown title line.
    QString titleText() const;
    /// @brief The text beside the arrow: the link, or the show or hide text.
    QString viewText() const;
    /// @brief The agreement text of a local entry; empty for any other.
    QString fullText() const;
    QToolButton* expandButton() const { return m_expandLicenseButton; }
    QLabel* viewLicenseLabel() const { return m_viewLicenseLabel; }
    QLabel* fullTextLabel() const { return m_fullText; }

private:
    void expandClicked();
    void viewClicked();
    void updateExpandToolTip();

    LicenseEntry m_entry;
    QLabel* m_label;
    QLabel* m_viewLicenseLabel;
    QToolButton* m_expandLicenseButton;
    QLabel* m_fullText = nullptr;
};

#endif
