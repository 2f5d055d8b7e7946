/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_GUI_RESTORESELECTEDBOOTLOADER_H
#define SELVANE_PARTITION_GUI_RESTORESELECTEDBOOTLOADER_H

#include <QString>

class QComboBox;

namespace Selvane
{
/** @brief Selects the boot-loader row whose install path is @p path in @p combo.
 *
 * For a combo box over a BootLoaderModel, after the model was rebuilt: an
 * empty @p path, or one that no row carries any longer, selects the first
 * row (the first disk's master boot record). An empty model is left alone.
 */
void restoreSelectedBootLoader( QComboBox& combo, const QString& path );
}  // namespace Selvane

#endif
