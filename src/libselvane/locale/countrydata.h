/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_LOCALE_COUNTRYDATA_H
#define SELVANE_LOCALE_COUNTRYDATA_H

#include "selvaneexport.h"

#include <QLocale>
#include <QPair>
#include <QString>

namespace SelvaneUtils
{
namespace Locale
{

/** @brief The country and its most likely language for a two-letter country code (any case).
 *
 * A code that names no country gives (AnyCountry, AnyLanguage), whose
 * country part is 0.
 */
SELVANE_EXPORT QPair< QLocale::Country, QLocale::Language > countryData( const QString& code );

}  // namespace Locale
}  // namespace SelvaneUtils

#endif
