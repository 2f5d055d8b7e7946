/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "keyboardpage.h"

#include "keyboardpreview.h"
#include "setkeyboardlayoutjob.h"

#include "utils/logger.h"
#include "utils/retranslator.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalBlocker>
#include <QVBoxLayout>

namespace
{
// Layout and variant items carry their short name under this role and show the description as
// text, so look-ups compare names and never depend on translated or sorted text.
constexpr int NameRole = Qt::UserRole;

// Serves both as the first choice in init() and as the fallback name when there are no layouts at
// all.
QString
defaultLayout()
{
    return QStringLiteral( "us" );
}
QString
defaultModel()
{
    return QStringLiteral( "pc105" );
}
}  // namespace

// The choice travels one way: a list's current item sets m_layout or m_variant in a slot, and the
// slot passes both on to the preview. Code that picks an entry therefore moves the current item,
// and the slot does the rest.
KeyboardPage::KeyboardPage( QWidget* parent )
    : QWidget( parent )
    , m_modelLabel( new QLabel( this ) )
    , m_modelBox( new QComboBox( this ) )
    , m_layoutLabel( new QLabel( this ) )
    , m_layoutList( new QListWidget( this ) )
    , m_variantLabel( new QLabel( this ) )
    , m_variantList( new QListWidget( this ) )
    , m_preview( new KeyBoardPreview( this ) )
    , m_testLine( new QLineEdit( this ) )
{
    auto* top = new QVBoxLayout( this );

    auto* modelRow = new QHBoxLayout;
    modelRow->addWidget( m_modelLabel );
    modelRow->addWidget( m_modelBox, 1 );
    top->addLayout( modelRow );

    auto* lists = new QGridLayout;
    lists->addWidget( m_layoutLabel, 0, 0 );
    lists->addWidget( m_variantLabel, 0, 1 );
    lists->addWidget( m_layoutList, 1, 0 );
    lists->addWidget( m_variantList, 1, 1 );
    top->addLayout( lists, 1 );

    top->addWidget( m_preview );
    top->addWidget( m_testLine );

    // The "&" in each label's text makes a shortcut key that moves the focus to the buddy set
    // here.
    m_modelLabel->setBuddy( m_modelBox );
    m_layoutLabel->setBuddy( m_layoutList );
    m_variantLabel->setBuddy( m_variantList );

    connect( m_modelBox,
             QOverload< int >::of( &QComboBox::currentIndexChanged ),
             this,
             [ this ]( int index ) { m_model = m_modelBox->itemData( index ).toString(); } );
    connect( m_layoutList, &QListWidget::currentItemChanged, this, &KeyboardPage::onLayoutChanged );
    connect( m_variantList, &QListWidget::currentItemChanged, this, &KeyboardPage::onVariantChanged );

    // The constructor gives the labels no text; retranslate() is the one place that sets it, so a
    // change of language needs no other code.
    SelvaneUtils::Retranslator::attachRetranslator( this, [ this ] { retranslate(); } );
}

void
KeyboardPage::retranslate()
{
    m_modelLabel->setText( tr( "Keyboard &model:" ) );
    m_layoutLabel->setText( tr( "&Layout:" ) );
    m_variantLabel->setText( tr( "&Variant:" ) );
    m_testLine->setPlaceholderText( tr( "Type here to test your keyboard" ) );
}

void
KeyboardPage::init()
{
    init( KeyboardGlobal::getKeyboardModels(), KeyboardGlobal::getKeyboardLayouts() );
}

void
KeyboardPage::init( const KeyboardGlobal::ModelTable& models, const KeyboardGlobal::LayoutTable& layouts )
{
    m_models = models;
    m_layouts = layouts;

    {
        // Clearing the box and adding the first entry both change the current index; unblocked,
        // m_model would pass through values nobody chose.
        const QSignalBlocker blocker( m_modelBox );
        m_modelBox->clear();
        for ( auto it = m_models.cbegin(); it != m_models.cend(); ++it )
        {
            m_modelBox->addItem( it.key(), it.value() );
        }
    }
    // Without the default model the first entry is taken. Index 0 is already current after the
    // filling, so setCurrentIndex() may emit nothing and m_model has to be set by hand.
    if ( !selectModel( defaultModel() ) && m_modelBox->count() > 0 )
    {
        m_modelBox->setCurrentIndex( 0 );
        m_model = m_modelBox->currentData().toString();
    }

    {
        // Blocked so that clearing the list does not run onLayoutChanged() against half-filled
        // data.
        const QSignalBlocker blocker( m_layoutList );
        m_layoutList->clear();
        for ( auto it = m_layouts.cbegin(); it != m_layouts.cend(); ++it )
        {
            auto* item = new QListWidgetItem( it->description );
            item->setData( NameRole, it.key() );
            m_layoutList->addItem( item );
        }
        // Users look for their layout by its description, not its short name.
        m_layoutList->sortItems();
    }

    // With no layouts no slot ever runs, so the names that createJobs() passes on are set
    // directly.
    if ( m_layouts.isEmpty() )
    {
        cWarning() << "No keyboard layouts found; the target keeps the layout" << defaultLayout();
        m_layout = defaultLayout();
        m_variant.clear();
        return;
    }
    // The lists' signals are live again here, so either branch runs onLayoutChanged(), which fills
    // the variants and updates the preview.
    if ( !selectLayout( defaultLayout() ) )
    {
        m_layoutList->setCurrentRow( 0 );
    }
}

