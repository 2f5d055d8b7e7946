/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_PARTITION_CORE_PLANNOTICE_H
#define SELVANE_PARTITION_CORE_PLANNOTICE_H

#include "selvanepartitionexport.h"

#include <QList>
#include <QString>

/** @brief Something the automatic layout could not do as configured or chosen.
 *
 * The user sees these on the choice page and in the summary: a partition
 * that the installed system will lack, or that is smaller than configured,
 * must not be news only to the log.
 * @code
 * for ( const auto& n : core->planNotices() )
 *     label->setText( label->text() + n.text() );
 * @endcode
 */
struct SELVANEPARTITION_EXPORT PlanNotice
{
    enum class Kind
    {
        Unusable,  ///< a layout entry whose size or mount point cannot be read; left out
        NoSpace,  ///< a layout entry for which no sector is left; left out
        Cut,  ///< a layout entry that got less than its size or its minimum
        NoHibernationSwap  ///< the disk is too small for the swap that hibernation needs
    };

    Kind kind = Kind::Unusable;
    QString mountPoint;  ///< of the layout entry (empty for the swap notice)
    QString configured;  ///< the size as configured, for Unusable
    qint64 wantedBytes = 0;
    qint64 givenBytes = 0;

    /// @brief The notice in the user's language (rich text).
    QString text() const;

    bool operator==( const PlanNotice& other ) const;
};

using PlanNotices = QList< PlanNotice >;

#endif
