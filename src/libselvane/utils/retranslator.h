/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#ifndef SELVANE_UTILS_RETRANSLATOR_H
#define SELVANE_UTILS_RETRANSLATOR_H

#include "selvaneexport.h"

#include <QList>
#include <QObject>

#include <functional>

class QEvent;

namespace SelvaneUtils
{
/** @brief Re-runs text-setting functions of an object when the language changes.
 *
 * Every widget that shows translated text sets it only through a function
 * registered here, so that a new translation shows at once:
 *
 * @code
 * SelvaneUtils::Retranslator::attachRetranslator( this, [this] { m_label->setText( tr( "Hello" ) ); } );
 * @endcode
 *
 * The retranslator is a child of the object it watches and dies with it.
 */
class SELVANE_EXPORT Retranslator : public QObject
{
    Q_OBJECT
public:
    /** @brief Registers @p function on @p object and runs it once, at once.
     *
     * All functions of one object share one retranslator and run in the
     * order of registration on each language-change event of the object.
     */
    static void attachRetranslator( QObject* object, std::function< void() > function );

    /// Becomes a child of @p parent and filters its events.
    explicit Retranslator( QObject* parent );

    bool eventFilter( QObject* object, QEvent* event ) override;

private:
    QList< std::function< void() > > m_functions;
};

}  // namespace SelvaneUtils

#endif
