/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LOCALE_LABELMODEL_H
#define SELVANE_LOCALE_LABELMODEL_H

#include "locale/label.h"
#include "selvaneexport.h"

#include <QAbstractListModel>
#include <QStringList>
#include <QVector>

#include <functional>

namespace SelvaneUtils
{
namespace Locale
{

/** @brief A read-only list model of locale labels, shown directly by a combo box or list view.
 *
 * The display role is the native label, EnglishLabelRole the English one.
 */
class SELVANE_EXPORT LabelModel : public QAbstractListModel
{
public:
    enum
    {
        EnglishLabelRole = Qt::UserRole + 1
    };

    /// One label per code, in the order given, each with the country named.
    LabelModel( const QStringList& codes, QObject* parent = nullptr );
    ~LabelModel() override;

    int rowCount( const QModelIndex& parent = QModelIndex() ) const override;
    QVariant data( const QModelIndex& index, int role ) const override;

    /** @brief The label of @p row.
     *
     * A row out of range gives the first English label, or row 0 when the
     * model has none.
     */
    const Label& locale( int row ) const;

    /// The first row whose label satisfies @p predicate, or -1.
    int find( std::function< bool( const Label& ) > predicate ) const;
    /// The first row whose locale satisfies @p predicate, or -1.
    int find( std::function< bool( const QLocale& ) > predicate ) const;
    /// The first row whose locale equals @p locale, or -1.
    int find( const QLocale& locale ) const;
    /** @brief The row that fits a two-letter country code, or -1.
     *
     * First a label of the country's language and the country itself, then
     * the first label of that language.
     */
    int find( const QString& countryCode ) const;

private:
    QVector< Label > m_locales;
};

/// @brief The codes of the built-in translations, in their fixed order.
SELVANE_EXPORT QStringList availableTranslationCodes();

/// @brief The shared model of the built-in translations, made on first use and never freed.
SELVANE_EXPORT LabelModel* availableTranslations();

}  // namespace Locale
}  // namespace SelvaneUtils

#endif
