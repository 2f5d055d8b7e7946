/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "locale/labelmodel.h"

#include "locale/countrydata.h"

namespace
{
// The application's built-in translations; the start-up log prints the same list.
constexpr const char s_translationCodes[]
    = "ar;ast;bg;ca;cs_CZ;da;de;el;en;en_GB;es;es_MX;es_PR;et;eu;fi_FI;fr;gl;he;hi;hr;hu;id;is;it_IT;ja;ko;"
      "lt;mr;nb;nl;pl;pt_BR;pt_PT;ro;ru;sk;sl;sq;sr;sr@latin;sv;th;tr_TR;uk;zh_CN;zh_TW";
}  // namespace

namespace SelvaneUtils
{
namespace Locale
{

// Row numbers follow the order of the codes, and the rows stay fixed after construction, so no
// change signals are needed.
LabelModel::LabelModel( const QStringList& codes, QObject* parent )
    : QAbstractListModel( parent )
{
    m_locales.reserve( codes.count() );
    for ( const auto& code : codes )
    {
        m_locales.append( Label( code, Label::LabelFormat::AlwaysWithCountry ) );
    }
}

LabelModel::~LabelModel() = default;

int
LabelModel::rowCount( const QModelIndex& ) const
{
    return m_locales.count();
}

QVariant
LabelModel::data( const QModelIndex& index, int role ) const
{
    if ( !index.isValid() || index.row() < 0 || index.row() >= m_locales.count() )
    {
        return QVariant();
    }
    const auto& label = m_locales[ index.row() ];
    switch ( role )
    {
    case Qt::DisplayRole:
        return label.label();
    case EnglishLabelRole:
        return label.englishLabel();
    default:
        return QVariant();
    }
}

// The reference points into the model and must not outlive it.
const Label&
LabelModel::locale( int row ) const
{
    if ( row < 0 || row >= m_locales.count() )
    {
        // A row of -1 from a failed find() lands here; the built-in list then gives its "en"
        // label. "en_GB" does not count as English for isEnglish().
        for ( const auto& label : m_locales )
        {
            if ( label.isEnglish() )
            {
                return label;
            }
        }
        // Needs at least one label in the model.
        return m_locales[ 0 ];
    }
    return m_locales[ row ];
}

// The predicate must hold a callable; the search stops at the first match.
int
LabelModel::find( std::function< bool( const Label& ) > predicate ) const
{
    for ( int row = 0; row < m_locales.count(); ++row )
    {
        if ( predicate( m_locales[ row ] ) )
        {
            return row;
        }
    }
    return -1;
}

int
LabelModel::find( std::function< bool( const QLocale& ) > predicate ) const
{
    // Naming the std::function type selects the Label overload, so the search runs in the loop
    // above. Capturing by reference is enough because the predicate is used only during this call.
    return find(
        std::function< bool( const Label& ) >( [ &predicate ]( const Label& l ) { return predicate( l.locale() ); } ) );
}

int
LabelModel::find( const QLocale& locale ) const
{
    return find(
        std::function< bool( const Label& ) >( [ &locale ]( const Label& l ) { return l.locale() == locale; } ) );
}

// The argument is a country, not a language: "sv" means El Salvador and finds Spanish, while
// "pt_BR" fails the length check and gives -1.
int
LabelModel::find( const QString& countryCode ) const
{
    if ( countryCode.length() != 2 )
    {
        return -1;
    }
    const auto data = countryData( countryCode );
    // The exact pass must come first: in the built-in list "pt_BR" precedes "pt_PT", so a search
    // by language alone would give Brazilian Portuguese for "PT". "AT" has no exact row and falls
    // through to "de".
    const int exact = find( std::function< bool( const Label& ) >(
        [ &data ]( const Label& l ) { return l.language() == data.second && l.country() == data.first; } ) );
    if ( exact >= 0 )
    {
        return exact;
    }
    return find(
        std::function< bool( const Label& ) >( [ &data ]( const Label& l ) { return l.language() == data.second; } ) );
}

QStringList
availableTranslationCodes()
{
    return QString::fromLatin1( s_translationCodes ).split( QLatin1Char( ';' ) );
}

// The model belongs to the thread that makes the first call, as any QObject does.
LabelModel*
availableTranslations()
{
    // Never freed: list views hold on to it until the program ends.
    static LabelModel* model = new LabelModel( availableTranslationCodes() );
    return model;
}

}  // namespace Locale
}  // namespace SelvaneUtils
