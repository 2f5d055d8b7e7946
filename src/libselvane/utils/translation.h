/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_TRANSLATION_H
#define SELVANE_UTILS_TRANSLATION_H

#include "selvaneexport.h"

#include <QLocale>
#include <QString>

class QObject;

namespace SelvaneUtils
{
/** @brief Loads and installs the branding's and the application's translations for @p locale.
 *
 * @p brandingTranslationsPrefix is a path whose last component is the base
 * name of the branding's translation files ("/usr/share/x/lang/x" finds
 * "/usr/share/x/lang/x_de.qm"); an empty prefix keeps the branding
 * translator installed before. The application's translation comes from
 * the resource ":/lang/selvane_<name>", English when none fits. Each new
 * translator replaces (and deletes) the one installed by the previous call;
 * the new ones are children of @p parent.
 */
SELVANE_EXPORT void installTranslator( const QLocale& locale,
                                       const QString& brandingTranslationsPrefix,
                                       QObject* parent );

/** @brief The locale name used by the last installTranslator() (empty before the first).
 *
 * "-" is written "_", "C" is "en", and Serbian in Latin script is
 * "sr@latin" whatever its country.
 */
SELVANE_EXPORT QString translatorLocaleName();

}  // namespace SelvaneUtils

#endif
