/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "job.h"

namespace Selvane
{

Job::Job( QObject* parent )
    : QObject( parent )
{
}

Job::~Job() = default;

QString
Job::prettyDescription() const
{
    return QString();
}

QString
Job::prettyStatusMessage() const
{
    return prettyName();
}

}  // namespace Selvane
