/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "restoreselectedbootloader.h"

#include "core/bootloadermodel.h"

#include "utils/logger.h"

#include <QComboBox>

namespace Selvane
{
// Looks the path up in the combo box's own model and falls back to row 0 when findBootloader()
// returns a negative row, so a box with rows is not left without a selection.
void
restoreSelectedBootLoader( QComboBox& combo, const QString& path )
{
    const QAbstractItemModel* model = combo.model();
    if ( !model || model->rowCount() < 1 )
    {
        cDebug() << "No items in BootLoaderModel";
        return;
    }
    if ( path.isEmpty() )
    {
        combo.setCurrentIndex( 0 );
        return;
    }
    const int row = findBootloader( model, path );
    combo.setCurrentIndex( row < 0 ? 0 : row );
}
}  // namespace Selvane
