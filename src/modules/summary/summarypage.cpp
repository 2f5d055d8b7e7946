/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "summarypage.h"

#include "branding.h"
#include "gui/guihelpers.h"
#include "utils/logger.h"
#include "utils/retranslator.h"
#include "viewmanager.h"
#include "viewpages/executionviewstep.h"

#include <QBoxLayout>
#include <QLabel>
#include <QScrollArea>

using SelvaneUtils::isSetupMode;

// m_contentWidget and m_layout stay null until the first createContentWidget(), so a page that was
// never activated has just its header and an empty scroll area.
SummaryPage::SummaryPage( const Selvane::ViewStep* thisViewStep, QWidget* parent )
    : QWidget()
    , m_thisViewStep( thisViewStep )
    , m_scrollArea( new QScrollArea( this ) )
{
    // The view manager gives the page its parent when it stacks it.
    Q_UNUSED( parent )
    setObjectName( QStringLiteral( "summaryStep" ) );

    auto* layout = new QVBoxLayout( this );
    layout->setContentsMargins( 0, 0, 0, 0 );

    auto* headerLabel = new QLabel( this );
    headerLabel->setWordWrap( true );
    // The mode is asked for inside the lambda, so each retranslation picks the sentence again and
    // the header follows both language and mode.
    SelvaneUtils::Retranslator::attachRetranslator(
        this,
        [ headerLabel ]
        {
            headerLabel->setText(
                isSetupMode() ? tr( "This is an overview of what will happen once you start the setup procedure." )
                              : tr( "This is an overview of what will happen once you start the install "
                                    "procedure." ) );
        } );
    layout->addWidget( headerLabel );
    layout->addWidget( m_scrollArea );

    const auto* branding = Selvane::Branding::instance();
    // Without a branding instance the window counts as one that can grow.
    const bool windowExpands = !branding || branding->windowExpands();
    m_scrollArea->setWidgetResizable( true );
    m_scrollArea->setHorizontalScrollBarPolicy( Qt::ScrollBarAlwaysOff );
    // A window that cannot grow shows at once that there is more to see.
    m_scrollArea->setVerticalScrollBarPolicy( windowExpands ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOn );
    m_scrollArea->setFrameStyle( QFrame::NoFrame );
    m_scrollArea->setContentsMargins( 0, 0, 0, 0 );
}

SummaryPage::~SummaryPage()
{
    // After onLeave() the fresh content is nobody's child yet.
    if ( m_contentWidget && !m_contentWidget->parent() )
    {
        delete m_contentWidget;
    }
}

void
SummaryPage::onActivate()
{
    createContentWidget();

    const auto* manager = Selvane::ViewManager::instance();
    const Selvane::ViewStepList steps = stepsForSummary( manager ? manager->viewSteps() : Selvane::ViewStepList() );

    const int fontHeight = SelvaneUtils::defaultFontHeight();
    bool first = true;
    for ( Selvane::ViewStep* step : steps )
    {
        const QString text = step->prettyStatus();
        QWidget* widget = step->createSummaryWidget();
        // A step with only a widget still gets a title; one with neither text nor widget leaves no
        // trace, not even spacing.
        if ( text.isEmpty() && !widget )
        {
            continue;
        }

        // The gap goes before a block, and the flag is cleared only past the skip above: for a, an
        // empty b, and c there is one gap, between a and c.
        if ( !first )
        {
            m_layout->addSpacing( 12 );
        }
        first = false;

        m_layout->addWidget( createTitleLabel( step->prettyName() ) );
        m_layout->addSpacing( fontHeight / 2 );

        auto* row = new QHBoxLayout;
        // With the row joined to m_layout first, labels and widgets added to the column become
        // children of the content widget and are deleted with it.
        m_layout->addLayout( row );
        row->addSpacing( 2 * fontHeight );
        auto* column = new QVBoxLayout;
        row->addLayout( column );
        row->addSpacing( 2 * fontHeight );
        row->setContentsMargins( 0, 0, 0, 0 );
        row->setSpacing( 0 );
        column->setContentsMargins( 0, 0, 0, 0 );
        column->setSpacing( 0 );

        if ( !text.isEmpty() )
        {
            column->addWidget( createBodyLabel( text ) );
        }
        if ( widget )
        {
            column->addWidget( widget );
        }
    }
    // The stretch takes up spare height, so the blocks stay together at the top when the page is
    // taller than its content.
    m_layout->addStretch();
    // QScrollArea needs the widget's layout in place before setWidget(), which also makes it the
    // owner; from here on the destructor leaves the content alone.
    m_scrollArea->setWidget( m_contentWidget );

    const int contentHeight = m_contentWidget->sizeHint().height();
    const int viewportHeight = m_scrollArea->height();
    // Content 500 pixels high in a scroll area of 400 asks for 102 more; equal heights ask for
    // nothing.
    if ( contentHeight > viewportHeight )
    {
        const int increase = 2 + contentHeight - viewportHeight;
        cDebug() << "Summary widget is larger than viewport, enlarge by" << increase << "to"
                 << ( size() + QSize( 0, increase ) );
        Q_EMIT m_thisViewStep->enlarge( QSize( 0, increase ) );
    }
}

void
SummaryPage::createContentWidget()
{
    // The scroll area only watches the old content; deleting it here is safe.
    delete m_contentWidget;
    m_contentWidget = new QWidget;
    // The old layout went with the old widget, so m_layout must be replaced together with
    // m_contentWidget. The new widget has no parent until onActivate() hands it to the scroll
    // area.
    m_layout = new QVBoxLayout( m_contentWidget );
    SelvaneUtils::unmarginLayout( m_layout );
}

Selvane::ViewStepList
SummaryPage::stepsForSummary( const Selvane::ViewStepList& allSteps ) const
{
    Selvane::ViewStepList steps;
    for ( Selvane::ViewStep* step : allSteps )
    {
        // Only the steps of this page's own phase: an execution page starts a new one.
        if ( qobject_cast< Selvane::ExecutionViewStep* >( step ) )
        {
            // What was gathered so far belongs to an earlier phase: welcome, execution, users, own
            // step leaves users. If the own step is not in the list, the loop runs to the end and
            // keeps what follows the last execution step.
            steps.clear();
            continue;
        }
        if ( step == m_thisViewStep )
        {
            break;
        }
        steps.append( step );
    }
    return steps;
}

QLabel*
SummaryPage::createTitleLabel( const QString& text ) const
{
    auto* label = new QLabel( text );
    QFont font = this->font();
    font.setWeight( QFont::Light );
    font.setPointSize( 2 * SelvaneUtils::defaultFontSize() );
    label->setFont( font );
    label->setContentsMargins( 0, 0, 0, 0 );
    return label;
}

QLabel*
SummaryPage::createBodyLabel( const QString& text ) const
{
    auto* label = new QLabel( text );
    // A step's summary is markup with its values escaped, even where it has no tag.
    label->setTextFormat( Qt::RichText );
    label->setMargin( SelvaneUtils::defaultFontHeight() / 2 );
    QPalette pal( palette() );
    // A factor of 108 gives a colour 8 percent brighter than the page's window colour; the label
    // paints it only because auto fill is switched on.
    pal.setColor( QPalette::Window, palette().window().color().lighter( 108 ) );
    label->setAutoFillBackground( true );
    label->setPalette( pal );
    return label;
}
