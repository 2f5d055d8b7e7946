/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */

#include "blankviewstep.h"

#include "gui/guihelpers.h"

#include <QBoxLayout>
#include <QLabel>
#include <QWidget>

namespace Selvane
{

// Builds a fixed text page once, in the constructor, as a column of labels inside a single widget
// that widget() hands out. Nothing changes after that: next() and back() do nothing, the
// navigation queries return constants, and jobs() is empty. The destructor deletes the widget only
// while it has no Qt parent, so a step that was never added to a stacked widget does not leak it.
BlankViewStep::BlankViewStep( const QString& title,
                              const QString& description,
                              const QString& details,
                              QObject* parent )
    : ViewStep( parent )
    , m_widget( new QWidget() )
{
    auto* layout = new QVBoxLayout( m_widget );
    constexpr int spacing = 10;

    auto* titleLabel = new QLabel( title, m_widget );
    titleLabel->setObjectName( QStringLiteral( "blankTitle" ) );
    titleLabel->setAlignment( Qt::AlignHCenter );
    titleLabel->setFont( SelvaneUtils::largeFont() );
    layout->addWidget( titleLabel );

    layout->addSpacing( spacing );

    auto* descriptionLabel = new QLabel( description, m_widget );
    descriptionLabel->setObjectName( QStringLiteral( "blankDescription" ) );
    descriptionLabel->setWordWrap( true );
    descriptionLabel->setMargin( spacing );
    layout->addWidget( descriptionLabel );

    // Details are optional; when the string is empty, both the label and its gap are left out.
    if ( !details.isEmpty() )
    {
        layout->addSpacing( spacing );
        auto* detailsLabel = new QLabel( details, m_widget );
        detailsLabel->setObjectName( QStringLiteral( "blankDetails" ) );
        detailsLabel->setMargin( spacing );
        layout->addWidget( detailsLabel );
    }

    // The stretch takes the spare height, so the labels stay together at the top.
    layout->addStretch();
}

BlankViewStep::~BlankViewStep()
{
    // Once the view manager has taken the widget its stacked widget owns it.
    if ( m_widget && !m_widget->parent() )
    {
        m_widget->deleteLater();
    }
}

QString
BlankViewStep::prettyName() const
{
    return tr( "Blank Page" );
}

QWidget*
BlankViewStep::widget()
{
    return m_widget;
}

void
BlankViewStep::next()
{
}

void
BlankViewStep::back()
{
}

bool
BlankViewStep::isNextEnabled() const
{
    return false;
}

bool
BlankViewStep::isBackEnabled() const
{
    return false;
}

bool
BlankViewStep::isAtBeginning() const
{
    return true;
}

bool
BlankViewStep::isAtEnd() const
{
    // Together with the disabled Next button, this keeps the page from counting as a finished one.
    return false;
}

JobList
BlankViewStep::jobs() const
{
    return JobList();
}

}  // namespace Selvane