// Returns false and changes nothing when the model is not in the box. m_model is set here as well
// because choosing the index that is already current emits no signal.
bool
KeyboardPage::selectModel( const QString& model )
{
    const int index = m_modelBox->findData( model );
    if ( index < 0 )
    {
        return false;
    }
    m_modelBox->setCurrentIndex( index );
    m_model = model;
    return true;
}

// Returns true only if both names were found. With a known layout and an unknown variant the
// result is false, yet the layout stays chosen.
bool
KeyboardPage::selectLayout( const QString& layout, const QString& variant )
{
    for ( int row = 0; row < m_layoutList->count(); ++row )
    {
        QListWidgetItem* item = m_layoutList->item( row );
        if ( item->data( NameRole ).toString() == layout )
        {
            // This runs onLayoutChanged() before it returns, so m_variantList already holds this
            // layout's variants when the loop below searches it. The default entry has an empty
            // name and matches an empty variant.
            m_layoutList->setCurrentItem( item );
            m_layoutList->scrollToItem( item );
            for ( int v = 0; v < m_variantList->count(); ++v )
            {
                if ( m_variantList->item( v )->data( NameRole ).toString() == variant )
                {
                    m_variantList->setCurrentRow( v );
                    return true;
                }
            }
            return variant.isEmpty();
        }
    }
    return false;
}

// Signals stay blocked so that neither clearing nor choosing row 0 reaches onVariantChanged(); the
// caller has reset m_variant and updates the preview once, afterwards.
void
KeyboardPage::fillVariants()
{
    const QSignalBlocker blocker( m_variantList );
    m_variantList->clear();
    const auto it = m_layouts.constFind( m_layout );
    if ( it == m_layouts.cend() )
    {
        return;
    }
    // The layout's own default first, then its variants by description.
    for ( auto v = it->variants.cbegin(); v != it->variants.cend(); ++v )
    {
        auto* item = new QListWidgetItem( v.key() );
        item->setData( NameRole, v.value() );
        // The map yields descriptions in sorted order, so "Colemak", "Default", "Dvorak" arrive
        // that way; the empty name sends "Default" to row 0 and the list reads Default, Colemak,
        // Dvorak.
        if ( v.value().isEmpty() )
        {
            m_variantList->insertItem( 0, item );
        }
        else
        {
            m_variantList->addItem( item );
        }
    }
    m_variantList->setCurrentRow( 0 );
}

// The order matters: fillVariants() reads m_layout, and a variant name belongs to one layout, so
// the old one is dropped before the preview hears of the change.
void
KeyboardPage::onLayoutChanged()
{
    QListWidgetItem* item = m_layoutList->currentItem();
    if ( !item )
    {
        return;
    }
    m_layout = item->data( NameRole ).toString();
    m_variant.clear();
    fillVariants();
    updatePreview();
}

void
KeyboardPage::onVariantChanged()
{
    QListWidgetItem* item = m_variantList->currentItem();
    m_variant = item ? item->data( NameRole ).toString() : QString();
    updatePreview();
}

// setLayout() only stores the name, while setVariant() may start the work. Swapped, the preview
// would ask for the old layout with the new variant.
void
KeyboardPage::updatePreview()
{
    m_preview->setLayout( m_layout );
    m_preview->setVariant( m_variant );
}

void
KeyboardPage::onActivate()
{
    m_testLine->clear();
}

// Layout and variant are kept current by their slots; only the model is read again from the box,
// and an empty box gives an empty name.
void
KeyboardPage::finalize()
{
    m_model = m_modelBox->currentData().toString();
}

Selvane::JobList
KeyboardPage::createJobs( const QString& xOrgConfFileName,
                          const QString& convertedKeymapPath,
                          bool writeEtcDefaultKeyboard )
{
    return { Selvane::job_ptr( new SetKeyboardLayoutJob(
        m_model, m_layout, m_variant, xOrgConfFileName, convertedKeymapPath, writeEtcDefaultKeyboard ) ) };
}

// Turns the stored names back into descriptions, and shows the bare name wherever the tables have
// no entry for it.
QString
KeyboardPage::prettyStatus() const
{
    const auto it = m_layouts.constFind( m_layout );
    const QString layoutText = it == m_layouts.cend() ? m_layout : it->description;
    QString variantText = m_variant;
    if ( it != m_layouts.cend() )
    {
        // A reverse look-up from name to description: an empty m_variant finds the "Default"
        // entry, and an unknown name comes back as itself through the second argument.
        variantText = it->variants.key( m_variant, m_variant );
    }
    QString modelText = m_models.key( m_model, m_model );

    // The summary is rich text; descriptions come from the system's data.
    return tr( "Set keyboard model to %1.<br/>" ).arg( modelText.toHtmlEscaped() )
        + tr( "Set keyboard layout to %1/%2." ).arg( layoutText.toHtmlEscaped(), variantText.toHtmlEscaped() );
}
