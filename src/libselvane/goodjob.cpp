/* SPDX-FileCopyrightText: 2026 Selvane developers
 * SPDX-License-Identifier: GPL-3.0-or-later
 */
#include "goodjob.h"

namespace Selvane
{

GoodJob::~GoodJob() = default;

JobResult
GoodJob::exec()
{
    return JobResult::ok();
}

}  // namespace Selvane
