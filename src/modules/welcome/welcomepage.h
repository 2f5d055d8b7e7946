/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_WELCOME_WELCOMEPAGE_H
#define SELVANE_WELCOME_WELCOMEPAGE_H

#include <QWidget>

namespace Ui
{
class WelcomePage;
}
namespace SelvaneUtils
{
namespace Locale
{
class LabelModel;
}
}  // namespace SelvaneUtils

class CheckerContainer;
class QFocusEvent;

/** @brief The welcome page: a greeting, the requirement results, the language list and links.
 *
 * Picking a language installs its translation at once. The requirement
 * results follow the module manager's signals from the moment the page
 * exists.
 */
class WelcomePage : public QWidget
{
    Q_OBJECT
public:
    explicit WelcomePage( QWidget* parent = nullptr );
    ~WelcomePage() override;

    /// @brief Shows the support, known-issues and release-notes buttons that are asked for and have an address.
    void setUpLinks( bool showSupportUrl, bool showKnownIssuesUrl, bool showReleaseNotesUrl );

    /// @brief Whether the requirements allow going on (false until the checks are complete).
    bool verdict() const;

    /// @brief Selects language row @p row from outside; a row out of range is ignored.
    void externallySelectedLanguage( int row );

    void setLanguageIcon( const QPixmap& icon );

protected:
    void focusInEvent( QFocusEvent* event ) override;

private:
    void initLanguages();
    void showAboutBox();

    Ui::WelcomePage* ui;
    CheckerContainer* m_checkingWidget;
    SelvaneUtils::Locale::LabelModel* m_languages = nullptr;
};

#endif
