/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "checkercontainer.h"

#include "resultslistwidget.h"

#include "gui/guihelpers.h"
#include "utils/retranslator.h"
#include "widgets/waitingwidget.h"

#include <QBoxLayout>

// Collects requirement results behind a spinner and swaps in the result list when the checks end.
// requirementsChecked() gathers entries in m_requirements, requirementsProgress() changes the
// spinner's text, and requirementsComplete() builds the list from what has been gathered and
// stores the verdict. m_waitingWidget is null after the swap, which is why the code that touches
// it tests it first.
CheckerContainer::CheckerContainer( QWidget* parent )
    : QWidget( parent )
    , m_waitingWidget( new WaitingWidget( QString(), this ) )
{
    auto* layout = new QHBoxLayout;
    setLayout( layout );
    SelvaneUtils::unmarginLayout( layout );
    layout->addWidget( m_waitingWidget );

    SelvaneUtils::Retranslator::attachRetranslator( this,
                                                    [ this ]
                                                    {
                                                        if ( m_waitingWidget )
                                                        {
                                                            m_waitingWidget->setText(
                                                                tr( "Gathering system information..." ) );
                                                        }
                                                    } );
}

CheckerContainer::~CheckerContainer()
{
    // Either pointer may be null here, which delete accepts. A deleted child leaves its parent's
    // child list, so the base destructor does not delete it again.
    delete m_waitingWidget;
    delete m_checkerWidget;
}

void
CheckerContainer::requirementsChecked( const Selvane::RequirementsList& requirements )
{
    // Appends, since modules report separately. Entries that come after requirementsComplete() are
    // stored but not displayed, because the list is filled once.
    m_requirements.append( requirements );
}

void
CheckerContainer::requirementsProgress( const QString& message )
{
    if ( m_waitingWidget )
    {
        m_waitingWidget->setText( message );
    }
}

void
CheckerContainer::requirementsComplete( bool ok )
{
    if ( m_checkerWidget )
    {
        // Once a run: a second report changes neither the list nor the verdict.
        return;
    }
    if ( m_waitingWidget )
    {
        // The pointer is nulled at once although deletion waits for the event loop, so later
        // progress or a language change skips the dying widget.
        layout()->removeWidget( m_waitingWidget );
        m_waitingWidget->deleteLater();
        m_waitingWidget = nullptr;
    }

    m_checkerWidget = new ResultsListWidget( this );
    m_checkerWidget->setObjectName( QStringLiteral( "requirementsResults" ) );
    m_checkerWidget->init( m_requirements );
    layout()->addWidget( m_checkerWidget );

    m_verdict = ok;
}
